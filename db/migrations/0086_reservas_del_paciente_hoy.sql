-- The record's side of the waiting list: today's reservations of the patient on screen that a
-- new attention may be linked to, the payment forms his reservations show, the day the
-- record's usual payment form was last written, and the checks that keep a consultation or a
-- saved patient linked only to a reservation of that same patient.

-- A refusal by one of these rules: the program shows its message to the user as it stands and
-- does not retry (the transaction is rolled back, nothing of the work is kept).
CREATE FUNCTION rechaza_con_mensaje(p_mensaje text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = p_mensaje;
END;
$$;

-- The day the record's usual payment form was last written, by the record's save or by the
-- adoption of a form from the reservations. Written by the database, with the server's day,
-- whenever codigo_prevision is written; a record never written since has none, so any of its
-- reservations is newer.
ALTER TABLE ficha_paciente ADD COLUMN actualizacion_prevision date;

CREATE FUNCTION ficha_paciente_prevision_escrita() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.actualizacion_prevision := current_date;
  RETURN NEW;
END;
$$;

CREATE TRIGGER ficha_paciente_prevision_al_crear
  BEFORE INSERT ON ficha_paciente
  FOR EACH ROW WHEN (NEW.codigo_prevision IS NOT NULL)
  EXECUTE FUNCTION ficha_paciente_prevision_escrita();

CREATE TRIGGER ficha_paciente_prevision_al_grabar
  BEFORE UPDATE OF codigo_prevision ON ficha_paciente
  FOR EACH ROW EXECUTE FUNCTION ficha_paciente_prevision_escrita();

-- Whether a reservation names the patient: by RUT when it has one, by record when it is
-- linked to one (both must agree when it has both), and by name only when it has neither.
CREATE FUNCTION reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text,
                                        p_rut integer, p_ficha integer, p_nombre text)
RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT (coalesce(r_rut, 0) <= 0 OR r_rut = p_rut)
     AND (coalesce(r_ficha, 0) <= 0 OR r_ficha = p_ficha)
     AND (coalesce(r_rut, 0) > 0 OR coalesce(r_ficha, 0) > 0
          OR (btrim(coalesce(p_nombre, '')) <> ''
              AND upper(btrim(coalesce(r_nombre, ''))) = upper(btrim(p_nombre))));
$$;

-- Before a consultation or a saved patient is linked to a reservation: refuses a reservation
-- of another network, of another centre than the one the caller works at, or of another
-- patient (another RUT when the reservation has one, another record when it is already
-- linked to one); a new link of today's reservation (p_vinculo) also refuses another day and
-- a reservation already attended or an absence. Locks the reservation for the caller's
-- update; false when it does not exist (then nothing is linked).
CREATE FUNCTION verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer,
                                              p_rut integer, p_ficha integer,
                                              p_vinculo boolean)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
  r record;
  v_no constant text := 'No es posible vincular la atención con la reserva horaria: ';
BEGIN
  SELECT l.codigo_centro, l.fecha_lista, l.rut, l.ficha_paciente, l.codigo_estado,
         c.rda_nombre
  INTO r
  FROM lista_de_espera l
  LEFT JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  WHERE l.id = p_id
  FOR UPDATE OF l;
  IF NOT FOUND THEN
    RETURN false;
  END IF;
  IF r.rda_nombre IS NULL OR r.rda_nombre <> coalesce(p_red, '')::citext THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva es de otra red de atención.');
  END IF;
  IF r.codigo_centro IS DISTINCT FROM p_centro THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva es de otro centro de salud.');
  END IF;
  IF coalesce(r.rut, 0) > 0 AND r.rut IS DISTINCT FROM p_rut THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva es de otro paciente (otro RUT).');
  END IF;
  IF coalesce(r.ficha_paciente, 0) > 0 AND r.ficha_paciente IS DISTINCT FROM p_ficha THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva está vinculada a la ficha de otro paciente.');
  END IF;
  IF p_vinculo AND r.fecha_lista <> current_date THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva no es del día de hoy.');
  END IF;
  IF p_vinculo AND coalesce(r.codigo_estado, 0) IN (4, 9) THEN
    PERFORM rechaza_con_mensaje(v_no || 'la reserva ya fue atendida o es una ausencia del profesional.');
  END IF;
  RETURN true;
END;
$$;

-- Today's reservations of the patient on screen with the login's professional at the centre:
-- not those already attended (4) nor absences (9); a reservation of another patient (see
-- reserva_es_del_paciente) is never offered. The columns are those the dialog shows.
CREATE FUNCTION sp_verificaposiblereservahoraria(p_login text, p_centro integer,
                                                 p_rut integer, p_ficha integer,
                                                 p_nombre text)
RETURNS TABLE ("ID" integer, "FECHA" text, "HORA" text, "PACIENTE" text, "PROFESIONAL" text,
               "ESTADO" text, "FORMA DE PAGO" text, "MOTIVO" text)
LANGUAGE sql STABLE AS $$
  SELECT l.id, to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'),
         coalesce(l.nombre_paciente, ''), p.nombre_profesional,
         coalesce(e.nombre_estado, ''), coalesce(f.setfdp_nombre, ''), coalesce(l.motivo, '')
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
  LEFT JOIN set_formasdepago f ON f.id = l.codigo_prevision
  WHERE l.codigo_centro = p_centro AND l.fecha_lista = current_date
    AND coalesce(l.codigo_estado, 0) NOT IN (4, 9)
    AND EXISTS (SELECT 1 FROM vusuariosprofesionales u
                WHERE u.login = p_login::citext AND u.rda_nombre = c.rda_nombre
                  AND u.codigo_profesional = l.codigo_profesional)
    AND reserva_es_del_paciente(l.rut, l.ficha_paciente, l.nombre_paciente, p_rut, p_ficha,
                                p_nombre)
  ORDER BY l.hora, l.id;
$$;

-- "Vincular": today's reservation linked to the new attention of the patient on screen, in
-- the in-the-box state, with the patient's identity. Answers 0 when the reservation no longer
-- exists (nothing is written), 1 when it was linked.
CREATE FUNCTION sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer,
                                                p_ficha integer, p_rut integer, p_vrut text,
                                                p_nombre text)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  IF NOT verifica_reserva_del_paciente(p_id, p_red, p_centro, p_rut, p_ficha, true) THEN
    RETURN 0;
  END IF;
  UPDATE lista_de_espera
  SET ficha_paciente = p_ficha, codigo_estado = 3, nombre_paciente = p_nombre, rut = p_rut,
      vrut = p_vrut
  WHERE id = p_id;
  RETURN 1;
END;
$$;

-- The reservation handed over by the waiting list, linked to the record of the patient just
-- saved. Its state is left as it is: the attended mark comes with the consultation's save.
DROP FUNCTION sp_actualizalistadeesperasinatencionmedica2(integer, integer, text);
CREATE FUNCTION sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text,
                                                            p_centro integer, p_rut integer,
                                                            p_ficha integer, p_nombre text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF verifica_reserva_del_paciente(p_id, p_red, p_centro, p_rut, p_ficha, false) THEN
    UPDATE lista_de_espera SET ficha_paciente = p_ficha, nombre_paciente = p_nombre
    WHERE id = p_id;
  END IF;
END;
$$;

-- The reservation attended (state 4, "ATENDIDO") by the consultation of that patient. The hour
-- is the opener's and not checked; an id of 0 (already marked) changes nothing.
DROP FUNCTION sp_actualizalistaesperacomoatendida(text, integer);
CREATE FUNCTION sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text,
                                                    p_centro integer, p_rut integer,
                                                    p_ficha integer)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF verifica_reserva_del_paciente(p_id, p_red, p_centro, p_rut, p_ficha, false) THEN
    UPDATE lista_de_espera SET codigo_estado = 4 WHERE id = p_id;
  END IF;
END;
$$;

-- How the patient has paid: his reservations in the record's network, newest first, with the
-- payment form each was booked with, the reservation's date (FECHA) and the day the record's
-- payment form was last written (Actualizacion_prevision), the form's code last. Only forms
-- the record can take as its usual one are listed: those of the record's first doctor, whose
-- list the record offers. A professional above 0 narrows them to his reservations.
CREATE FUNCTION sp_comohapagadoelpaciente(p_rut integer, p_ficha integer,
                                          p_profesional integer)
RETURNS TABLE ("FECHA" date, "HORA" text, "FORMA DE PAGO" text,
               "Actualizacion_prevision" date, "CODIGO" integer)
LANGUAGE sql STABLE AS $$
  SELECT l.fecha_lista, to_char(l.hora, 'HH24:MI'), s.setfdp_nombre,
         coalesce(fp.actualizacion_prevision, date '1900-01-01'), s.id
  FROM ficha_paciente fp
  JOIN lista_de_espera l
    ON (l.ficha_paciente = fp.ficha_paciente OR (fp.rut_paciente > 0 AND l.rut = fp.rut_paciente))
   AND (coalesce(l.rut, 0) <= 0 OR l.rut = fp.rut_paciente)
   AND (coalesce(l.ficha_paciente, 0) <= 0 OR l.ficha_paciente = fp.ficha_paciente)
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro AND c.rda_nombre = fp.rda_nombre
  JOIN set_formasdepago s ON s.id = l.codigo_prevision AND s.setfdp_login = fp.login_paciente
  WHERE fp.ficha_paciente = p_ficha AND fp.rut_paciente = p_rut
    AND coalesce(l.codigo_estado, 0) <> 9
    AND (coalesce(p_profesional, 0) <= 0 OR l.codigo_profesional = p_profesional)
  ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
$$;

-- The payment form of a reservation adopted as the record's usual one, with its change-log
-- row, in one step. Refused for a record outside the network and for a form the record's
-- first doctor does not offer (the record could not show it again).
CREATE FUNCTION sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer,
                                                        p_red text, p_login text)
RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext;
  v_no constant text := 'No es posible actualizar la forma de pago de la ficha: ';
BEGIN
  SELECT f.login_paciente INTO v_login FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = coalesce(p_red, '')::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM rechaza_con_mensaje(v_no || 'la ficha no es de esta red de atención.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM set_formasdepago s
                 WHERE s.id = p_codigo AND s.setfdp_login = v_login) THEN
    PERFORM rechaza_con_mensaje(v_no || 'esa forma de pago no está entre las del profesional de la ficha.');
  END IF;
  UPDATE ficha_paciente SET codigo_prevision = p_codigo WHERE ficha_paciente = p_ficha;
  INSERT INTO log_cambios (tipo_cambio, login, motivo_cambio, ficha_paciente)
  VALUES ('PREVISION', p_login, 'MULTIPLES FORMAS DE PAGO EN LISTA DE ESPERA', p_ficha);
END;
$$;
