-- The session's helpers and the tables' bookkeeping keep their plans.
--
-- The program's sessions plan every statement for its own values (plan_cache_mode =
-- force_custom_plan), also inside functions. The helpers below run inside nearly every
-- statement (the row rules ask for the session's login, networks and centres; the triggers of
-- a save check dates and authors and add up the storage used), read by key, and plan alike
-- for any value: planning them again at each call was most of their time (a booking called
-- them some 120 times, a consultation's save spent a fifth of its time planning the storage
-- accounting). They now keep one plan per server process. The four session helpers written in
-- SQL were parsed and planned anew at each call (a function with its own settings is never
-- folded into the statement that calls it); they are now PL/pgSQL with the same answers.

CREATE OR REPLACE FUNCTION tv_login_de_sesion(p_login text)
RETURNS citext
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN coalesce(tv_login(), p_login::citext);
END
$$;

CREATE OR REPLACE FUNCTION tv_nivel_de_sesion(p_red text, p_nivel text)
RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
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

CREATE OR REPLACE FUNCTION tv_profesionales_de_sesion()
RETURNS SETOF integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN QUERY
    SELECT p.codigo_profesional FROM profesionales p
    JOIN usuarios u ON u.rut = p.rut_profesional
    WHERE u.rol = session_user::text COLLATE "default";
END
$$;

CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT r.codigo_profesional
                                    ORDER BY r.codigo_profesional), '{}')
          FROM unnest(tv_redes()) AS m(red)
          JOIN profesionales_de_red r ON r.rda_nombre = m.red);
END
$$;

DO $$
DECLARE
  f regprocedure;
BEGIN
  FOREACH f IN ARRAY ARRAY[
    -- the session and the row rules
    'tv_login()', 'tv_usu_id()', 'tv_redes()', 'tv_centros()', 'tv_login_de_sesion(text)',
    'tv_nivel_de_sesion(text, text)', 'tv_profesionales_de_sesion()',
    'tv_profesionales_de_mis_redes()', 'tv_cuentas_de_mis_redes()', 'tv_cuentas_visibles()',
    'tv_cuentas_administradas()',
    -- the storage accounting
    'tv_espacio_de_consultas()',
    'tv_espacio_suma_consultas(integer[], integer[], integer[], bigint[])',
    'tv_espacio_de_fichas()', 'tv_espacio_de_logins()', 'tv_espacio_de_adjuntos()',
    'tv_espacio_de_adjuntos_por_ficha()',
    -- the saves' row triggers
    'tv_fechas_en_rango()', 'consulta_del_autor()', 'tv_sella_usuario()',
    'tv_anota_profesionales_de_consultas()', 'tv_anota_profesionales_en_centro()',
    'tv_exige_profesional_de_la_red()', 'lista_de_espera_respeta_edicion()',
    'lista_de_espera_retiene_hora()']::regprocedure[]
  LOOP
    EXECUTE format('ALTER FUNCTION %s SET plan_cache_mode = force_generic_plan', f);
  END LOOP;
END
$$;
