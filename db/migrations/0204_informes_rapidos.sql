-- Reports read what their login may see without the row policies' per-row checks: the level
-- of a window and the login's own professionals by index, and the consultations of a network
-- by the network's name once checked against the login's networks, which is what the
-- policies let him see. Each function answers exactly the rows the policies let the login
-- read through the forms they replace.

-- Whether the session's login reads every row: a role the row policies do not filter (the
-- owner, a superuser or one that bypasses them). Every other caller is a login of the
-- program, filtered by network.
CREATE FUNCTION tv_sesion_sin_politicas() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
         OR coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                      WHERE r.rolname = session_user), false);
$$;

-- The level of a login in a window of a network. Under the policy a login reads its own rows
-- and those of its networks (the account manager, all), and the comparison of the citext
-- columns could not run before the policy, so every check read the whole table; as the owner
-- the index answers, with the policy's condition written out.
CREATE OR REPLACE FUNCTION sp_nivelenformulario(p_login text, p_formulario text, p_red text)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.codigo_nivel FROM permisos p
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
    AND p.rda_nombre = p_red::citext
    AND (tv_sesion_sin_politicas()
         OR pg_has_role(session_user, 'tv_cuentas', 'MEMBER')
         OR p.login = (SELECT tv_login())
         OR p.rda_nombre = ANY ((SELECT tv_redes())::citext[]))
  ORDER BY p.id LIMIT 1;
$$;

-- The login's own professionals (his RUT's, through his network rows). The professionals'
-- policy shows a login those of the accounts of his networks, himself included as soon as he
-- has a network: with one he sees them all, without any none.
CREATE OR REPLACE FUNCTION tv_profesionales_propios() RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
    AND (tv_sesion_sin_politicas() OR cardinality((SELECT tv_redes())) > 0);
$$;

-- The consultations of a network's records in a period, with what the reports show of them:
-- nothing unless the network is one of the login's (the records' policy), and the payment
-- form's name only when its policy lets the login read it ('SIN PREVISION' otherwise, as for
-- a record without one). A list of professionals narrows them (NULL: all).
CREATE FUNCTION tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer,
                                       p_prevision integer, p_desde timestamp,
                                       p_hasta timestamp, p_vistos integer[])
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todo boolean := tv_sesion_sin_politicas();
  v_cuentas text[];
BEGIN
  IF NOT v_todo THEN
    IF NOT coalesce(p_rda::citext = ANY (tv_redes()), false) THEN
      RETURN;
    END IF;
    -- The logins whose payment forms the login reads, as citext compares them.
    v_cuentas := ARRAY(SELECT lower(x::text) FROM tv_logins_de_mis_redes() x
                       UNION SELECT lower(tv_login()::text));
  END IF;
  RETURN QUERY
  WITH formas AS MATERIALIZED (
    SELECT s.id, s.setfdp_nombre FROM set_formasdepago s
    WHERE v_todo OR lower(s.setfdp_login::text) IN (SELECT unnest(v_cuentas)))
  SELECT c.ficha_paciente, c.fecha_consulta, c.codigo_profesional, c.codigo_centro,
         f.nombre_paciente, f.rut_paciente, f.vrut_paciente, f.codigo_prevision,
         coalesce(s.setfdp_nombre, 'SIN PREVISION'), coalesce(f.telefono1_paciente, ''),
         coalesce(f.email_paciente, ''), coalesce(f.ocupacion_paciente, ''),
         c.anamnesis, c.indicaciones, c.diagnostico
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  LEFT JOIN formas s ON s.id = f.codigo_prevision
  WHERE f.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (p_prevision = 0 OR f.codigo_prevision = p_prevision)
    AND c.fecha_consulta >= p_desde AND c.fecha_consulta < p_hasta;
END
$$;

CREATE OR REPLACE FUNCTION tv_consultas_del_informe(p_formulario text, p_rda text,
                                                    p_centro integer, p_profesional integer,
                                                    p_prevision integer, p_desde timestamp,
                                                    p_hasta timestamp)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE sql STABLE AS $$
  SELECT * FROM tv_consultas_de_la_red(p_rda, p_centro, p_profesional, p_prevision, p_desde,
                                       p_hasta,
                                       tv_profesionales_del_informe(p_formulario, p_rda,
                                                                    p_centro));
$$;

-- The years with consultations and the diagnoses written, read the same way.
CREATE FUNCTION tv_anos_con_consultas(p_rda text, p_centro integer, p_profesional integer,
                                      p_vistos integer[])
RETURNS TABLE (ano integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  IF NOT (tv_sesion_sin_politicas() OR coalesce(p_rda::citext = ANY (tv_redes()), false)) THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT DISTINCT extract(year FROM c.fecha_consulta)::integer
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE f.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
  ORDER BY 1;
END
$$;

CREATE OR REPLACE FUNCTION sp_anosconconsultas(p_rda text, p_centro integer,
                                               p_profesional integer)
RETURNS TABLE (ano integer)
LANGUAGE sql STABLE AS $$
  SELECT * FROM tv_anos_con_consultas(
    p_rda, p_centro, p_profesional,
    tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro));
$$;

CREATE FUNCTION tv_diagnosticos_de_la_red(p_rda text, p_profesional integer, p_ano integer,
                                          p_vistos integer[])
RETURNS TABLE (memo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  IF NOT (tv_sesion_sin_politicas() OR coalesce(p_rda::citext = ANY (tv_redes()), false)) THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT DISTINCT btrim(c.diagnostico)
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE f.rda_nombre = p_rda::citext
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
    AND (p_ano = 0 OR (c.fecha_consulta >= make_date(p_ano, 1, 1)
                       AND c.fecha_consulta < make_date(p_ano + 1, 1, 1)))
    AND btrim(coalesce(c.diagnostico, '')) <> ''
  ORDER BY 1;
END
$$;

-- The diagnoses feed two windows: who sees everybody in either sees every professional's.
CREATE OR REPLACE FUNCTION sp_diagnosticosdelmedico(p_rda text, p_profesional integer,
                                                    p_ano integer)
RETURNS TABLE (memo text)
LANGUAGE sql STABLE AS $$
  SELECT d.memo
  FROM (SELECT tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, 0) AS cuadro,
               tv_profesionales_del_informe('FRpacientesXdiagnostico', p_rda, 0) AS pacientes) v,
       tv_diagnosticos_de_la_red(p_rda, p_profesional, p_ano,
                                 CASE WHEN v.cuadro IS NULL OR v.pacientes IS NULL THEN NULL
                                      ELSE v.cuadro || v.pacientes END) d;
$$;

-- The income of a year: the reservations summed per payment form and month first, so that the
-- payment forms (and their policy) are looked up once per sum and the centres once, not once
-- per reservation. Still read under the row policies.
CREATE OR REPLACE FUNCTION sp_misingresos(p_rda text, p_centro integer, p_ano integer,
                                          p_profesional integer, p_ignora_estado integer)
RETURNS TABLE (forma_de_pago text, mes integer, total numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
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

-- The years of a professional's reservations in the network: the first reservation of each
-- year found in the order of the professional's index, each on or after the 1st of January
-- following the last one found (a probe per year, not a read of every reservation).
CREATE OR REPLACE FUNCTION sp_anosconreservas(p_rda text, p_profesional integer)
RETURNS TABLE (agno integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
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
