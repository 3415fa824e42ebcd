-- The five texts of a consultation live beside its vital signs; a text never written stays
-- NULL, so its reading view has no row for it. The record lists a patient's consultations
-- and reads each text and the vital signs by the consultation key within one network.

ALTER TABLE consultas_paciente
  ADD COLUMN anamnesis text,
  ADD COLUMN examen_fisico text,
  ADD COLUMN indicaciones text,
  ADD COLUMN diagnostico text,
  ADD COLUMN motivo text;

CREATE VIEW vmemo_consultas AS
  SELECT c.ficha_paciente, c.fecha_consulta, c.anamnesis AS memo, f.rda_nombre
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE c.anamnesis IS NOT NULL;

CREATE VIEW vmemo_examen_fisico AS
  SELECT c.ficha_paciente, c.fecha_consulta, c.examen_fisico AS memo, f.rda_nombre
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE c.examen_fisico IS NOT NULL;

CREATE VIEW vmemo_indicaciones AS
  SELECT c.ficha_paciente, c.fecha_consulta, c.indicaciones AS memo, f.rda_nombre
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE c.indicaciones IS NOT NULL;

CREATE VIEW vmemo_diagnostico AS
  SELECT c.ficha_paciente, c.fecha_consulta, c.diagnostico AS memo, f.rda_nombre
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE c.diagnostico IS NOT NULL;

CREATE VIEW vmemo_motivo AS
  SELECT c.ficha_paciente, c.fecha_consulta, c.motivo AS memo, f.rda_nombre
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE c.motivo IS NOT NULL;

-- The consultations of a record in one network, newest first. The first column is the
-- date and time as "dd/mm/yyyy hh:mm:ss" (the record cuts date and time from it by
-- position); fecha_consulta is there for whoever needs the value itself.
CREATE FUNCTION sp_traefichaysusconsultas(p_ficha integer, p_rda text)
RETURNS TABLE ("Fecha" text, "Profesional" text, codigo_profesional integer,
               fecha_consulta timestamp(0), codigo_centro integer, "Centro" text)
LANGUAGE sql STABLE AS $$
  SELECT to_char(c.fecha_consulta, 'DD/MM/YYYY HH24:MI:SS'),
         coalesce(p.nombre_profesional, ''), c.codigo_profesional, c.fecha_consulta,
         c.codigo_centro, coalesce(ce.nombre_centro, '')
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  LEFT JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional
  LEFT JOIN centros_de_salud ce ON ce.codigo_centro = c.codigo_centro
  WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext
  ORDER BY c.fecha_consulta DESC;
$$;
