-- "Al box": the reservation sent to the doctor's box moves to the in-the-box state (3). The
-- caller's other values (record, network, day, hour, professional, level, name) identify the
-- same reservation; the change is made only for a doctor and only on that reservation of the
-- network, so a stale or foreign id changes nothing. Answers how many rows changed.
CREATE FUNCTION sp_cambiaestadoaenelbox(p_ficha integer, p_red text, p_fecha date, p_hora text,
                                         p_profesional integer, p_nivel text, p_id integer,
                                         p_nombre text)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera l SET codigo_estado = 3
    FROM centros_de_salud c
    WHERE l.id = p_id AND upper(p_nivel) = 'MEDICO'
      AND c.codigo_centro = l.codigo_centro AND c.rda_nombre = p_red
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;
