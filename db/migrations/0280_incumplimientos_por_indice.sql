-- The booking's no-show check finds one patient's earlier unattended reservations by index:
-- each way of naming the patient (RUT, else record, else name) is its own statement, planned
-- for the values given, so the planner never walks the network's past hours to discard
-- everybody else's.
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
DECLARE
  -- Fixed fragments only: the values always go as parameters.
  v_paciente text := CASE
    WHEN coalesce(p_rut, 0) > 0 THEN 'l.rut = $1'
    WHEN coalesce(p_ficha, 0) > 0 THEN 'l.ficha_paciente = $2'
    WHEN coalesce(p_nombre, '') <> '' THEN 'upper(coalesce(l.nombre_paciente, '''')) = upper($3)'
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
$$;
