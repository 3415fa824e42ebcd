-- The counts the main window's dashboard draws: a professional's attentions (saved
-- consultations) per year and month, and per year and payment form. A consultation's payment
-- form is its patient's usual one (the record's personal payment form); a record without one
-- counts under 'SIN PREVISION'.

CREATE VIEW vcantidaddeatencionesanomes AS
  SELECT c.codigo_profesional,
         extract(year FROM c.fecha_consulta)::integer AS ano_consulta,
         extract(month FROM c.fecha_consulta)::integer AS mes_consulta,
         count(*)::integer AS cantidad
  FROM consultas_paciente c
  GROUP BY 1, 2, 3;

CREATE VIEW vatencionesxprevisionano AS
  SELECT c.codigo_profesional,
         extract(year FROM c.fecha_consulta)::integer AS ano_consulta,
         coalesce(p.setfdp_nombre, 'SIN PREVISION') AS nombre_prevision,
         count(*)::integer AS cantidad
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  LEFT JOIN set_formasdepago p ON p.id = f.codigo_prevision
  GROUP BY 1, 2, 3;

CREATE INDEX IF NOT EXISTS consultas_paciente_profesional
  ON consultas_paciente (codigo_profesional, fecha_consulta);
