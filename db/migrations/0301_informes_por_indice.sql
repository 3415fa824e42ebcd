-- The reports read what the rules of 0300 let the session read, and follow what they show:
-- the years and the diagnoses of a professional are found one index probe each (a skip scan),
-- not by reading every consultation he wrote and its record.

-- A professional's diagnoses in the order of their hash, with the date beside it, so that the
-- next diagnosis (of a year or of all) is the next entry of the index. The hash keeps the
-- entries short whatever a diagnosis holds.
CREATE INDEX consultas_paciente_diagnosticos
  ON consultas_paciente (codigo_profesional, md5(btrim(diagnostico)), fecha_consulta)
  WHERE btrim(coalesce(diagnostico, '')) <> '';
ANALYZE consultas_paciente;

-- The consultations of a network's records in a period, with what the reports show of them:
-- nothing unless the session reads the network, and the payment form's name only when the
-- session reads it ('SIN PREVISION' otherwise, as for a record without one). A list of
-- professionals narrows them (NULL: all); so do patterns on the diagnosis and on the
-- anamnesis or indications (NULL: no pattern), checked on the consultation before its record
-- is read, so that a report on a few diagnoses reads the records of those consultations only.
DROP FUNCTION tv_consultas_del_informe(text, text, integer, integer, integer, timestamp,
                                       timestamp);
DROP FUNCTION tv_consultas_de_la_red(text, integer, integer, integer, timestamp, timestamp,
                                     integer[]);
CREATE FUNCTION tv_consultas_de_la_red(p_rda text, p_centro integer, p_profesional integer,
                                       p_prevision integer, p_desde timestamp,
                                       p_hasta timestamp, p_vistos integer[],
                                       p_en_diagnostico text[] DEFAULT NULL,
                                       p_en_notas text[] DEFAULT NULL)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_logins citext[];
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
    RETURN;
  END IF;
  v_logins := tv_logins_legibles();
  RETURN QUERY
  WITH formas AS MATERIALIZED (
    SELECT s.id, s.setfdp_nombre FROM set_formasdepago s
    WHERE v_logins IS NULL OR s.setfdp_login IN (SELECT unnest(v_logins)))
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
    AND c.fecha_consulta >= p_desde AND c.fecha_consulta < p_hasta
    AND (p_en_diagnostico IS NULL OR c.diagnostico ILIKE ANY (p_en_diagnostico))
    AND (p_en_notas IS NULL OR c.anamnesis ILIKE ANY (p_en_notas)
         OR c.indicaciones ILIKE ANY (p_en_notas));
END
$$;

CREATE FUNCTION tv_consultas_del_informe(p_formulario text, p_rda text, p_centro integer,
                                         p_profesional integer, p_prevision integer,
                                         p_desde timestamp, p_hasta timestamp,
                                         p_en_diagnostico text[] DEFAULT NULL,
                                         p_en_notas text[] DEFAULT NULL)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE sql STABLE AS $$
  SELECT * FROM tv_consultas_de_la_red(p_rda, p_centro, p_profesional, p_prevision, p_desde,
                                       p_hasta,
                                       tv_profesionales_del_informe(p_formulario, p_rda,
                                                                    p_centro),
                                       p_en_diagnostico, p_en_notas);
$$;

REVOKE ALL ON FUNCTION tv_consultas_de_la_red(text, integer, integer, integer, timestamp,
                                              timestamp, integer[], text[], text[]),
                       tv_consultas_del_informe(text, text, integer, integer, integer,
                                                timestamp, timestamp, text[], text[])
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_consultas_de_la_red(text, integer, integer, integer, timestamp,
                                                 timestamp, integer[], text[], text[]),
                          tv_consultas_del_informe(text, text, integer, integer, integer,
                                                   timestamp, timestamp, text[], text[])
  TO tv_usuarios;

-- The reports that choose consultations by what was written in them.
CREATE OR REPLACE FUNCTION sp_cuadrodediagnosticos(p_rda text, p_centro integer,
                                                   p_profesional integer, p_ano integer,
                                                   p_diagnosticos text[])
RETURNS TABLE (fecha_consulta timestamp, "Forma de pago" text)
LANGUAGE sql STABLE AS $$
  SELECT t.fecha_consulta, t.nombre_prevision
  FROM tv_consultas_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro, p_profesional, 0,
                                make_date(p_ano, 1, 1), make_date(p_ano + 1, 1, 1),
                                tv_patrones_contiene(p_diagnosticos)) t
  ORDER BY t.fecha_consulta;
$$;

CREATE OR REPLACE FUNCTION sp_pacientesxdiagnostico(p_rda text, p_centro integer,
                                                    p_profesional integer, p_prevision integer,
                                                    p_desde date, p_hasta date,
                                                    p_diagnosticos text[])
RETURNS TABLE ("Ficha" integer, "Fecha/hora consulta" timestamp, "Nombre del paciente" text,
               "RUT" integer, "DV" text, "Forma de pago" text, "Teléfono" text,
               "Diagnóstico" text)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, t.diagnostico
  FROM tv_consultas_del_informe('FRpacientesXdiagnostico', p_rda, p_centro, p_profesional,
                                p_prevision, p_desde, p_hasta + 1,
                                tv_patrones_contiene(p_diagnosticos)) t
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;

-- A text of no letters finds nothing: no pattern at all.
CREATE OR REPLACE FUNCTION sp_consultasysuanamnesis(p_rda text, p_centro integer,
                                                    p_profesional integer, p_prevision integer,
                                                    p_texto text, p_desde date, p_hasta date)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp, nombre_paciente text,
               rut_paciente integer, vrut_paciente text, nombre_prevision text,
               telefono1_paciente text, memox text)
LANGUAGE sql STABLE AS $$
  SELECT t.ficha_paciente, t.fecha_consulta, t.nombre_paciente, t.rut_paciente,
         t.vrut_paciente, t.nombre_prevision, t.telefono1_paciente, coalesce(t.anamnesis, '')
  FROM tv_consultas_del_informe('FRpacientesXanamnesisFechaYprevision', p_rda, p_centro,
                                p_profesional, p_prevision, p_desde, p_hasta + 1, NULL,
                                CASE WHEN btrim(coalesce(p_texto, '')) <> ''
                                     THEN tv_patrones_contiene(ARRAY[p_texto])
                                     ELSE '{}' END) t
  ORDER BY t.fecha_consulta DESC, t.ficha_paciente;
$$;

-- Each field that holds an abbreviation is a row; a consultation holding none is left out
-- before its record is read.
CREATE OR REPLACE FUNCTION sp_licenciasenanamnesis(p_rda text, p_centro integer,
                                                   p_profesional integer, p_prevision integer,
                                                   p_desde date, p_hasta date,
                                                   p_abreviaturas text[])
RETURNS TABLE (ficha_paciente integer, "Fecha consulta" timestamp, nombre_paciente text,
               rut_paciente integer, vrut_paciente text, nombre_prevision text,
               telefono1_paciente text, "Detalle" text, origen text,
               codigo_profesional integer, codigo_prevision integer)
LANGUAGE sql STABLE AS $$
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

-- The years with consultations: the first consultation of each year in the order of the
-- dates, each found on or after the 1st of January that follows the last one found.
CREATE OR REPLACE FUNCTION tv_anos_con_consultas(p_rda text, p_centro integer,
                                                 p_profesional integer, p_vistos integer[])
RETURNS TABLE (ano integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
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
              AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
            ORDER BY c.fecha_consulta
            LIMIT 1) AS fecha
    UNION ALL
    SELECT (SELECT c.fecha_consulta
            FROM consultas_paciente c
            JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
            WHERE f.rda_nombre = p_rda::citext
              AND (p_centro = 0 OR c.codigo_centro = p_centro)
              AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
              AND (p_vistos IS NULL OR c.codigo_profesional = ANY (p_vistos))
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

-- The diagnoses written: for one professional, the next one each time from his entries of the
-- diagnoses' index (one probe per diagnosis, the year checked in the index); for all of them,
-- read as before.
CREATE OR REPLACE FUNCTION tv_diagnosticos_de_la_red(p_rda text, p_profesional integer,
                                                     p_ano integer, p_vistos integer[])
RETURNS TABLE (memo text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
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
