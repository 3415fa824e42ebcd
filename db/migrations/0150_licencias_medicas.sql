-- Sick-leave certificates of a consultation: the record counted them by key only; the
-- certificates' window records their dates, days and reason. The rows keep the row policy of
-- the patient's record (0101), so a user reaches only his networks' certificates.

ALTER TABLE licencias_consulta
  ADD COLUMN fecha_licencia date,
  ADD COLUMN fecha_desde date,
  ADD COLUMN fecha_hasta date,
  ADD COLUMN numero_dias_licencia integer NOT NULL DEFAULT 0,
  ADD COLUMN motivo_licencia text NOT NULL DEFAULT '';

-- The certificates with the network of the patient's record.
CREATE VIEW vlicencias_consulta WITH (security_invoker = true) AS
  SELECT l.ficha_paciente, l.fecha_consulta, l.numero_licencia, l.fecha_licencia,
         l.fecha_desde, l.fecha_hasta, l.numero_dias_licencia, l.motivo_licencia, f.rda_nombre
  FROM licencias_consulta l
  JOIN ficha_paciente f ON f.ficha_paciente = l.ficha_paciente;

-- Whether a consultation is stored: the certificate hangs from it.
CREATE VIEW vconsultas_paciente WITH (security_invoker = true) AS
  SELECT c.ficha_paciente, c.fecha_consulta FROM consultas_paciente c;

GRANT SELECT ON vlicencias_consulta, vconsultas_paciente TO tv_usuarios;
