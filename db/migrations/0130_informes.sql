-- The report windows: their lists and their queries, each a fixed function taking the
-- filters as values. Who is seen is decided here, from the session's own login: a login whose
-- permission row for the report has the level 1 or 9 sees every professional of his networks
-- (the record's row policies keep him inside them); any other level sees only the
-- professionals of his own user. A consultation's payment form is its patient's usual one, as
-- the dashboard counts it; a record without one counts under 'SIN PREVISION'. A range of
-- dates takes the whole of its last day. Filters of 0 mean "any": each call is planned for its
-- own values (a plan made for any value reads a whole table).

-- Whether the session's login sees every professional in this report.
CREATE FUNCTION tv_informe_ve_todos(p_formulario text)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sp_nivelenformulario(tv_login()::text, p_formulario) IN (1, 9), false);
$$;

-- The professionals of the session's own user (one per network he works in).
CREATE FUNCTION tv_profesionales_propios()
RETURNS integer[]
LANGUAGE sql STABLE AS $$
  SELECT coalesce(array_agg(DISTINCT v.codigo_profesional), '{}')
  FROM vusuariosprofesionales v WHERE v.login = tv_login();
$$;

-- Literal "contains" patterns for ILIKE ANY: each item's own "%", "_" and backslash taken as
-- they are; blank items dropped, so that an empty item never matches everything. A NULL list
-- means no condition; a list left without items matches nothing.
CREATE FUNCTION tv_patrones_contiene(p_textos text[])
RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_textos IS NULL THEN NULL ELSE coalesce(
    (SELECT array_agg('%' || regexp_replace(t, '([\\%_])', '\\\1', 'g') || '%')
     FROM unnest(p_textos) AS t WHERE btrim(coalesce(t, '')) <> ''), '{}') END;
$$;

-- The sick-leave abbreviations: the window writes a "%" for each blank inside an abbreviation
-- (any run of characters there); "_" and the backslash are taken literally.
CREATE FUNCTION tv_patrones_abreviaturas(p_textos text[])
RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(
    (SELECT array_agg('%' || regexp_replace(t, '([\\_])', '\\\1', 'g') || '%')
     FROM unnest(p_textos) AS t WHERE btrim(replace(coalesce(t, ''), '%', '')) <> ''), '{}');
$$;

-- ---- Lists of the frame ---------------------------------------------------------------------

-- Every active professional who works in the network with a login or keeps attention hours at
-- the centre (code 0: any centre of the network). The third value is accepted and not used.
CREATE FUNCTION sp_traerdacentrosyprofesionales(p_rda text, p_centro integer,
                                                p_opcion integer DEFAULT 0)
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE AS $$
  SELECT p.nombre_profesional, p.codigo_profesional
  FROM profesionales p
  WHERE p.profesional_activo = 1
    AND (EXISTS (SELECT 1 FROM vusuariosprofesionales v
                 WHERE v.codigo_profesional = p.codigo_profesional
                   AND v.rda_nombre = p_rda::citext AND v.rda_nombre = ANY (tv_redes()))
         OR EXISTS (SELECT 1 FROM horario_profesionales h
                    JOIN centros_de_salud c ON c.codigo_centro = h.codigo_centro
                    WHERE h.codigo_profesional = p.codigo_profesional
                      AND c.rda_nombre = p_rda::citext
                      AND (p_centro = 0 OR h.codigo_centro = p_centro)))
  ORDER BY p.nombre_profesional, p.codigo_profesional;
$$;

-- The professionals of the session's own user.
CREATE FUNCTION sp_profesionalesdellogin()
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT v.nombre_profesional, v.codigo_profesional
  FROM vusuariosprofesionales v WHERE v.login = tv_login()
  ORDER BY 1, 2;
$$;

-- The session's own payment forms.
CREATE FUNCTION sp_formasdepagodellogin()
RETURNS TABLE (codigo_prevision integer, nombre_prevision text)
LANGUAGE sql STABLE AS $$
  SELECT f.id, f.setfdp_nombre FROM set_formasdepago f WHERE f.setfdp_login = tv_login();
$$;

-- The payment forms of the professionals of the network: those a patient of its waiting lists
-- may carry. The third value is accepted and not used.
CREATE FUNCTION sp_previsioneslistadeespera(p_rda text, p_centro integer,
                                            p_opcion integer DEFAULT 0)
RETURNS TABLE (nombre_prevision text, codigo_prevision integer)
LANGUAGE sql STABLE AS $$
  SELECT f.setfdp_nombre, f.id
  FROM set_formasdepago f
  WHERE f.setfdp_login IN (SELECT ru.login FROM redes_de_atencion_usuario ru
                           WHERE ru.rda_nombre = p_rda::citext
                             AND ru.rda_nombre = ANY (tv_redes()))
  ORDER BY f.setfdp_nombre, f.id;
$$;

-- ---- Income -------------------------------------------------------------------------------

-- The session's user with his professional (same RUT).
CREATE FUNCTION sp_profesionaldelusuario()
RETURNS TABLE (rut integer, codigo_profesional integer, nombre_profesional text)
LANGUAGE sql STABLE AS $$
  SELECT u.rut, p.codigo_profesional, p.nombre_profesional
  FROM usuarios u JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = tv_login()
  ORDER BY p.codigo_profesional LIMIT 1;
$$;

-- The years of a professional's reservations, ascending.
CREATE FUNCTION sp_anosconreservas(p_profesional integer)
RETURNS TABLE (agno integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todos boolean := tv_informe_ve_todos('FRmisIngresos');
  v_propios integer[] := tv_profesionales_propios();
BEGIN
  RETURN QUERY
  SELECT DISTINCT extract(year FROM l.fecha_lista)::integer
  FROM lista_de_espera l
  WHERE l.codigo_profesional = p_profesional
    AND (v_todos OR l.codigo_profesional = ANY (v_propios))
  ORDER BY 1;
END
$$;

-- A professional's income of one year at a centre, by payment form and month. Unless told to
-- ignore the state, only reservations of a patient who came (in the waiting room, in the box,
-- attended or with the history written) count.
CREATE FUNCTION sp_misingresos(p_rda text, p_centro integer, p_ano integer,
                               p_profesional integer, p_ignora_estado integer)
RETURNS TABLE (forma_de_pago text, mes integer, total numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todos boolean := tv_informe_ve_todos('FRmisIngresos');
  v_propios integer[] := tv_profesionales_propios();
BEGIN
  RETURN QUERY
  SELECT coalesce(f.setfdp_nombre, 'SIN PREVISION'),
         extract(month FROM l.fecha_lista)::integer, sum(coalesce(l.valor, 0))
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  LEFT JOIN set_formasdepago f ON f.id = l.codigo_prevision
  WHERE c.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR l.codigo_centro = p_centro)
    AND l.codigo_profesional = p_profesional
    AND (v_todos OR l.codigo_profesional = ANY (v_propios))
    AND l.fecha_lista >= make_date(p_ano, 1, 1) AND l.fecha_lista < make_date(p_ano + 1, 1, 1)
    AND l.ficha_paciente IS NOT NULL
    AND (p_ignora_estado = 1 OR l.codigo_estado IN (2, 3, 4, 5))
  GROUP BY 1, 2
  ORDER BY 1, 2;
END
$$;

-- ---- The consultations the reports read -------------------------------------------------

-- One row per consultation that the session's login may see in that report, with its patient
-- and payment form: the base of every consultation report below.
CREATE FUNCTION tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer,
                                         p_profesional integer, p_prevision integer,
                                         p_desde timestamp, p_hasta timestamp)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todos boolean := tv_informe_ve_todos(p_formulario);
  v_propios integer[] := tv_profesionales_propios();
BEGIN
  RETURN QUERY
  SELECT c.ficha_paciente, c.fecha_consulta, c.codigo_profesional, c.codigo_centro,
         f.nombre_paciente, f.rut_paciente, f.vrut_paciente, f.codigo_prevision,
         coalesce(s.setfdp_nombre, 'SIN PREVISION'), coalesce(f.telefono1_paciente, ''),
         coalesce(f.email_paciente, ''), coalesce(f.ocupacion_paciente, ''),
         c.anamnesis, c.indicaciones, c.diagnostico
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  LEFT JOIN set_formasdepago s ON s.id = f.codigo_prevision
  WHERE f.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (v_todos OR c.codigo_profesional = ANY (v_propios))
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (p_prevision = 0 OR f.codigo_prevision = p_prevision)
    AND c.fecha_consulta >= p_desde AND c.fecha_consulta < p_hasta;
END
$$;

-- Attention summary: one row per consultation in the range.
CREATE FUNCTION sp_resumendeatencionesmedicas(p_rda text, p_centro integer,
                                              p_profesional integer, p_desde date, p_hasta date)
RETURNS TABLE (fecha_consulta timestamp(0), nombre_prevision text)
LANGUAGE sql STABLE AS $$
  SELECT t.fecha_consulta, t.nombre_prevision
  FROM tv_consultas_del_informe('FRcuadroDeAtencionesmedicas', p_rda, p_centro, p_profesional,
                                0, p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta;
$$;

-- Attention list.
CREATE FUNCTION sp_traeatencionesdesalud(p_rda text, p_centro integer, p_profesional integer,
                                         p_desde date, p_hasta date)
RETURNS TABLE (fecha date, hora text, nombre_paciente text, rut integer, dv text,
               forma_de_pago text, ocupacion text, telefono text, ficha integer)
LANGUAGE sql STABLE AS $$
  SELECT t.fecha_consulta::date, to_char(t.fecha_consulta, 'HH24:MI'), t.nombre_paciente,
         t.rut_paciente, t.vrut_paciente, t.nombre_prevision, t.ocupacion_paciente,
         t.telefono1_paciente, t.ficha_paciente
  FROM tv_consultas_del_informe('FRatencionesMedicas', p_rda, p_centro, p_profesional, 0,
                                p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta, t.ficha_paciente;
$$;

-- Patients by payment form (0: every payment form).
CREATE FUNCTION sp_traefichasyconsultasconprevision(p_rda text, p_centro integer,
                                                    p_profesional integer, p_prevision integer,
                                                    p_desde date, p_hasta date)
RETURNS TABLE (fecha_consulta timestamp(0), forma_de_pago text, ficha integer,
               nombre_paciente text, rut integer, dv text, email text, telefono text)
LANGUAGE sql STABLE AS $$
  SELECT t.fecha_consulta, t.nombre_prevision, t.ficha_paciente, t.nombre_paciente,
         t.rut_paciente, t.vrut_paciente, t.email_paciente, t.telefono1_paciente
  FROM tv_consultas_del_informe('FRpacientesXprevision', p_rda, p_centro, p_profesional,
                                p_prevision, p_desde, p_hasta + 1) t
  ORDER BY t.fecha_consulta, t.ficha_paciente;
$$;

-- ---- Diagnoses ---------------------------------------------------------------------------

-- The years with consultations of a professional at a centre (0: any), ascending.
CREATE FUNCTION sp_anosconconsultas(p_centro integer, p_profesional integer)
RETURNS TABLE (ano integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todos boolean := tv_informe_ve_todos('FRcuadroDeDiagnosticos');
  v_propios integer[] := tv_profesionales_propios();
BEGIN
  RETURN QUERY
  SELECT DISTINCT extract(year FROM c.fecha_consulta)::integer
  FROM consultas_paciente c
  WHERE (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (v_todos OR c.codigo_profesional = ANY (v_propios))
  ORDER BY 1;
END
$$;

-- The distinct diagnosis texts of a professional's consultations of a year (0: every year).
CREATE FUNCTION sp_diagnosticosdelmedico(p_profesional integer, p_ano integer)
RETURNS TABLE (memo text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_todos boolean := tv_informe_ve_todos('FRcuadroDeDiagnosticos')
                     OR tv_informe_ve_todos('FRpacientesXdiagnostico');
  v_propios integer[] := tv_profesionales_propios();
BEGIN
  RETURN QUERY
  SELECT DISTINCT btrim(c.diagnostico)
  FROM consultas_paciente c
  WHERE (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (v_todos OR c.codigo_profesional = ANY (v_propios))
    AND (p_ano = 0 OR (c.fecha_consulta >= make_date(p_ano, 1, 1)
                       AND c.fecha_consulta < make_date(p_ano + 1, 1, 1)))
    AND btrim(coalesce(c.diagnostico, '')) <> ''
  ORDER BY 1;
END
$$;

-- Diagnosis summary: the consultations of a year whose diagnosis contains any of the given
-- texts (NULL: every consultation), one row each however many texts it contains.
CREATE FUNCTION sp_cuadrodediagnosticos(p_rda text, p_centro integer, p_profesional integer,
                                        p_ano integer, p_diagnosticos text[])
RETURNS TABLE (fecha_consulta timestamp(0), "Forma de pago" text)
LANGUAGE sql STABLE AS $$
  SELECT t.fecha_consulta, t.nombre_prevision
  FROM tv_consultas_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro, p_profesional, 0,
                                make_date(p_ano, 1, 1), make_date(p_ano + 1, 1, 1)) t
  WHERE p_diagnosticos IS NULL
     OR t.diagnostico ILIKE ANY (tv_patrones_contiene(p_diagnosticos))
  ORDER BY t.fecha_consulta;
$$;

-- Patients by diagnosis.
CREATE FUNCTION sp_pacientesxdiagnostico(p_rda text, p_centro integer, p_profesional integer,
                                         p_prevision integer, p_desde date, p_hasta date,
                                         p_diagnosticos text[])
RETURNS TABLE ("Ficha" integer, "Fecha/hora consulta" timestamp(0),
               "Nombre del paciente" text, "RUT" integer, "DV" text, "Forma de pago" text,
               "Teléfono" text, "Diagnóstico" text)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, t.diagnostico
  FROM tv_consultas_del_informe('FRpacientesXdiagnostico', p_rda, p_centro, p_profesional,
                                p_prevision, p_desde, p_hasta + 1) t
  WHERE p_diagnosticos IS NULL
     OR t.diagnostico ILIKE ANY (tv_patrones_contiene(p_diagnosticos))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;

-- ---- Occupations, anamnesis and sick leave ---------------------------------------------

-- The distinct occupations of the network's patients.
CREATE FUNCTION sp_ocupaciones(p_rda text)
RETURNS TABLE (nombre_ocupacion text)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT btrim(f.ocupacion_paciente)
  FROM ficha_paciente f
  WHERE f.rda_nombre = p_rda::citext AND btrim(coalesce(f.ocupacion_paciente, '')) <> ''
  ORDER BY 1;
$$;

-- Patients by occupation (NULL list: every occupation).
CREATE FUNCTION sp_pacientesxocupacion(p_rda text, p_centro integer, p_profesional integer,
                                       p_prevision integer, p_desde date, p_hasta date,
                                       p_ocupaciones text[])
RETURNS TABLE ("Ficha" integer, "Fecha/hora consulta" timestamp(0),
               "Nombre del paciente" text, "RUT" integer, "DV" text, "Forma de pago" text,
               "Teléfono" text, "Ocupación" text)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, t.ocupacion_paciente
  FROM tv_consultas_del_informe('FRpacientesXocupacionPrevisionyFechas', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1) t
  WHERE p_ocupaciones IS NULL
     OR t.ocupacion_paciente ILIKE ANY (tv_patrones_contiene(p_ocupaciones))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;

-- Consultations whose anamnesis or indications contain the text, taken literally.
CREATE FUNCTION sp_consultasysuanamnesis(p_rda text, p_centro integer, p_profesional integer,
                                         p_prevision integer, p_texto text, p_desde date,
                                         p_hasta date)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), nombre_paciente text,
               rut_paciente integer, vrut_paciente text, nombre_prevision text,
               telefono1_paciente text, memox text)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, coalesce(t.anamnesis, '')
  FROM tv_consultas_del_informe('FRpacientesXanamnesisFechaYprevision', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1) t
  WHERE btrim(coalesce(p_texto, '')) <> ''
    AND (t.anamnesis ILIKE ANY (tv_patrones_contiene(ARRAY[p_texto]))
         OR t.indicaciones ILIKE ANY (tv_patrones_contiene(ARRAY[p_texto])))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;

-- The sick leaves recorded with the record's button, one row per certificate.
CREATE FUNCTION sp_licenciasmedicas(p_rda text, p_centro integer, p_profesional integer,
                                    p_desde date, p_hasta date)
RETURNS TABLE (ficha_paciente integer, "Fecha consulta" timestamp(0), nombre_paciente text,
               rut_paciente integer, vrut_paciente text, nombre_prevision text,
               telefono1_paciente text, "Detalle" text, numero_licencia bigint,
               codigo_profesional integer, codigo_prevision integer)
LANGUAGE sql STABLE AS $$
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

-- The anamnesis and indication texts that mention any of the abbreviations, one row per
-- text (payment form 0: any).
CREATE FUNCTION sp_licenciasenanamnesis(p_rda text, p_centro integer, p_profesional integer,
                                        p_prevision integer, p_desde date, p_hasta date,
                                        p_abreviaturas text[])
RETURNS TABLE (ficha_paciente integer, "Fecha consulta" timestamp(0), nombre_paciente text,
               rut_paciente integer, vrut_paciente text, nombre_prevision text,
               telefono1_paciente text, "Detalle" text, origen text,
               codigo_profesional integer, codigo_prevision integer)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, x.detalle, x.origen,
         t.codigo_profesional, t.codigo_prevision
  FROM tv_consultas_del_informe('FRpacientesConLicenciaMedica', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1) t
  CROSS JOIN LATERAL (VALUES (t.anamnesis, 'ANAMNESIS'), (t.indicaciones, 'INDICACIONES'))
    AS x(detalle, origen)
  WHERE x.detalle ILIKE ANY (tv_patrones_abreviaturas(p_abreviaturas))
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente, x.origen;
$$;

-- Whole-network reports read consultations by date.
CREATE INDEX IF NOT EXISTS consultas_paciente_fecha ON consultas_paciente (fecha_consulta);
CREATE INDEX IF NOT EXISTS lista_de_espera_profesional_fecha
  ON lista_de_espera (codigo_profesional, fecha_lista);
