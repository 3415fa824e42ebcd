--
-- PostgreSQL database dump
--



SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: btree_gin; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS btree_gin WITH SCHEMA public;


--
-- Name: btree_gist; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS btree_gist WITH SCHEMA public;


--
-- Name: citext; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS citext WITH SCHEMA public;


--
-- Name: pg_trgm; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public;


--
-- Name: pgcrypto; Type: EXTENSION; Schema: -; Owner: -
--

CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA public;


--
-- Name: consulta_autorizada(integer, timestamp without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.consulta_autorizada(p_ficha integer, p_fecha timestamp without time zone) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF coalesce(current_setting('tervalon.consulta_autorizada', true), '')
       <> p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS') THEN
    RAISE EXCEPTION 'consulta % % no autorizada en esta transacción', p_ficha, p_fecha;
  END IF;
END;
$$;


ALTER FUNCTION public.consulta_autorizada(p_ficha integer, p_fecha timestamp without time zone) OWNER TO tervalon_esquema;

--
-- Name: consulta_del_autor(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.consulta_del_autor() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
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


ALTER FUNCTION public.consulta_del_autor() OWNER TO tervalon_esquema;

--
-- Name: cuenta_version(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.cuenta_version() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.version := OLD.version + 1;
  RETURN NEW;
END;
$$;


ALTER FUNCTION public.cuenta_version() OWNER TO tervalon_esquema;

--
-- Name: dentro_del_horario(integer, integer, date, time without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT EXISTS (
    SELECT 1 FROM horario_profesionales h
    WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
      AND h.dia_atencion = nombre_dia_atencion(p_fecha)
      AND ((h.amcantidad_atenciones > 0 AND p_hora >= h.amdesde AND p_hora < h.amhasta)
           OR (h.pmcantidad_atenciones > 0 AND p_hora >= h.pmdesde AND p_hora < h.pmhasta)));
$$;


ALTER FUNCTION public.dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) OWNER TO tervalon_esquema;

--
-- Name: ediciones_de_reserva_fijas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.ediciones_de_reserva_fijas() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF tv_login() IS NOT NULL THEN
    NEW.id_reserva := OLD.id_reserva;
    NEW.login := OLD.login;
    NEW.fecha_hora_inicio := OLD.fecha_hora_inicio;
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.ediciones_de_reserva_fijas() OWNER TO tervalon_esquema;

--
-- Name: ficha_paciente_prevision_escrita(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.ficha_paciente_prevision_escrita() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.actualizacion_prevision := current_date;
  RETURN NEW;
END;
$$;


ALTER FUNCTION public.ficha_paciente_prevision_escrita() OWNER TO tervalon_esquema;

--
-- Name: graba_memo_consulta(text, integer, timestamp without time zone, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp without time zone, p_memo text) RETURNS void
    LANGUAGE plpgsql
    AS $_$
BEGIN
  PERFORM consulta_autorizada(p_ficha, p_fecha);
  -- The column is one of five fixed names chosen by the callers below, never user text.
  EXECUTE format('UPDATE consultas_paciente SET %I = $1 '
                 'WHERE ficha_paciente = $2 AND fecha_consulta = $3', p_columna)
    USING p_memo, p_ficha, p_fecha;
END;
$_$;


ALTER FUNCTION public.graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp without time zone, p_memo text) OWNER TO tervalon_esquema;

--
-- Name: guarda_version_de_consulta(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.guarda_version_de_consulta() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF (OLD.anamnesis, OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo,
      OLD.temperatura_axilar, OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria,
      OLD.peso, OLD.talla, OLD.imc)
     IS NOT DISTINCT FROM
     (NEW.anamnesis, NEW.examen_fisico, NEW.indicaciones, NEW.diagnostico, NEW.motivo,
      NEW.temperatura_axilar, NEW.hgt, NEW.presion_arterial, NEW.pulso, NEW.saturometria,
      NEW.peso, NEW.talla, NEW.imc)
     OR OLD.transaccion_alta = txid_current() THEN
    RETURN NEW;
  END IF;
  IF EXISTS (SELECT 1 FROM consultas_paciente_historial h
             WHERE h.ficha_paciente = OLD.ficha_paciente
               AND h.fecha_consulta = OLD.fecha_consulta
               AND h.transaccion = txid_current()) THEN
    RETURN NEW;
  END IF;
  INSERT INTO consultas_paciente_historial (
    ficha_paciente, fecha_consulta, version, codigo_profesional, anamnesis, examen_fisico,
    indicaciones, diagnostico, motivo, temperatura_axilar, hgt, presion_arterial, pulso,
    saturometria, peso, talla, imc, login_modificacion)
  VALUES (
    OLD.ficha_paciente, OLD.fecha_consulta, OLD.version, OLD.codigo_profesional, OLD.anamnesis,
    OLD.examen_fisico, OLD.indicaciones, OLD.diagnostico, OLD.motivo, OLD.temperatura_axilar,
    OLD.hgt, OLD.presion_arterial, OLD.pulso, OLD.saturometria, OLD.peso, OLD.talla, OLD.imc,
    coalesce(tv_login(), nullif(current_setting('tervalon.login', true), '')::citext));
  RETURN NEW;
END;
$$;


ALTER FUNCTION public.guarda_version_de_consulta() OWNER TO tervalon_esquema;

--
-- Name: hora_o_nula(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.hora_o_nula(p text) RETURNS time without time zone
    LANGUAGE plpgsql IMMUTABLE
    AS $_$
BEGIN
  IF p IS NULL OR p !~ '^\s*\d{1,2}:\d{2}(:\d{2})?\s*$' THEN
    RETURN NULL;
  END IF;
  RETURN CAST(p AS time);
EXCEPTION WHEN others THEN
  RETURN NULL;
END
$_$;


ALTER FUNCTION public.hora_o_nula(p text) OWNER TO tervalon_esquema;

--
-- Name: lista_de_espera_respeta_edicion(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.lista_de_espera_respeta_edicion() RETURNS trigger
    LANGUAGE plpgsql
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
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


ALTER FUNCTION public.lista_de_espera_respeta_edicion() OWNER TO tervalon_esquema;

--
-- Name: lista_de_espera_retiene_hora(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.lista_de_espera_retiene_hora() RETURNS trigger
    LANGUAGE plpgsql
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  PERFORM 1 FROM horas_medicas h
  WHERE h.codigo_centro = NEW.codigo_centro AND h.codigo_profesional = NEW.codigo_profesional
    AND h.fecha_agenda = NEW.fecha_lista AND h.hora_medica = NEW.hora
  FOR SHARE;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.lista_de_espera_retiene_hora() OWNER TO tervalon_esquema;

--
-- Name: log_cambios_dia(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.log_cambios_dia() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  NEW.fecha_cambio := current_date;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.log_cambios_dia() OWNER TO tervalon_esquema;

--
-- Name: minutos_espera_edicion(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.minutos_espera_edicion() RETURNS integer
    LANGUAGE sql STABLE
    AS $$
  SELECT coalesce((SELECT max(minutos_espera_edicion_reserva) FROM parametros_sintonia), 0);
$$;


ALTER FUNCTION public.minutos_espera_edicion() OWNER TO tervalon_esquema;

--
-- Name: nombre_dia_atencion(date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.nombre_dia_atencion(d date) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
  SELECT (ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                'DOMINGO'])[extract(isodow FROM d)::int];
$$;


ALTER FUNCTION public.nombre_dia_atencion(d date) OWNER TO tervalon_esquema;

--
-- Name: paciente_de_la_hora(integer, integer, date, time without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.paciente_de_la_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) RETURNS text
    LANGUAGE sql STABLE
    AS $$
  SELECT coalesce(l.nombre_paciente, '')
  FROM lista_de_espera l
  WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
    AND l.fecha_lista = p_fecha AND l.hora = p_hora
  ORDER BY l.id
  LIMIT 1;
$$;


ALTER FUNCTION public.paciente_de_la_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) OWNER TO tervalon_esquema;

--
-- Name: rechaza_con_mensaje(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.rechaza_con_mensaje(p_mensaje text) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = p_mensaje;
END;
$$;


ALTER FUNCTION public.rechaza_con_mensaje(p_mensaje text) OWNER TO tervalon_esquema;

--
-- Name: reserva_es_del_paciente(integer, integer, text, integer, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text, p_rut integer, p_ficha integer, p_nombre text) RETURNS boolean
    LANGUAGE sql IMMUTABLE
    AS $$
  SELECT (coalesce(r_rut, 0) <= 0 OR r_rut = p_rut)
     AND (coalesce(r_ficha, 0) <= 0 OR r_ficha = p_ficha)
     AND (coalesce(r_rut, 0) > 0 OR coalesce(r_ficha, 0) > 0
          OR (btrim(coalesce(p_nombre, '')) <> ''
              AND upper(btrim(coalesce(r_nombre, ''))) = upper(btrim(p_nombre))));
$$;


ALTER FUNCTION public.reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text, p_rut integer, p_ficha integer, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_actualiza_profesionales(integer, text, text, integer, text, text, text, text, text, text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text, p_rut integer, p_vrut text, p_domicilio text, p_email text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
BEGIN
  UPDATE profesionales SET
    tratamiento_profesional = coalesce(p_tratamiento, ''),
    nombre_profesional = p_nombre,
    rut_profesional = p_rut,
    vrut_profesional = p_vrut,
    domicilio_profesional = coalesce(p_domicilio, ''),
    email_profesional = nullif(p_email, ''),
    fono_profesional = coalesce(p_fono, ''),
    celular_profesional = coalesce(p_celular, ''),
    rcm = coalesce(p_rcm, ''),
    especialidad = p_especialidad,
    profesional_activo = p_activo
  WHERE codigo_profesional = p_codigo;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  RETURN 1;
EXCEPTION WHEN unique_violation THEN
  RETURN 2;
END
$$;


ALTER FUNCTION public.sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text, p_rut integer, p_vrut text, p_domicilio text, p_email text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) OWNER TO tervalon_esquema;

--
-- Name: sp_actualiza_una_hora2(integer, time without time zone, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualiza_una_hora2(p_id integer, p_hora time without time zone, p_login text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  h horas_medicas%ROWTYPE;
BEGIN
  SELECT * INTO h FROM horas_medicas WHERE id = p_id FOR UPDATE;
  IF NOT FOUND OR p_hora IS NULL THEN
    RETURN 0;
  END IF;
  -- The row lock taken above waits for a booking under way, and this reads after it.
  IF paciente_de_la_hora(h.codigo_centro, h.codigo_profesional, h.fecha_agenda,
                         h.hora_medica) IS NOT NULL THEN
    RETURN 2;
  END IF;
  IF h.hora_medica = p_hora THEN
    RETURN 1;
  END IF;
  UPDATE horas_medicas
  SET hora_medica = p_hora, login_modificacion = p_login, fecha_modificacion = now()
  WHERE id = p_id;
  RETURN 1;
EXCEPTION WHEN unique_violation THEN
  RETURN 3;
END
$$;


ALTER FUNCTION public.sp_actualiza_una_hora2(p_id integer, p_hora time without time zone, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_actualizahoraenlistadeespera(integer, date, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text) OWNER TO tervalon_esquema;

--
-- Name: sp_actualizalistadeesperasinatencionmedica2(integer, text, integer, integer, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF verifica_reserva_del_paciente(p_id, p_red, p_centro, p_rut, p_ficha, false) THEN
    UPDATE lista_de_espera SET ficha_paciente = p_ficha, nombre_paciente = p_nombre
    WHERE id = p_id;
  END IF;
END;
$$;


ALTER FUNCTION public.sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_actualizalistaesperacomoatendida(text, integer, text, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF verifica_reserva_del_paciente(p_id, p_red, p_centro, p_rut, p_ficha, false) THEN
    UPDATE lista_de_espera SET codigo_estado = 4 WHERE id = p_id;
  END IF;
END;
$$;


ALTER FUNCTION public.sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: sp_actualizaprevisionfichadesdereservas(integer, integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer, p_red text, p_login text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_login citext;
  v_version integer;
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
  UPDATE ficha_paciente SET codigo_prevision = p_codigo WHERE ficha_paciente = p_ficha
  RETURNING version INTO v_version;
  PERFORM tv_graba_log_cambios('PREVISION', p_login, 'MULTIPLES FORMAS DE PAGO EN LISTA DE ESPERA',
                               p_ficha);
  RETURN v_version;
END;
$$;


ALTER FUNCTION public.sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer, p_red text, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_anosconconsultas(text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer) RETURNS TABLE(ano integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT * FROM tv_anos_con_consultas(
    p_rda, p_centro, p_profesional,
    tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro));
$$;


ALTER FUNCTION public.sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_anosconreservas(text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_anosconreservas(p_rda text, p_profesional integer) RETURNS TABLE(agno integer)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_custom_plan'
    AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe('FRmisIngresos', p_rda, 0);
  v_centros integer[];
BEGIN
  IF NOT (v_vistos IS NULL OR p_profesional = ANY (v_vistos)) THEN
    RETURN;
  END IF;
  v_centros := ARRAY(SELECT c.codigo_centro FROM centros_de_salud c
                     WHERE c.rda_nombre = p_rda::citext);
  RETURN QUERY
  WITH RECURSIVE anos AS (
    SELECT (SELECT min(l.fecha_lista) FROM lista_de_espera l
            WHERE l.codigo_profesional = p_profesional
              AND l.codigo_centro = ANY (v_centros)) AS fecha
    UNION ALL
    SELECT (SELECT min(l.fecha_lista) FROM lista_de_espera l
            WHERE l.codigo_profesional = p_profesional
              AND l.codigo_centro = ANY (v_centros)
              AND l.fecha_lista >= (date_trunc('year', a.fecha) + interval '1 year')::date)
    FROM anos a
    WHERE a.fecha IS NOT NULL AND isfinite(a.fecha)
  )
  SELECT DISTINCT extract(year FROM a.fecha)::integer
  FROM anos a
  WHERE a.fecha IS NOT NULL
  ORDER BY 1;
END
$$;


ALTER FUNCTION public.sp_anosconreservas(p_rda text, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_apruebausuarioenred(text, text, text, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_aprobador citext := CASE WHEN v_instalador THEN p_aprobador::citext ELSE tv_login() END;
  n integer;
BEGIN
  IF v_aprobador IS NULL OR p_aprobador IS NULL OR p_aprobador::citext <> v_aprobador THEN
    RETURN 0;
  END IF;
  IF NOT v_instalador AND NOT COALESCE(p_rda_nombre::citext = ANY (tv_redes()), false) THEN
    RETURN 0;
  END IF;
  UPDATE redes_de_atencion_usuario ru
  SET rda_aceptado = 1, rda_activo = 1, rda_fecha_aceptacion = p_fecha
  WHERE ru.login = btrim(p_login)::citext
    AND ru.rda_nombre = p_rda_nombre::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion r
                WHERE r.rda_nombre = p_rda_nombre::citext
                  AND r.login_creador = v_aprobador);
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, login)
    SELECT x.rda_nombre, x.codigo_profesional, x.login FROM profesionales_por_aprobar x
    WHERE x.login = btrim(p_login)::citext AND x.rda_nombre = p_rda_nombre::citext
    ON CONFLICT DO NOTHING;
    DELETE FROM profesionales_por_aprobar
    WHERE login = btrim(p_login)::citext AND rda_nombre = p_rda_nombre::citext;
  END IF;
  RETURN n;
END;
$$;


ALTER FUNCTION public.sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_borrareserva(integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_borrareserva(p_id integer, p_estado integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_estado integer;
BEGIN
  SELECT coalesce(l.codigo_estado, 0) INTO v_estado
  FROM lista_de_espera l WHERE l.id = p_id FOR UPDATE;
  IF NOT FOUND OR v_estado <> coalesce(p_estado, 0) THEN
    RETURN 0;
  END IF;
  IF EXISTS (SELECT 1 FROM sp_buscaediciondereserva(p_id) b
             WHERE b.tiempo < minutos_espera_edicion()) THEN
    RETURN -1;
  END IF;
  DELETE FROM lista_de_espera WHERE id = p_id;
  RETURN 1;
END
$$;


ALTER FUNCTION public.sp_borrareserva(p_id integer, p_estado integer) OWNER TO tervalon_esquema;

--
-- Name: sp_buscaediciondereserva(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_buscaediciondereserva(p_id integer) RETURNS TABLE(id bigint, tiempo integer, fecha_hora_inicio timestamp without time zone, login text, nombre text, nombre_rol text, fecha_lista date, hora text, nombre_paciente text)
    LANGUAGE sql STABLE
    AS $$
  SELECT e.id,
         floor(extract(epoch FROM localtimestamp - e.fecha_hora_inicio) / 60)::integer,
         e.fecha_hora_inicio, e.login::text, u.nombre, u.nombre_rol, l.fecha_lista,
         to_char(l.hora, 'HH24:MI'), l.nombre_paciente
  FROM ediciones_de_reserva e
  JOIN lista_de_espera l ON l.id = e.id_reserva
  LEFT JOIN usuarios u ON u.login = e.login
  WHERE e.id_reserva = p_id AND e.fecha_hora_fin IS NULL
  ORDER BY e.fecha_hora_inicio, e.id;
$$;


ALTER FUNCTION public.sp_buscaediciondereserva(p_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_buscapaciente(integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_buscapaciente(p_rut integer, p_vrut text, p_rda text) RETURNS TABLE(nombre_paciente text, ficha_paciente integer, telefono1_paciente text, email_paciente text, codigo_prevision integer, login_paciente text)
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
  RETURN QUERY
  SELECT coalesce(f.nombre_paciente, ''), f.ficha_paciente, coalesce(f.telefono1_paciente, ''),
         coalesce(f.email_paciente, ''), coalesce(f.codigo_prevision, 0),
         coalesce(f.login_paciente::text, '')
  FROM ficha_paciente f
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY f.ficha_paciente
  LIMIT 1;
END
$$;


ALTER FUNCTION public.sp_buscapaciente(p_rut integer, p_vrut text, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_buscapacientes(text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_buscapacientes(p_patron text, p_red text, p_limite integer) RETURNS TABLE(nombre_paciente text, codigo_prevision integer, nombre_prevision text, rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer, telefono1_paciente text, telefono2_paciente text, email_paciente text, direccion_paciente text)
    LANGUAGE sql STABLE
    AS $$
  SELECT f.nombre_paciente, f.codigo_prevision,
         (SELECT fp.setfdp_nombre FROM set_formasdepago fp WHERE fp.id = f.codigo_prevision),
         f.rut_paciente, f.vrut_paciente, f.ficha_paciente, f.ficha_paciente,
         f.telefono1_paciente, f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite)))
         WITH ORDINALITY AS u(ficha, orden)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  ORDER BY u.orden;
$$;


ALTER FUNCTION public.sp_buscapacientes(p_patron text, p_red text, p_limite integer) OWNER TO tervalon_esquema;

--
-- Name: sp_calculaespaciousado(integer, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_calculaespaciousado(p_profesional integer, p_login text, p_usu_id integer) RETURNS TABLE(item text, bytes bigint)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_todo boolean := NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
                    OR coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                                 WHERE r.rolname = session_user), false);
  v_redes text[] := CASE WHEN v_todo THEN NULL
                    ELSE ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r) END;
  v_propio citext := CASE WHEN v_todo THEN NULL ELSE tv_login() END;
  v_fichas bigint;
  v_consultas bigint;
BEGIN
  SELECT coalesce(sum(e.bytes_fichas), 0), coalesce(sum(e.bytes_consultas), 0)
  INTO v_fichas, v_consultas
  FROM espacio_por_profesional e
  WHERE e.codigo_profesional = p_profesional
    AND (v_todo OR e.red = ANY (v_redes::text[] COLLATE "C"));
  RETURN QUERY
  SELECT 'fichas'::text, v_fichas
  UNION ALL
  SELECT 'consultas'::text, v_consultas
  UNION ALL
  SELECT 'login'::text,
         coalesce((SELECT l.bytes FROM espacio_por_login l
                   WHERE l.login = p_login::citext AND (v_todo OR l.login = v_propio)), 0)::bigint;
END
$$;


ALTER FUNCTION public.sp_calculaespaciousado(p_profesional integer, p_login text, p_usu_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_calculaespaciousadoporadjuntos(integer, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_calculaespaciousadoporadjuntos(p_profesional integer, p_login text, p_usu_id integer) RETURNS TABLE(bytes_usados_imagenes bigint, bytes_usados_pdfs bigint, bytes_usados_respaldos bigint)
    LANGUAGE sql STABLE
    AS $$
  SELECT a.imagenes, a.pdfs,
         (SELECT coalesce(sum(g.ficgen_bytes), 0)::bigint FROM fichas_generadas g
          WHERE g.usu_id = p_usu_id AND g.ficgen_borrado = 0)
  FROM tv_bytes_de_adjuntos(p_login) a;
$$;


ALTER FUNCTION public.sp_calculaespaciousadoporadjuntos(p_profesional integer, p_login text, p_usu_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_cambiaestadoaenelbox(integer, text, date, text, integer, text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text, p_profesional integer, p_nivel text, p_id integer, p_nombre text) RETURNS integer
    LANGUAGE sql
    AS $$
  WITH c AS (
    UPDATE lista_de_espera l SET codigo_estado = 3
    FROM centros_de_salud c
    WHERE l.id = p_id AND upper(tv_nivel_de_sesion(p_red, p_nivel)) = 'MEDICO'
      AND c.codigo_centro = l.codigo_centro AND c.rda_nombre = p_red
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;


ALTER FUNCTION public.sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text, p_profesional integer, p_nivel text, p_id integer, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_cambiaestadoensaladeespera(integer, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_cambiaestadohorareservada(integer, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cambiaestadohorareservada(p_id integer, p_edicion bigint DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.sp_cambiaestadohorareservada(p_id integer, p_edicion bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_cenabast_medicamentos(text, text, text, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text, p_onu text, p_canasta text, p_programa text) RETURNS TABLE("Código genérico (ZGEN)" bigint, "Nombre genérico" text, "Tipo producto" text, "Clasificación interna" text, "Tipo de canasta" text, "Detalle Programas Ministeriales" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT g.* FROM (
    SELECT DISTINCT ON (m."Código genérico (ZGEN)") m."Código genérico (ZGEN)",
           m."Nombre genérico", m."Tipo producto", m."Clasificación interna",
           m."Tipo de canasta", m."Detalle Programas Ministeriales"
    FROM cenabast_medicamentos m
    WHERE (coalesce(p_tipo, '') = '' OR m."Tipo producto" = p_tipo)
      AND (coalesce(p_clasificacion, '') = '' OR m."Clasificación interna" = p_clasificacion)
      AND (coalesce(p_onu, '') = '' OR m."Clasif ONU" = p_onu)
      AND (coalesce(p_canasta, '') = '' OR m."Tipo de canasta" = p_canasta)
      AND (coalesce(p_programa, '') = '' OR m."Detalle Programas Ministeriales" = p_programa)
      AND NOT EXISTS (SELECT 1 FROM set_medicamentos s
                      WHERE s.setmed_login = tv_login_de_sesion(p_login)
                        AND s."Código genérico (ZGEN)" = m."Código genérico (ZGEN)")
    ORDER BY m."Código genérico (ZGEN)", m."Código comercial (ZCEN)") g
  ORDER BY g."Nombre genérico", g."Código genérico (ZGEN)";
$$;


ALTER FUNCTION public.sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text, p_onu text, p_canasta text, p_programa text) OWNER TO tervalon_esquema;

--
-- Name: sp_cenabast_medicamentos_por_proveedor(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text) RETURNS TABLE("Nombre proveedor" text, "Nombre comercial" text, "Nombre genérico" text, "Código genérico (ZGEN)" bigint, "Código comercial (ZCEN)" bigint)
    LANGUAGE sql STABLE
    AS $$
  SELECT m."Nombre proveedor", m."Nombre comercial", m."Nombre genérico",
         m."Código genérico (ZGEN)", m."Código comercial (ZCEN)"
  FROM cenabast_medicamentos m
  WHERE (coalesce(p_proveedor, '') = '' OR m."Nombre proveedor" = p_proveedor)
    AND NOT EXISTS (SELECT 1 FROM set_medicamentos s
                    WHERE s.setmed_login = tv_login_de_sesion(p_login)
                      AND s."Código comercial (ZCEN)" = m."Código comercial (ZCEN)")
  ORDER BY m."Nombre comercial", m."Código comercial (ZCEN)";
$$;


ALTER FUNCTION public.sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_cenabast_proveedores_medicamentos(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cenabast_proveedores_medicamentos() RETURNS TABLE("Nombre proveedor" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT m."Nombre proveedor" FROM cenabast_medicamentos m
  WHERE m."Nombre proveedor" IS NOT NULL ORDER BY 1;
$$;


ALTER FUNCTION public.sp_cenabast_proveedores_medicamentos() OWNER TO tervalon_esquema;

--
-- Name: sp_chequeaincumplimientosdelpaciente(date, integer, integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer, p_ficha integer, p_nombre text, p_rda text) RETURNS TABLE(fecha_lista date, nombre_profesional text)
    LANGUAGE plpgsql STABLE
    AS $_$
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
$_$;


ALTER FUNCTION public.sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer, p_ficha integer, p_nombre text, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_comohapagadoelpaciente(integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer) RETURNS TABLE("FECHA" date, "HORA" text, "FORMA DE PAGO" text, "Actualizacion_prevision" date, "CODIGO" integer)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH l AS MATERIALIZED (
      SELECT l.id, l.fecha_lista, l.hora, l.ficha_paciente, l.rut, l.codigo_centro,
             l.codigo_prevision
      FROM lista_de_espera l
      WHERE ((l.ficha_paciente = p_ficha AND l.ficha_paciente > 0)
             OR (p_rut > 0 AND l.rut = p_rut AND l.rut > 0))
        AND coalesce(l.codigo_estado, 0) <> 9
        AND (coalesce(p_profesional, 0) <= 0 OR l.codigo_profesional = p_profesional))
    SELECT l.fecha_lista, to_char(l.hora, 'HH24:MI'), s.setfdp_nombre,
           coalesce(fp.actualizacion_prevision, date '1900-01-01'), s.id
    FROM ficha_paciente fp
    JOIN l
      ON (l.ficha_paciente = fp.ficha_paciente OR (fp.rut_paciente > 0 AND l.rut = fp.rut_paciente))
     AND (coalesce(l.rut, 0) <= 0 OR l.rut = fp.rut_paciente)
     AND (coalesce(l.ficha_paciente, 0) <= 0 OR l.ficha_paciente = fp.ficha_paciente)
    JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro AND c.rda_nombre = fp.rda_nombre
    JOIN set_formasdepago s ON s.id = l.codigo_prevision AND s.setfdp_login = fp.login_paciente
    WHERE fp.ficha_paciente = p_ficha AND fp.rut_paciente = p_rut
    ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
END
$$;


ALTER FUNCTION public.sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_confirmareserva(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_confirmareserva(p_id integer) RETURNS integer
    LANGUAGE sql
    AS $$
  WITH c AS (
    UPDATE lista_de_espera SET codigo_estado = 7
    WHERE id = p_id AND coalesce(codigo_estado, 0) NOT IN (2, 3)
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;


ALTER FUNCTION public.sp_confirmareserva(p_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_consultasysuanamnesis(text, integer, integer, integer, text, date, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_texto text, p_desde date, p_hasta date) RETURNS TABLE(ficha_paciente integer, fecha_consulta timestamp without time zone, nombre_paciente text, rut_paciente integer, vrut_paciente text, nombre_prevision text, telefono1_paciente text, memox text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, coalesce(t.anamnesis, '')
  FROM tv_consultas_del_informe('FRpacientesXanamnesisFechaYprevision', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1, NULL,
                                CASE WHEN btrim(coalesce(p_texto, '')) <> ''
                                     THEN tv_patrones_contiene(ARRAY[p_texto])
                                     ELSE '{}' END) t
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;


ALTER FUNCTION public.sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_texto text, p_desde date, p_hasta date) OWNER TO tervalon_esquema;

--
-- Name: sp_creahorasmedicas(integer, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_creahorasmedicas(p_mes integer, p_ano integer, p_centro integer, p_profesional integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  primero date;
  hechas integer;
BEGIN
  IF p_mes IS NULL OR p_mes NOT BETWEEN 1 AND 12 OR p_ano IS NULL
     OR p_ano NOT BETWEEN 1900 AND 9999 THEN
    RETURN 0;
  END IF;
  primero := make_date(p_ano, p_mes, 1);
  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica,
                             minutos_de_duracion, dia_atencion)
  SELECT DISTINCT ON (inicio::date, inicio::time) p_centro, p_profesional, inicio::date,
         inicio::time, minutos, nombre_dia_atencion(inicio::date)
  FROM (
    SELECT d + t.desde + make_interval(mins => k * t.minutos) AS inicio, t.minutos, t.turno
    FROM generate_series(primero, (primero + interval '1 month' - interval '1 day')::date,
                         interval '1 day') AS g(dia)
    CROSS JOIN LATERAL (SELECT g.dia::date AS d) AS f
    JOIN horario_profesionales h
      ON h.codigo_profesional = p_profesional AND h.codigo_centro = p_centro
     AND h.dia_atencion = nombre_dia_atencion(f.d)
    CROSS JOIN LATERAL (VALUES (1, h.amdesde, h.amcantidad_atenciones, h.amduracion_atencion),
                               (2, h.pmdesde, h.pmcantidad_atenciones, h.pmduracion_atencion))
      AS t(turno, desde, cantidad, minutos)
    CROSS JOIN LATERAL generate_series(0, t.cantidad - 1) AS k
    WHERE t.cantidad > 0 AND t.minutos > 0
  ) AS horas
  ORDER BY inicio::date, inicio::time, turno
  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING;
  GET DIAGNOSTICS hechas = ROW_COUNT;
  RETURN hechas;
END
$$;


ALTER FUNCTION public.sp_creahorasmedicas(p_mes integer, p_ano integer, p_centro integer, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_creaparametroslogin(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_creaparametroslogin(p_login text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail');
  IF NOT COALESCE(p_login::citext = tv_login() OR tv_administra_cuenta(p_login::citext)
                  OR tv_cuenta_nueva(p_login) OR tv_sesion_de_instalador(), false) THEN
    RAISE EXCEPTION 'No estás autorizado para crear los parámetros de otro usuario.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
END
$$;


ALTER FUNCTION public.sp_creaparametroslogin(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_creareddeatencionyprofesional(text, text, date, text, integer, text, text, text, text, text, text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_nueva boolean;
  v_codigo integer;
BEGIN
  PERFORM tv_acota(p_rda, 100, 'la red de atención'), tv_acota(p_email, 254, 'el e-mail'),
          tv_acota(p_nombre, 200, 'el nombre'), tv_acota(p_dv, 1, 'el dígito verificador'),
          tv_acota(p_domicilio, 200, 'el domicilio'),
          tv_acota(p_email_profesional, 254, 'el e-mail del profesional'),
          tv_acota(p_fono, 50, 'el teléfono'), tv_acota(p_celular, 50, 'el celular'),
          tv_acota(p_rcm, 50, 'el registro'), tv_acota(p_especialidad, 100, 'la especialidad');
  IF NOT (tv_cuenta_nueva(p_email) OR v_instalador) THEN
    RAISE EXCEPTION 'Solo se registra la red de una cuenta recién creada.' USING ERRCODE = 'TV001';
  END IF;
  IF NOT v_instalador AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario
                                  WHERE login = p_email::citext) THEN
    RAISE EXCEPTION 'La cuenta recién creada ya tiene su red de atención.'
      USING ERRCODE = 'TV001';
  END IF;
  PERFORM 1 FROM redes_de_atencion WHERE rda_nombre = p_rda::citext FOR UPDATE;
  v_nueva := NOT FOUND;
  IF v_nueva THEN
    IF NOT v_instalador THEN
      PERFORM tv_limita_por_quien('red', 10,
        'Ya se crearon demasiadas redes de atención desde esta dirección en la última hora. '
        'Vuelve a intentarlo más tarde.',
        'Ya se crearon demasiadas redes de atención desde tu usuario en la última hora. '
        'Vuelve a intentarlo más tarde.');
    END IF;
    INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo, fecha_creacion)
    VALUES (p_rda, p_email, 1, p_fecha);
    INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro)
    VALUES (p_rda, p_rda, coalesce(p_domicilio, ''));
  END IF;

  INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                        rda_activo, rda_fecha_aceptacion)
  VALUES (p_email, (SELECT rda_nombre FROM redes_de_atencion WHERE rda_nombre = p_rda::citext),
          4, CASE WHEN v_nueva THEN 1 ELSE 0 END, CASE WHEN v_nueva THEN 1 ELSE 0 END,
          CASE WHEN v_nueva THEN p_fecha END)
  ON CONFLICT (login, rda_nombre) DO NOTHING;

  -- An e-mail already held by another professional stays with him.
  INSERT INTO profesionales(rut_profesional, vrut_profesional, nombre_profesional,
                            domicilio_profesional, email_profesional, fono_profesional,
                            celular_profesional, rcm, especialidad, profesional_activo)
  VALUES (p_rut, p_dv, p_nombre, coalesce(p_domicilio, ''),
          CASE WHEN EXISTS (SELECT 1 FROM profesionales
                            WHERE email_profesional = p_email_profesional::citext)
               THEN NULL ELSE p_email_profesional END,
          coalesce(p_fono, ''), coalesce(p_celular, ''), coalesce(p_rcm, ''), p_especialidad,
          p_activo)
  RETURNING codigo_profesional INTO v_codigo;
  -- The professional joins the network with his account: at once in the network he creates,
  -- on approval in one he asks to join.
  IF EXISTS (SELECT 1 FROM redes_de_atencion_usuario
             WHERE login = p_email::citext AND rda_nombre = p_rda::citext AND rda_aceptado = 1)
  THEN
    INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, login)
    SELECT r.rda_nombre, v_codigo, p_email FROM redes_de_atencion r
    WHERE r.rda_nombre = p_rda::citext
    ON CONFLICT DO NOTHING;
  ELSE
    INSERT INTO profesionales_por_aprobar(rda_nombre, login, codigo_profesional)
    SELECT r.rda_nombre, p_email, v_codigo FROM redes_de_atencion r
    WHERE r.rda_nombre = p_rda::citext
    ON CONFLICT DO NOTHING;
  END IF;
  RETURN v_codigo;
END
$$;


ALTER FUNCTION public.sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) OWNER TO tervalon_esquema;

--
-- Name: sp_cuadrodediagnosticos(text, integer, integer, integer, text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer, p_ano integer, p_diagnosticos text[]) RETURNS TABLE(fecha_consulta timestamp without time zone, "Forma de pago" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.fecha_consulta, t.nombre_prevision
  FROM tv_consultas_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro, p_profesional, 0,
                                make_date(p_ano, 1, 1), make_date(p_ano + 1, 1, 1),
                                tv_patrones_contiene(p_diagnosticos)) t
  ORDER BY t.fecha_consulta;
$$;


ALTER FUNCTION public.sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer, p_ano integer, p_diagnosticos text[]) OWNER TO tervalon_esquema;

--
-- Name: sp_cuentahorascreadasenelperiodo(integer, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_cuentahorascreadasenelperiodo(p_centro integer, p_profesional integer, p_periodo text) RETURNS TABLE(horas bigint)
    LANGUAGE sql STABLE
    AS $_$
  SELECT count(*)
  FROM horas_medicas h,
       (SELECT CASE WHEN p_periodo ~ '^[0-9]{4}-(0[1-9]|1[0-2])$' THEN
                 CASE WHEN left(p_periodo, 4) <> '0000' THEN
                   make_date(left(p_periodo, 4)::integer, right(p_periodo, 2)::integer, 1)
                 END
               END AS desde) m
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda >= m.desde AND h.fecha_agenda < (m.desde + interval '1 month')::date
  HAVING count(*) > 0;
$_$;


ALTER FUNCTION public.sp_cuentahorascreadasenelperiodo(p_centro integer, p_profesional integer, p_periodo text) OWNER TO tervalon_esquema;

--
-- Name: sp_desconfirmareserva(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_desconfirmareserva(p_id integer) RETURNS integer
    LANGUAGE sql
    AS $$
  WITH c AS (
    UPDATE lista_de_espera SET codigo_estado = 1
    WHERE id = p_id AND codigo_estado = 7
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;


ALTER FUNCTION public.sp_desconfirmareserva(p_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_diagnosticosdelmedico(text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer) RETURNS TABLE(memo text)
    LANGUAGE sql STABLE
    AS $$
  SELECT d.memo
  FROM (SELECT tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, 0) AS cuadro,
               tv_profesionales_del_informe('FRpacientesXdiagnostico', p_rda, 0) AS pacientes) v,
       tv_diagnosticos_de_la_red(p_rda, p_profesional, p_ano,
                                 CASE WHEN v.cuadro IS NULL OR v.pacientes IS NULL THEN NULL
                                      ELSE v.cuadro || v.pacientes END) d;
$$;


ALTER FUNCTION public.sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer) OWNER TO tervalon_esquema;

--
-- Name: sp_elimina_una_hora(integer, integer, date, time without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_elimina_una_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_id integer;
BEGIN
  SELECT h.id INTO v_id FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha AND h.hora_medica = p_hora
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  IF paciente_de_la_hora(p_centro, p_profesional, p_fecha, p_hora) IS NOT NULL THEN
    RETURN 2;
  END IF;
  DELETE FROM horas_medicas WHERE id = v_id;
  RETURN 1;
END
$$;


ALTER FUNCTION public.sp_elimina_una_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) OWNER TO tervalon_esquema;

--
-- Name: sp_eliminafichapaciente(integer, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text, p_red text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $_$
DECLARE
  v_esquema oid := (SELECT c.relnamespace FROM pg_class c WHERE c.oid = 'ficha_paciente'::regclass);
  v_tabla text;
  v_pendientes text[];
  v_quedan text[];
  v_error text;
BEGIN
  IF coalesce(tv_nivel_de_sesion(p_red, NULL), (
       SELECT n.nombre_nivel FROM redes_de_atencion_usuario ru
       JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
       WHERE tv_login() IS NULL AND ru.login = p_login::citext
         AND ru.rda_nombre = p_red::citext)) IS DISTINCT FROM 'SUPERUSUARIO' THEN
    RETURN 1;
  END IF;
  PERFORM 1 FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_red::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 2;
  END IF;
  -- A foreign key checked only at the commit would fail after the log was written.
  SET CONSTRAINTS ALL IMMEDIATE;

  FOR v_tabla IN
    SELECT format('%I.%I', n.nspname, c.relname)
    FROM tablas_conservadas_al_eliminar_ficha t
    JOIN pg_class c ON c.relname = t.tabla AND c.relnamespace = v_esquema
    JOIN pg_namespace n ON n.oid = c.relnamespace
    WHERE t.accion = 'DESVINCULA'
  LOOP
    EXECUTE format('UPDATE %s SET ficha_paciente = NULL WHERE ficha_paciente = $1', v_tabla)
      USING p_ficha;
  END LOOP;

  SELECT coalesce(array_agg(format('%I.%I', n.nspname, c.relname) ORDER BY c.relname), '{}')
  INTO v_pendientes
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  WHERE a.attname = 'ficha_paciente' AND a.attnum > 0 AND NOT a.attisdropped
    AND c.relkind IN ('r', 'p') AND NOT c.relispartition AND c.relnamespace = v_esquema
    AND c.relname <> 'ficha_paciente'
    AND c.relname NOT IN (SELECT t.tabla FROM tablas_conservadas_al_eliminar_ficha t);

  WHILE cardinality(v_pendientes) > 0 LOOP
    v_quedan := '{}';
    FOREACH v_tabla IN ARRAY v_pendientes LOOP
      BEGIN
        EXECUTE format('DELETE FROM %s WHERE ficha_paciente = $1', v_tabla) USING p_ficha;
      EXCEPTION WHEN foreign_key_violation THEN
        v_quedan := v_quedan || v_tabla;
        v_error := SQLERRM;
      END;
    END LOOP;
    IF cardinality(v_quedan) = cardinality(v_pendientes) THEN
      RAISE EXCEPTION 'la ficha % no se puede eliminar: %', p_ficha, v_error
        USING ERRCODE = 'foreign_key_violation';
    END IF;
    v_pendientes := v_quedan;
  END LOOP;

  DELETE FROM ficha_paciente WHERE ficha_paciente = p_ficha;
  PERFORM tv_graba_log_cambios('ELIMINACION', p_login, p_motivo, p_ficha);
  RETURN 0;
END
$_$;


ALTER FUNCTION public.sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text, p_red text) OWNER TO tervalon_esquema;

--
-- Name: sp_eliminausuariodelared(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_eliminausuariodelared(p_admin text, p_red text, p_login text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_sesion_de_instalador() THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios', p_red), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(p_red::citext) THEN
    RETURN 1;
  END IF;
  DELETE FROM redes_de_atencion_usuario
  WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  IF NOT FOUND THEN
    RETURN 2;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  -- His professional leaves the network with him: its users no longer read or schedule him.
  DELETE FROM profesionales_de_red WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  DELETE FROM profesionales_por_aprobar
  WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario WHERE login = p_login::citext) THEN
    DELETE FROM permisos WHERE login = p_login::citext;
    DELETE FROM parametros_de_usuarios WHERE login = p_login::citext;
    DELETE FROM usuarios WHERE login = p_login::citext;
  END IF;
  RETURN 0;
END;
$$;


ALTER FUNCTION public.sp_eliminausuariodelared(p_admin text, p_red text, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_emitetokenrecuperacion(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_emitetokenrecuperacion(p_solicitud text) RETURNS TABLE(email text, mensaje text)
    LANGUAGE plpgsql
    AS $$
DECLARE
  r recuperaciones_de_contrasena;
  v_token text;
BEGIN
  SELECT * INTO r FROM recuperaciones_de_contrasena
  WHERE recup_solicitud = p_solicitud AND recup_codigo IS NULL AND recup_usado IS NULL
    AND recup_expira > now()
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  v_token := encode(gen_random_bytes(32), 'hex');
  UPDATE recuperaciones_de_contrasena
  SET recup_codigo = encode(digest(v_token, 'sha256'), 'hex')
  WHERE recup_id = r.recup_id;
  email := r.recup_email::text;
  mensaje := replace(r.recup_mensaje, '{TOKEN}', v_token);
  RETURN NEXT;
END
$$;


ALTER FUNCTION public.sp_emitetokenrecuperacion(p_solicitud text) OWNER TO tervalon_esquema;

--
-- Name: sp_estadodehorasmedicas(integer, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_estadodehorasmedicas(p_centro integer, p_profesional integer, p_mes text) RETURNS TABLE(fecha_agenda text, disponibles integer, reservadas integer, pos_fila integer, pos_columna integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT to_char(x.fecha_agenda, 'YYYYMMDD'),
         count(*) FILTER (WHERE NOT x.reservada)::integer,
         count(*) FILTER (WHERE x.reservada)::integer,
         ((extract(day FROM x.fecha_agenda)::integer
           + extract(isodow FROM tv_primero_del_mes(p_mes))::integer - 2) / 7 + 1),
         extract(isodow FROM x.fecha_agenda)::integer
  FROM (SELECT h.fecha_agenda,
               EXISTS (SELECT 1 FROM lista_de_espera l
                       WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                         AND l.fecha_lista = h.fecha_agenda AND l.hora = h.hora_medica
                         AND l.fecha_lista >= tv_primero_del_mes(p_mes)
                         AND l.fecha_lista < (tv_primero_del_mes(p_mes)
                                              + interval '1 month')::date) AS reservada
        FROM horas_medicas h
        WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
          AND h.fecha_agenda >= tv_primero_del_mes(p_mes)
          AND h.fecha_agenda < (tv_primero_del_mes(p_mes) + interval '1 month')::date) x
  GROUP BY x.fecha_agenda
  ORDER BY x.fecha_agenda;
$$;


ALTER FUNCTION public.sp_estadodehorasmedicas(p_centro integer, p_profesional integer, p_mes text) OWNER TO tervalon_esquema;

--
-- Name: sp_ficha_generada_f(date, text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer) RETURNS TABLE("FICGEN_ID" integer)
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_id integer;
BEGIN
  INSERT INTO fichas_generadas AS g (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo,
                                     ficha_paciente)
  SELECT f.rda_nombre, u.usu_id, coalesce(p_fecha, current_date), 'F', f.ficha_paciente
  FROM ficha_paciente f, usuarios u
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND u.usu_id = p_usu_id
  RETURNING g.ficgen_id INTO v_id;
  IF v_id IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO detalle_fichas_generadas (ficgen_id, ficha_paciente) VALUES (v_id, p_ficha);
  RETURN QUERY SELECT v_id;
END
$$;


ALTER FUNCTION public.sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_formasdepago(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_formasdepago(p_login text) RETURNS TABLE("Código" bigint, "Forma de pago" text, "Fichas" bigint, "Activa" integer, "Origen" text, "Orden" bigint)
    LANGUAGE sql STABLE
    AS $$
  SELECT p.codigo_prevision::bigint, p.nombre_prevision, 0::bigint, p.prevision_activa::integer,
         'Sistema', row_number() OVER (ORDER BY p.nombre_prevision)
  FROM previsiones p
  WHERE p.prevision_activa = 1
    AND NOT EXISTS (SELECT 1 FROM set_formasdepago f
                    WHERE f.setfdp_login = tv_login_de_sesion(p_login)
                      AND (f.setfdp_codigo = p.codigo_prevision
                           OR lower(f.setfdp_nombre) = lower(p.nombre_prevision)))
  ORDER BY p.nombre_prevision;
$$;


ALTER FUNCTION public.sp_formasdepago(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_formasdepagodellogin(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_formasdepagodellogin() RETURNS TABLE(codigo_prevision integer, nombre_prevision text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT f.id, f.setfdp_nombre FROM set_formasdepago f WHERE f.setfdp_login = (SELECT tv_login());
$$;


ALTER FUNCTION public.sp_formasdepagodellogin() OWNER TO tervalon_esquema;

--
-- Name: sp_graba_set_clinicas(bigint, text, text, bigint, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint, p_codigo_antiguo text) RETURNS bigint
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_nombre text := replace(coalesce(p_nombre, ''), '''', '.');
  v_antiguo bigint := coalesce(nullif(substring(trim(coalesce(p_codigo_antiguo, ''))
                                                from '^[0-9]{1,18}'), '')::bigint, 0);
  v_id bigint;
BEGIN
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE set_clinicas
    SET setcli_nombre = v_nombre, establecimientocodigo = coalesce(p_codigo, 0),
        establecimientocodigoantiguo = v_antiguo
    WHERE id = p_id AND setcli_login = v_login
    RETURNING id INTO v_id;
    IF v_id IS NOT NULL THEN
      RETURN v_id;
    END IF;
  END IF;
  INSERT INTO set_clinicas (setcli_login, setcli_nombre, establecimientocodigo,
                            establecimientocodigoantiguo)
  VALUES (v_login, v_nombre, coalesce(p_codigo, 0), v_antiguo)
  RETURNING id INTO v_id;
  RETURN v_id;
END;
$$;


ALTER FUNCTION public.sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint, p_codigo_antiguo text) OWNER TO tervalon_esquema;

--
-- Name: sp_graba_set_medicamentos(text, bigint, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text, p_nombre text) RETURNS bigint
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_nombre text := replace(coalesce(p_nombre, ''), '''', '.');
  v_id bigint;
BEGIN
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE set_medicamentos SET setmed_nombre = v_nombre
    WHERE id = p_id AND setmed_login = v_login
      AND setmed_nombre = replace(coalesce(p_nombre_anterior, ''), '''', '.')
    RETURNING id INTO v_id;
    IF v_id IS NOT NULL THEN
      RETURN v_id;
    END IF;
  END IF;
  SELECT id INTO v_id FROM set_medicamentos
  WHERE setmed_login = v_login AND setmed_nombre = v_nombre ORDER BY id LIMIT 1;
  IF v_id IS NULL THEN
    INSERT INTO set_medicamentos (setmed_login, setmed_nombre) VALUES (v_login, v_nombre)
    RETURNING id INTO v_id;
  END IF;
  RETURN v_id;
END;
$$;


ALTER FUNCTION public.sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaalergiaspaciente(bigint, integer, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text, p_usuario integer) RETURNS TABLE(id bigint)
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF p_id > 0 THEN
    RETURN QUERY SELECT ap.id FROM alergias_paciente ap
                 WHERE ap.id = p_id AND ap.ficha_paciente = p_ficha;
    IF FOUND THEN RETURN; END IF;
  END IF;
  RETURN QUERY
    INSERT INTO alergias_paciente AS ap (ficha_paciente, identificador_alergia, id_usuario)
    SELECT p_ficha, a.identificador_alergia, p_usuario
    FROM alergias a WHERE a.identificador_alergia = p_alergia
    ON CONFLICT (ficha_paciente, identificador_alergia) DO NOTHING
    RETURNING ap.id;
END;
$$;


ALTER FUNCTION public.sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text, p_usuario integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaausencias(integer, integer, text, date, date[], text[], integer[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaausencias(p_centro integer, p_profesional integer, p_login text, p_hoy date, p_fechas date[], p_horas text[], p_ids integer[]) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  n integer := coalesce(array_length(p_fechas, 1), 0);
  i integer;
  v_hora time(0);
  v_id integer;
BEGIN
  IF coalesce(array_length(p_horas, 1), 0) <> n OR coalesce(array_length(p_ids, 1), 0) <> n THEN
    RAISE EXCEPTION 'sp_grabaausencias: % fechas, % horas, % ids', n,
      coalesce(array_length(p_horas, 1), 0), coalesce(array_length(p_ids, 1), 0);
  END IF;
  FOR i IN 1 .. n LOOP
    v_hora := p_horas[i]::time(0);
    -- Holds the bookable hour, so a booking of it under way finishes first and is seen here.
    PERFORM 1 FROM horas_medicas h
    WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
      AND h.fecha_agenda = p_fechas[i] AND h.hora_medica = v_hora
    FOR UPDATE;

    INSERT INTO ausencias (codigo_centro, codigo_profesional, fecha_agenda, hora, login_aviso,
                           fecha_aviso)
    VALUES (p_centro, p_profesional, p_fechas[i], v_hora, p_login,
            coalesce(p_hoy, current_date));

    v_id := NULL;
    IF coalesce(p_ids[i], 0) <> 0 THEN
      UPDATE lista_de_espera l SET tipo_paciente = 'AUSENCIA', codigo_estado = 9
      WHERE l.id = p_ids[i] AND l.codigo_centro = p_centro
        AND l.codigo_profesional = p_profesional
        AND l.fecha_lista = p_fechas[i] AND l.hora = v_hora
      RETURNING l.id INTO v_id;
    END IF;
    IF v_id IS NULL THEN
      SELECT l.id INTO v_id FROM lista_de_espera l
      WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
        AND l.fecha_lista = p_fechas[i] AND l.hora = v_hora
      ORDER BY l.id
      LIMIT 1;
      IF v_id IS NOT NULL THEN
        UPDATE lista_de_espera SET tipo_paciente = 'AUSENCIA', codigo_estado = 9 WHERE id = v_id;
      ELSE
        INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora,
                                     ficha_paciente, nombre_paciente, tipo_paciente,
                                     codigo_prevision, codigo_estado, motivo, revision_medico,
                                     valor, email, codigo_prestacion, bono, fono, rut, vrut,
                                     es_bono_electronico, referido_por)
        VALUES (p_centro, p_profesional, p_fechas[i], v_hora, 0, 'AUSENCIA', 'AUSENCIA', 1, 9,
                'C', '1', 0, 'ausencia@tervalon.cl', '101001', '0', '.', 1, '9', 0,
                'AUSENCIA');
      END IF;
    END IF;
  END LOOP;
  RETURN n;
END
$$;


ALTER FUNCTION public.sp_grabaausencias(p_centro integer, p_profesional integer, p_login text, p_hoy date, p_fechas date[], p_horas text[], p_ids integer[]) OWNER TO tervalon_esquema;

--
-- Name: sp_grabachequeodereserva(integer, date, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabachequeodereserva(p_centro integer, p_fecha date, p_hora text, p_nombre text) RETURNS void
    LANGUAGE sql
    AS $$
  INSERT INTO chequeo_de_reserva (codigo_centro, fecha_lista, hora, nombre_paciente)
  VALUES (p_centro, p_fecha, CAST(nullif(p_hora, '') AS time), p_nombre);
$$;


ALTER FUNCTION public.sp_grabachequeodereserva(p_centro integer, p_fecha date, p_hora text, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaconstanciages(bigint, integer, integer, integer, text, integer, smallint, smallint, smallint, smallint, smallint, smallint, smallint, smallint, text, smallint, smallint, text, bigint, text, integer, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaconstanciages(p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text, p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint, p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint, p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint, p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text, p_id_representante bigint, p_nombre_representante text, p_rut_representante integer, p_dv_representante text, p_telefono_representante text, p_email_representante text) RETURNS bigint
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_id bigint;
BEGIN
  INSERT INTO constancias_ges (
    id_constancia, codigo_centro, rut_notifica, ficha_paciente, prevision, codigo_ges,
    sospecha, confirmacion, etapificacion, tratamiento, seguimiento, rehabilitacion,
    presencial, teleconsulta, fecha_notificacion, notifica_correo, notifica_carta,
    notifica_otros, id_representante, nombre_representante, rut_representante,
    dv_representante, telefono_representante, email_representante, login)
  VALUES (
    p_id, p_centro,
    coalesce((SELECT u.rut FROM usuarios u WHERE u.rol = session_user), p_rut_notifica),
    p_ficha, p_prevision, p_codigo_ges, p_sospecha, p_confirmacion, p_etapificacion,
    p_tratamiento, p_seguimiento, p_rehabilitacion, p_presencial, p_teleconsulta,
    to_timestamp(p_fecha_notificacion, 'YYYY/MM/DD HH24:MI:SS')::timestamp(0),
    p_correo, p_carta, coalesce(p_otros, ''), p_id_representante,
    coalesce(p_nombre_representante, ''), p_rut_representante, coalesce(p_dv_representante, ''),
    coalesce(p_telefono_representante, ''), coalesce(p_email_representante, ''),
    tv_login_de_sesion(NULL))
  RETURNING id INTO v_id;
  RETURN v_id;
END
$$;


ALTER FUNCTION public.sp_grabaconstanciages(p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text, p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint, p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint, p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint, p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text, p_id_representante bigint, p_nombre_representante text, p_rut_representante integer, p_dv_representante text, p_telefono_representante text, p_email_representante text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaconsultanutricional(text, integer, date, integer, text, text, text, text, text, text, text, text, text, text, text, text, text, text, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaconsultanutricional(p_login text, p_ficha integer, p_fecha date, p_centro integer, p_peso text, p_estatura text, p_imc text, p_peso_habitual text, p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text, p_circunferencia_de_cintura text, p_circunferencia_braquial text, p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text, p_pliegue_suprailiaco text, p_agua text, p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer, p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer, p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_profesional integer :=
    tv_profesional_en_ficha(COALESCE(tv_login(), p_login::citext), p_ficha);
BEGIN
  IF v_profesional IS NULL THEN
    RAISE EXCEPTION 'Solo un profesional de la red del paciente puede grabar su evaluación nutricional.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO consultas_paciente_nutricionales AS c (
    ficha_paciente, fecha_consulta, codigo_profesional, codigo_centro,
    peso, estatura, imc, peso_habitual, peso_minimo_aceptable, peso_ideal,
    peso_maximo_aceptable, circunferencia_de_cintura, circunferencia_braquial,
    pliegue_bicipital, pliegue_tricipital, pliegue_subescapular, pliegue_suprailiaco,
    alcohol, tabaco, agua, alergia, digestion, actividad,
    frutas, verduras, lacteos, legumbres, carnes, embutidos, azucar)
  VALUES (
    p_ficha, p_fecha, v_profesional, p_centro,
    p_peso, p_estatura, p_imc, p_peso_habitual, p_peso_minimo_aceptable, p_peso_ideal,
    p_peso_maximo_aceptable, p_circunferencia_de_cintura, p_circunferencia_braquial,
    p_pliegue_bicipital, p_pliegue_tricipital, p_pliegue_subescapular, p_pliegue_suprailiaco,
    p_alcohol, p_tabaco, p_agua, p_alergia, p_digestion, p_actividad,
    p_frutas, p_verduras, p_lacteos, p_legumbres, p_carnes, p_embutidos, p_azucar)
  ON CONFLICT (ficha_paciente, fecha_consulta, codigo_profesional) DO UPDATE SET
    codigo_centro = EXCLUDED.codigo_centro,
    peso = EXCLUDED.peso, estatura = EXCLUDED.estatura, imc = EXCLUDED.imc,
    peso_habitual = EXCLUDED.peso_habitual,
    peso_minimo_aceptable = EXCLUDED.peso_minimo_aceptable,
    peso_ideal = EXCLUDED.peso_ideal,
    peso_maximo_aceptable = EXCLUDED.peso_maximo_aceptable,
    circunferencia_de_cintura = EXCLUDED.circunferencia_de_cintura,
    circunferencia_braquial = EXCLUDED.circunferencia_braquial,
    pliegue_bicipital = EXCLUDED.pliegue_bicipital,
    pliegue_tricipital = EXCLUDED.pliegue_tricipital,
    pliegue_subescapular = EXCLUDED.pliegue_subescapular,
    pliegue_suprailiaco = EXCLUDED.pliegue_suprailiaco,
    alcohol = EXCLUDED.alcohol, tabaco = EXCLUDED.tabaco, agua = EXCLUDED.agua,
    alergia = EXCLUDED.alergia, digestion = EXCLUDED.digestion,
    actividad = EXCLUDED.actividad, frutas = EXCLUDED.frutas,
    verduras = EXCLUDED.verduras, lacteos = EXCLUDED.lacteos,
    legumbres = EXCLUDED.legumbres, carnes = EXCLUDED.carnes,
    embutidos = EXCLUDED.embutidos, azucar = EXCLUDED.azucar;
  RETURN v_profesional;
END
$$;


ALTER FUNCTION public.sp_grabaconsultanutricional(p_login text, p_ficha integer, p_fecha date, p_centro integer, p_peso text, p_estatura text, p_imc text, p_peso_habitual text, p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text, p_circunferencia_de_cintura text, p_circunferencia_braquial text, p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text, p_pliegue_suprailiaco text, p_agua text, p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer, p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer, p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaconsultapaciente(integer, timestamp without time zone, integer, integer, integer, text, text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer) RETURNS TABLE(grabada integer)
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  g record;
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  g := tv_consulta_grabable(p_ficha, p_fecha, p_profesional, v_login, p_version);
  IF g.grabable <> 1 THEN
    RETURN QUERY SELECT g.grabable;
    RETURN;
  END IF;
  IF g.existe THEN
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = v_login
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, v_login);
  END IF;
  PERFORM tv_consulta_grabada(p_ficha, p_fecha, v_login);
  RETURN QUERY SELECT 1;
END;
$$;


ALTER FUNCTION public.sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabadetalleimagenes(integer, text, timestamp without time zone, text, text, bigint, text, text, text, integer, text, text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabadetalleimagenes(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_imagen text, p_login text, p_largo bigint, p_nota text, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) RETURNS integer
    LANGUAGE sql
    AS $$
  INSERT INTO detalle_imagenes (ficha_paciente, grupo_de_imagenes, fecha_imagen, imagen, login,
                                largo, nota, tipo, archivo_origen, ruta_servidor)
  VALUES (p_ficha, p_grupo, p_fecha, p_imagen, coalesce(tv_login(), p_login::citext), p_largo,
          p_nota, p_tipo, p_origen, p_ruta)
  RETURNING idimagen;
$$;


ALTER FUNCTION public.sp_grabadetalleimagenes(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_imagen text, p_login text, p_largo bigint, p_nota text, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabadetallepdfs(integer, text, timestamp without time zone, text, text, bigint, text, text, integer, text, text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabadetallepdfs(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_pdf text, p_login text, p_largo bigint, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) RETURNS integer
    LANGUAGE sql
    AS $$
  INSERT INTO detalle_pdfs (ficha_paciente, grupo_de_pdfs, fecha_pdf, pdf, login, largo, tipo,
                            archivo_origen, ruta_servidor)
  VALUES (p_ficha, p_grupo, p_fecha, p_pdf, coalesce(tv_login(), p_login::citext), p_largo,
          p_tipo, p_origen, p_ruta)
  RETURNING idpdf;
$$;


ALTER FUNCTION public.sp_grabadetallepdfs(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_pdf text, p_login text, p_largo bigint, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabafichapaciente(integer, text, text, text, date, text, text, text, text, integer, integer, text, text, date, integer, integer, integer, integer, integer, text, text, text, text, integer, text, integer, text, text, integer, date, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) RETURNS TABLE(ficha_paciente integer, version integer, grabada integer)
    LANGUAGE plpgsql
    AS $$
#variable_conflict use_column
DECLARE
  v_ficha integer;
  v_version integer;
  v_nueva boolean := false;
  v_usu integer;
  v_escrita integer;
BEGIN
  IF p_rut IS NULL OR p_rut <= 0 OR coalesce(p_rda, '') = '' THEN
    RAISE EXCEPTION 'sp_grabafichapaciente: RUT o red de atención vacíos';
  END IF;
  -- A record is written only into a network of the session's user.
  PERFORM tv_exige_red_de_sesion(p_rda);
  IF p_ficha > 0 THEN
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND f.rut_paciente = p_rut
    FOR UPDATE;
  END IF;
  IF v_ficha IS NULL THEN
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente LIMIT 1
    FOR UPDATE;
  END IF;
  -- A new record: one writer per network at a time, so that the network's next record number
  -- and the search for a record of the RUT do not race with another save; looked for again
  -- once the lock is held. An existing record needs only its own row's lock.
  IF v_ficha IS NULL THEN
    PERFORM pg_advisory_xact_lock(hashtext('ficha_paciente:' || lower(p_rda)));
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente LIMIT 1
    FOR UPDATE;
  END IF;

  IF v_ficha IS NOT NULL AND v_version IS DISTINCT FROM p_version THEN
    RETURN QUERY SELECT v_ficha, v_version, 2;
    RETURN;
  END IF;

  IF v_ficha IS NULL THEN
    INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, rda_ficha)
    VALUES (p_rda, p_rut, p_vrut,
            CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha
                 ELSE (SELECT coalesce(max(f.rda_ficha), 0) + 1 FROM ficha_paciente f
                       WHERE f.rda_nombre = p_rda::citext) END)
    RETURNING ficha_paciente.ficha_paciente INTO v_ficha;
    v_nueva := true;
  END IF;

  -- Who saves, as the row's stamp will say it.
  v_usu := tv_usu_id();
  IF v_usu IS NULL AND tv_sesion_de_instalador() THEN
    v_usu := p_usu_id;
  END IF;

  UPDATE ficha_paciente f SET
    vrut_paciente = p_vrut,
    nombre_paciente = p_nombre,
    sexo = p_sexo,
    fecnac_paciente = p_fecnac,
    direccion_paciente = p_direccion,
    comuna_paciente = p_comuna,
    telefono1_paciente = p_telefono1,
    telefono2_paciente = p_telefono2,
    codigo_prevision = p_prevision,
    codigo_ecivil = p_ecivil,
    ocupacion_paciente = p_ocupacion,
    email_paciente = p_email,
    fecha_ingreso = p_fecing,
    codigo_tabaco = p_tabaco,
    gestaciones = coalesce(p_gestaciones, 0),
    partos = p_partos,
    abortos = p_abortos,
    codigo_oh = p_oh,
    login_paciente = nullif(p_login_paciente, '')::citext,
    foto = coalesce(nullif(p_foto, ''), f.foto),
    antecedentes = coalesce(p_antecedentes, ''),
    ficha_historica = coalesce(p_ficha_historica, ''),
    rda_ficha = CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha ELSE f.rda_ficha END,
    grupo_sanguineo = p_tipo_de_sangre,
    nombre_social = p_nombre_social,
    usu_id_graba = p_usu_id,
    fecha_graba = p_hoy,
    reg_numero = p_region
  WHERE f.ficha_paciente = v_ficha
    -- Texts compare as texts (the login's letter case too), each value as the row would get it.
    AND (v_nueva OR
         (f.vrut_paciente, f.nombre_paciente, f.sexo, f.fecnac_paciente, f.direccion_paciente,
          f.comuna_paciente, f.telefono1_paciente, f.telefono2_paciente, f.codigo_prevision,
          f.codigo_ecivil, f.ocupacion_paciente, f.email_paciente, f.fecha_ingreso,
          f.codigo_tabaco, f.gestaciones, f.partos, f.abortos, f.codigo_oh,
          f.login_paciente::text, f.foto, f.antecedentes, f.ficha_historica, f.rda_ficha,
          f.grupo_sanguineo, f.nombre_social, f.usu_id_graba, f.fecha_graba, f.reg_numero,
          f.actualizacion_prevision)
         IS DISTINCT FROM
         (p_vrut, p_nombre, p_sexo, p_fecnac, p_direccion,
          p_comuna, p_telefono1, p_telefono2, p_prevision,
          p_ecivil, p_ocupacion, p_email, p_fecing,
          p_tabaco, coalesce(p_gestaciones, 0), p_partos, p_abortos, p_oh,
          (nullif(p_login_paciente, '')::citext)::text, coalesce(nullif(p_foto, ''), f.foto),
          coalesce(p_antecedentes, ''), coalesce(p_ficha_historica, ''),
          CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha ELSE f.rda_ficha END,
          p_tipo_de_sangre, p_nombre_social, v_usu, p_hoy, p_region,
          current_date))
  RETURNING f.version INTO v_escrita;
  -- Unchanged: the version stays the one loaded.
  IF FOUND THEN
    v_version := v_escrita;
  END IF;

  RETURN QUERY SELECT v_ficha, v_version, 1;
END;
$$;


ALTER FUNCTION public.sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabafindeediciondereserva(bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabafindeediciondereserva(p_id bigint) RETURNS integer
    LANGUAGE sql
    AS $$
  WITH c AS (
    UPDATE ediciones_de_reserva SET fecha_hora_fin = localtimestamp
    WHERE id = p_id AND fecha_hora_fin IS NULL AND (tv_login() IS NULL OR login = tv_login())
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;


ALTER FUNCTION public.sp_grabafindeediciondereserva(p_id bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_grabagespaciente(bigint, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer, p_usuario integer) RETURNS TABLE(id bigint)
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF p_id > 0 THEN
    RETURN QUERY SELECT gp.id FROM ges_paciente gp
                 WHERE gp.id = p_id AND gp.ficha_paciente = p_ficha;
    IF FOUND THEN RETURN; END IF;
  END IF;
  RETURN QUERY
    INSERT INTO ges_paciente AS gp (ficha_paciente, codigo_ges, id_usuario)
    SELECT p_ficha, g.codigo_ges, p_usuario FROM problemas_ges g WHERE g.codigo_ges = p_codigo
    ON CONFLICT (ficha_paciente, codigo_ges) DO NOTHING
    RETURNING gp.id;
END;
$$;


ALTER FUNCTION public.sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer, p_usuario integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaimagen(bigint, text, bigint, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text, p_tipo text) RETURNS TABLE("ID" bigint)
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_id bigint;
BEGIN
  IF tv_login() IS NULL THEN
    RAISE EXCEPTION 'La sesión no pertenece a un usuario del sistema.' USING ERRCODE = 'TV001';
  END IF;
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE imagenes SET imv_imagen = p_imagen, imv_bytes = coalesce(p_bytes, 0),
                        imv_descripcion = coalesce(p_descripcion, ''),
                        imv_tipo = coalesce(p_tipo, ''), imv_fecha = now()
    WHERE id = p_id AND login = tv_login()
    RETURNING id INTO v_id;
  END IF;
  IF v_id IS NULL THEN
    INSERT INTO imagenes (login, imv_imagen, imv_bytes, imv_descripcion, imv_tipo)
    VALUES (tv_login(), p_imagen, coalesce(p_bytes, 0), coalesce(p_descripcion, ''),
            coalesce(p_tipo, ''))
    RETURNING id INTO v_id;
  END IF;
  RETURN QUERY SELECT v_id;
END;
$$;


ALTER FUNCTION public.sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text, p_tipo text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabalistadeespera2(integer, integer, integer, date, text, integer, text, text, integer, integer, text, integer, numeric, text, integer, text, text, integer, text, integer, text, text, text, text, text, numeric, text, numeric, text, numeric, numeric, text, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabalistadeespera2(p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.sp_grabalistadeespera2(p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_grabalog_ficha_paciente(text, timestamp without time zone, text, bigint, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp without time zone, p_computador text, p_ficha bigint, p_accion text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_login() IS NOT NULL AND coalesce(p_ficha, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM ficha_paciente f
                     WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = ANY (tv_redes())) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_ficha_paciente (login, fecha, nombre_computador, ficha_paciente, accion)
  VALUES (coalesce(tv_login(), p_login::citext), localtimestamp, coalesce(p_computador, ''),
          coalesce(p_ficha, 0), p_accion);
END
$$;


ALTER FUNCTION public.sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp without time zone, p_computador text, p_ficha bigint, p_accion text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabalog_login(text, timestamp without time zone, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabalog_login(p_login text, p_fecha_hora timestamp without time zone, p_computador text) RETURNS void
    LANGUAGE sql
    AS $$
  INSERT INTO log_login(login, fecha_hora, computador)
  VALUES (p_login, p_fecha_hora, COALESCE(p_computador, ''));
$$;


ALTER FUNCTION public.sp_grabalog_login(p_login text, p_fecha_hora timestamp without time zone, p_computador text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamemoconsultas(integer, timestamp without time zone, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) RETURNS void
    LANGUAGE sql
    AS $$ SELECT graba_memo_consulta('anamnesis', p_ficha, p_fecha, p_memo); $$;


ALTER FUNCTION public.sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamemodiagnostico(integer, timestamp without time zone, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) RETURNS void
    LANGUAGE sql
    AS $$ SELECT graba_memo_consulta('diagnostico', p_ficha, p_fecha, p_memo); $$;


ALTER FUNCTION public.sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamemoexamenfisico(integer, timestamp without time zone, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) RETURNS void
    LANGUAGE sql
    AS $$ SELECT graba_memo_consulta('examen_fisico', p_ficha, p_fecha, p_memo); $$;


ALTER FUNCTION public.sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamemoindicaciones(integer, timestamp without time zone, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) RETURNS void
    LANGUAGE sql
    AS $$ SELECT graba_memo_consulta('indicaciones', p_ficha, p_fecha, p_memo); $$;


ALTER FUNCTION public.sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamemomotivo(integer, timestamp without time zone, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamemomotivo(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) RETURNS void
    LANGUAGE sql
    AS $$ SELECT graba_memo_consulta('motivo', p_ficha, p_fecha, p_memo); $$;


ALTER FUNCTION public.sp_grabamemomotivo(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabamensaje(date, time without time zone, text, text, text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabamensaje(p_fecha date, p_hora time without time zone, p_cuerpo text, p_de text, p_para text, p_leido integer, p_id_respuesta integer) RETURNS TABLE(nuevo_id bigint)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF COALESCE(btrim(p_de), '') = '' OR COALESCE(btrim(p_para), '') = '' THEN
    RAISE EXCEPTION 'mensaje sin remitente o destinatario';
  END IF;
  IF NOT tv_sesion_de_instalador() THEN
    IF NOT COALESCE(p_de::citext = tv_login() AND p_de::citext <> 'sistema', false) THEN
      RAISE EXCEPTION 'No estás autorizado para enviar mensajes a nombre de otro usuario.'
        USING ERRCODE = 'TV001';
    END IF;
    IF NOT COALESCE(p_para::citext IN ('sistema', tv_login())
                    OR p_para::citext IN (SELECT tv_cuentas_de_mis_redes()), false) THEN
      RAISE EXCEPTION 'Solo se envían mensajes a usuarios de tus redes de atención.'
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  RETURN QUERY
  INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                       men_id_respuesta)
  VALUES (p_fecha, p_hora, tv_acota(p_cuerpo, 4000, 'el mensaje'), p_de, p_para,
          COALESCE(p_leido, 0), COALESCE(p_id_respuesta, 0))
  RETURNING men_id::bigint;
END;
$$;


ALTER FUNCTION public.sp_grabamensaje(p_fecha date, p_hora time without time zone, p_cuerpo text, p_de text, p_para text, p_leido integer, p_id_respuesta integer) OWNER TO tervalon_esquema;

--
-- Name: sp_grabanotasagenda(integer, date, integer, text, date, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabanotasagenda(p_rdacds_id integer, p_fecha date, p_profesional integer, p_login text, p_hoy date, p_nota text) RETURNS void
    LANGUAGE sql
    AS $$
  INSERT INTO notas_agenda (rdacds_id, fecha, codigo_profesional, login, fecha_grabacion, nota)
  VALUES (p_rdacds_id, p_fecha, p_profesional, p_login, coalesce(p_hoy, current_date),
          coalesce(p_nota, ''))
  ON CONFLICT ON CONSTRAINT notas_agenda_unica DO UPDATE
  SET rdacds_id = EXCLUDED.rdacds_id, login = EXCLUDED.login,
      fecha_grabacion = EXCLUDED.fecha_grabacion, nota = EXCLUDED.nota;
$$;


ALTER FUNCTION public.sp_grabanotasagenda(p_rdacds_id integer, p_fecha date, p_profesional integer, p_login text, p_hoy date, p_nota text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabaparametrosdeusuarios(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text, p_ruta_pdfs text) RETURNS void
    LANGUAGE sql
    AS $$
  INSERT INTO parametros_de_usuarios(login, parusu_ruta_imagenes, parusu_ruta_pdfs)
  VALUES (p_login, COALESCE(p_ruta_imagenes, ''), COALESCE(p_ruta_pdfs, ''))
  ON CONFLICT (login) DO UPDATE
  SET parusu_ruta_imagenes = EXCLUDED.parusu_ruta_imagenes,
      parusu_ruta_pdfs = EXCLUDED.parusu_ruta_pdfs;
$$;


ALTER FUNCTION public.sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text, p_ruta_pdfs text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabareserva(text, integer, integer, integer, date, text, integer, text, text, integer, integer, text, integer, numeric, text, integer, text, text, integer, text, integer, text, text, text, text, text, numeric, text, numeric, text, numeric, numeric, text, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabareserva(p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_id integer;
BEGIN
  v_id := sp_grabalistadeespera2(
    p_id, p_centro, p_profesional, p_fecha, p_hora, p_ficha, p_nombre, p_tipo, p_prevision,
    p_estado, p_motivo, p_revision, p_valor, p_email, p_prestacion, p_bono, p_fono, p_rut,
    p_vrut, p_electronico, p_referido, p_login, p_llegada, p_nombre_prestacion, p_temperatura,
    p_hgt, p_presion, p_pulso, p_saturometria, p_peso, p_talla, p_imc, p_edicion);
  IF coalesce(v_id, 0) <> 0 THEN
    PERFORM sp_grabachequeodereserva(p_centro, p_fecha, p_hora, p_nombre_digitado);
  END IF;
  RETURN coalesce(v_id, 0);
END
$$;


ALTER FUNCTION public.sp_grabareserva(p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_grabareservaenedicion(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabareservaenedicion(p_id integer, p_login text) RETURNS TABLE(idedicion bigint, tiempo integer, espera integer, fecha_hora_inicio timestamp without time zone, login text, nombre text, nombre_rol text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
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
    INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                          men_id_respuesta, men_tipo)
    VALUES (current_date, date_trunc('minute', localtime)::time,
            'Has dejado en modo edición una reserva horaria de fecha '
              || to_char(r.fecha_lista, 'DD-MM-YYYY') || ' a las ' || coalesce(r.hora, '')
              || ' a nombre de ' || coalesce(r.nombre_paciente, '')
              || '. Le hemos regularizado por ti, pues el usuario ' || coalesce(v_usuario, '')
              || ' requirió trabajar en ella.',
            'sistema', r.login, 0, 0, 2);
    UPDATE ediciones_de_reserva e SET fecha_hora_fin = localtimestamp WHERE e.id = r.id;
  END LOOP;
  INSERT INTO ediciones_de_reserva (id_reserva, login) VALUES (p_id, v_login)
  RETURNING ediciones_de_reserva.id INTO v_id;
  RETURN QUERY SELECT v_id, 0, 0, NULL::timestamp, NULL::text, NULL::text, NULL::text;
END
$$;


ALTER FUNCTION public.sp_grabareservaenedicion(p_id integer, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabasetpaciente(integer, timestamp without time zone, text, text, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text) RETURNS integer
    LANGUAGE sql
    AS $$
  SELECT sp_grabasetpaciente(p_ficha, p_fecha_consulta, p_login, p_tipo, p_nombre,
                             p_aclaracion, p_glosa, NULL, NULL);
$$;


ALTER FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabasetpaciente(integer, timestamp without time zone, text, text, text, text, text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text, p_emision integer, p_texto text) RETURNS integer
    LANGUAGE sql
    AS $$
  INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo,
                            set_nombre, set_aclaracion, set_glosa, set_emision, set_texto)
  VALUES (p_ficha, p_fecha_consulta, tv_login_de_sesion(p_login), p_tipo,
          coalesce(p_nombre, ''), coalesce(p_aclaracion, ''), coalesce(p_glosa, ''),
          p_emision, p_texto)
  RETURNING set_id;
$$;


ALTER FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text, p_emision integer, p_texto text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabasignosvitalesconsulta(integer, timestamp without time zone, text, text, text, text, text, numeric, numeric, numeric, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp without time zone, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
  PERFORM consulta_autorizada(p_ficha, p_fecha);
  UPDATE consultas_paciente c
  SET temperatura_axilar = p_temperatura, hgt = p_hgt, presion_arterial = p_presion,
      pulso = p_pulso, saturometria = p_saturometria, peso = p_peso, talla = p_talla,
      imc = p_imc
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
    AND EXISTS (SELECT 1 FROM ficha_paciente f
                WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext);
END;
$$;


ALTER FUNCTION public.sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp without time zone, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabasobrecupo(integer, integer, date, time without time zone, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_login text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  nueva integer;
BEGIN
  IF p_fecha IS NULL OR p_hora IS NULL THEN
    RETURN 0;
  END IF;
  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica,
                             minutos_de_duracion, dia_atencion, login_insercion,
                             fecha_insercion)
  VALUES (p_centro, p_profesional, p_fecha, p_hora, 0, nombre_dia_atencion(p_fecha), p_login,
          now())
  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING
  RETURNING id INTO nueva;
  RETURN coalesce(nueva, 0);
END
$$;


ALTER FUNCTION public.sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_grabausuariorol(text, text, text, integer, text, text, text, smallint, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_usu usuarios%ROWTYPE;
  v_nivel_red integer;
  v_red citext := (SELECT r.rda_nombre FROM redes_de_atencion r
                   WHERE r.rda_nombre = p_red::citext);
BEGIN
  IF v_red IS NULL THEN
    RETURN 1;
  END IF;
  IF v_instalador THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios', v_red::text), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(v_red) THEN
    RETURN 1;
  END IF;
  SELECT * INTO v_usu FROM usuarios WHERE login = p_login::citext FOR UPDATE;
  IF FOUND THEN
    IF v_usu.rut IS DISTINCT FROM p_rut OR NOT EXISTS (
        SELECT 1 FROM redes_de_atencion_usuario
        WHERE login = v_usu.login AND rda_nombre = v_red) THEN
      RETURN 2;
    END IF;
    -- The role name and the hidden fields hold in every network of the account.
    IF (v_usu.nombre_rol IS DISTINCT FROM p_rol
        OR v_usu.oculta_campos IS DISTINCT FROM p_oculta_campos)
       AND NOT v_instalador AND NOT tv_administra_cuenta(v_usu.login) THEN
      RETURN 1;
    END IF;
    UPDATE usuarios
    SET clave = COALESCE(NULLIF(p_clave, ''), clave),
        oculta_campos = p_oculta_campos,
        nombre_rol = p_rol
    WHERE usu_id = v_usu.usu_id;
  ELSE
    IF COALESCE(p_clave, '') = '' THEN
      RETURN 3;
    END IF;
    INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, nombre_rol)
    VALUES (p_login, p_rut, p_dv, p_nombre, p_clave, p_oculta_campos, p_rol);
    -- The network level of a new member: the level the role grants most often.
    SELECT d.codigo_nivel INTO v_nivel_red FROM detalle_roles d
    WHERE d.nombre_rol = p_rol
    GROUP BY d.codigo_nivel ORDER BY count(*) DESC, d.codigo_nivel LIMIT 1;
    INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                          rda_activo, rda_fecha_aceptacion)
    VALUES (p_login, v_red, COALESCE(v_nivel_red, 3), 1, 1, current_date);
    INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext AND rda_nombre = v_red;
  INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
  SELECT p_login, d.nombre_formulario, d.codigo_nivel, v_red
  FROM detalle_roles d WHERE d.nombre_rol = p_rol ORDER BY d.id;
  RETURN 0;
END;
$$;


ALTER FUNCTION public.sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text) OWNER TO tervalon_esquema;

--
-- Name: sp_historialpaciente(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_historialpaciente(p_red text, p_patron text) RETURNS TABLE("Paciente" text, "Profesional" text, "Fecha" text, "Hora" text, "Centro de salud" text, "Estado" text, "RUT" text)
    LANGUAGE plpgsql
    AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT coalesce(l.nombre_paciente, ''), coalesce(p.nombre_profesional, ''),
         to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'), c.nombre_centro,
         coalesce(e.nombre_estado, ''),
         CASE WHEN coalesce(l.rut, 0) > 1 THEN l.rut || '-' || coalesce(l.vrut, '') ELSE '' END
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
  WHERE c.rda_nombre = p_red::citext AND l.nombre_paciente ILIKE p_patron
  ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_patron, n);
  END IF;
END;
$$;


ALTER FUNCTION public.sp_historialpaciente(p_red text, p_patron text) OWNER TO tervalon_esquema;

--
-- Name: sp_indicadoresdelprofesional(integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_indicadoresdelprofesional(p_profesional integer, p_fecha date) RETURNS TABLE(dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text, proxima_hora_fuera_horario text, aclaracion_reserva text, proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text, sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer, horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  -- The centres the tables' policies let the session read, once (NULL: every centre).
  v_centros integer[] := CASE WHEN tv_sesion_sin_politicas() THEN NULL ELSE tv_centros() END;
BEGIN
  -- The end of each working day of the week, at any centre; the latest wins, and between
  -- equal ends the first day of the week.
  SELECT t.dia_atencion, to_char(greatest(t.fin_pm, t.fin_am), 'HH24:MI')
  INTO dia_de_hora_maxima, hora_maxima
  FROM (SELECT h.dia_atencion,
               max(CASE WHEN h.pmcantidad_atenciones > 0 THEN h.pmhasta END) AS fin_pm,
               max(CASE WHEN h.amcantidad_atenciones > 0 THEN h.amhasta END) AS fin_am
        FROM horario_profesionales h
        WHERE h.codigo_profesional = p_profesional
          AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros))
        GROUP BY h.dia_atencion) t
  WHERE greatest(t.fin_pm, t.fin_am) IS NOT NULL
  ORDER BY greatest(t.fin_pm, t.fin_am) DESC,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], t.dia_atencion)
  LIMIT 1;

  -- The next reservation out of the schedule; absence entries are not reservations.
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], h.dia_atencion) - 1 AS dia,
           h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
      AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros)))
  SELECT to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'),
         coalesce(nullif(l.motivo, ''), l.nombre_paciente)
  INTO proxima_fecha_fuera_horario, proxima_hora_fuera_horario, aclaracion_reserva
  FROM lista_de_espera l
  WHERE l.codigo_profesional = p_profesional AND l.fecha_lista >= p_fecha
    AND (v_centros IS NULL OR l.codigo_centro = ANY (v_centros))
    AND l.codigo_estado IS DISTINCT FROM 9
    AND l.tipo_paciente IS DISTINCT FROM 'AUSENCIA'
    AND NOT EXISTS (
      SELECT 1 FROM horario h
      WHERE h.codigo_centro = l.codigo_centro
        AND h.dia = ((l.fecha_lista - DATE '2001-01-01') % 7 + 7) % 7
        AND ((h.amcantidad_atenciones > 0 AND l.hora >= h.amdesde AND l.hora < h.amhasta)
             OR (h.pmcantidad_atenciones > 0 AND l.hora >= h.pmdesde AND l.hora < h.pmhasta)))
  ORDER BY l.fecha_lista, l.hora, l.id
  LIMIT 1;

  -- The next hour of the agenda out of the schedule.
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], h.dia_atencion) - 1 AS dia,
           h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
      AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros)))
  SELECT to_char(m.fecha_agenda, 'DD-MM-YYYY'), to_char(m.hora_medica, 'HH24:MI')
  INTO proxima_fecha_fuera_horariohm, proxima_hora_fuera_horariohm
  FROM horas_medicas m
  WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda >= p_fecha
    AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros))
    AND NOT EXISTS (
      SELECT 1 FROM horario h
      WHERE h.codigo_centro = m.codigo_centro
        AND h.dia = ((m.fecha_agenda - DATE '2001-01-01') % 7 + 7) % 7
        AND ((h.amcantidad_atenciones > 0 AND m.hora_medica >= h.amdesde
              AND m.hora_medica < h.amhasta)
             OR (h.pmcantidad_atenciones > 0 AND m.hora_medica >= h.pmdesde
                 AND m.hora_medica < h.pmhasta)))
  ORDER BY m.fecha_agenda, m.hora_medica, m.id
  LIMIT 1;

  -- The day's overbooking hours (and those reserved), and the hours added and changed.
  SELECT
    count(*) FILTER (WHERE m.minutos_de_duracion = 0)::integer,
    count(*) FILTER (WHERE m.minutos_de_duracion = 0
                       AND EXISTS (SELECT 1 FROM lista_de_espera l
                                   WHERE l.codigo_centro = m.codigo_centro
                                     AND l.codigo_profesional = m.codigo_profesional
                                     AND l.fecha_lista = m.fecha_agenda
                                     AND l.hora = m.hora_medica))::integer,
    count(*) FILTER (WHERE m.fecha_insercion IS NOT NULL)::integer,
    count(*) FILTER (WHERE m.fecha_modificacion IS NOT NULL)::integer
  INTO sobrecupos_del_dia, sobrecupos_del_dia_reservados, horas_insertadas_para_hoy,
       horas_modificadas_para_hoy
  FROM horas_medicas m
  WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda = p_fecha
    AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros));
  RETURN NEXT;
END
$$;


ALTER FUNCTION public.sp_indicadoresdelprofesional(p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_inserta_una_hora2(integer, integer, date, time without time zone, integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_inserta_una_hora2(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_minutos integer, p_dia text, p_login text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  nueva integer;
BEGIN
  IF coalesce(p_minutos, 0) <= 0 THEN
    RETURN -1;
  END IF;
  IF p_fecha IS NULL OR p_hora IS NULL THEN
    RETURN 0;
  END IF;
  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica,
                             minutos_de_duracion, dia_atencion, login_insercion,
                             fecha_insercion)
  VALUES (p_centro, p_profesional, p_fecha, p_hora, p_minutos,
          coalesce(nombre_dia_atencion(p_fecha), p_dia), p_login, now())
  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING
  RETURNING id INTO nueva;
  RETURN coalesce(nueva, 0);
END
$$;


ALTER FUNCTION public.sp_inserta_una_hora2(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_minutos integer, p_dia text, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_licenciasenanamnesis(text, integer, integer, integer, date, date, text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_abreviaturas text[]) RETURNS TABLE(ficha_paciente integer, "Fecha consulta" timestamp without time zone, nombre_paciente text, rut_paciente integer, vrut_paciente text, nombre_prevision text, telefono1_paciente text, "Detalle" text, origen text, codigo_profesional integer, codigo_prevision integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, x.detalle, x.origen,
         t.codigo_profesional, t.codigo_prevision
  FROM tv_consultas_del_informe('FRpacientesConLicenciaMedica', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1, NULL,
                                tv_patrones_abreviaturas(p_abreviaturas)) t
  CROSS JOIN LATERAL (VALUES (t.anamnesis, 'ANAMNESIS'), (t.indicaciones, 'INDICACIONES'))
    AS x(detalle, origen)
  WHERE x.detalle ILIKE ANY (tv_patrones_abreviaturas(p_abreviaturas))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente, x.origen;
$$;


ALTER FUNCTION public.sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_abreviaturas text[]) OWNER TO tervalon_esquema;

--
-- Name: sp_licenciasmedicas(text, integer, integer, date, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) RETURNS TABLE(ficha_paciente integer, "Fecha consulta" timestamp without time zone, nombre_paciente text, rut_paciente integer, vrut_paciente text, nombre_prevision text, telefono1_paciente text, "Detalle" text, numero_licencia bigint, codigo_profesional integer, codigo_prevision integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente,
         'Licencia N° ' || l.numero_licencia, l.numero_licencia, t.codigo_profesional,
         t.codigo_prevision
  FROM tv_consultas_del_informe('FRpacientesConLicenciaMedica', p_rda, p_centro,
                                p_profesional, 0, p_desde, p_hasta + 1) t
  JOIN licencias_consulta l
    ON l.ficha_paciente = t.ficha_paciente AND l.fecha_consulta = t.fecha_consulta
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente, l.numero_licencia;
$$;


ALTER FUNCTION public.sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) OWNER TO tervalon_esquema;

--
-- Name: sp_marcaficharespaldada(integer, text, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_marcaficharespaldada(p_detficgen_id integer, p_archivo text, p_bytes bigint) RETURNS void
    LANGUAGE sql
    AS $$
  UPDATE detalle_fichas_generadas
  SET detficgen_listo = 1, detficgen_existe = 1, detficgen_archivo = p_archivo,
      detficgen_bytes = p_bytes
  WHERE detficgen_id = p_detficgen_id;
  UPDATE fichas_generadas g
  SET ficgen_bytes = (SELECT coalesce(sum(d.detficgen_bytes), 0) FROM detalle_fichas_generadas d
                      WHERE d.ficgen_id = g.ficgen_id AND d.detficgen_existe = 1)
  WHERE g.ficgen_id = (SELECT ficgen_id FROM detalle_fichas_generadas
                       WHERE detficgen_id = p_detficgen_id);
$$;


ALTER FUNCTION public.sp_marcaficharespaldada(p_detficgen_id integer, p_archivo text, p_bytes bigint) OWNER TO tervalon_esquema;

--
-- Name: sp_marcarespaldocomoborrado(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_marcarespaldocomoborrado(p_id integer) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_login() IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM fichas_generadas g
       WHERE g.ficgen_id = p_id AND g.rda_nombre = ANY (tv_redes())
         AND (g.usu_id = tv_usu_id()
              OR tv_alcanza_respaldo(g.rda_nombre, g.ficgen_motivo, g.ficgen_profesional,
                                     g.ficha_paciente))) THEN
    RETURN 0;
  END IF;
  UPDATE fichas_generadas SET ficgen_borrado = 1 WHERE ficgen_id = p_id;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  UPDATE detalle_fichas_generadas SET detficgen_existe = 0 WHERE ficgen_id = p_id;
  RETURN 1;
END
$$;


ALTER FUNCTION public.sp_marcarespaldocomoborrado(p_id integer) OWNER TO tervalon_esquema;

--
-- Name: sp_minsal_clinicas(text, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text) RETURNS TABLE("Código" bigint, "Establecimiento" text, "Tipo" text, "SEREMI / Servicio de Salud" text, "Sistema de Salud" text, "Comuna" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT e.establecimientocodigo, e.establecimientoglosa, e.tipoestablecimientoglosa,
         e.seremisaludglosa_serviciodesaludglosa, e.tiposistemasaludglosa, e.comunaglosa
  FROM minsal_establecimientos_de_salud e
  WHERE (coalesce(p_tipo, '') = ''
         OR coalesce(e.tipoestablecimientoglosa, 'No informada') = p_tipo)
    AND (coalesce(p_seremi, '') = ''
         OR coalesce(e.seremisaludglosa_serviciodesaludglosa, 'No informado') = p_seremi)
    AND (coalesce(p_sistema, '') = ''
         OR coalesce(e.tiposistemasaludglosa, 'No informado') = p_sistema)
    AND NOT EXISTS (SELECT 1 FROM set_clinicas s
                    WHERE s.setcli_login = tv_login_de_sesion(p_login)
                      AND s.establecimientocodigo = e.establecimientocodigo)
  ORDER BY e.establecimientoglosa, e.establecimientocodigo;
$$;


ALTER FUNCTION public.sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text) OWNER TO tervalon_esquema;

--
-- Name: sp_minsal_clinicas_por_comuna(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_minsal_clinicas_por_comuna(p_comuna text, p_login text) RETURNS TABLE("Establecimiento" text, "Tipo" text, "SEREMI / Servicio de Salud" text, "Código" bigint, "Código antiguo" bigint, "Sistema de Salud" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT e.establecimientoglosa, e.tipoestablecimientoglosa,
         e.seremisaludglosa_serviciodesaludglosa, e.establecimientocodigo,
         coalesce(e.establecimientocodigoantiguo, 0), e.tiposistemasaludglosa
  FROM minsal_establecimientos_de_salud e
  WHERE (coalesce(p_comuna, '') = '' OR e.comunaglosa = p_comuna)
    AND NOT EXISTS (SELECT 1 FROM set_clinicas s
                    WHERE s.setcli_login = tv_login_de_sesion(p_login)
                      AND s.establecimientocodigo = e.establecimientocodigo)
  ORDER BY e.establecimientoglosa, e.establecimientocodigo;
$$;


ALTER FUNCTION public.sp_minsal_clinicas_por_comuna(p_comuna text, p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_minsal_comunas_clinicas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_minsal_comunas_clinicas() RETURNS TABLE(comuna text)
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT e.comunaglosa FROM minsal_establecimientos_de_salud e
  WHERE e.comunaglosa IS NOT NULL ORDER BY 1;
$$;


ALTER FUNCTION public.sp_minsal_comunas_clinicas() OWNER TO tervalon_esquema;

--
-- Name: sp_mis_clinicas(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_mis_clinicas(p_login text) RETURNS TABLE("ID" bigint, "Login" text, "Nombre de Clínica/Hospital" text, "Código" bigint, "Código antiguo" bigint, "Estado" text, "Origen" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT c.id, c.setcli_login::text, c.setcli_nombre, c.establecimientocodigo,
         c.establecimientocodigoantiguo, 'No', 'Mi lista'
  FROM set_clinicas c
  WHERE c.setcli_login = tv_login_de_sesion(p_login)
  ORDER BY c.setcli_nombre, c.id;
$$;


ALTER FUNCTION public.sp_mis_clinicas(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_mis_formasdepago(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_mis_formasdepago(p_login text) RETURNS TABLE("ID" bigint, "Login" text, "Forma de pago" text, "Código" bigint, "Fichas" bigint, "Estado" text, "Origen" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT f.id::bigint, f.setfdp_login::text, f.setfdp_nombre, f.setfdp_codigo::bigint,
         (SELECT count(*) FROM ficha_paciente p WHERE p.codigo_prevision = f.id), 'No', 'Mi lista'
  FROM set_formasdepago f
  WHERE f.setfdp_login = tv_login_de_sesion(p_login)
  ORDER BY f.setfdp_nombre, f.id;
$$;


ALTER FUNCTION public.sp_mis_formasdepago(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_mis_medicamentos(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_mis_medicamentos(p_login text) RETURNS TABLE("ID" bigint, "Login" text, "Nombre del medicamento" text, "Código genérico (ZGEN)" bigint, "Código comercial (ZCEN)" bigint, "Estado" text, "Origen" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT m.id, m.setmed_login::text, m.setmed_nombre, m."Código genérico (ZGEN)",
         m."Código comercial (ZCEN)", 'No', 'Mi lista'
  FROM set_medicamentos m
  WHERE m.setmed_login = tv_login_de_sesion(p_login)
  ORDER BY m.setmed_nombre, m.id;
$$;


ALTER FUNCTION public.sp_mis_medicamentos(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_misingresos(text, integer, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_misingresos(p_rda text, p_centro integer, p_ano integer, p_profesional integer, p_ignora_estado integer) RETURNS TABLE(forma_de_pago text, mes integer, total numeric)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_custom_plan'
    AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe('FRmisIngresos', p_rda, p_centro);
BEGIN
  IF NOT (v_vistos IS NULL OR p_profesional = ANY (v_vistos)) THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT coalesce(f.setfdp_nombre, 'SIN PREVISION'), x.mes, sum(x.total)
  FROM (SELECT l.codigo_prevision, extract(month FROM l.fecha_lista)::integer AS mes,
               sum(coalesce(l.valor, 0)) AS total
        FROM lista_de_espera l
        WHERE l.codigo_centro IN (SELECT c.codigo_centro FROM centros_de_salud c
                                  WHERE c.rda_nombre = p_rda::citext)
          AND (p_centro = 0 OR l.codigo_centro = p_centro)
          AND l.codigo_profesional = p_profesional
          AND l.fecha_lista >= make_date(p_ano, 1, 1)
          AND l.fecha_lista < make_date(p_ano + 1, 1, 1)
          AND l.ficha_paciente IS NOT NULL
          AND (p_ignora_estado = 1 OR l.codigo_estado IN (2, 3, 4, 5))
        GROUP BY 1, 2) x
  LEFT JOIN set_formasdepago f ON f.id = x.codigo_prevision
  GROUP BY 1, 2
  ORDER BY 1, 2;
END
$$;


ALTER FUNCTION public.sp_misingresos(p_rda text, p_centro integer, p_ano integer, p_profesional integer, p_ignora_estado integer) OWNER TO tervalon_esquema;

--
-- Name: sp_nivelenformulario(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text) RETURNS integer
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE WHEN count(DISTINCT x.codigo_nivel) = 1 THEN min(x.codigo_nivel) END
  FROM (SELECT DISTINCT ON (p.rda_nombre) p.codigo_nivel FROM permisos p
        WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
        ORDER BY p.rda_nombre, p.id) x;
$$;


ALTER FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text) OWNER TO tervalon_esquema;

--
-- Name: sp_nivelenformulario(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text, p_red text) RETURNS integer
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT p.codigo_nivel FROM tv_permiso_de_formulario(p_login, p_formulario, p_red) p LIMIT 1;
$$;


ALTER FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text, p_red text) OWNER TO tervalon_esquema;

--
-- Name: sp_nuevaemisionset(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_nuevaemisionset() RETURNS integer
    LANGUAGE sql
    AS $$
  SELECT nextval('set_paciente_emision_seq')::integer;
$$;


ALTER FUNCTION public.sp_nuevaemisionset() OWNER TO tervalon_esquema;

--
-- Name: sp_ocupaciones(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_ocupaciones(p_rda text) RETURNS TABLE(nombre_ocupacion text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  WITH RECURSIVE o AS (
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> '') AS nombre
    WHERE tv_lee_la_red(p_rda)
    UNION ALL
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> ''
              AND btrim(f.ocupacion_paciente) > o.nombre)
    FROM o
    WHERE o.nombre IS NOT NULL
  )
  SELECT o.nombre FROM o WHERE o.nombre IS NOT NULL ORDER BY 1;
$$;


ALTER FUNCTION public.sp_ocupaciones(p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_pacientesxdiagnostico(text, integer, integer, integer, date, date, text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_diagnosticos text[]) RETURNS TABLE("Ficha" integer, "Fecha/hora consulta" timestamp without time zone, "Nombre del paciente" text, "RUT" integer, "DV" text, "Forma de pago" text, "Teléfono" text, "Diagnóstico" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, t.diagnostico
  FROM tv_consultas_del_informe('FRpacientesXdiagnostico', p_rda, p_centro, p_profesional,
                                p_prevision, p_desde, p_hasta + 1,
                                tv_patrones_contiene(p_diagnosticos)) t
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;


ALTER FUNCTION public.sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_diagnosticos text[]) OWNER TO tervalon_esquema;

--
-- Name: sp_pacientesxocupacion(text, integer, integer, integer, date, date, text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_ocupaciones text[]) RETURNS TABLE("Ficha" integer, "Fecha/hora consulta" timestamp without time zone, "Nombre del paciente" text, "RUT" integer, "DV" text, "Forma de pago" text, "Teléfono" text, "Ocupación" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, t.ocupacion_paciente
  FROM tv_consultas_del_informe('FRpacientesXocupacionPrevisionyFechas', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1) t
  WHERE p_ocupaciones IS NULL
     OR t.ocupacion_paciente ILIKE ANY (tv_patrones_contiene(p_ocupaciones))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;


ALTER FUNCTION public.sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_ocupaciones text[]) OWNER TO tervalon_esquema;

--
-- Name: sp_ponefichaalistadeespera(integer, integer, date, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_ponefichaalistadeespera(p_centro integer, p_profesional integer, p_fecha date, p_rda text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  n integer;
BEGIN
  WITH dia AS MATERIALIZED (
    SELECT l.id, l.rut, l.ficha_paciente
    FROM lista_de_espera l
    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
      AND l.fecha_lista = p_fecha AND l.rut > 0),
  fichas AS MATERIALIZED (
    SELECT fp.rut_paciente AS rut, min(fp.ficha_paciente) AS ficha
    FROM ficha_paciente fp
    WHERE fp.rut_paciente = ANY (ARRAY(SELECT DISTINCT d.rut FROM dia d))
      AND fp.rda_nombre = p_rda::citext
    GROUP BY fp.rut_paciente)
  UPDATE lista_de_espera l
  SET ficha_paciente = f.ficha
  FROM dia d
  JOIN fichas f ON f.rut = d.rut
  WHERE l.id = d.id AND d.ficha_paciente IS DISTINCT FROM f.ficha
    -- The row as it is when updated: another session may have changed it meanwhile.
    AND l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
    AND l.fecha_lista = p_fecha AND l.rut = d.rut
    AND l.ficha_paciente IS DISTINCT FROM f.ficha
    AND EXISTS (SELECT 1 FROM centros_de_salud c
                WHERE c.codigo_centro = p_centro AND c.rda_nombre = p_rda::citext);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;


ALTER FUNCTION public.sp_ponefichaalistadeespera(p_centro integer, p_profesional integer, p_fecha date, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_previsioneslistadeespera(text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_previsioneslistadeespera(p_rda text, p_centro integer, p_opcion integer DEFAULT 0) RETURNS TABLE(nombre_prevision text, codigo_prevision integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_custom_plan'
    AS $$
DECLARE
  v_claves text[];
BEGIN
  v_claves := ARRAY(
    WITH s AS MATERIALIZED (
      SELECT tv_redes() AS redes, tv_login() AS login
    )
    SELECT DISTINCT lower(ru.login::text) COLLATE "C"
    FROM s, redes_de_atencion_usuario ru
    WHERE p_rda::citext = ANY (s.redes) AND ru.rda_nombre = p_rda::citext
      AND ((ru.rda_activo = 1 AND ru.rda_aceptado = 1)
           OR ru.login = s.login
           OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario r2
                      WHERE r2.login = ru.login AND r2.rda_nombre = ANY (s.redes)
                        AND r2.rda_activo = 1 AND r2.rda_aceptado = 1)
           OR (SELECT tv_sesion_sin_politicas())));
  RETURN QUERY
  SELECT f.setfdp_nombre, f.id
  FROM unnest(v_claves) l(clave)
  CROSS JOIN LATERAL (
    SELECT f.setfdp_nombre, f.id FROM set_formasdepago f
    WHERE lower(f.setfdp_login::text) COLLATE "C" = l.clave COLLATE "C"
    OFFSET 0) f
  ORDER BY f.setfdp_nombre, f.id;
END
$$;


ALTER FUNCTION public.sp_previsioneslistadeespera(p_rda text, p_centro integer, p_opcion integer) OWNER TO tervalon_esquema;

--
-- Name: sp_profesionaldelusuario(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_profesionaldelusuario() RETURNS TABLE(rut integer, codigo_profesional integer, nombre_profesional text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT u.rut, p.codigo_profesional, p.nombre_profesional
  FROM usuarios u JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())  -- his own account, which the accounts' rule shows him
    AND (p.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
         OR (SELECT tv_sesion_sin_politicas()))
  ORDER BY p.codigo_profesional LIMIT 1;
$$;


ALTER FUNCTION public.sp_profesionaldelusuario() OWNER TO tervalon_esquema;

--
-- Name: sp_profesionalesdellogin(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_profesionalesdellogin() RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT DISTINCT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
    AND EXISTS (SELECT 1 FROM profesionales_de_red pr
                WHERE pr.codigo_profesional = p.codigo_profesional
                  AND pr.rda_nombre = ANY ((SELECT tv_redes())::citext[]))
  ORDER BY 1, 2;
END
$$;


ALTER FUNCTION public.sp_profesionalesdellogin() OWNER TO tervalon_esquema;

--
-- Name: sp_registraacceso(text, text, integer, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text, p_filas integer) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_exige_red_de_sesion(p_red);
  IF tv_login() IS NOT NULL AND coalesce(p_ficha, 0) <> 0
     AND NOT EXISTS (SELECT 1 FROM ficha_paciente f
                     WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_red::citext) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_accesos (login, tipo, rda_nombre, ficha_paciente, busqueda, filas)
  VALUES (tv_login(), p_tipo, p_red, nullif(p_ficha, 0), p_busqueda, p_filas);
END
$$;


ALTER FUNCTION public.sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text, p_filas integer) OWNER TO tervalon_esquema;

--
-- Name: sp_respaldodefichas(text, integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer, p_profesional integer) RETURNS TABLE("FICGEN_ID" integer)
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_usuario integer := coalesce(tv_usu_id(), p_usu_id);
  v_nivel integer := sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red);
  v_propio integer;
  v_id integer;
BEGIN
  IF tv_login() IS NOT NULL THEN
    IF NOT (p_red::citext = ANY (tv_redes())) OR v_nivel IS NULL
       OR v_nivel NOT IN (1, 3, 4, 9) THEN
      RETURN;
    END IF;
    IF v_nivel = 4 THEN
      SELECT v.codigo_profesional INTO v_propio FROM vusuariosprofesionales v
      WHERE v.login = tv_login() AND v.rda_nombre = p_red::citext
      ORDER BY v.codigo_profesional LIMIT 1;
      IF v_propio IS NULL OR coalesce(p_profesional, 0) NOT IN (0, v_propio) THEN
        RETURN;
      END IF;
      p_profesional := v_propio;
    END IF;
  END IF;
  INSERT INTO fichas_generadas (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo,
                                ficgen_profesional)
  VALUES (p_red::citext, v_usuario, current_date, 'R', nullif(p_profesional, 0))
  RETURNING ficgen_id INTO v_id;
  INSERT INTO detalle_fichas_generadas (ficgen_id, ficha_paciente)
  SELECT v_id, f.ficha_paciente FROM ficha_paciente f
  WHERE f.rda_nombre = p_red::citext
    AND (coalesce(p_profesional, 0) = 0 AND coalesce(p_centro, 0) = 0
         OR EXISTS (SELECT 1 FROM consultas_paciente c
                    WHERE c.ficha_paciente = f.ficha_paciente
                      AND (coalesce(p_profesional, 0) = 0
                           OR c.codigo_profesional = p_profesional)
                      AND (coalesce(p_centro, 0) = 0 OR c.codigo_centro = p_centro)))
  ORDER BY f.ficha_paciente;
  IF NOT FOUND THEN
    DELETE FROM fichas_generadas WHERE ficgen_id = v_id;
    RETURN;
  END IF;
  RETURN QUERY SELECT v_id;
END
$$;


ALTER FUNCTION public.sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_restablececlave(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_restablececlave(p_token text, p_clave_hash text) RETURNS integer
    LANGUAGE plpgsql
    AS $_$
DECLARE
  r recuperaciones_de_contrasena;
BEGIN
  IF p_clave_hash IS NULL OR left(p_clave_hash, 14) <> 'SCRAM-SHA-256$' THEN
    RETURN 2;
  END IF;
  SELECT * INTO r FROM recuperaciones_de_contrasena
  WHERE recup_codigo = encode(digest(coalesce(p_token, ''), 'sha256'), 'hex')
  FOR UPDATE;
  IF NOT FOUND OR r.recup_usado IS NOT NULL OR r.recup_expira <= now() THEN
    RETURN 0;
  END IF;
  PERFORM set_config('tervalon.restablecimiento', r.recup_codigo, true);
  UPDATE usuarios SET clave = p_clave_hash WHERE login = r.recup_email;
  PERFORM set_config('tervalon.restablecimiento', '', true);
  UPDATE recuperaciones_de_contrasena
  SET recup_usado = now(),
      recup_exitoso = CASE WHEN recup_id = r.recup_id THEN 1 ELSE recup_exitoso END
  WHERE recup_email = r.recup_email AND recup_usado IS NULL;
  RETURN 1;
END
$_$;


ALTER FUNCTION public.sp_restablececlave(p_token text, p_clave_hash text) OWNER TO tervalon_esquema;

--
-- Name: sp_resumendeatencionesmedicas(text, integer, integer, date, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_resumendeatencionesmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) RETURNS TABLE(fecha_consulta timestamp without time zone, nombre_prevision text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.fecha_consulta, t.nombre_prevision
  FROM tv_consultas_del_informe('FRcuadroDeAtencionesmedicas', p_rda, p_centro, p_profesional,
                                0, p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta;
$$;


ALTER FUNCTION public.sp_resumendeatencionesmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) OWNER TO tervalon_esquema;

--
-- Name: sp_tomanumeroordenexamenes(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_tomanumeroordenexamenes(p_login text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_numero integer;
BEGIN
  IF v_login IS NULL THEN
    RETURN NULL;
  END IF;
  INSERT INTO parametros_de_usuarios (login) VALUES (v_login) ON CONFLICT (login) DO NOTHING;
  UPDATE parametros_de_usuarios
     SET parusu_id_examenes_varesco = coalesce(parusu_id_examenes_varesco, 0) + 1
   WHERE login = v_login
  RETURNING parusu_id_examenes_varesco INTO v_numero;
  RETURN v_numero;
END
$$;


ALTER FUNCTION public.sp_tomanumeroordenexamenes(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_tomarutficticio(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_tomarutficticio() RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_rut integer;
BEGIN
  IF tv_login() IS NOT NULL AND cardinality(tv_redes()) = 0 THEN
    RAISE EXCEPTION 'No tiene autorización para crear pacientes.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE parametros_sistema
  SET par_rut_ficticio = CASE WHEN par_rut_ficticio IS NULL THEN 80000000
                              ELSE par_rut_ficticio + 1 END
  RETURNING par_rut_ficticio INTO v_rut;
  RETURN v_rut;
END
$$;


ALTER FUNCTION public.sp_tomarutficticio() OWNER TO tervalon_esquema;

--
-- Name: sp_tomarutpaciente(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_tomarutpaciente() RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_rut integer;
BEGIN
  IF tv_login() IS NOT NULL AND cardinality(tv_redes()) = 0 THEN
    RAISE EXCEPTION 'No tiene autorización para crear pacientes.'
      USING ERRCODE = 'insufficient_privilege';
  END IF;
  UPDATE parametros_sistema
  SET par_rut_paciente = CASE WHEN par_rut_paciente IS NULL THEN 90000000
                              ELSE par_rut_paciente + 1 END
  RETURNING par_rut_paciente INTO v_rut;
  RETURN v_rut;
END
$$;


ALTER FUNCTION public.sp_tomarutpaciente() OWNER TO tervalon_esquema;

--
-- Name: sp_trae_horas_medicas(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_trae_horas_medicas(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE(id integer, fecha_agenda date, hora_medica time without time zone, minutos_de_duracion integer, dia_atencion text, nombre_paciente text)
    LANGUAGE sql STABLE
    AS $$
  SELECT h.id, h.fecha_agenda, h.hora_medica, h.minutos_de_duracion, h.dia_atencion,
         paciente_de_la_hora(h.codigo_centro, h.codigo_profesional, h.fecha_agenda,
                             h.hora_medica)
  FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
  ORDER BY h.hora_medica, h.id;
$$;


ALTER FUNCTION public.sp_trae_horas_medicas(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_trae_mensajes(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_trae_mensajes(p_login text, p_otro text) RETURNS TABLE(men_id bigint, men_fecha date, men_hora time without time zone, men_de text, men_cuerpo text, men_leido smallint)
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF lower(btrim(p_otro)) = 'sistema' OR lower(btrim(p_login)) = 'sistema' THEN
    RETURN;
  END IF;
  UPDATE mensajes m SET men_leido = 1
  WHERE m.men_de = p_otro::citext AND m.men_para = p_login::citext AND m.men_leido = 0;
  RETURN QUERY
  SELECT m.men_id::bigint, m.men_fecha::date, m.men_hora::time, m.men_de::text, m.men_cuerpo,
         m.men_leido::smallint
  FROM mensajes m
  WHERE (m.men_de = p_login::citext AND m.men_para = p_otro::citext)
     OR (m.men_de = p_otro::citext AND m.men_para = p_login::citext)
  ORDER BY m.men_fecha, m.men_hora, m.men_id;
END;
$$;


ALTER FUNCTION public.sp_trae_mensajes(p_login text, p_otro text) OWNER TO tervalon_esquema;

--
-- Name: sp_traealergiaspaciente(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traealergiaspaciente(p_rut integer, p_rda text) RETURNS TABLE(alergia text, "Descripción" text, id bigint)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT ap.identificador_alergia, a.descripcion, ap.id
    FROM alergias_paciente ap
    JOIN alergias a ON a.identificador_alergia = ap.identificador_alergia
    JOIN ficha_paciente f ON f.ficha_paciente = ap.ficha_paciente
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY ap.id;
END
$$;


ALTER FUNCTION public.sp_traealergiaspaciente(p_rut integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeatencionesdesalud(text, integer, integer, date, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) RETURNS TABLE(fecha date, hora text, nombre_paciente text, rut integer, dv text, forma_de_pago text, ocupacion text, telefono text, ficha integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.fecha_consulta::date, to_char(t.fecha_consulta, 'HH24:MI'), t.nombre_paciente,
         t.rut_paciente, t.vrut_paciente, t.nombre_prevision, t.ocupacion_paciente,
         t.telefono1_paciente, t.ficha_paciente
  FROM tv_consultas_del_informe('FRatencionesMedicas', p_rda, p_centro, p_profesional, 0,
                                p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta, t.ficha_paciente;
$$;


ALTER FUNCTION public.sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) OWNER TO tervalon_esquema;

--
-- Name: sp_traeausencias(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeausencias(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE(nombre_del_avisador text, fecha_aviso date)
    LANGUAGE sql STABLE
    AS $$
  SELECT coalesce(u.nombre, a.login_aviso::text, ''), a.fecha_aviso
  FROM ausencias a
  LEFT JOIN usuarios u ON u.login = a.login_aviso
  WHERE a.codigo_centro = p_centro AND a.codigo_profesional = p_profesional
    AND a.fecha_agenda = p_fecha
  ORDER BY a.fecha_aviso, a.id;
$$;


ALTER FUNCTION public.sp_traeausencias(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traecentrosalud(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traecentrosalud(p_rda_nombre text) RETURNS TABLE(codigo_centro integer, nombre_centro text, direccion_centro text)
    LANGUAGE sql STABLE
    AS $$
  SELECT c.codigo_centro, c.nombre_centro, c.direccion_centro
  FROM centros_de_salud c
  WHERE c.rda_nombre = p_rda_nombre::citext AND c.centro_activo = 1
  ORDER BY c.codigo_centro;
$$;


ALTER FUNCTION public.sp_traecentrosalud(p_rda_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_traecentrosdelardaparasecretariaysuperusuario(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text, p_nivel text) RETURNS TABLE(nombre_centro text, codigo_centro integer)
    LANGUAGE sql STABLE
    AS $$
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


ALTER FUNCTION public.sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text, p_nivel text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeconstanciasgesfichapaciente(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeconstanciasgesfichapaciente(p_ficha integer) RETURNS TABLE("Fecha notificación" text, "Previsión" text, "Notificó" text, "Problema de salud GES" text, "ID" integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT to_char(c.fecha_notificacion, 'DD/MM/YYYY HH24:MI:SS'), c.prevision,
         coalesce(u.nombre, c.login::text, ''), g.nombre_ges, c.codigo_ges
  FROM constancias_ges c
  JOIN problemas_ges g ON g.codigo_ges = c.codigo_ges
  LEFT JOIN usuarios u ON u.login = c.login
  WHERE c.ficha_paciente = p_ficha
  ORDER BY c.fecha_notificacion DESC, c.id DESC;
$$;


ALTER FUNCTION public.sp_traeconstanciasgesfichapaciente(p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traedatospaciente(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traedatospaciente(p_rut integer, p_rda text) RETURNS TABLE(login_paciente text, nombre_paciente text, nombre_social text, fecnac_paciente date, direccion_paciente text, nombre_comuna text, nombre_ocupacion text, ficha_historica text, email_paciente text, telefono1_paciente text, telefono2_paciente text, ficha_paciente integer, fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer, partos integer, abortos integer, foto text, tipo_de_sangre text, codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer, codigo_tabaco integer, codigo_oh integer, version integer)
    LANGUAGE plpgsql
    AS $$
DECLARE
  r record;
BEGIN
  FOR r IN
    SELECT coalesce(f.login_paciente::text, '') AS a1, coalesce(f.nombre_paciente, '') AS a2,
           coalesce(f.nombre_social, '') AS a3, coalesce(f.fecnac_paciente, date '1900-01-01') AS a4,
           coalesce(f.direccion_paciente, '') AS a5, coalesce(f.comuna_paciente, '') AS a6,
           coalesce(f.ocupacion_paciente, '') AS a7, f.ficha_historica AS a8,
           coalesce(f.email_paciente, '') AS a9, coalesce(f.telefono1_paciente, '') AS a10,
           coalesce(f.telefono2_paciente, '') AS a11, f.ficha_paciente AS a12,
           coalesce(f.fecha_ingreso, current_date) AS a13, f.rda_ficha AS a14,
           f.antecedentes AS a15, f.gestaciones AS a16, f.partos AS a17, f.abortos AS a18,
           f.foto AS a19, coalesce(f.grupo_sanguineo, '') AS a20,
           coalesce(f.codigo_prevision, 0) AS a21, coalesce(f.sexo, '') AS a22,
           coalesce(f.codigo_ecivil, 0) AS a23, coalesce(f.reg_numero, 0) AS a24,
           coalesce(f.codigo_tabaco, 0) AS a25, coalesce(f.codigo_oh, 0) AS a26,
           f.version AS a27
    FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente
    LIMIT 1
  LOOP
    PERFORM sp_registraacceso('LEE FICHA', p_rda, r.a12, NULL, 1);
    login_paciente := r.a1; nombre_paciente := r.a2; nombre_social := r.a3;
    fecnac_paciente := r.a4; direccion_paciente := r.a5; nombre_comuna := r.a6;
    nombre_ocupacion := r.a7; ficha_historica := r.a8; email_paciente := r.a9;
    telefono1_paciente := r.a10; telefono2_paciente := r.a11; ficha_paciente := r.a12;
    fecing_paciente := r.a13; rda_ficha := r.a14; antecedentes := r.a15; gestaciones := r.a16;
    partos := r.a17; abortos := r.a18; foto := r.a19; tipo_de_sangre := r.a20;
    codigo_prevision := r.a21; sexo := r.a22; codigo_ecivil := r.a23; reg_numero := r.a24;
    codigo_tabaco := r.a25; codigo_oh := r.a26; version := r.a27;
    RETURN NEXT;
  END LOOP;
END;
$$;


ALTER FUNCTION public.sp_traedatospaciente(p_rut integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeestadocivil(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeestadocivil() RETURNS TABLE(codigo_ecivil integer, nombre_ecivil text)
    LANGUAGE sql STABLE
    AS $$
  SELECT e.codigo_ecivil, e.nombre_ecivil FROM estado_civil e ORDER BY e.codigo_ecivil;
$$;


ALTER FUNCTION public.sp_traeestadocivil() OWNER TO tervalon_esquema;

--
-- Name: sp_traeestadolistaespera(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeestadolistaespera() RETURNS TABLE(codigo_estado integer, nombre_estado text, codigo_color integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT e.codigo_estado, e.nombre_estado, e.codigo_color FROM estado_lista_espera e
  ORDER BY e.codigo_estado;
$$;


ALTER FUNCTION public.sp_traeestadolistaespera() OWNER TO tervalon_esquema;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: examenes_varesco; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.examenes_varesco (
    tipo_examen text NOT NULL,
    grupo text NOT NULL,
    orden integer DEFAULT 0 NOT NULL,
    linea text DEFAULT ''::text NOT NULL,
    codigo_examen text NOT NULL,
    nombre_examen text NOT NULL,
    nota integer DEFAULT 0 NOT NULL,
    cant_bonos integer DEFAULT 1 NOT NULL,
    valor integer DEFAULT 0 NOT NULL,
    activo smallint DEFAULT 1 NOT NULL
);


ALTER TABLE public.examenes_varesco OWNER TO tervalon_esquema;

--
-- Name: sp_traeexamenesvaresco(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeexamenesvaresco(p_grupo text, p_tipo text) RETURNS SETOF public.examenes_varesco
    LANGUAGE sql STABLE
    AS $$
  SELECT * FROM examenes_varesco e
  WHERE e.tipo_examen = p_tipo AND (coalesce(p_grupo, '') = '' OR e.grupo = p_grupo)
  ORDER BY e.grupo, e.orden, e.codigo_examen;
$$;


ALTER FUNCTION public.sp_traeexamenesvaresco(p_grupo text, p_tipo text) OWNER TO tervalon_esquema;

--
-- Name: sp_traefichasdelpacienteenlarda(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traefichasdelpacienteenlarda(p_rut integer, p_rda text) RETURNS TABLE(ficha_paciente integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT f.ficha_paciente FROM ficha_paciente f
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY f.ficha_paciente;
$$;


ALTER FUNCTION public.sp_traefichasdelpacienteenlarda(p_rut integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traefichasyconsultasconprevision(text, integer, integer, integer, date, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traefichasyconsultasconprevision(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date) RETURNS TABLE(fecha_consulta timestamp without time zone, forma_de_pago text, ficha integer, nombre_paciente text, rut integer, dv text, email text, telefono text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.fecha_consulta, t.nombre_prevision, t.ficha_paciente, t.nombre_paciente,
         t.rut_paciente, t.vrut_paciente, t.email_paciente, t.telefono1_paciente
  FROM tv_consultas_del_informe('FRpacientesXprevision', p_rda, p_centro, p_profesional,
                                p_prevision, p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta, t.ficha_paciente;
$$;


ALTER FUNCTION public.sp_traefichasyconsultasconprevision(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date) OWNER TO tervalon_esquema;

--
-- Name: sp_traefichaysusconsultas(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traefichaysusconsultas(p_ficha integer, p_rda text) RETURNS TABLE("Fecha" text, "Profesional" text, codigo_profesional integer, fecha_consulta timestamp without time zone, codigo_centro integer, "Centro" text)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT to_char(c.fecha_consulta, 'DD/MM/YYYY HH24:MI:SS'),
           coalesce(p.nombre_profesional, ''), c.codigo_profesional, c.fecha_consulta,
           c.codigo_centro, coalesce(ce.nombre_centro, '')
    FROM consultas_paciente c
    JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
    LEFT JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional
    LEFT JOIN centros_de_salud ce ON ce.codigo_centro = c.codigo_centro
    WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext
    ORDER BY c.fecha_consulta DESC;
END
$$;


ALTER FUNCTION public.sp_traefichaysusconsultas(p_ficha integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeges(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeges(p_patron text) RETURNS TABLE(codigo_ges integer, "Problema de salud GES" text, "Onco" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT g.codigo_ges, g.nombre_ges, g.oncologico
  FROM problemas_ges g
  WHERE g.nombre_ges ILIKE p_patron
  ORDER BY g.codigo_ges;
$$;


ALTER FUNCTION public.sp_traeges(p_patron text) OWNER TO tervalon_esquema;

--
-- Name: sp_traegespaciente(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traegespaciente(p_rut integer, p_rda text) RETURNS TABLE(codigo_ges integer, "Problema GES" text, id bigint, "Onco" text)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT gp.codigo_ges, g.nombre_ges, gp.id, g.oncologico
    FROM ges_paciente gp
    JOIN problemas_ges g ON g.codigo_ges = gp.codigo_ges
    JOIN ficha_paciente f ON f.ficha_paciente = gp.ficha_paciente
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY gp.id;
END
$$;


ALTER FUNCTION public.sp_traegespaciente(p_rut integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traehorasdisponibles(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traehorasdisponibles(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE(hora_medica text)
    LANGUAGE sql STABLE
    AS $$
  SELECT to_char(h.hora_medica, 'HH24:MI')
  FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
    AND NOT EXISTS (SELECT 1 FROM lista_de_espera l
                    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                      AND l.fecha_lista = p_fecha AND l.hora = h.hora_medica)
  ORDER BY h.hora_medica, h.id;
$$;


ALTER FUNCTION public.sp_traehorasdisponibles(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traehorasmedicasparaausencia(integer, integer, date, date, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traehorasmedicasparaausencia(p_centro integer, p_profesional integer, p_desde date, p_hasta date, p_dia text, p_tipo text) RETURNS TABLE(fecha_agenda date, hora_medica text, dia_atencion text, nombre_paciente text, email text, nombre_estado text, idreserva integer)
    LANGUAGE plpgsql STABLE
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT h.fecha_agenda, to_char(h.hora_medica, 'HH24:MI'), h.dia_atencion,
         coalesce(r.nombre_paciente, ''), coalesce(r.email, ''),
         CASE WHEN r.id IS NULL THEN 'HORA DISPONIBLE'
              ELSE coalesce(e.nombre_estado, '') END,
         coalesce(r.id, 0)
  FROM horas_medicas h
  LEFT JOIN LATERAL (
    SELECT l.id, l.nombre_paciente, l.email, l.codigo_estado
    FROM lista_de_espera l
    WHERE l.codigo_centro = h.codigo_centro AND l.codigo_profesional = h.codigo_profesional
      AND l.fecha_lista = h.fecha_agenda AND l.hora = h.hora_medica
    ORDER BY l.id
    LIMIT 1) r ON true
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = r.codigo_estado
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda BETWEEN p_desde AND p_hasta
    AND (coalesce(p_dia, 'TODOS') = 'TODOS' OR h.dia_atencion = p_dia)
    AND r.codigo_estado IS DISTINCT FROM 9
    AND CASE upper(coalesce(p_tipo, 'DYR'))
          WHEN 'SD' THEN r.id IS NULL
          WHEN 'SR' THEN r.id IS NOT NULL
          ELSE true END
  ORDER BY h.fecha_agenda, h.hora_medica, h.id;
END
$$;


ALTER FUNCTION public.sp_traehorasmedicasparaausencia(p_centro integer, p_profesional integer, p_desde date, p_hasta date, p_dia text, p_tipo text) OWNER TO tervalon_esquema;

--
-- Name: sp_traehorasmedicasversuslistadeespera(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traehorasmedicasversuslistadeespera(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE(hora_medica time without time zone, minutos_de_duracion integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT h.hora_medica, h.minutos_de_duracion
  FROM horas_medicas h
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
    AND NOT EXISTS (SELECT 1 FROM lista_de_espera l
                    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                      AND l.fecha_lista = p_fecha AND l.hora = h.hora_medica)
  ORDER BY h.hora_medica, h.id;
$$;


ALTER FUNCTION public.sp_traehorasmedicasversuslistadeespera(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traehorasreservadasydisponibles(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traehorasreservadasydisponibles(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE("HORA" text, "PACIENTE" text, "ESTADO" text)
    LANGUAGE plpgsql STABLE
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT to_char(h.hora_medica, 'HH24:MI'),
         CASE WHEN r.id IS NULL THEN 'HORA DISPONIBLE' ELSE coalesce(r.nombre_paciente, '') END,
         coalesce(e.nombre_estado, '')
  FROM horas_medicas h
  LEFT JOIN LATERAL (
    SELECT l.id, l.nombre_paciente, l.codigo_estado
    FROM lista_de_espera l
    WHERE l.codigo_centro = h.codigo_centro AND l.codigo_profesional = h.codigo_profesional
      AND l.fecha_lista = h.fecha_agenda AND l.hora = h.hora_medica
    ORDER BY l.id
    LIMIT 1) r ON true
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = r.codigo_estado
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda = p_fecha
  ORDER BY h.hora_medica, h.id;
END
$$;


ALTER FUNCTION public.sp_traehorasreservadasydisponibles(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traeimcconsultas(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeimcconsultas(p_ficha integer, p_rda text) RETURNS TABLE(fecha_consulta timestamp without time zone, imc numeric)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT u.fecha_consulta, u.imc FROM (
      SELECT c.fecha_consulta, c.imc
      FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
      WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND c.imc > 0
      ORDER BY c.fecha_consulta DESC
      LIMIT 12) u
    ORDER BY u.fecha_consulta;
END
$$;


ALTER FUNCTION public.sp_traeimcconsultas(p_ficha integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeleeprofesionales2(text, text, date, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date, p_rda text) RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
    LANGUAGE plpgsql STABLE
    AS $$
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


ALTER FUNCTION public.sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traelicenciasconsulta(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traelicenciasconsulta(p_ficha integer) RETURNS TABLE(ficha_paciente integer, fecha_consulta timestamp without time zone, numero_licencia bigint)
    LANGUAGE sql STABLE
    AS $$
  SELECT l.ficha_paciente, l.fecha_consulta, l.numero_licencia
  FROM licencias_consulta l
  WHERE l.ficha_paciente = p_ficha
  ORDER BY l.fecha_consulta, l.numero_licencia;
$$;


ALTER FUNCTION public.sp_traelicenciasconsulta(p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traelistadeesperafull(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traelistadeesperafull(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE(id integer, codigo_centro integer, codigo_profesional integer, fecha_lista date, hora text, ficha_paciente integer, nombre_paciente text, tipo_paciente text, codigo_prevision integer, nombre_prevision text, codigo_estado integer, nombre_estado text, codigo_color integer, motivo text, revision_medico text, nombre_revision text, valor numeric, email text, codigo_prestacion text, nombre_prestacion text, bono text, fono text, rut integer, vrut text, es_bono_electronico integer, referido_por text, hora_llegada text, temperatura_axilar text, hgt numeric, presion_arterial text, pulso numeric, saturometria text, peso numeric, talla numeric, imc text, minutos_de_duracion integer)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT l.id, l.codigo_centro, l.codigo_profesional, l.fecha_lista,
           to_char(l.hora, 'HH24:MI'), l.ficha_paciente, coalesce(l.nombre_paciente, ''),
           coalesce(l.tipo_paciente, ''), coalesce(l.codigo_prevision, 0),
           coalesce((SELECT f.setfdp_nombre FROM set_formasdepago f
                     WHERE f.id = l.codigo_prevision), ''),
           coalesce(l.codigo_estado, 0), coalesce(e.nombre_estado, ''),
           coalesce(e.codigo_color, 16777215), coalesce(l.motivo, ''),
           coalesce(l.revision_medico, ''), coalesce(r.nombre_revision, ''),
           coalesce(l.valor, 0), coalesce(l.email, ''), coalesce(l.codigo_prestacion, ''),
           coalesce(nullif(l.nombre_prestacion, ''), p.nombre_prestacion, ''),
           coalesce(l.bono, ''), coalesce(l.fono, ''), coalesce(l.rut, 0), coalesce(l.vrut, ''),
           coalesce(l.es_bono_electronico, 0)::integer, coalesce(l.referido_por, ''),
           coalesce(to_char(l.hora_llegada, 'HH24:MI:SS'), ''),
           coalesce(l.temperatura_axilar, ''), coalesce(l.hgt, 0),
           coalesce(l.presion_arterial, ''), coalesce(l.pulso, 0), coalesce(l.saturometria, ''),
           coalesce(l.peso, 0), coalesce(l.talla, 0), coalesce(l.imc, ''),
           coalesce(h.minutos_de_duracion, -1)
    FROM lista_de_espera l
    LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
    LEFT JOIN revisiones_medico r ON r.revision_medico = l.revision_medico
    LEFT JOIN prestaciones p ON p.codigo_prestacion::text = l.codigo_prestacion
    LEFT JOIN horas_medicas h
      ON h.codigo_centro = l.codigo_centro AND h.codigo_profesional = l.codigo_profesional
     AND h.fecha_agenda = l.fecha_lista AND h.hora_medica = l.hora
    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
      AND l.fecha_lista = p_fecha
    ORDER BY l.hora, l.id;
END
$$;


ALTER FUNCTION public.sp_traelistadeesperafull(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traelistadeesperaresumida(integer, integer, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traelistadeesperaresumida(p_centro integer, p_profesional integer, p_fecha date) RETURNS TABLE("FECHA" text, "N°" integer, "HORA" text, "NOMBRE PACIENTE" text, "R.U.T." text, "FORMA DE PAGO" text, "ESTADO" text, "PRESTACIÓN" text, "TELEFONO" text)
    LANGUAGE sql STABLE
    AS $$
  SELECT to_char(l.fecha_lista, 'DD-MM-YYYY'),
         (row_number() OVER (ORDER BY l.hora, l.id))::integer,
         to_char(l.hora, 'HH24:MI'),
         coalesce(l.nombre_paciente, ''),
         CASE WHEN coalesce(l.rut, 0) > 0 THEN l.rut::text || '-' || coalesce(l.vrut, '')
              ELSE '' END,
         coalesce((SELECT f.setfdp_nombre FROM set_formasdepago f
                   WHERE f.id = l.codigo_prevision), ''),
         coalesce(e.nombre_estado, ''),
         coalesce(nullif(l.nombre_prestacion, ''), p.nombre_prestacion, ''),
         coalesce(l.fono, '')
  FROM lista_de_espera l
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
  LEFT JOIN prestaciones p ON p.codigo_prestacion::text = l.codigo_prestacion
  WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
    AND l.fecha_lista = p_fecha
  ORDER BY l.hora, l.id;
$$;


ALTER FUNCTION public.sp_traelistadeesperaresumida(p_centro integer, p_profesional integer, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: sp_traenotasagenda(date, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traenotasagenda(p_fecha date, p_profesional integer) RETURNS TABLE(nota text)
    LANGUAGE sql STABLE
    AS $$
  SELECT n.nota FROM notas_agenda n
  WHERE n.fecha = p_fecha AND n.codigo_profesional = p_profesional;
$$;


ALTER FUNCTION public.sp_traenotasagenda(p_fecha date, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traeoh(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeoh() RETURNS TABLE(codigo_oh integer, nivel_oh text)
    LANGUAGE sql STABLE
    AS $$
  SELECT o.codigo_oh, o.nivel_oh FROM consumo_oh o ORDER BY o.codigo_oh;
$$;


ALTER FUNCTION public.sp_traeoh() OWNER TO tervalon_esquema;

--
-- Name: sp_traeorientacionsexual(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeorientacionsexual() RETURNS TABLE(codigo_orientacion_sexual text, nombre_orientacion_sexual text)
    LANGUAGE sql STABLE
    AS $$
  SELECT o.codigo_orientacion_sexual, o.nombre_orientacion_sexual
  FROM orientaciones_sexuales o ORDER BY o.orden, o.nombre_orientacion_sexual;
$$;


ALTER FUNCTION public.sp_traeorientacionsexual() OWNER TO tervalon_esquema;

--
-- Name: sp_traeprestaciones(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeprestaciones() RETURNS TABLE(codigo_prestacion integer, nombre_prestacion text)
    LANGUAGE sql STABLE
    AS $$
  SELECT p.codigo_prestacion, p.nombre_prestacion FROM prestaciones p
  ORDER BY p.codigo_prestacion;
$$;


ALTER FUNCTION public.sp_traeprestaciones() OWNER TO tervalon_esquema;

--
-- Name: sp_traeprevisiones(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeprevisiones(p_login text) RETURNS TABLE(codigo_prevision integer, nombre_prevision text)
    LANGUAGE sql STABLE
    AS $$
  SELECT v.codigo_prevision, v.nombre_prevision
  FROM previsiones v
  WHERE v.prevision_activa = 1
  ORDER BY v.nombre_prevision;
$$;


ALTER FUNCTION public.sp_traeprevisiones(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeprevisiones2(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeprevisiones2(p_login text, p_login2 text) RETURNS TABLE(nombre_prevision text, codigo_prevision integer)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT f.setfdp_nombre, f.id
  FROM set_formasdepago f
  WHERE lower(f.setfdp_login::text) COLLATE "C" = lower(p_login2) COLLATE "C"
    AND (SELECT tv_sesion_sin_politicas()
                OR p_login2::citext = tv_login()
                OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                           WHERE ru.login = p_login2::citext
                             AND ru.rda_nombre = ANY ((SELECT tv_redes())::citext[])
                             AND ru.rda_activo = 1 AND ru.rda_aceptado = 1))
  ORDER BY f.setfdp_nombre, f.id;
$$;


ALTER FUNCTION public.sp_traeprevisiones2(p_login text, p_login2 text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeprofesionalesdelarda(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeprofesionalesdelarda(p_rda text) RETURNS TABLE(nombre_profesional text, rut_profesional integer, vrut_profesional text, codigo_profesional integer, login text)
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT ON (v.nombre_profesional, v.codigo_profesional)
         v.nombre_profesional::text, v.rut_profesional::integer, v.vrut_profesional::text,
         v.codigo_profesional::integer, v.login::text
  FROM vusuariosprofesionales v
  WHERE v.rda_nombre = p_rda::citext AND v.profesional_activo = 1
  ORDER BY v.nombre_profesional, v.codigo_profesional, v.login;
$$;


ALTER FUNCTION public.sp_traeprofesionalesdelarda(p_rda text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeprofesionalesdelardaycentro(text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeprofesionalesdelardaycentro(p_red text, p_centro integer) RETURNS TABLE("Nombre_profesional" text, "CODIGO_PROFESIONAL" integer)
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT v.nombre_profesional, v.codigo_profesional
  FROM vusuariosprofesionales v
  WHERE v.rda_nombre = p_red::citext AND v.rda_activo = 1 AND v.rda_aceptado = 1
    AND (coalesce(p_centro, 0) = 0
         OR EXISTS (SELECT 1 FROM horario_profesionales h
                    WHERE h.codigo_profesional = v.codigo_profesional
                      AND h.codigo_centro = p_centro))
  ORDER BY 1;
$$;


ALTER FUNCTION public.sp_traeprofesionalesdelardaycentro(p_red text, p_centro integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traerdacentrosyprofesionales(text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traerdacentrosyprofesionales(p_rda text, p_centro integer, p_opcion integer DEFAULT 0) RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_de_mis_redes boolean := p_rda::citext = ANY (tv_redes());
BEGIN
  RETURN QUERY
  SELECT p.nombre_profesional, p.codigo_profesional
  FROM profesionales p
  WHERE p.profesional_activo = 1
    AND ((v_de_mis_redes AND EXISTS (SELECT 1 FROM vusuariosprofesionales v
                                     WHERE v.codigo_profesional = p.codigo_profesional
                                       AND v.rda_nombre = p_rda::citext))
         OR EXISTS (SELECT 1 FROM horario_profesionales h
                    JOIN centros_de_salud c ON c.codigo_centro = h.codigo_centro
                    WHERE h.codigo_profesional = p.codigo_profesional
                      AND c.rda_nombre = p_rda::citext
                      AND (p_centro = 0 OR h.codigo_centro = p_centro)))
  ORDER BY p.nombre_profesional, p.codigo_profesional;
END
$$;


ALTER FUNCTION public.sp_traerdacentrosyprofesionales(p_rda text, p_centro integer, p_opcion integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traeregiones2(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeregiones2() RETURNS TABLE(reg_numero integer, reg_nombre text)
    LANGUAGE sql STABLE
    AS $$
  SELECT r.reg_numero, r.reg_nombre FROM regiones r ORDER BY r.reg_numero;
$$;


ALTER FUNCTION public.sp_traeregiones2() OWNER TO tervalon_esquema;

--
-- Name: sp_traesetcirugias(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traesetcirugias(p_login text) RETURNS TABLE(setcir_nombre text)
    LANGUAGE sql STABLE
    AS $$
  SELECT c.setcir_nombre FROM set_cirugias c
  WHERE c.setcir_login = tv_login_de_sesion(p_login) ORDER BY c.setcir_nombre;
$$;


ALTER FUNCTION public.sp_traesetcirugias(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traesetclinicas(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traesetclinicas(p_login text) RETURNS TABLE(setcli_nombre text)
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
  RETURN QUERY SELECT c.setcli_nombre FROM set_clinicas c
               WHERE c.setcli_login = tv_login_de_sesion(p_login)
               ORDER BY c.setcli_nombre, c.id;
END;
$$;


ALTER FUNCTION public.sp_traesetclinicas(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traesetmedicamentos(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traesetmedicamentos(p_login text) RETURNS TABLE(setmed_nombre text)
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
  RETURN QUERY SELECT m.setmed_nombre FROM set_medicamentos m
               WHERE m.setmed_login = tv_login_de_sesion(p_login)
               ORDER BY m.setmed_nombre, m.id;
END;
$$;


ALTER FUNCTION public.sp_traesetmedicamentos(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traesetplazos(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traesetplazos(p_login text) RETURNS TABLE(setpla_plazo text)
    LANGUAGE sql STABLE
    AS $$
  SELECT p.setpla_plazo FROM set_plazos p
  WHERE p.setpla_login = tv_login_de_sesion(p_login)
  ORDER BY tv_orden_natural(p.setpla_plazo), p.setpla_plazo;
$$;


ALTER FUNCTION public.sp_traesetplazos(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traesetposologias(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traesetposologias(p_login text) RETURNS TABLE(setpos_nombre text)
    LANGUAGE sql STABLE
    AS $$
  SELECT p.setpos_nombre FROM set_posologias p
  WHERE p.setpos_login = tv_login_de_sesion(p_login) ORDER BY p.setpos_nombre;
$$;


ALTER FUNCTION public.sp_traesetposologias(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_traetabaco(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traetabaco() RETURNS TABLE(codigo_tabaco integer, cantidad_tabaco text)
    LANGUAGE sql STABLE
    AS $$
  SELECT t.codigo_tabaco, t.cantidad_tabaco FROM tabaco t ORDER BY t.codigo_tabaco;
$$;


ALTER FUNCTION public.sp_traetabaco() OWNER TO tervalon_esquema;

--
-- Name: sp_traetiposetpaciente(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traetiposetpaciente(p_ficha integer) RETURNS TABLE(set_tipo text)
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT s.set_tipo FROM set_paciente s
  WHERE s.set_ficha_paciente = p_ficha ORDER BY s.set_tipo;
$$;


ALTER FUNCTION public.sp_traetiposetpaciente(p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: sp_traeusuarioporrut(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeusuarioporrut(p_rut integer, p_red text) RETURNS TABLE(login public.citext, rut integer, dv text, nombre text, oculta_campos smallint, nombre_rol text)
    LANGUAGE sql STABLE
    AS $$
  SELECT u.login, u.rut, u.dv, u.nombre, u.oculta_campos, u.nombre_rol
  FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_nombre = p_red::citext
  WHERE u.rut = p_rut
  ORDER BY u.usu_id;
$$;


ALTER FUNCTION public.sp_traeusuarioporrut(p_rut integer, p_red text) OWNER TO tervalon_esquema;

--
-- Name: sp_traeusuarioprofesional(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_traeusuarioprofesional(p_login text) RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login_de_sesion(p_login))
    AND (u.login = (SELECT tv_login())
         OR (lower(u.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_visibles())::text[])
         OR (SELECT pg_has_role(session_user, 'tv_cuentas', 'MEMBER'))
         OR (SELECT tv_sesion_sin_politicas()))
    AND (p.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
         OR (SELECT tv_sesion_sin_politicas()))
  ORDER BY p.codigo_profesional
  LIMIT 1;
$$;


ALTER FUNCTION public.sp_traeusuarioprofesional(p_login text) OWNER TO tervalon_esquema;

--
-- Name: sp_usuariosmensajeria(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_usuariosmensajeria(p_login text, p_rda_nombre text) RETURNS TABLE(login text, nombre text)
    LANGUAGE sql STABLE
    AS $$
  SELECT u.login::text, u.nombre
  FROM redes_de_atencion_usuario ru
  JOIN usuarios u ON u.login = ru.login
  WHERE ru.rda_nombre = p_rda_nombre::citext
    AND ru.rda_aceptado = 1 AND ru.rda_activo = 1 AND u.activo = 1
    AND u.login <> p_login::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario yo
                WHERE yo.login = p_login::citext AND yo.rda_nombre = p_rda_nombre::citext
                  AND yo.rda_aceptado = 1 AND yo.rda_activo = 1)
  ORDER BY u.nombre, u.login;
$$;


ALTER FUNCTION public.sp_usuariosmensajeria(p_login text, p_rda_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_verificaposiblereservahoraria(text, integer, integer, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_verificaposiblereservahoraria(p_login text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) RETURNS TABLE("ID" integer, "FECHA" text, "HORA" text, "PACIENTE" text, "PROFESIONAL" text, "ESTADO" text, "FORMA DE PAGO" text, "MOTIVO" text)
    LANGUAGE sql STABLE
    AS $$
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
                WHERE u.login = tv_login_de_sesion(p_login) AND u.rda_nombre = c.rda_nombre
                  AND u.codigo_profesional = l.codigo_profesional)
    AND reserva_es_del_paciente(l.rut, l.ficha_paciente, l.nombre_paciente, p_rut, p_ficha,
                                p_nombre)
  ORDER BY l.hora, l.id;
$$;


ALTER FUNCTION public.sp_verificaposiblereservahoraria(p_login text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: sp_vinculareservadelpacientehoy(integer, text, integer, integer, integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer, p_ficha integer, p_rut integer, p_vrut text, p_nombre text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer, p_ficha integer, p_rut integer, p_vrut text, p_nombre text) OWNER TO tervalon_esquema;

--
-- Name: tv_a_paso_humano(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_a_paso_humano(p_consulta text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_clave text := p_consulta || '/' || tv_direccion_cliente() || '/' || session_user;
  v_espera double precision;
BEGIN
  PERFORM pg_advisory_xact_lock(748203, hashtext(v_clave));
  SELECT 0.2 - extract(epoch FROM clock_timestamp() - r.ultima) INTO v_espera
  FROM ritmo_de_consultas r WHERE r.clave = v_clave;
  IF v_espera > 0 THEN
    PERFORM pg_sleep(v_espera);
  END IF;
  IF random() < 0.01 THEN
    DELETE FROM ritmo_de_consultas WHERE ultima < now() - interval '1 hour';
  END IF;
  INSERT INTO ritmo_de_consultas (clave, ultima) VALUES (v_clave, clock_timestamp())
  ON CONFLICT (clave) DO UPDATE SET ultima = EXCLUDED.ultima;
END
$$;


ALTER FUNCTION public.tv_a_paso_humano(p_consulta text) OWNER TO tervalon_esquema;

--
-- Name: tv_acota(text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_acota(p_texto text, p_maximo integer, p_campo text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
    AS $$
BEGIN
  IF length(p_texto) > p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'El texto de ' || p_campo || ' es demasiado largo (máximo ' || p_maximo
                || ' caracteres).';
  END IF;
  RETURN p_texto;
END
$$;


ALTER FUNCTION public.tv_acota(p_texto text, p_maximo integer, p_campo text) OWNER TO tervalon_esquema;

--
-- Name: tv_administra_cuenta(public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_administra_cuenta(p_login public.citext) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT EXISTS (SELECT 1 FROM tv_cuentas_solo_en(ARRAY[p_login], tv_redes_administradas()));
$$;


ALTER FUNCTION public.tv_administra_cuenta(p_login public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_administra_cuentas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_administra_cuentas() RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT cardinality(tv_redes_administradas()) > 0;
$$;


ALTER FUNCTION public.tv_administra_cuentas() OWNER TO tervalon_esquema;

--
-- Name: tv_administra_red(public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_administra_red(p_red public.citext) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT COALESCE(p_red = ANY (tv_redes_administradas()), false);
$$;


ALTER FUNCTION public.tv_administra_red(p_red public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_alcanza_respaldo(public.citext, text, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_alcanza_respaldo(p_red public.citext, p_motivo text, p_profesional integer, p_ficha integer) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red::text)
           WHEN 1 THEN true WHEN 3 THEN true WHEN 9 THEN true
           WHEN 4 THEN
             CASE p_motivo
               WHEN 'R' THEN coalesce(p_profesional = ANY (tv_profesionales_propios()), false)
               WHEN 'F' THEN EXISTS (SELECT 1 FROM consultas_paciente c
                                     JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                                     WHERE c.ficha_paciente = p_ficha
                                       AND f.rda_nombre = p_red
                                       AND c.codigo_profesional = ANY (tv_profesionales_propios()))
               ELSE false
             END
           ELSE false
         END;
$$;


ALTER FUNCTION public.tv_alcanza_respaldo(p_red public.citext, p_motivo text, p_profesional integer, p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: tv_almacen_de_red(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_almacen_de_red(p_red text) RETURNS TABLE(alm_url text, alm_usuario text, alm_clave text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT a.alm_url, a.alm_usuario, a.alm_clave
  FROM almacenes_de_red a
  JOIN redes_de_atencion r ON r.rda_id = a.rda_id
  WHERE r.rda_nombre = p_red::citext
    AND session_user <> 'tv_publico'
    AND pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
    AND r.rda_nombre = ANY (tv_redes());
$$;


ALTER FUNCTION public.tv_almacen_de_red(p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_anos_con_consultas(text, integer, integer, integer[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer, p_vistos integer[]) RETURNS TABLE(ano integer)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_custom_plan'
    AS $$
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
    RETURN;
  END IF;
  IF p_profesional <> 0 AND p_vistos IS NOT NULL
     AND NOT coalesce(p_profesional = ANY (p_vistos), false) THEN
    RETURN;
  END IF;
  RETURN QUERY
  WITH RECURSIVE anos AS (
    SELECT (SELECT c.fecha_consulta
            FROM consultas_paciente c
            JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
            WHERE f.rda_nombre = p_rda::citext
              AND (p_centro = 0 OR c.codigo_centro = p_centro)
              AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
              AND (p_vistos IS NULL OR p_profesional <> 0
                   OR c.codigo_profesional = ANY (p_vistos))
            ORDER BY c.fecha_consulta
            LIMIT 1) AS fecha
    UNION ALL
    SELECT (SELECT c.fecha_consulta
            FROM consultas_paciente c
            JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
            WHERE f.rda_nombre = p_rda::citext
              AND (p_centro = 0 OR c.codigo_centro = p_centro)
              AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
              AND (p_vistos IS NULL OR p_profesional <> 0
                   OR c.codigo_profesional = ANY (p_vistos))
              AND c.fecha_consulta >= date_trunc('year', a.fecha) + interval '1 year'
            ORDER BY c.fecha_consulta
            LIMIT 1)
    FROM anos a
    WHERE a.fecha IS NOT NULL AND isfinite(a.fecha)
  )
  SELECT DISTINCT extract(year FROM a.fecha)::integer
  FROM anos a
  WHERE a.fecha IS NOT NULL
  ORDER BY 1;
END
$$;


ALTER FUNCTION public.tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer, p_vistos integer[]) OWNER TO tervalon_esquema;

--
-- Name: tv_anota_profesionales_de_consultas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_anota_profesionales_de_consultas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  INSERT INTO profesionales_atendieron_en_red (codigo_profesional, rda_nombre)
  SELECT DISTINCT n.codigo_profesional, f.rda_nombre
  FROM nuevas n JOIN ficha_paciente f ON f.ficha_paciente = n.ficha_paciente
  WHERE n.codigo_profesional IS NOT NULL AND f.rda_nombre IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_anota_profesionales_de_consultas() OWNER TO tervalon_esquema;

--
-- Name: tv_anota_profesionales_de_fichas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_anota_profesionales_de_fichas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  INSERT INTO profesionales_atendieron_en_red (codigo_profesional, rda_nombre)
  SELECT DISTINCT c.codigo_profesional, n.rda_nombre
  FROM nuevas n JOIN consultas_paciente c ON c.ficha_paciente = n.ficha_paciente
  WHERE c.codigo_profesional IS NOT NULL AND n.rda_nombre IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_anota_profesionales_de_fichas() OWNER TO tervalon_esquema;

--
-- Name: tv_anota_profesionales_en_centro(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_anota_profesionales_en_centro() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  INSERT INTO profesionales_en_centro (codigo_profesional, codigo_centro)
  SELECT DISTINCT n.codigo_profesional, n.codigo_centro FROM nuevas n
  WHERE n.codigo_profesional IS NOT NULL AND n.codigo_centro IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_anota_profesionales_en_centro() OWNER TO tervalon_esquema;

--
-- Name: tv_archivos_de_bitacora(); Type: FUNCTION; Schema: public; Owner: tv_bitacora
--

CREATE FUNCTION public.tv_archivos_de_bitacora() RETURNS TABLE(archivo text, bytes bigint)
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
  SELECT f.name, f.size FROM pg_ls_logdir() f
  WHERE f.name ~ '^[A-Za-z0-9._-]+\.log$' AND f.modification > now() - interval '30 days'
  ORDER BY f.modification, f.name;
$_$;


ALTER FUNCTION public.tv_archivos_de_bitacora() OWNER TO tv_bitacora;

--
-- Name: tv_baja_de_cuenta(); Type: FUNCTION; Schema: public; Owner: tv_cuentas
--

CREATE FUNCTION public.tv_baja_de_cuenta() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF OLD.rol IS NOT NULL THEN
    EXECUTE format('DROP ROLE IF EXISTS %I', OLD.rol);
  END IF;
  RETURN OLD;
END
$$;


ALTER FUNCTION public.tv_baja_de_cuenta() OWNER TO tv_cuentas;

--
-- Name: tv_borra_documentos_de_ficha(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_borra_documentos_de_ficha() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  DELETE FROM set_paciente WHERE set_ficha_paciente = OLD.ficha_paciente;
  RETURN OLD;
END
$$;


ALTER FUNCTION public.tv_borra_documentos_de_ficha() OWNER TO tervalon_esquema;

--
-- Name: tv_busca_fichas_por_nombre(text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer) RETURNS integer[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $_$
DECLARE
  k_leidos CONSTANT integer := 2000;
  k_exactas CONSTANT integer := 1000;
  v_fichas integer[];
  v_red text := lower(p_red);
  v_patron text := lower(p_patron);
  v_claves text[];
  v_leidos integer;
  v_texto text;
  v_piezas text[];
  v_grupo text;
  v_ultimo integer;
  v_fin text;
  v_umbral integer;
BEGIN
  -- The records' rule, as their policy applies it.
  IF NOT tv_lee_la_red(p_red) THEN
    RETURN '{}';
  END IF;
  FOR v_leidos IN SELECT unnest(ARRAY[k_leidos, 3 * k_leidos]) LOOP
    SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
    INTO v_fichas
    FROM (SELECT l.ficha_paciente, l.nombre_paciente
          FROM (SELECT f.ficha_paciente, f.nombre_paciente, f.nombre_busqueda
                FROM ficha_paciente f
                WHERE f.red_busqueda = v_red COLLATE "C"
                ORDER BY f.nombre_paciente, f.ficha_paciente
                LIMIT v_leidos) l
          WHERE l.nombre_busqueda LIKE v_patron COLLATE "C"
          ORDER BY l.nombre_paciente, l.ficha_paciente
          LIMIT p_limite) a;
    IF coalesce(cardinality(v_fichas), 0) >= p_limite THEN
      RETURN coalesce(v_fichas, '{}');
    END IF;
    EXIT WHEN 3 * coalesce(cardinality(v_fichas), 0) < p_limite;
  END LOOP;
  IF v_patron ~ '^%([^\\%_]|\\.)*%$' THEN
    -- The fragment as typed, its escapes undone: every character of it is literal here.
    v_texto := regexp_replace(substr(v_patron, 2, length(v_patron) - 2), '\\(.)', '\1', 'g');
    v_piezas := regexp_split_to_array(v_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+');
    v_claves := ARRAY(SELECT DISTINCT left(md5(v_red), 6) || ':' || substr(w.p, i.n, 3)
                      FROM unnest(v_piezas) WITH ORDINALITY AS w(p, o),
                           generate_series(1, length(w.p) - 2) AS i(n)
                      WHERE i.n > 1 OR w.o = 1)
                || tv_cruces_de_nombre(v_red, v_texto);
    -- Where the fragment begins with three letters, the group its words begin in.
    IF length(v_piezas[1]) >= 3 THEN
      v_grupo := left(v_piezas[1], 3);
    END IF;
  END IF;
  IF coalesce(cardinality(v_claves), 0) = 0 THEN
    EXECUTE
      'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
       FROM (SELECT f.ficha_paciente, f.nombre_paciente
             FROM ficha_paciente f
             WHERE f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C"
             ORDER BY f.nombre_paciente, f.ficha_paciente
             LIMIT $3) a'
      INTO v_fichas USING v_red, v_patron, p_limite;
    RETURN coalesce(v_fichas, '{}');
  END IF;
  IF v_grupo IS NULL THEN
    EXECUTE
      'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
       FROM (SELECT f.ficha_paciente, f.nombre_paciente
             FROM ficha_paciente f
             WHERE tv_claves_por_palabra(f.red_busqueda, f.nombre_busqueda) @> $4
               AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C"
             ORDER BY f.nombre_paciente, f.ficha_paciente
             LIMIT $3) a'
      INTO v_fichas USING v_red, v_patron, p_limite, v_claves;
    RETURN coalesce(v_fichas, '{}');
  END IF;
  -- For each of the first four words, the names that begin it with the fragment: read alone
  -- in the order of the text from that word on where they are few (from the fragment up to
  -- the fragment with its last character the next one: in this byte order, exactly the texts
  -- that begin with it); where more than k_exactas are, a page from the start of the word's
  -- group, in the names' order, which they fill soon. Then the names the trigram index finds.
  -- (A fragment ending in the last character there is has no next one: the groups' pages.)
  -- The four words are written out: each reads the index of its word, named by the word's
  -- number in the expression, and a statement built at each call would be planned at each call.
  -- Each word's names are first only counted, in its index, up to one more than k_exactas: the
  -- names themselves are read only where they are few.
  v_ultimo := ascii(right(v_texto, 1));
  IF v_ultimo < 1114111 THEN
    v_fin := left(v_texto, -1) || chr(CASE WHEN v_ultimo + 1 BETWEEN 55296 AND 57343 THEN 57344
                                           ELSE v_ultimo + 1 END);
    v_umbral := k_exactas;
  ELSE
    v_fin := v_texto;
    v_umbral := -1;
  END IF;
  WITH
    n1 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND f.nombre_busqueda >= v_texto COLLATE "C"
              AND f.nombre_busqueda < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p1 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n1) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND f.nombre_busqueda >= v_texto COLLATE "C"
        AND f.nombre_busqueda < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n1) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND left(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n2 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 2) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 2) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p2 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n2) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n2) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 2) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n3 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 3) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 3) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p3 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n3) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n3) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n4 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 4) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 4) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p4 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n4) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n4) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 4) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    m AS MATERIALIZED (
      SELECT * FROM p1 UNION SELECT * FROM p2 UNION SELECT * FROM p3 UNION SELECT * FROM p4
      UNION
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE tv_claves_por_palabra(f.red_busqueda, f.nombre_busqueda) @> v_claves
        AND f.red_busqueda = v_red COLLATE "C" AND f.nombre_busqueda LIKE v_patron COLLATE "C")
  SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
  INTO v_fichas
  FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
        ORDER BY m.nombre_paciente, m.ficha_paciente
        LIMIT p_limite) a;
  RETURN coalesce(v_fichas, '{}');
END
$_$;


ALTER FUNCTION public.tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer) OWNER TO tervalon_esquema;

--
-- Name: tv_busca_pacientes_registrada(text, text, integer, text, boolean); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer, p_texto text, p_con_prevision boolean) RETURNS TABLE(nombre_paciente text, codigo_prevision integer, nombre_prevision text, rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer, telefono1_paciente text, telefono2_paciente text, email_paciente text, direccion_paciente text)
    LANGUAGE plpgsql
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT f.nombre_paciente, f.codigo_prevision,
         CASE WHEN p_con_prevision THEN
           (SELECT fp.setfdp_nombre FROM set_formasdepago fp WHERE fp.id = f.codigo_prevision)
         END,
         f.rut_paciente, f.vrut_paciente, f.ficha_paciente, f.ficha_paciente,
         f.telefono1_paciente, f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite))) AS u(ficha)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  ORDER BY f.nombre_paciente, f.ficha_paciente;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_texto, n);
  END IF;
END
$$;


ALTER FUNCTION public.tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer, p_texto text, p_con_prevision boolean) OWNER TO tervalon_esquema;

--
-- Name: ficha_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.ficha_paciente (
    ficha_paciente integer NOT NULL,
    rda_nombre public.citext,
    rut_paciente integer,
    vrut_paciente text,
    nombre_paciente text,
    codigo_prevision integer,
    fecnac_paciente date,
    sexo text,
    direccion_paciente text,
    comuna_paciente text,
    telefono1_paciente text,
    telefono2_paciente text,
    email_paciente text,
    codigo_ecivil integer,
    ocupacion_paciente text,
    fecha_ingreso date,
    codigo_tabaco integer,
    codigo_oh integer,
    reg_numero integer,
    grupo_sanguineo text,
    nombre_social text,
    login_paciente public.citext,
    foto text,
    ficha_historica text DEFAULT ''::text NOT NULL,
    rda_ficha integer DEFAULT 0 NOT NULL,
    antecedentes text DEFAULT ''::text NOT NULL,
    gestaciones integer DEFAULT 0 NOT NULL,
    partos integer,
    abortos integer,
    usu_id_graba integer,
    fecha_graba date,
    actualizacion_prevision date,
    version integer DEFAULT 1 NOT NULL,
    red_busqueda text GENERATED ALWAYS AS (lower((rda_nombre)::text)) STORED COLLATE pg_catalog."C",
    nombre_busqueda text GENERATED ALWAYS AS (lower(nombre_paciente)) STORED COLLATE pg_catalog."C"
);


ALTER TABLE public.ficha_paciente OWNER TO tervalon_esquema;

--
-- Name: set_formasdepago; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_formasdepago (
    id integer NOT NULL,
    setfdp_login public.citext NOT NULL,
    setfdp_nombre text NOT NULL,
    setfdp_codigo integer DEFAULT 0 NOT NULL
);


ALTER TABLE public.set_formasdepago OWNER TO tervalon_esquema;

--
-- Name: vficha_paciente; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vficha_paciente WITH (security_invoker='true') AS
 SELECT f.nombre_paciente,
    f.codigo_prevision,
    COALESCE(p.setfdp_nombre, ''::text) AS nombre_prevision,
    f.rut_paciente,
    f.vrut_paciente,
    f.ficha_paciente AS fic_id,
    f.ficha_paciente,
    f.telefono1_paciente,
    f.telefono2_paciente,
    f.email_paciente,
    f.direccion_paciente,
    f.rda_nombre,
    f.ficha_historica,
    f.rda_ficha
   FROM (public.ficha_paciente f
     LEFT JOIN public.set_formasdepago p ON ((p.id = f.codigo_prevision)));


ALTER TABLE public.vficha_paciente OWNER TO tervalon_esquema;

--
-- Name: tv_busca_rut_registrada(integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text) RETURNS SETOF public.vficha_paciente
    LANGUAGE plpgsql
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT v.* FROM vficha_paciente v
  WHERE v.rut_paciente = p_rut AND v.rda_nombre = p_red::citext
  ORDER BY v.nombre_paciente;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_texto, n);
  END IF;
END
$$;


ALTER FUNCTION public.tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text) OWNER TO tervalon_esquema;

--
-- Name: tv_bytes_de_adjuntos(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_bytes_de_adjuntos(p_login text) RETURNS TABLE(imagenes bigint, pdfs bigint)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_yo text := lower(tv_login()::text);
  v_quien text := lower(coalesce(v_yo, p_login));
BEGIN
  IF tv_sesion_sin_politicas() THEN
    RETURN QUERY
    SELECT (SELECT coalesce(sum(i.largo), 0)::bigint FROM detalle_imagenes i
            WHERE i.login_minusculas = v_quien),
           (SELECT coalesce(sum(d.largo), 0)::bigint FROM detalle_pdfs d
            WHERE d.login_minusculas = v_quien);
    RETURN;
  END IF;
  RETURN QUERY
  SELECT coalesce(sum(e.bytes_imagenes), 0)::bigint, coalesce(sum(e.bytes_pdfs), 0)::bigint
  FROM espacio_de_adjuntos e
  WHERE e.login_minusculas = v_quien
    AND ((e.red IS NULL AND v_quien = v_yo)
         OR e.red = ANY (ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r)));
END
$$;


ALTER FUNCTION public.tv_bytes_de_adjuntos(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_cambio_de_usuario(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cambio_de_usuario() RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT tv_login() IS NOT NULL AND pg_has_role(current_user, 'tv_usuarios', 'MEMBER');
$$;


ALTER FUNCTION public.tv_cambio_de_usuario() OWNER TO tervalon_esquema;

--
-- Name: tv_centros(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_centros() RETURNS integer[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_redes citext[] := tv_redes();
BEGIN
  RETURN (SELECT COALESCE(array_agg(c.codigo_centro), '{}')
          FROM centros_de_salud c
          WHERE c.rda_nombre = ANY (v_redes));
END
$$;


ALTER FUNCTION public.tv_centros() OWNER TO tervalon_esquema;

--
-- Name: tv_claves_de_mis_redes(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_claves_de_mis_redes() RETURNS text[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_redes text[] := ARRAY(SELECT lower(r::text) COLLATE "C" FROM unnest(tv_redes()) r);
BEGIN
  RETURN ARRAY(
    SELECT DISTINCT lower(ru.login::text) COLLATE "C"
    FROM redes_de_atencion_usuario ru
    WHERE (lower(ru.rda_nombre::text) COLLATE "C") = ANY (v_redes)
      AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;


ALTER FUNCTION public.tv_claves_de_mis_redes() OWNER TO tervalon_esquema;

--
-- Name: tv_claves_de_nombre(text, text, boolean); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean) RETURNS text[]
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
  SELECT public.tv_trigramas_de_nombre(p_red, p_texto, p_inicio)
         || public.tv_cruces_de_nombre(p_red, p_texto)
$$;


ALTER FUNCTION public.tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean) OWNER TO tervalon_esquema;

--
-- Name: tv_claves_legibles(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_claves_legibles() RETURNS text[]
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL
              ELSE array_prepend(lower(tv_login()::text) COLLATE "C", tv_claves_de_mis_redes()) END;
$$;


ALTER FUNCTION public.tv_claves_legibles() OWNER TO tervalon_esquema;

--
-- Name: tv_claves_por_palabra(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_claves_por_palabra(p_red text, p_texto text) RETURNS text[]
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
  SELECT coalesce(array_agg(DISTINCT r.prefijo
                             || CASE WHEN w.o <= 4 AND i.n = 1 THEN '^' ELSE '' END
                             || substr(w.p, i.n, 3)), '{}')
         || public.tv_cruces_de_nombre(p_red, p_texto)
  FROM (SELECT left(md5(p_red), 6) || ':' AS prefijo) r,
       regexp_split_to_table(p_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+')
         WITH ORDINALITY AS w(p, o),
       generate_series(1, length(w.p) - 2) AS i(n)
$$;


ALTER FUNCTION public.tv_claves_por_palabra(p_red text, p_texto text) OWNER TO tervalon_esquema;

--
-- Name: tv_consulta_de_la_ficha(integer, timestamp without time zone, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp without time zone, p_rda text) RETURNS TABLE(anamnesis text, examen_fisico text, indicaciones text, diagnostico text, motivo text, temperatura_axilar text, presion_arterial text, hgt text, pulso text, saturometria text, peso numeric, talla numeric, imc numeric, version integer, con_licencia boolean)
    LANGUAGE sql STABLE
    AS $$
  SELECT c.anamnesis, c.examen_fisico, c.indicaciones, c.diagnostico, c.motivo,
         c.temperatura_axilar, c.presion_arterial, c.hgt, c.pulso, c.saturometria,
         c.peso, c.talla, c.imc,
         (SELECT v.version FROM consultas_paciente v
          WHERE v.ficha_paciente = p_ficha AND v.fecha_consulta = p_fecha),
         coalesce(c.indicaciones ILIKE '%licencia%', false)
  FROM (SELECT 1) uno
  LEFT JOIN (consultas_paciente c
             JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                                  AND f.rda_nombre = p_rda::citext)
    ON c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
$$;


ALTER FUNCTION public.tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp without time zone, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: tv_consulta_grabable(integer, timestamp without time zone, integer, public.citext, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consulta_grabable(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_login public.citext, p_version integer, OUT grabable integer, OUT existe boolean) RETURNS record
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_autor integer;
  v_version integer;
  v_sesion boolean := tv_login() IS NOT NULL;
BEGIN
  SELECT c.codigo_profesional, c.version INTO v_autor, v_version FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
  FOR UPDATE;
  existe := FOUND;
  IF existe THEN
    IF v_sesion AND (v_autor IS NULL OR v_autor NOT IN (SELECT tv_profesionales_de_sesion()))
       OR NOT v_sesion AND NOT EXISTS (
         SELECT 1 FROM vusuariosprofesionales v
         JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
         WHERE f.ficha_paciente = p_ficha AND v.login = p_login
           AND v.codigo_profesional = v_autor) THEN
      grabable := 0;
    ELSIF v_version IS DISTINCT FROM p_version THEN
      grabable := 2;
    ELSE
      grabable := 1;
    END IF;
  ELSIF v_sesion AND (p_profesional IS NULL
                      OR p_profesional NOT IN (SELECT tv_profesionales_de_sesion())) THEN
    grabable := 0;
  ELSE
    grabable := 1;
  END IF;
END;
$$;


ALTER FUNCTION public.tv_consulta_grabable(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_login public.citext, p_version integer, OUT grabable integer, OUT existe boolean) OWNER TO tervalon_esquema;

--
-- Name: tv_consulta_grabada(integer, timestamp without time zone, public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consulta_grabada(p_ficha integer, p_fecha timestamp without time zone, p_login public.citext) RETURNS void
    LANGUAGE sql
    AS $$
  SELECT set_config('tervalon.consulta_autorizada',
                    p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS'), true);
  SELECT set_config('tervalon.login', coalesce(p_login::text, ''), true);
$$;


ALTER FUNCTION public.tv_consulta_grabada(p_ficha integer, p_fecha timestamp without time zone, p_login public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_consulta_propia(integer, timestamp without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consulta_propia(p_ficha integer, p_fecha timestamp without time zone) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT EXISTS (SELECT 1 FROM consultas_paciente c
                 WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
                   AND c.codigo_profesional IN (SELECT tv_profesionales_de_sesion()));
$$;


ALTER FUNCTION public.tv_consulta_propia(p_ficha integer, p_fecha timestamp without time zone) OWNER TO tervalon_esquema;

--
-- Name: tv_consultas_de_la_red(text, integer, integer, integer, timestamp without time zone, timestamp without time zone, integer[], text[], text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_vistos integer[], p_en_diagnostico text[] DEFAULT NULL::text[], p_en_notas text[] DEFAULT NULL::text[]) RETURNS TABLE(ficha_paciente integer, fecha_consulta timestamp without time zone, codigo_profesional integer, codigo_centro integer, nombre_paciente text, rut_paciente integer, vrut_paciente text, codigo_prevision integer, nombre_prevision text, telefono1_paciente text, email_paciente text, ocupacion_paciente text, anamnesis text, indicaciones text, diagnostico text)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_custom_plan'
    AS $_$
DECLARE
  v_profesionales integer[];
  v_sin_profesional boolean := false;
  v_consultas text;
  v_claves text[];
  -- The patterns in lower case, as ILIKE would lower them at every comparison.
  v_en_diagnostico text[] := CASE WHEN p_en_diagnostico IS NOT NULL
                                  THEN ARRAY(SELECT lower(x) FROM unnest(p_en_diagnostico) x) END;
  v_en_notas text[] := CASE WHEN p_en_notas IS NOT NULL
                            THEN ARRAY(SELECT lower(x) FROM unnest(p_en_notas) x) END;
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
    RETURN;
  END IF;
  IF p_profesional <> 0 THEN
    IF p_vistos IS NOT NULL AND NOT coalesce(p_profesional = ANY (p_vistos), false) THEN
      RETURN;
    END IF;
    v_profesionales := ARRAY[p_profesional];
  ELSIF p_vistos IS NOT NULL THEN
    v_profesionales := ARRAY(SELECT DISTINCT v.p FROM unnest(p_vistos) v(p) WHERE v.p IS NOT NULL);
  ELSE
    -- Everyone who ever wrote a consultation in the network's records is in this table (it
    -- may name a few more); the consultations of no professional are asked for apart.
    v_profesionales := ARRAY(SELECT a.codigo_profesional FROM profesionales_atendieron_en_red a
                             WHERE a.rda_nombre = p_rda::citext);
    v_sin_profesional := true;
  END IF;
  -- The logins whose payment forms the session sees by the forms' rule (its own, those active
  -- in its networks; NULL: all of them, for a session without policies), in lower case, as the
  -- rule itself reads them: a value of the plan, so that each form read is checked against a
  -- hash of them.
  v_claves := tv_claves_legibles();
  -- Which consultations, as one of these fixed conditions: the professionals' ranges of the
  -- (professional, date) index, or, for a centre's report on more than a few of them, the
  -- centre's range of the (centre, date) index.
  v_consultas := CASE
    WHEN p_centro <> 0 AND (v_sin_profesional OR cardinality(v_profesionales) > 3) THEN
      CASE WHEN v_sin_profesional
           THEN 'c.codigo_centro = $4 AND (c.codigo_profesional = ANY ($3) '
                'OR c.codigo_profesional IS NULL)'
           ELSE 'c.codigo_centro = $4 AND c.codigo_profesional = ANY ($3)' END
    ELSE
      CASE WHEN v_sin_profesional
           THEN '(c.codigo_profesional = ANY ($3) OR c.codigo_profesional IS NULL) '
                'AND ($4 = 0 OR c.codigo_centro = $4)'
           ELSE 'c.codigo_profesional = ANY ($3) AND ($4 = 0 OR c.codigo_centro = $4)' END
  END;
  -- Each consultation's record read by its number, its network compared as lower case text,
  -- so that what is read follows the rows and not the size of the network ("OFFSET 0" keeps
  -- it so); its payment form named when the forms' rule shows it, read by its number and
  -- checked against a hash of the logins (a join let the server read every network's forms
  -- to hash those of the session's logins, as many pages as the networks have).
  RETURN QUERY EXECUTE format(
    $q$SELECT t.ficha_paciente, t.fecha_consulta, t.codigo_profesional, t.codigo_centro,
              t.nombre_paciente, t.rut_paciente, t.vrut_paciente, t.codigo_prevision,
              coalesce(s.setfdp_nombre, 'SIN PREVISION'), coalesce(t.telefono1_paciente, ''),
              coalesce(t.email_paciente, ''), coalesce(t.ocupacion_paciente, ''),
              t.anamnesis, t.indicaciones, t.diagnostico
       FROM (SELECT c.ficha_paciente, c.fecha_consulta, c.codigo_profesional, c.codigo_centro,
                    f.nombre_paciente, f.rut_paciente, f.vrut_paciente, f.codigo_prevision,
                    f.telefono1_paciente, f.email_paciente, f.ocupacion_paciente,
                    c.anamnesis, c.indicaciones, c.diagnostico
             FROM consultas_paciente c
             CROSS JOIN LATERAL (
               SELECT r.nombre_paciente, r.rut_paciente, r.vrut_paciente, r.codigo_prevision,
                      r.telefono1_paciente, r.email_paciente, r.ocupacion_paciente
               FROM ficha_paciente r
               WHERE r.ficha_paciente = c.ficha_paciente AND r.red_busqueda = $1 COLLATE "C"
                 AND ($2 = 0 OR r.codigo_prevision = $2)
               OFFSET 0) f
             WHERE %s
               AND c.fecha_consulta >= $5 AND c.fecha_consulta < $6
               AND ($7::text[] IS NULL OR lower(c.diagnostico) LIKE ANY ($7))
               AND ($8::text[] IS NULL OR lower(c.anamnesis) LIKE ANY ($8)
                    OR lower(c.indicaciones) LIKE ANY ($8))
             OFFSET 0) t
       LEFT JOIN LATERAL (
         SELECT s.setfdp_nombre
         FROM set_formasdepago s
         WHERE s.id = t.codigo_prevision
           AND ($9::text[] IS NULL OR lower(s.setfdp_login::text) COLLATE "C" = ANY ($9::text[]))
         OFFSET 0) s ON true$q$,
    v_consultas)
  USING lower(p_rda), p_prevision, v_profesionales, p_centro, p_desde, p_hasta,
        v_en_diagnostico, v_en_notas, v_claves;
END
$_$;


ALTER FUNCTION public.tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_vistos integer[], p_en_diagnostico text[], p_en_notas text[]) OWNER TO tervalon_esquema;

--
-- Name: tv_consultas_del_informe(text, text, integer, integer, integer, timestamp without time zone, timestamp without time zone, text[], text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_en_diagnostico text[] DEFAULT NULL::text[], p_en_notas text[] DEFAULT NULL::text[]) RETURNS TABLE(ficha_paciente integer, fecha_consulta timestamp without time zone, codigo_profesional integer, codigo_centro integer, nombre_paciente text, rut_paciente integer, vrut_paciente text, codigo_prevision integer, nombre_prevision text, telefono1_paciente text, email_paciente text, ocupacion_paciente text, anamnesis text, indicaciones text, diagnostico text)
    LANGUAGE sql STABLE
    AS $$
  SELECT * FROM tv_consultas_de_la_red(p_rda, p_centro, p_profesional, p_prevision, p_desde,
                                       p_hasta,
                                       tv_profesionales_del_informe(p_formulario, p_rda,
                                                                    p_centro),
                                       p_en_diagnostico, p_en_notas);
$$;


ALTER FUNCTION public.tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_en_diagnostico text[], p_en_notas text[]) OWNER TO tervalon_esquema;

--
-- Name: tv_crea_zoom_del_menu(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  IF p_ventana IS DISTINCT FROM 'FRmenu' OR tv_login() IS NULL
     OR p_login::citext IS DISTINCT FROM tv_login() THEN
    RETURN;
  END IF;
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  VALUES (tv_login(), 'FRmenu', p_computador, 100)
  ON CONFLICT (login, nombre_formulario, nombre_computador) DO NOTHING;
END
$$;


ALTER FUNCTION public.tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text) OWNER TO tervalon_esquema;

--
-- Name: tv_cruces_de_nombre(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cruces_de_nombre(p_red text, p_texto text) RETURNS text[]
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
  SELECT coalesce(array_agg(DISTINCT left(md5(p_red), 6) || ':' || substr(p_texto, i.n - 2, 4)),
                  '{}')
  FROM generate_series(3, length(p_texto) - 1) AS i(n)
  WHERE substr(p_texto COLLATE "C", i.n - 2, 4)
        ~ '^[0-9a-zA-Z\u0080-\uFFFF]{2} [0-9a-zA-Z\u0080-\uFFFF]$'
$_$;


ALTER FUNCTION public.tv_cruces_de_nombre(p_red text, p_texto text) OWNER TO tervalon_esquema;

--
-- Name: tv_cuenta_de_usuario(); Type: FUNCTION; Schema: public; Owner: tv_cuentas
--

CREATE FUNCTION public.tv_cuenta_de_usuario() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $_$
DECLARE
  v_verificador text := NULLIF(NEW.clave, '');
BEGIN
  IF v_verificador IS NOT NULL AND v_verificador !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    v_verificador := NULL;
  END IF;
  NEW.clave := '';
  IF TG_OP = 'INSERT' THEN
    NEW.rol := tv_nombre_de_rol();
    EXECUTE format('CREATE ROLE %I LOGIN IN ROLE tv_usuarios', NEW.rol);
    NEW.con_clave := false;
    -- Rows of finished transactions serve nobody any more.
    DELETE FROM cuentas_de_la_transaccion WHERE transaccion <> pg_current_xact_id();
    INSERT INTO cuentas_de_la_transaccion(login, transaccion, arranque)
    VALUES (NEW.login, pg_current_xact_id(), pg_postmaster_start_time())
    ON CONFLICT (login) DO UPDATE
    SET transaccion = EXCLUDED.transaccion, arranque = EXCLUDED.arranque;
  ELSE
    NEW.rol := OLD.rol;
    NEW.con_clave := OLD.con_clave;
    -- The first password of an account made earlier in this same transaction (the demo
    -- loader, an account window writing the row and then its password) needs no more rights.
    IF v_verificador IS NOT NULL AND NOT (
        (NOT OLD.con_clave AND tv_cuenta_nueva(OLD.login::text))
        OR tv_puede_fijar_clave(OLD.rol, OLD.login)) THEN
      RAISE EXCEPTION 'No estás autorizado para cambiar la contraseña de otro usuario.'
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  IF v_verificador IS NOT NULL THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', NEW.rol, v_verificador);
    NEW.con_clave := true;
  END IF;
  RETURN NEW;
END
$_$;


ALTER FUNCTION public.tv_cuenta_de_usuario() OWNER TO tv_cuentas;

--
-- Name: tv_cuenta_nueva(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cuenta_nueva(p_login text) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT EXISTS (SELECT 1 FROM cuentas_de_la_transaccion c
                 WHERE c.login = p_login::citext
                   AND c.transaccion = pg_current_xact_id_if_assigned()
                   AND c.arranque = pg_postmaster_start_time());
$$;


ALTER FUNCTION public.tv_cuenta_nueva(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_cuentas_administradas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cuentas_administradas() RETURNS text[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_redes citext[] := tv_redes_administradas();
BEGIN
  IF cardinality(v_redes) = 0 THEN
    RETURN '{}';
  END IF;
  RETURN ARRAY(
    SELECT lower(c::text) COLLATE "C"
    FROM tv_cuentas_solo_en(ARRAY(
      SELECT ru.login FROM redes_de_atencion_usuario ru WHERE ru.rda_nombre = ANY (v_redes)
      UNION ALL
      SELECT u.login FROM usuarios u
      WHERE NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = u.login)
      UNION ALL
      SELECT p.login FROM parametros_de_usuarios p
      WHERE NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = p.login)),
      v_redes) AS c);
END
$$;


ALTER FUNCTION public.tv_cuentas_administradas() OWNER TO tervalon_esquema;

--
-- Name: tv_cuentas_de_mis_redes(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cuentas_de_mis_redes() RETURNS SETOF public.citext
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY (tv_redes());
END
$$;


ALTER FUNCTION public.tv_cuentas_de_mis_redes() OWNER TO tervalon_esquema;

--
-- Name: tv_cuentas_solo_en(public.citext[], public.citext[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cuentas_solo_en(p_logins public.citext[], p_redes public.citext[]) RETURNS SETOF public.citext
    LANGUAGE sql STABLE
    AS $$
  SELECT DISTINCT l.login
  FROM unnest(p_logins) AS l(login)
  WHERE cardinality(p_redes) > 0
    AND NOT EXISTS (SELECT 1 FROM public.redes_de_atencion_usuario ru
                    WHERE ru.login OPERATOR(public.=) l.login
                      AND ru.rda_nombre OPERATOR(public.<>) ALL (p_redes));
$$;


ALTER FUNCTION public.tv_cuentas_solo_en(p_logins public.citext[], p_redes public.citext[]) OWNER TO tervalon_esquema;

--
-- Name: tv_cuentas_visibles(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_cuentas_visibles() RETURNS text[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_redes text[] := ARRAY(SELECT lower(r::text) COLLATE "C" FROM unnest(tv_redes()) r);
BEGIN
  RETURN ARRAY(SELECT lower(tv_login()::text) COLLATE "C"
               UNION
               SELECT lower(ru.login::text) COLLATE "C"
               FROM redes_de_atencion_usuario ru
               WHERE (lower(ru.rda_nombre::text) COLLATE "C") = ANY (v_redes));
END
$$;


ALTER FUNCTION public.tv_cuentas_visibles() OWNER TO tervalon_esquema;

--
-- Name: tv_diagnosticos_de_la_red(text, integer, integer, integer[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer, p_vistos integer[]) RETURNS TABLE(memo text)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_custom_plan'
    AS $$
DECLARE
  v_desde timestamp := CASE WHEN p_ano = 0 THEN '-infinity' ELSE make_date(p_ano, 1, 1) END;
  v_hasta timestamp := CASE WHEN p_ano = 0 THEN 'infinity' ELSE make_date(p_ano + 1, 1, 1) END;
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
    RETURN;
  END IF;
  IF p_profesional = 0 THEN
    RETURN QUERY
    SELECT DISTINCT btrim(c.diagnostico)
    FROM consultas_paciente c
    JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
    WHERE f.rda_nombre = p_rda::citext
      AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
      AND (p_ano = 0 OR (c.fecha_consulta >= v_desde AND c.fecha_consulta < v_hasta))
      AND btrim(coalesce(c.diagnostico, '')) <> ''
    ORDER BY 1;
    RETURN;
  END IF;
  IF NOT (p_vistos IS NULL OR p_profesional = ANY (p_vistos)) THEN
    RETURN;
  END IF;
  RETURN QUERY
  WITH RECURSIVE d AS (
    (SELECT md5(btrim(c.diagnostico)) AS clave, btrim(c.diagnostico) AS texto
     FROM consultas_paciente c
     JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
     WHERE c.codigo_profesional = p_profesional
       AND btrim(coalesce(c.diagnostico, '')) <> ''
       AND c.fecha_consulta >= v_desde AND c.fecha_consulta < v_hasta
       AND f.rda_nombre = p_rda::citext
     ORDER BY md5(btrim(c.diagnostico))
     LIMIT 1)
    UNION ALL
    SELECT s.clave, s.texto
    FROM d
    CROSS JOIN LATERAL (
      SELECT md5(btrim(c.diagnostico)) AS clave, btrim(c.diagnostico) AS texto
      FROM consultas_paciente c
      JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
      WHERE c.codigo_profesional = p_profesional
        AND btrim(coalesce(c.diagnostico, '')) <> ''
        AND md5(btrim(c.diagnostico)) > d.clave
        AND c.fecha_consulta >= v_desde AND c.fecha_consulta < v_hasta
        AND f.rda_nombre = p_rda::citext
      ORDER BY md5(btrim(c.diagnostico))
      LIMIT 1) s
  )
  SELECT d.texto FROM d ORDER BY 1;
END
$$;


ALTER FUNCTION public.tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer, p_vistos integer[]) OWNER TO tervalon_esquema;

--
-- Name: tv_direccion_cliente(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_direccion_cliente() RETURNS text
    LANGUAGE sql STABLE
    AS $$
  SELECT COALESCE(host(inet_client_addr()), 'local');
$$;


ALTER FUNCTION public.tv_direccion_cliente() OWNER TO tervalon_esquema;

--
-- Name: tv_edita_listas_nutricionales(public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_edita_listas_nutricionales(p_red public.citext) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT p_red = ANY (tv_redes())
     AND COALESCE(sp_nivelenformulario(tv_login()::text, 'FRtablas', p_red::text), 0) > 0;
$$;


ALTER FUNCTION public.tv_edita_listas_nutricionales(p_red public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_edita_profesional(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_edita_profesional(p_codigo integer) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT p_codigo IN (SELECT tv_profesionales_de_sesion())
      OR (EXISTS (SELECT 1 FROM profesionales_de_red r WHERE r.codigo_profesional = p_codigo)
          AND NOT EXISTS (
            SELECT 1 FROM profesionales_de_red r
            WHERE r.codigo_profesional = p_codigo
              AND NOT (coalesce(r.rda_nombre = ANY (tv_redes()), false)
                       AND coalesce(sp_nivelenformulario(tv_login()::text, 'FRprofesionales',
                                                         r.rda_nombre::text), 0) > 4)));
$$;


ALTER FUNCTION public.tv_edita_profesional(p_codigo integer) OWNER TO tervalon_esquema;

--
-- Name: tv_entrada_exitosa(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_entrada_exitosa() RETURNS void
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  DELETE FROM entradas_fallidas WHERE login = tv_login() AND direccion = tv_direccion_cliente();
$$;


ALTER FUNCTION public.tv_entrada_exitosa() OWNER TO tervalon_esquema;

--
-- Name: tv_entrada_fallida(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_entrada_fallida(p_login text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_rol text;
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario');
  v_rol := (SELECT u.rol FROM usuarios u WHERE u.login = p_login::citext);
  PERFORM tv_a_paso_humano('tv_entrada_fallida');
  FOR i IN 1..10 LOOP
    PERFORM tv_recoge_entradas_fallidas();
    EXIT WHEN v_rol IS NULL OR EXISTS (
      SELECT 1 FROM registro_de_entradas_fallidas r
      WHERE r.login = p_login::citext AND r.momento > now() - interval '10 seconds');
    PERFORM pg_sleep(0.02);
  END LOOP;
END
$$;


ALTER FUNCTION public.tv_entrada_fallida(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_entradas_fallidas_de_la_red(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_entradas_fallidas_de_la_red(p_red text) RETURNS TABLE(momento timestamp with time zone, login public.citext, nombre text, direccion text, intentos integer, motivo text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF NOT COALESCE(tv_administra_red(p_red::citext), false) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el administrador de la red de atención ve sus entradas fallidas.';
  END IF;
  PERFORM tv_recoge_entradas_fallidas();
  RETURN QUERY
  SELECT * FROM (
    SELECT r.momento, r.login, u.nombre::text, COALESCE(host(r.direccion), 'local'), 1,
           'Contraseña rechazada'::text
    FROM registro_de_entradas_fallidas r
    JOIN usuarios u ON u.login = r.login
    WHERE r.momento > now() - interval '30 days'
      AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                  WHERE ru.login = r.login AND ru.rda_nombre = p_red::citext)
    UNION ALL
    SELECT e.ultimo_intento, e.login, u.nombre::text, NULLIF(e.direccion, ''), e.intentos,
           'Pedido de entrada sin ingreso'::text
    FROM entradas_fallidas e
    JOIN usuarios u ON u.login = e.login
    WHERE EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                  WHERE ru.login = e.login AND ru.rda_nombre = p_red::citext)) t
  ORDER BY 1 DESC
  LIMIT 500;
END
$$;


ALTER FUNCTION public.tv_entradas_fallidas_de_la_red(p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_escribe_evaluacion_nutricional(integer, integer, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer, p_centro integer) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = p_ficha)
     AND p_profesional = tv_profesional_en_ficha(tv_login(), p_ficha)
     AND p_centro = ANY (tv_centros());
$$;


ALTER FUNCTION public.tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer, p_centro integer) OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_adjuntos(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_adjuntos() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_pdf boolean := TG_TABLE_NAME = 'detalle_pdfs';
  v_login text[];
  v_ficha integer[];
  v_bytes bigint[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.login_minusculas), array_agg(n.ficha_paciente), array_agg(n.largo)
    INTO v_login, v_ficha, v_bytes FROM nuevas n;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.login_minusculas), array_agg(o.ficha_paciente), array_agg(-o.largo)
    INTO v_login, v_ficha, v_bytes FROM viejas o;
  ELSE
    SELECT array_agg(c.login), array_agg(c.ficha), array_agg(c.b)
    INTO v_login, v_ficha, v_bytes
    FROM (SELECT n.login_minusculas AS login, n.ficha_paciente AS ficha, n.largo AS b
          FROM nuevas n
          UNION ALL
          SELECT o.login_minusculas, o.ficha_paciente, -o.largo FROM viejas o) c;
  END IF;
  IF v_login IS NOT NULL THEN
    PERFORM tv_espacio_suma_adjuntos(v_login, v_ficha, v_bytes, v_pdf);
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_adjuntos() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_adjuntos_completo(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_adjuntos_completo() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  DELETE FROM espacio_de_adjuntos;
  INSERT INTO espacio_de_adjuntos (login_minusculas, red, bytes_imagenes, bytes_pdfs)
  SELECT d.login, f.red_busqueda, coalesce(sum(d.b) FILTER (WHERE NOT d.pdf), 0),
         coalesce(sum(d.b) FILTER (WHERE d.pdf), 0)
  FROM (SELECT a.login_minusculas AS login, a.ficha_paciente AS ficha, a.largo AS b,
               false AS pdf FROM detalle_imagenes a
        UNION ALL
        SELECT a.login_minusculas, a.ficha_paciente, a.largo, true FROM detalle_pdfs a) d
  LEFT JOIN ficha_paciente f ON f.ficha_paciente = d.ficha
  WHERE d.login IS NOT NULL AND (d.ficha IS NULL OR f.red_busqueda IS NOT NULL)
  GROUP BY d.login, f.red_busqueda;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_adjuntos_completo() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_adjuntos_por_ficha(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_adjuntos_por_ficha() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_antes integer[];
  v_ahora integer[];
  v_login_i text[];
  v_ficha_i integer[];
  v_bytes_i bigint[];
  v_login_p text[];
  v_ficha_p integer[];
  v_bytes_p bigint[];
BEGIN
  -- Only the records whose key or network changed.
  IF TG_OP = 'INSERT' THEN
    v_ahora := ARRAY(SELECT n.ficha_paciente FROM nuevas n WHERE n.red_busqueda IS NOT NULL);
  ELSIF TG_OP = 'DELETE' THEN
    v_antes := ARRAY(SELECT o.ficha_paciente FROM viejas o WHERE o.red_busqueda IS NOT NULL);
  ELSE
    v_antes := ARRAY(SELECT x.ficha_paciente
                     FROM (SELECT o.ficha_paciente, o.red_busqueda FROM viejas o
                           EXCEPT SELECT n.ficha_paciente, n.red_busqueda FROM nuevas n) x
                     WHERE x.red_busqueda IS NOT NULL);
    v_ahora := ARRAY(SELECT x.ficha_paciente
                     FROM (SELECT n.ficha_paciente, n.red_busqueda FROM nuevas n
                           EXCEPT SELECT o.ficha_paciente, o.red_busqueda FROM viejas o) x
                     WHERE x.red_busqueda IS NOT NULL);
  END IF;
  IF cardinality(v_antes) > 0 THEN
    -- Taken away at the networks the records had.
    WITH o AS (SELECT v.ficha_paciente, v.red_busqueda AS red FROM viejas v
               WHERE v.ficha_paciente = ANY (v_antes)),
    d AS (SELECT a.login_minusculas AS login, o.red, a.largo AS b, false AS pdf
          FROM detalle_imagenes a JOIN o ON a.ficha_paciente = o.ficha_paciente
          UNION ALL
          SELECT a.login_minusculas, o.red, a.largo, true
          FROM detalle_pdfs a JOIN o ON a.ficha_paciente = o.ficha_paciente)
    INSERT INTO espacio_de_adjuntos AS t (login_minusculas, red, bytes_imagenes, bytes_pdfs)
    SELECT d.login, d.red, -coalesce(sum(d.b) FILTER (WHERE NOT d.pdf), 0)::bigint,
           -coalesce(sum(d.b) FILTER (WHERE d.pdf), 0)::bigint
    FROM d WHERE d.login IS NOT NULL
    GROUP BY d.login, d.red
    ORDER BY d.login, d.red
    ON CONFLICT ON CONSTRAINT espacio_de_adjuntos_clave DO UPDATE
      SET bytes_imagenes = t.bytes_imagenes + EXCLUDED.bytes_imagenes,
          bytes_pdfs = t.bytes_pdfs + EXCLUDED.bytes_pdfs;
  END IF;
  IF cardinality(v_ahora) > 0 THEN
    -- Added at the networks they have now.
    SELECT array_agg(d.login) FILTER (WHERE NOT d.pdf), array_agg(d.ficha) FILTER (WHERE NOT d.pdf),
           array_agg(d.b) FILTER (WHERE NOT d.pdf), array_agg(d.login) FILTER (WHERE d.pdf),
           array_agg(d.ficha) FILTER (WHERE d.pdf), array_agg(d.b) FILTER (WHERE d.pdf)
    INTO v_login_i, v_ficha_i, v_bytes_i, v_login_p, v_ficha_p, v_bytes_p
    FROM (SELECT a.login_minusculas AS login, a.ficha_paciente AS ficha, a.largo AS b,
                 false AS pdf
          FROM detalle_imagenes a WHERE a.ficha_paciente = ANY (v_ahora)
          UNION ALL
          SELECT a.login_minusculas, a.ficha_paciente, a.largo, true
          FROM detalle_pdfs a WHERE a.ficha_paciente = ANY (v_ahora)) d;
    PERFORM tv_espacio_suma_adjuntos(v_login_i, v_ficha_i, v_bytes_i, false);
    PERFORM tv_espacio_suma_adjuntos(v_login_p, v_ficha_p, v_bytes_p, true);
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_adjuntos_por_ficha() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_consulta(integer, timestamp without time zone); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp without time zone) RETURNS TABLE(largo bigint)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT pg_column_size(c.*)::bigint FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
$$;


ALTER FUNCTION public.tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp without time zone) OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_consultas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_consultas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_prof integer[];
  v_ficha integer[];
  v_n integer[];
  v_bytes bigint[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.codigo_profesional), array_agg(n.ficha_paciente), array_agg(1),
           array_agg(k.largo)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM nuevas n CROSS JOIN LATERAL tv_espacio_de_consulta(n.ficha_paciente, n.fecha_consulta) k;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.codigo_profesional), array_agg(o.ficha_paciente), array_agg(-1),
           array_agg(-o.largo)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM (SELECT v.codigo_profesional, v.ficha_paciente, pg_column_size(v.*)::bigint AS largo
          FROM viejas v OFFSET 0) o;
  ELSE
    SELECT array_agg(u.prof), array_agg(u.ficha), array_agg(u.n), array_agg(u.b)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM (SELECT n.codigo_profesional AS prof, n.ficha_paciente AS ficha, 1 AS n, k.largo AS b
          FROM nuevas n
          CROSS JOIN LATERAL tv_espacio_de_consulta(n.ficha_paciente, n.fecha_consulta) k
          UNION ALL
          SELECT o.codigo_profesional, o.ficha_paciente, -1, -o.largo
          FROM (SELECT v.codigo_profesional, v.ficha_paciente, pg_column_size(v.*)::bigint AS largo
                FROM viejas v OFFSET 0) o) u;
  END IF;
  IF v_prof IS NOT NULL THEN
    PERFORM tv_espacio_suma_consultas(v_prof, v_ficha, v_n, v_bytes);
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_consultas() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_fichas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_fichas() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                              bytes_consultas)
    SELECT a.codigo_profesional, c.red, sum(c.signo * c.largo)::bigint,
           sum(c.signo * a.bytes_consultas)::bigint
    FROM (SELECT o.ficha_paciente, o.red_busqueda AS red, o.largo, -1 AS signo
          FROM (SELECT v.ficha_paciente, v.red_busqueda, pg_column_size(v.*)::bigint AS largo
                FROM viejas v OFFSET 0) o
          UNION ALL
          SELECT n.ficha_paciente, n.red_busqueda, k.largo, 1
          FROM nuevas n
          CROSS JOIN LATERAL (SELECT pg_column_size(f.*)::bigint AS largo FROM ficha_paciente f
                              WHERE f.ficha_paciente = n.ficha_paciente OFFSET 0) k) c
    JOIN espacio_fichas_atendidas a ON a.ficha_paciente = c.ficha_paciente
    GROUP BY a.codigo_profesional, c.red
    HAVING sum(c.signo * c.largo) <> 0 OR sum(c.signo * a.bytes_consultas) <> 0
    ORDER BY a.codigo_profesional, c.red
    ON CONFLICT (codigo_profesional, red) DO UPDATE
      SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
          bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;
  ELSE
    WITH quita AS (
      DELETE FROM espacio_fichas_atendidas a
      USING (SELECT v.ficha_paciente, v.red_busqueda, pg_column_size(v.*)::bigint AS largo
             FROM viejas v OFFSET 0) o
      WHERE a.ficha_paciente = o.ficha_paciente
        AND NOT EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = o.ficha_paciente)
      RETURNING a.codigo_profesional, a.bytes_consultas, o.red_busqueda AS red, o.largo)
    INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                              bytes_consultas)
    SELECT q.codigo_profesional, q.red, -sum(q.largo)::bigint, -sum(q.bytes_consultas)::bigint
    FROM quita q GROUP BY q.codigo_profesional, q.red
    ORDER BY q.codigo_profesional, q.red
    ON CONFLICT (codigo_profesional, red) DO UPDATE
      SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
          bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_fichas() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_de_logins(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_de_logins() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO espacio_por_login AS t (login, bytes)
    SELECT n.login, sum(k.largo)::bigint
    FROM nuevas n
    CROSS JOIN LATERAL (SELECT pg_column_size(l.*) AS largo FROM log_login l
                        WHERE l.id = n.id OFFSET 0) k
    WHERE n.login IS NOT NULL GROUP BY n.login
    ON CONFLICT (login) DO UPDATE SET bytes = t.bytes + EXCLUDED.bytes;
  ELSIF TG_OP = 'DELETE' THEN
    UPDATE espacio_por_login t SET bytes = t.bytes - d.bytes
    FROM (SELECT o.login, sum(o.largo)::bigint AS bytes
          FROM (SELECT v.login, pg_column_size(v.*) AS largo FROM viejas v OFFSET 0) o
          GROUP BY o.login) d
    WHERE t.login = d.login;
  ELSE
    INSERT INTO espacio_por_login AS t (login, bytes)
    SELECT u.login, sum(u.b)::bigint
    FROM (SELECT n.login, k.largo::bigint AS b
          FROM nuevas n
          CROSS JOIN LATERAL (SELECT pg_column_size(l.*) AS largo FROM log_login l
                              WHERE l.id = n.id OFFSET 0) k
          UNION ALL
          SELECT o.login, -o.largo
          FROM (SELECT v.login, pg_column_size(v.*)::bigint AS largo FROM viejas v OFFSET 0) o) u
    WHERE u.login IS NOT NULL GROUP BY u.login
    ON CONFLICT (login) DO UPDATE SET bytes = t.bytes + EXCLUDED.bytes;
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_de_logins() OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_suma_adjuntos(text[], integer[], bigint[], boolean); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[], p_pdf boolean) RETURNS void
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  INSERT INTO espacio_de_adjuntos AS t (login_minusculas, red, bytes_imagenes, bytes_pdfs)
  SELECT d.login, d.red, CASE WHEN p_pdf THEN 0 ELSE sum(d.b) END::bigint,
         CASE WHEN p_pdf THEN sum(d.b) ELSE 0 END::bigint
  FROM (SELECT u.login, f.red, u.b
        FROM unnest(p_login, p_ficha, p_bytes) AS u(login, ficha, b)
        LEFT JOIN LATERAL (SELECT k.red_busqueda AS red FROM ficha_paciente k
                           WHERE k.ficha_paciente = u.ficha) f ON true
        WHERE u.login IS NOT NULL AND (u.ficha IS NULL OR f.red IS NOT NULL)) d
  GROUP BY d.login, d.red
  HAVING sum(d.b) <> 0
  ORDER BY d.login, d.red
  ON CONFLICT ON CONSTRAINT espacio_de_adjuntos_clave DO UPDATE
    SET bytes_imagenes = t.bytes_imagenes + EXCLUDED.bytes_imagenes,
        bytes_pdfs = t.bytes_pdfs + EXCLUDED.bytes_pdfs;
$$;


ALTER FUNCTION public.tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[], p_pdf boolean) OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_suma_consultas(integer[], integer[], integer[], bigint[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[], p_n integer[], p_bytes bigint[]) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  WITH d AS (
    SELECT u.prof, u.ficha, sum(u.n)::integer AS n, sum(u.b)::bigint AS b
    FROM unnest(p_prof, p_ficha, p_n, p_bytes) AS u(prof, ficha, n, b)
    WHERE u.prof IS NOT NULL
    GROUP BY u.prof, u.ficha),
  x AS MATERIALIZED (
    SELECT d.prof, d.ficha, d.n, d.b, f.red AS red, f.largo, coalesce(a.consultas, 0) AS antes
    FROM d
    CROSS JOIN LATERAL (SELECT k.red_busqueda AS red, pg_column_size(k.*) AS largo
                        FROM ficha_paciente k WHERE k.ficha_paciente = d.ficha OFFSET 0) f
    LEFT JOIN espacio_fichas_atendidas a
      ON a.codigo_profesional = d.prof AND a.ficha_paciente = d.ficha),
  cuenta AS (
    INSERT INTO espacio_fichas_atendidas AS a (codigo_profesional, ficha_paciente, consultas,
                                               bytes_consultas)
    SELECT x.prof, x.ficha, x.n, x.b FROM x ORDER BY x.prof, x.ficha
    ON CONFLICT (codigo_profesional, ficha_paciente) DO UPDATE
      SET consultas = a.consultas + EXCLUDED.consultas,
          bytes_consultas = a.bytes_consultas + EXCLUDED.bytes_consultas)
  INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                            bytes_consultas)
  SELECT x.prof, x.red,
         sum(CASE WHEN x.antes <= 0 AND x.antes + x.n > 0 THEN x.largo
                  WHEN x.antes > 0 AND x.antes + x.n <= 0 THEN -x.largo
                  ELSE 0 END)::bigint,
         sum(x.b)::bigint
  FROM x GROUP BY x.prof, x.red
  ORDER BY x.prof, x.red
  ON CONFLICT (codigo_profesional, red) DO UPDATE
    SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
        bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;

  DELETE FROM espacio_fichas_atendidas a
  USING unnest(p_prof, p_ficha) AS u(prof, ficha)
  WHERE a.codigo_profesional = u.prof AND a.ficha_paciente = u.ficha AND a.consultas <= 0;
END
$$;


ALTER FUNCTION public.tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[], p_n integer[], p_bytes bigint[]) OWNER TO tervalon_esquema;

--
-- Name: tv_espacio_vaciado(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espacio_vaciado() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF TG_TABLE_NAME = 'log_login' THEN
    DELETE FROM espacio_por_login;
  ELSE
    DELETE FROM espacio_fichas_atendidas;
    DELETE FROM espacio_por_profesional;
  END IF;
  RETURN NULL;
END
$$;


ALTER FUNCTION public.tv_espacio_vaciado() OWNER TO tervalon_esquema;

--
-- Name: especialidades; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.especialidades (
    esp_id integer NOT NULL,
    esp_nombre text NOT NULL
);


ALTER TABLE public.especialidades OWNER TO tervalon_esquema;

--
-- Name: vespecialidades; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vespecialidades WITH (security_invoker='true') AS
 SELECT especialidades.esp_id,
    especialidades.esp_nombre
   FROM public.especialidades;


ALTER TABLE public.vespecialidades OWNER TO tervalon_esquema;

--
-- Name: tv_especialidades_de_registro(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_especialidades_de_registro() RETURNS SETOF public.vespecialidades
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT * FROM vespecialidades;
$$;


ALTER FUNCTION public.tv_especialidades_de_registro() OWNER TO tervalon_esquema;

--
-- Name: tv_espera_de_entrada(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_espera_de_entrada(p_intentos integer) RETURNS double precision
    LANGUAGE sql IMMUTABLE
    AS $$
  SELECT CASE WHEN p_intentos < 3 THEN 0
              ELSE least(4.0, 0.5 * power(2, least(p_intentos - 3, 10))) END;
$$;


ALTER FUNCTION public.tv_espera_de_entrada(p_intentos integer) OWNER TO tervalon_esquema;

--
-- Name: tv_exige_profesional_de_la_red(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_exige_profesional_de_la_red() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.codigo_centro IS NOT DISTINCT FROM OLD.codigo_centro
     AND NEW.codigo_profesional IS NOT DISTINCT FROM OLD.codigo_profesional THEN
    RETURN NEW;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM centros_de_salud c
                 JOIN profesionales_de_red r ON r.rda_nombre = c.rda_nombre
                 WHERE c.codigo_centro = NEW.codigo_centro
                   AND r.codigo_profesional = NEW.codigo_profesional)
     AND NOT tv_sesion_de_instalador() THEN
    RAISE EXCEPTION 'El profesional no es de la red del centro.' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_exige_profesional_de_la_red() OWNER TO tervalon_esquema;

--
-- Name: tv_exige_red_de_sesion(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_exige_red_de_sesion(p_red text) RETURNS public.citext
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_login() IS NOT NULL AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'No perteneces a la red de atención "' || coalesce(p_red, '') || '".';
  END IF;
  RETURN p_red::citext;
END
$$;


ALTER FUNCTION public.tv_exige_red_de_sesion(p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_fallos_en_bitacora(text, bigint); Type: FUNCTION; Schema: public; Owner: tv_bitacora
--

CREATE FUNCTION public.tv_fallos_en_bitacora(p_archivo text, p_desde bigint) RETURNS TABLE(momento timestamp with time zone, rol text, direccion inet, hasta bigint)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
DECLARE
  v_carpeta text := regexp_replace(COALESCE(pg_current_logfile('stderr'), ''), '/[^/]*$', '');
  v_limite constant integer := 8388608;
  v_inicio bigint := greatest(p_desde, 0);
  v_datos bytea;
  v_desde integer := 1;  -- first byte of the first whole line, within v_datos
  v_fin integer;
  v_ultima integer;
  v_lineas text[];
  v_parte text[];
BEGIN
  IF v_carpeta = '' OR p_archivo !~ '^[A-Za-z0-9._-]+\.log$' THEN
    RETURN;
  END IF;
  -- One byte before the start tells whether the reading starts a line.
  IF v_inicio > 0 THEN
    v_inicio := v_inicio - 1;
  END IF;
  v_datos := pg_read_binary_file(v_carpeta || '/' || p_archivo, v_inicio, v_limite, true);
  IF v_datos IS NULL THEN
    RETURN;
  END IF;
  IF p_desde > 0 THEN
    IF length(v_datos) = 0 THEN
      v_desde := 2;  -- nothing since the last reading
    ELSIF get_byte(v_datos, 0) = 10 THEN
      v_desde := 2;
    ELSE
      -- The last reading stopped inside a long line: its rest is no line of its own.
      v_desde := position('\x0a'::bytea IN v_datos) + 1;
      IF v_desde = 1 THEN
        v_desde := length(v_datos) + 1;
      END IF;
    END IF;
  END IF;
  -- Up to the last whole line; a line longer than 64 kB is read as it stands, a shorter one
  -- not yet ended waits for the next reading. A full reading leaves its last line for the
  -- next one, which sees what follows it.
  v_fin := length(v_datos);
  WHILE v_fin >= v_desde AND get_byte(v_datos, v_fin - 1) <> 10
        AND length(v_datos) - v_fin < 65536 LOOP
    v_fin := v_fin - 1;
  END LOOP;
  IF length(v_datos) - v_fin >= 65536 THEN
    v_fin := length(v_datos);
  ELSIF v_fin < v_desde THEN
    v_fin := v_desde - 1;
  ELSIF length(v_datos) = v_limite THEN
    v_ultima := v_fin - 1;
    WHILE v_ultima >= v_desde AND get_byte(v_datos, v_ultima - 1) <> 10 LOOP
      v_ultima := v_ultima - 1;
    END LOOP;
    IF v_ultima >= v_desde THEN
      v_fin := v_ultima;
    END IF;
  END IF;
  hasta := v_inicio + v_fin;
  -- LATIN1 reads any byte: a line cut in the middle of a letter does not stop the reading
  -- (the quotes of a Spanish message, « and », are two bytes each then).
  IF v_fin >= v_desde THEN
    v_lineas := string_to_array(
      convert_from(substring(v_datos FROM v_desde FOR v_fin - v_desde + 1), 'LATIN1'), E'\n');
  END IF;
  FOR i IN 1..COALESCE(array_length(v_lineas, 1), 0) LOOP
    CONTINUE WHEN v_lineas[i] NOT LIKE '% 28P01 FATAL:  %';
    v_parte := regexp_match(v_lineas[i],
      '^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? \S+) \[\d+\] ([0-9A-Fa-f.:]+|\[local\]) '
      '28P01 FATAL:  [^"\u00C2]*(?:"|\u00C2\u00AB)([A-Za-z0-9_]+)(?:"|\u00C2\u00BB)$');
    CONTINUE WHEN v_parte IS NULL;
    -- The quoted name went on in the next line: it was not this role's.
    CONTINUE WHEN i < array_length(v_lineas, 1) AND left(v_lineas[i + 1], 1) = E'\t';
    BEGIN
      momento := least(v_parte[1]::timestamptz, clock_timestamp());
    EXCEPTION WHEN others THEN
      momento := clock_timestamp();
    END;
    rol := v_parte[3];
    BEGIN
      direccion := NULLIF(v_parte[2], '[local]')::inet;
    EXCEPTION WHEN others THEN
      direccion := NULL;
    END;
    RETURN NEXT;
  END LOOP;
  momento := NULL;
  rol := NULL;
  direccion := NULL;
  RETURN NEXT;
END
$_$;


ALTER FUNCTION public.tv_fallos_en_bitacora(p_archivo text, p_desde bigint) OWNER TO tv_bitacora;

--
-- Name: tv_fechas_en_rango(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_fechas_en_rango() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_nueva jsonb := to_jsonb(NEW);
  v_vieja jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) END;
  v_hoy constant date := current_date;
  v_fecha date;
  v_ultima date;
  f record;
BEGIN
  FOR f IN
    SELECT columna, descripcion, es_nacimiento FROM fechas_vigiladas
    WHERE tabla = TG_TABLE_NAME ORDER BY columna
  LOOP
    CONTINUE WHEN v_nueva ->> f.columna IS NULL;
    CONTINUE WHEN v_vieja IS NOT NULL AND (v_nueva -> f.columna) = (v_vieja -> f.columna);
    -- A timestamp's text reads as its day; infinity and BC dates read as themselves.
    v_fecha := (v_nueva ->> f.columna)::date;
    v_ultima := CASE WHEN f.es_nacimiento THEN v_hoy ELSE (v_hoy + interval '10 years')::date END;
    IF v_fecha < DATE '1900-01-01' OR v_fecha > v_ultima OR NOT isfinite(v_fecha) THEN
      RAISE EXCEPTION USING ERRCODE = '23514', TABLE = TG_TABLE_NAME, COLUMN = f.columna,
        MESSAGE = upper(left(f.descripcion, 1)) || substr(f.descripcion, 2)
                  || ' está fuera del rango permitido.';
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_fechas_en_rango() OWNER TO tervalon_esquema;

--
-- Name: tv_ficha_del_paciente(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_ficha_del_paciente(p_rut integer, p_rda text) RETURNS TABLE(login_paciente text, nombre_paciente text, nombre_social text, fecnac_paciente date, direccion_paciente text, nombre_comuna text, nombre_ocupacion text, ficha_historica text, email_paciente text, telefono1_paciente text, telefono2_paciente text, ficha_paciente integer, fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer, partos integer, abortos integer, foto text, tipo_de_sangre text, codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer, codigo_tabaco integer, codigo_oh integer, version integer, licencias integer)
    LANGUAGE sql
    AS $$
  SELECT d.*,
         (SELECT count(*) FROM licencias_consulta l
          WHERE l.ficha_paciente = d.ficha_paciente)::integer
  FROM sp_traedatospaciente(p_rut, p_rda) d;
$$;


ALTER FUNCTION public.tv_ficha_del_paciente(p_rut integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: tv_ficha_existe(integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_ficha_existe(p_ficha integer) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = ANY (tv_redes()));
$$;


ALTER FUNCTION public.tv_ficha_existe(p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: tv_fila_de_su_autor(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_fila_de_su_autor() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_antes jsonb;
  v_despues jsonb;
  i integer;
BEGIN
  IF NOT tv_cambio_de_usuario() THEN
    RETURN NEW;
  END IF;
  v_antes := to_jsonb(OLD);
  v_despues := to_jsonb(NEW);
  IF TG_ARGV[0] <> '' AND (v_antes ->> TG_ARGV[0])::citext IS DISTINCT FROM tv_login() THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = TG_ARGV[1];
  END IF;
  FOR i IN 3 .. TG_NARGS - 1 LOOP
    IF (v_antes -> TG_ARGV[i]) IS DISTINCT FROM (v_despues -> TG_ARGV[i]) THEN
      RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = TG_ARGV[2];
    END IF;
  END LOOP;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_fila_de_su_autor() OWNER TO tervalon_esquema;

--
-- Name: tv_graba_consulta_completa(integer, timestamp without time zone, integer, integer, integer, text, text, text, integer, text, text, text, text, text, numeric, numeric, numeric, text, text, text, text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_graba_consulta_completa(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text, p_motivo text) RETURNS integer
    LANGUAGE plpgsql
    AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  g record;
  -- The vital signs go only into a record of the network the user is working in.
  v_signos boolean := EXISTS (SELECT 1 FROM ficha_paciente f
                              WHERE f.ficha_paciente = p_ficha
                                AND f.rda_nombre = p_rda::citext);
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  g := tv_consulta_grabable(p_ficha, p_fecha, p_profesional, v_login, p_version);
  IF g.grabable <> 1 THEN
    RETURN g.grabable;
  END IF;
  IF g.existe THEN
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = v_login,
        temperatura_axilar = CASE WHEN v_signos THEN p_temperatura ELSE c.temperatura_axilar END,
        hgt = CASE WHEN v_signos THEN p_hgt ELSE c.hgt END,
        presion_arterial = CASE WHEN v_signos THEN p_presion ELSE c.presion_arterial END,
        pulso = CASE WHEN v_signos THEN p_pulso ELSE c.pulso END,
        saturometria = CASE WHEN v_signos THEN p_saturometria ELSE c.saturometria END,
        peso = CASE WHEN v_signos THEN p_peso ELSE c.peso END,
        talla = CASE WHEN v_signos THEN p_talla ELSE c.talla END,
        imc = CASE WHEN v_signos THEN p_imc ELSE c.imc END,
        anamnesis = p_anamnesis, examen_fisico = p_examen_fisico,
        indicaciones = p_indicaciones, diagnostico = p_diagnostico, motivo = p_motivo
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login, temperatura_axilar, hgt,
                                    presion_arterial, pulso, saturometria, peso, talla, imc,
                                    anamnesis, examen_fisico, indicaciones, diagnostico, motivo)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, v_login,
            CASE WHEN v_signos THEN p_temperatura END, CASE WHEN v_signos THEN p_hgt END,
            CASE WHEN v_signos THEN p_presion END, CASE WHEN v_signos THEN p_pulso END,
            CASE WHEN v_signos THEN p_saturometria END, CASE WHEN v_signos THEN p_peso END,
            CASE WHEN v_signos THEN p_talla END, CASE WHEN v_signos THEN p_imc END,
            p_anamnesis, p_examen_fisico, p_indicaciones, p_diagnostico, p_motivo);
  END IF;
  PERFORM tv_consulta_grabada(p_ficha, p_fecha, v_login);
  RETURN 1;
END;
$$;


ALTER FUNCTION public.tv_graba_consulta_completa(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text, p_motivo text) OWNER TO tervalon_esquema;

--
-- Name: tv_graba_ficha_paciente(integer, text, text, text, date, text, text, text, text, integer, integer, text, text, date, integer, integer, integer, integer, integer, text, text, text, text, integer, text, integer, text, text, integer, date, integer, integer, text, timestamp without time zone, text, text, boolean, bigint[], text[], bigint[], integer[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer, p_login text, p_fecha timestamp without time zone, p_computador text, p_accion text, p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[], p_ges integer[]) RETURNS TABLE(ficha_paciente integer, version integer, grabada integer)
    LANGUAGE plpgsql
    AS $$
#variable_conflict use_column
DECLARE
  g record;
  i integer;
BEGIN
  SELECT * INTO g FROM sp_grabafichapaciente(p_rut, p_vrut, p_nombre, p_sexo, p_fecnac,
    p_direccion, p_comuna, p_telefono1, p_telefono2, p_prevision, p_ecivil, p_ocupacion, p_email,
    p_fecing, p_tabaco, p_gestaciones, p_partos, p_abortos, p_oh, p_login_paciente, p_foto,
    p_antecedentes, p_rda, p_ficha, p_ficha_historica, p_rda_ficha, p_tipo_de_sangre,
    p_nombre_social, p_usu_id, p_hoy, p_region, p_version) s;
  IF g.grabada = 1 THEN
    PERFORM sp_grabalog_ficha_paciente(p_login, p_fecha, p_computador, g.ficha_paciente,
                                       p_accion);
    IF p_con_listas THEN
      FOR i IN 1 .. coalesce(array_length(p_alergias, 1), 0) LOOP
        IF coalesce(p_alergias[i], '') = '' THEN
          IF p_alergias_id[i] > 0 THEN
            DELETE FROM alergias_paciente a
            WHERE a.id = p_alergias_id[i] AND a.ficha_paciente = g.ficha_paciente;
          END IF;
        ELSE
          PERFORM sp_grabaalergiaspaciente(coalesce(p_alergias_id[i], 0), g.ficha_paciente,
                                           p_alergias[i], p_usu_id);
        END IF;
      END LOOP;
      FOR i IN 1 .. coalesce(array_length(p_ges, 1), 0) LOOP
        IF p_ges_id[i] >= 1 AND coalesce(p_ges[i], 0) = 0 THEN
          DELETE FROM ges_paciente x
          WHERE x.id = p_ges_id[i] AND x.ficha_paciente = g.ficha_paciente;
        ELSIF p_ges[i] > 0 THEN
          PERFORM sp_grabagespaciente(coalesce(p_ges_id[i], 0), g.ficha_paciente, p_ges[i],
                                      p_usu_id);
        END IF;
      END LOOP;
    END IF;
  END IF;
  RETURN QUERY SELECT g.ficha_paciente, g.version, g.grabada;
END
$$;


ALTER FUNCTION public.tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer, p_login text, p_fecha timestamp without time zone, p_computador text, p_accion text, p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[], p_ges integer[]) OWNER TO tervalon_esquema;

--
-- Name: tv_graba_log_cambios(text, text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_login() IS NOT NULL
     AND EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = p_ficha AND NOT f.rda_nombre = ANY (tv_redes())) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'La ficha ' || p_ficha || ' no es de tu red de atención.';
  END IF;
  INSERT INTO log_cambios (tipo_cambio, login, motivo_cambio, ficha_paciente)
  VALUES (p_tipo, coalesce(tv_login(), p_login::citext), coalesce(p_motivo, ''), p_ficha);
END
$$;


ALTER FUNCTION public.tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: tv_graba_zoom_del_menu(text, text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text, p_zoom integer) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  IF tv_login() IS NULL OR p_login::citext IS DISTINCT FROM tv_login() THEN
    RAISE EXCEPTION 'Solo se guarda el zoom del propio usuario, después de "Entrar".'
      USING ERRCODE = 'TV001';
  END IF;
  IF p_ventana IS DISTINCT FROM 'FRmenu' THEN
    RETURN;
  END IF;
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  VALUES (tv_login(), 'FRmenu', p_computador, p_zoom)
  ON CONFLICT (login, nombre_formulario, nombre_computador)
  DO UPDATE SET zoom_valor = EXCLUDED.zoom_valor;
END
$$;


ALTER FUNCTION public.tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text, p_zoom integer) OWNER TO tervalon_esquema;

--
-- Name: tv_incumplidas_por_nombre(text, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_incumplidas_por_nombre(p_nombre text, p_fecha date) RETURNS integer[]
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT coalesce(array_agg(l.id), '{}')
  FROM lista_de_espera l
  WHERE upper(coalesce(l.nombre_paciente, '')) = upper(p_nombre)
    AND l.codigo_estado IN (1, 7) AND l.fecha_lista < p_fecha
    AND (tv_sesion_sin_politicas() OR l.codigo_centro = ANY (tv_centros()));
$$;


ALTER FUNCTION public.tv_incumplidas_por_nombre(p_nombre text, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: tv_inicio_de_palabra(text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_inicio_de_palabra(p_texto text, p_palabra integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
  SELECT left((regexp_split_to_array(p_texto COLLATE "C",
                                     '[^0-9a-zA-Z\u0080-\uFFFF]+'))[p_palabra], 3)
$$;


ALTER FUNCTION public.tv_inicio_de_palabra(p_texto text, p_palabra integer) OWNER TO tervalon_esquema;

--
-- Name: tv_lee_la_red(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_lee_la_red(p_rda text) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT x.redes IS NULL OR coalesce(p_rda::citext = ANY (x.redes), false)
  FROM (SELECT tv_redes_legibles() AS redes) x;
$$;


ALTER FUNCTION public.tv_lee_la_red(p_rda text) OWNER TO tervalon_esquema;

--
-- Name: tv_licencia_del_profesional(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_licencia_del_profesional() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
  IF tv_cambio_de_usuario()
     AND (TG_OP <> 'INSERT' AND NOT tv_consulta_propia(OLD.ficha_paciente, OLD.fecha_consulta)
          OR TG_OP <> 'DELETE'
             AND NOT tv_consulta_propia(NEW.ficha_paciente, NEW.fecha_consulta)) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el profesional que atendió la consulta graba, cambia o elimina sus '
                'licencias médicas.';
  END IF;
  RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;


ALTER FUNCTION public.tv_licencia_del_profesional() OWNER TO tervalon_esquema;

--
-- Name: tv_limita_por_quien(text, integer, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_limita_por_quien(p_tipo text, p_maximo integer, p_mensaje_publico text, p_mensaje_usuario text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_publico boolean := NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER');
  -- solicitudes_publicas keeps the caller in its address column: an address, or a role.
  v_quien text := CASE WHEN v_publico THEN tv_direccion_cliente()
                       ELSE 'rol ' || session_user END;
BEGIN
  PERFORM pg_advisory_xact_lock(748204, hashtext(p_tipo || '/' || v_quien));
  DELETE FROM solicitudes_publicas WHERE momento < now() - interval '1 day';
  IF (SELECT count(*) FROM solicitudes_publicas s
      WHERE s.tipo = p_tipo AND s.direccion = v_quien
        AND s.momento > now() - interval '1 hour') >= p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = CASE WHEN v_publico THEN p_mensaje_publico ELSE p_mensaje_usuario END;
  END IF;
  INSERT INTO solicitudes_publicas (tipo, direccion) VALUES (p_tipo, v_quien);
END
$$;


ALTER FUNCTION public.tv_limita_por_quien(p_tipo text, p_maximo integer, p_mensaje_publico text, p_mensaje_usuario text) OWNER TO tervalon_esquema;

--
-- Name: tv_limita_registro_publico(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_limita_registro_publico() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF tv_sesion_de_instalador() THEN
    RETURN NEW;
  END IF;
  IF NEW.login = 'sistema'::citext THEN
    RAISE EXCEPTION 'Formato incorrecto del e-mail.' USING ERRCODE = 'TV001';
  END IF;
  PERFORM tv_limita_por_quien('registro',
    CASE WHEN pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
              AND COALESCE(tv_administra_cuentas(), false) THEN 30 ELSE 10 END,
    'Ya se registraron demasiadas cuentas desde esta dirección en la última hora. '
    'Vuelve a intentarlo más tarde.',
    'Ya se crearon demasiadas cuentas desde tu usuario en la última hora. '
    'Vuelve a intentarlo más tarde.');
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_limita_registro_publico() OWNER TO tervalon_esquema;

--
-- Name: tv_limita_solicitud(text, integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_limita_solicitud(p_tipo text, p_maximo integer, p_mensaje text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_direccion text := tv_direccion_cliente();
BEGIN
  PERFORM pg_advisory_xact_lock(748204, hashtext(p_tipo || '/' || v_direccion));
  DELETE FROM solicitudes_publicas WHERE momento < now() - interval '1 day';
  IF (SELECT count(*) FROM solicitudes_publicas s
      WHERE s.tipo = p_tipo AND s.direccion = v_direccion
        AND s.momento > now() - interval '1 hour') >= p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = p_mensaje;
  END IF;
  INSERT INTO solicitudes_publicas (tipo, direccion) VALUES (p_tipo, v_direccion);
END
$$;


ALTER FUNCTION public.tv_limita_solicitud(p_tipo text, p_maximo integer, p_mensaje text) OWNER TO tervalon_esquema;

--
-- Name: tv_login(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_login() RETURNS public.citext
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN (SELECT login FROM usuarios WHERE rol = tv_rol_de_sesion());
END
$$;


ALTER FUNCTION public.tv_login() OWNER TO tervalon_esquema;

--
-- Name: tv_login_de_sesion(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_login_de_sesion(p_login text) RETURNS public.citext
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN coalesce(tv_login(), p_login::citext);
END
$$;


ALTER FUNCTION public.tv_login_de_sesion(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_login_registrado(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_login_registrado(p_login text) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail');
  PERFORM tv_a_paso_humano('tv_login_registrado');
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE login = p_login::citext);
END
$$;


ALTER FUNCTION public.tv_login_registrado(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_logins_de_mis_redes(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_logins_de_mis_redes() RETURNS SETOF public.citext
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM unnest(tv_redes()) AS m(rda_nombre)
  JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = m.rda_nombre
  WHERE ru.rda_activo = 1 AND ru.rda_aceptado = 1;
END
$$;


ALTER FUNCTION public.tv_logins_de_mis_redes() OWNER TO tervalon_esquema;

--
-- Name: tv_logins_legibles(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_logins_legibles() RETURNS public.citext[]
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL
              ELSE array_prepend(tv_login(), ARRAY(SELECT tv_logins_de_mis_redes())) END;
$$;


ALTER FUNCTION public.tv_logins_legibles() OWNER TO tervalon_esquema;

--
-- Name: tv_nivel_de_sesion(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_nivel_de_sesion(p_red text, p_nivel text) RETURNS text
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_login citext := tv_login();
BEGIN
  IF v_login IS NULL THEN
    RETURN p_nivel;
  END IF;
  RETURN (SELECT n.nombre_nivel FROM redes_de_atencion_usuario ru
          JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
          WHERE ru.login = v_login AND ru.rda_nombre = p_red::citext
            AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;


ALTER FUNCTION public.tv_nivel_de_sesion(p_red text, p_nivel text) OWNER TO tervalon_esquema;

--
-- Name: tv_nombre_de_rol(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_nombre_de_rol() RETURNS text
    LANGUAGE plpgsql
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v text;
BEGIN
  LOOP
    SELECT 'tv' || d.oid::text || '_' || left(replace(gen_random_uuid()::text, '-', ''), 12)
      INTO v
    FROM pg_database d WHERE d.datname = current_database();
    EXIT WHEN NOT EXISTS (SELECT FROM pg_roles WHERE rolname = v);
  END LOOP;
  RETURN v;
END
$$;


ALTER FUNCTION public.tv_nombre_de_rol() OWNER TO tervalon_esquema;

--
-- Name: tv_nombre_en_maestro(bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_nombre_en_maestro(p_rut bigint) RETURNS TABLE(mae_nombre text, mae_vrut text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_nombre_en_maestro');
  RETURN QUERY SELECT m.mae_nombre::text, m.mae_vrut::text FROM maestro m WHERE m.mae_rut = p_rut;
END
$$;


ALTER FUNCTION public.tv_nombre_en_maestro(p_rut bigint) OWNER TO tervalon_esquema;

--
-- Name: tv_nombres_de_cuentas(public.citext[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_nombres_de_cuentas(p_logins public.citext[]) RETURNS TABLE(login public.citext, nombre text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  WITH s AS MATERIALIZED (SELECT tv_login() AS login, tv_redes() AS redes)
  SELECT u.login, u.nombre
  FROM s,
       (SELECT DISTINCT lower(l.login::text) COLLATE "C" AS clave
        FROM unnest(p_logins) AS l(login)) k
  JOIN usuarios u ON lower(u.login::text) COLLATE "C" = k.clave
  WHERE (u.login = s.login
         OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                    WHERE ru.login = u.login AND ru.rda_nombre = ANY (s.redes))
         OR (SELECT tv_sesion_sin_politicas()));
$$;


ALTER FUNCTION public.tv_nombres_de_cuentas(p_logins public.citext[]) OWNER TO tervalon_esquema;

--
-- Name: tv_orden_natural(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_orden_natural(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
  SELECT coalesce(string_agg(CASE WHEN m[1] ~ '^[0-9]'
                                  THEN lpad(ltrim(m[1], '0'), 20, '0')
                                  ELSE lower(m[1]) END, '' ORDER BY n), '')
  FROM regexp_matches(coalesce(p_texto, ''), '[0-9]+|[^0-9]+', 'g') WITH ORDINALITY AS x(m, n);
$$;


ALTER FUNCTION public.tv_orden_natural(p_texto text) OWNER TO tervalon_esquema;

--
-- Name: parametros_sistema; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.parametros_sistema (
    par_id smallint DEFAULT 1 NOT NULL,
    par_ruta_home text NOT NULL,
    par_ruta_temp text NOT NULL,
    par_intervalo_timer_fichaclinica integer DEFAULT 60000 NOT NULL,
    par_ip_servidor_ftp text DEFAULT ''::text NOT NULL,
    par_usuario_ftp text DEFAULT ''::text NOT NULL,
    par_pass_ftp text DEFAULT ''::text NOT NULL,
    par_ruta_imagenes text DEFAULT 'imagenes'::text NOT NULL,
    par_ruta_pdfs text DEFAULT 'pdfs'::text NOT NULL,
    par_ruta_respaldo text DEFAULT 'respaldos'::text NOT NULL,
    par_ruta_y_nombredll_acrobat text DEFAULT ''::text NOT NULL,
    par_url_acrobat_reader text DEFAULT ''::text NOT NULL,
    par_ip_servidor_de_datos text DEFAULT ''::text NOT NULL,
    par_ip_servidor_php text DEFAULT ''::text NOT NULL,
    par_ruta_php text DEFAULT ''::text NOT NULL,
    par_url_sitio_web text DEFAULT ''::text NOT NULL,
    par_rut_paciente integer,
    par_rut_ficticio integer,
    par_id_default_grupo_sanguineo text DEFAULT ''::text NOT NULL,
    par_id_default_orientacion_sexual text DEFAULT ''::text NOT NULL,
    par_id_default_region text DEFAULT ''::text NOT NULL,
    par_id_default_tabaco text DEFAULT ''::text NOT NULL,
    par_id_default_oh text DEFAULT ''::text NOT NULL,
    CONSTRAINT parametros_sistema_par_id_check CHECK ((par_id = 1))
);


ALTER TABLE public.parametros_sistema OWNER TO tervalon_esquema;

--
-- Name: vparametros_sistema; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vparametros_sistema AS
 SELECT parametros_sistema.par_id,
    parametros_sistema.par_ruta_home,
    parametros_sistema.par_ruta_temp,
    parametros_sistema.par_intervalo_timer_fichaclinica,
    parametros_sistema.par_ip_servidor_ftp,
    ''::text AS par_usuario_ftp,
    ''::text AS par_pass_ftp,
    parametros_sistema.par_ruta_imagenes,
    parametros_sistema.par_ruta_pdfs,
    parametros_sistema.par_ruta_respaldo,
    parametros_sistema.par_ruta_y_nombredll_acrobat,
    parametros_sistema.par_url_acrobat_reader,
    parametros_sistema.par_ip_servidor_de_datos,
    parametros_sistema.par_ip_servidor_php,
    parametros_sistema.par_ruta_php,
    parametros_sistema.par_url_sitio_web,
    parametros_sistema.par_rut_paciente,
    parametros_sistema.par_rut_ficticio,
    parametros_sistema.par_id_default_grupo_sanguineo,
    parametros_sistema.par_id_default_orientacion_sexual,
    parametros_sistema.par_id_default_region,
    parametros_sistema.par_id_default_tabaco,
    parametros_sistema.par_id_default_oh
   FROM public.parametros_sistema;


ALTER TABLE public.vparametros_sistema OWNER TO tervalon_esquema;

--
-- Name: tv_parametros_de_inicio(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_parametros_de_inicio() RETURNS SETOF public.vparametros_sistema
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  r vparametros_sistema;
BEGIN
  FOR r IN SELECT * FROM vparametros_sistema LOOP
    IF NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER') THEN
      r.par_pass_ftp := '';
    END IF;
    RETURN NEXT r;
  END LOOP;
END
$$;


ALTER FUNCTION public.tv_parametros_de_inicio() OWNER TO tervalon_esquema;

--
-- Name: parametros_de_usuarios; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.parametros_de_usuarios (
    login public.citext NOT NULL,
    colfor_nombre text DEFAULT 'Default'::text NOT NULL,
    parusu_mostrar_dashboard_automaticamente smallint DEFAULT 0 NOT NULL,
    parusu_ruta_imagenes text DEFAULT ''::text NOT NULL,
    parusu_ruta_pdfs text DEFAULT ''::text NOT NULL,
    parusu_color_diferente_en_cada_estado__lista_espera smallint DEFAULT 1,
    parusu_lista_de_espera_resumida smallint DEFAULT 0,
    parusu_ocultar_revision_medico_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_codigo_prestacion_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_llegada_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_bono_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_signos_vitales_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_peso_talla_imc_lista_de_espera smallint DEFAULT 0,
    parusu_ocultar_id_lista_de_espera smallint DEFAULT 0,
    parusu_pasa_listadeespera_a_fichamedica_solo_eldiadereserva smallint DEFAULT 0,
    parusu_ocultar_ventana_emergente_signosvitales smallint DEFAULT 0,
    parusu_boton_imagenes_activo smallint DEFAULT 1,
    parusu_ver_boton_examenes_codificados smallint DEFAULT 0,
    parusu_ocultar_ssset_0 smallint DEFAULT 0,
    parusu_ocultar_ssset_1 smallint DEFAULT 0,
    parusu_ocultar_ssset_2 smallint DEFAULT 0,
    parusu_ocultar_ssset_3 smallint DEFAULT 0,
    parusu_ocultar_ssset_4 smallint DEFAULT 0,
    parusu_ocultar_ssset_5 smallint DEFAULT 0,
    parusu_ocultar_ssset_6 smallint DEFAULT 0,
    parusu_ocultar_ssset_7 smallint DEFAULT 0,
    parusu_ocultar_ssset_8 smallint DEFAULT 0,
    parusu_usar_solo_anamnesis_larga smallint DEFAULT 0,
    parusu_validaciones_light smallint DEFAULT 0,
    parusu_edad_con_meses_y_dias smallint DEFAULT 0,
    parusu_id_examenes_varesco integer DEFAULT 0 NOT NULL
);


ALTER TABLE public.parametros_de_usuarios OWNER TO tervalon_esquema;

--
-- Name: tv_parametros_de_usuario(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_parametros_de_usuario(p_login text) RETURNS SETOF public.parametros_de_usuarios
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT p.* FROM parametros_de_usuarios p
  WHERE p.login = p_login::citext
    AND (p.login = (SELECT tv_login())
         OR (lower(p.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_administradas())::text[])
         OR (SELECT tv_sesion_sin_politicas()));
$$;


ALTER FUNCTION public.tv_parametros_de_usuario(p_login text) OWNER TO tervalon_esquema;

--
-- Name: tv_patrones_abreviaturas(text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_patrones_abreviaturas(p_textos text[]) RETURNS text[]
    LANGUAGE sql IMMUTABLE
    AS $$
  SELECT coalesce(
    (SELECT array_agg('%' || regexp_replace(t, '([\\_])', '\\\1', 'g') || '%')
     FROM unnest(p_textos) AS t WHERE btrim(replace(coalesce(t, ''), '%', '')) <> ''), '{}');
$$;


ALTER FUNCTION public.tv_patrones_abreviaturas(p_textos text[]) OWNER TO tervalon_esquema;

--
-- Name: tv_patrones_contiene(text[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_patrones_contiene(p_textos text[]) RETURNS text[]
    LANGUAGE sql IMMUTABLE
    AS $$
  SELECT CASE WHEN p_textos IS NULL THEN NULL ELSE coalesce(
    (SELECT array_agg('%' || regexp_replace(t, '([\\%_])', '\\\1', 'g') || '%')
     FROM unnest(p_textos) AS t WHERE btrim(coalesce(t, '')) <> ''), '{}') END;
$$;


ALTER FUNCTION public.tv_patrones_contiene(p_textos text[]) OWNER TO tervalon_esquema;

--
-- Name: colores_formularios; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.colores_formularios (
    colfor_nombre text NOT NULL,
    colfor_boton_red smallint NOT NULL,
    colfor_boton_green smallint NOT NULL,
    colfor_boton_blue smallint NOT NULL,
    colfor_combobox_red smallint NOT NULL,
    colfor_combobox_green smallint NOT NULL,
    colfor_combobox_blue smallint NOT NULL,
    colfor_flexgrid_red smallint NOT NULL,
    colfor_flexgrid_green smallint NOT NULL,
    colfor_flexgrid_blue smallint NOT NULL,
    colfor_textbox_red smallint NOT NULL,
    colfor_textbox_green smallint NOT NULL,
    colfor_textbox_blue smallint NOT NULL,
    colfor_label_red smallint NOT NULL,
    colfor_label_green smallint NOT NULL,
    colfor_label_blue smallint NOT NULL,
    colfor_fore_label integer NOT NULL,
    CONSTRAINT colores_formularios_colfor_boton_blue_check CHECK (((colfor_boton_blue >= 0) AND (colfor_boton_blue <= 255))),
    CONSTRAINT colores_formularios_colfor_boton_green_check CHECK (((colfor_boton_green >= 0) AND (colfor_boton_green <= 255))),
    CONSTRAINT colores_formularios_colfor_boton_red_check CHECK (((colfor_boton_red >= 0) AND (colfor_boton_red <= 255))),
    CONSTRAINT colores_formularios_colfor_combobox_blue_check CHECK (((colfor_combobox_blue >= 0) AND (colfor_combobox_blue <= 255))),
    CONSTRAINT colores_formularios_colfor_combobox_green_check CHECK (((colfor_combobox_green >= 0) AND (colfor_combobox_green <= 255))),
    CONSTRAINT colores_formularios_colfor_combobox_red_check CHECK (((colfor_combobox_red >= 0) AND (colfor_combobox_red <= 255))),
    CONSTRAINT colores_formularios_colfor_flexgrid_blue_check CHECK (((colfor_flexgrid_blue >= 0) AND (colfor_flexgrid_blue <= 255))),
    CONSTRAINT colores_formularios_colfor_flexgrid_green_check CHECK (((colfor_flexgrid_green >= 0) AND (colfor_flexgrid_green <= 255))),
    CONSTRAINT colores_formularios_colfor_flexgrid_red_check CHECK (((colfor_flexgrid_red >= 0) AND (colfor_flexgrid_red <= 255))),
    CONSTRAINT colores_formularios_colfor_fore_label_check CHECK (((colfor_fore_label >= 0) AND (colfor_fore_label <= 16777215))),
    CONSTRAINT colores_formularios_colfor_label_blue_check CHECK (((colfor_label_blue >= 0) AND (colfor_label_blue <= 255))),
    CONSTRAINT colores_formularios_colfor_label_green_check CHECK (((colfor_label_green >= 0) AND (colfor_label_green <= 255))),
    CONSTRAINT colores_formularios_colfor_label_red_check CHECK (((colfor_label_red >= 0) AND (colfor_label_red <= 255))),
    CONSTRAINT colores_formularios_colfor_textbox_blue_check CHECK (((colfor_textbox_blue >= 0) AND (colfor_textbox_blue <= 255))),
    CONSTRAINT colores_formularios_colfor_textbox_green_check CHECK (((colfor_textbox_green >= 0) AND (colfor_textbox_green <= 255))),
    CONSTRAINT colores_formularios_colfor_textbox_red_check CHECK (((colfor_textbox_red >= 0) AND (colfor_textbox_red <= 255)))
);


ALTER TABLE public.colores_formularios OWNER TO tervalon_esquema;

--
-- Name: tv_perfil_de_colores(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_perfil_de_colores(p_perfil text) RETURNS SETOF public.colores_formularios
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_perfil, 100, 'el perfil de colores');
  RETURN QUERY SELECT * FROM colores_formularios WHERE colfor_nombre = p_perfil;
END
$$;


ALTER FUNCTION public.tv_perfil_de_colores(p_perfil text) OWNER TO tervalon_esquema;

--
-- Name: tv_permiso_de_formulario(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_permiso_de_formulario(p_login text, p_formulario text, p_red text) RETURNS TABLE(id integer, login public.citext, nombre_formulario public.citext, codigo_nivel integer, nombre_nivel text, rda_nombre public.citext)
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  RETURN QUERY
  SELECT p.id, p.login, p.nombre_formulario, p.codigo_nivel, n.nombre_nivel, p.rda_nombre
  FROM permisos p
  JOIN niveles n ON n.codigo_nivel = p.codigo_nivel
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
    AND p.rda_nombre = p_red::citext
    AND (tv_sesion_sin_politicas()
         OR pg_has_role(session_user, 'tv_cuentas', 'MEMBER')
         OR tv_ve_permiso(p.login, p.rda_nombre, (SELECT tv_login()), (SELECT tv_redes())))
  ORDER BY p.id;
END
$$;


ALTER FUNCTION public.tv_permiso_de_formulario(p_login text, p_formulario text, p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_primero_del_mes(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_primero_del_mes(p_mes text) RETURNS date
    LANGUAGE sql IMMUTABLE STRICT
    AS $$
  SELECT make_date(split_part(p_mes, '-', 1)::integer, split_part(p_mes, '-', 2)::integer, 1);
$$;


ALTER FUNCTION public.tv_primero_del_mes(p_mes text) OWNER TO tervalon_esquema;

--
-- Name: tv_profesional_en_ficha(public.citext, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_profesional_en_ficha(p_login public.citext, p_ficha integer) RETURNS integer
    LANGUAGE sql STABLE
    AS $$
  SELECT v.codigo_profesional FROM vusuariosprofesionales v
  JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
  WHERE f.ficha_paciente = p_ficha AND v.login = p_login
  ORDER BY v.profesional_activo DESC, v.codigo_profesional
  LIMIT 1;
$$;


ALTER FUNCTION public.tv_profesional_en_ficha(p_login public.citext, p_ficha integer) OWNER TO tervalon_esquema;

--
-- Name: tv_profesionales_de_mis_redes(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_profesionales_de_mis_redes() RETURNS integer[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT r.codigo_profesional
                                    ORDER BY r.codigo_profesional), '{}')
          FROM unnest(tv_redes()) AS m(red)
          JOIN profesionales_de_red r ON r.rda_nombre = m.red);
END
$$;


ALTER FUNCTION public.tv_profesionales_de_mis_redes() OWNER TO tervalon_esquema;

--
-- Name: tv_profesionales_de_sesion(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_profesionales_de_sesion() RETURNS SETOF integer
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN QUERY
    SELECT p.codigo_profesional FROM profesionales p
    JOIN usuarios u ON u.rut = p.rut_profesional
    WHERE u.rol = session_user::text COLLATE "default";
END
$$;


ALTER FUNCTION public.tv_profesionales_de_sesion() OWNER TO tervalon_esquema;

--
-- Name: tv_profesionales_del_informe(text, text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer) RETURNS integer[]
    LANGUAGE plpgsql STABLE
    AS $$
DECLARE
  v_nivel integer := sp_nivelenformulario(tv_login()::text, p_formulario, p_rda);
BEGIN
  IF v_nivel IN (1, 9) THEN
    RETURN NULL;
  ELSIF v_nivel = 3 THEN
    RETURN (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
            FROM sp_traerdacentrosyprofesionales(p_rda, coalesce(p_centro, 0)) p);
  ELSIF v_nivel IS NULL THEN
    RETURN '{}'::integer[];
  END IF;
  RETURN tv_profesionales_propios();
END
$$;


ALTER FUNCTION public.tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer) OWNER TO tervalon_esquema;

--
-- Name: tv_profesionales_propios(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_profesionales_propios() RETURNS integer[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
          FROM usuarios u
          JOIN profesionales p ON p.rut_profesional = u.rut
          WHERE u.rol = tv_rol_de_sesion()
            AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
            AND (tv_sesion_sin_politicas() OR cardinality((SELECT tv_redes())) > 0));
END
$$;


ALTER FUNCTION public.tv_profesionales_propios() OWNER TO tervalon_esquema;

--
-- Name: tv_puede_fijar_clave(text, public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_puede_fijar_clave(p_rol text, p_login public.citext) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
      OR p_rol = session_user
      OR (EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = p_login)
          AND tv_administra_cuenta(p_login))
      -- The reset page inside sp_restablececlave, which names the request's token: only one
      -- who knows an unused token in time for this address gets here.
      OR EXISTS (
        SELECT 1 FROM recuperaciones_de_contrasena r
        WHERE r.recup_email = p_login AND r.recup_usado IS NULL AND r.recup_expira > now()
          AND r.recup_codigo = NULLIF(current_setting('tervalon.restablecimiento', true), ''));
$$;


ALTER FUNCTION public.tv_puede_fijar_clave(p_rol text, p_login public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_recoge_entradas_fallidas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_recoge_entradas_fallidas() RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  a record;
  f record;
  v_desde bigint;
  v_filas integer;
  v_nuevas integer := 0;
BEGIN
  IF NOT pg_try_advisory_xact_lock(748205) THEN
    RETURN 0;
  END IF;
  BEGIN
    FOR a IN SELECT * FROM tv_archivos_de_bitacora() LOOP
      v_desde := COALESCE((SELECT b.hasta FROM bitacora_leida b WHERE b.archivo = a.archivo), 0);
      IF a.bytes < v_desde THEN
        v_desde := 0;  -- the file was started anew
      END IF;
      CONTINUE WHEN a.bytes = v_desde;
      FOR f IN SELECT * FROM tv_fallos_en_bitacora(a.archivo, v_desde) LOOP
        IF f.rol IS NULL THEN
          INSERT INTO bitacora_leida (archivo, hasta) VALUES (a.archivo, f.hasta)
          ON CONFLICT (archivo) DO UPDATE SET hasta = EXCLUDED.hasta;
        ELSE
          INSERT INTO registro_de_entradas_fallidas (login, momento, direccion)
          SELECT u.login, f.momento, f.direccion FROM usuarios u WHERE u.rol = f.rol;
          GET DIAGNOSTICS v_filas = ROW_COUNT;
          v_nuevas := v_nuevas + v_filas;
        END IF;
      END LOOP;
    END LOOP;
  EXCEPTION WHEN others THEN
    RETURN 0;
  END;
  DELETE FROM bitacora_leida b
  WHERE NOT EXISTS (SELECT 1 FROM tv_archivos_de_bitacora() x WHERE x.archivo = b.archivo);
  RETURN v_nuevas;
END
$$;


ALTER FUNCTION public.tv_recoge_entradas_fallidas() OWNER TO tervalon_esquema;

--
-- Name: tv_red_de_atencion(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_red_de_atencion(p_red text) RETURNS TABLE(rda_id integer, rda_nombre public.citext, login_creador public.citext, rda_activo smallint, fecha_creacion date, nombre text)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_red, 100, 'la red de atención');
  PERFORM tv_a_paso_humano('tv_red_de_atencion');
  RETURN QUERY
  SELECT r.rda_id, r.rda_nombre, r.login_creador, r.rda_activo, r.fecha_creacion, u.nombre::text
  FROM redes_de_atencion r
  LEFT JOIN usuarios u ON u.login = r.login_creador
  WHERE r.rda_nombre = p_red::citext;
END
$$;


ALTER FUNCTION public.tv_red_de_atencion(p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_red_de_permiso(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_red_de_permiso() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_redes citext[];
BEGIN
  IF NEW.rda_nombre IS NULL THEN
    SELECT array_agg(ru.rda_nombre) INTO v_redes
    FROM redes_de_atencion_usuario ru WHERE ru.login = NEW.login;
    IF cardinality(v_redes) = 1 THEN
      NEW.rda_nombre := v_redes[1];
    ELSE
      RAISE EXCEPTION 'El permiso de % debe nombrar la red de atención.', NEW.login
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_red_de_permiso() OWNER TO tervalon_esquema;

--
-- Name: tv_red_nueva_con_listas_nutricionales(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_red_nueva_con_listas_nutricionales() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_siembra_listas_nutricionales(NEW.rda_nombre);
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_red_nueva_con_listas_nutricionales() OWNER TO tervalon_esquema;

--
-- Name: tv_redes(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_redes() RETURNS public.citext[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN (SELECT COALESCE(array_agg(ru.rda_nombre), '{}')
          FROM redes_de_atencion_usuario ru
          WHERE ru.login = tv_login() AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;


ALTER FUNCTION public.tv_redes() OWNER TO tervalon_esquema;

--
-- Name: tv_redes_administradas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_redes_administradas() RETURNS public.citext[]
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_login text := tv_login()::text;
BEGIN
  RETURN ARRAY(SELECT r.red FROM unnest(tv_redes()) AS r(red)
               WHERE COALESCE(sp_nivelenformulario(v_login, 'FRusuarios', r.red::text), 0) > 3);
END
$$;


ALTER FUNCTION public.tv_redes_administradas() OWNER TO tervalon_esquema;

--
-- Name: tv_redes_legibles(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_redes_legibles() RETURNS public.citext[]
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL ELSE tv_redes() END;
$$;


ALTER FUNCTION public.tv_redes_legibles() OWNER TO tervalon_esquema;

--
-- Name: tv_registra_recuperacion(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_registra_recuperacion(p_email text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $_$
DECLARE
  v_nombre text;
  v_servidor text;
  v_ruta text;
  v_redes text;
  v_mensaje text;
  v_solicitud text;
BEGIN
  PERFORM tv_acota(p_email, 254, 'el e-mail');
  -- Every request counts, for an account or not, so the refusal tells nothing.
  PERFORM tv_limita_solicitud('recuperacion', 5,
    'Ya se pidieron demasiadas recuperaciones de contraseña desde esta dirección en la última '
    'hora. Vuelve a intentarlo más tarde.');
  SELECT COALESCE(v.nombre_profesional::text, '') INTO v_nombre FROM vusuariosprofesionales v
  WHERE v.login = p_email::citext
  ORDER BY v.rda_nombre LIMIT 1;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT btrim(p.par_ip_servidor_php), COALESCE(btrim(p.par_ruta_php), '')
    INTO v_servidor, v_ruta
  FROM parametros_sistema p LIMIT 1;
  IF COALESCE(v_servidor, '') !~ '^[A-Za-z0-9.-]+(:[0-9]{1,5})?$'
     OR v_ruta !~ '^[A-Za-z0-9._~/-]*$' THEN
    RETURN '';
  END IF;
  SELECT COALESCE(string_agg(ru.rda_nombre::text, ', ' ORDER BY ru.rda_nombre), '')
    INTO v_redes
  FROM redes_de_atencion_usuario ru
  WHERE ru.login = p_email::citext AND ru.rda_activo = 1;
  v_mensaje := 'Hola ' || v_nombre || ', te ayudaremos a recuperar tu cuenta.'
    || ' Haz click en el siguiente enlace para restablecer tu contraseña.'
    || '.Ten en cuenta que este enlace expira en 24 horas. '
    || 'https://' || v_servidor || '/' || v_ruta || 'Varios/ResetPass.php?TOKEN={TOKEN}';
  IF v_redes <> '' THEN
    v_mensaje := v_mensaje || ' . Te recordamos que tu red de Atención registrada es : '
                 || v_redes;
  END IF;
  INSERT INTO recuperaciones_de_contrasena (recup_email, recup_exitoso, recup_mensaje)
  VALUES (p_email, 0, v_mensaje)
  RETURNING recup_solicitud INTO v_solicitud;
  RETURN v_solicitud;
END
$_$;


ALTER FUNCTION public.tv_registra_recuperacion(p_email text) OWNER TO tervalon_esquema;

--
-- Name: tv_registra_usuario(text, bigint, text, text, text, date); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $_$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail'), tv_acota(p_dv, 1, 'el dígito verificador'),
          tv_acota(p_nombre, 200, 'el nombre'), tv_acota(p_verificador, 1000, 'la contraseña');
  IF COALESCE(p_login, '') !~ '^[^[:space:]]*@[^[:space:]]*$' OR p_login NOT LIKE '%.%' THEN
    RAISE EXCEPTION 'Formato incorrecto del e-mail.' USING ERRCODE = 'TV001';
  END IF;
  IF COALESCE(p_verificador, '') !~ '^SCRAM-SHA-256\$' THEN
    RAISE EXCEPTION 'La contraseña no llegó en la forma que la base de datos acepta.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO usuarios (login, rut, dv, nombre, clave, oculta_campos, nombre_rol,
                        fecha_de_registro, activo)
  VALUES (p_login, p_rut, p_dv, p_nombre, p_verificador, 0, 'médico',
          COALESCE(p_fecha, current_date), 1);
END
$_$;


ALTER FUNCTION public.tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date) OWNER TO tervalon_esquema;

--
-- Name: tv_remitente_de_mensaje(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_remitente_de_mensaje() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_login citext := tv_login();
BEGIN
  IF v_login IS NOT NULL AND NOT pg_has_role(
      current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = 'public.mensajes'::regclass),
      'MEMBER') THEN
    NEW.men_de := v_login;
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_remitente_de_mensaje() OWNER TO tervalon_esquema;

--
-- Name: tv_respalda_profesional(text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_respalda_profesional(p_red text, p_profesional integer) RETURNS boolean
    LANGUAGE sql STABLE
    AS $$
  SELECT CASE sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red)
           WHEN 1 THEN true WHEN 3 THEN true WHEN 9 THEN true
           WHEN 4 THEN coalesce(p_profesional, 0) <> 0
                       AND p_profesional = ANY (tv_profesionales_propios())
           ELSE false
         END;
$$;


ALTER FUNCTION public.tv_respalda_profesional(p_red text, p_profesional integer) OWNER TO tervalon_esquema;

--
-- Name: tv_respaldo_fijo(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_respaldo_fijo() RETURNS trigger
    LANGUAGE plpgsql
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    NEW.rda_nombre := OLD.rda_nombre;
    NEW.ficgen_motivo := OLD.ficgen_motivo;
    NEW.ficha_paciente := OLD.ficha_paciente;
    NEW.ficgen_profesional := OLD.ficgen_profesional;
  ELSIF NEW.ficgen_profesional IS NOT NULL AND tv_login() IS NOT NULL
        AND NOT tv_respalda_profesional(NEW.rda_nombre::text, NEW.ficgen_profesional) THEN
    RAISE EXCEPTION 'respaldo de un profesional ajeno' USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_respaldo_fijo() OWNER TO tervalon_esquema;

--
-- Name: tv_resto_desde_palabra(text, integer); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_resto_desde_palabra(p_texto text, p_palabra integer) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $_$
  SELECT substring(p_texto COLLATE "C"
                   FROM '^(?:[0-9a-zA-Z\u0080-\uFFFF]*[^0-9a-zA-Z\u0080-\uFFFF]+){'
                        || (p_palabra - 1) || '}(.*)$')
$_$;


ALTER FUNCTION public.tv_resto_desde_palabra(p_texto text, p_palabra integer) OWNER TO tervalon_esquema;

--
-- Name: tv_rol_de_login(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_rol_de_login(p_login text, p_red text) RETURNS text
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_intentos integer;
  v_rol text;
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_red, 100, 'la red de atención');
  PERFORM tv_a_paso_humano('tv_rol_de_login');
  DELETE FROM entradas_fallidas WHERE ultimo_intento < now() - interval '1 day';
  INSERT INTO entradas_fallidas AS e (login, direccion, intentos, ultimo_intento)
  VALUES (COALESCE(p_login, ''), tv_direccion_cliente(), 1, now())
  ON CONFLICT (login, direccion) DO UPDATE SET intentos = e.intentos + 1, ultimo_intento = now()
  RETURNING e.intentos - 1 INTO v_intentos;
  PERFORM pg_sleep(tv_espera_de_entrada(v_intentos));
  SELECT u.rol INTO v_rol FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.login = p_login::citext AND ru.rda_nombre = p_red::citext;
  RETURN v_rol;
END
$$;


ALTER FUNCTION public.tv_rol_de_login(p_login text, p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_rol_de_sesion(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_rol_de_sesion() RETURNS text
    LANGUAGE plpgsql STABLE COST 1000
    AS $$
BEGIN
  RETURN session_user::text;
END
$$;


ALTER FUNCTION public.tv_rol_de_sesion() OWNER TO tervalon_esquema;

--
-- Name: tv_rut_de_profesional_registrado(bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_rut_de_profesional_registrado(p_rut bigint) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_rut_de_profesional_registrado');
  RETURN EXISTS (SELECT 1 FROM profesionales WHERE rut_profesional = p_rut);
END
$$;


ALTER FUNCTION public.tv_rut_de_profesional_registrado(p_rut bigint) OWNER TO tervalon_esquema;

--
-- Name: tv_rut_de_usuario_registrado(bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_rut_de_usuario_registrado(p_rut bigint) RETURNS boolean
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_rut_de_usuario_registrado');
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE rut = p_rut);
END
$$;


ALTER FUNCTION public.tv_rut_de_usuario_registrado(p_rut bigint) OWNER TO tervalon_esquema;

--
-- Name: tv_rutas_de_cuenta_nueva(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail'), tv_acota(p_imagenes, 1000, 'la carpeta de imágenes'),
          tv_acota(p_pdfs, 1000, 'la carpeta de PDF');
  IF NOT tv_cuenta_nueva(p_login) THEN
    RAISE EXCEPTION 'Solo se fijan las carpetas de una cuenta recién creada.'
      USING ERRCODE = 'TV001';
  END IF;
  UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = p_imagenes, parusu_ruta_pdfs = p_pdfs
  WHERE login = p_login::citext;
END
$$;


ALTER FUNCTION public.tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text) OWNER TO tervalon_esquema;

--
-- Name: tv_sella_auditoria(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_sella_auditoria() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_rol text := CASE TG_TABLE_NAME WHEN 'consultas_paciente_historial' THEN 'rol_modificacion'
                                   ELSE 'rol' END;
BEGIN
  NEW := jsonb_populate_record(NEW, jsonb_build_object(
    TG_ARGV[1], date_trunc('second', localtimestamp),
    v_rol, session_user::text,
    'direccion', inet_client_addr()));
  IF tv_login() IS NOT NULL THEN
    NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], tv_login()));
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_sella_auditoria() OWNER TO tervalon_esquema;

--
-- Name: tv_sella_autor(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_sella_autor() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_columna text := TG_ARGV[0];
  v_valor jsonb;
BEGIN
  -- The installer's own sessions (no program login) load and repair data as they are.
  IF tv_login() IS NULL THEN
    RETURN NEW;
  END IF;
  IF TG_OP = 'UPDATE' THEN
    v_valor := to_jsonb(OLD) -> v_columna;
  ELSE
    v_valor := CASE TG_ARGV[1] WHEN 'id' THEN to_jsonb(tv_usu_id()) ELSE to_jsonb(tv_login()) END;
  END IF;
  IF (to_jsonb(NEW) -> v_columna) IS DISTINCT FROM v_valor THEN
    NEW := jsonb_populate_record(NEW, jsonb_build_object(v_columna, v_valor));
  END IF;
  RETURN NEW;
END
$$;


ALTER FUNCTION public.tv_sella_autor() OWNER TO tervalon_esquema;

--
-- Name: tv_sella_usuario(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_sella_usuario() RETURNS trigger
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
DECLARE
  v_valor jsonb := CASE TG_ARGV[1] WHEN 'id' THEN to_jsonb(tv_usu_id())
                                             ELSE to_jsonb(tv_login()) END;
BEGIN
  IF v_valor IS NULL AND tv_sesion_de_instalador() THEN
    RETURN NEW;
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], v_valor));
END
$$;


ALTER FUNCTION public.tv_sella_usuario() OWNER TO tervalon_esquema;

--
-- Name: tv_servidor_de_restablecimiento(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_servidor_de_restablecimiento() RETURNS TABLE(par_ip_servidor_php text, par_ruta_php text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT btrim(p.par_ip_servidor_php), btrim(p.par_ruta_php) FROM parametros_sistema p;
$$;


ALTER FUNCTION public.tv_servidor_de_restablecimiento() OWNER TO tervalon_esquema;

--
-- Name: tv_sesion_de_instalador(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_sesion_de_instalador() RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  RETURN pg_has_role(session_user, current_user, 'MEMBER');
END
$$;


ALTER FUNCTION public.tv_sesion_de_instalador() OWNER TO tervalon_esquema;

--
-- Name: tv_sesion_sin_politicas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_sesion_sin_politicas() RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  RETURN tv_sesion_de_instalador();
END
$$;


ALTER FUNCTION public.tv_sesion_sin_politicas() OWNER TO tervalon_esquema;

--
-- Name: tv_set_clinicas(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_set_clinicas() RETURNS TABLE(id bigint, setcli_login public.citext, setcli_nombre text, establecimientocodigo bigint, establecimientocodigoantiguo bigint)
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
  RETURN QUERY SELECT c.id, c.setcli_login, c.setcli_nombre, c.establecimientocodigo,
                      c.establecimientocodigoantiguo
               FROM set_clinicas c;
END;
$$;


ALTER FUNCTION public.tv_set_clinicas() OWNER TO tervalon_esquema;

--
-- Name: tv_set_medicamentos(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_set_medicamentos() RETURNS TABLE(id bigint, setmed_login public.citext, setmed_nombre text)
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
  RETURN QUERY SELECT m.id, m.setmed_login, m.setmed_nombre FROM set_medicamentos m;
END;
$$;


ALTER FUNCTION public.tv_set_medicamentos() OWNER TO tervalon_esquema;

--
-- Name: tv_siembra_listas_nutricionales(public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_siembra_listas_nutricionales(p_red public.citext) RETURNS void
    LANGUAGE sql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  INSERT INTO actividad (nombre_actividad, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'SEDENTARIA', 'LIVIANA', 'MODERADA', 'INTENSA', 'DEPORTISTA DE ALTO RENDIMIENTO']) n;
  INSERT INTO digestion (nombre_digestion, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'NORMAL', 'ESTREÑIMIENTO', 'DIARREA', 'DISTENSIÓN ABDOMINAL', 'PIROSIS (ACIDEZ)',
    'REFLUJO GASTROESOFÁGICO', 'NÁUSEAS', 'DISPEPSIA']) n;
  INSERT INTO frecuencias_de_consumo (nombre_frecuencia, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'NUNCA', 'MENOS DE 1 VEZ AL MES', '1 A 3 VECES AL MES', '1 VEZ A LA SEMANA',
    '2 A 4 VECES POR SEMANA', '5 A 6 VECES POR SEMANA', '1 VEZ AL DÍA',
    '2 O MÁS VECES AL DÍA']) n;
  -- Whole values for weights, heights, indexes and circumferences; halves up to 25,5 for
  -- water (litres) and skinfolds.
  INSERT INTO valores_de_medidas (nombre_medida, rda_nombre)
  SELECT v::text, p_red FROM generate_series(1, 300) v
  UNION ALL
  SELECT replace(to_char(v + 0.5, 'FM990.0'), '.', ','), p_red FROM generate_series(0, 25) v;
$$;


ALTER FUNCTION public.tv_siembra_listas_nutricionales(p_red public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_solicitud_de_union(text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_solicitud_de_union(p_red text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  c record;
  v_id integer;
BEGIN
  PERFORM tv_acota(p_red, 100, 'la red de atención');
  FOR c IN
    SELECT u.login, u.nombre, r.rda_nombre, r.login_creador
    FROM cuentas_de_la_transaccion t
    JOIN usuarios u ON u.login = t.login
    JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_aceptado = 0
    JOIN redes_de_atencion r ON r.rda_nombre = ru.rda_nombre
    WHERE r.rda_nombre = p_red::citext AND r.login_creador IS NOT NULL
      AND tv_cuenta_nueva(u.login::text)
    ORDER BY u.login
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM mensajes m
                          WHERE m.men_tipo = 1 AND m.men_para = c.login_creador
                            AND split_part(m.men_cuerpo, ' ', 1)::citext = c.login);
    INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                          men_id_respuesta, men_tipo)
    VALUES (current_date, date_trunc('minute', localtime)::time,
            c.login || ' (' || c.nombre || ') ha solicitado unirse a la Red de Atención '
              || c.rda_nombre || ' (creada por Usted)'
              || '. Si desea admitirlo, envíe un SÍ como respuesta a este mensaje.',
            'sistema', c.login_creador, 0, 0, 1)
    RETURNING men_id INTO v_id;
  END LOOP;
  IF v_id IS NULL THEN
    RAISE EXCEPTION 'Solo una cuenta recién creada pide unirse a una red.'
      USING ERRCODE = 'TV001';
  END IF;
  RETURN v_id;
END
$$;


ALTER FUNCTION public.tv_solicitud_de_union(p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_superusuario_de(public.citext); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_superusuario_de(p_red public.citext) RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                 JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
                 WHERE ru.login = tv_login() AND ru.rda_nombre = p_red
                   AND ru.rda_activo = 1 AND ru.rda_aceptado = 1
                   AND n.nombre_nivel = 'SUPERUSUARIO');
$$;


ALTER FUNCTION public.tv_superusuario_de(p_red public.citext) OWNER TO tervalon_esquema;

--
-- Name: tv_trigramas_de_nombre(text, text, boolean); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean) RETURNS text[]
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
    SET search_path TO 'pg_catalog', 'pg_temp'
    AS $$
  SELECT coalesce(array_agg(DISTINCT r.prefijo
                             || CASE WHEN p_inicio AND w.o = 1 AND i.n = 1 THEN '^' ELSE '' END
                             || substr(w.p, i.n, 3)), '{}')
  FROM (SELECT left(md5(p_red), 6) || ':' AS prefijo) r,
       regexp_split_to_table(p_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+')
         WITH ORDINALITY AS w(p, o),
       generate_series(1, length(w.p) - 2) AS i(n)
$$;


ALTER FUNCTION public.tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean) OWNER TO tervalon_esquema;

--
-- Name: tv_ultima_consulta_de_la_ficha(integer, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text) RETURNS TABLE(fecha_consulta timestamp without time zone, anamnesis text, examen_fisico text, indicaciones text, diagnostico text, motivo text, temperatura_axilar text, presion_arterial text, hgt text, pulso text, saturometria text, peso numeric, talla numeric, imc numeric, version integer, con_licencia boolean)
    LANGUAGE plpgsql STABLE
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT u.fecha_consulta, d.*
    FROM (SELECT c.fecha_consulta
          FROM consultas_paciente c
          JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                               AND f.rda_nombre = p_rda::citext
          WHERE c.ficha_paciente = p_ficha
          ORDER BY c.fecha_consulta DESC
          LIMIT 1) u
    CROSS JOIN LATERAL tv_consulta_de_la_ficha(p_ficha, u.fecha_consulta, p_rda) d;
END
$$;


ALTER FUNCTION public.tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text) OWNER TO tervalon_esquema;

--
-- Name: tv_usu_id(); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_usu_id() RETURNS integer
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    SET plan_cache_mode TO 'force_generic_plan'
    AS $$
BEGIN
  RETURN (SELECT usu_id FROM usuarios WHERE rol = tv_rol_de_sesion());
END
$$;


ALTER FUNCTION public.tv_usu_id() OWNER TO tervalon_esquema;

--
-- Name: niveles; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.niveles (
    codigo_nivel integer NOT NULL,
    nombre_nivel text NOT NULL
);


ALTER TABLE public.niveles OWNER TO tervalon_esquema;

--
-- Name: profesionales; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.profesionales (
    codigo_profesional integer NOT NULL,
    rut_profesional integer,
    vrut_profesional text,
    nombre_profesional text NOT NULL,
    tratamiento_profesional text DEFAULT ''::text NOT NULL,
    domicilio_profesional text DEFAULT ''::text NOT NULL,
    email_profesional public.citext,
    fono_profesional text DEFAULT ''::text NOT NULL,
    celular_profesional text DEFAULT ''::text NOT NULL,
    rcm text DEFAULT ''::text NOT NULL,
    especialidad text,
    profesional_activo smallint DEFAULT 1 NOT NULL
);


ALTER TABLE public.profesionales OWNER TO tervalon_esquema;

--
-- Name: redes_de_atencion_usuario; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.redes_de_atencion_usuario (
    login public.citext NOT NULL,
    rda_nombre public.citext NOT NULL,
    codigo_nivel integer NOT NULL,
    rda_aceptado smallint DEFAULT 0 NOT NULL,
    rda_activo smallint DEFAULT 0 NOT NULL,
    rda_fecha_aceptacion date
);


ALTER TABLE public.redes_de_atencion_usuario OWNER TO tervalon_esquema;

--
-- Name: usuarios; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.usuarios (
    usu_id integer NOT NULL,
    login public.citext NOT NULL,
    rut integer,
    dv text,
    nombre text NOT NULL,
    clave text NOT NULL,
    oculta_campos smallint DEFAULT 0 NOT NULL,
    nombre_rol text,
    fecha_de_registro date DEFAULT CURRENT_DATE NOT NULL,
    activo smallint DEFAULT 1 NOT NULL,
    rol text,
    con_clave boolean DEFAULT false NOT NULL
);


ALTER TABLE public.usuarios OWNER TO tervalon_esquema;

--
-- Name: vusuarios; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vusuarios WITH (security_invoker='true') AS
 SELECT u.usu_id,
    u.login,
    u.rut,
    u.dv,
    u.nombre,
    u.clave,
    u.oculta_campos,
    u.nombre_rol,
    u.fecha_de_registro,
    u.activo,
    COALESCE(p.codigo_profesional, 0) AS codigo_profesional,
    p.especialidad,
    ru.rda_nombre,
    ru.rda_nombre AS red_de_atencion,
    ru.codigo_nivel,
    n.nombre_nivel,
    ru.rda_activo,
    ru.rda_aceptado,
    ru.rda_fecha_aceptacion,
    NULLIF(p.tratamiento_profesional, ''::text) AS tratamiento_profesional,
    p.nombre_profesional,
    p.rut_profesional,
    NULLIF(p.vrut_profesional, ''::text) AS vrut_profesional,
    NULLIF(p.rcm, ''::text) AS rcm,
    NULLIF(p.domicilio_profesional, ''::text) AS domicilio_profesional,
    NULLIF(p.fono_profesional, ''::text) AS fono_profesional,
    NULLIF(p.celular_profesional, ''::text) AS celular_profesional,
    NULLIF((p.email_profesional)::text, ''::text) AS email_profesional
   FROM (((public.usuarios u
     LEFT JOIN public.redes_de_atencion_usuario ru ON ((ru.login OPERATOR(public.=) u.login)))
     LEFT JOIN public.niveles n ON ((n.codigo_nivel = ru.codigo_nivel)))
     LEFT JOIN LATERAL ( SELECT pr.codigo_profesional,
            pr.especialidad,
            pr.tratamiento_profesional,
            pr.nombre_profesional,
            pr.rut_profesional,
            pr.vrut_profesional,
            pr.rcm,
            pr.domicilio_profesional,
            pr.fono_profesional,
            pr.celular_profesional,
            pr.email_profesional
           FROM public.profesionales pr
          WHERE (pr.rut_profesional = u.rut)
          ORDER BY pr.profesional_activo DESC, pr.codigo_profesional
         LIMIT 1) p ON (true));


ALTER TABLE public.vusuarios OWNER TO tervalon_esquema;

--
-- Name: tv_usuario_de_entrada(text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_usuario_de_entrada(p_login text, p_red text) RETURNS SETOF public.vusuarios
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
  SELECT u.usu_id, u.login, u.rut, u.dv, u.nombre, u.clave, u.oculta_campos, u.nombre_rol,
         u.fecha_de_registro, u.activo, COALESCE(p.codigo_profesional, 0), p.especialidad,
         ru.rda_nombre, ru.rda_nombre, ru.codigo_nivel, n.nombre_nivel, ru.rda_activo,
         ru.rda_aceptado, ru.rda_fecha_aceptacion, NULLIF(p.tratamiento_profesional, ''),
         p.nombre_profesional, p.rut_profesional, NULLIF(p.vrut_profesional, ''),
         NULLIF(p.rcm, ''), NULLIF(p.domicilio_profesional, ''),
         NULLIF(p.fono_profesional, ''), NULLIF(p.celular_profesional, ''),
         NULLIF(p.email_profesional::text, '')
  FROM (SELECT tv_login() AS yo) s
  JOIN usuarios u ON u.login = p_login::citext
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_nombre = p_red::citext
  LEFT JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
  LEFT JOIN LATERAL (
    SELECT pr.codigo_profesional, pr.especialidad, pr.tratamiento_profesional,
           pr.nombre_profesional, pr.rut_profesional, pr.vrut_profesional, pr.rcm,
           pr.domicilio_profesional, pr.fono_profesional, pr.celular_profesional,
           pr.email_profesional
    FROM profesionales pr
    WHERE pr.rut_profesional = u.rut
      AND (pr.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
           OR (SELECT tv_sesion_sin_politicas()))
    ORDER BY pr.profesional_activo DESC, pr.codigo_profesional
    LIMIT 1) p ON true
  WHERE (u.login = s.yo
         OR (lower(u.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_visibles())::text[])
         OR (SELECT tv_sesion_sin_politicas()))
    AND (ru.login = s.yo OR ru.rda_nombre = ANY ((SELECT tv_redes())::citext[])
         OR (SELECT tv_sesion_sin_politicas()));
$$;


ALTER FUNCTION public.tv_usuario_de_entrada(p_login text, p_red text) OWNER TO tervalon_esquema;

--
-- Name: tv_ve_permiso(public.citext, public.citext, public.citext, public.citext[]); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_ve_permiso(p_login public.citext, p_red public.citext, p_mi_login public.citext, p_mis_redes public.citext[]) RETURNS boolean
    LANGUAGE sql IMMUTABLE PARALLEL SAFE
    AS $$
  SELECT p_login OPERATOR(public.=) p_mi_login OR p_red OPERATOR(public.=) ANY (p_mis_redes);
$$;


ALTER FUNCTION public.tv_ve_permiso(p_login public.citext, p_red public.citext, p_mi_login public.citext, p_mis_redes public.citext[]) OWNER TO tervalon_esquema;

--
-- Name: tv_zoom_del_menu(text, text, text); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.tv_zoom_del_menu(p_login text, p_ventana text, p_computador text) RETURNS TABLE(id integer, zoom_valor integer)
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  PERFORM tv_a_paso_humano('tv_zoom_del_menu');
  IF p_ventana IS DISTINCT FROM 'FRmenu' THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT z.id, COALESCE(z.zoom_valor, 100) FROM zoom_usuario z
  WHERE z.login = p_login::citext AND z.nombre_formulario = 'FRmenu'
    AND z.nombre_computador = p_computador;
  IF NOT FOUND THEN
    RETURN QUERY SELECT NULL::integer, 100;
  END IF;
END
$$;


ALTER FUNCTION public.tv_zoom_del_menu(p_login text, p_ventana text, p_computador text) OWNER TO tervalon_esquema;

--
-- Name: usa_edicion_de_reserva(integer, bigint); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.usa_edicion_de_reserva(p_id integer, p_edicion bigint) RETURNS void
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.usa_edicion_de_reserva(p_id integer, p_edicion bigint) OWNER TO tervalon_esquema;

--
-- Name: verifica_reserva_del_paciente(integer, text, integer, integer, integer, boolean); Type: FUNCTION; Schema: public; Owner: tervalon_esquema
--

CREATE FUNCTION public.verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_vinculo boolean) RETURNS boolean
    LANGUAGE plpgsql
    AS $$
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


ALTER FUNCTION public.verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_vinculo boolean) OWNER TO tervalon_esquema;

--
-- Name: actividad; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.actividad (
    codigo_actividad integer NOT NULL,
    nombre_actividad text NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.actividad OWNER TO tervalon_esquema;

--
-- Name: actividad_codigo_actividad_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.actividad ALTER COLUMN codigo_actividad ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.actividad_codigo_actividad_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: alergias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.alergias (
    identificador_alergia text NOT NULL,
    descripcion text NOT NULL
);


ALTER TABLE public.alergias OWNER TO tervalon_esquema;

--
-- Name: alergias_alimentarias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.alergias_alimentarias (
    codigo_alergia integer NOT NULL,
    nombre_alergia text NOT NULL
);


ALTER TABLE public.alergias_alimentarias OWNER TO tervalon_esquema;

--
-- Name: alergias_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.alergias_paciente (
    id bigint NOT NULL,
    ficha_paciente integer NOT NULL,
    identificador_alergia text NOT NULL,
    id_usuario integer,
    fecha_registro timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL
);


ALTER TABLE public.alergias_paciente OWNER TO tervalon_esquema;

--
-- Name: alergias_paciente_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.alergias_paciente_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.alergias_paciente_id_seq OWNER TO tervalon_esquema;

--
-- Name: alergias_paciente_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.alergias_paciente_id_seq OWNED BY public.alergias_paciente.id;


--
-- Name: alias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.alias (
    login public.citext NOT NULL,
    alias text NOT NULL,
    texto text NOT NULL
);


ALTER TABLE public.alias OWNER TO tervalon_esquema;

--
-- Name: almacen_anterior; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.almacen_anterior (
    id smallint DEFAULT 1 NOT NULL,
    ant_url text NOT NULL,
    ant_usuario text DEFAULT ''::text NOT NULL,
    ant_clave text DEFAULT ''::text NOT NULL,
    CONSTRAINT almacen_anterior_id_check CHECK ((id = 1))
);


ALTER TABLE public.almacen_anterior OWNER TO tervalon_esquema;

--
-- Name: almacenes_de_red; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.almacenes_de_red (
    rda_id integer NOT NULL,
    alm_url text NOT NULL,
    alm_usuario text DEFAULT ''::text NOT NULL,
    alm_clave text DEFAULT ''::text NOT NULL,
    alm_fijado timestamp with time zone DEFAULT now() NOT NULL,
    CONSTRAINT almacenes_de_red_alm_url_check CHECK ((btrim(alm_url) <> ''::text))
);


ALTER TABLE public.almacenes_de_red OWNER TO tervalon_esquema;

--
-- Name: ausencias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.ausencias (
    id integer NOT NULL,
    codigo_centro integer NOT NULL,
    codigo_profesional integer NOT NULL,
    fecha_agenda date NOT NULL,
    hora time(0) without time zone,
    login_aviso public.citext,
    fecha_aviso date DEFAULT CURRENT_DATE NOT NULL
);


ALTER TABLE public.ausencias OWNER TO tervalon_esquema;

--
-- Name: ausencias_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ausencias ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.ausencias_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: bitacora_leida; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.bitacora_leida (
    archivo text NOT NULL,
    hasta bigint NOT NULL
);


ALTER TABLE public.bitacora_leida OWNER TO tervalon_esquema;

--
-- Name: cenabast_medicamentos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.cenabast_medicamentos (
    "Código comercial (ZCEN)" bigint NOT NULL,
    "Nombre comercial" text NOT NULL,
    "Código genérico (ZGEN)" bigint NOT NULL,
    "Nombre genérico" text NOT NULL,
    "Nombre proveedor" text,
    "Tipo producto" text,
    "Clasificación interna" text,
    "Clasif ONU" text,
    "Tipo de canasta" text,
    "Detalle Programas Ministeriales" text
);


ALTER TABLE public.cenabast_medicamentos OWNER TO tervalon_esquema;

--
-- Name: cenabast_medicamentos_descripcion; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.cenabast_medicamentos_descripcion (
    "Código genérico (ZGEN)" bigint NOT NULL,
    "Descripción producto genérico" text
);


ALTER TABLE public.cenabast_medicamentos_descripcion OWNER TO tervalon_esquema;

--
-- Name: centros_de_salud; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.centros_de_salud (
    codigo_centro integer NOT NULL,
    rda_nombre public.citext NOT NULL,
    nombre_centro text NOT NULL,
    direccion_centro text DEFAULT ''::text NOT NULL,
    codigo_comuna integer,
    centro_activo smallint DEFAULT 1 NOT NULL
);


ALTER TABLE public.centros_de_salud OWNER TO tervalon_esquema;

--
-- Name: centros_de_salud_codigo_centro_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.centros_de_salud_codigo_centro_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.centros_de_salud_codigo_centro_seq OWNER TO tervalon_esquema;

--
-- Name: centros_de_salud_codigo_centro_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.centros_de_salud_codigo_centro_seq OWNED BY public.centros_de_salud.codigo_centro;


--
-- Name: chequeo_de_reserva; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.chequeo_de_reserva (
    id integer NOT NULL,
    codigo_centro integer NOT NULL,
    fecha_lista date NOT NULL,
    hora time(0) without time zone,
    nombre_paciente text,
    fecha_chequeo timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE public.chequeo_de_reserva OWNER TO tervalon_esquema;

--
-- Name: chequeo_de_reserva_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.chequeo_de_reserva ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.chequeo_de_reserva_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: comunas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.comunas (
    codigo_comuna integer NOT NULL,
    nombre_comuna text NOT NULL,
    reg_numero integer NOT NULL
);


ALTER TABLE public.comunas OWNER TO tervalon_esquema;

--
-- Name: regiones; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.regiones (
    reg_numero integer NOT NULL,
    reg_nombre text NOT NULL
);


ALTER TABLE public.regiones OWNER TO tervalon_esquema;

--
-- Name: comunas2; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.comunas2 WITH (security_invoker='true') AS
 SELECT c.codigo_comuna,
    c.nombre_comuna,
    c.reg_numero,
    r.reg_nombre
   FROM (public.comunas c
     JOIN public.regiones r ON ((r.reg_numero = c.reg_numero)));


ALTER TABLE public.comunas2 OWNER TO tervalon_esquema;

--
-- Name: constancias_ges; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.constancias_ges (
    id bigint NOT NULL,
    id_constancia bigint DEFAULT 0 NOT NULL,
    codigo_centro integer NOT NULL,
    rut_notifica integer NOT NULL,
    ficha_paciente integer NOT NULL,
    prevision text NOT NULL,
    codigo_ges integer NOT NULL,
    sospecha smallint NOT NULL,
    confirmacion smallint NOT NULL,
    etapificacion smallint NOT NULL,
    tratamiento smallint NOT NULL,
    seguimiento smallint NOT NULL,
    rehabilitacion smallint NOT NULL,
    presencial smallint NOT NULL,
    teleconsulta smallint NOT NULL,
    fecha_notificacion timestamp(0) without time zone NOT NULL,
    notifica_correo smallint NOT NULL,
    notifica_carta smallint NOT NULL,
    notifica_otros text DEFAULT ''::text NOT NULL,
    id_representante bigint DEFAULT 0 NOT NULL,
    nombre_representante text DEFAULT ''::text NOT NULL,
    rut_representante integer DEFAULT 0 NOT NULL,
    dv_representante text DEFAULT ''::text NOT NULL,
    telefono_representante text DEFAULT ''::text NOT NULL,
    email_representante text DEFAULT ''::text NOT NULL,
    login public.citext,
    registrado timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL,
    CONSTRAINT constancias_ges_prevision_check CHECK ((prevision = ANY (ARRAY['FONASA'::text, 'ISAPRE'::text])))
);


ALTER TABLE public.constancias_ges OWNER TO tervalon_esquema;

--
-- Name: constancias_ges_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.constancias_ges_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.constancias_ges_id_seq OWNER TO tervalon_esquema;

--
-- Name: constancias_ges_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.constancias_ges_id_seq OWNED BY public.constancias_ges.id;


--
-- Name: consultas_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.consultas_paciente (
    ficha_paciente integer NOT NULL,
    fecha_consulta timestamp(0) without time zone NOT NULL,
    codigo_profesional integer,
    codigo_centro integer,
    rut_paciente integer,
    vrut_paciente text,
    nombre_paciente text,
    login public.citext,
    temperatura_axilar text,
    hgt text,
    presion_arterial text,
    pulso text,
    saturometria text,
    peso numeric(6,2),
    talla numeric(6,2),
    imc numeric(6,2),
    anamnesis text,
    examen_fisico text,
    indicaciones text,
    diagnostico text,
    motivo text,
    version integer DEFAULT 1 NOT NULL,
    transaccion_alta bigint DEFAULT txid_current() NOT NULL
);


ALTER TABLE public.consultas_paciente OWNER TO tervalon_esquema;

--
-- Name: consultas_paciente_historial; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.consultas_paciente_historial (
    id bigint NOT NULL,
    ficha_paciente integer NOT NULL,
    fecha_consulta timestamp(0) without time zone NOT NULL,
    version integer NOT NULL,
    codigo_profesional integer,
    anamnesis text,
    examen_fisico text,
    indicaciones text,
    diagnostico text,
    motivo text,
    temperatura_axilar text,
    hgt text,
    presion_arterial text,
    pulso text,
    saturometria text,
    peso numeric(6,2),
    talla numeric(6,2),
    imc numeric(6,2),
    rol_modificacion text DEFAULT SESSION_USER NOT NULL,
    login_modificacion public.citext,
    fecha_modificacion timestamp with time zone DEFAULT now() NOT NULL,
    transaccion bigint DEFAULT txid_current() NOT NULL,
    direccion inet DEFAULT inet_client_addr()
);


ALTER TABLE public.consultas_paciente_historial OWNER TO tervalon_esquema;

--
-- Name: consultas_paciente_historial_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.consultas_paciente_historial ALTER COLUMN id ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.consultas_paciente_historial_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: consultas_paciente_nutricionales; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.consultas_paciente_nutricionales (
    ficha_paciente integer NOT NULL,
    fecha_consulta date NOT NULL,
    codigo_profesional integer NOT NULL,
    codigo_centro integer NOT NULL,
    peso text NOT NULL,
    estatura text NOT NULL,
    imc text NOT NULL,
    peso_habitual text NOT NULL,
    peso_minimo_aceptable text NOT NULL,
    peso_ideal text NOT NULL,
    peso_maximo_aceptable text NOT NULL,
    circunferencia_de_cintura text NOT NULL,
    circunferencia_braquial text NOT NULL,
    pliegue_bicipital text NOT NULL,
    pliegue_tricipital text NOT NULL,
    pliegue_subescapular text NOT NULL,
    pliegue_suprailiaco text NOT NULL,
    alcohol integer NOT NULL,
    tabaco integer NOT NULL,
    agua text NOT NULL,
    alergia integer NOT NULL,
    digestion integer NOT NULL,
    actividad integer NOT NULL,
    frutas integer NOT NULL,
    verduras integer NOT NULL,
    lacteos integer NOT NULL,
    legumbres integer NOT NULL,
    carnes integer NOT NULL,
    embutidos integer NOT NULL,
    azucar integer NOT NULL
);


ALTER TABLE public.consultas_paciente_nutricionales OWNER TO tervalon_esquema;

--
-- Name: consumo_oh; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.consumo_oh (
    codigo_oh integer NOT NULL,
    nivel_oh text NOT NULL
);


ALTER TABLE public.consumo_oh OWNER TO tervalon_esquema;

--
-- Name: cuentas_de_la_transaccion; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.cuentas_de_la_transaccion (
    login public.citext NOT NULL,
    transaccion xid8 NOT NULL,
    arranque timestamp with time zone DEFAULT pg_postmaster_start_time() NOT NULL
);


ALTER TABLE public.cuentas_de_la_transaccion OWNER TO tervalon_esquema;

--
-- Name: demo_cargada; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.demo_cargada (
    archivo text NOT NULL,
    cargado timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE public.demo_cargada OWNER TO tervalon_esquema;

--
-- Name: detalle_fichas_generadas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.detalle_fichas_generadas (
    detficgen_id integer NOT NULL,
    ficgen_id integer NOT NULL,
    ficha_paciente integer NOT NULL,
    detficgen_listo smallint DEFAULT 0 NOT NULL,
    detficgen_existe smallint DEFAULT 0 NOT NULL,
    detficgen_archivo text,
    detficgen_bytes bigint DEFAULT 0 NOT NULL
);


ALTER TABLE public.detalle_fichas_generadas OWNER TO tervalon_esquema;

--
-- Name: detalle_fichas_generadas_detficgen_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_fichas_generadas ALTER COLUMN detficgen_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.detalle_fichas_generadas_detficgen_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: detalle_imagenes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.detalle_imagenes (
    idimagen integer NOT NULL,
    ficha_paciente integer,
    grupo_de_imagenes text,
    fecha_imagen timestamp(0) without time zone,
    imagen text,
    login public.citext,
    largo bigint DEFAULT 0 NOT NULL,
    nota text,
    tipo text,
    archivo_origen text,
    ruta_servidor text,
    login_minusculas text GENERATED ALWAYS AS (lower((login)::text)) STORED
);


ALTER TABLE public.detalle_imagenes OWNER TO tervalon_esquema;

--
-- Name: detalle_imagenes_idimagen_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_imagenes ALTER COLUMN idimagen ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.detalle_imagenes_idimagen_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: detalle_mi_receta; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.detalle_mi_receta (
    login public.citext DEFAULT public.tv_login() NOT NULL,
    dmr_control_name text NOT NULL,
    dmr_control_type text DEFAULT ''::text NOT NULL,
    dmr_control_top integer NOT NULL,
    dmr_control_left integer NOT NULL,
    dmr_control_width integer NOT NULL,
    dmr_control_height integer NOT NULL,
    dmr_control_value text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.detalle_mi_receta OWNER TO tervalon_esquema;

--
-- Name: detalle_pdfs; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.detalle_pdfs (
    idpdf integer NOT NULL,
    ficha_paciente integer,
    grupo_de_pdfs text,
    fecha_pdf timestamp(0) without time zone,
    pdf text,
    login public.citext,
    largo bigint DEFAULT 0 NOT NULL,
    tipo text,
    archivo_origen text,
    ruta_servidor text,
    login_minusculas text GENERATED ALWAYS AS (lower((login)::text)) STORED
);


ALTER TABLE public.detalle_pdfs OWNER TO tervalon_esquema;

--
-- Name: detalle_pdfs_idpdf_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_pdfs ALTER COLUMN idpdf ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.detalle_pdfs_idpdf_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: detalle_roles; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.detalle_roles (
    id integer NOT NULL,
    nombre_rol text NOT NULL,
    nombre_formulario public.citext NOT NULL,
    codigo_nivel integer NOT NULL
);


ALTER TABLE public.detalle_roles OWNER TO tervalon_esquema;

--
-- Name: detalle_roles_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.detalle_roles_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.detalle_roles_id_seq OWNER TO tervalon_esquema;

--
-- Name: detalle_roles_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.detalle_roles_id_seq OWNED BY public.detalle_roles.id;


--
-- Name: digestion; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.digestion (
    codigo_digestion integer NOT NULL,
    nombre_digestion text NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.digestion OWNER TO tervalon_esquema;

--
-- Name: digestion_codigo_digestion_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.digestion ALTER COLUMN codigo_digestion ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.digestion_codigo_digestion_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: ediciones_de_reserva; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.ediciones_de_reserva (
    id bigint NOT NULL,
    id_reserva integer NOT NULL,
    login public.citext NOT NULL,
    fecha_hora_inicio timestamp without time zone DEFAULT LOCALTIMESTAMP NOT NULL,
    fecha_hora_fin timestamp without time zone
);


ALTER TABLE public.ediciones_de_reserva OWNER TO tervalon_esquema;

--
-- Name: ediciones_de_reserva_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ediciones_de_reserva ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.ediciones_de_reserva_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: entradas_fallidas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.entradas_fallidas (
    login public.citext NOT NULL,
    intentos integer DEFAULT 0 NOT NULL,
    ultimo_intento timestamp with time zone DEFAULT now() NOT NULL,
    direccion text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.entradas_fallidas OWNER TO tervalon_esquema;

--
-- Name: espacio_de_adjuntos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.espacio_de_adjuntos (
    login_minusculas text NOT NULL,
    red text COLLATE pg_catalog."C",
    bytes_imagenes bigint NOT NULL,
    bytes_pdfs bigint NOT NULL
);


ALTER TABLE public.espacio_de_adjuntos OWNER TO tervalon_esquema;

--
-- Name: espacio_fichas_atendidas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.espacio_fichas_atendidas (
    codigo_profesional integer NOT NULL,
    ficha_paciente integer NOT NULL,
    consultas integer NOT NULL,
    bytes_consultas bigint NOT NULL
);


ALTER TABLE public.espacio_fichas_atendidas OWNER TO tervalon_esquema;

--
-- Name: espacio_por_login; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.espacio_por_login (
    login public.citext NOT NULL,
    bytes bigint NOT NULL
);


ALTER TABLE public.espacio_por_login OWNER TO tervalon_esquema;

--
-- Name: espacio_por_profesional; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.espacio_por_profesional (
    codigo_profesional integer NOT NULL,
    red text COLLATE pg_catalog."C",
    bytes_fichas bigint NOT NULL,
    bytes_consultas bigint NOT NULL
);


ALTER TABLE public.espacio_por_profesional OWNER TO tervalon_esquema;

--
-- Name: especialidades_esp_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.especialidades_esp_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.especialidades_esp_id_seq OWNER TO tervalon_esquema;

--
-- Name: especialidades_esp_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.especialidades_esp_id_seq OWNED BY public.especialidades.esp_id;


--
-- Name: esquema_version; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.esquema_version (
    version integer NOT NULL,
    nombre text NOT NULL,
    aplicada timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE public.esquema_version OWNER TO tervalon_esquema;

--
-- Name: estado_civil; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.estado_civil (
    codigo_ecivil integer NOT NULL,
    nombre_ecivil text NOT NULL
);


ALTER TABLE public.estado_civil OWNER TO tervalon_esquema;

--
-- Name: estado_lista_espera; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.estado_lista_espera (
    codigo_estado integer NOT NULL,
    nombre_estado text NOT NULL,
    codigo_color integer DEFAULT 16777215 NOT NULL
);


ALTER TABLE public.estado_lista_espera OWNER TO tervalon_esquema;

--
-- Name: examenes_varesco_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.examenes_varesco_paciente (
    id_examen integer NOT NULL,
    correlativo integer NOT NULL,
    fecha_orden timestamp(0) without time zone NOT NULL,
    ficha_paciente integer NOT NULL,
    tipo_examen text NOT NULL,
    grupo text NOT NULL,
    orden integer,
    linea text,
    codigo_examen text NOT NULL,
    nombre_examen text NOT NULL,
    nota integer,
    cant_bonos integer,
    valor integer,
    activo smallint DEFAULT 1 NOT NULL,
    login public.citext,
    CONSTRAINT examenes_varesco_paciente_correlativo_check CHECK (((correlativo >= 0) AND (correlativo <= 155)))
);


ALTER TABLE public.examenes_varesco_paciente OWNER TO tervalon_esquema;

--
-- Name: fechas_vigiladas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.fechas_vigiladas (
    tabla name NOT NULL,
    columna name NOT NULL,
    descripcion text NOT NULL,
    es_nacimiento boolean DEFAULT false NOT NULL
);


ALTER TABLE public.fechas_vigiladas OWNER TO tervalon_esquema;

--
-- Name: ficha_paciente_ficha_paciente_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.ficha_paciente_ficha_paciente_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.ficha_paciente_ficha_paciente_seq OWNER TO tervalon_esquema;

--
-- Name: ficha_paciente_ficha_paciente_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.ficha_paciente_ficha_paciente_seq OWNED BY public.ficha_paciente.ficha_paciente;


--
-- Name: fichas_generadas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.fichas_generadas (
    ficgen_id integer NOT NULL,
    rda_nombre public.citext,
    usu_id integer NOT NULL,
    ficgen_fecemi date DEFAULT CURRENT_DATE NOT NULL,
    ficgen_motivo text DEFAULT 'R'::text NOT NULL,
    ficgen_bytes bigint DEFAULT 0 NOT NULL,
    ficgen_borrado smallint DEFAULT 0 NOT NULL,
    ficha_paciente integer,
    ficgen_profesional integer
);


ALTER TABLE public.fichas_generadas OWNER TO tervalon_esquema;

--
-- Name: fichas_generadas_ficgen_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.fichas_generadas ALTER COLUMN ficgen_id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.fichas_generadas_ficgen_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: frecuencias_de_consumo; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.frecuencias_de_consumo (
    codigo_frecuencia integer NOT NULL,
    nombre_frecuencia text NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.frecuencias_de_consumo OWNER TO tervalon_esquema;

--
-- Name: frecuencias_de_consumo_codigo_frecuencia_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.frecuencias_de_consumo ALTER COLUMN codigo_frecuencia ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.frecuencias_de_consumo_codigo_frecuencia_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: ges_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.ges_paciente (
    id bigint NOT NULL,
    ficha_paciente integer NOT NULL,
    codigo_ges integer NOT NULL,
    id_usuario integer,
    fecha_registro timestamp(0) without time zone DEFAULT LOCALTIMESTAMP(0) NOT NULL
);


ALTER TABLE public.ges_paciente OWNER TO tervalon_esquema;

--
-- Name: ges_paciente_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.ges_paciente_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.ges_paciente_id_seq OWNER TO tervalon_esquema;

--
-- Name: ges_paciente_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.ges_paciente_id_seq OWNED BY public.ges_paciente.id;


--
-- Name: grupos_imagenes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.grupos_imagenes (
    id integer NOT NULL,
    login public.citext NOT NULL,
    grupo_de_imagenes text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.grupos_imagenes OWNER TO tervalon_esquema;

--
-- Name: grupos_imagenes_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.grupos_imagenes ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.grupos_imagenes_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: grupos_pdfs; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.grupos_pdfs (
    id integer NOT NULL,
    login public.citext NOT NULL,
    grupo_de_pdfs text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.grupos_pdfs OWNER TO tervalon_esquema;

--
-- Name: grupos_pdfs_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.grupos_pdfs ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.grupos_pdfs_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: horario_profesionales; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.horario_profesionales (
    codigo_centro integer NOT NULL,
    codigo_profesional integer NOT NULL,
    dia_atencion text NOT NULL,
    amcantidad_atenciones integer DEFAULT 0 NOT NULL,
    amduracion_atencion integer DEFAULT 0 NOT NULL,
    amdesde time(0) without time zone DEFAULT '00:00:00'::time without time zone NOT NULL,
    amhasta time(0) without time zone DEFAULT '00:00:00'::time without time zone NOT NULL,
    pmcantidad_atenciones integer DEFAULT 0 NOT NULL,
    pmduracion_atencion integer DEFAULT 0 NOT NULL,
    pmdesde time(0) without time zone DEFAULT '00:00:00'::time without time zone NOT NULL,
    pmhasta time(0) without time zone DEFAULT '00:00:00'::time without time zone NOT NULL,
    CONSTRAINT horario_profesionales_dia_atencion_check CHECK ((dia_atencion = ANY (ARRAY['LUNES'::text, 'MARTES'::text, 'MIERCOLES'::text, 'JUEVES'::text, 'VIERNES'::text, 'SABADO'::text, 'DOMINGO'::text])))
);


ALTER TABLE public.horario_profesionales OWNER TO tervalon_esquema;

--
-- Name: horas_medicas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.horas_medicas (
    id integer NOT NULL,
    codigo_centro integer NOT NULL,
    codigo_profesional integer NOT NULL,
    fecha_agenda date NOT NULL,
    hora_medica time(0) without time zone NOT NULL,
    minutos_de_duracion integer DEFAULT 0 NOT NULL,
    dia_atencion text NOT NULL,
    login_insercion public.citext,
    fecha_insercion timestamp with time zone,
    login_modificacion public.citext,
    fecha_modificacion timestamp with time zone,
    CONSTRAINT horas_medicas_minutos_de_duracion_check CHECK ((minutos_de_duracion >= 0))
);


ALTER TABLE public.horas_medicas OWNER TO tervalon_esquema;

--
-- Name: horas_medicas_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.horas_medicas ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.horas_medicas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: imagenes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.imagenes (
    id bigint NOT NULL,
    login public.citext DEFAULT public.tv_login() NOT NULL,
    imv_imagen text NOT NULL,
    imv_bytes bigint DEFAULT 0 NOT NULL,
    imv_descripcion text DEFAULT ''::text NOT NULL,
    imv_tipo text DEFAULT ''::text NOT NULL,
    imv_fecha timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE public.imagenes OWNER TO tervalon_esquema;

--
-- Name: imagenes_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.imagenes_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.imagenes_id_seq OWNER TO tervalon_esquema;

--
-- Name: imagenes_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.imagenes_id_seq OWNED BY public.imagenes.id;


--
-- Name: licencias_consulta; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.licencias_consulta (
    ficha_paciente integer NOT NULL,
    fecha_consulta timestamp(0) without time zone NOT NULL,
    numero_licencia bigint NOT NULL,
    fecha_licencia date,
    fecha_desde date,
    fecha_hasta date,
    numero_dias_licencia integer DEFAULT 0 NOT NULL,
    motivo_licencia text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.licencias_consulta OWNER TO tervalon_esquema;

--
-- Name: lista_de_espera; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.lista_de_espera (
    id integer NOT NULL,
    codigo_centro integer NOT NULL,
    codigo_profesional integer NOT NULL,
    fecha_lista date NOT NULL,
    hora time(0) without time zone NOT NULL,
    ficha_paciente integer,
    nombre_paciente text,
    tipo_paciente text,
    codigo_prevision integer,
    codigo_estado integer,
    motivo text,
    revision_medico text,
    valor numeric(12,2),
    email text,
    codigo_prestacion text,
    bono text,
    fono text,
    rut integer,
    vrut text,
    es_bono_electronico smallint,
    referido_por text,
    login_reserva public.citext,
    fecha_reserva timestamp with time zone DEFAULT now() NOT NULL,
    hora_llegada time(0) without time zone,
    nombre_prestacion text,
    temperatura_axilar text,
    hgt numeric(8,2),
    presion_arterial text,
    pulso numeric(8,2),
    saturometria text,
    peso numeric(8,2),
    talla numeric(8,2),
    imc text
);


ALTER TABLE public.lista_de_espera OWNER TO tervalon_esquema;

--
-- Name: lista_de_espera_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.lista_de_espera ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.lista_de_espera_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: log_accesos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.log_accesos (
    id bigint NOT NULL,
    fecha timestamp with time zone DEFAULT now() NOT NULL,
    rol text DEFAULT SESSION_USER NOT NULL,
    login public.citext,
    direccion inet DEFAULT inet_client_addr(),
    tipo text NOT NULL,
    rda_nombre public.citext,
    ficha_paciente integer,
    busqueda text,
    filas integer,
    CONSTRAINT log_accesos_tipo_check CHECK ((tipo = ANY (ARRAY['LEE FICHA'::text, 'BUSCA PACIENTES'::text, 'EXPORTA'::text])))
);


ALTER TABLE public.log_accesos OWNER TO tervalon_esquema;

--
-- Name: log_accesos_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.log_accesos ALTER COLUMN id ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.log_accesos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: log_cambios; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.log_cambios (
    id bigint NOT NULL,
    fecha_cambio date DEFAULT CURRENT_DATE NOT NULL,
    registrado timestamp(0) without time zone DEFAULT now() NOT NULL,
    tipo_cambio text NOT NULL,
    login public.citext NOT NULL,
    motivo_cambio text DEFAULT ''::text NOT NULL,
    ficha_paciente integer,
    direccion inet DEFAULT inet_client_addr(),
    rol text DEFAULT SESSION_USER NOT NULL
);


ALTER TABLE public.log_cambios OWNER TO tervalon_esquema;

--
-- Name: log_cambios_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.log_cambios_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.log_cambios_id_seq OWNER TO tervalon_esquema;

--
-- Name: log_cambios_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.log_cambios_id_seq OWNED BY public.log_cambios.id;


--
-- Name: log_ficha_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.log_ficha_paciente (
    id bigint NOT NULL,
    login public.citext NOT NULL,
    fecha timestamp(0) without time zone NOT NULL,
    nombre_computador text NOT NULL,
    ficha_paciente bigint NOT NULL,
    accion text NOT NULL,
    direccion inet DEFAULT inet_client_addr(),
    rol text DEFAULT SESSION_USER NOT NULL
);


ALTER TABLE public.log_ficha_paciente OWNER TO tervalon_esquema;

--
-- Name: log_ficha_paciente_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.log_ficha_paciente_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.log_ficha_paciente_id_seq OWNER TO tervalon_esquema;

--
-- Name: log_ficha_paciente_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.log_ficha_paciente_id_seq OWNED BY public.log_ficha_paciente.id;


--
-- Name: log_login; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.log_login (
    id bigint NOT NULL,
    login public.citext NOT NULL,
    fecha_hora timestamp without time zone NOT NULL,
    computador text DEFAULT ''::text NOT NULL,
    direccion inet DEFAULT inet_client_addr(),
    rol text DEFAULT SESSION_USER NOT NULL
);


ALTER TABLE public.log_login OWNER TO tervalon_esquema;

--
-- Name: log_login_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.log_login_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.log_login_id_seq OWNER TO tervalon_esquema;

--
-- Name: log_login_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.log_login_id_seq OWNED BY public.log_login.id;


--
-- Name: maestro; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.maestro (
    mae_rut integer NOT NULL,
    mae_vrut text,
    mae_nombre text NOT NULL,
    mae_direccion text,
    mae_sexo text,
    reg_numero integer
);


ALTER TABLE public.maestro OWNER TO tervalon_esquema;

--
-- Name: mensajes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.mensajes (
    men_id integer NOT NULL,
    men_fecha date NOT NULL,
    men_hora time without time zone NOT NULL,
    men_cuerpo text,
    men_de public.citext NOT NULL,
    men_para public.citext NOT NULL,
    men_leido smallint DEFAULT 0 NOT NULL,
    men_id_respuesta integer DEFAULT 0 NOT NULL,
    men_tipo smallint DEFAULT 0 NOT NULL
);


ALTER TABLE public.mensajes OWNER TO tervalon_esquema;

--
-- Name: mensajes_men_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.mensajes_men_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.mensajes_men_id_seq OWNER TO tervalon_esquema;

--
-- Name: mensajes_men_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.mensajes_men_id_seq OWNED BY public.mensajes.men_id;


--
-- Name: mi_receta; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.mi_receta (
    login public.citext DEFAULT public.tv_login() NOT NULL,
    mr_omitir_logo smallint DEFAULT 0 NOT NULL,
    mr_omitir_membrete smallint DEFAULT 0 NOT NULL,
    mr_omitir_titulos_paciente smallint DEFAULT 0 NOT NULL,
    mr_omitir_rp smallint DEFAULT 0 NOT NULL,
    mr_omitir_fecha smallint DEFAULT 0 NOT NULL,
    mr_omitir_firmante smallint DEFAULT 0 NOT NULL
);


ALTER TABLE public.mi_receta OWNER TO tervalon_esquema;

--
-- Name: minsal_establecimientos_de_salud; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.minsal_establecimientos_de_salud (
    establecimientocodigo bigint NOT NULL,
    establecimientocodigoantiguo bigint,
    establecimientoglosa text NOT NULL,
    tipoestablecimientoglosa text,
    seremisaludglosa_serviciodesaludglosa text,
    tiposistemasaludglosa text,
    comunaglosa text,
    regionglosa text
);


ALTER TABLE public.minsal_establecimientos_de_salud OWNER TO tervalon_esquema;

--
-- Name: notas_agenda; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.notas_agenda (
    id integer NOT NULL,
    rdacds_id integer,
    fecha date NOT NULL,
    codigo_profesional integer NOT NULL,
    login public.citext,
    fecha_grabacion date DEFAULT CURRENT_DATE NOT NULL,
    nota text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.notas_agenda OWNER TO tervalon_esquema;

--
-- Name: notas_agenda_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.notas_agenda ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.notas_agenda_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: orientaciones_sexuales; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.orientaciones_sexuales (
    codigo_orientacion_sexual text NOT NULL,
    nombre_orientacion_sexual text NOT NULL,
    orden smallint DEFAULT 0 NOT NULL
);


ALTER TABLE public.orientaciones_sexuales OWNER TO tervalon_esquema;

--
-- Name: parametros_sintonia; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.parametros_sintonia (
    sin_id smallint DEFAULT 1 NOT NULL,
    imagen_tamano_maximo integer,
    pdf_tamano_maximo integer,
    intervalo_refresh_lista_medico integer DEFAULT 60000 NOT NULL,
    intervalo_refresh_lista_secretaria integer DEFAULT 30000 NOT NULL,
    minutos_espera_edicion_reserva integer DEFAULT 5 NOT NULL,
    CONSTRAINT parametros_sintonia_sin_id_check CHECK ((sin_id = 1))
);


ALTER TABLE public.parametros_sintonia OWNER TO tervalon_esquema;

--
-- Name: permisos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.permisos (
    id integer NOT NULL,
    login public.citext NOT NULL,
    nombre_formulario public.citext NOT NULL,
    codigo_nivel integer NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.permisos OWNER TO tervalon_esquema;

--
-- Name: permisos_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.permisos_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.permisos_id_seq OWNER TO tervalon_esquema;

--
-- Name: permisos_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.permisos_id_seq OWNED BY public.permisos.id;


--
-- Name: prestaciones; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.prestaciones (
    codigo_prestacion integer NOT NULL,
    nombre_prestacion text NOT NULL
);


ALTER TABLE public.prestaciones OWNER TO tervalon_esquema;

--
-- Name: prestaciones_mai; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.prestaciones_mai (
    grupo integer NOT NULL,
    sub_grupo integer NOT NULL,
    presta integer NOT NULL,
    glosa text NOT NULL
);


ALTER TABLE public.prestaciones_mai OWNER TO tervalon_esquema;

--
-- Name: previsiones; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.previsiones (
    codigo_prevision integer NOT NULL,
    nombre_prevision text NOT NULL,
    prevision_activa smallint DEFAULT 1 NOT NULL
);


ALTER TABLE public.previsiones OWNER TO tervalon_esquema;

--
-- Name: previsiones_codigo_prevision_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.previsiones_codigo_prevision_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.previsiones_codigo_prevision_seq OWNER TO tervalon_esquema;

--
-- Name: previsiones_codigo_prevision_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.previsiones_codigo_prevision_seq OWNED BY public.previsiones.codigo_prevision;


--
-- Name: problemas_ges; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.problemas_ges (
    codigo_ges integer NOT NULL,
    nombre_ges text NOT NULL,
    oncologico text DEFAULT 'No'::text NOT NULL
);


ALTER TABLE public.problemas_ges OWNER TO tervalon_esquema;

--
-- Name: profesionales_atendieron_en_red; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.profesionales_atendieron_en_red (
    codigo_profesional integer NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.profesionales_atendieron_en_red OWNER TO tervalon_esquema;

--
-- Name: profesionales_codigo_profesional_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.profesionales_codigo_profesional_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.profesionales_codigo_profesional_seq OWNER TO tervalon_esquema;

--
-- Name: profesionales_codigo_profesional_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.profesionales_codigo_profesional_seq OWNED BY public.profesionales.codigo_profesional;


--
-- Name: profesionales_de_red; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.profesionales_de_red (
    rda_nombre public.citext NOT NULL,
    codigo_profesional integer NOT NULL,
    login public.citext
);


ALTER TABLE public.profesionales_de_red OWNER TO tervalon_esquema;

--
-- Name: profesionales_en_centro; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.profesionales_en_centro (
    codigo_profesional integer NOT NULL,
    codigo_centro integer NOT NULL
);


ALTER TABLE public.profesionales_en_centro OWNER TO tervalon_esquema;

--
-- Name: profesionales_por_aprobar; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.profesionales_por_aprobar (
    rda_nombre public.citext NOT NULL,
    login public.citext NOT NULL,
    codigo_profesional integer NOT NULL
);


ALTER TABLE public.profesionales_por_aprobar OWNER TO tervalon_esquema;

--
-- Name: recuperaciones_de_contrasena; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.recuperaciones_de_contrasena (
    recup_id integer NOT NULL,
    recup_solicitud text DEFAULT encode(public.gen_random_bytes(16), 'hex'::text) NOT NULL,
    recup_fecha date DEFAULT CURRENT_DATE NOT NULL,
    recup_hora time(0) without time zone DEFAULT LOCALTIME(0) NOT NULL,
    recup_codigo text,
    recup_email public.citext NOT NULL,
    recup_exitoso smallint DEFAULT 0 NOT NULL,
    recup_mensaje text NOT NULL,
    recup_expira timestamp with time zone DEFAULT (now() + '24:00:00'::interval) NOT NULL,
    recup_usado timestamp with time zone
);


ALTER TABLE public.recuperaciones_de_contrasena OWNER TO tervalon_esquema;

--
-- Name: recuperaciones_de_contrasena_recup_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.recuperaciones_de_contrasena_recup_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.recuperaciones_de_contrasena_recup_id_seq OWNER TO tervalon_esquema;

--
-- Name: recuperaciones_de_contrasena_recup_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.recuperaciones_de_contrasena_recup_id_seq OWNED BY public.recuperaciones_de_contrasena.recup_id;


--
-- Name: redes_de_atencion; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.redes_de_atencion (
    rda_id integer NOT NULL,
    rda_nombre public.citext NOT NULL,
    login_creador public.citext,
    rda_activo smallint DEFAULT 1 NOT NULL,
    fecha_creacion date DEFAULT CURRENT_DATE NOT NULL
);


ALTER TABLE public.redes_de_atencion OWNER TO tervalon_esquema;

--
-- Name: redes_de_atencion_rda_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.redes_de_atencion_rda_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.redes_de_atencion_rda_id_seq OWNER TO tervalon_esquema;

--
-- Name: redes_de_atencion_rda_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.redes_de_atencion_rda_id_seq OWNED BY public.redes_de_atencion.rda_id;


--
-- Name: registro_de_entradas_fallidas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.registro_de_entradas_fallidas (
    id bigint NOT NULL,
    login public.citext NOT NULL,
    momento timestamp with time zone DEFAULT now() NOT NULL,
    direccion inet DEFAULT inet_client_addr()
);


ALTER TABLE public.registro_de_entradas_fallidas OWNER TO tervalon_esquema;

--
-- Name: registro_de_entradas_fallidas_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.registro_de_entradas_fallidas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.registro_de_entradas_fallidas_id_seq OWNER TO tervalon_esquema;

--
-- Name: registro_de_entradas_fallidas_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.registro_de_entradas_fallidas_id_seq OWNED BY public.registro_de_entradas_fallidas.id;


--
-- Name: revisiones_medico; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.revisiones_medico (
    revision_medico text NOT NULL,
    nombre_revision text NOT NULL
);


ALTER TABLE public.revisiones_medico OWNER TO tervalon_esquema;

--
-- Name: ritmo_de_consultas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE UNLOGGED TABLE public.ritmo_de_consultas (
    clave text NOT NULL,
    ultima timestamp with time zone NOT NULL
);


ALTER TABLE public.ritmo_de_consultas OWNER TO tervalon_esquema;

--
-- Name: roles; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.roles (
    nombre_rol text NOT NULL
);


ALTER TABLE public.roles OWNER TO tervalon_esquema;

--
-- Name: set_cirugias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_cirugias (
    setcir_login public.citext NOT NULL,
    setcir_nombre text NOT NULL,
    setcir_codigos text,
    setcir_hospitalizacion text,
    setcir_anestesia text,
    setcir_pabellon text,
    setcir_equipo text,
    setcir_prevision text,
    setcir_ayuno text,
    setcir_honorarios bigint DEFAULT 0 NOT NULL,
    setcir_clinica bigint DEFAULT 0 NOT NULL,
    setcir_protesis bigint DEFAULT 0 NOT NULL,
    setcir_paquete text
);


ALTER TABLE public.set_cirugias OWNER TO tervalon_esquema;

--
-- Name: set_clinicas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_clinicas (
    id bigint NOT NULL,
    setcli_login public.citext NOT NULL,
    setcli_nombre text DEFAULT ''::text NOT NULL,
    establecimientocodigo bigint DEFAULT 0 NOT NULL,
    establecimientocodigoantiguo bigint DEFAULT 0 NOT NULL
);


ALTER TABLE public.set_clinicas OWNER TO tervalon_esquema;

--
-- Name: set_clinicas_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_clinicas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_clinicas_id_seq OWNER TO tervalon_esquema;

--
-- Name: set_clinicas_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.set_clinicas_id_seq OWNED BY public.set_clinicas.id;


--
-- Name: set_cuenta; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_cuenta (
    setcue_login public.citext NOT NULL,
    setcue_tipo text,
    setcue_banco text,
    setcue_numero text,
    setcue_titular text,
    setcue_rut text,
    setcue_email text
);


ALTER TABLE public.set_cuenta OWNER TO tervalon_esquema;

--
-- Name: set_evaluacion; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_evaluacion (
    seteva_login public.citext NOT NULL,
    seteva_nombre text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.set_evaluacion OWNER TO tervalon_esquema;

--
-- Name: set_examenes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_examenes (
    setexa_login public.citext NOT NULL,
    setexa_nombre text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.set_examenes OWNER TO tervalon_esquema;

--
-- Name: set_formasdepago_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_formasdepago_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_formasdepago_id_seq OWNER TO tervalon_esquema;

--
-- Name: set_formasdepago_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.set_formasdepago_id_seq OWNED BY public.set_formasdepago.id;


--
-- Name: set_medicamentos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_medicamentos (
    id bigint NOT NULL,
    setmed_login public.citext NOT NULL,
    setmed_nombre text DEFAULT ''::text NOT NULL,
    "Código genérico (ZGEN)" bigint DEFAULT 0 NOT NULL,
    "Código comercial (ZCEN)" bigint DEFAULT 0 NOT NULL
);


ALTER TABLE public.set_medicamentos OWNER TO tervalon_esquema;

--
-- Name: set_medicamentos_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_medicamentos_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_medicamentos_id_seq OWNER TO tervalon_esquema;

--
-- Name: set_medicamentos_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.set_medicamentos_id_seq OWNED BY public.set_medicamentos.id;


--
-- Name: set_paciente; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_paciente (
    set_id integer NOT NULL,
    set_ficha_paciente integer NOT NULL,
    set_fecha_consulta timestamp without time zone NOT NULL,
    set_login public.citext NOT NULL,
    set_tipo text NOT NULL,
    set_nombre text DEFAULT ''::text NOT NULL,
    set_aclaracion text DEFAULT ''::text NOT NULL,
    set_glosa text DEFAULT ''::text NOT NULL,
    set_emision integer,
    set_texto text
);


ALTER TABLE public.set_paciente OWNER TO tervalon_esquema;

--
-- Name: set_paciente_emision_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_paciente_emision_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_paciente_emision_seq OWNER TO tervalon_esquema;

--
-- Name: set_paciente_set_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_paciente_set_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_paciente_set_id_seq OWNER TO tervalon_esquema;

--
-- Name: set_paciente_set_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.set_paciente_set_id_seq OWNED BY public.set_paciente.set_id;


--
-- Name: set_parametros; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_parametros (
    setpar_login public.citext NOT NULL,
    setpar_textoevaluacion text,
    setpar_indicacionescirugia text,
    setpar_indicacionescontrol text,
    setpar_nuevo_set_automatico text DEFAULT 'NO'::text NOT NULL
);


ALTER TABLE public.set_parametros OWNER TO tervalon_esquema;

--
-- Name: set_plazos; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_plazos (
    setpla_login public.citext NOT NULL,
    setpla_plazo text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.set_plazos OWNER TO tervalon_esquema;

--
-- Name: set_posologias; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_posologias (
    setpos_login public.citext NOT NULL,
    setpos_nombre text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.set_posologias OWNER TO tervalon_esquema;

--
-- Name: set_resultado_examenes; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.set_resultado_examenes (
    set_id bigint NOT NULL,
    set_login public.citext DEFAULT public.tv_login() NOT NULL,
    set_ficha_paciente bigint NOT NULL,
    set_fecha_examen date NOT NULL,
    set_examen text NOT NULL,
    set_resultado text NOT NULL
);


ALTER TABLE public.set_resultado_examenes OWNER TO tervalon_esquema;

--
-- Name: set_resultado_examenes_set_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.set_resultado_examenes_set_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.set_resultado_examenes_set_id_seq OWNER TO tervalon_esquema;

--
-- Name: set_resultado_examenes_set_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.set_resultado_examenes_set_id_seq OWNED BY public.set_resultado_examenes.set_id;


--
-- Name: solicitudes_publicas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.solicitudes_publicas (
    id bigint NOT NULL,
    tipo text NOT NULL,
    direccion text NOT NULL,
    momento timestamp with time zone DEFAULT now() NOT NULL
);


ALTER TABLE public.solicitudes_publicas OWNER TO tervalon_esquema;

--
-- Name: solicitudes_publicas_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.solicitudes_publicas_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.solicitudes_publicas_id_seq OWNER TO tervalon_esquema;

--
-- Name: solicitudes_publicas_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.solicitudes_publicas_id_seq OWNED BY public.solicitudes_publicas.id;


--
-- Name: tabaco; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.tabaco (
    codigo_tabaco integer NOT NULL,
    cantidad_tabaco text NOT NULL
);


ALTER TABLE public.tabaco OWNER TO tervalon_esquema;

--
-- Name: tablas_conservadas_al_eliminar_ficha; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.tablas_conservadas_al_eliminar_ficha (
    tabla text NOT NULL,
    accion text NOT NULL,
    CONSTRAINT tablas_conservadas_al_eliminar_ficha_accion_check CHECK ((accion = ANY (ARRAY['CONSERVA'::text, 'DESVINCULA'::text])))
);


ALTER TABLE public.tablas_conservadas_al_eliminar_ficha OWNER TO tervalon_esquema;

--
-- Name: tipos_de_sangre; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.tipos_de_sangre (
    id_tipo_de_sangre integer NOT NULL,
    tipo_de_sangre text NOT NULL
);


ALTER TABLE public.tipos_de_sangre OWNER TO tervalon_esquema;

--
-- Name: tipos_de_sangre_id_tipo_de_sangre_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.tipos_de_sangre_id_tipo_de_sangre_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.tipos_de_sangre_id_tipo_de_sangre_seq OWNER TO tervalon_esquema;

--
-- Name: tipos_de_sangre_id_tipo_de_sangre_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.tipos_de_sangre_id_tipo_de_sangre_seq OWNED BY public.tipos_de_sangre.id_tipo_de_sangre;


--
-- Name: usuarios_usu_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.usuarios_usu_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.usuarios_usu_id_seq OWNER TO tervalon_esquema;

--
-- Name: usuarios_usu_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.usuarios_usu_id_seq OWNED BY public.usuarios.usu_id;


--
-- Name: valergias; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.valergias WITH (security_invoker='true') AS
 SELECT a.identificador_alergia AS alergia,
    a.descripcion AS "Descripción"
   FROM public.alergias a;


ALTER TABLE public.valergias OWNER TO tervalon_esquema;

--
-- Name: valores_de_medidas; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.valores_de_medidas (
    codigo_medida integer NOT NULL,
    nombre_medida text NOT NULL,
    rda_nombre public.citext NOT NULL
);


ALTER TABLE public.valores_de_medidas OWNER TO tervalon_esquema;

--
-- Name: valores_de_medidas_codigo_medida_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.valores_de_medidas ALTER COLUMN codigo_medida ADD GENERATED ALWAYS AS IDENTITY (
    SEQUENCE NAME public.valores_de_medidas_codigo_medida_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: vanosdehoramedica; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vanosdehoramedica WITH (security_invoker='true') AS
 WITH RECURSIVE sin_politicas AS (
         SELECT public.tv_sesion_sin_politicas() AS si
        ), centros AS (
         SELECT unnest(( SELECT public.tv_centros() AS tv_centros)) AS centro
           FROM sin_politicas
          WHERE (NOT sin_politicas.si)
        UNION
         SELECT c.codigo_centro
           FROM public.centros_de_salud c,
            sin_politicas
          WHERE sin_politicas.si
        ), anos AS (
         SELECT c.centro,
            ( SELECT min(h.fecha_agenda) AS min
                   FROM public.horas_medicas h
                  WHERE (h.codigo_centro = c.centro)) AS fecha
           FROM centros c
        UNION ALL
         SELECT a_1.centro,
            ( SELECT min(h.fecha_agenda) AS min
                   FROM public.horas_medicas h
                  WHERE ((h.codigo_centro = a_1.centro) AND (h.fecha_agenda >= ((date_trunc('year'::text, (a_1.fecha)::timestamp with time zone) + '1 year'::interval))::date))) AS min
           FROM anos a_1
          WHERE ((a_1.fecha IS NOT NULL) AND isfinite(a_1.fecha))
        )
 SELECT DISTINCT (EXTRACT(year FROM a.fecha))::integer AS ano
   FROM anos a
  WHERE (a.fecha IS NOT NULL);


ALTER TABLE public.vanosdehoramedica OWNER TO tervalon_esquema;

--
-- Name: vatencionesxprevisionano; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vatencionesxprevisionano WITH (security_invoker='true') AS
 SELECT c.codigo_profesional,
    (EXTRACT(year FROM c.fecha_consulta))::integer AS ano_consulta,
    COALESCE(p.setfdp_nombre, 'SIN PREVISION'::text) AS nombre_prevision,
    (count(*))::integer AS cantidad
   FROM ((public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
     LEFT JOIN public.set_formasdepago p ON ((p.id = f.codigo_prevision)))
  GROUP BY c.codigo_profesional, ((EXTRACT(year FROM c.fecha_consulta))::integer), COALESCE(p.setfdp_nombre, 'SIN PREVISION'::text);


ALTER TABLE public.vatencionesxprevisionano OWNER TO tervalon_esquema;

--
-- Name: vcantidaddeatencionesanomes; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vcantidaddeatencionesanomes WITH (security_invoker='true') AS
 SELECT c.codigo_profesional,
    (EXTRACT(year FROM c.fecha_consulta))::integer AS ano_consulta,
    (EXTRACT(month FROM c.fecha_consulta))::integer AS mes_consulta,
    (count(*))::integer AS cantidad
   FROM public.consultas_paciente c
  GROUP BY c.codigo_profesional, ((EXTRACT(year FROM c.fecha_consulta))::integer), ((EXTRACT(month FROM c.fecha_consulta))::integer);


ALTER TABLE public.vcantidaddeatencionesanomes OWNER TO tervalon_esquema;

--
-- Name: vcentrosdesaluddelarda; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vcentrosdesaluddelarda WITH (security_invoker='true') AS
 SELECT c.codigo_centro,
    c.nombre_centro,
    c.rda_nombre,
    c.direccion_centro,
    c.centro_activo,
    c.codigo_comuna,
    co.nombre_comuna,
    r.reg_numero,
    r.reg_nombre
   FROM ((public.centros_de_salud c
     LEFT JOIN public.comunas co ON ((co.codigo_comuna = c.codigo_comuna)))
     LEFT JOIN public.regiones r ON ((r.reg_numero = co.reg_numero)));


ALTER TABLE public.vcentrosdesaluddelarda OWNER TO tervalon_esquema;

--
-- Name: vcentrosdesaluddelarda2; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vcentrosdesaluddelarda2 WITH (security_invoker='true') AS
 SELECT c.codigo_centro,
    c.nombre_centro,
    c.rda_nombre
   FROM public.centros_de_salud c;


ALTER TABLE public.vcentrosdesaluddelarda2 OWNER TO tervalon_esquema;

--
-- Name: vcentrosyrdadelprofesional; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vcentrosyrdadelprofesional WITH (security_invoker='true') AS
 SELECT DISTINCT h.codigo_profesional,
    c.rda_nombre,
    c.nombre_centro,
    c.codigo_centro,
    c.codigo_centro AS rdacds_id
   FROM (public.horario_profesionales h
     JOIN public.centros_de_salud c ON ((c.codigo_centro = h.codigo_centro)))
  WHERE ((h.amcantidad_atenciones > 0) OR (h.pmcantidad_atenciones > 0));


ALTER TABLE public.vcentrosyrdadelprofesional OWNER TO tervalon_esquema;

--
-- Name: vcolores_formularios; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vcolores_formularios WITH (security_invoker='true') AS
 SELECT colores_formularios.colfor_nombre,
    colores_formularios.colfor_boton_red,
    colores_formularios.colfor_boton_green,
    colores_formularios.colfor_boton_blue,
    colores_formularios.colfor_combobox_red,
    colores_formularios.colfor_combobox_green,
    colores_formularios.colfor_combobox_blue,
    colores_formularios.colfor_flexgrid_red,
    colores_formularios.colfor_flexgrid_green,
    colores_formularios.colfor_flexgrid_blue,
    colores_formularios.colfor_textbox_red,
    colores_formularios.colfor_textbox_green,
    colores_formularios.colfor_textbox_blue,
    colores_formularios.colfor_label_red,
    colores_formularios.colfor_label_green,
    colores_formularios.colfor_label_blue,
    colores_formularios.colfor_fore_label
   FROM public.colores_formularios;


ALTER TABLE public.vcolores_formularios OWNER TO tervalon_esquema;

--
-- Name: vconsultas_paciente; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vconsultas_paciente WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta
   FROM public.consultas_paciente c;


ALTER TABLE public.vconsultas_paciente OWNER TO tervalon_esquema;

--
-- Name: vdetalle_fichas_generadas; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vdetalle_fichas_generadas WITH (security_invoker='true') AS
 SELECT d.ficgen_id,
    d.detficgen_id,
    d.ficha_paciente,
    d.detficgen_listo,
    d.detficgen_existe,
    d.detficgen_archivo,
    d.detficgen_bytes,
    g.usu_id,
    g.ficgen_fecemi,
    g.rda_nombre
   FROM (public.detalle_fichas_generadas d
     JOIN public.fichas_generadas g ON ((g.ficgen_id = d.ficgen_id)))
  WHERE (g.ficgen_borrado = 0);


ALTER TABLE public.vdetalle_fichas_generadas OWNER TO tervalon_esquema;

--
-- Name: vdetalle_imagenes; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vdetalle_imagenes WITH (security_invoker='true') AS
 SELECT i.idimagen,
    i.ficha_paciente,
    i.grupo_de_imagenes,
    i.fecha_imagen,
    i.imagen,
    i.largo,
    COALESCE(u.nombre, (i.login)::text) AS nombre,
    i.nota,
    i.login
   FROM (public.detalle_imagenes i
     LEFT JOIN public.usuarios u ON ((u.login OPERATOR(public.=) i.login)));


ALTER TABLE public.vdetalle_imagenes OWNER TO tervalon_esquema;

--
-- Name: vdetalle_pdfs; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vdetalle_pdfs WITH (security_invoker='true') AS
 SELECT d.idpdf,
    d.ficha_paciente,
    d.grupo_de_pdfs,
    d.fecha_pdf,
    d.pdf,
    d.login,
    d.largo,
    COALESCE(u.nombre, (d.login)::text) AS nombre
   FROM (public.detalle_pdfs d
     LEFT JOIN public.usuarios u ON ((u.login OPERATOR(public.=) d.login)));


ALTER TABLE public.vdetalle_pdfs OWNER TO tervalon_esquema;

--
-- Name: vgrupo_de_examenes_mai; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vgrupo_de_examenes_mai WITH (security_invoker='true') AS
 SELECT m.grupo,
    m.glosa
   FROM public.prestaciones_mai m
  WHERE ((m.sub_grupo = 0) AND (m.presta = 0));


ALTER TABLE public.vgrupo_de_examenes_mai OWNER TO tervalon_esquema;

--
-- Name: vgrupos_imagenes; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vgrupos_imagenes WITH (security_invoker='true') AS
 SELECT g.id,
    g.grupo_de_imagenes,
    g.login
   FROM public.grupos_imagenes g;


ALTER TABLE public.vgrupos_imagenes OWNER TO tervalon_esquema;

--
-- Name: vgrupos_pdfs; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vgrupos_pdfs WITH (security_invoker='true') AS
 SELECT g.id,
    g.grupo_de_pdfs,
    g.login
   FROM public.grupos_pdfs g;


ALTER TABLE public.vgrupos_pdfs OWNER TO tervalon_esquema;

--
-- Name: vinfoderespaldos; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vinfoderespaldos WITH (security_invoker='true') AS
 SELECT g.ficgen_id,
    g.ficgen_fecemi,
    g.usu_id,
    g.ficgen_motivo,
    g.rda_nombre,
        CASE
            WHEN (g.ficgen_borrado = 0) THEN ( SELECT count(*) AS count
               FROM public.detalle_fichas_generadas d
              WHERE ((d.ficgen_id = g.ficgen_id) AND (d.detficgen_existe = 1)))
            ELSE (0)::bigint
        END AS existentes,
        CASE
            WHEN (g.ficgen_borrado = 0) THEN ( SELECT COALESCE(sum(d.detficgen_bytes), (0)::numeric) AS "coalesce"
               FROM public.detalle_fichas_generadas d
              WHERE ((d.ficgen_id = g.ficgen_id) AND (d.detficgen_existe = 1)))
            ELSE (0)::numeric
        END AS bytes
   FROM public.fichas_generadas g;


ALTER TABLE public.vinfoderespaldos OWNER TO tervalon_esquema;

--
-- Name: vlicencias_consulta; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vlicencias_consulta WITH (security_invoker='true') AS
 SELECT l.ficha_paciente,
    l.fecha_consulta,
    l.numero_licencia,
    l.fecha_licencia,
    l.fecha_desde,
    l.fecha_hasta,
    l.numero_dias_licencia,
    l.motivo_licencia,
    f.rda_nombre
   FROM (public.licencias_consulta l
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = l.ficha_paciente)));


ALTER TABLE public.vlicencias_consulta OWNER TO tervalon_esquema;

--
-- Name: vmaestro; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmaestro WITH (security_invoker='true') AS
 SELECT m.mae_rut,
    m.mae_vrut,
    m.mae_nombre,
    COALESCE(m.mae_direccion, ''::text) AS mae_direccion,
    COALESCE(m.mae_sexo, ''::text) AS mae_sexo,
    COALESCE(r.reg_nombre, ''::text) AS reg_nombre,
    COALESCE(m.reg_numero, 0) AS reg_numero
   FROM (public.maestro m
     LEFT JOIN public.regiones r ON ((r.reg_numero = m.reg_numero)));


ALTER TABLE public.vmaestro OWNER TO tervalon_esquema;

--
-- Name: vmemo_consultas; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmemo_consultas WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    c.anamnesis AS memo,
    f.rda_nombre
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
  WHERE (c.anamnesis IS NOT NULL);


ALTER TABLE public.vmemo_consultas OWNER TO tervalon_esquema;

--
-- Name: vmemo_diagnostico; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmemo_diagnostico WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    c.diagnostico AS memo,
    f.rda_nombre
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
  WHERE (c.diagnostico IS NOT NULL);


ALTER TABLE public.vmemo_diagnostico OWNER TO tervalon_esquema;

--
-- Name: vmemo_examen_fisico; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmemo_examen_fisico WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    c.examen_fisico AS memo,
    f.rda_nombre
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
  WHERE (c.examen_fisico IS NOT NULL);


ALTER TABLE public.vmemo_examen_fisico OWNER TO tervalon_esquema;

--
-- Name: vmemo_indicaciones; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmemo_indicaciones WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    c.indicaciones AS memo,
    f.rda_nombre
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
  WHERE (c.indicaciones IS NOT NULL);


ALTER TABLE public.vmemo_indicaciones OWNER TO tervalon_esquema;

--
-- Name: vmemo_motivo; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vmemo_motivo WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    c.motivo AS memo,
    f.rda_nombre
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)))
  WHERE (c.motivo IS NOT NULL);


ALTER TABLE public.vmemo_motivo OWNER TO tervalon_esquema;

--
-- Name: vpacientesconmasdeunareservaeneldia; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vpacientesconmasdeunareservaeneldia WITH (security_invoker='true') AS
 WITH r AS (
         SELECT l.fecha_lista,
            l.hora,
            l.rut,
            l.vrut,
            l.nombre_paciente,
            c.rda_nombre,
            c.nombre_centro,
            COALESCE(p.nombre_profesional, ''::text) AS nombre_profesional,
                CASE
                    WHEN (COALESCE(l.rut, 0) > 1) THEN ('R'::text || l.rut)
                    ELSE ('N'::text || upper(btrim(l.nombre_paciente)))
                END AS paciente
           FROM ((public.lista_de_espera l
             JOIN public.centros_de_salud c ON ((c.codigo_centro = l.codigo_centro)))
             LEFT JOIN public.profesionales p ON ((p.codigo_profesional = l.codigo_profesional)))
          WHERE ((COALESCE(l.codigo_estado, 0) <> 9) AND ((COALESCE(l.rut, 0) > 1) OR (btrim(COALESCE(l.nombre_paciente, ''::text)) <> ''::text)))
        )
 SELECT r.fecha_lista AS fecha,
    r.rda_nombre,
    min(r.nombre_paciente) AS paciente,
        CASE
            WHEN (max(r.rut) > 1) THEN ((max(r.rut) || '-'::text) || COALESCE(max(r.vrut), ''::text))
            ELSE ''::text
        END AS rut,
    string_agg((((((to_char((r.hora)::interval, 'HH24:MI'::text) || ' '::text) || r.nombre_profesional) || ' ('::text) || r.nombre_centro) || ')'::text), '; '::text ORDER BY r.hora, r.nombre_profesional) AS horas,
    (count(*))::integer AS reservas
   FROM r
  GROUP BY r.fecha_lista, r.rda_nombre, r.paciente
 HAVING (count(*) > 1);


ALTER TABLE public.vpacientesconmasdeunareservaeneldia OWNER TO tervalon_esquema;

--
-- Name: vparametros_sintonia; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vparametros_sintonia WITH (security_invoker='true') AS
 SELECT parametros_sintonia.sin_id,
    parametros_sintonia.imagen_tamano_maximo,
    parametros_sintonia.pdf_tamano_maximo,
    parametros_sintonia.intervalo_refresh_lista_medico,
    parametros_sintonia.intervalo_refresh_lista_secretaria,
    parametros_sintonia.minutos_espera_edicion_reserva
   FROM public.parametros_sintonia;


ALTER TABLE public.vparametros_sintonia OWNER TO tervalon_esquema;

--
-- Name: vpermisosniveles; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vpermisosniveles WITH (security_invoker='true') AS
 SELECT p.id,
    p.login,
    p.nombre_formulario,
    p.codigo_nivel,
    n.nombre_nivel,
    p.rda_nombre
   FROM (public.permisos p
     JOIN public.niveles n ON ((n.codigo_nivel = p.codigo_nivel)));


ALTER TABLE public.vpermisosniveles OWNER TO tervalon_esquema;

--
-- Name: vprofesionalesconhorarioycentro; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vprofesionalesconhorarioycentro WITH (security_invoker='true') AS
 SELECT DISTINCT p.codigo_profesional,
    p.nombre_profesional,
    p.especialidad,
    c.codigo_centro,
    c.nombre_centro,
    c.rda_nombre
   FROM ((public.horario_profesionales h
     JOIN public.profesionales p ON ((p.codigo_profesional = h.codigo_profesional)))
     JOIN public.centros_de_salud c ON ((c.codigo_centro = h.codigo_centro)))
  WHERE ((p.profesional_activo = 1) AND ((h.amcantidad_atenciones > 0) OR (h.pmcantidad_atenciones > 0)));


ALTER TABLE public.vprofesionalesconhorarioycentro OWNER TO tervalon_esquema;

--
-- Name: vredesdeatencion; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vredesdeatencion WITH (security_invoker='true') AS
 SELECT r.rda_id,
    r.rda_nombre,
    r.login_creador,
    r.rda_activo,
    r.fecha_creacion,
    u.nombre
   FROM (public.redes_de_atencion r
     LEFT JOIN public.usuarios u ON ((u.login OPERATOR(public.=) r.login_creador)));


ALTER TABLE public.vredesdeatencion OWNER TO tervalon_esquema;

--
-- Name: vset_cirugias; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_cirugias WITH (security_invoker='true') AS
 SELECT set_cirugias.setcir_login,
    set_cirugias.setcir_nombre,
    set_cirugias.setcir_codigos,
    set_cirugias.setcir_hospitalizacion,
    set_cirugias.setcir_anestesia,
    set_cirugias.setcir_pabellon,
    set_cirugias.setcir_equipo,
    set_cirugias.setcir_prevision,
    set_cirugias.setcir_ayuno,
    set_cirugias.setcir_honorarios,
    set_cirugias.setcir_clinica,
    set_cirugias.setcir_protesis,
    set_cirugias.setcir_paquete
   FROM public.set_cirugias;


ALTER TABLE public.vset_cirugias OWNER TO tervalon_esquema;

--
-- Name: vset_clinicas; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_clinicas WITH (security_invoker='true') AS
 SELECT tv_set_clinicas.id,
    tv_set_clinicas.setcli_login,
    tv_set_clinicas.setcli_nombre,
    tv_set_clinicas.establecimientocodigo,
    tv_set_clinicas.establecimientocodigoantiguo
   FROM public.tv_set_clinicas() tv_set_clinicas(id, setcli_login, setcli_nombre, establecimientocodigo, establecimientocodigoantiguo);


ALTER TABLE public.vset_clinicas OWNER TO tervalon_esquema;

--
-- Name: vset_cuenta; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_cuenta WITH (security_invoker='true') AS
 SELECT set_cuenta.setcue_login,
    set_cuenta.setcue_tipo,
    set_cuenta.setcue_banco,
    set_cuenta.setcue_numero,
    set_cuenta.setcue_titular,
    set_cuenta.setcue_rut,
    set_cuenta.setcue_email
   FROM public.set_cuenta;


ALTER TABLE public.vset_cuenta OWNER TO tervalon_esquema;

--
-- Name: vset_evaluacion; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_evaluacion WITH (security_invoker='true') AS
 SELECT set_evaluacion.seteva_login,
    set_evaluacion.seteva_nombre
   FROM public.set_evaluacion;


ALTER TABLE public.vset_evaluacion OWNER TO tervalon_esquema;

--
-- Name: vset_examenes; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_examenes WITH (security_invoker='true') AS
 SELECT set_examenes.setexa_login,
    set_examenes.setexa_nombre
   FROM public.set_examenes;


ALTER TABLE public.vset_examenes OWNER TO tervalon_esquema;

--
-- Name: vset_medicamentos; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_medicamentos WITH (security_invoker='true') AS
 SELECT tv_set_medicamentos.id,
    tv_set_medicamentos.setmed_login,
    tv_set_medicamentos.setmed_nombre
   FROM public.tv_set_medicamentos() tv_set_medicamentos(id, setmed_login, setmed_nombre);


ALTER TABLE public.vset_medicamentos OWNER TO tervalon_esquema;

--
-- Name: vset_paciente; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_paciente WITH (security_invoker='true') AS
 SELECT s.set_id,
    s.set_ficha_paciente,
    s.set_fecha_consulta,
    s.set_login,
    s.set_tipo,
    s.set_nombre,
    s.set_aclaracion,
    s.set_glosa,
    u.nombre AS nombre_profesional,
    s.set_emision,
    s.set_texto
   FROM (public.set_paciente s
     LEFT JOIN public.usuarios u ON ((u.login OPERATOR(public.=) s.set_login)));


ALTER TABLE public.vset_paciente OWNER TO tervalon_esquema;

--
-- Name: vset_parametros; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_parametros WITH (security_invoker='true') AS
 SELECT set_parametros.setpar_login,
    set_parametros.setpar_textoevaluacion,
    set_parametros.setpar_indicacionescirugia,
    set_parametros.setpar_indicacionescontrol,
    set_parametros.setpar_nuevo_set_automatico
   FROM public.set_parametros;


ALTER TABLE public.vset_parametros OWNER TO tervalon_esquema;

--
-- Name: vset_plazos; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_plazos WITH (security_invoker='true') AS
 SELECT set_plazos.setpla_login,
    set_plazos.setpla_plazo
   FROM public.set_plazos;


ALTER TABLE public.vset_plazos OWNER TO tervalon_esquema;

--
-- Name: vset_posologias; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_posologias WITH (security_invoker='true') AS
 SELECT set_posologias.setpos_login,
    set_posologias.setpos_nombre
   FROM public.set_posologias;


ALTER TABLE public.vset_posologias OWNER TO tervalon_esquema;

--
-- Name: vset_resultado_examenes; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vset_resultado_examenes WITH (security_invoker='true') AS
 SELECT r.set_id,
    r.set_login,
    r.set_ficha_paciente,
    r.set_fecha_examen,
    r.set_examen,
    r.set_resultado
   FROM public.set_resultado_examenes r;


ALTER TABLE public.vset_resultado_examenes OWNER TO tervalon_esquema;

--
-- Name: vsignos_vitales_consulta; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vsignos_vitales_consulta WITH (security_invoker='true') AS
 SELECT c.ficha_paciente,
    c.fecha_consulta,
    f.rda_nombre,
    c.temperatura_axilar,
    c.presion_arterial,
    c.hgt,
    c.pulso,
    c.saturometria,
    c.peso,
    c.talla,
    c.imc
   FROM (public.consultas_paciente c
     JOIN public.ficha_paciente f ON ((f.ficha_paciente = c.ficha_paciente)));


ALTER TABLE public.vsignos_vitales_consulta OWNER TO tervalon_esquema;

--
-- Name: vsubgrupo_de_examenes_mai; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vsubgrupo_de_examenes_mai WITH (security_invoker='true') AS
 SELECT m.grupo,
    m.sub_grupo,
    m.glosa
   FROM public.prestaciones_mai m
  WHERE ((m.sub_grupo > 0) AND (m.presta = 0));


ALTER TABLE public.vsubgrupo_de_examenes_mai OWNER TO tervalon_esquema;

--
-- Name: vusuariosprofesionales; Type: VIEW; Schema: public; Owner: tervalon_esquema
--

CREATE VIEW public.vusuariosprofesionales WITH (security_invoker='true') AS
 SELECT u.usu_id,
    u.login,
    u.nombre,
    u.nombre_rol,
    u.rut,
    u.dv,
    u.activo,
    r.rda_nombre,
    r.codigo_nivel,
    r.rda_aceptado,
    r.rda_activo,
    p.codigo_profesional,
    p.tratamiento_profesional,
    p.nombre_profesional,
    p.rut_profesional,
    p.vrut_profesional,
    p.domicilio_profesional,
    p.email_profesional,
    p.fono_profesional,
    p.celular_profesional,
    p.rcm,
    p.especialidad,
    p.profesional_activo
   FROM ((public.usuarios u
     JOIN public.profesionales p ON ((p.rut_profesional = u.rut)))
     JOIN public.redes_de_atencion_usuario r ON ((r.login OPERATOR(public.=) u.login)));


ALTER TABLE public.vusuariosprofesionales OWNER TO tervalon_esquema;

--
-- Name: zoom_usuario; Type: TABLE; Schema: public; Owner: tervalon_esquema
--

CREATE TABLE public.zoom_usuario (
    id integer NOT NULL,
    login public.citext NOT NULL,
    nombre_formulario text NOT NULL,
    nombre_computador text NOT NULL,
    zoom_valor integer,
    CONSTRAINT zoom_usuario_zoom_valor_check CHECK (((zoom_valor >= 85) AND (zoom_valor <= 100)))
);


ALTER TABLE public.zoom_usuario OWNER TO tervalon_esquema;

--
-- Name: zoom_usuario_id_seq; Type: SEQUENCE; Schema: public; Owner: tervalon_esquema
--

CREATE SEQUENCE public.zoom_usuario_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.zoom_usuario_id_seq OWNER TO tervalon_esquema;

--
-- Name: zoom_usuario_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tervalon_esquema
--

ALTER SEQUENCE public.zoom_usuario_id_seq OWNED BY public.zoom_usuario.id;


--
-- Name: alergias_paciente id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_paciente ALTER COLUMN id SET DEFAULT nextval('public.alergias_paciente_id_seq'::regclass);


--
-- Name: centros_de_salud codigo_centro; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.centros_de_salud ALTER COLUMN codigo_centro SET DEFAULT nextval('public.centros_de_salud_codigo_centro_seq'::regclass);


--
-- Name: constancias_ges id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.constancias_ges ALTER COLUMN id SET DEFAULT nextval('public.constancias_ges_id_seq'::regclass);


--
-- Name: detalle_roles id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_roles ALTER COLUMN id SET DEFAULT nextval('public.detalle_roles_id_seq'::regclass);


--
-- Name: especialidades esp_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.especialidades ALTER COLUMN esp_id SET DEFAULT nextval('public.especialidades_esp_id_seq'::regclass);


--
-- Name: ficha_paciente ficha_paciente; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ficha_paciente ALTER COLUMN ficha_paciente SET DEFAULT nextval('public.ficha_paciente_ficha_paciente_seq'::regclass);


--
-- Name: ges_paciente id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ges_paciente ALTER COLUMN id SET DEFAULT nextval('public.ges_paciente_id_seq'::regclass);


--
-- Name: imagenes id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.imagenes ALTER COLUMN id SET DEFAULT nextval('public.imagenes_id_seq'::regclass);


--
-- Name: log_cambios id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_cambios ALTER COLUMN id SET DEFAULT nextval('public.log_cambios_id_seq'::regclass);


--
-- Name: log_ficha_paciente id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_ficha_paciente ALTER COLUMN id SET DEFAULT nextval('public.log_ficha_paciente_id_seq'::regclass);


--
-- Name: log_login id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_login ALTER COLUMN id SET DEFAULT nextval('public.log_login_id_seq'::regclass);


--
-- Name: mensajes men_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.mensajes ALTER COLUMN men_id SET DEFAULT nextval('public.mensajes_men_id_seq'::regclass);


--
-- Name: permisos id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.permisos ALTER COLUMN id SET DEFAULT nextval('public.permisos_id_seq'::regclass);


--
-- Name: previsiones codigo_prevision; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.previsiones ALTER COLUMN codigo_prevision SET DEFAULT nextval('public.previsiones_codigo_prevision_seq'::regclass);


--
-- Name: profesionales codigo_profesional; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales ALTER COLUMN codigo_profesional SET DEFAULT nextval('public.profesionales_codigo_profesional_seq'::regclass);


--
-- Name: recuperaciones_de_contrasena recup_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.recuperaciones_de_contrasena ALTER COLUMN recup_id SET DEFAULT nextval('public.recuperaciones_de_contrasena_recup_id_seq'::regclass);


--
-- Name: redes_de_atencion rda_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion ALTER COLUMN rda_id SET DEFAULT nextval('public.redes_de_atencion_rda_id_seq'::regclass);


--
-- Name: registro_de_entradas_fallidas id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.registro_de_entradas_fallidas ALTER COLUMN id SET DEFAULT nextval('public.registro_de_entradas_fallidas_id_seq'::regclass);


--
-- Name: set_clinicas id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_clinicas ALTER COLUMN id SET DEFAULT nextval('public.set_clinicas_id_seq'::regclass);


--
-- Name: set_formasdepago id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_formasdepago ALTER COLUMN id SET DEFAULT nextval('public.set_formasdepago_id_seq'::regclass);


--
-- Name: set_medicamentos id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_medicamentos ALTER COLUMN id SET DEFAULT nextval('public.set_medicamentos_id_seq'::regclass);


--
-- Name: set_paciente set_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_paciente ALTER COLUMN set_id SET DEFAULT nextval('public.set_paciente_set_id_seq'::regclass);


--
-- Name: set_resultado_examenes set_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_resultado_examenes ALTER COLUMN set_id SET DEFAULT nextval('public.set_resultado_examenes_set_id_seq'::regclass);


--
-- Name: solicitudes_publicas id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.solicitudes_publicas ALTER COLUMN id SET DEFAULT nextval('public.solicitudes_publicas_id_seq'::regclass);


--
-- Name: tipos_de_sangre id_tipo_de_sangre; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tipos_de_sangre ALTER COLUMN id_tipo_de_sangre SET DEFAULT nextval('public.tipos_de_sangre_id_tipo_de_sangre_seq'::regclass);


--
-- Name: usuarios usu_id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.usuarios ALTER COLUMN usu_id SET DEFAULT nextval('public.usuarios_usu_id_seq'::regclass);


--
-- Name: zoom_usuario id; Type: DEFAULT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.zoom_usuario ALTER COLUMN id SET DEFAULT nextval('public.zoom_usuario_id_seq'::regclass);


--
-- Name: actividad actividad_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.actividad
    ADD CONSTRAINT actividad_pkey PRIMARY KEY (codigo_actividad);


--
-- Name: alergias_alimentarias alergias_alimentarias_nombre_alergia_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_alimentarias
    ADD CONSTRAINT alergias_alimentarias_nombre_alergia_key UNIQUE (nombre_alergia);


--
-- Name: alergias_alimentarias alergias_alimentarias_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_alimentarias
    ADD CONSTRAINT alergias_alimentarias_pkey PRIMARY KEY (codigo_alergia);


--
-- Name: alergias_paciente alergias_paciente_ficha_paciente_identificador_alergia_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_paciente
    ADD CONSTRAINT alergias_paciente_ficha_paciente_identificador_alergia_key UNIQUE (ficha_paciente, identificador_alergia);


--
-- Name: alergias_paciente alergias_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_paciente
    ADD CONSTRAINT alergias_paciente_pkey PRIMARY KEY (id);


--
-- Name: alergias alergias_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias
    ADD CONSTRAINT alergias_pkey PRIMARY KEY (identificador_alergia);


--
-- Name: alias alias_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alias
    ADD CONSTRAINT alias_pkey PRIMARY KEY (login, alias);


--
-- Name: almacen_anterior almacen_anterior_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.almacen_anterior
    ADD CONSTRAINT almacen_anterior_pkey PRIMARY KEY (id);


--
-- Name: almacenes_de_red almacenes_de_red_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.almacenes_de_red
    ADD CONSTRAINT almacenes_de_red_pkey PRIMARY KEY (rda_id);


--
-- Name: ausencias ausencias_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ausencias
    ADD CONSTRAINT ausencias_pkey PRIMARY KEY (id);


--
-- Name: bitacora_leida bitacora_leida_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.bitacora_leida
    ADD CONSTRAINT bitacora_leida_pkey PRIMARY KEY (archivo);


--
-- Name: cenabast_medicamentos_descripcion cenabast_medicamentos_descripcion_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.cenabast_medicamentos_descripcion
    ADD CONSTRAINT cenabast_medicamentos_descripcion_pkey PRIMARY KEY ("Código genérico (ZGEN)");


--
-- Name: cenabast_medicamentos cenabast_medicamentos_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.cenabast_medicamentos
    ADD CONSTRAINT cenabast_medicamentos_pkey PRIMARY KEY ("Código comercial (ZCEN)");


--
-- Name: centros_de_salud centros_de_salud_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.centros_de_salud
    ADD CONSTRAINT centros_de_salud_pkey PRIMARY KEY (codigo_centro);


--
-- Name: centros_de_salud centros_de_salud_rda_nombre_nombre_centro_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.centros_de_salud
    ADD CONSTRAINT centros_de_salud_rda_nombre_nombre_centro_key UNIQUE (rda_nombre, nombre_centro);


--
-- Name: chequeo_de_reserva chequeo_de_reserva_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.chequeo_de_reserva
    ADD CONSTRAINT chequeo_de_reserva_pkey PRIMARY KEY (id);


--
-- Name: colores_formularios colores_formularios_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.colores_formularios
    ADD CONSTRAINT colores_formularios_pkey PRIMARY KEY (colfor_nombre);


--
-- Name: comunas comunas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.comunas
    ADD CONSTRAINT comunas_pkey PRIMARY KEY (codigo_comuna);


--
-- Name: constancias_ges constancias_ges_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.constancias_ges
    ADD CONSTRAINT constancias_ges_pkey PRIMARY KEY (id);


--
-- Name: consultas_paciente_historial consultas_paciente_historial_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_historial
    ADD CONSTRAINT consultas_paciente_historial_pkey PRIMARY KEY (id);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_pkey PRIMARY KEY (ficha_paciente, fecha_consulta, codigo_profesional);


--
-- Name: consultas_paciente consultas_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente
    ADD CONSTRAINT consultas_paciente_pkey PRIMARY KEY (ficha_paciente, fecha_consulta);


--
-- Name: consumo_oh consumo_oh_nivel_oh_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consumo_oh
    ADD CONSTRAINT consumo_oh_nivel_oh_key UNIQUE (nivel_oh);


--
-- Name: consumo_oh consumo_oh_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consumo_oh
    ADD CONSTRAINT consumo_oh_pkey PRIMARY KEY (codigo_oh);


--
-- Name: cuentas_de_la_transaccion cuentas_de_la_transaccion_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.cuentas_de_la_transaccion
    ADD CONSTRAINT cuentas_de_la_transaccion_pkey PRIMARY KEY (login);


--
-- Name: demo_cargada demo_cargada_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.demo_cargada
    ADD CONSTRAINT demo_cargada_pkey PRIMARY KEY (archivo);


--
-- Name: detalle_fichas_generadas detalle_fichas_generadas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_fichas_generadas
    ADD CONSTRAINT detalle_fichas_generadas_pkey PRIMARY KEY (detficgen_id);


--
-- Name: detalle_imagenes detalle_imagenes_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_imagenes
    ADD CONSTRAINT detalle_imagenes_pkey PRIMARY KEY (idimagen);


--
-- Name: detalle_mi_receta detalle_mi_receta_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_mi_receta
    ADD CONSTRAINT detalle_mi_receta_pkey PRIMARY KEY (login, dmr_control_name);


--
-- Name: detalle_pdfs detalle_pdfs_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_pdfs
    ADD CONSTRAINT detalle_pdfs_pkey PRIMARY KEY (idpdf);


--
-- Name: detalle_roles detalle_roles_nombre_rol_nombre_formulario_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_roles
    ADD CONSTRAINT detalle_roles_nombre_rol_nombre_formulario_key UNIQUE (nombre_rol, nombre_formulario);


--
-- Name: detalle_roles detalle_roles_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_roles
    ADD CONSTRAINT detalle_roles_pkey PRIMARY KEY (id);


--
-- Name: digestion digestion_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.digestion
    ADD CONSTRAINT digestion_pkey PRIMARY KEY (codigo_digestion);


--
-- Name: ediciones_de_reserva ediciones_de_reserva_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ediciones_de_reserva
    ADD CONSTRAINT ediciones_de_reserva_pkey PRIMARY KEY (id);


--
-- Name: entradas_fallidas entradas_fallidas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.entradas_fallidas
    ADD CONSTRAINT entradas_fallidas_pkey PRIMARY KEY (login, direccion);


--
-- Name: espacio_de_adjuntos espacio_de_adjuntos_clave; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.espacio_de_adjuntos
    ADD CONSTRAINT espacio_de_adjuntos_clave UNIQUE NULLS NOT DISTINCT (login_minusculas, red);


--
-- Name: espacio_fichas_atendidas espacio_fichas_atendidas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.espacio_fichas_atendidas
    ADD CONSTRAINT espacio_fichas_atendidas_pkey PRIMARY KEY (codigo_profesional, ficha_paciente);


--
-- Name: espacio_por_login espacio_por_login_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.espacio_por_login
    ADD CONSTRAINT espacio_por_login_pkey PRIMARY KEY (login);


--
-- Name: espacio_por_profesional espacio_por_profesional_clave; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.espacio_por_profesional
    ADD CONSTRAINT espacio_por_profesional_clave UNIQUE NULLS NOT DISTINCT (codigo_profesional, red);


--
-- Name: especialidades especialidades_esp_nombre_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.especialidades
    ADD CONSTRAINT especialidades_esp_nombre_key UNIQUE (esp_nombre);


--
-- Name: especialidades especialidades_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.especialidades
    ADD CONSTRAINT especialidades_pkey PRIMARY KEY (esp_id);


--
-- Name: esquema_version esquema_version_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.esquema_version
    ADD CONSTRAINT esquema_version_pkey PRIMARY KEY (version);


--
-- Name: estado_civil estado_civil_nombre_ecivil_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.estado_civil
    ADD CONSTRAINT estado_civil_nombre_ecivil_key UNIQUE (nombre_ecivil);


--
-- Name: estado_civil estado_civil_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.estado_civil
    ADD CONSTRAINT estado_civil_pkey PRIMARY KEY (codigo_ecivil);


--
-- Name: estado_lista_espera estado_lista_espera_nombre_estado_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.estado_lista_espera
    ADD CONSTRAINT estado_lista_espera_nombre_estado_key UNIQUE (nombre_estado);


--
-- Name: estado_lista_espera estado_lista_espera_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.estado_lista_espera
    ADD CONSTRAINT estado_lista_espera_pkey PRIMARY KEY (codigo_estado);


--
-- Name: examenes_varesco_paciente examenes_varesco_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.examenes_varesco_paciente
    ADD CONSTRAINT examenes_varesco_paciente_pkey PRIMARY KEY (ficha_paciente, fecha_orden, id_examen, correlativo);


--
-- Name: examenes_varesco examenes_varesco_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.examenes_varesco
    ADD CONSTRAINT examenes_varesco_pkey PRIMARY KEY (tipo_examen, codigo_examen);


--
-- Name: fechas_vigiladas fechas_vigiladas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.fechas_vigiladas
    ADD CONSTRAINT fechas_vigiladas_pkey PRIMARY KEY (tabla, columna);


--
-- Name: ficha_paciente ficha_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ficha_paciente
    ADD CONSTRAINT ficha_paciente_pkey PRIMARY KEY (ficha_paciente);


--
-- Name: fichas_generadas fichas_generadas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.fichas_generadas
    ADD CONSTRAINT fichas_generadas_pkey PRIMARY KEY (ficgen_id);


--
-- Name: frecuencias_de_consumo frecuencias_de_consumo_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.frecuencias_de_consumo
    ADD CONSTRAINT frecuencias_de_consumo_pkey PRIMARY KEY (codigo_frecuencia);


--
-- Name: ges_paciente ges_paciente_ficha_paciente_codigo_ges_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ges_paciente
    ADD CONSTRAINT ges_paciente_ficha_paciente_codigo_ges_key UNIQUE (ficha_paciente, codigo_ges);


--
-- Name: ges_paciente ges_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ges_paciente
    ADD CONSTRAINT ges_paciente_pkey PRIMARY KEY (id);


--
-- Name: grupos_imagenes grupos_imagenes_login_grupo_de_imagenes_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.grupos_imagenes
    ADD CONSTRAINT grupos_imagenes_login_grupo_de_imagenes_key UNIQUE (login, grupo_de_imagenes);


--
-- Name: grupos_imagenes grupos_imagenes_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.grupos_imagenes
    ADD CONSTRAINT grupos_imagenes_pkey PRIMARY KEY (id);


--
-- Name: grupos_pdfs grupos_pdfs_login_grupo_de_pdfs_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.grupos_pdfs
    ADD CONSTRAINT grupos_pdfs_login_grupo_de_pdfs_key UNIQUE (login, grupo_de_pdfs);


--
-- Name: grupos_pdfs grupos_pdfs_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.grupos_pdfs
    ADD CONSTRAINT grupos_pdfs_pkey PRIMARY KEY (id);


--
-- Name: horario_profesionales horario_profesionales_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horario_profesionales
    ADD CONSTRAINT horario_profesionales_pkey PRIMARY KEY (codigo_profesional, codigo_centro, dia_atencion);


--
-- Name: horas_medicas horas_medicas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horas_medicas
    ADD CONSTRAINT horas_medicas_pkey PRIMARY KEY (id);


--
-- Name: horas_medicas horas_medicas_unica; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horas_medicas
    ADD CONSTRAINT horas_medicas_unica UNIQUE (codigo_centro, codigo_profesional, fecha_agenda, hora_medica);


--
-- Name: imagenes imagenes_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.imagenes
    ADD CONSTRAINT imagenes_pkey PRIMARY KEY (id);


--
-- Name: licencias_consulta licencias_consulta_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.licencias_consulta
    ADD CONSTRAINT licencias_consulta_pkey PRIMARY KEY (ficha_paciente, fecha_consulta, numero_licencia);


--
-- Name: lista_de_espera lista_de_espera_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.lista_de_espera
    ADD CONSTRAINT lista_de_espera_pkey PRIMARY KEY (id);


--
-- Name: log_accesos log_accesos_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_accesos
    ADD CONSTRAINT log_accesos_pkey PRIMARY KEY (id);


--
-- Name: log_cambios log_cambios_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_cambios
    ADD CONSTRAINT log_cambios_pkey PRIMARY KEY (id);


--
-- Name: log_ficha_paciente log_ficha_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_ficha_paciente
    ADD CONSTRAINT log_ficha_paciente_pkey PRIMARY KEY (id);


--
-- Name: log_login log_login_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.log_login
    ADD CONSTRAINT log_login_pkey PRIMARY KEY (id);


--
-- Name: maestro maestro_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.maestro
    ADD CONSTRAINT maestro_pkey PRIMARY KEY (mae_rut);


--
-- Name: mensajes mensajes_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.mensajes
    ADD CONSTRAINT mensajes_pkey PRIMARY KEY (men_id);


--
-- Name: mi_receta mi_receta_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.mi_receta
    ADD CONSTRAINT mi_receta_pkey PRIMARY KEY (login);


--
-- Name: minsal_establecimientos_de_salud minsal_establecimientos_de_salud_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.minsal_establecimientos_de_salud
    ADD CONSTRAINT minsal_establecimientos_de_salud_pkey PRIMARY KEY (establecimientocodigo);


--
-- Name: niveles niveles_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.niveles
    ADD CONSTRAINT niveles_pkey PRIMARY KEY (codigo_nivel);


--
-- Name: notas_agenda notas_agenda_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.notas_agenda
    ADD CONSTRAINT notas_agenda_pkey PRIMARY KEY (id);


--
-- Name: notas_agenda notas_agenda_unica; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.notas_agenda
    ADD CONSTRAINT notas_agenda_unica UNIQUE (codigo_profesional, fecha);


--
-- Name: orientaciones_sexuales orientaciones_sexuales_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.orientaciones_sexuales
    ADD CONSTRAINT orientaciones_sexuales_pkey PRIMARY KEY (codigo_orientacion_sexual);


--
-- Name: parametros_de_usuarios parametros_de_usuarios_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.parametros_de_usuarios
    ADD CONSTRAINT parametros_de_usuarios_pkey PRIMARY KEY (login);


--
-- Name: parametros_sintonia parametros_sintonia_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.parametros_sintonia
    ADD CONSTRAINT parametros_sintonia_pkey PRIMARY KEY (sin_id);


--
-- Name: parametros_sistema parametros_sistema_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.parametros_sistema
    ADD CONSTRAINT parametros_sistema_pkey PRIMARY KEY (par_id);


--
-- Name: permisos permisos_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.permisos
    ADD CONSTRAINT permisos_pkey PRIMARY KEY (id);


--
-- Name: prestaciones_mai prestaciones_mai_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.prestaciones_mai
    ADD CONSTRAINT prestaciones_mai_pkey PRIMARY KEY (grupo, sub_grupo, presta);


--
-- Name: prestaciones prestaciones_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.prestaciones
    ADD CONSTRAINT prestaciones_pkey PRIMARY KEY (codigo_prestacion);


--
-- Name: previsiones previsiones_nombre_prevision_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.previsiones
    ADD CONSTRAINT previsiones_nombre_prevision_key UNIQUE (nombre_prevision);


--
-- Name: previsiones previsiones_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.previsiones
    ADD CONSTRAINT previsiones_pkey PRIMARY KEY (codigo_prevision);


--
-- Name: problemas_ges problemas_ges_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.problemas_ges
    ADD CONSTRAINT problemas_ges_pkey PRIMARY KEY (codigo_ges);


--
-- Name: profesionales_atendieron_en_red profesionales_atendieron_en_red_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_atendieron_en_red
    ADD CONSTRAINT profesionales_atendieron_en_red_pkey PRIMARY KEY (codigo_profesional, rda_nombre);


--
-- Name: profesionales_de_red profesionales_de_red_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_de_red
    ADD CONSTRAINT profesionales_de_red_pkey PRIMARY KEY (rda_nombre, codigo_profesional);


--
-- Name: profesionales profesionales_email_profesional_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales
    ADD CONSTRAINT profesionales_email_profesional_key UNIQUE (email_profesional);


--
-- Name: profesionales_en_centro profesionales_en_centro_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_en_centro
    ADD CONSTRAINT profesionales_en_centro_pkey PRIMARY KEY (codigo_centro, codigo_profesional);


--
-- Name: profesionales profesionales_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales
    ADD CONSTRAINT profesionales_pkey PRIMARY KEY (codigo_profesional);


--
-- Name: profesionales_por_aprobar profesionales_por_aprobar_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_por_aprobar
    ADD CONSTRAINT profesionales_por_aprobar_pkey PRIMARY KEY (rda_nombre, login, codigo_profesional);


--
-- Name: recuperaciones_de_contrasena recuperaciones_de_contrasena_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.recuperaciones_de_contrasena
    ADD CONSTRAINT recuperaciones_de_contrasena_pkey PRIMARY KEY (recup_id);


--
-- Name: recuperaciones_de_contrasena recuperaciones_de_contrasena_recup_codigo_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.recuperaciones_de_contrasena
    ADD CONSTRAINT recuperaciones_de_contrasena_recup_codigo_key UNIQUE (recup_codigo);


--
-- Name: recuperaciones_de_contrasena recuperaciones_de_contrasena_recup_solicitud_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.recuperaciones_de_contrasena
    ADD CONSTRAINT recuperaciones_de_contrasena_recup_solicitud_key UNIQUE (recup_solicitud);


--
-- Name: redes_de_atencion redes_de_atencion_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion
    ADD CONSTRAINT redes_de_atencion_pkey PRIMARY KEY (rda_id);


--
-- Name: redes_de_atencion redes_de_atencion_rda_nombre_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion
    ADD CONSTRAINT redes_de_atencion_rda_nombre_key UNIQUE (rda_nombre);


--
-- Name: redes_de_atencion_usuario redes_de_atencion_usuario_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion_usuario
    ADD CONSTRAINT redes_de_atencion_usuario_pkey PRIMARY KEY (login, rda_nombre);


--
-- Name: regiones regiones_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.regiones
    ADD CONSTRAINT regiones_pkey PRIMARY KEY (reg_numero);


--
-- Name: registro_de_entradas_fallidas registro_de_entradas_fallidas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.registro_de_entradas_fallidas
    ADD CONSTRAINT registro_de_entradas_fallidas_pkey PRIMARY KEY (id);


--
-- Name: revisiones_medico revisiones_medico_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.revisiones_medico
    ADD CONSTRAINT revisiones_medico_pkey PRIMARY KEY (revision_medico);


--
-- Name: ritmo_de_consultas ritmo_de_consultas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ritmo_de_consultas
    ADD CONSTRAINT ritmo_de_consultas_pkey PRIMARY KEY (clave);


--
-- Name: roles roles_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.roles
    ADD CONSTRAINT roles_pkey PRIMARY KEY (nombre_rol);


--
-- Name: set_cirugias set_cirugias_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_cirugias
    ADD CONSTRAINT set_cirugias_pkey PRIMARY KEY (setcir_login, setcir_nombre);


--
-- Name: set_clinicas set_clinicas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_clinicas
    ADD CONSTRAINT set_clinicas_pkey PRIMARY KEY (id);


--
-- Name: set_cuenta set_cuenta_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_cuenta
    ADD CONSTRAINT set_cuenta_pkey PRIMARY KEY (setcue_login);


--
-- Name: set_formasdepago set_formasdepago_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_formasdepago
    ADD CONSTRAINT set_formasdepago_pkey PRIMARY KEY (id);


--
-- Name: set_medicamentos set_medicamentos_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_medicamentos
    ADD CONSTRAINT set_medicamentos_pkey PRIMARY KEY (id);


--
-- Name: set_paciente set_paciente_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_paciente
    ADD CONSTRAINT set_paciente_pkey PRIMARY KEY (set_id);


--
-- Name: set_parametros set_parametros_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_parametros
    ADD CONSTRAINT set_parametros_pkey PRIMARY KEY (setpar_login);


--
-- Name: set_resultado_examenes set_resultado_examenes_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.set_resultado_examenes
    ADD CONSTRAINT set_resultado_examenes_pkey PRIMARY KEY (set_id);


--
-- Name: solicitudes_publicas solicitudes_publicas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.solicitudes_publicas
    ADD CONSTRAINT solicitudes_publicas_pkey PRIMARY KEY (id);


--
-- Name: tabaco tabaco_cantidad_tabaco_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tabaco
    ADD CONSTRAINT tabaco_cantidad_tabaco_key UNIQUE (cantidad_tabaco);


--
-- Name: tabaco tabaco_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tabaco
    ADD CONSTRAINT tabaco_pkey PRIMARY KEY (codigo_tabaco);


--
-- Name: tablas_conservadas_al_eliminar_ficha tablas_conservadas_al_eliminar_ficha_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tablas_conservadas_al_eliminar_ficha
    ADD CONSTRAINT tablas_conservadas_al_eliminar_ficha_pkey PRIMARY KEY (tabla);


--
-- Name: tipos_de_sangre tipos_de_sangre_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tipos_de_sangre
    ADD CONSTRAINT tipos_de_sangre_pkey PRIMARY KEY (id_tipo_de_sangre);


--
-- Name: tipos_de_sangre tipos_de_sangre_tipo_de_sangre_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.tipos_de_sangre
    ADD CONSTRAINT tipos_de_sangre_tipo_de_sangre_key UNIQUE (tipo_de_sangre);


--
-- Name: usuarios usuarios_login_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.usuarios
    ADD CONSTRAINT usuarios_login_key UNIQUE (login);


--
-- Name: usuarios usuarios_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.usuarios
    ADD CONSTRAINT usuarios_pkey PRIMARY KEY (usu_id);


--
-- Name: usuarios usuarios_rol_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.usuarios
    ADD CONSTRAINT usuarios_rol_key UNIQUE (rol);


--
-- Name: valores_de_medidas valores_de_medidas_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.valores_de_medidas
    ADD CONSTRAINT valores_de_medidas_pkey PRIMARY KEY (codigo_medida);


--
-- Name: zoom_usuario zoom_usuario_login_nombre_formulario_nombre_computador_key; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.zoom_usuario
    ADD CONSTRAINT zoom_usuario_login_nombre_formulario_nombre_computador_key UNIQUE (login, nombre_formulario, nombre_computador);


--
-- Name: zoom_usuario zoom_usuario_pkey; Type: CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.zoom_usuario
    ADD CONSTRAINT zoom_usuario_pkey PRIMARY KEY (id);


--
-- Name: actividad_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX actividad_red ON public.actividad USING btree (rda_nombre, nombre_actividad);


--
-- Name: ausencias_dia; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ausencias_dia ON public.ausencias USING btree (codigo_centro, codigo_profesional, fecha_agenda);


--
-- Name: cenabast_medicamentos_proveedor; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX cenabast_medicamentos_proveedor ON public.cenabast_medicamentos USING btree ("Nombre proveedor");


--
-- Name: cenabast_medicamentos_zgen; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX cenabast_medicamentos_zgen ON public.cenabast_medicamentos USING btree ("Código genérico (ZGEN)");


--
-- Name: constancias_ges_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX constancias_ges_ficha ON public.constancias_ges USING btree (ficha_paciente, fecha_notificacion);


--
-- Name: consultas_paciente_centro; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX consultas_paciente_centro ON public.consultas_paciente USING btree (codigo_centro, fecha_consulta);


--
-- Name: consultas_paciente_diagnosticos; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX consultas_paciente_diagnosticos ON public.consultas_paciente USING btree (codigo_profesional, md5(btrim(diagnostico)), fecha_consulta) WHERE (btrim(COALESCE(diagnostico, ''::text)) <> ''::text);


--
-- Name: consultas_paciente_fecha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX consultas_paciente_fecha ON public.consultas_paciente USING btree (fecha_consulta);


--
-- Name: consultas_paciente_historial_consulta; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX consultas_paciente_historial_consulta ON public.consultas_paciente_historial USING btree (ficha_paciente, fecha_consulta, transaccion);


--
-- Name: consultas_paciente_profesional; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX consultas_paciente_profesional ON public.consultas_paciente USING btree (codigo_profesional, fecha_consulta);


--
-- Name: detalle_fichas_generadas_respaldo; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_fichas_generadas_respaldo ON public.detalle_fichas_generadas USING btree (ficgen_id);


--
-- Name: detalle_imagenes_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_imagenes_ficha ON public.detalle_imagenes USING btree (ficha_paciente, fecha_imagen DESC);


--
-- Name: detalle_imagenes_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_imagenes_login ON public.detalle_imagenes USING btree (login);


--
-- Name: detalle_imagenes_login_minusculas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_imagenes_login_minusculas ON public.detalle_imagenes USING btree (login_minusculas) INCLUDE (largo);


--
-- Name: detalle_pdfs_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_pdfs_ficha ON public.detalle_pdfs USING btree (ficha_paciente, fecha_pdf DESC);


--
-- Name: detalle_pdfs_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_pdfs_login ON public.detalle_pdfs USING btree (login);


--
-- Name: detalle_pdfs_login_minusculas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX detalle_pdfs_login_minusculas ON public.detalle_pdfs USING btree (login_minusculas) INCLUDE (largo);


--
-- Name: digestion_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX digestion_red ON public.digestion USING btree (rda_nombre, nombre_digestion);


--
-- Name: ediciones_de_reserva_abiertas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ediciones_de_reserva_abiertas ON public.ediciones_de_reserva USING btree (id_reserva) WHERE (fecha_hora_fin IS NULL);


--
-- Name: entradas_fallidas_antiguas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX entradas_fallidas_antiguas ON public.entradas_fallidas USING btree (ultimo_intento);


--
-- Name: espacio_fichas_atendidas_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX espacio_fichas_atendidas_ficha ON public.espacio_fichas_atendidas USING btree (ficha_paciente);


--
-- Name: ficha_paciente_busqueda; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda ON public.ficha_paciente USING btree (red_busqueda, nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_grupo; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_grupo ON public.ficha_paciente USING btree (red_busqueda, "left"(nombre_busqueda, 3), nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_inicio; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_inicio ON public.ficha_paciente USING btree (red_busqueda, nombre_busqueda) INCLUDE (nombre_paciente, ficha_paciente);


--
-- Name: ficha_paciente_busqueda_palabra2; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_palabra2 ON public.ficha_paciente USING btree (red_busqueda, public.tv_inicio_de_palabra(nombre_busqueda, 2), nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_palabra3; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_palabra3 ON public.ficha_paciente USING btree (red_busqueda, public.tv_inicio_de_palabra(nombre_busqueda, 3), nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_palabra4; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_palabra4 ON public.ficha_paciente USING btree (red_busqueda, public.tv_inicio_de_palabra(nombre_busqueda, 4), nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_resto2; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_resto2 ON public.ficha_paciente USING btree (red_busqueda, public.tv_resto_desde_palabra(nombre_busqueda, 2)) INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_resto3; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_resto3 ON public.ficha_paciente USING btree (red_busqueda, public.tv_resto_desde_palabra(nombre_busqueda, 3)) INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);


--
-- Name: ficha_paciente_busqueda_resto4; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_busqueda_resto4 ON public.ficha_paciente USING btree (red_busqueda, public.tv_resto_desde_palabra(nombre_busqueda, 4)) INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);


--
-- Name: ficha_paciente_clave_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_clave_red ON public.ficha_paciente USING btree (ficha_paciente) INCLUDE (rda_nombre, codigo_prevision);


--
-- Name: ficha_paciente_claves_por_palabra; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_claves_por_palabra ON public.ficha_paciente USING gin (public.tv_claves_por_palabra(red_busqueda, nombre_busqueda));


--
-- Name: ficha_paciente_prevision; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_prevision ON public.ficha_paciente USING btree (codigo_prevision);


--
-- Name: ficha_paciente_red_nombre; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_red_nombre ON public.ficha_paciente USING btree (rda_nombre, nombre_paciente, ficha_paciente);


--
-- Name: ficha_paciente_red_ocupacion; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_red_ocupacion ON public.ficha_paciente USING btree (rda_nombre, btrim(ocupacion_paciente)) INCLUDE (ocupacion_paciente) WHERE (btrim(COALESCE(ocupacion_paciente, ''::text)) <> ''::text);


--
-- Name: ficha_paciente_rut; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX ficha_paciente_rut ON public.ficha_paciente USING btree (rut_paciente, rda_nombre);


--
-- Name: fichas_generadas_usuario; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX fichas_generadas_usuario ON public.fichas_generadas USING btree (usu_id);


--
-- Name: frecuencias_de_consumo_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX frecuencias_de_consumo_red ON public.frecuencias_de_consumo USING btree (rda_nombre, nombre_frecuencia);


--
-- Name: horario_profesionales_centro; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX horario_profesionales_centro ON public.horario_profesionales USING btree (codigo_centro);


--
-- Name: horas_medicas_centro_fecha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX horas_medicas_centro_fecha ON public.horas_medicas USING btree (codigo_centro, fecha_agenda);


--
-- Name: horas_medicas_profesional_fecha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX horas_medicas_profesional_fecha ON public.horas_medicas USING btree (codigo_profesional, fecha_agenda, hora_medica) INCLUDE (codigo_centro);


--
-- Name: imagenes_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX imagenes_login ON public.imagenes USING btree (login);


--
-- Name: lista_de_espera_fecha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_fecha ON public.lista_de_espera USING btree (fecha_lista);


--
-- Name: lista_de_espera_hora; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_hora ON public.lista_de_espera USING btree (codigo_centro, codigo_profesional, fecha_lista, hora);


--
-- Name: lista_de_espera_incumplidas_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_incumplidas_ficha ON public.lista_de_espera USING btree (ficha_paciente, fecha_lista) WHERE (codigo_estado = ANY (ARRAY[1, 7]));


--
-- Name: lista_de_espera_incumplidas_nombre; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_incumplidas_nombre ON public.lista_de_espera USING btree (upper(COALESCE(nombre_paciente, ''::text)), fecha_lista) WHERE (codigo_estado = ANY (ARRAY[1, 7]));


--
-- Name: lista_de_espera_incumplidas_rut; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_incumplidas_rut ON public.lista_de_espera USING btree (rut, fecha_lista) WHERE (codigo_estado = ANY (ARRAY[1, 7]));


--
-- Name: lista_de_espera_nombre_trgm; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_nombre_trgm ON public.lista_de_espera USING gin (nombre_paciente public.gin_trgm_ops);


--
-- Name: lista_de_espera_por_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_por_ficha ON public.lista_de_espera USING btree (ficha_paciente) WHERE (ficha_paciente > 0);


--
-- Name: lista_de_espera_por_rut; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_por_rut ON public.lista_de_espera USING btree (rut) WHERE (rut > 0);


--
-- Name: lista_de_espera_profesional_fecha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX lista_de_espera_profesional_fecha ON public.lista_de_espera USING btree (codigo_profesional, fecha_lista, hora);


--
-- Name: lista_de_espera_una_reserva_por_hora; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE UNIQUE INDEX lista_de_espera_una_reserva_por_hora ON public.lista_de_espera USING btree (codigo_centro, codigo_profesional, fecha_lista, hora) WHERE (codigo_estado IS DISTINCT FROM 9);


--
-- Name: log_accesos_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX log_accesos_ficha ON public.log_accesos USING btree (ficha_paciente, fecha);


--
-- Name: log_accesos_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX log_accesos_login ON public.log_accesos USING btree (login, fecha);


--
-- Name: log_cambios_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX log_cambios_ficha ON public.log_cambios USING btree (ficha_paciente);


--
-- Name: log_ficha_paciente_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX log_ficha_paciente_ficha ON public.log_ficha_paciente USING btree (ficha_paciente, fecha);


--
-- Name: log_login_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX log_login_login ON public.log_login USING btree (login, fecha_hora);


--
-- Name: mensajes_de_para; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX mensajes_de_para ON public.mensajes USING btree (men_de, men_para);


--
-- Name: mensajes_para_de; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX mensajes_para_de ON public.mensajes USING btree (men_para, men_de);


--
-- Name: minsal_establecimientos_comuna; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX minsal_establecimientos_comuna ON public.minsal_establecimientos_de_salud USING btree (comunaglosa);


--
-- Name: permisos_login_formulario; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX permisos_login_formulario ON public.permisos USING btree (login, nombre_formulario);


--
-- Name: permisos_login_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX permisos_login_red ON public.permisos USING btree (login, rda_nombre, nombre_formulario);


--
-- Name: profesionales_atendieron_en_red_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX profesionales_atendieron_en_red_red ON public.profesionales_atendieron_en_red USING btree (rda_nombre);


--
-- Name: profesionales_de_red_profesional; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX profesionales_de_red_profesional ON public.profesionales_de_red USING btree (codigo_profesional);


--
-- Name: profesionales_email_minusculas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX profesionales_email_minusculas ON public.profesionales USING btree (lower((email_profesional)::text) COLLATE "C");


--
-- Name: profesionales_rut; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX profesionales_rut ON public.profesionales USING btree (rut_profesional);


--
-- Name: recuperaciones_de_contrasena_email; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX recuperaciones_de_contrasena_email ON public.recuperaciones_de_contrasena USING btree (recup_email);


--
-- Name: redes_de_atencion_usuario_claves; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX redes_de_atencion_usuario_claves ON public.redes_de_atencion_usuario USING btree (lower((rda_nombre)::text) COLLATE "C", lower((login)::text) COLLATE "C");


--
-- Name: redes_de_atencion_usuario_claves_activas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX redes_de_atencion_usuario_claves_activas ON public.redes_de_atencion_usuario USING btree (lower((rda_nombre)::text) COLLATE "C", lower((login)::text) COLLATE "C") INCLUDE (rda_nombre, login) WHERE ((rda_activo = 1) AND (rda_aceptado = 1));


--
-- Name: redes_de_atencion_usuario_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX redes_de_atencion_usuario_red ON public.redes_de_atencion_usuario USING btree (rda_nombre);


--
-- Name: registro_de_entradas_fallidas_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX registro_de_entradas_fallidas_login ON public.registro_de_entradas_fallidas USING btree (login, momento);


--
-- Name: set_clinicas_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_clinicas_login ON public.set_clinicas USING btree (setcli_login, setcli_nombre);


--
-- Name: set_evaluacion_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_evaluacion_login ON public.set_evaluacion USING btree (seteva_login, seteva_nombre);


--
-- Name: set_examenes_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_examenes_login ON public.set_examenes USING btree (setexa_login, setexa_nombre);


--
-- Name: set_formasdepago_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_formasdepago_login ON public.set_formasdepago USING btree (setfdp_login);


--
-- Name: set_formasdepago_login_minusculas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_formasdepago_login_minusculas ON public.set_formasdepago USING btree (lower((setfdp_login)::text) COLLATE "C");


--
-- Name: set_medicamentos_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_medicamentos_login ON public.set_medicamentos USING btree (setmed_login, setmed_nombre);


--
-- Name: set_paciente_emision; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_paciente_emision ON public.set_paciente USING btree (set_emision) WHERE (set_emision IS NOT NULL);


--
-- Name: set_paciente_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_paciente_ficha ON public.set_paciente USING btree (set_ficha_paciente, set_fecha_consulta);


--
-- Name: set_plazos_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_plazos_login ON public.set_plazos USING btree (setpla_login, setpla_plazo);


--
-- Name: set_posologias_login; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_posologias_login ON public.set_posologias USING btree (setpos_login, setpos_nombre);


--
-- Name: set_resultado_examenes_ficha; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX set_resultado_examenes_ficha ON public.set_resultado_examenes USING btree (set_login, set_ficha_paciente);


--
-- Name: solicitudes_publicas_por_direccion; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX solicitudes_publicas_por_direccion ON public.solicitudes_publicas USING btree (tipo, direccion, momento);


--
-- Name: usuarios_login_minusculas; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX usuarios_login_minusculas ON public.usuarios USING btree (lower((login)::text) COLLATE "C");


--
-- Name: valores_de_medidas_red; Type: INDEX; Schema: public; Owner: tervalon_esquema
--

CREATE INDEX valores_de_medidas_red ON public.valores_de_medidas USING btree (rda_nombre, nombre_medida);


--
-- Name: consultas_paciente_profesional_centro; Type: STATISTICS; Schema: public; Owner: tervalon_esquema
--

CREATE STATISTICS public.consultas_paciente_profesional_centro (dependencies) ON codigo_profesional, codigo_centro FROM public.consultas_paciente;


ALTER STATISTICS public.consultas_paciente_profesional_centro OWNER TO tervalon_esquema;

--
-- Name: horas_medicas_profesional_centro; Type: STATISTICS; Schema: public; Owner: tervalon_esquema
--

CREATE STATISTICS public.horas_medicas_profesional_centro (dependencies) ON codigo_centro, codigo_profesional FROM public.horas_medicas;


ALTER STATISTICS public.horas_medicas_profesional_centro OWNER TO tervalon_esquema;

--
-- Name: lista_de_espera_profesional_centro; Type: STATISTICS; Schema: public; Owner: tervalon_esquema
--

CREATE STATISTICS public.lista_de_espera_profesional_centro (dependencies) ON codigo_centro, codigo_profesional FROM public.lista_de_espera;


ALTER STATISTICS public.lista_de_espera_profesional_centro OWNER TO tervalon_esquema;

--
-- Name: alergias_paciente alergias_paciente_sella_id_usuario; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER alergias_paciente_sella_id_usuario BEFORE INSERT OR UPDATE ON public.alergias_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('id_usuario', 'id');


--
-- Name: ausencias ausencias_profesional_de_la_red; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ausencias_profesional_de_la_red BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON public.ausencias FOR EACH ROW EXECUTE FUNCTION public.tv_exige_profesional_de_la_red();


--
-- Name: ausencias ausencias_sella_login_aviso; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ausencias_sella_login_aviso BEFORE INSERT OR UPDATE ON public.ausencias FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('login_aviso', 'login');


--
-- Name: constancias_ges constancias_ges_de_su_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER constancias_ges_de_su_autor BEFORE UPDATE ON public.constancias_ges FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('login', 'Solo quien notificó puede cambiar la constancia GES.', 'Una constancia GES no se traslada a otro paciente ni a otra fecha.', 'id', 'ficha_paciente', 'fecha_notificacion', 'registrado');


--
-- Name: constancias_ges constancias_ges_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER constancias_ges_sella_autor BEFORE INSERT OR UPDATE ON public.constancias_ges FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login', 'login');


--
-- Name: consultas_paciente consultas_paciente_anota_red_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_anota_red_alta AFTER INSERT ON public.consultas_paciente REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_de_consultas();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_anota_red_alta;


--
-- Name: consultas_paciente consultas_paciente_anota_red_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_anota_red_cambio AFTER UPDATE ON public.consultas_paciente REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_de_consultas();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_anota_red_cambio;


--
-- Name: consultas_paciente consultas_paciente_del_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_del_autor BEFORE INSERT OR DELETE OR UPDATE ON public.consultas_paciente FOR EACH ROW EXECUTE FUNCTION public.consulta_del_autor();


--
-- Name: consultas_paciente consultas_paciente_espacio_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_espacio_alta AFTER INSERT ON public.consultas_paciente REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_consultas();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_alta;


--
-- Name: consultas_paciente consultas_paciente_espacio_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_espacio_baja AFTER DELETE ON public.consultas_paciente REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_consultas();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_baja;


--
-- Name: consultas_paciente consultas_paciente_espacio_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_espacio_cambio AFTER UPDATE ON public.consultas_paciente REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_consultas();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_cambio;


--
-- Name: consultas_paciente consultas_paciente_espacio_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_espacio_vaciado AFTER TRUNCATE ON public.consultas_paciente FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_vaciado();

ALTER TABLE public.consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_vaciado;


--
-- Name: consultas_paciente consultas_paciente_historial; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_historial AFTER UPDATE ON public.consultas_paciente FOR EACH ROW EXECUTE FUNCTION public.guarda_version_de_consulta();


--
-- Name: consultas_paciente_historial consultas_paciente_historial_sella; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_historial_sella BEFORE INSERT ON public.consultas_paciente_historial FOR EACH ROW EXECUTE FUNCTION public.tv_sella_auditoria('login_modificacion', 'fecha_modificacion');


--
-- Name: consultas_paciente consultas_paciente_sella_login; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_sella_login BEFORE INSERT OR UPDATE ON public.consultas_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('login', 'login');


--
-- Name: consultas_paciente consultas_paciente_version; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER consultas_paciente_version BEFORE UPDATE ON public.consultas_paciente FOR EACH ROW EXECUTE FUNCTION public.cuenta_version();


--
-- Name: detalle_imagenes detalle_imagenes_de_su_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_de_su_autor BEFORE UPDATE ON public.detalle_imagenes FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('login', 'Solo quien guardó la imagen puede cambiarla.', 'Una imagen guardada conserva su paciente, su fecha y su archivo; solo cambian su nota y su álbum.', 'idimagen', 'ficha_paciente', 'fecha_imagen', 'imagen', 'tipo', 'archivo_origen', 'ruta_servidor');


--
-- Name: detalle_imagenes detalle_imagenes_espacio_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_espacio_alta AFTER INSERT ON public.detalle_imagenes REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_alta;


--
-- Name: detalle_imagenes detalle_imagenes_espacio_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_espacio_baja AFTER DELETE ON public.detalle_imagenes REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_baja;


--
-- Name: detalle_imagenes detalle_imagenes_espacio_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_espacio_cambio AFTER UPDATE ON public.detalle_imagenes REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_cambio;


--
-- Name: detalle_imagenes detalle_imagenes_espacio_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_espacio_vaciado AFTER TRUNCATE ON public.detalle_imagenes FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_completo();

ALTER TABLE public.detalle_imagenes ENABLE ALWAYS TRIGGER detalle_imagenes_espacio_vaciado;


--
-- Name: detalle_imagenes detalle_imagenes_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_imagenes_sella_autor BEFORE INSERT OR UPDATE ON public.detalle_imagenes FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login', 'login');


--
-- Name: detalle_pdfs detalle_pdfs_de_su_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_de_su_autor BEFORE UPDATE ON public.detalle_pdfs FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('login', 'Solo quien guardó el PDF puede cambiarlo.', 'Un PDF guardado conserva su paciente, su fecha y su archivo; solo cambia su álbum.', 'idpdf', 'ficha_paciente', 'fecha_pdf', 'pdf', 'largo', 'tipo', 'archivo_origen', 'ruta_servidor');


--
-- Name: detalle_pdfs detalle_pdfs_espacio_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_espacio_alta AFTER INSERT ON public.detalle_pdfs REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_alta;


--
-- Name: detalle_pdfs detalle_pdfs_espacio_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_espacio_baja AFTER DELETE ON public.detalle_pdfs REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_baja;


--
-- Name: detalle_pdfs detalle_pdfs_espacio_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_espacio_cambio AFTER UPDATE ON public.detalle_pdfs REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos();

ALTER TABLE public.detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_cambio;


--
-- Name: detalle_pdfs detalle_pdfs_espacio_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_espacio_vaciado AFTER TRUNCATE ON public.detalle_pdfs FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_completo();

ALTER TABLE public.detalle_pdfs ENABLE ALWAYS TRIGGER detalle_pdfs_espacio_vaciado;


--
-- Name: detalle_pdfs detalle_pdfs_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER detalle_pdfs_sella_autor BEFORE INSERT OR UPDATE ON public.detalle_pdfs FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login', 'login');


--
-- Name: ediciones_de_reserva ediciones_de_reserva_fijas; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ediciones_de_reserva_fijas BEFORE UPDATE ON public.ediciones_de_reserva FOR EACH ROW EXECUTE FUNCTION public.ediciones_de_reserva_fijas();


--
-- Name: ediciones_de_reserva ediciones_de_reserva_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ediciones_de_reserva_sella_autor BEFORE INSERT OR UPDATE ON public.ediciones_de_reserva FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login', 'login');


--
-- Name: examenes_varesco_paciente examenes_varesco_paciente_de_su_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER examenes_varesco_paciente_de_su_autor BEFORE UPDATE ON public.examenes_varesco_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('', '', 'Una orden de exámenes no se traslada a otro paciente ni a otra fecha.', 'id_examen', 'ficha_paciente', 'fecha_orden');


--
-- Name: examenes_varesco_paciente examenes_varesco_paciente_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER examenes_varesco_paciente_sella_autor BEFORE INSERT OR UPDATE ON public.examenes_varesco_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login', 'login');


--
-- Name: ficha_paciente ficha_paciente_adjuntos_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_adjuntos_alta AFTER INSERT ON public.ficha_paciente REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_por_ficha();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_alta;


--
-- Name: ficha_paciente ficha_paciente_adjuntos_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_adjuntos_baja AFTER DELETE ON public.ficha_paciente REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_por_ficha();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_baja;


--
-- Name: ficha_paciente ficha_paciente_adjuntos_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_adjuntos_cambio AFTER UPDATE ON public.ficha_paciente REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_por_ficha();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_cambio;


--
-- Name: ficha_paciente ficha_paciente_adjuntos_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_adjuntos_vaciado AFTER TRUNCATE ON public.ficha_paciente FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_adjuntos_completo();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_adjuntos_vaciado;


--
-- Name: ficha_paciente ficha_paciente_anota_red_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_anota_red_cambio AFTER UPDATE ON public.ficha_paciente REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_de_fichas();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_anota_red_cambio;


--
-- Name: ficha_paciente ficha_paciente_documentos; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_documentos AFTER DELETE ON public.ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_borra_documentos_de_ficha();


--
-- Name: ficha_paciente ficha_paciente_espacio_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_espacio_baja AFTER DELETE ON public.ficha_paciente REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_fichas();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_baja;


--
-- Name: ficha_paciente ficha_paciente_espacio_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_espacio_cambio AFTER UPDATE ON public.ficha_paciente REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_fichas();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_cambio;


--
-- Name: ficha_paciente ficha_paciente_espacio_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_espacio_vaciado AFTER TRUNCATE ON public.ficha_paciente FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_vaciado();

ALTER TABLE public.ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_vaciado;


--
-- Name: ficha_paciente ficha_paciente_prevision_al_crear; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_prevision_al_crear BEFORE INSERT ON public.ficha_paciente FOR EACH ROW WHEN ((new.codigo_prevision IS NOT NULL)) EXECUTE FUNCTION public.ficha_paciente_prevision_escrita();


--
-- Name: ficha_paciente ficha_paciente_prevision_al_grabar; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_prevision_al_grabar BEFORE UPDATE OF codigo_prevision ON public.ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.ficha_paciente_prevision_escrita();


--
-- Name: ficha_paciente ficha_paciente_sella_usu_id_graba; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_sella_usu_id_graba BEFORE INSERT OR UPDATE ON public.ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('usu_id_graba', 'id');


--
-- Name: ficha_paciente ficha_paciente_version; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ficha_paciente_version BEFORE UPDATE ON public.ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.cuenta_version();


--
-- Name: fichas_generadas fichas_generadas_fija_alcance; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER fichas_generadas_fija_alcance BEFORE INSERT OR UPDATE ON public.fichas_generadas FOR EACH ROW EXECUTE FUNCTION public.tv_respaldo_fijo();


--
-- Name: fichas_generadas fichas_generadas_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER fichas_generadas_sella_autor BEFORE INSERT OR UPDATE ON public.fichas_generadas FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('usu_id', 'id');


--
-- Name: ges_paciente ges_paciente_sella_id_usuario; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER ges_paciente_sella_id_usuario BEFORE INSERT OR UPDATE ON public.ges_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('id_usuario', 'id');


--
-- Name: horario_profesionales horario_profesionales_de_la_red; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horario_profesionales_de_la_red BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON public.horario_profesionales FOR EACH ROW EXECUTE FUNCTION public.tv_exige_profesional_de_la_red();


--
-- Name: horas_medicas horas_medicas_anota_centro_insert; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horas_medicas_anota_centro_insert AFTER INSERT ON public.horas_medicas REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_en_centro();

ALTER TABLE public.horas_medicas ENABLE ALWAYS TRIGGER horas_medicas_anota_centro_insert;


--
-- Name: horas_medicas horas_medicas_anota_centro_update; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horas_medicas_anota_centro_update AFTER UPDATE ON public.horas_medicas REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_en_centro();

ALTER TABLE public.horas_medicas ENABLE ALWAYS TRIGGER horas_medicas_anota_centro_update;


--
-- Name: horas_medicas horas_medicas_profesional_de_la_red; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horas_medicas_profesional_de_la_red BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON public.horas_medicas FOR EACH ROW EXECUTE FUNCTION public.tv_exige_profesional_de_la_red();


--
-- Name: horas_medicas horas_medicas_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horas_medicas_sella_autor BEFORE INSERT OR UPDATE ON public.horas_medicas FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('login_insercion', 'login');


--
-- Name: horas_medicas horas_medicas_sella_login_modificacion; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER horas_medicas_sella_login_modificacion BEFORE INSERT OR UPDATE ON public.horas_medicas FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('login_modificacion', 'login');


--
-- Name: licencias_consulta licencias_consulta_de_su_consulta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER licencias_consulta_de_su_consulta BEFORE UPDATE ON public.licencias_consulta FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('', '', 'Una licencia médica no se traslada a otro paciente ni a otra consulta.', 'ficha_paciente', 'fecha_consulta');


--
-- Name: licencias_consulta licencias_consulta_del_profesional; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER licencias_consulta_del_profesional BEFORE INSERT OR DELETE OR UPDATE ON public.licencias_consulta FOR EACH ROW EXECUTE FUNCTION public.tv_licencia_del_profesional();


--
-- Name: lista_de_espera lista_de_espera_anota_centro_insert; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER lista_de_espera_anota_centro_insert AFTER INSERT ON public.lista_de_espera REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_en_centro();

ALTER TABLE public.lista_de_espera ENABLE ALWAYS TRIGGER lista_de_espera_anota_centro_insert;


--
-- Name: lista_de_espera lista_de_espera_anota_centro_update; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER lista_de_espera_anota_centro_update AFTER UPDATE ON public.lista_de_espera REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_anota_profesionales_en_centro();

ALTER TABLE public.lista_de_espera ENABLE ALWAYS TRIGGER lista_de_espera_anota_centro_update;


--
-- Name: lista_de_espera lista_de_espera_respeta_edicion; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER lista_de_espera_respeta_edicion BEFORE DELETE OR UPDATE ON public.lista_de_espera FOR EACH ROW EXECUTE FUNCTION public.lista_de_espera_respeta_edicion();


--
-- Name: lista_de_espera lista_de_espera_retiene_hora; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER lista_de_espera_retiene_hora BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional, fecha_lista, hora ON public.lista_de_espera FOR EACH ROW EXECUTE FUNCTION public.lista_de_espera_retiene_hora();


--
-- Name: lista_de_espera lista_de_espera_sella_login_reserva; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER lista_de_espera_sella_login_reserva BEFORE INSERT OR UPDATE ON public.lista_de_espera FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('login_reserva', 'login');


--
-- Name: log_cambios log_cambios_dia; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_cambios_dia BEFORE INSERT ON public.log_cambios FOR EACH ROW EXECUTE FUNCTION public.log_cambios_dia();


--
-- Name: log_cambios log_cambios_sella; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_cambios_sella BEFORE INSERT ON public.log_cambios FOR EACH ROW EXECUTE FUNCTION public.tv_sella_auditoria('login', 'registrado');


--
-- Name: log_ficha_paciente log_ficha_paciente_sella; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_ficha_paciente_sella BEFORE INSERT ON public.log_ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_auditoria('login', 'fecha');


--
-- Name: log_login log_login_espacio_alta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_login_espacio_alta AFTER INSERT ON public.log_login REFERENCING NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_logins();

ALTER TABLE public.log_login ENABLE ALWAYS TRIGGER log_login_espacio_alta;


--
-- Name: log_login log_login_espacio_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_login_espacio_baja AFTER DELETE ON public.log_login REFERENCING OLD TABLE AS viejas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_logins();

ALTER TABLE public.log_login ENABLE ALWAYS TRIGGER log_login_espacio_baja;


--
-- Name: log_login log_login_espacio_cambio; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_login_espacio_cambio AFTER UPDATE ON public.log_login REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_de_logins();

ALTER TABLE public.log_login ENABLE ALWAYS TRIGGER log_login_espacio_cambio;


--
-- Name: log_login log_login_espacio_vaciado; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_login_espacio_vaciado AFTER TRUNCATE ON public.log_login FOR EACH STATEMENT EXECUTE FUNCTION public.tv_espacio_vaciado();

ALTER TABLE public.log_login ENABLE ALWAYS TRIGGER log_login_espacio_vaciado;


--
-- Name: log_login log_login_sella; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER log_login_sella BEFORE INSERT ON public.log_login FOR EACH ROW EXECUTE FUNCTION public.tv_sella_auditoria('login', 'fecha_hora');


--
-- Name: mensajes mensajes_remitente; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER mensajes_remitente BEFORE INSERT ON public.mensajes FOR EACH ROW EXECUTE FUNCTION public.tv_remitente_de_mensaje();


--
-- Name: notas_agenda notas_agenda_sella_login; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER notas_agenda_sella_login BEFORE INSERT OR UPDATE ON public.notas_agenda FOR EACH ROW EXECUTE FUNCTION public.tv_sella_usuario('login', 'login');


--
-- Name: permisos permisos_red; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER permisos_red BEFORE INSERT ON public.permisos FOR EACH ROW EXECUTE FUNCTION public.tv_red_de_permiso();


--
-- Name: redes_de_atencion redes_listas_nutricionales; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER redes_listas_nutricionales AFTER INSERT ON public.redes_de_atencion FOR EACH ROW EXECUTE FUNCTION public.tv_red_nueva_con_listas_nutricionales();


--
-- Name: set_paciente set_paciente_de_su_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER set_paciente_de_su_autor BEFORE UPDATE ON public.set_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fila_de_su_autor('', '', 'Un documento emitido no se traslada a otro paciente ni a otra consulta.', 'set_id', 'set_ficha_paciente', 'set_fecha_consulta');


--
-- Name: set_paciente set_paciente_sella_autor; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER set_paciente_sella_autor BEFORE INSERT OR UPDATE ON public.set_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_sella_autor('set_login', 'login');


--
-- Name: usuarios usuarios_alta_limitada; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER usuarios_alta_limitada BEFORE INSERT ON public.usuarios FOR EACH ROW EXECUTE FUNCTION public.tv_limita_registro_publico();


--
-- Name: usuarios usuarios_baja; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER usuarios_baja AFTER DELETE ON public.usuarios FOR EACH ROW EXECUTE FUNCTION public.tv_baja_de_cuenta();


--
-- Name: usuarios usuarios_cuenta; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER usuarios_cuenta BEFORE INSERT OR UPDATE ON public.usuarios FOR EACH ROW EXECUTE FUNCTION public.tv_cuenta_de_usuario();


--
-- Name: alergias_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.alergias_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: ausencias z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.ausencias FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: chequeo_de_reserva z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.chequeo_de_reserva FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: constancias_ges z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.constancias_ges FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: consultas_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.consultas_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: consultas_paciente_nutricionales z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.consultas_paciente_nutricionales FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: detalle_imagenes z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.detalle_imagenes FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: detalle_pdfs z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.detalle_pdfs FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: ediciones_de_reserva z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.ediciones_de_reserva FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: examenes_varesco_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.examenes_varesco_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: ficha_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.ficha_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: fichas_generadas z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.fichas_generadas FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: ges_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.ges_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: horas_medicas z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.horas_medicas FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: imagenes z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.imagenes FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: licencias_consulta z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.licencias_consulta FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: lista_de_espera z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.lista_de_espera FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: mensajes z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.mensajes FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: notas_agenda z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.notas_agenda FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: redes_de_atencion z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.redes_de_atencion FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: redes_de_atencion_usuario z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.redes_de_atencion_usuario FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: set_paciente z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.set_paciente FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: set_resultado_examenes z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.set_resultado_examenes FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: usuarios z_fechas_en_rango; Type: TRIGGER; Schema: public; Owner: tervalon_esquema
--

CREATE TRIGGER z_fechas_en_rango BEFORE INSERT OR UPDATE ON public.usuarios FOR EACH ROW EXECUTE FUNCTION public.tv_fechas_en_rango();


--
-- Name: alergias_paciente alergias_paciente_ficha_paciente_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_paciente
    ADD CONSTRAINT alergias_paciente_ficha_paciente_fkey FOREIGN KEY (ficha_paciente) REFERENCES public.ficha_paciente(ficha_paciente) ON DELETE CASCADE;


--
-- Name: alergias_paciente alergias_paciente_identificador_alergia_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.alergias_paciente
    ADD CONSTRAINT alergias_paciente_identificador_alergia_fkey FOREIGN KEY (identificador_alergia) REFERENCES public.alergias(identificador_alergia);


--
-- Name: almacenes_de_red almacenes_de_red_rda_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.almacenes_de_red
    ADD CONSTRAINT almacenes_de_red_rda_id_fkey FOREIGN KEY (rda_id) REFERENCES public.redes_de_atencion(rda_id) ON DELETE CASCADE;


--
-- Name: centros_de_salud centros_de_salud_codigo_comuna_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.centros_de_salud
    ADD CONSTRAINT centros_de_salud_codigo_comuna_fkey FOREIGN KEY (codigo_comuna) REFERENCES public.comunas(codigo_comuna);


--
-- Name: centros_de_salud centros_de_salud_rda_nombre_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.centros_de_salud
    ADD CONSTRAINT centros_de_salud_rda_nombre_fkey FOREIGN KEY (rda_nombre) REFERENCES public.redes_de_atencion(rda_nombre) ON UPDATE CASCADE;


--
-- Name: comunas comunas_reg_numero_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.comunas
    ADD CONSTRAINT comunas_reg_numero_fkey FOREIGN KEY (reg_numero) REFERENCES public.regiones(reg_numero);


--
-- Name: constancias_ges constancias_ges_codigo_ges_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.constancias_ges
    ADD CONSTRAINT constancias_ges_codigo_ges_fkey FOREIGN KEY (codigo_ges) REFERENCES public.problemas_ges(codigo_ges);


--
-- Name: consultas_paciente consultas_paciente_ficha_paciente_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente
    ADD CONSTRAINT consultas_paciente_ficha_paciente_fkey FOREIGN KEY (ficha_paciente) REFERENCES public.ficha_paciente(ficha_paciente) ON DELETE CASCADE;


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_actividad_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_actividad_fkey FOREIGN KEY (actividad) REFERENCES public.actividad(codigo_actividad);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_alcohol_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_alcohol_fkey FOREIGN KEY (alcohol) REFERENCES public.consumo_oh(codigo_oh);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_alergia_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_alergia_fkey FOREIGN KEY (alergia) REFERENCES public.alergias_alimentarias(codigo_alergia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_azucar_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_azucar_fkey FOREIGN KEY (azucar) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_carnes_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_carnes_fkey FOREIGN KEY (carnes) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_digestion_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_digestion_fkey FOREIGN KEY (digestion) REFERENCES public.digestion(codigo_digestion);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_embutidos_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_embutidos_fkey FOREIGN KEY (embutidos) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_ficha_paciente_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_ficha_paciente_fkey FOREIGN KEY (ficha_paciente) REFERENCES public.ficha_paciente(ficha_paciente);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_frutas_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_frutas_fkey FOREIGN KEY (frutas) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_lacteos_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_lacteos_fkey FOREIGN KEY (lacteos) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_legumbres_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_legumbres_fkey FOREIGN KEY (legumbres) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_tabaco_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_tabaco_fkey FOREIGN KEY (tabaco) REFERENCES public.tabaco(codigo_tabaco);


--
-- Name: consultas_paciente_nutricionales consultas_paciente_nutricionales_verduras_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.consultas_paciente_nutricionales
    ADD CONSTRAINT consultas_paciente_nutricionales_verduras_fkey FOREIGN KEY (verduras) REFERENCES public.frecuencias_de_consumo(codigo_frecuencia);


--
-- Name: detalle_fichas_generadas detalle_fichas_generadas_ficgen_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_fichas_generadas
    ADD CONSTRAINT detalle_fichas_generadas_ficgen_id_fkey FOREIGN KEY (ficgen_id) REFERENCES public.fichas_generadas(ficgen_id) ON DELETE CASCADE;


--
-- Name: detalle_roles detalle_roles_codigo_nivel_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_roles
    ADD CONSTRAINT detalle_roles_codigo_nivel_fkey FOREIGN KEY (codigo_nivel) REFERENCES public.niveles(codigo_nivel);


--
-- Name: detalle_roles detalle_roles_nombre_rol_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.detalle_roles
    ADD CONSTRAINT detalle_roles_nombre_rol_fkey FOREIGN KEY (nombre_rol) REFERENCES public.roles(nombre_rol) ON UPDATE CASCADE ON DELETE CASCADE;


--
-- Name: ediciones_de_reserva ediciones_de_reserva_id_reserva_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ediciones_de_reserva
    ADD CONSTRAINT ediciones_de_reserva_id_reserva_fkey FOREIGN KEY (id_reserva) REFERENCES public.lista_de_espera(id) ON DELETE CASCADE;


--
-- Name: examenes_varesco_paciente examenes_varesco_paciente_ficha_paciente_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.examenes_varesco_paciente
    ADD CONSTRAINT examenes_varesco_paciente_ficha_paciente_fkey FOREIGN KEY (ficha_paciente) REFERENCES public.ficha_paciente(ficha_paciente) ON DELETE CASCADE;


--
-- Name: ges_paciente ges_paciente_codigo_ges_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ges_paciente
    ADD CONSTRAINT ges_paciente_codigo_ges_fkey FOREIGN KEY (codigo_ges) REFERENCES public.problemas_ges(codigo_ges);


--
-- Name: ges_paciente ges_paciente_ficha_paciente_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.ges_paciente
    ADD CONSTRAINT ges_paciente_ficha_paciente_fkey FOREIGN KEY (ficha_paciente) REFERENCES public.ficha_paciente(ficha_paciente) ON DELETE CASCADE;


--
-- Name: horario_profesionales horario_profesionales_codigo_centro_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horario_profesionales
    ADD CONSTRAINT horario_profesionales_codigo_centro_fkey FOREIGN KEY (codigo_centro) REFERENCES public.centros_de_salud(codigo_centro);


--
-- Name: horario_profesionales horario_profesionales_codigo_profesional_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horario_profesionales
    ADD CONSTRAINT horario_profesionales_codigo_profesional_fkey FOREIGN KEY (codigo_profesional) REFERENCES public.profesionales(codigo_profesional);


--
-- Name: horas_medicas horas_medicas_codigo_centro_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horas_medicas
    ADD CONSTRAINT horas_medicas_codigo_centro_fkey FOREIGN KEY (codigo_centro) REFERENCES public.centros_de_salud(codigo_centro);


--
-- Name: horas_medicas horas_medicas_codigo_profesional_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.horas_medicas
    ADD CONSTRAINT horas_medicas_codigo_profesional_fkey FOREIGN KEY (codigo_profesional) REFERENCES public.profesionales(codigo_profesional);


--
-- Name: notas_agenda notas_agenda_codigo_profesional_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.notas_agenda
    ADD CONSTRAINT notas_agenda_codigo_profesional_fkey FOREIGN KEY (codigo_profesional) REFERENCES public.profesionales(codigo_profesional);


--
-- Name: permisos permisos_codigo_nivel_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.permisos
    ADD CONSTRAINT permisos_codigo_nivel_fkey FOREIGN KEY (codigo_nivel) REFERENCES public.niveles(codigo_nivel);


--
-- Name: permisos permisos_login_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.permisos
    ADD CONSTRAINT permisos_login_fkey FOREIGN KEY (login) REFERENCES public.usuarios(login) ON UPDATE CASCADE ON DELETE CASCADE;


--
-- Name: profesionales_de_red profesionales_de_red_codigo_profesional_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_de_red
    ADD CONSTRAINT profesionales_de_red_codigo_profesional_fkey FOREIGN KEY (codigo_profesional) REFERENCES public.profesionales(codigo_profesional) ON DELETE CASCADE;


--
-- Name: profesionales_de_red profesionales_de_red_rda_nombre_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_de_red
    ADD CONSTRAINT profesionales_de_red_rda_nombre_fkey FOREIGN KEY (rda_nombre) REFERENCES public.redes_de_atencion(rda_nombre) ON UPDATE CASCADE ON DELETE CASCADE;


--
-- Name: profesionales_por_aprobar profesionales_por_aprobar_codigo_profesional_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_por_aprobar
    ADD CONSTRAINT profesionales_por_aprobar_codigo_profesional_fkey FOREIGN KEY (codigo_profesional) REFERENCES public.profesionales(codigo_profesional) ON DELETE CASCADE;


--
-- Name: profesionales_por_aprobar profesionales_por_aprobar_rda_nombre_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.profesionales_por_aprobar
    ADD CONSTRAINT profesionales_por_aprobar_rda_nombre_fkey FOREIGN KEY (rda_nombre) REFERENCES public.redes_de_atencion(rda_nombre) ON UPDATE CASCADE ON DELETE CASCADE;


--
-- Name: redes_de_atencion_usuario redes_de_atencion_usuario_codigo_nivel_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion_usuario
    ADD CONSTRAINT redes_de_atencion_usuario_codigo_nivel_fkey FOREIGN KEY (codigo_nivel) REFERENCES public.niveles(codigo_nivel);


--
-- Name: redes_de_atencion_usuario redes_de_atencion_usuario_login_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion_usuario
    ADD CONSTRAINT redes_de_atencion_usuario_login_fkey FOREIGN KEY (login) REFERENCES public.usuarios(login) ON UPDATE CASCADE ON DELETE CASCADE;


--
-- Name: redes_de_atencion_usuario redes_de_atencion_usuario_rda_nombre_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE ONLY public.redes_de_atencion_usuario
    ADD CONSTRAINT redes_de_atencion_usuario_rda_nombre_fkey FOREIGN KEY (rda_nombre) REFERENCES public.redes_de_atencion(rda_nombre) ON UPDATE CASCADE;


--
-- Name: actividad; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.actividad ENABLE ROW LEVEL SECURITY;

--
-- Name: actividad agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.actividad FOR INSERT TO tv_usuarios WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: constancias_ges agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.constancias_ges FOR INSERT TO tv_usuarios WITH CHECK (((login OPERATOR(public.=) public.tv_login()) AND (EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = constancias_ges.ficha_paciente)))));


--
-- Name: consultas_paciente_historial agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.consultas_paciente_historial FOR INSERT TO tv_usuarios WITH CHECK ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente_historial.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: consultas_paciente_nutricionales agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.consultas_paciente_nutricionales FOR INSERT TO tv_usuarios WITH CHECK (public.tv_escribe_evaluacion_nutricional(ficha_paciente, codigo_profesional, codigo_centro));


--
-- Name: digestion agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.digestion FOR INSERT TO tv_usuarios WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: frecuencias_de_consumo agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.frecuencias_de_consumo FOR INSERT TO tv_usuarios WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: log_cambios agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.log_cambios FOR INSERT TO tv_usuarios WITH CHECK (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) AND ((COALESCE(ficha_paciente, 0) = 0) OR (( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = log_cambios.ficha_paciente)
 LIMIT 1) IS NOT NULL))));


--
-- Name: log_ficha_paciente agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.log_ficha_paciente FOR INSERT TO tv_usuarios WITH CHECK (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) AND ((COALESCE(ficha_paciente, (0)::bigint) = 0) OR (( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = log_ficha_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL))));


--
-- Name: log_login agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.log_login FOR INSERT TO tv_usuarios WITH CHECK ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_paciente agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.set_paciente FOR INSERT TO tv_usuarios WITH CHECK (((set_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) AND (EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = set_paciente.set_ficha_paciente)))));


--
-- Name: valores_de_medidas agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega ON public.valores_de_medidas FOR INSERT TO tv_usuarios WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: set_formasdepago agrega_propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY agrega_propias ON public.set_formasdepago FOR INSERT TO tv_usuarios WITH CHECK ((setfdp_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: alergias_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.alergias_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: alias; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.alias ENABLE ROW LEVEL SECURITY;

--
-- Name: almacen_anterior; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.almacen_anterior ENABLE ROW LEVEL SECURITY;

--
-- Name: almacen_anterior almacen_anterior_solo_dueno; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY almacen_anterior_solo_dueno ON public.almacen_anterior USING (false) WITH CHECK (false);


--
-- Name: almacenes_de_red; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.almacenes_de_red ENABLE ROW LEVEL SECURITY;

--
-- Name: almacenes_de_red almacenes_de_red_solo_dueno; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY almacenes_de_red_solo_dueno ON public.almacenes_de_red USING (false) WITH CHECK (false);


--
-- Name: ausencias; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ausencias ENABLE ROW LEVEL SECURITY;

--
-- Name: bitacora_leida; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.bitacora_leida ENABLE ROW LEVEL SECURITY;

--
-- Name: actividad borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra ON public.actividad FOR DELETE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: consultas_paciente_nutricionales borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra ON public.consultas_paciente_nutricionales FOR DELETE TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente_nutricionales.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: digestion borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra ON public.digestion FOR DELETE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: frecuencias_de_consumo borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra ON public.frecuencias_de_consumo FOR DELETE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: valores_de_medidas borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra ON public.valores_de_medidas FOR DELETE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: detalle_fichas_generadas borra_el_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra_el_solicitante ON public.detalle_fichas_generadas AS RESTRICTIVE FOR DELETE TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.fichas_generadas g
  WHERE ((g.ficgen_id = detalle_fichas_generadas.ficgen_id) AND (g.usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id))))));


--
-- Name: fichas_generadas borra_el_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra_el_solicitante ON public.fichas_generadas AS RESTRICTIVE FOR DELETE TO tv_usuarios USING ((usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id)));


--
-- Name: set_formasdepago borra_propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY borra_propias ON public.set_formasdepago FOR DELETE TO tv_usuarios USING ((setfdp_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: actividad cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia ON public.actividad FOR UPDATE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre)) WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: consultas_paciente_nutricionales cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia ON public.consultas_paciente_nutricionales FOR UPDATE TO tv_usuarios USING ((codigo_profesional = public.tv_profesional_en_ficha(( SELECT public.tv_login() AS tv_login), ficha_paciente))) WITH CHECK (public.tv_escribe_evaluacion_nutricional(ficha_paciente, codigo_profesional, codigo_centro));


--
-- Name: digestion cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia ON public.digestion FOR UPDATE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre)) WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: frecuencias_de_consumo cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia ON public.frecuencias_de_consumo FOR UPDATE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre)) WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: valores_de_medidas cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia ON public.valores_de_medidas FOR UPDATE TO tv_usuarios USING (public.tv_edita_listas_nutricionales(rda_nombre)) WITH CHECK (public.tv_edita_listas_nutricionales(rda_nombre));


--
-- Name: detalle_fichas_generadas cambia_el_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia_el_solicitante ON public.detalle_fichas_generadas AS RESTRICTIVE FOR UPDATE TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.fichas_generadas g
  WHERE ((g.ficgen_id = detalle_fichas_generadas.ficgen_id) AND (g.usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id))))));


--
-- Name: fichas_generadas cambia_el_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia_el_solicitante ON public.fichas_generadas AS RESTRICTIVE FOR UPDATE TO tv_usuarios USING ((usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id)));


--
-- Name: set_formasdepago cambia_propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia_propias ON public.set_formasdepago FOR UPDATE TO tv_usuarios USING ((setfdp_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setfdp_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_paciente cambia_propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY cambia_propias ON public.set_paciente FOR UPDATE TO tv_usuarios USING ((set_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK (((set_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) AND (EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = set_paciente.set_ficha_paciente)))));


--
-- Name: centros_de_salud; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.centros_de_salud ENABLE ROW LEVEL SECURITY;

--
-- Name: chequeo_de_reserva; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.chequeo_de_reserva ENABLE ROW LEVEL SECURITY;

--
-- Name: usuarios clave; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY clave ON public.usuarios FOR UPDATE TO tv_usuarios USING (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR ((lower((login)::text) COLLATE "C") = ANY (( SELECT public.tv_cuentas_administradas() AS tv_cuentas_administradas)::text[])))) WITH CHECK (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (( SELECT public.tv_administra_cuentas() AS tv_administra_cuentas) AND public.tv_administra_cuenta(login))));


--
-- Name: constancias_ges; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.constancias_ges ENABLE ROW LEVEL SECURITY;

--
-- Name: consultas_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.consultas_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: consultas_paciente_historial; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.consultas_paciente_historial ENABLE ROW LEVEL SECURITY;

--
-- Name: consultas_paciente_nutricionales; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.consultas_paciente_nutricionales ENABLE ROW LEVEL SECURITY;

--
-- Name: cuentas_de_la_transaccion; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.cuentas_de_la_transaccion ENABLE ROW LEVEL SECURITY;

--
-- Name: alergias_paciente de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.alergias_paciente TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = alergias_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL)) WITH CHECK ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = alergias_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: ausencias de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.ausencias TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: centros_de_salud de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.centros_de_salud TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[]))) WITH CHECK ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: chequeo_de_reserva de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.chequeo_de_reserva TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: consultas_paciente de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.consultas_paciente TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL)) WITH CHECK ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: detalle_imagenes de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.detalle_imagenes TO tv_usuarios USING (((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = detalle_imagenes.ficha_paciente)
 LIMIT 1) IS NOT NULL) OR ((ficha_paciente IS NULL) AND (login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))))) WITH CHECK (((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = detalle_imagenes.ficha_paciente)
 LIMIT 1) IS NOT NULL) OR ((ficha_paciente IS NULL) AND (login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)))));


--
-- Name: detalle_pdfs de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.detalle_pdfs TO tv_usuarios USING (((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = detalle_pdfs.ficha_paciente)
 LIMIT 1) IS NOT NULL) OR ((ficha_paciente IS NULL) AND (login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))))) WITH CHECK (((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = detalle_pdfs.ficha_paciente)
 LIMIT 1) IS NOT NULL) OR ((ficha_paciente IS NULL) AND (login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)))));


--
-- Name: ediciones_de_reserva de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.ediciones_de_reserva TO tv_usuarios USING ((( SELECT true
   FROM public.lista_de_espera l
  WHERE (l.id = ediciones_de_reserva.id_reserva)
 LIMIT 1) IS NOT NULL)) WITH CHECK ((( SELECT true
   FROM public.lista_de_espera l
  WHERE (l.id = ediciones_de_reserva.id_reserva)
 LIMIT 1) IS NOT NULL));


--
-- Name: espacio_fichas_atendidas de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.espacio_fichas_atendidas FOR SELECT TO tv_usuarios USING ((ficha_paciente IN ( SELECT f.ficha_paciente
   FROM public.ficha_paciente f)));


--
-- Name: espacio_por_profesional de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.espacio_por_profesional FOR SELECT TO tv_usuarios USING ((red = ANY (ARRAY( SELECT lower((r.r)::text) AS lower
   FROM unnest(public.tv_redes()) r(r)))));


--
-- Name: examenes_varesco_paciente de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.examenes_varesco_paciente TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = examenes_varesco_paciente.ficha_paciente)))) WITH CHECK ((EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = examenes_varesco_paciente.ficha_paciente))));


--
-- Name: ficha_paciente de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.ficha_paciente TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes_legibles() AS tv_redes_legibles)::public.citext[]))) WITH CHECK ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes_legibles() AS tv_redes_legibles)::public.citext[])));


--
-- Name: fichas_generadas de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.fichas_generadas TO tv_usuarios USING (((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])) OR ((rda_nombre IS NULL) AND (usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id))))) WITH CHECK (((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])) OR ((rda_nombre IS NULL) AND (usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id)))));


--
-- Name: ges_paciente de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.ges_paciente TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = ges_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL)) WITH CHECK ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = ges_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: horario_profesionales de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.horario_profesionales TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: horas_medicas de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.horas_medicas TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: licencias_consulta de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.licencias_consulta TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = licencias_consulta.ficha_paciente)
 LIMIT 1) IS NOT NULL)) WITH CHECK ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = licencias_consulta.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: lista_de_espera de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.lista_de_espera TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: notas_agenda de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.notas_agenda TO tv_usuarios USING ((rdacds_id = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[]))) WITH CHECK ((rdacds_id = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: profesionales_atendieron_en_red de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.profesionales_atendieron_en_red FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: profesionales_en_centro de_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_la_red ON public.profesionales_en_centro FOR SELECT TO tv_usuarios USING ((codigo_centro = ANY (( SELECT public.tv_centros() AS tv_centros)::integer[])));


--
-- Name: permisos de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.permisos FOR SELECT TO tv_usuarios USING (public.tv_ve_permiso(login, rda_nombre, ( SELECT public.tv_login() AS tv_login), ( SELECT public.tv_redes() AS tv_redes)));


--
-- Name: profesionales de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.profesionales FOR SELECT TO tv_usuarios USING ((codigo_profesional = ANY (( SELECT public.tv_profesionales_de_mis_redes() AS tv_profesionales_de_mis_redes)::integer[])));


--
-- Name: profesionales_de_red de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.profesionales_de_red FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: redes_de_atencion de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.redes_de_atencion FOR SELECT TO tv_usuarios USING (((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])) OR (login_creador OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))));


--
-- Name: redes_de_atencion_usuario de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.redes_de_atencion_usuario FOR SELECT TO tv_usuarios USING (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[]))));


--
-- Name: usuarios de_mis_redes; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY de_mis_redes ON public.usuarios FOR SELECT TO tv_usuarios USING (((lower((login)::text) COLLATE "C") IN ( SELECT unnest(( SELECT public.tv_cuentas_visibles() AS tv_cuentas_visibles)) AS unnest)));


--
-- Name: parametros_de_usuarios del_administrador; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_administrador ON public.parametros_de_usuarios TO tv_usuarios USING (((lower((login)::text) COLLATE "C") = ANY (( SELECT public.tv_cuentas_administradas() AS tv_cuentas_administradas)::text[]))) WITH CHECK ((( SELECT public.tv_administra_cuentas() AS tv_administra_cuentas) AND public.tv_administra_cuenta(login)));


--
-- Name: cuentas_de_la_transaccion del_gestor; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_gestor ON public.cuentas_de_la_transaccion TO tv_cuentas USING (true) WITH CHECK (true);


--
-- Name: permisos del_gestor; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_gestor ON public.permisos FOR SELECT TO tv_cuentas USING (true);


--
-- Name: recuperaciones_de_contrasena del_gestor; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_gestor ON public.recuperaciones_de_contrasena FOR SELECT TO tv_cuentas USING (true);


--
-- Name: redes_de_atencion_usuario del_gestor; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_gestor ON public.redes_de_atencion_usuario FOR SELECT TO tv_cuentas USING (true);


--
-- Name: usuarios del_gestor; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_gestor ON public.usuarios FOR SELECT TO tv_cuentas USING (true);


--
-- Name: licencias_consulta del_profesional_agrega; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_profesional_agrega ON public.licencias_consulta AS RESTRICTIVE FOR INSERT TO tv_usuarios WITH CHECK (public.tv_consulta_propia(ficha_paciente, fecha_consulta));


--
-- Name: licencias_consulta del_profesional_cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_profesional_cambia ON public.licencias_consulta AS RESTRICTIVE FOR UPDATE TO tv_usuarios USING (true) WITH CHECK (public.tv_consulta_propia(ficha_paciente, fecha_consulta));


--
-- Name: detalle_fichas_generadas del_respaldo; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_respaldo ON public.detalle_fichas_generadas TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.fichas_generadas g
  WHERE (g.ficgen_id = detalle_fichas_generadas.ficgen_id)))) WITH CHECK ((EXISTS ( SELECT 1
   FROM public.fichas_generadas g
  WHERE (g.ficgen_id = detalle_fichas_generadas.ficgen_id))));


--
-- Name: fichas_generadas del_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY del_solicitante ON public.fichas_generadas AS RESTRICTIVE TO tv_usuarios USING (((usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id)) OR public.tv_alcanza_respaldo(rda_nombre, ficgen_motivo, ficgen_profesional, ficha_paciente))) WITH CHECK (((usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id)) OR public.tv_alcanza_respaldo(rda_nombre, ficgen_motivo, ficgen_profesional, ficha_paciente)));


--
-- Name: detalle_fichas_generadas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_fichas_generadas ENABLE ROW LEVEL SECURITY;

--
-- Name: detalle_imagenes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_imagenes ENABLE ROW LEVEL SECURITY;

--
-- Name: detalle_mi_receta; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_mi_receta ENABLE ROW LEVEL SECURITY;

--
-- Name: detalle_pdfs; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.detalle_pdfs ENABLE ROW LEVEL SECURITY;

--
-- Name: digestion; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.digestion ENABLE ROW LEVEL SECURITY;

--
-- Name: ediciones_de_reserva; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ediciones_de_reserva ENABLE ROW LEVEL SECURITY;

--
-- Name: profesionales edita; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY edita ON public.profesionales FOR UPDATE TO tv_usuarios USING (public.tv_edita_profesional(codigo_profesional)) WITH CHECK (public.tv_edita_profesional(codigo_profesional));


--
-- Name: entradas_fallidas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.entradas_fallidas ENABLE ROW LEVEL SECURITY;

--
-- Name: mensajes escribe; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY escribe ON public.mensajes FOR INSERT TO tv_usuarios WITH CHECK (((men_de OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) AND ((men_para OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (men_para OPERATOR(public.=) ANY ( SELECT public.tv_cuentas_de_mis_redes() AS tv_cuentas_de_mis_redes)))));


--
-- Name: detalle_fichas_generadas escribe_el_solicitante; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY escribe_el_solicitante ON public.detalle_fichas_generadas AS RESTRICTIVE FOR INSERT TO tv_usuarios WITH CHECK ((EXISTS ( SELECT 1
   FROM public.fichas_generadas g
  WHERE ((g.ficgen_id = detalle_fichas_generadas.ficgen_id) AND (g.usu_id = ( SELECT public.tv_usu_id() AS tv_usu_id))))));


--
-- Name: espacio_de_adjuntos; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.espacio_de_adjuntos ENABLE ROW LEVEL SECURITY;

--
-- Name: espacio_fichas_atendidas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.espacio_fichas_atendidas ENABLE ROW LEVEL SECURITY;

--
-- Name: espacio_por_login; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.espacio_por_login ENABLE ROW LEVEL SECURITY;

--
-- Name: espacio_por_profesional; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.espacio_por_profesional ENABLE ROW LEVEL SECURITY;

--
-- Name: examenes_varesco_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.examenes_varesco_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: ficha_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ficha_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: fichas_generadas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.fichas_generadas ENABLE ROW LEVEL SECURITY;

--
-- Name: frecuencias_de_consumo; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.frecuencias_de_consumo ENABLE ROW LEVEL SECURITY;

--
-- Name: ges_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ges_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: grupos_imagenes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.grupos_imagenes ENABLE ROW LEVEL SECURITY;

--
-- Name: grupos_pdfs; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.grupos_pdfs ENABLE ROW LEVEL SECURITY;

--
-- Name: horario_profesionales; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.horario_profesionales ENABLE ROW LEVEL SECURITY;

--
-- Name: horas_medicas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.horas_medicas ENABLE ROW LEVEL SECURITY;

--
-- Name: imagenes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.imagenes ENABLE ROW LEVEL SECURITY;

--
-- Name: actividad lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.actividad FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: constancias_ges lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.constancias_ges FOR SELECT TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = constancias_ges.ficha_paciente))));


--
-- Name: consultas_paciente_historial lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.consultas_paciente_historial FOR SELECT TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente_historial.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: consultas_paciente_nutricionales lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.consultas_paciente_nutricionales FOR SELECT TO tv_usuarios USING ((( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = consultas_paciente_nutricionales.ficha_paciente)
 LIMIT 1) IS NOT NULL));


--
-- Name: digestion lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.digestion FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: frecuencias_de_consumo lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.frecuencias_de_consumo FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: log_accesos lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.log_accesos FOR SELECT TO tv_usuarios USING (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[]))));


--
-- Name: log_cambios lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.log_cambios FOR SELECT TO tv_usuarios USING (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = log_cambios.ficha_paciente)
 LIMIT 1) IS NOT NULL)));


--
-- Name: log_ficha_paciente lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.log_ficha_paciente FOR SELECT TO tv_usuarios USING (((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (( SELECT true
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = log_ficha_paciente.ficha_paciente)
 LIMIT 1) IS NOT NULL)));


--
-- Name: mensajes lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.mensajes FOR SELECT TO tv_usuarios USING (((men_de OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (men_para OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))));


--
-- Name: set_paciente lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.set_paciente FOR SELECT TO tv_usuarios USING ((EXISTS ( SELECT 1
   FROM public.ficha_paciente f
  WHERE (f.ficha_paciente = set_paciente.set_ficha_paciente))));


--
-- Name: valores_de_medidas lee; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee ON public.valores_de_medidas FOR SELECT TO tv_usuarios USING ((rda_nombre OPERATOR(public.=) ANY (( SELECT public.tv_redes() AS tv_redes)::public.citext[])));


--
-- Name: set_formasdepago lee_la_red; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY lee_la_red ON public.set_formasdepago FOR SELECT TO tv_usuarios USING (((lower((setfdp_login)::text) COLLATE "C") IN ( SELECT unnest(( SELECT public.tv_claves_legibles() AS tv_claves_legibles)) AS unnest)));


--
-- Name: licencias_consulta; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.licencias_consulta ENABLE ROW LEVEL SECURITY;

--
-- Name: lista_de_espera; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.lista_de_espera ENABLE ROW LEVEL SECURITY;

--
-- Name: log_accesos; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.log_accesos ENABLE ROW LEVEL SECURITY;

--
-- Name: log_cambios; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.log_cambios ENABLE ROW LEVEL SECURITY;

--
-- Name: log_ficha_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.log_ficha_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: log_login; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.log_login ENABLE ROW LEVEL SECURITY;

--
-- Name: mensajes marca; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY marca ON public.mensajes FOR UPDATE TO tv_usuarios USING (((men_de OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (men_para OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)))) WITH CHECK (((men_de OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)) OR (men_para OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))));


--
-- Name: mensajes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.mensajes ENABLE ROW LEVEL SECURITY;

--
-- Name: mi_receta; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.mi_receta ENABLE ROW LEVEL SECURITY;

--
-- Name: bitacora_leida ninguna; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY ninguna ON public.bitacora_leida TO tv_usuarios USING (false) WITH CHECK (false);


--
-- Name: ritmo_de_consultas ninguna; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY ninguna ON public.ritmo_de_consultas TO tv_usuarios USING (false) WITH CHECK (false);


--
-- Name: solicitudes_publicas ninguna; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY ninguna ON public.solicitudes_publicas TO tv_usuarios USING (false) WITH CHECK (false);


--
-- Name: notas_agenda; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.notas_agenda ENABLE ROW LEVEL SECURITY;

--
-- Name: parametros_de_usuarios; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.parametros_de_usuarios ENABLE ROW LEVEL SECURITY;

--
-- Name: permisos; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.permisos ENABLE ROW LEVEL SECURITY;

--
-- Name: prestaciones_mai; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.prestaciones_mai ENABLE ROW LEVEL SECURITY;

--
-- Name: profesionales; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.profesionales ENABLE ROW LEVEL SECURITY;

--
-- Name: profesionales_atendieron_en_red; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.profesionales_atendieron_en_red ENABLE ROW LEVEL SECURITY;

--
-- Name: profesionales_de_red; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.profesionales_de_red ENABLE ROW LEVEL SECURITY;

--
-- Name: profesionales_en_centro; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.profesionales_en_centro ENABLE ROW LEVEL SECURITY;

--
-- Name: alias propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.alias TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: detalle_mi_receta propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.detalle_mi_receta TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login())) WITH CHECK ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: entradas_fallidas propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.entradas_fallidas FOR SELECT TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: espacio_de_adjuntos propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.espacio_de_adjuntos FOR SELECT TO tv_usuarios USING (((login_minusculas = ( SELECT lower((public.tv_login())::text) AS lower)) AND ((red IS NULL) OR (red = ANY (ARRAY( SELECT lower((r.r)::text) AS lower
   FROM unnest(public.tv_redes()) r(r)))))));


--
-- Name: espacio_por_login propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.espacio_por_login FOR SELECT TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: grupos_imagenes propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.grupos_imagenes TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login())) WITH CHECK ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: grupos_pdfs propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.grupos_pdfs TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login())) WITH CHECK ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: imagenes propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.imagenes TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login())) WITH CHECK ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: log_login propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.log_login FOR SELECT TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: mi_receta propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.mi_receta TO tv_usuarios USING ((login OPERATOR(public.=) public.tv_login())) WITH CHECK ((login OPERATOR(public.=) public.tv_login()));


--
-- Name: parametros_de_usuarios propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.parametros_de_usuarios TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: recuperaciones_de_contrasena propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.recuperaciones_de_contrasena FOR SELECT TO tv_usuarios USING ((recup_email OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: registro_de_entradas_fallidas propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.registro_de_entradas_fallidas FOR SELECT TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_cirugias propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_cirugias TO tv_usuarios USING ((setcir_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setcir_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_clinicas propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_clinicas TO tv_usuarios USING ((setcli_login OPERATOR(public.=) public.tv_login())) WITH CHECK ((setcli_login OPERATOR(public.=) public.tv_login()));


--
-- Name: set_cuenta propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_cuenta TO tv_usuarios USING ((setcue_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setcue_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_evaluacion propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_evaluacion TO tv_usuarios USING ((seteva_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((seteva_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_examenes propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_examenes TO tv_usuarios USING ((setexa_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setexa_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_medicamentos propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_medicamentos TO tv_usuarios USING ((setmed_login OPERATOR(public.=) public.tv_login())) WITH CHECK ((setmed_login OPERATOR(public.=) public.tv_login()));


--
-- Name: set_parametros propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_parametros TO tv_usuarios USING ((setpar_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setpar_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_plazos propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_plazos TO tv_usuarios USING ((setpla_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setpla_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_posologias propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_posologias TO tv_usuarios USING ((setpos_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((setpos_login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: set_resultado_examenes propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.set_resultado_examenes TO tv_usuarios USING ((set_login OPERATOR(public.=) public.tv_login())) WITH CHECK ((set_login OPERATOR(public.=) public.tv_login()));


--
-- Name: zoom_usuario propias; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY propias ON public.zoom_usuario TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: recuperaciones_de_contrasena; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.recuperaciones_de_contrasena ENABLE ROW LEVEL SECURITY;

--
-- Name: redes_de_atencion; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.redes_de_atencion ENABLE ROW LEVEL SECURITY;

--
-- Name: redes_de_atencion_usuario; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.redes_de_atencion_usuario ENABLE ROW LEVEL SECURITY;

--
-- Name: registro_de_entradas_fallidas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.registro_de_entradas_fallidas ENABLE ROW LEVEL SECURITY;

--
-- Name: ritmo_de_consultas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.ritmo_de_consultas ENABLE ROW LEVEL SECURITY;

--
-- Name: set_cirugias; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_cirugias ENABLE ROW LEVEL SECURITY;

--
-- Name: set_clinicas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_clinicas ENABLE ROW LEVEL SECURITY;

--
-- Name: set_cuenta; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_cuenta ENABLE ROW LEVEL SECURITY;

--
-- Name: set_evaluacion; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_evaluacion ENABLE ROW LEVEL SECURITY;

--
-- Name: set_examenes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_examenes ENABLE ROW LEVEL SECURITY;

--
-- Name: set_formasdepago; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_formasdepago ENABLE ROW LEVEL SECURITY;

--
-- Name: set_medicamentos; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_medicamentos ENABLE ROW LEVEL SECURITY;

--
-- Name: set_paciente; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_paciente ENABLE ROW LEVEL SECURITY;

--
-- Name: set_parametros; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_parametros ENABLE ROW LEVEL SECURITY;

--
-- Name: set_plazos; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_plazos ENABLE ROW LEVEL SECURITY;

--
-- Name: set_posologias; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_posologias ENABLE ROW LEVEL SECURITY;

--
-- Name: set_resultado_examenes; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.set_resultado_examenes ENABLE ROW LEVEL SECURITY;

--
-- Name: solicitudes_publicas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.solicitudes_publicas ENABLE ROW LEVEL SECURITY;

--
-- Name: detalle_imagenes solo_el_autor_borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY solo_el_autor_borra ON public.detalle_imagenes AS RESTRICTIVE FOR DELETE TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: detalle_pdfs solo_el_autor_borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY solo_el_autor_borra ON public.detalle_pdfs AS RESTRICTIVE FOR DELETE TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: examenes_varesco_paciente solo_el_autor_borra; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY solo_el_autor_borra ON public.examenes_varesco_paciente AS RESTRICTIVE FOR DELETE TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: examenes_varesco_paciente solo_el_autor_cambia; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY solo_el_autor_cambia ON public.examenes_varesco_paciente AS RESTRICTIVE FOR UPDATE TO tv_usuarios USING ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login))) WITH CHECK ((login OPERATOR(public.=) ( SELECT public.tv_login() AS tv_login)));


--
-- Name: prestaciones_mai todos_leen; Type: POLICY; Schema: public; Owner: tervalon_esquema
--

CREATE POLICY todos_leen ON public.prestaciones_mai FOR SELECT TO tv_usuarios USING (true);


--
-- Name: usuarios; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.usuarios ENABLE ROW LEVEL SECURITY;

--
-- Name: valores_de_medidas; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.valores_de_medidas ENABLE ROW LEVEL SECURITY;

--
-- Name: zoom_usuario; Type: ROW SECURITY; Schema: public; Owner: tervalon_esquema
--

ALTER TABLE public.zoom_usuario ENABLE ROW LEVEL SECURITY;

--
-- Name: SCHEMA public; Type: ACL; Schema: -; Owner: pg_database_owner
--

GRANT USAGE ON SCHEMA public TO tv_usuarios;
GRANT USAGE ON SCHEMA public TO tv_publico;
GRANT USAGE ON SCHEMA public TO tv_bitacora;


--
-- Name: FUNCTION pg_current_logfile(text); Type: ACL; Schema: pg_catalog; Owner: postgres
--

GRANT ALL ON FUNCTION pg_catalog.pg_current_logfile(text) TO tv_bitacora;


--
-- Name: FUNCTION pg_ls_logdir(OUT name text, OUT size bigint, OUT modification timestamp with time zone); Type: ACL; Schema: pg_catalog; Owner: postgres
--

GRANT ALL ON FUNCTION pg_catalog.pg_ls_logdir(OUT name text, OUT size bigint, OUT modification timestamp with time zone) TO tv_bitacora;


--
-- Name: FUNCTION pg_read_binary_file(text, bigint, bigint, boolean); Type: ACL; Schema: pg_catalog; Owner: postgres
--

GRANT ALL ON FUNCTION pg_catalog.pg_read_binary_file(text, bigint, bigint, boolean) TO tv_bitacora;


--
-- Name: FUNCTION consulta_autorizada(p_ficha integer, p_fecha timestamp without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.consulta_autorizada(p_ficha integer, p_fecha timestamp without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.consulta_autorizada(p_ficha integer, p_fecha timestamp without time zone) TO tv_usuarios;


--
-- Name: FUNCTION consulta_del_autor(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.consulta_del_autor() FROM PUBLIC;
GRANT ALL ON FUNCTION public.consulta_del_autor() TO tv_usuarios;


--
-- Name: FUNCTION cuenta_version(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.cuenta_version() FROM PUBLIC;
GRANT ALL ON FUNCTION public.cuenta_version() TO tv_usuarios;


--
-- Name: FUNCTION dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) TO tv_usuarios;


--
-- Name: FUNCTION ediciones_de_reserva_fijas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.ediciones_de_reserva_fijas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.ediciones_de_reserva_fijas() TO tv_usuarios;


--
-- Name: FUNCTION ficha_paciente_prevision_escrita(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.ficha_paciente_prevision_escrita() FROM PUBLIC;
GRANT ALL ON FUNCTION public.ficha_paciente_prevision_escrita() TO tv_usuarios;


--
-- Name: FUNCTION graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp without time zone, p_memo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp without time zone, p_memo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp without time zone, p_memo text) TO tv_usuarios;


--
-- Name: FUNCTION guarda_version_de_consulta(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.guarda_version_de_consulta() FROM PUBLIC;
GRANT ALL ON FUNCTION public.guarda_version_de_consulta() TO tv_usuarios;


--
-- Name: FUNCTION hora_o_nula(p text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.hora_o_nula(p text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.hora_o_nula(p text) TO tv_usuarios;


--
-- Name: FUNCTION lista_de_espera_respeta_edicion(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.lista_de_espera_respeta_edicion() FROM PUBLIC;
GRANT ALL ON FUNCTION public.lista_de_espera_respeta_edicion() TO tv_usuarios;


--
-- Name: FUNCTION lista_de_espera_retiene_hora(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.lista_de_espera_retiene_hora() FROM PUBLIC;
GRANT ALL ON FUNCTION public.lista_de_espera_retiene_hora() TO tv_usuarios;


--
-- Name: FUNCTION log_cambios_dia(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.log_cambios_dia() FROM PUBLIC;
GRANT ALL ON FUNCTION public.log_cambios_dia() TO tv_usuarios;


--
-- Name: FUNCTION minutos_espera_edicion(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.minutos_espera_edicion() FROM PUBLIC;
GRANT ALL ON FUNCTION public.minutos_espera_edicion() TO tv_usuarios;


--
-- Name: FUNCTION nombre_dia_atencion(d date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.nombre_dia_atencion(d date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.nombre_dia_atencion(d date) TO tv_usuarios;


--
-- Name: FUNCTION paciente_de_la_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.paciente_de_la_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.paciente_de_la_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) TO tv_usuarios;


--
-- Name: FUNCTION rechaza_con_mensaje(p_mensaje text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.rechaza_con_mensaje(p_mensaje text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.rechaza_con_mensaje(p_mensaje text) TO tv_usuarios;


--
-- Name: FUNCTION reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text, p_rut integer, p_ficha integer, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text, p_rut integer, p_ficha integer, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.reserva_es_del_paciente(r_rut integer, r_ficha integer, r_nombre text, p_rut integer, p_ficha integer, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text, p_rut integer, p_vrut text, p_domicilio text, p_email text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text, p_rut integer, p_vrut text, p_domicilio text, p_email text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text, p_rut integer, p_vrut text, p_domicilio text, p_email text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualiza_una_hora2(p_id integer, p_hora time without time zone, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualiza_una_hora2(p_id integer, p_hora time without time zone, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualiza_una_hora2(p_id integer, p_hora time without time zone, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualizalistaesperacomoatendida(p_hora text, p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer, p_red text, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer, p_red text, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer, p_red text, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_anosconreservas(p_rda text, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_anosconreservas(p_rda text, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_anosconreservas(p_rda text, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_borrareserva(p_id integer, p_estado integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_borrareserva(p_id integer, p_estado integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_borrareserva(p_id integer, p_estado integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_buscaediciondereserva(p_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_buscaediciondereserva(p_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_buscaediciondereserva(p_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_buscapaciente(p_rut integer, p_vrut text, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_buscapaciente(p_rut integer, p_vrut text, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_buscapaciente(p_rut integer, p_vrut text, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_buscapacientes(p_patron text, p_red text, p_limite integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_buscapacientes(p_patron text, p_red text, p_limite integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_calculaespaciousado(p_profesional integer, p_login text, p_usu_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_calculaespaciousado(p_profesional integer, p_login text, p_usu_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_calculaespaciousado(p_profesional integer, p_login text, p_usu_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_calculaespaciousadoporadjuntos(p_profesional integer, p_login text, p_usu_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_calculaespaciousadoporadjuntos(p_profesional integer, p_login text, p_usu_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_calculaespaciousadoporadjuntos(p_profesional integer, p_login text, p_usu_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text, p_profesional integer, p_nivel text, p_id integer, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text, p_profesional integer, p_nivel text, p_id integer, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text, p_profesional integer, p_nivel text, p_id integer, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cambiaestadoensaladeespera(p_id integer, p_edicion bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_cambiaestadohorareservada(p_id integer, p_edicion bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cambiaestadohorareservada(p_id integer, p_edicion bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cambiaestadohorareservada(p_id integer, p_edicion bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text, p_onu text, p_canasta text, p_programa text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text, p_onu text, p_canasta text, p_programa text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cenabast_medicamentos(p_login text, p_tipo text, p_clasificacion text, p_onu text, p_canasta text, p_programa text) TO tv_usuarios;


--
-- Name: FUNCTION sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cenabast_medicamentos_por_proveedor(p_proveedor text, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_cenabast_proveedores_medicamentos(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cenabast_proveedores_medicamentos() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cenabast_proveedores_medicamentos() TO tv_usuarios;


--
-- Name: FUNCTION sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer, p_ficha integer, p_nombre text, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer, p_ficha integer, p_nombre text, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer, p_ficha integer, p_nombre text, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_confirmareserva(p_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_confirmareserva(p_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_confirmareserva(p_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_texto text, p_desde date, p_hasta date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_texto text, p_desde date, p_hasta date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_texto text, p_desde date, p_hasta date) TO tv_usuarios;


--
-- Name: FUNCTION sp_creahorasmedicas(p_mes integer, p_ano integer, p_centro integer, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_creahorasmedicas(p_mes integer, p_ano integer, p_centro integer, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_creahorasmedicas(p_mes integer, p_ano integer, p_centro integer, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_creaparametroslogin(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_creaparametroslogin(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_creaparametroslogin(p_login text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.sp_creaparametroslogin(p_login text) TO tv_publico;


--
-- Name: FUNCTION sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) TO tv_usuarios;
GRANT ALL ON FUNCTION public.sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) TO tv_publico;


--
-- Name: FUNCTION sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer, p_ano integer, p_diagnosticos text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer, p_ano integer, p_diagnosticos text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer, p_ano integer, p_diagnosticos text[]) TO tv_usuarios;


--
-- Name: FUNCTION sp_cuentahorascreadasenelperiodo(p_centro integer, p_profesional integer, p_periodo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_cuentahorascreadasenelperiodo(p_centro integer, p_profesional integer, p_periodo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_cuentahorascreadasenelperiodo(p_centro integer, p_profesional integer, p_periodo text) TO tv_usuarios;


--
-- Name: FUNCTION sp_desconfirmareserva(p_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_desconfirmareserva(p_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_desconfirmareserva(p_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_elimina_una_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_elimina_una_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_elimina_una_hora(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone) TO tv_usuarios;


--
-- Name: FUNCTION sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_eliminafichapaciente(p_ficha integer, p_motivo text, p_login text, p_red text) TO tv_usuarios;


--
-- Name: FUNCTION sp_eliminausuariodelared(p_admin text, p_red text, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_eliminausuariodelared(p_admin text, p_red text, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_eliminausuariodelared(p_admin text, p_red text, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_emitetokenrecuperacion(p_solicitud text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_emitetokenrecuperacion(p_solicitud text) FROM PUBLIC;


--
-- Name: FUNCTION sp_estadodehorasmedicas(p_centro integer, p_profesional integer, p_mes text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_estadodehorasmedicas(p_centro integer, p_profesional integer, p_mes text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_estadodehorasmedicas(p_centro integer, p_profesional integer, p_mes text) TO tv_usuarios;


--
-- Name: FUNCTION sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_formasdepago(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_formasdepago(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_formasdepago(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_formasdepagodellogin(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_formasdepagodellogin() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_formasdepagodellogin() TO tv_usuarios;


--
-- Name: FUNCTION sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint, p_codigo_antiguo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint, p_codigo_antiguo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint, p_codigo_antiguo text) TO tv_usuarios;


--
-- Name: FUNCTION sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text, p_usuario integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text, p_usuario integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text, p_usuario integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaausencias(p_centro integer, p_profesional integer, p_login text, p_hoy date, p_fechas date[], p_horas text[], p_ids integer[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaausencias(p_centro integer, p_profesional integer, p_login text, p_hoy date, p_fechas date[], p_horas text[], p_ids integer[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaausencias(p_centro integer, p_profesional integer, p_login text, p_hoy date, p_fechas date[], p_horas text[], p_ids integer[]) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabachequeodereserva(p_centro integer, p_fecha date, p_hora text, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabachequeodereserva(p_centro integer, p_fecha date, p_hora text, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabachequeodereserva(p_centro integer, p_fecha date, p_hora text, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaconstanciages(p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text, p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint, p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint, p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint, p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text, p_id_representante bigint, p_nombre_representante text, p_rut_representante integer, p_dv_representante text, p_telefono_representante text, p_email_representante text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaconstanciages(p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text, p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint, p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint, p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint, p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text, p_id_representante bigint, p_nombre_representante text, p_rut_representante integer, p_dv_representante text, p_telefono_representante text, p_email_representante text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaconstanciages(p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text, p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint, p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint, p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint, p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text, p_id_representante bigint, p_nombre_representante text, p_rut_representante integer, p_dv_representante text, p_telefono_representante text, p_email_representante text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaconsultanutricional(p_login text, p_ficha integer, p_fecha date, p_centro integer, p_peso text, p_estatura text, p_imc text, p_peso_habitual text, p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text, p_circunferencia_de_cintura text, p_circunferencia_braquial text, p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text, p_pliegue_suprailiaco text, p_agua text, p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer, p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer, p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaconsultanutricional(p_login text, p_ficha integer, p_fecha date, p_centro integer, p_peso text, p_estatura text, p_imc text, p_peso_habitual text, p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text, p_circunferencia_de_cintura text, p_circunferencia_braquial text, p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text, p_pliegue_suprailiaco text, p_agua text, p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer, p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer, p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaconsultanutricional(p_login text, p_ficha integer, p_fecha date, p_centro integer, p_peso text, p_estatura text, p_imc text, p_peso_habitual text, p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text, p_circunferencia_de_cintura text, p_circunferencia_braquial text, p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text, p_pliegue_suprailiaco text, p_agua text, p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer, p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer, p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabadetalleimagenes(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_imagen text, p_login text, p_largo bigint, p_nota text, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabadetalleimagenes(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_imagen text, p_login text, p_largo bigint, p_nota text, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabadetalleimagenes(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_imagen text, p_login text, p_largo bigint, p_nota text, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabadetallepdfs(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_pdf text, p_login text, p_largo bigint, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabadetallepdfs(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_pdf text, p_login text, p_largo bigint, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabadetallepdfs(p_ficha integer, p_grupo text, p_fecha timestamp without time zone, p_pdf text, p_login text, p_largo bigint, p_tipo text, p_origen text, p_largo_origen integer, p_local text, p_momento text, p_cero integer, p_ruta text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabafindeediciondereserva(p_id bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabafindeediciondereserva(p_id bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabafindeediciondereserva(p_id bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer, p_usuario integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer, p_usuario integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer, p_usuario integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text, p_tipo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text, p_tipo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaimagen(p_id bigint, p_imagen text, p_bytes bigint, p_descripcion text, p_tipo text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabalistadeespera2(p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabalistadeespera2(p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabalistadeespera2(p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp without time zone, p_computador text, p_ficha bigint, p_accion text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp without time zone, p_computador text, p_ficha bigint, p_accion text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp without time zone, p_computador text, p_ficha bigint, p_accion text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabalog_login(p_login text, p_fecha_hora timestamp without time zone, p_computador text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabalog_login(p_login text, p_fecha_hora timestamp without time zone, p_computador text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabalog_login(p_login text, p_fecha_hora timestamp without time zone, p_computador text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamemomotivo(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamemomotivo(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamemomotivo(p_ficha integer, p_fecha timestamp without time zone, p_memo text, p_otro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabamensaje(p_fecha date, p_hora time without time zone, p_cuerpo text, p_de text, p_para text, p_leido integer, p_id_respuesta integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabamensaje(p_fecha date, p_hora time without time zone, p_cuerpo text, p_de text, p_para text, p_leido integer, p_id_respuesta integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabamensaje(p_fecha date, p_hora time without time zone, p_cuerpo text, p_de text, p_para text, p_leido integer, p_id_respuesta integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabanotasagenda(p_rdacds_id integer, p_fecha date, p_profesional integer, p_login text, p_hoy date, p_nota text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabanotasagenda(p_rdacds_id integer, p_fecha date, p_profesional integer, p_login text, p_hoy date, p_nota text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabanotasagenda(p_rdacds_id integer, p_fecha date, p_profesional integer, p_login text, p_hoy date, p_nota text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text, p_ruta_pdfs text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text, p_ruta_pdfs text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text, p_ruta_pdfs text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabareserva(p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabareserva(p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabareserva(p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date, p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer, p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text, p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text, p_electronico integer, p_referido text, p_login text, p_llegada text, p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text, p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text, p_edicion bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabareservaenedicion(p_id integer, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabareservaenedicion(p_id integer, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabareservaenedicion(p_id integer, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text, p_emision integer, p_texto text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text, p_emision integer, p_texto text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp without time zone, p_login text, p_tipo text, p_nombre text, p_aclaracion text, p_glosa text, p_emision integer, p_texto text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp without time zone, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp without time zone, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp without time zone, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text) TO tv_usuarios;


--
-- Name: FUNCTION sp_historialpaciente(p_red text, p_patron text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_historialpaciente(p_red text, p_patron text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_historialpaciente(p_red text, p_patron text) TO tv_usuarios;


--
-- Name: FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_indicadoresdelprofesional(p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_indicadoresdelprofesional(p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_inserta_una_hora2(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_minutos integer, p_dia text, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_inserta_una_hora2(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_minutos integer, p_dia text, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_inserta_una_hora2(p_centro integer, p_profesional integer, p_fecha date, p_hora time without time zone, p_minutos integer, p_dia text, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_abreviaturas text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_abreviaturas text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_abreviaturas text[]) TO tv_usuarios;


--
-- Name: FUNCTION sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) TO tv_usuarios;


--
-- Name: FUNCTION sp_marcaficharespaldada(p_detficgen_id integer, p_archivo text, p_bytes bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_marcaficharespaldada(p_detficgen_id integer, p_archivo text, p_bytes bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_marcaficharespaldada(p_detficgen_id integer, p_archivo text, p_bytes bigint) TO tv_usuarios;


--
-- Name: FUNCTION sp_marcarespaldocomoborrado(p_id integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_marcarespaldocomoborrado(p_id integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_marcarespaldocomoborrado(p_id integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_minsal_clinicas(p_login text, p_tipo text, p_seremi text, p_sistema text) TO tv_usuarios;


--
-- Name: FUNCTION sp_minsal_clinicas_por_comuna(p_comuna text, p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_minsal_clinicas_por_comuna(p_comuna text, p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_minsal_clinicas_por_comuna(p_comuna text, p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_minsal_comunas_clinicas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_minsal_comunas_clinicas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_minsal_comunas_clinicas() TO tv_usuarios;


--
-- Name: FUNCTION sp_mis_clinicas(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_mis_clinicas(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_mis_clinicas(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_mis_formasdepago(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_mis_formasdepago(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_mis_formasdepago(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_mis_medicamentos(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_mis_medicamentos(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_mis_medicamentos(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_misingresos(p_rda text, p_centro integer, p_ano integer, p_profesional integer, p_ignora_estado integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_misingresos(p_rda text, p_centro integer, p_ano integer, p_profesional integer, p_ignora_estado integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_misingresos(p_rda text, p_centro integer, p_ano integer, p_profesional integer, p_ignora_estado integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_nivelenformulario(p_login text, p_formulario text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text) TO tv_usuarios;


--
-- Name: FUNCTION sp_nivelenformulario(p_login text, p_formulario text, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_nivelenformulario(p_login text, p_formulario text, p_red text) TO tv_usuarios;


--
-- Name: FUNCTION sp_nuevaemisionset(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_nuevaemisionset() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_nuevaemisionset() TO tv_usuarios;


--
-- Name: FUNCTION sp_ocupaciones(p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_ocupaciones(p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_ocupaciones(p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_diagnosticos text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_diagnosticos text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_diagnosticos text[]) TO tv_usuarios;


--
-- Name: FUNCTION sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_ocupaciones text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_ocupaciones text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date, p_ocupaciones text[]) TO tv_usuarios;


--
-- Name: FUNCTION sp_ponefichaalistadeespera(p_centro integer, p_profesional integer, p_fecha date, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_ponefichaalistadeespera(p_centro integer, p_profesional integer, p_fecha date, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_ponefichaalistadeespera(p_centro integer, p_profesional integer, p_fecha date, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_previsioneslistadeespera(p_rda text, p_centro integer, p_opcion integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_previsioneslistadeespera(p_rda text, p_centro integer, p_opcion integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_previsioneslistadeespera(p_rda text, p_centro integer, p_opcion integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_profesionaldelusuario(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_profesionaldelusuario() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_profesionaldelusuario() TO tv_usuarios;


--
-- Name: FUNCTION sp_profesionalesdellogin(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_profesionalesdellogin() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_profesionalesdellogin() TO tv_usuarios;


--
-- Name: FUNCTION sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text, p_filas integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text, p_filas integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_registraacceso(p_tipo text, p_red text, p_ficha integer, p_busqueda text, p_filas integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_restablececlave(p_token text, p_clave_hash text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_restablececlave(p_token text, p_clave_hash text) FROM PUBLIC;


--
-- Name: FUNCTION sp_resumendeatencionesmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_resumendeatencionesmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_resumendeatencionesmedicas(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) TO tv_usuarios;


--
-- Name: FUNCTION sp_tomanumeroordenexamenes(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_tomanumeroordenexamenes(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_tomanumeroordenexamenes(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_tomarutficticio(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_tomarutficticio() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_tomarutficticio() TO tv_usuarios;


--
-- Name: FUNCTION sp_tomarutpaciente(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_tomarutpaciente() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_tomarutpaciente() TO tv_usuarios;


--
-- Name: FUNCTION sp_trae_horas_medicas(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_trae_horas_medicas(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_trae_horas_medicas(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_trae_mensajes(p_login text, p_otro text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_trae_mensajes(p_login text, p_otro text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_trae_mensajes(p_login text, p_otro text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traealergiaspaciente(p_rut integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traealergiaspaciente(p_rut integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traealergiaspaciente(p_rut integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer, p_desde date, p_hasta date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeausencias(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeausencias(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeausencias(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traecentrosalud(p_rda_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traecentrosalud(p_rda_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traecentrosalud(p_rda_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text, p_nivel text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text, p_nivel text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text, p_nivel text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeconstanciasgesfichapaciente(p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeconstanciasgesfichapaciente(p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeconstanciasgesfichapaciente(p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traedatospaciente(p_rut integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traedatospaciente(p_rut integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traedatospaciente(p_rut integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeestadocivil(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeestadocivil() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeestadocivil() TO tv_usuarios;


--
-- Name: FUNCTION sp_traeestadolistaespera(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeestadolistaespera() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeestadolistaespera() TO tv_usuarios;


--
-- Name: TABLE examenes_varesco; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.examenes_varesco TO tv_usuarios;


--
-- Name: FUNCTION sp_traeexamenesvaresco(p_grupo text, p_tipo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeexamenesvaresco(p_grupo text, p_tipo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeexamenesvaresco(p_grupo text, p_tipo text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traefichasdelpacienteenlarda(p_rut integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traefichasdelpacienteenlarda(p_rut integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traefichasdelpacienteenlarda(p_rut integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traefichasyconsultasconprevision(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traefichasyconsultasconprevision(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traefichasyconsultasconprevision(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde date, p_hasta date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traefichaysusconsultas(p_ficha integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traefichaysusconsultas(p_ficha integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traefichaysusconsultas(p_ficha integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeges(p_patron text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeges(p_patron text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeges(p_patron text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traegespaciente(p_rut integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traegespaciente(p_rut integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traegespaciente(p_rut integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traehorasdisponibles(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traehorasdisponibles(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traehorasdisponibles(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traehorasmedicasparaausencia(p_centro integer, p_profesional integer, p_desde date, p_hasta date, p_dia text, p_tipo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traehorasmedicasparaausencia(p_centro integer, p_profesional integer, p_desde date, p_hasta date, p_dia text, p_tipo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traehorasmedicasparaausencia(p_centro integer, p_profesional integer, p_desde date, p_hasta date, p_dia text, p_tipo text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traehorasmedicasversuslistadeespera(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traehorasmedicasversuslistadeespera(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traehorasmedicasversuslistadeespera(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traehorasreservadasydisponibles(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traehorasreservadasydisponibles(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traehorasreservadasydisponibles(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeimcconsultas(p_ficha integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeimcconsultas(p_ficha integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeimcconsultas(p_ficha integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeleeprofesionales2(p_nivel text, p_login text, p_fecha date, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traelicenciasconsulta(p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traelicenciasconsulta(p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traelicenciasconsulta(p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traelistadeesperafull(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traelistadeesperafull(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traelistadeesperafull(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traelistadeesperaresumida(p_centro integer, p_profesional integer, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traelistadeesperaresumida(p_centro integer, p_profesional integer, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traelistadeesperaresumida(p_centro integer, p_profesional integer, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION sp_traenotasagenda(p_fecha date, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traenotasagenda(p_fecha date, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traenotasagenda(p_fecha date, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeoh(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeoh() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeoh() TO tv_usuarios;


--
-- Name: FUNCTION sp_traeorientacionsexual(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeorientacionsexual() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeorientacionsexual() TO tv_usuarios;


--
-- Name: FUNCTION sp_traeprestaciones(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeprestaciones() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeprestaciones() TO tv_usuarios;


--
-- Name: FUNCTION sp_traeprevisiones(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeprevisiones(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeprevisiones(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeprevisiones2(p_login text, p_login2 text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeprevisiones2(p_login text, p_login2 text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeprevisiones2(p_login text, p_login2 text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeprofesionalesdelarda(p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeprofesionalesdelarda(p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeprofesionalesdelarda(p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeprofesionalesdelardaycentro(p_red text, p_centro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeprofesionalesdelardaycentro(p_red text, p_centro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeprofesionalesdelardaycentro(p_red text, p_centro integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traerdacentrosyprofesionales(p_rda text, p_centro integer, p_opcion integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traerdacentrosyprofesionales(p_rda text, p_centro integer, p_opcion integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traerdacentrosyprofesionales(p_rda text, p_centro integer, p_opcion integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeregiones2(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeregiones2() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeregiones2() TO tv_usuarios;


--
-- Name: FUNCTION sp_traesetcirugias(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traesetcirugias(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traesetcirugias(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traesetclinicas(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traesetclinicas(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traesetclinicas(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traesetmedicamentos(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traesetmedicamentos(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traesetmedicamentos(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traesetplazos(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traesetplazos(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traesetplazos(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traesetposologias(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traesetposologias(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traesetposologias(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traetabaco(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traetabaco() FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traetabaco() TO tv_usuarios;


--
-- Name: FUNCTION sp_traetiposetpaciente(p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traetiposetpaciente(p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traetiposetpaciente(p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeusuarioporrut(p_rut integer, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeusuarioporrut(p_rut integer, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeusuarioporrut(p_rut integer, p_red text) TO tv_usuarios;


--
-- Name: FUNCTION sp_traeusuarioprofesional(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_traeusuarioprofesional(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_traeusuarioprofesional(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION sp_usuariosmensajeria(p_login text, p_rda_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_usuariosmensajeria(p_login text, p_rda_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_usuariosmensajeria(p_login text, p_rda_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_verificaposiblereservahoraria(p_login text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_verificaposiblereservahoraria(p_login text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_verificaposiblereservahoraria(p_login text, p_centro integer, p_rut integer, p_ficha integer, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer, p_ficha integer, p_rut integer, p_vrut text, p_nombre text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer, p_ficha integer, p_rut integer, p_vrut text, p_nombre text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.sp_vinculareservadelpacientehoy(p_id integer, p_red text, p_centro integer, p_ficha integer, p_rut integer, p_vrut text, p_nombre text) TO tv_usuarios;


--
-- Name: FUNCTION tv_a_paso_humano(p_consulta text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_a_paso_humano(p_consulta text) FROM PUBLIC;


--
-- Name: FUNCTION tv_acota(p_texto text, p_maximo integer, p_campo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_acota(p_texto text, p_maximo integer, p_campo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_acota(p_texto text, p_maximo integer, p_campo text) TO tv_usuarios;


--
-- Name: FUNCTION tv_administra_cuenta(p_login public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_administra_cuenta(p_login public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_administra_cuenta(p_login public.citext) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_administra_cuenta(p_login public.citext) TO tv_cuentas;


--
-- Name: FUNCTION tv_administra_cuentas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_administra_cuentas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_administra_cuentas() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_administra_cuentas() TO tv_cuentas;


--
-- Name: FUNCTION tv_administra_red(p_red public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_administra_red(p_red public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_administra_red(p_red public.citext) TO tv_usuarios;


--
-- Name: FUNCTION tv_alcanza_respaldo(p_red public.citext, p_motivo text, p_profesional integer, p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_alcanza_respaldo(p_red public.citext, p_motivo text, p_profesional integer, p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_alcanza_respaldo(p_red public.citext, p_motivo text, p_profesional integer, p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_almacen_de_red(p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_almacen_de_red(p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_almacen_de_red(p_red text) TO tv_usuarios;


--
-- Name: FUNCTION tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer, p_vistos integer[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer, p_vistos integer[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer, p_vistos integer[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_anota_profesionales_de_consultas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_anota_profesionales_de_consultas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_anota_profesionales_de_consultas() TO tv_usuarios;


--
-- Name: FUNCTION tv_anota_profesionales_de_fichas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_anota_profesionales_de_fichas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_anota_profesionales_de_fichas() TO tv_usuarios;


--
-- Name: FUNCTION tv_anota_profesionales_en_centro(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_anota_profesionales_en_centro() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_anota_profesionales_en_centro() TO tv_usuarios;


--
-- Name: FUNCTION tv_archivos_de_bitacora(); Type: ACL; Schema: public; Owner: tv_bitacora
--

REVOKE ALL ON FUNCTION public.tv_archivos_de_bitacora() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_archivos_de_bitacora() TO tervalon_esquema;


--
-- Name: FUNCTION tv_borra_documentos_de_ficha(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_borra_documentos_de_ficha() FROM PUBLIC;


--
-- Name: FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer, p_texto text, p_con_prevision boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer, p_texto text, p_con_prevision boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer, p_texto text, p_con_prevision boolean) TO tv_usuarios;


--
-- Name: TABLE ficha_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.ficha_paciente TO tv_usuarios;


--
-- Name: TABLE set_formasdepago; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_formasdepago TO tv_usuarios;


--
-- Name: TABLE vficha_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vficha_paciente TO tv_usuarios;


--
-- Name: FUNCTION tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text) TO tv_usuarios;


--
-- Name: FUNCTION tv_bytes_de_adjuntos(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_bytes_de_adjuntos(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_bytes_de_adjuntos(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION tv_cambio_de_usuario(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cambio_de_usuario() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cambio_de_usuario() TO tv_usuarios;


--
-- Name: FUNCTION tv_centros(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_centros() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_centros() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_centros() TO tv_cuentas;


--
-- Name: FUNCTION tv_claves_de_mis_redes(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_claves_de_mis_redes() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_claves_de_mis_redes() TO tv_usuarios;


--
-- Name: FUNCTION tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean) TO tv_usuarios;


--
-- Name: FUNCTION tv_claves_legibles(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_claves_legibles() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_claves_legibles() TO tv_usuarios;


--
-- Name: FUNCTION tv_claves_por_palabra(p_red text, p_texto text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_claves_por_palabra(p_red text, p_texto text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_claves_por_palabra(p_red text, p_texto text) TO tv_usuarios;


--
-- Name: FUNCTION tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp without time zone, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp without time zone, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp without time zone, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION tv_consulta_grabable(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_login public.citext, p_version integer, OUT grabable integer, OUT existe boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consulta_grabable(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_login public.citext, p_version integer, OUT grabable integer, OUT existe boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consulta_grabable(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_login public.citext, p_version integer, OUT grabable integer, OUT existe boolean) TO tv_usuarios;


--
-- Name: FUNCTION tv_consulta_grabada(p_ficha integer, p_fecha timestamp without time zone, p_login public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consulta_grabada(p_ficha integer, p_fecha timestamp without time zone, p_login public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consulta_grabada(p_ficha integer, p_fecha timestamp without time zone, p_login public.citext) TO tv_usuarios;


--
-- Name: FUNCTION tv_consulta_propia(p_ficha integer, p_fecha timestamp without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consulta_propia(p_ficha integer, p_fecha timestamp without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consulta_propia(p_ficha integer, p_fecha timestamp without time zone) TO tv_usuarios;


--
-- Name: FUNCTION tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_vistos integer[], p_en_diagnostico text[], p_en_notas text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_vistos integer[], p_en_diagnostico text[], p_en_notas text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_vistos integer[], p_en_diagnostico text[], p_en_notas text[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_en_diagnostico text[], p_en_notas text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_en_diagnostico text[], p_en_notas text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer, p_profesional integer, p_prevision integer, p_desde timestamp without time zone, p_hasta timestamp without time zone, p_en_diagnostico text[], p_en_notas text[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text) TO tv_usuarios;


--
-- Name: FUNCTION tv_cruces_de_nombre(p_red text, p_texto text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cruces_de_nombre(p_red text, p_texto text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cruces_de_nombre(p_red text, p_texto text) TO tv_usuarios;


--
-- Name: FUNCTION tv_cuenta_nueva(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cuenta_nueva(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cuenta_nueva(p_login text) TO tv_cuentas;


--
-- Name: FUNCTION tv_cuentas_administradas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cuentas_administradas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cuentas_administradas() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_cuentas_administradas() TO tv_cuentas;


--
-- Name: FUNCTION tv_cuentas_de_mis_redes(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cuentas_de_mis_redes() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cuentas_de_mis_redes() TO tv_usuarios;


--
-- Name: FUNCTION tv_cuentas_solo_en(p_logins public.citext[], p_redes public.citext[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cuentas_solo_en(p_logins public.citext[], p_redes public.citext[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cuentas_solo_en(p_logins public.citext[], p_redes public.citext[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_cuentas_visibles(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_cuentas_visibles() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_cuentas_visibles() TO tv_usuarios;


--
-- Name: FUNCTION tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer, p_vistos integer[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer, p_vistos integer[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer, p_vistos integer[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_direccion_cliente(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_direccion_cliente() FROM PUBLIC;


--
-- Name: FUNCTION tv_edita_listas_nutricionales(p_red public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_edita_listas_nutricionales(p_red public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_edita_listas_nutricionales(p_red public.citext) TO tv_usuarios;


--
-- Name: FUNCTION tv_edita_profesional(p_codigo integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_edita_profesional(p_codigo integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_edita_profesional(p_codigo integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_entrada_exitosa(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_entrada_exitosa() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_entrada_exitosa() TO tv_usuarios;


--
-- Name: FUNCTION tv_entrada_fallida(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_entrada_fallida(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_entrada_fallida(p_login text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_entrada_fallida(p_login text) TO tv_publico;


--
-- Name: FUNCTION tv_entradas_fallidas_de_la_red(p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_entradas_fallidas_de_la_red(p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_entradas_fallidas_de_la_red(p_red text) TO tv_usuarios;


--
-- Name: FUNCTION tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer, p_centro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer, p_centro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer, p_centro integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_adjuntos(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_adjuntos() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_adjuntos() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_adjuntos_completo(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_adjuntos_completo() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_adjuntos_completo() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_adjuntos_por_ficha(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_adjuntos_por_ficha() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_adjuntos_por_ficha() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp without time zone); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp without time zone) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp without time zone) TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_consultas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_consultas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_consultas() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_fichas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_fichas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_fichas() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_de_logins(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_de_logins() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_de_logins() TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[], p_pdf boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[], p_pdf boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_suma_adjuntos(p_login text[], p_ficha integer[], p_bytes bigint[], p_pdf boolean) TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[], p_n integer[], p_bytes bigint[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[], p_n integer[], p_bytes bigint[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[], p_n integer[], p_bytes bigint[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_espacio_vaciado(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espacio_vaciado() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espacio_vaciado() TO tv_usuarios;


--
-- Name: TABLE especialidades; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.especialidades TO tv_usuarios;


--
-- Name: TABLE vespecialidades; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vespecialidades TO tv_usuarios;


--
-- Name: FUNCTION tv_especialidades_de_registro(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_especialidades_de_registro() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_especialidades_de_registro() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_especialidades_de_registro() TO tv_publico;


--
-- Name: FUNCTION tv_espera_de_entrada(p_intentos integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_espera_de_entrada(p_intentos integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_espera_de_entrada(p_intentos integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_exige_profesional_de_la_red(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_exige_profesional_de_la_red() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_exige_profesional_de_la_red() TO tv_usuarios;


--
-- Name: FUNCTION tv_exige_red_de_sesion(p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_exige_red_de_sesion(p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_exige_red_de_sesion(p_red text) TO tv_usuarios;


--
-- Name: FUNCTION tv_fallos_en_bitacora(p_archivo text, p_desde bigint); Type: ACL; Schema: public; Owner: tv_bitacora
--

REVOKE ALL ON FUNCTION public.tv_fallos_en_bitacora(p_archivo text, p_desde bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_fallos_en_bitacora(p_archivo text, p_desde bigint) TO tervalon_esquema;


--
-- Name: FUNCTION tv_fechas_en_rango(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_fechas_en_rango() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_fechas_en_rango() TO tv_usuarios;


--
-- Name: FUNCTION tv_ficha_del_paciente(p_rut integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_ficha_del_paciente(p_rut integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_ficha_del_paciente(p_rut integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION tv_ficha_existe(p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_ficha_existe(p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_ficha_existe(p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_fila_de_su_autor(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_fila_de_su_autor() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_fila_de_su_autor() TO tv_usuarios;


--
-- Name: FUNCTION tv_graba_consulta_completa(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text, p_motivo text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_graba_consulta_completa(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text, p_motivo text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_graba_consulta_completa(p_ficha integer, p_fecha timestamp without time zone, p_profesional integer, p_centro integer, p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric, p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text, p_motivo text) TO tv_usuarios;


--
-- Name: FUNCTION tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer, p_login text, p_fecha timestamp without time zone, p_computador text, p_accion text, p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[], p_ges integer[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer, p_login text, p_fecha timestamp without time zone, p_computador text, p_accion text, p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[], p_ges integer[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer, p_login text, p_fecha timestamp without time zone, p_computador text, p_accion text, p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[], p_ges integer[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_graba_log_cambios(p_tipo text, p_login text, p_motivo text, p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text, p_zoom integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text, p_zoom integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text, p_zoom integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_incumplidas_por_nombre(p_nombre text, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_incumplidas_por_nombre(p_nombre text, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_incumplidas_por_nombre(p_nombre text, p_fecha date) TO tv_usuarios;


--
-- Name: FUNCTION tv_inicio_de_palabra(p_texto text, p_palabra integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_inicio_de_palabra(p_texto text, p_palabra integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_inicio_de_palabra(p_texto text, p_palabra integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_lee_la_red(p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_lee_la_red(p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_lee_la_red(p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION tv_licencia_del_profesional(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_licencia_del_profesional() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_licencia_del_profesional() TO tv_usuarios;


--
-- Name: FUNCTION tv_limita_por_quien(p_tipo text, p_maximo integer, p_mensaje_publico text, p_mensaje_usuario text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_limita_por_quien(p_tipo text, p_maximo integer, p_mensaje_publico text, p_mensaje_usuario text) FROM PUBLIC;


--
-- Name: FUNCTION tv_limita_registro_publico(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_limita_registro_publico() FROM PUBLIC;


--
-- Name: FUNCTION tv_limita_solicitud(p_tipo text, p_maximo integer, p_mensaje text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_limita_solicitud(p_tipo text, p_maximo integer, p_mensaje text) FROM PUBLIC;


--
-- Name: FUNCTION tv_login(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_login() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_login() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_login() TO tv_cuentas;


--
-- Name: FUNCTION tv_login_de_sesion(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_login_de_sesion(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_login_de_sesion(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION tv_login_registrado(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_login_registrado(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_login_registrado(p_login text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_login_registrado(p_login text) TO tv_publico;


--
-- Name: FUNCTION tv_logins_de_mis_redes(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_logins_de_mis_redes() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_logins_de_mis_redes() TO tv_usuarios;


--
-- Name: FUNCTION tv_logins_legibles(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_logins_legibles() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_logins_legibles() TO tv_usuarios;


--
-- Name: FUNCTION tv_nivel_de_sesion(p_red text, p_nivel text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_nivel_de_sesion(p_red text, p_nivel text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_nivel_de_sesion(p_red text, p_nivel text) TO tv_usuarios;


--
-- Name: FUNCTION tv_nombre_de_rol(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_nombre_de_rol() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_nombre_de_rol() TO tv_cuentas;


--
-- Name: FUNCTION tv_nombre_en_maestro(p_rut bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_nombre_en_maestro(p_rut bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_nombre_en_maestro(p_rut bigint) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_nombre_en_maestro(p_rut bigint) TO tv_publico;


--
-- Name: FUNCTION tv_nombres_de_cuentas(p_logins public.citext[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_nombres_de_cuentas(p_logins public.citext[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_nombres_de_cuentas(p_logins public.citext[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_orden_natural(p_texto text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_orden_natural(p_texto text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_orden_natural(p_texto text) TO tv_usuarios;


--
-- Name: TABLE parametros_sistema; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.parametros_sistema TO tv_usuarios;


--
-- Name: TABLE vparametros_sistema; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vparametros_sistema TO tv_usuarios;


--
-- Name: FUNCTION tv_parametros_de_inicio(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_parametros_de_inicio() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_parametros_de_inicio() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_parametros_de_inicio() TO tv_publico;


--
-- Name: TABLE parametros_de_usuarios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: COLUMN parametros_de_usuarios.login; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(login) ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: COLUMN parametros_de_usuarios.colfor_nombre; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT UPDATE(colfor_nombre) ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: COLUMN parametros_de_usuarios.parusu_mostrar_dashboard_automaticamente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT UPDATE(parusu_mostrar_dashboard_automaticamente) ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: COLUMN parametros_de_usuarios.parusu_ruta_imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(parusu_ruta_imagenes),UPDATE(parusu_ruta_imagenes) ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: COLUMN parametros_de_usuarios.parusu_ruta_pdfs; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(parusu_ruta_pdfs),UPDATE(parusu_ruta_pdfs) ON TABLE public.parametros_de_usuarios TO tv_usuarios;


--
-- Name: FUNCTION tv_parametros_de_usuario(p_login text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_parametros_de_usuario(p_login text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_parametros_de_usuario(p_login text) TO tv_usuarios;


--
-- Name: FUNCTION tv_patrones_abreviaturas(p_textos text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_patrones_abreviaturas(p_textos text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_patrones_abreviaturas(p_textos text[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_patrones_contiene(p_textos text[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_patrones_contiene(p_textos text[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_patrones_contiene(p_textos text[]) TO tv_usuarios;


--
-- Name: TABLE colores_formularios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.colores_formularios TO tv_usuarios;


--
-- Name: FUNCTION tv_perfil_de_colores(p_perfil text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_perfil_de_colores(p_perfil text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_perfil_de_colores(p_perfil text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_perfil_de_colores(p_perfil text) TO tv_publico;


--
-- Name: FUNCTION tv_permiso_de_formulario(p_login text, p_formulario text, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_permiso_de_formulario(p_login text, p_formulario text, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_permiso_de_formulario(p_login text, p_formulario text, p_red text) TO tv_usuarios;


--
-- Name: FUNCTION tv_primero_del_mes(p_mes text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_primero_del_mes(p_mes text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_primero_del_mes(p_mes text) TO tv_usuarios;


--
-- Name: FUNCTION tv_profesional_en_ficha(p_login public.citext, p_ficha integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_profesional_en_ficha(p_login public.citext, p_ficha integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_profesional_en_ficha(p_login public.citext, p_ficha integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_profesionales_de_mis_redes(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_profesionales_de_mis_redes() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_profesionales_de_mis_redes() TO tv_usuarios;


--
-- Name: FUNCTION tv_profesionales_de_sesion(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_profesionales_de_sesion() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_profesionales_de_sesion() TO tv_usuarios;


--
-- Name: FUNCTION tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_profesionales_propios(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_profesionales_propios() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_profesionales_propios() TO tv_usuarios;


--
-- Name: FUNCTION tv_puede_fijar_clave(p_rol text, p_login public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_puede_fijar_clave(p_rol text, p_login public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_puede_fijar_clave(p_rol text, p_login public.citext) TO tv_cuentas;
GRANT ALL ON FUNCTION public.tv_puede_fijar_clave(p_rol text, p_login public.citext) TO tv_usuarios;


--
-- Name: FUNCTION tv_recoge_entradas_fallidas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_recoge_entradas_fallidas() FROM PUBLIC;


--
-- Name: FUNCTION tv_red_de_atencion(p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_red_de_atencion(p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_red_de_atencion(p_red text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_red_de_atencion(p_red text) TO tv_publico;


--
-- Name: FUNCTION tv_red_de_permiso(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_red_de_permiso() FROM PUBLIC;


--
-- Name: FUNCTION tv_red_nueva_con_listas_nutricionales(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_red_nueva_con_listas_nutricionales() FROM PUBLIC;


--
-- Name: FUNCTION tv_redes(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_redes() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_redes() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_redes() TO tv_cuentas;


--
-- Name: FUNCTION tv_redes_administradas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_redes_administradas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_redes_administradas() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_redes_administradas() TO tv_cuentas;


--
-- Name: FUNCTION tv_redes_legibles(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_redes_legibles() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_redes_legibles() TO tv_usuarios;


--
-- Name: FUNCTION tv_registra_recuperacion(p_email text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_registra_recuperacion(p_email text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_registra_recuperacion(p_email text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_registra_recuperacion(p_email text) TO tv_publico;


--
-- Name: FUNCTION tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text, p_verificador text, p_fecha date) TO tv_publico;


--
-- Name: FUNCTION tv_remitente_de_mensaje(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_remitente_de_mensaje() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_remitente_de_mensaje() TO tv_usuarios;


--
-- Name: FUNCTION tv_respalda_profesional(p_red text, p_profesional integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_respalda_profesional(p_red text, p_profesional integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_respalda_profesional(p_red text, p_profesional integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_respaldo_fijo(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_respaldo_fijo() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_respaldo_fijo() TO tv_usuarios;


--
-- Name: FUNCTION tv_resto_desde_palabra(p_texto text, p_palabra integer); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_resto_desde_palabra(p_texto text, p_palabra integer) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_resto_desde_palabra(p_texto text, p_palabra integer) TO tv_usuarios;


--
-- Name: FUNCTION tv_rol_de_login(p_login text, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_rol_de_login(p_login text, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_rol_de_login(p_login text, p_red text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_rol_de_login(p_login text, p_red text) TO tv_publico;


--
-- Name: FUNCTION tv_rol_de_sesion(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_rol_de_sesion() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_rol_de_sesion() TO tv_usuarios;


--
-- Name: FUNCTION tv_rut_de_profesional_registrado(p_rut bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_rut_de_profesional_registrado(p_rut bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_rut_de_profesional_registrado(p_rut bigint) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_rut_de_profesional_registrado(p_rut bigint) TO tv_publico;


--
-- Name: FUNCTION tv_rut_de_usuario_registrado(p_rut bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_rut_de_usuario_registrado(p_rut bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_rut_de_usuario_registrado(p_rut bigint) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_rut_de_usuario_registrado(p_rut bigint) TO tv_publico;


--
-- Name: FUNCTION tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text) TO tv_publico;


--
-- Name: FUNCTION tv_sella_auditoria(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_sella_auditoria() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_sella_auditoria() TO tv_usuarios;


--
-- Name: FUNCTION tv_sella_autor(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_sella_autor() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_sella_autor() TO tv_usuarios;


--
-- Name: FUNCTION tv_sella_usuario(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_sella_usuario() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_sella_usuario() TO tv_usuarios;


--
-- Name: FUNCTION tv_servidor_de_restablecimiento(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_servidor_de_restablecimiento() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_servidor_de_restablecimiento() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_servidor_de_restablecimiento() TO tv_publico;


--
-- Name: FUNCTION tv_sesion_de_instalador(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_sesion_de_instalador() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_sesion_de_instalador() TO tv_usuarios;


--
-- Name: FUNCTION tv_sesion_sin_politicas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_sesion_sin_politicas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_sesion_sin_politicas() TO tv_usuarios;


--
-- Name: FUNCTION tv_set_clinicas(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_set_clinicas() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_set_clinicas() TO tv_usuarios;


--
-- Name: FUNCTION tv_set_medicamentos(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_set_medicamentos() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_set_medicamentos() TO tv_usuarios;


--
-- Name: FUNCTION tv_siembra_listas_nutricionales(p_red public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_siembra_listas_nutricionales(p_red public.citext) FROM PUBLIC;


--
-- Name: FUNCTION tv_solicitud_de_union(p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_solicitud_de_union(p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_solicitud_de_union(p_red text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_solicitud_de_union(p_red text) TO tv_publico;


--
-- Name: FUNCTION tv_superusuario_de(p_red public.citext); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_superusuario_de(p_red public.citext) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_superusuario_de(p_red public.citext) TO tv_usuarios;


--
-- Name: FUNCTION tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean) TO tv_usuarios;


--
-- Name: FUNCTION tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text) TO tv_usuarios;


--
-- Name: FUNCTION tv_usu_id(); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_usu_id() FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_usu_id() TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_usu_id() TO tv_cuentas;


--
-- Name: TABLE niveles; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.niveles TO tv_usuarios;


--
-- Name: TABLE profesionales; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,UPDATE ON TABLE public.profesionales TO tv_usuarios;


--
-- Name: TABLE redes_de_atencion_usuario; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.redes_de_atencion_usuario TO tv_cuentas;
GRANT SELECT ON TABLE public.redes_de_atencion_usuario TO tv_usuarios;


--
-- Name: TABLE usuarios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.usuarios TO tv_cuentas;
GRANT SELECT ON TABLE public.usuarios TO tv_usuarios;


--
-- Name: COLUMN usuarios.clave; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT UPDATE(clave) ON TABLE public.usuarios TO tv_usuarios;


--
-- Name: TABLE vusuarios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vusuarios TO tv_usuarios;


--
-- Name: FUNCTION tv_usuario_de_entrada(p_login text, p_red text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_usuario_de_entrada(p_login text, p_red text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_usuario_de_entrada(p_login text, p_red text) TO tv_usuarios;


--
-- Name: FUNCTION tv_ve_permiso(p_login public.citext, p_red public.citext, p_mi_login public.citext, p_mis_redes public.citext[]); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_ve_permiso(p_login public.citext, p_red public.citext, p_mi_login public.citext, p_mis_redes public.citext[]) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_ve_permiso(p_login public.citext, p_red public.citext, p_mi_login public.citext, p_mis_redes public.citext[]) TO tv_usuarios;


--
-- Name: FUNCTION tv_zoom_del_menu(p_login text, p_ventana text, p_computador text); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.tv_zoom_del_menu(p_login text, p_ventana text, p_computador text) FROM PUBLIC;
GRANT ALL ON FUNCTION public.tv_zoom_del_menu(p_login text, p_ventana text, p_computador text) TO tv_usuarios;
GRANT ALL ON FUNCTION public.tv_zoom_del_menu(p_login text, p_ventana text, p_computador text) TO tv_publico;


--
-- Name: FUNCTION usa_edicion_de_reserva(p_id integer, p_edicion bigint); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.usa_edicion_de_reserva(p_id integer, p_edicion bigint) FROM PUBLIC;
GRANT ALL ON FUNCTION public.usa_edicion_de_reserva(p_id integer, p_edicion bigint) TO tv_usuarios;


--
-- Name: FUNCTION verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_vinculo boolean); Type: ACL; Schema: public; Owner: tervalon_esquema
--

REVOKE ALL ON FUNCTION public.verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_vinculo boolean) FROM PUBLIC;
GRANT ALL ON FUNCTION public.verifica_reserva_del_paciente(p_id integer, p_red text, p_centro integer, p_rut integer, p_ficha integer, p_vinculo boolean) TO tv_usuarios;


--
-- Name: TABLE actividad; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.actividad TO tv_usuarios;


--
-- Name: SEQUENCE actividad_codigo_actividad_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.actividad_codigo_actividad_seq TO tv_usuarios;


--
-- Name: TABLE alergias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.alergias TO tv_usuarios;


--
-- Name: TABLE alergias_alimentarias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.alergias_alimentarias TO tv_usuarios;


--
-- Name: TABLE alergias_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.alergias_paciente TO tv_usuarios;


--
-- Name: SEQUENCE alergias_paciente_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.alergias_paciente_id_seq TO tv_usuarios;


--
-- Name: TABLE alias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.alias TO tv_usuarios;


--
-- Name: TABLE ausencias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.ausencias TO tv_usuarios;


--
-- Name: SEQUENCE ausencias_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.ausencias_id_seq TO tv_usuarios;


--
-- Name: TABLE cenabast_medicamentos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.cenabast_medicamentos TO tv_usuarios;


--
-- Name: TABLE cenabast_medicamentos_descripcion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.cenabast_medicamentos_descripcion TO tv_usuarios;


--
-- Name: TABLE centros_de_salud; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.centros_de_salud TO tv_usuarios;


--
-- Name: TABLE chequeo_de_reserva; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.chequeo_de_reserva TO tv_usuarios;


--
-- Name: SEQUENCE chequeo_de_reserva_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.chequeo_de_reserva_id_seq TO tv_usuarios;


--
-- Name: TABLE comunas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.comunas TO tv_usuarios;


--
-- Name: TABLE regiones; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.regiones TO tv_usuarios;


--
-- Name: TABLE comunas2; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.comunas2 TO tv_usuarios;


--
-- Name: TABLE constancias_ges; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT ON TABLE public.constancias_ges TO tv_usuarios;


--
-- Name: SEQUENCE constancias_ges_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.constancias_ges_id_seq TO tv_usuarios;


--
-- Name: TABLE consultas_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.consultas_paciente TO tv_usuarios;


--
-- Name: TABLE consultas_paciente_historial; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.consultas_paciente_historial TO tv_usuarios;


--
-- Name: SEQUENCE consultas_paciente_historial_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.consultas_paciente_historial_id_seq TO tv_usuarios;


--
-- Name: TABLE consultas_paciente_nutricionales; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.consultas_paciente_nutricionales TO tv_usuarios;


--
-- Name: TABLE consumo_oh; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.consumo_oh TO tv_usuarios;


--
-- Name: TABLE cuentas_de_la_transaccion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.cuentas_de_la_transaccion TO tv_cuentas;


--
-- Name: TABLE demo_cargada; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.demo_cargada TO tv_usuarios;


--
-- Name: TABLE detalle_fichas_generadas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.detalle_fichas_generadas TO tv_usuarios;


--
-- Name: SEQUENCE detalle_fichas_generadas_detficgen_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.detalle_fichas_generadas_detficgen_id_seq TO tv_usuarios;


--
-- Name: TABLE detalle_imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.detalle_imagenes TO tv_usuarios;


--
-- Name: SEQUENCE detalle_imagenes_idimagen_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.detalle_imagenes_idimagen_seq TO tv_usuarios;


--
-- Name: TABLE detalle_mi_receta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.detalle_mi_receta TO tv_usuarios;


--
-- Name: TABLE detalle_pdfs; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.detalle_pdfs TO tv_usuarios;


--
-- Name: SEQUENCE detalle_pdfs_idpdf_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.detalle_pdfs_idpdf_seq TO tv_usuarios;


--
-- Name: TABLE detalle_roles; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.detalle_roles TO tv_usuarios;


--
-- Name: TABLE digestion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.digestion TO tv_usuarios;


--
-- Name: SEQUENCE digestion_codigo_digestion_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.digestion_codigo_digestion_seq TO tv_usuarios;


--
-- Name: TABLE ediciones_de_reserva; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.ediciones_de_reserva TO tv_usuarios;


--
-- Name: SEQUENCE ediciones_de_reserva_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.ediciones_de_reserva_id_seq TO tv_usuarios;


--
-- Name: TABLE entradas_fallidas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.entradas_fallidas TO tv_usuarios;


--
-- Name: TABLE espacio_de_adjuntos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.espacio_de_adjuntos TO tv_usuarios;


--
-- Name: TABLE espacio_fichas_atendidas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.espacio_fichas_atendidas TO tv_usuarios;


--
-- Name: TABLE espacio_por_login; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.espacio_por_login TO tv_usuarios;


--
-- Name: TABLE espacio_por_profesional; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.espacio_por_profesional TO tv_usuarios;


--
-- Name: SEQUENCE especialidades_esp_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.especialidades_esp_id_seq TO tv_usuarios;


--
-- Name: TABLE esquema_version; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.esquema_version TO tv_usuarios;


--
-- Name: TABLE estado_civil; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.estado_civil TO tv_usuarios;


--
-- Name: TABLE estado_lista_espera; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.estado_lista_espera TO tv_usuarios;


--
-- Name: TABLE examenes_varesco_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.examenes_varesco_paciente TO tv_usuarios;


--
-- Name: TABLE fechas_vigiladas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.fechas_vigiladas TO tv_usuarios;


--
-- Name: SEQUENCE ficha_paciente_ficha_paciente_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.ficha_paciente_ficha_paciente_seq TO tv_usuarios;


--
-- Name: TABLE fichas_generadas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.fichas_generadas TO tv_usuarios;


--
-- Name: SEQUENCE fichas_generadas_ficgen_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.fichas_generadas_ficgen_id_seq TO tv_usuarios;


--
-- Name: TABLE frecuencias_de_consumo; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.frecuencias_de_consumo TO tv_usuarios;


--
-- Name: SEQUENCE frecuencias_de_consumo_codigo_frecuencia_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.frecuencias_de_consumo_codigo_frecuencia_seq TO tv_usuarios;


--
-- Name: TABLE ges_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.ges_paciente TO tv_usuarios;


--
-- Name: SEQUENCE ges_paciente_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.ges_paciente_id_seq TO tv_usuarios;


--
-- Name: TABLE grupos_imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.grupos_imagenes TO tv_usuarios;


--
-- Name: SEQUENCE grupos_imagenes_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.grupos_imagenes_id_seq TO tv_usuarios;


--
-- Name: TABLE grupos_pdfs; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.grupos_pdfs TO tv_usuarios;


--
-- Name: SEQUENCE grupos_pdfs_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.grupos_pdfs_id_seq TO tv_usuarios;


--
-- Name: TABLE horario_profesionales; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.horario_profesionales TO tv_usuarios;


--
-- Name: TABLE horas_medicas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.horas_medicas TO tv_usuarios;


--
-- Name: SEQUENCE horas_medicas_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.horas_medicas_id_seq TO tv_usuarios;


--
-- Name: TABLE imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.imagenes TO tv_usuarios;


--
-- Name: SEQUENCE imagenes_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.imagenes_id_seq TO tv_usuarios;


--
-- Name: TABLE licencias_consulta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.licencias_consulta TO tv_usuarios;


--
-- Name: TABLE lista_de_espera; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.lista_de_espera TO tv_usuarios;


--
-- Name: SEQUENCE lista_de_espera_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.lista_de_espera_id_seq TO tv_usuarios;


--
-- Name: TABLE log_accesos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.log_accesos TO tv_usuarios;


--
-- Name: SEQUENCE log_accesos_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.log_accesos_id_seq TO tv_usuarios;


--
-- Name: TABLE log_cambios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.log_cambios TO tv_usuarios;


--
-- Name: SEQUENCE log_cambios_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.log_cambios_id_seq TO tv_usuarios;


--
-- Name: TABLE log_ficha_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.log_ficha_paciente TO tv_usuarios;


--
-- Name: SEQUENCE log_ficha_paciente_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.log_ficha_paciente_id_seq TO tv_usuarios;


--
-- Name: TABLE log_login; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT ON TABLE public.log_login TO tv_usuarios;


--
-- Name: SEQUENCE log_login_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.log_login_id_seq TO tv_usuarios;


--
-- Name: TABLE maestro; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.maestro TO tv_usuarios;


--
-- Name: TABLE mensajes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_fecha; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_fecha) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_hora; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_hora) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_cuerpo; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_cuerpo) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_de; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_de) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_para; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_para) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_leido; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_leido),UPDATE(men_leido) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: COLUMN mensajes.men_id_respuesta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT INSERT(men_id_respuesta),UPDATE(men_id_respuesta) ON TABLE public.mensajes TO tv_usuarios;


--
-- Name: SEQUENCE mensajes_men_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT USAGE ON SEQUENCE public.mensajes_men_id_seq TO tv_usuarios;


--
-- Name: TABLE mi_receta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.mi_receta TO tv_usuarios;


--
-- Name: TABLE minsal_establecimientos_de_salud; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.minsal_establecimientos_de_salud TO tv_usuarios;


--
-- Name: TABLE notas_agenda; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.notas_agenda TO tv_usuarios;


--
-- Name: SEQUENCE notas_agenda_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.notas_agenda_id_seq TO tv_usuarios;


--
-- Name: TABLE orientaciones_sexuales; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.orientaciones_sexuales TO tv_usuarios;


--
-- Name: TABLE parametros_sintonia; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.parametros_sintonia TO tv_usuarios;


--
-- Name: TABLE permisos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.permisos TO tv_cuentas;
GRANT SELECT ON TABLE public.permisos TO tv_usuarios;


--
-- Name: TABLE prestaciones; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.prestaciones TO tv_usuarios;


--
-- Name: TABLE prestaciones_mai; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.prestaciones_mai TO tv_usuarios;


--
-- Name: TABLE previsiones; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.previsiones TO tv_usuarios;


--
-- Name: SEQUENCE previsiones_codigo_prevision_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.previsiones_codigo_prevision_seq TO tv_usuarios;


--
-- Name: TABLE problemas_ges; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.problemas_ges TO tv_usuarios;


--
-- Name: TABLE profesionales_atendieron_en_red; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.profesionales_atendieron_en_red TO tv_usuarios;


--
-- Name: TABLE profesionales_de_red; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.profesionales_de_red TO tv_usuarios;


--
-- Name: TABLE profesionales_en_centro; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.profesionales_en_centro TO tv_usuarios;


--
-- Name: TABLE recuperaciones_de_contrasena; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.recuperaciones_de_contrasena TO tv_cuentas;
GRANT SELECT ON TABLE public.recuperaciones_de_contrasena TO tv_usuarios;


--
-- Name: SEQUENCE recuperaciones_de_contrasena_recup_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.recuperaciones_de_contrasena_recup_id_seq TO tv_usuarios;


--
-- Name: TABLE redes_de_atencion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.redes_de_atencion TO tv_usuarios;


--
-- Name: TABLE registro_de_entradas_fallidas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.registro_de_entradas_fallidas TO tv_usuarios;


--
-- Name: SEQUENCE registro_de_entradas_fallidas_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.registro_de_entradas_fallidas_id_seq TO tv_usuarios;


--
-- Name: TABLE revisiones_medico; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.revisiones_medico TO tv_usuarios;


--
-- Name: TABLE roles; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.roles TO tv_usuarios;


--
-- Name: TABLE set_cirugias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_cirugias TO tv_usuarios;


--
-- Name: TABLE set_clinicas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_clinicas TO tv_usuarios;


--
-- Name: SEQUENCE set_clinicas_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.set_clinicas_id_seq TO tv_usuarios;


--
-- Name: TABLE set_cuenta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.set_cuenta TO tv_usuarios;


--
-- Name: TABLE set_evaluacion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_evaluacion TO tv_usuarios;


--
-- Name: TABLE set_examenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_examenes TO tv_usuarios;


--
-- Name: SEQUENCE set_formasdepago_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.set_formasdepago_id_seq TO tv_usuarios;


--
-- Name: TABLE set_medicamentos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_medicamentos TO tv_usuarios;


--
-- Name: SEQUENCE set_medicamentos_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.set_medicamentos_id_seq TO tv_usuarios;


--
-- Name: TABLE set_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,UPDATE ON TABLE public.set_paciente TO tv_usuarios;


--
-- Name: SEQUENCE set_paciente_emision_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT USAGE ON SEQUENCE public.set_paciente_emision_seq TO tv_usuarios;


--
-- Name: SEQUENCE set_paciente_set_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.set_paciente_set_id_seq TO tv_usuarios;


--
-- Name: TABLE set_parametros; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_parametros TO tv_usuarios;


--
-- Name: TABLE set_plazos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_plazos TO tv_usuarios;


--
-- Name: TABLE set_posologias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_posologias TO tv_usuarios;


--
-- Name: TABLE set_resultado_examenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.set_resultado_examenes TO tv_usuarios;


--
-- Name: SEQUENCE set_resultado_examenes_set_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.set_resultado_examenes_set_id_seq TO tv_usuarios;


--
-- Name: TABLE tabaco; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.tabaco TO tv_usuarios;


--
-- Name: TABLE tablas_conservadas_al_eliminar_ficha; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.tablas_conservadas_al_eliminar_ficha TO tv_usuarios;


--
-- Name: TABLE tipos_de_sangre; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.tipos_de_sangre TO tv_usuarios;


--
-- Name: SEQUENCE tipos_de_sangre_id_tipo_de_sangre_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.tipos_de_sangre_id_tipo_de_sangre_seq TO tv_usuarios;


--
-- Name: TABLE valergias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.valergias TO tv_usuarios;


--
-- Name: TABLE valores_de_medidas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.valores_de_medidas TO tv_usuarios;


--
-- Name: SEQUENCE valores_de_medidas_codigo_medida_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.valores_de_medidas_codigo_medida_seq TO tv_usuarios;


--
-- Name: TABLE vanosdehoramedica; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vanosdehoramedica TO tv_usuarios;


--
-- Name: TABLE vatencionesxprevisionano; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vatencionesxprevisionano TO tv_usuarios;


--
-- Name: TABLE vcantidaddeatencionesanomes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vcantidaddeatencionesanomes TO tv_usuarios;


--
-- Name: TABLE vcentrosdesaluddelarda; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vcentrosdesaluddelarda TO tv_usuarios;


--
-- Name: TABLE vcentrosdesaluddelarda2; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vcentrosdesaluddelarda2 TO tv_usuarios;


--
-- Name: TABLE vcentrosyrdadelprofesional; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vcentrosyrdadelprofesional TO tv_usuarios;


--
-- Name: TABLE vcolores_formularios; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vcolores_formularios TO tv_usuarios;


--
-- Name: TABLE vconsultas_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vconsultas_paciente TO tv_usuarios;


--
-- Name: TABLE vdetalle_fichas_generadas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vdetalle_fichas_generadas TO tv_usuarios;


--
-- Name: TABLE vdetalle_imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vdetalle_imagenes TO tv_usuarios;


--
-- Name: TABLE vdetalle_pdfs; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vdetalle_pdfs TO tv_usuarios;


--
-- Name: TABLE vgrupo_de_examenes_mai; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vgrupo_de_examenes_mai TO tv_usuarios;


--
-- Name: TABLE vgrupos_imagenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vgrupos_imagenes TO tv_usuarios;


--
-- Name: TABLE vgrupos_pdfs; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vgrupos_pdfs TO tv_usuarios;


--
-- Name: TABLE vinfoderespaldos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vinfoderespaldos TO tv_usuarios;


--
-- Name: TABLE vlicencias_consulta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vlicencias_consulta TO tv_usuarios;


--
-- Name: TABLE vmaestro; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmaestro TO tv_usuarios;


--
-- Name: TABLE vmemo_consultas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmemo_consultas TO tv_usuarios;


--
-- Name: TABLE vmemo_diagnostico; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmemo_diagnostico TO tv_usuarios;


--
-- Name: TABLE vmemo_examen_fisico; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmemo_examen_fisico TO tv_usuarios;


--
-- Name: TABLE vmemo_indicaciones; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmemo_indicaciones TO tv_usuarios;


--
-- Name: TABLE vmemo_motivo; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vmemo_motivo TO tv_usuarios;


--
-- Name: TABLE vpacientesconmasdeunareservaeneldia; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vpacientesconmasdeunareservaeneldia TO tv_usuarios;


--
-- Name: TABLE vparametros_sintonia; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vparametros_sintonia TO tv_usuarios;


--
-- Name: TABLE vpermisosniveles; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vpermisosniveles TO tv_usuarios;


--
-- Name: TABLE vprofesionalesconhorarioycentro; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vprofesionalesconhorarioycentro TO tv_usuarios;


--
-- Name: TABLE vredesdeatencion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vredesdeatencion TO tv_usuarios;


--
-- Name: TABLE vset_cirugias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_cirugias TO tv_usuarios;


--
-- Name: TABLE vset_clinicas; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_clinicas TO tv_usuarios;


--
-- Name: TABLE vset_cuenta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_cuenta TO tv_usuarios;


--
-- Name: TABLE vset_evaluacion; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_evaluacion TO tv_usuarios;


--
-- Name: TABLE vset_examenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_examenes TO tv_usuarios;


--
-- Name: TABLE vset_medicamentos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_medicamentos TO tv_usuarios;


--
-- Name: TABLE vset_paciente; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_paciente TO tv_usuarios;


--
-- Name: TABLE vset_parametros; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_parametros TO tv_usuarios;


--
-- Name: TABLE vset_plazos; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_plazos TO tv_usuarios;


--
-- Name: TABLE vset_posologias; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_posologias TO tv_usuarios;


--
-- Name: TABLE vset_resultado_examenes; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vset_resultado_examenes TO tv_usuarios;


--
-- Name: TABLE vsignos_vitales_consulta; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vsignos_vitales_consulta TO tv_usuarios;


--
-- Name: TABLE vsubgrupo_de_examenes_mai; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vsubgrupo_de_examenes_mai TO tv_usuarios;


--
-- Name: TABLE vusuariosprofesionales; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT ON TABLE public.vusuariosprofesionales TO tv_usuarios;


--
-- Name: TABLE zoom_usuario; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,INSERT,DELETE,UPDATE ON TABLE public.zoom_usuario TO tv_usuarios;


--
-- Name: SEQUENCE zoom_usuario_id_seq; Type: ACL; Schema: public; Owner: tervalon_esquema
--

GRANT SELECT,USAGE ON SEQUENCE public.zoom_usuario_id_seq TO tv_usuarios;


--
-- Name: DEFAULT PRIVILEGES FOR SEQUENCES; Type: DEFAULT ACL; Schema: -; Owner: tervalon_esquema
--

ALTER DEFAULT PRIVILEGES FOR ROLE tervalon_esquema GRANT SELECT,USAGE ON SEQUENCES  TO tv_usuarios;


--
-- Name: DEFAULT PRIVILEGES FOR FUNCTIONS; Type: DEFAULT ACL; Schema: -; Owner: tervalon_esquema
--

ALTER DEFAULT PRIVILEGES FOR ROLE tervalon_esquema REVOKE ALL ON FUNCTIONS  FROM PUBLIC;
ALTER DEFAULT PRIVILEGES FOR ROLE tervalon_esquema GRANT ALL ON FUNCTIONS  TO tv_usuarios;


--
-- Name: DEFAULT PRIVILEGES FOR TABLES; Type: DEFAULT ACL; Schema: -; Owner: tervalon_esquema
--

ALTER DEFAULT PRIVILEGES FOR ROLE tervalon_esquema GRANT SELECT ON TABLES  TO tv_usuarios;


--
-- PostgreSQL database dump complete
--


