-- The clinical, agenda and waiting-list functions take who is working from the session, not
-- from what the workstation sends: a login, a user id or a level the program passes is
-- ignored when the session is a program user (his own login role), and a network he names
-- must be one of his. The owner, the migrator and other roles that are no program user
-- (tv_login() is NULL) keep the values they pass, as they pass the row policies.
--
-- The rules sit where no workstation can go around them: triggers on the tables write who
-- inserted or changed a row, and only the author of a consultation changes it, whichever
-- statement he sends.

-- ---- What the session is ---------------------------------------------------------------------

-- The login to write: the session's, or the one passed by a role that is no program user.
CREATE FUNCTION tv_login_de_sesion(p_login text)
RETURNS citext
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(tv_login(), p_login::citext);
$$;

-- The level's name of the session's user in a network of his (active and accepted), NULL when
-- he is no member of it; for a role that is no program user, the level it passes.
CREATE FUNCTION tv_nivel_de_sesion(p_red text, p_nivel text)
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT CASE WHEN tv_login() IS NULL THEN p_nivel
              ELSE (SELECT n.nombre_nivel FROM redes_de_atencion_usuario ru
                    JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
                    WHERE ru.login = tv_login() AND ru.rda_nombre = p_red::citext
                      AND ru.rda_activo = 1 AND ru.rda_aceptado = 1) END;
$$;

-- The professionals (same RUT) of the session's user.
CREATE FUNCTION tv_profesionales_de_sesion()
RETURNS SETOF integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.codigo_profesional FROM profesionales p
  JOIN usuarios u ON u.rut = p.rut_profesional
  WHERE u.rol = session_user;
$$;

-- A network the session's user names must be one of his: the program shows the message.
CREATE FUNCTION tv_exige_red_de_sesion(p_red text)
RETURNS citext
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_login() IS NOT NULL AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'No perteneces a la red de atención "' || coalesce(p_red, '') || '".';
  END IF;
  RETURN p_red::citext;
END
$$;

-- ---- Who wrote a row: the database says it -------------------------------------------------------

-- A BEFORE INSERT OR UPDATE trigger: the column named by the first argument gets the session's
-- login ('login') or user id ('id') whenever a statement writes it, so no workstation writes a
-- row in another user's name. A column a change leaves as it was stays.
CREATE FUNCTION tv_sella_usuario()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_columna text := TG_ARGV[0];
  v_valor jsonb;
BEGIN
  IF tv_login() IS NULL THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' AND (to_jsonb(NEW) -> v_columna) IS NOT DISTINCT FROM (to_jsonb(OLD) -> v_columna) THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'INSERT' AND (to_jsonb(NEW) -> v_columna) = 'null'::jsonb THEN
    RETURN NEW;
  END IF;
  v_valor := CASE TG_ARGV[1] WHEN 'id' THEN to_jsonb(tv_usu_id()) ELSE to_jsonb(tv_login()) END;
  NEW := jsonb_populate_record(NEW, jsonb_build_object(v_columna, v_valor));
  RETURN NEW;
END
$$;

DO $$
DECLARE
  t text;
  c text;
  k text;
BEGIN
  FOR t, c, k IN VALUES ('consultas_paciente', 'login', 'login'),
                        ('horas_medicas', 'login_insercion', 'login'),
                        ('horas_medicas', 'login_modificacion', 'login'),
                        ('lista_de_espera', 'login_reserva', 'login'),
                        ('notas_agenda', 'login', 'login'),
                        ('ausencias', 'login_aviso', 'login'),
                        ('ediciones_de_reserva', 'login', 'login'),
                        ('ficha_paciente', 'usu_id_graba', 'id'),
                        ('alergias_paciente', 'id_usuario', 'id'),
                        ('ges_paciente', 'id_usuario', 'id'),
                        ('fichas_generadas', 'usu_id', 'id')
  LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OF %I ON %I FOR EACH ROW '
                   'EXECUTE FUNCTION tv_sella_usuario(%L, %L)',
                   t || '_sella_' || c, c, t, c, k);
  END LOOP;
END
$$;

-- ---- The author of a consultation ---------------------------------------------------------------

-- Only the consultation's professional changes it, and a new one is written under the
-- session's own professional: the check holds for every statement, so the cleared key that
-- sp_grabaconsultapaciente leaves for the texts (a setting any client can write) opens nothing.
-- A consultation goes only with its author or with the whole record, deleted by a superuser
-- of the record's network.
CREATE FUNCTION consulta_del_autor()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_login() IS NULL THEN
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
  END IF;
  IF TG_OP = 'DELETE' THEN
    IF coalesce(OLD.codigo_profesional IN (SELECT tv_profesionales_de_sesion()), false)
       OR tv_nivel_de_sesion((SELECT f.rda_nombre FROM ficha_paciente f
                              WHERE f.ficha_paciente = OLD.ficha_paciente), NULL)
          = 'SUPERUSUARIO' THEN
      RETURN OLD;
    END IF;
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el profesional que registró esta consulta puede modificarla.';
  END IF;
  IF TG_OP = 'UPDATE' AND (OLD.codigo_profesional IS NULL OR OLD.codigo_profesional NOT IN
                           (SELECT tv_profesionales_de_sesion())) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el profesional que registró esta consulta puede modificarla.';
  END IF;
  IF NEW.codigo_profesional IS NOT NULL
     AND NEW.codigo_profesional NOT IN (SELECT tv_profesionales_de_sesion()) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el profesional que registró esta consulta puede modificarla.';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER consultas_paciente_del_autor
  BEFORE INSERT OR UPDATE OR DELETE ON consultas_paciente
  FOR EACH ROW EXECUTE FUNCTION consulta_del_autor();

-- As before, but the author is compared with the session's user (p_login is only the value
-- of a role that is no program user), and a new consultation goes under his own professional.
CREATE OR REPLACE FUNCTION sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp,
                                                    p_profesional integer, p_centro integer,
                                                    p_rut integer, p_vrut text, p_nombre text,
                                                    p_login text, p_version integer)
RETURNS TABLE (grabada integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_autor integer;
  v_version integer;
  v_login citext := tv_login_de_sesion(p_login);
  v_sesion boolean := tv_login() IS NOT NULL;
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  SELECT c.codigo_profesional, c.version INTO v_autor, v_version FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
  FOR UPDATE;
  IF FOUND THEN
    IF v_sesion AND (v_autor IS NULL OR v_autor NOT IN (SELECT tv_profesionales_de_sesion()))
       OR NOT v_sesion AND NOT EXISTS (
         SELECT 1 FROM vusuariosprofesionales v
         JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
         WHERE f.ficha_paciente = p_ficha AND v.login = v_login
           AND v.codigo_profesional = v_autor) THEN
      RETURN QUERY SELECT 0;
      RETURN;
    END IF;
    IF v_version IS DISTINCT FROM p_version THEN
      RETURN QUERY SELECT 2;
      RETURN;
    END IF;
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = v_login
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    IF v_sesion AND (p_profesional IS NULL
                     OR p_profesional NOT IN (SELECT tv_profesionales_de_sesion())) THEN
      RETURN QUERY SELECT 0;
      RETURN;
    END IF;
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, v_login);
  END IF;
  PERFORM set_config('tervalon.consulta_autorizada',
                     p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS'), true);
  -- Who saves, for the history, when the session is no program user.
  PERFORM set_config('tervalon.login', coalesce(v_login::text, ''), true);
  RETURN QUERY SELECT 1;
END;
$$;

-- ---- Levels ------------------------------------------------------------------------------------

-- "Al box": only a doctor of the reservation's network, by the session's level.
CREATE OR REPLACE FUNCTION sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date,
                                                    p_hora text, p_profesional integer,
                                                    p_nivel text, p_id integer, p_nombre text)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera l SET codigo_estado = 3
    FROM centros_de_salud c
    WHERE l.id = p_id AND upper(tv_nivel_de_sesion(p_red, p_nivel)) = 'MEDICO'
      AND c.codigo_centro = l.codigo_centro AND c.rda_nombre = p_red
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;

-- The centres of a network for a member who is not a doctor: his membership and level are the
-- session's.
CREATE OR REPLACE FUNCTION sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text,
                                                                             p_login text,
                                                                             p_nivel text)
RETURNS TABLE (nombre_centro text, codigo_centro integer)
LANGUAGE sql STABLE AS $$
  SELECT c.nombre_centro, c.codigo_centro
  FROM centros_de_salud c
  WHERE c.rda_nombre = p_rda::citext
    AND coalesce(tv_nivel_de_sesion(p_rda, p_nivel), '') NOT IN ('', 'SIN PERMISOS', 'PACIENTE')
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r
                WHERE r.rda_nombre = p_rda::citext
                  AND r.login = tv_login_de_sesion(p_login)
                  AND r.rda_aceptado = 1 AND r.rda_activo = 1)
  ORDER BY c.nombre_centro;
$$;

-- The professionals offered on a day, by the session's login and level.
CREATE OR REPLACE FUNCTION sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date,
                                                     p_rda text)
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE AS $$
  WITH s AS (
    SELECT tv_login_de_sesion(p_login) AS login, tv_nivel_de_sesion(p_rda, p_nivel) AS nivel
  ), miembro AS (
    SELECT 1 FROM redes_de_atencion_usuario r, s
    WHERE r.login = s.login AND r.rda_nombre = p_rda::citext
      AND r.rda_aceptado = 1 AND r.rda_activo = 1
  )
  SELECT q.nombre_profesional, q.codigo_profesional
  FROM (
    SELECT v.nombre_profesional, v.codigo_profesional, 0 AS orden
    FROM vusuariosprofesionales v, s
    WHERE s.nivel = 'MEDICO' AND v.login = s.login AND v.rda_nombre = p_rda::citext
    UNION
    SELECT p.nombre_profesional, p.codigo_profesional, 1
    FROM profesionales p, s
    WHERE coalesce(s.nivel, '') <> 'MEDICO' AND p.profesional_activo = 1
      AND EXISTS (SELECT 1 FROM horas_medicas h
                  JOIN centros_de_salud c ON c.codigo_centro = h.codigo_centro
                  WHERE h.codigo_profesional = p.codigo_profesional
                    AND h.fecha_agenda = p_fecha AND c.rda_nombre = p_rda::citext)
  ) q
  WHERE EXISTS (SELECT 1 FROM miembro)
  ORDER BY q.orden, q.nombre_profesional, q.codigo_profesional;
$$;

-- ---- The edit lock of a reservation: its owner is the session's user -------------------------

-- The lock a save names must be the saver's own.
CREATE OR REPLACE FUNCTION usa_edicion_de_reserva(p_id integer, p_edicion bigint) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_edicion, 0) <= 0 THEN
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM ediciones_de_reserva e
                 WHERE e.id = p_edicion AND e.id_reserva = p_id AND e.fecha_hora_fin IS NULL
                   AND (tv_login() IS NULL OR e.login = tv_login())) THEN
    PERFORM rechaza_con_mensaje(
      'Otro usuario tomó o cambió esta reserva mientras la editabas, porque la edición estuvo '
      || 'abierta demasiado tiempo. Tus cambios no se han grabado; vuelve a editarla.');
  END IF;
  PERFORM set_config('tervalon.edicion_reserva', p_edicion::text, true);
END
$$;

-- A lock counts as the session's own only when it is his: naming another user's lock in the
-- transaction's setting (which any client can write) lets nothing through.
CREATE OR REPLACE FUNCTION lista_de_espera_respeta_edicion() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
  v_propia text := coalesce(current_setting('tervalon.edicion_reserva', true), '');
  v_login citext := tv_login();
  b record;
BEGIN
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

-- Ends the session's own lock (an ended one, or another user's, stays as it was).
CREATE OR REPLACE FUNCTION sp_grabafindeediciondereserva(p_id bigint)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE ediciones_de_reserva SET fecha_hora_fin = localtimestamp
    WHERE id = p_id AND fecha_hora_fin IS NULL AND (tv_login() IS NULL OR login = tv_login())
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;

-- A lock names who took it and when it began as it was written.
CREATE FUNCTION ediciones_de_reserva_fijas() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF tv_login() IS NOT NULL THEN
    NEW.id_reserva := OLD.id_reserva;
    NEW.login := OLD.login;
    NEW.fecha_hora_inicio := OLD.fecha_hora_inicio;
  END IF;
  RETURN NEW;
END
$$;
CREATE TRIGGER ediciones_de_reserva_fijas BEFORE UPDATE ON ediciones_de_reserva
  FOR EACH ROW EXECUTE FUNCTION ediciones_de_reserva_fijas();

-- Takes the lock for the session's user (the login passed counts only for a role that is no
-- program user). It runs with the owner's rights because the holders of the locks it ends are
-- told by a message from "sistema", which no user may send himself; so it reaches only a
-- reservation of the session's centres.
CREATE OR REPLACE FUNCTION sp_grabareservaenedicion(p_id integer, p_login text)
RETURNS TABLE (idedicion bigint, tiempo integer, espera integer, fecha_hora_inicio timestamp,
               login text, nombre text, nombre_rol text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_espera integer := minutos_espera_edicion();
  v_login citext := tv_login_de_sesion(p_login);
  v_usuario text;
  v_id bigint;
  r record;
BEGIN
  PERFORM 1 FROM lista_de_espera l
  WHERE l.id = p_id AND (tv_login() IS NULL OR l.codigo_centro = ANY (tv_centros()))
  FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT 0::bigint, b.tiempo, v_espera - b.tiempo, b.fecha_hora_inicio, b.login, b.nombre,
         b.nombre_rol
  FROM sp_buscaediciondereserva(p_id) b
  WHERE b.tiempo < v_espera
  ORDER BY b.fecha_hora_inicio, b.id
  LIMIT 1;
  IF FOUND THEN
    RETURN;
  END IF;
  SELECT u.nombre INTO v_usuario FROM usuarios u WHERE u.login = v_login;
  FOR r IN SELECT * FROM sp_buscaediciondereserva(p_id) LOOP
    PERFORM sp_grabamensaje(
      current_date, date_trunc('minute', localtime)::time,
      'Has dejado en modo edición una reserva horaria de fecha '
        || to_char(r.fecha_lista, 'DD-MM-YYYY') || ' a las ' || coalesce(r.hora, '')
        || ' a nombre de ' || coalesce(r.nombre_paciente, '')
        || '. Le hemos regularizado por ti, pues el usuario ' || coalesce(v_usuario, '')
        || ' requirió trabajar en ella.',
      'sistema', r.login, 0, 0);
    UPDATE ediciones_de_reserva e SET fecha_hora_fin = localtimestamp WHERE e.id = r.id;
  END LOOP;
  INSERT INTO ediciones_de_reserva (id_reserva, login) VALUES (p_id, v_login)
  RETURNING ediciones_de_reserva.id INTO v_id;
  RETURN QUERY SELECT v_id, 0, 0, NULL::timestamp, NULL::text, NULL::text, NULL::text;
END
$$;
