-- The summary of a day's waiting list that the list exports to a spreadsheet when the user
-- asks for the short form: one line per reservation, by hour. The column names are the
-- sheet's headers, and their order matches the widths the export gives that sheet.
CREATE FUNCTION sp_traelistadeesperaresumida(p_centro integer, p_profesional integer,
                                             p_fecha date)
RETURNS TABLE ("FECHA" text, "N°" integer, "HORA" text, "NOMBRE PACIENTE" text,
               "R.U.T." text, "FORMA DE PAGO" text, "ESTADO" text, "PRESTACIÓN" text,
               "TELEFONO" text)
LANGUAGE sql STABLE AS $$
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
