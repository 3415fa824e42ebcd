-- The network's professionals that the reports list for whoever sees the whole network: the
-- same rows in the same order, for every account.
--
-- The session's networks were read again for each member of the network (the function called
-- inside the view's condition, row by row: 6 ms of 7 for a network of 200 professionals), and
-- the statement, a view with its rules, was planned anew at every call. The networks are now
-- read once, and the statement is planned once per session.
CREATE OR REPLACE FUNCTION sp_traerdacentrosyprofesionales(p_rda text, p_centro integer,
                                                           p_opcion integer DEFAULT 0)
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan AS $$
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
