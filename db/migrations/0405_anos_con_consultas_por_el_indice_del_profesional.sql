-- The years with consultations for one professional were looked for with his number twice,
-- as his own and as one of the professionals the report may show: the server took the two for
-- independent and counted on one consultation where the professional had thousands, and then
-- reading his index in order and sorting all his consultations came out a hair apart in its
-- costs. Which one it chose changed from run to run on the same data; sorting took 15 to 22 ms
-- for a professional with 5,000 consultations (growing with his years) against 1.5 ms. Whether
-- he is one the report may show is now asked once, of his number, and his index is read in
-- order; for all professionals each consultation's professional is asked as before. The same
-- years.
CREATE OR REPLACE FUNCTION tv_anos_con_consultas(p_rda text, p_centro integer,
                                                 p_profesional integer, p_vistos integer[])
RETURNS TABLE (ano integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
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
