-- The booking's no-show check finds one patient's earlier unattended reservations by index:
-- each way of naming the patient (RUT, else record, else name) is its own statement, so the
-- planner never walks the network's past hours to discard everybody else's.
CREATE INDEX lista_de_espera_incumplidas_rut ON lista_de_espera (rut, fecha_lista)
  WHERE codigo_estado IN (1, 7);
CREATE INDEX lista_de_espera_incumplidas_ficha ON lista_de_espera (ficha_paciente, fecha_lista)
  WHERE codigo_estado IN (1, 7);
CREATE INDEX lista_de_espera_incumplidas_nombre
  ON lista_de_espera (upper(coalesce(nombre_paciente, '')), fecha_lista)
  WHERE codigo_estado IN (1, 7);

CREATE OR REPLACE FUNCTION sp_chequeaincumplimientosdelpaciente(p_fecha date, p_rut integer,
                                                                p_ficha integer, p_nombre text,
                                                                p_rda text)
RETURNS TABLE (fecha_lista date, nombre_profesional text)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
  IF coalesce(p_rut, 0) > 0 THEN
    RETURN QUERY
      SELECT l.fecha_lista, coalesce(p.nombre_profesional, '')
      FROM lista_de_espera l
      JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
      LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
      WHERE l.rut = p_rut AND l.codigo_estado IN (1, 7) AND l.fecha_lista < p_fecha
        AND c.rda_nombre = p_rda::citext
      ORDER BY l.fecha_lista, l.hora, l.id;
  ELSIF coalesce(p_ficha, 0) > 0 THEN
    RETURN QUERY
      SELECT l.fecha_lista, coalesce(p.nombre_profesional, '')
      FROM lista_de_espera l
      JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
      LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
      WHERE l.ficha_paciente = p_ficha AND l.codigo_estado IN (1, 7) AND l.fecha_lista < p_fecha
        AND c.rda_nombre = p_rda::citext
      ORDER BY l.fecha_lista, l.hora, l.id;
  ELSIF coalesce(p_nombre, '') <> '' THEN
    RETURN QUERY
      SELECT l.fecha_lista, coalesce(p.nombre_profesional, '')
      FROM lista_de_espera l
      JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
      LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
      WHERE upper(coalesce(l.nombre_paciente, '')) = upper(p_nombre)
        AND l.codigo_estado IN (1, 7) AND l.fecha_lista < p_fecha
        AND c.rda_nombre = p_rda::citext
      ORDER BY l.fecha_lista, l.hora, l.id;
  END IF;
END;
$$;
