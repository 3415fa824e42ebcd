-- The consultations of a patient record, keyed by the record and the consultation's date and
-- time (to the second), with the vital signs taken at it.

CREATE TABLE consultas_paciente (
  ficha_paciente integer NOT NULL REFERENCES ficha_paciente ON DELETE CASCADE,
  fecha_consulta timestamp(0) NOT NULL,
  codigo_profesional integer,
  codigo_centro integer,
  rut_paciente integer,
  vrut_paciente text,
  nombre_paciente text,
  login citext,
  temperatura_axilar text,
  hgt text,
  presion_arterial text,
  pulso text,
  saturometria text,
  peso numeric(6, 2),
  talla numeric(6, 2),
  imc numeric(6, 2),
  PRIMARY KEY (ficha_paciente, fecha_consulta)
);

CREATE VIEW vsignos_vitales_consulta AS
  SELECT c.ficha_paciente, c.fecha_consulta, f.rda_nombre, c.temperatura_axilar,
         c.presion_arterial, c.hgt, c.pulso, c.saturometria, c.peso, c.talla, c.imc
  FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente;

-- The BMI values of a record's consultations in that network for its chart: the latest
-- twelve that have one, oldest first (the chart has twelve places).
CREATE FUNCTION sp_traeimcconsultas(p_ficha integer, p_rda text)
RETURNS TABLE (fecha_consulta timestamp(0), imc numeric)
LANGUAGE sql STABLE AS $$
  SELECT u.fecha_consulta, u.imc FROM (
    SELECT c.fecha_consulta, c.imc
    FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
    WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND c.imc > 0
    ORDER BY c.fecha_consulta DESC
    LIMIT 12) u
  ORDER BY u.fecha_consulta;
$$;
