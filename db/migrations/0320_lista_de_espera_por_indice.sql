-- The waiting list's reads by index, with one probe per row where a join over the whole day
-- used to run, and one pass where a look-up ran once per row.

-- The professionals offered on a day. The level decides which one statement runs: a doctor's
-- list no longer reads the day's hours of the whole network to throw them away. Every other
-- level probes the day's hours of each professional the session sees, stopping at the first,
-- instead of gathering every hour of the day in the network's centres. In PL/pgSQL the session
-- keeps the plan of each, and each is small to plan: the window reads this after every booking.
CREATE OR REPLACE FUNCTION sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date,
                                                     p_rda text)
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_nivel text := tv_nivel_de_sesion(p_rda, p_nivel);
BEGIN
  -- Only an accepted, active member of the network gets anything.
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario r
                 WHERE r.login = v_login AND r.rda_nombre = p_rda::citext
                   AND r.rda_aceptado = 1 AND r.rda_activo = 1) THEN
    RETURN;
  END IF;
  IF v_nivel = 'MEDICO' THEN
    RETURN QUERY
      SELECT DISTINCT v.nombre_profesional, v.codigo_profesional
      FROM vusuariosprofesionales v
      WHERE v.login = v_login AND v.rda_nombre = p_rda::citext
      ORDER BY 1, 2;
    RETURN;
  END IF;
  RETURN QUERY
    SELECT p.nombre_profesional, p.codigo_profesional
    FROM profesionales p
    WHERE p.profesional_activo = 1
      AND (SELECT true FROM horas_medicas h
           WHERE h.codigo_profesional = p.codigo_profesional AND h.fecha_agenda = p_fecha
             AND h.codigo_centro = ANY (ARRAY(SELECT c.codigo_centro FROM centros_de_salud c
                                              WHERE c.rda_nombre = p_rda::citext))
           LIMIT 1)
    ORDER BY p.nombre_profesional, p.codigo_profesional;
END
$$;

-- The free hours of a day: those no reservation holds, read against the day's list in one
-- pass instead of one look-up per hour.
CREATE OR REPLACE FUNCTION sp_traehorasmedicasversuslistadeespera(p_centro integer,
                                                                  p_profesional integer,
                                                                  p_fecha date)
RETURNS TABLE (hora_medica time, minutos_de_duracion integer)
LANGUAGE sql STABLE AS $$
  SELECT h.hora_medica, h.minutos_de_duracion
  FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
    AND NOT EXISTS (SELECT 1 FROM lista_de_espera l
                    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                      AND l.fecha_lista = p_fecha AND l.hora = h.hora_medica)
  ORDER BY h.hora_medica, h.id;
$$;

CREATE OR REPLACE FUNCTION sp_traehorasdisponibles(p_centro integer, p_profesional integer,
                                                   p_fecha date)
RETURNS TABLE (hora_medica text)
LANGUAGE sql STABLE AS $$
  SELECT to_char(h.hora_medica, 'HH24:MI')
  FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
    AND NOT EXISTS (SELECT 1 FROM lista_de_espera l
                    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                      AND l.fecha_lista = p_fecha AND l.hora = h.hora_medica)
  ORDER BY h.hora_medica, h.id;
$$;

-- A change to a reservation looks for other users' open edits only when the reservation has
-- any open edit at all: most have none, and the look-up with its names and times ran on every
-- change of state.
CREATE OR REPLACE FUNCTION lista_de_espera_respeta_edicion() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_propia text;
  v_login citext;
  b record;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM ediciones_de_reserva e
                 WHERE e.id_reserva = OLD.id AND e.fecha_hora_fin IS NULL) THEN
    IF TG_OP = 'DELETE' THEN
      RETURN OLD;
    END IF;
    RETURN NEW;
  END IF;
  v_propia := coalesce(current_setting('tervalon.edicion_reserva', true), '');
  v_login := tv_login();
  SELECT * INTO b FROM sp_buscaediciondereserva(OLD.id) e
  WHERE e.tiempo < minutos_espera_edicion()
    AND NOT (e.id::text = v_propia AND (v_login IS NULL OR e.login::citext = v_login))
  ORDER BY e.fecha_hora_inicio, e.id
  LIMIT 1;
  IF FOUND THEN
    PERFORM rechaza_con_mensaje(
      'No es posible modificar la reserva porque se encuentra en edición desde '
      || to_char(b.fecha_hora_inicio, 'DD-MM-YYYY HH24:MI') || ' por el usuario '
      || coalesce(b.nombre, b.login) || '. Inténtalo más tarde.');
  END IF;
  UPDATE ediciones_de_reserva e SET fecha_hora_fin = localtimestamp
  WHERE e.id_reserva = OLD.id AND e.fecha_hora_fin IS NULL
    AND NOT (e.id::text = v_propia AND (v_login IS NULL OR e.login = v_login));
  IF TG_OP = 'DELETE' THEN
    RETURN OLD;
  END IF;
  RETURN NEW;
END
$$;

-- A user's row policy keeps a name compared through upper() from using the index on the
-- upper-cased name, so the no-show check by name walked the network's past list. The
-- reservations so named are found here as the owner, limited by the policy's own rule (the
-- caller's centres; every centre for the installer's session), and the check reads them
-- again under the caller's policy.
CREATE FUNCTION tv_incumplidas_por_nombre(p_nombre text, p_fecha date) RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(array_agg(l.id), '{}')
  FROM lista_de_espera l
  WHERE upper(coalesce(l.nombre_paciente, '')) = upper(p_nombre)
    AND l.codigo_estado IN (1, 7) AND l.fecha_lista < p_fecha
    AND (tv_sesion_sin_politicas() OR l.codigo_centro = ANY (tv_centros()));
$$;
REVOKE ALL ON FUNCTION tv_incumplidas_por_nombre(text, date) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_incumplidas_por_nombre(text, date) TO tv_usuarios;

CREATE OR REPLACE FUNCTION sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer,
                                                                p_ficha integer, p_nombre text,
                                                                p_rda text)
RETURNS TABLE (fecha_lista date, nombre_profesional text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  -- Fixed fragments only: the values always go as parameters.
  v_paciente text := CASE
    WHEN coalesce(p_rut, 0) > 0 THEN 'l.rut = $1'
    WHEN coalesce(p_ficha, 0) > 0 THEN 'l.ficha_paciente = $2'
    WHEN coalesce(p_nombre, '') <> '' THEN
      'l.id = ANY (tv_incumplidas_por_nombre($3, $4)) '
      || 'AND upper(coalesce(l.nombre_paciente, '''')) = upper($3)'
  END;
BEGIN
  IF v_paciente IS NULL THEN
    RETURN;
  END IF;
  RETURN QUERY EXECUTE
    'SELECT l.fecha_lista, coalesce(p.nombre_profesional, '''')
     FROM lista_de_espera l
     JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
     LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
     WHERE ' || v_paciente || ' AND l.codigo_estado IN (1, 7) AND l.fecha_lista < $4
       AND c.rda_nombre = $5::citext
     ORDER BY l.fecha_lista, l.hora, l.id'
    USING p_rut, p_ficha, p_nombre, p_fecha, p_rda;
END;
$$;
