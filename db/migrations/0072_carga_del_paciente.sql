-- What the clinical record reads when a patient is loaded: the rest of the patient record's
-- columns, the patient row of one network, the master register as the record reads it, the
-- record-number lookup after a save, and the count of sick-leave certificates.

ALTER TABLE ficha_paciente
  ADD COLUMN IF NOT EXISTS ficha_historica text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS rda_ficha integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS antecedentes text NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS gestaciones integer NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS partos integer,
  ADD COLUMN IF NOT EXISTS abortos integer;

-- The patient row of a RUT in one network (never another network's record). Text columns come
-- back empty rather than NULL, except foto: NULL there means "no photo".
CREATE FUNCTION sp_traedatospaciente(p_rut integer, p_rda text)
RETURNS TABLE (login_paciente text, nombre_paciente text, nombre_social text,
               fecnac_paciente date, direccion_paciente text, nombre_comuna text,
               nombre_ocupacion text, ficha_historica text, email_paciente text,
               telefono1_paciente text, telefono2_paciente text, ficha_paciente integer,
               fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer,
               partos integer, abortos integer, foto text, tipo_de_sangre text,
               codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer,
               codigo_tabaco integer, codigo_oh integer)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(f.login_paciente::text, ''), coalesce(f.nombre_paciente, ''),
         coalesce(f.nombre_social, ''), coalesce(f.fecnac_paciente, date '1900-01-01'),
         coalesce(f.direccion_paciente, ''), coalesce(f.comuna_paciente, ''),
         coalesce(f.ocupacion_paciente, ''), f.ficha_historica, coalesce(f.email_paciente, ''),
         coalesce(f.telefono1_paciente, ''), coalesce(f.telefono2_paciente, ''),
         f.ficha_paciente, coalesce(f.fecha_ingreso, current_date), f.rda_ficha,
         f.antecedentes, f.gestaciones, f.partos, f.abortos, f.foto,
         coalesce(f.grupo_sanguineo, ''), coalesce(f.codigo_prevision, 0),
         coalesce(f.sexo, ''), coalesce(f.codigo_ecivil, 0), coalesce(f.reg_numero, 0),
         coalesce(f.codigo_tabaco, 0), coalesce(f.codigo_oh, 0)
  FROM ficha_paciente f
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY f.ficha_paciente
  LIMIT 1;
$$;

-- The master register with its region's name, as a new record is prefilled from it.
CREATE OR REPLACE VIEW vmaestro AS
  SELECT m.mae_rut, m.mae_vrut, m.mae_nombre, coalesce(m.mae_direccion, '') AS mae_direccion,
         coalesce(m.mae_sexo, '') AS mae_sexo, coalesce(r.reg_nombre, '') AS reg_nombre,
         coalesce(m.reg_numero, 0) AS reg_numero
  FROM maestro m
  LEFT JOIN regiones r ON r.reg_numero = m.reg_numero;

-- The patient records with their network and usual payment form.
CREATE OR REPLACE VIEW vficha_paciente AS
  SELECT f.nombre_paciente, f.codigo_prevision,
         coalesce(p.setfdp_nombre, '') AS nombre_prevision, f.rut_paciente, f.vrut_paciente,
         f.ficha_paciente AS fic_id, f.ficha_paciente, f.telefono1_paciente,
         f.telefono2_paciente, f.email_paciente, f.direccion_paciente, f.rda_nombre,
         f.ficha_historica, f.rda_ficha
  FROM ficha_paciente f
  LEFT JOIN set_formasdepago p ON p.id = f.codigo_prevision;

-- Sick-leave certificates: the table belongs to the certificates' window, which adds the rest
-- of its columns; the record only counts a record's rows.
CREATE TABLE IF NOT EXISTS licencias_consulta (
  ficha_paciente integer NOT NULL,
  fecha_consulta timestamp(0) NOT NULL,
  numero_licencia bigint NOT NULL,
  PRIMARY KEY (ficha_paciente, fecha_consulta, numero_licencia)
);

CREATE FUNCTION sp_traelicenciasconsulta(p_ficha integer)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), numero_licencia bigint)
LANGUAGE sql STABLE AS $$
  SELECT l.ficha_paciente, l.fecha_consulta, l.numero_licencia
  FROM licencias_consulta l
  WHERE l.ficha_paciente = p_ficha
  ORDER BY l.fecha_consulta, l.numero_licencia;
$$;
