-- The edit lock of a reservation holds for every change, not only for its deletion: while a
-- user has the reservation open for editing (a lock younger than the waiting time), no other
-- workstation moves it, changes its state or rewrites it, and the editor's own save goes
-- through only while its lock is still open. The rewrite of an edited reservation holds the
-- reservation and the bookable hour as a booking does, and no hour carries two live
-- reservations.

-- The lock this transaction writes under: the editor's save names it, and only it may change
-- the reservation while it is open. A lock ended by another user (it was left open too long,
-- and another user took the reservation over or changed it) no longer lets its former holder
-- write.
CREATE FUNCTION usa_edicion_de_reserva(p_id integer, p_edicion bigint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_edicion, 0) <= 0 THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ediciones_de_reserva e
                 WHERE e.id = p_edicion AND e.id_reserva = p_id AND e.fecha_hora_fin IS NULL) THEN
    PERFORM rechaza_con_mensaje(
      'Otro usuario tomó o cambió esta reserva mientras la editabas, porque la edición estuvo '
      || 'abierta demasiado tiempo. Tus cambios no se han grabado; vuelve a editarla.');
  END IF;
  PERFORM set_config('tervalon.edicion_reserva', p_edicion::text, true);
END
$$;

-- Every change of a reservation, whoever sends it, is refused while another user holds a
-- recent lock on it.
CREATE FUNCTION lista_de_espera_respeta_edicion() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_propia text := coalesce(current_setting('tervalon.edicion_reserva', true), '');
  b record;
BEGIN
  SELECT * INTO b FROM sp_buscaediciondereserva(OLD.id) e
  WHERE e.tiempo < minutos_espera_edicion() AND e.id::text <> v_propia
  ORDER BY e.fecha_hora_inicio, e.id
  LIMIT 1;
  IF FOUND THEN
    PERFORM rechaza_con_mensaje(
      'No es posible modificar la reserva porque se encuentra en edición desde '
      || to_char(b.fecha_hora_inicio, 'DD-MM-YYYY HH24:MI') || ' por el usuario '
      || coalesce(b.nombre, b.login) || '. Inténtalo más tarde.');
  END IF;
  -- Locks of others left open too long end with this change, so their late save cannot
  -- undo it.
  UPDATE ediciones_de_reserva e SET fecha_hora_fin = localtimestamp
  WHERE e.id_reserva = OLD.id AND e.fecha_hora_fin IS NULL AND e.id::text <> v_propia;
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER lista_de_espera_respeta_edicion BEFORE UPDATE OR DELETE ON lista_de_espera
  FOR EACH ROW EXECUTE FUNCTION lista_de_espera_respeta_edicion();

-- The arrival states of the editor's save, written under its lock (0: not an edit).
DROP FUNCTION sp_cambiaestadoensaladeespera(integer);
CREATE FUNCTION sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  PERFORM usa_edicion_de_reserva(p_id, p_edicion);
  UPDATE lista_de_espera l SET codigo_estado = e.codigo_estado
  FROM estado_lista_espera e
  WHERE l.id = p_id AND e.nombre_estado = 'EN SALA ESPERA';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

DROP FUNCTION sp_cambiaestadohorareservada(integer);
CREATE FUNCTION sp_cambiaestadohorareservada(p_id integer, p_edicion bigint DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  PERFORM usa_edicion_de_reserva(p_id, p_edicion);
  UPDATE lista_de_espera l SET codigo_estado = e.codigo_estado
  FROM estado_lista_espera e
  WHERE l.id = p_id AND e.nombre_estado = 'HORA RESERVADA';
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- Saves a reservation: a new one when p_id is 0, otherwise rewrites the one with that id,
-- which the editor holds under the lock p_edicion. Both take the bookable hour's row lock
-- (a rewrite first holds the reservation, as a move does), and both need a bookable or
-- overbooking hour that no other reservation holds (a rewrite may also keep the hour it has). Answers the reservation's id, or 0 when
-- the hour is not (or no longer) such an hour, or when there is no reservation with that id;
-- nothing is written then. A lock of another user refuses the rewrite with its message.
DROP FUNCTION sp_grabalistadeespera2(integer, integer, integer, date, text, integer, text, text,
                                     integer, integer, text, integer, numeric, text, integer,
                                     text, text, integer, text, integer, text, text, text, text,
                                     text, numeric, text, numeric, text, numeric, numeric, text);
CREATE FUNCTION sp_grabalistadeespera2(
  p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text,
  p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer,
  p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer,
  p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer,
  p_referido text, p_login text, p_llegada text, p_nombre_prestacion text,
  p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text,
  p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_hora time(0) := hora_o_nula(p_hora);
  v_id integer;
  r lista_de_espera%ROWTYPE;
  v_misma_hora boolean := false;
BEGIN
  IF v_hora IS NULL THEN
    RETURN 0;
  END IF;
  IF coalesce(p_id, 0) <> 0 THEN
    SELECT * INTO r FROM lista_de_espera l WHERE l.id = p_id FOR UPDATE;
    IF NOT FOUND THEN
      RETURN 0;
    END IF;
    PERFORM usa_edicion_de_reserva(p_id, p_edicion);
    v_misma_hora := (r.codigo_centro, r.codigo_profesional, r.fecha_lista, r.hora)
                    IS NOT DISTINCT FROM (p_centro, p_profesional, p_fecha, v_hora);
  END IF;
  PERFORM 1 FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha AND h.hora_medica = v_hora
  FOR UPDATE;
  -- A reservation that stays where it is keeps its hour even if the agenda no longer offers it.
  IF NOT FOUND AND NOT v_misma_hora THEN
    RETURN 0;
  END IF;
  -- A rewrite may keep its hour or take one no other reservation holds.
  IF EXISTS (SELECT 1 FROM lista_de_espera l
             WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
               AND l.fecha_lista = p_fecha AND l.hora = v_hora
               AND l.id IS DISTINCT FROM nullif(p_id, 0)) THEN
    RETURN 0;
  END IF;
  IF coalesce(p_id, 0) = 0 THEN
    INSERT INTO lista_de_espera (
      codigo_centro, codigo_profesional, fecha_lista, hora, ficha_paciente, nombre_paciente,
      tipo_paciente, codigo_prevision, codigo_estado, motivo, revision_medico, valor, email,
      codigo_prestacion, bono, fono, rut, vrut, es_bono_electronico, referido_por,
      login_reserva, hora_llegada, nombre_prestacion, temperatura_axilar, hgt,
      presion_arterial, pulso, saturometria, peso, talla, imc)
    VALUES (
      p_centro, p_profesional, p_fecha, v_hora, nullif(p_ficha, 0), p_nombre, p_tipo,
      p_prevision, p_estado, p_motivo, p_revision::text, p_valor, p_email,
      p_prestacion::text, p_bono, p_fono, p_rut, p_vrut, p_electronico, p_referido,
      p_login, hora_o_nula(p_llegada), p_nombre_prestacion, p_temperatura, p_hgt,
      p_presion, p_pulso, p_saturometria, p_peso, p_talla, p_imc)
    RETURNING id INTO v_id;
    RETURN v_id;
  END IF;
  UPDATE lista_de_espera SET
    codigo_centro = p_centro, codigo_profesional = p_profesional, fecha_lista = p_fecha,
    hora = v_hora, ficha_paciente = nullif(p_ficha, 0), nombre_paciente = p_nombre,
    tipo_paciente = p_tipo, codigo_prevision = p_prevision, codigo_estado = p_estado,
    motivo = p_motivo, revision_medico = p_revision::text, valor = p_valor, email = p_email,
    codigo_prestacion = p_prestacion::text, bono = p_bono, fono = p_fono, rut = p_rut,
    vrut = p_vrut, es_bono_electronico = p_electronico, referido_por = p_referido,
    login_reserva = p_login, hora_llegada = hora_o_nula(p_llegada),
    nombre_prestacion = p_nombre_prestacion, temperatura_axilar = p_temperatura, hgt = p_hgt,
    presion_arterial = p_presion, pulso = p_pulso, saturometria = p_saturometria,
    peso = p_peso, talla = p_talla, imc = p_imc
  WHERE id = p_id
  RETURNING id INTO v_id;
  RETURN coalesce(v_id, 0);
END
$$;

-- Moves a reservation to another date and hour of its own professional and centre, as
-- before, and answers 4 (nothing moved) while another user has it open for editing.
CREATE OR REPLACE FUNCTION sp_actualizahoraenlistadeespera(p_id integer, p_fecha date,
                                                           p_hora text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r lista_de_espera%ROWTYPE;
  v_hora time(0) := hora_o_nula(p_hora);
BEGIN
  SELECT * INTO r FROM lista_de_espera WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM sp_buscaediciondereserva(p_id) b
             WHERE b.tiempo < minutos_espera_edicion()) THEN
    RETURN 4;
  END IF;
  IF coalesce(r.codigo_estado, 0) IN (2, 3, 7) THEN
    RETURN 2;
  END IF;
  IF p_fecha IS NULL OR v_hora IS NULL THEN
    RETURN 3;
  END IF;
  PERFORM 1 FROM horas_medicas h
  WHERE h.codigo_centro = r.codigo_centro AND h.codigo_profesional = r.codigo_profesional
    AND h.fecha_agenda = p_fecha AND h.hora_medica = v_hora
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 3;
  END IF;
  IF EXISTS (SELECT 1 FROM lista_de_espera l
             WHERE l.codigo_centro = r.codigo_centro
               AND l.codigo_profesional = r.codigo_profesional
               AND l.fecha_lista = p_fecha AND l.hora = v_hora AND l.id <> p_id) THEN
    RETURN 3;
  END IF;
  UPDATE lista_de_espera SET fecha_lista = p_fecha, hora = v_hora WHERE id = p_id;
  RETURN 1;
END
$$;

-- One live reservation per hour. Live: any reservation but the absence rows of a
-- professional (state 9), which mark an hour rather than hold it for a patient; an
-- overbooking hour is an hour of its own (its own start). A deleted reservation is gone from
-- the table. A database that already holds two live reservations on one hour stops here,
-- naming them, so that someone decides which one stays.
DO $$
DECLARE
  v_duplicadas text;
BEGIN
  SELECT string_agg(format('centro %s, profesional %s, %s %s: reservas %s', codigo_centro,
                           codigo_profesional, to_char(fecha_lista, 'DD-MM-YYYY'),
                           to_char(hora, 'HH24:MI'), ids), '; ')
  INTO v_duplicadas
  FROM (SELECT codigo_centro, codigo_profesional, fecha_lista, hora,
               string_agg(id::text, ', ' ORDER BY id) AS ids
        FROM lista_de_espera
        WHERE codigo_estado IS DISTINCT FROM 9
        GROUP BY codigo_centro, codigo_profesional, fecha_lista, hora
        HAVING count(*) > 1) d;
  IF v_duplicadas IS NOT NULL THEN
    RAISE EXCEPTION 'Hay horas con más de una reserva vigente; deje una sola en cada una antes de actualizar: %',
      v_duplicadas;
  END IF;
END
$$;

CREATE UNIQUE INDEX lista_de_espera_una_reserva_por_hora
  ON lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora)
  WHERE codigo_estado IS DISTINCT FROM 9;
