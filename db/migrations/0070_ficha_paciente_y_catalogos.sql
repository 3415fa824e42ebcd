-- The patient's coded data in the clinical record: the catalogues its drop-down lists offer
-- (with their seeds), the columns of the patient record that hold those codes, and the
-- functions the record reads the lists through.

CREATE TABLE orientaciones_sexuales (
  codigo_orientacion_sexual text PRIMARY KEY,
  nombre_orientacion_sexual text NOT NULL,
  orden smallint NOT NULL DEFAULT 0
);
-- "X" is the code a record with an unknown code is rewritten to, so it must exist.
INSERT INTO orientaciones_sexuales VALUES
  ('X', 'NO INFORMADA', 1), ('F', 'FEMENINO', 2), ('M', 'MASCULINO', 3), ('O', 'OTRA', 4);

CREATE TABLE estado_civil (
  codigo_ecivil integer PRIMARY KEY,
  nombre_ecivil text NOT NULL UNIQUE
);
INSERT INTO estado_civil VALUES
  (1, 'NO INFORMADO'), (2, 'SOLTERO(A)'), (3, 'CASADO(A)'), (4, 'CONVIVIENTE CIVIL'),
  (5, 'SEPARADO(A)'), (6, 'DIVORCIADO(A)'), (7, 'VIUDO(A)');

CREATE TABLE tabaco (
  codigo_tabaco integer PRIMARY KEY,
  cantidad_tabaco text NOT NULL UNIQUE
);
INSERT INTO tabaco VALUES
  (1, 'NO INFORMADO'), (2, 'NO FUMA'), (3, 'EX FUMADOR'), (4, 'MENOS DE 5 CIGARRILLOS AL DÍA'),
  (5, 'DE 5 A 10 CIGARRILLOS AL DÍA'), (6, 'MÁS DE 10 CIGARRILLOS AL DÍA');

CREATE TABLE consumo_oh (
  codigo_oh integer PRIMARY KEY,
  nivel_oh text NOT NULL UNIQUE
);
INSERT INTO consumo_oh VALUES
  (1, 'NO INFORMADO'), (2, 'NO BEBE'), (3, 'OCASIONAL'), (4, 'MODERADO'), (5, 'EXCESIVO');

-- Chile's regions (the demo network's own row for region 13 is kept as it is).
INSERT INTO regiones (reg_numero, reg_nombre) VALUES
  (1, 'TARAPACÁ'), (2, 'ANTOFAGASTA'), (3, 'ATACAMA'), (4, 'COQUIMBO'), (5, 'VALPARAÍSO'),
  (6, 'LIBERTADOR GENERAL BERNARDO O''HIGGINS'), (7, 'MAULE'), (8, 'BIOBÍO'),
  (9, 'LA ARAUCANÍA'), (10, 'LOS LAGOS'), (11, 'AYSÉN'), (12, 'MAGALLANES Y ANTÁRTICA CHILENA'),
  (13, 'METROPOLITANA'), (14, 'LOS RÍOS'), (15, 'ARICA Y PARINACOTA'), (16, 'ÑUBLE')
  ON CONFLICT (reg_numero) DO NOTHING;

-- The defaults of a quickly filled record name codes of the catalogues above.
UPDATE parametros_sistema SET par_id_default_grupo_sanguineo = 'NO INFORMADO'
  WHERE par_id_default_grupo_sanguineo = '';
UPDATE parametros_sistema SET par_id_default_orientacion_sexual = 'X'
  WHERE par_id_default_orientacion_sexual = '';
UPDATE parametros_sistema SET par_id_default_region = '13' WHERE par_id_default_region = '';
UPDATE parametros_sistema SET par_id_default_tabaco = '1' WHERE par_id_default_tabaco = '';
UPDATE parametros_sistema SET par_id_default_oh = '1' WHERE par_id_default_oh = '';

-- The patient's data beyond the smallest record: identity, contact and the coded attributes.
ALTER TABLE ficha_paciente
  ADD COLUMN fecnac_paciente date,
  ADD COLUMN sexo text,
  ADD COLUMN direccion_paciente text,
  ADD COLUMN comuna_paciente text,
  ADD COLUMN telefono1_paciente text,
  ADD COLUMN telefono2_paciente text,
  ADD COLUMN email_paciente text,
  ADD COLUMN codigo_ecivil integer,
  ADD COLUMN ocupacion_paciente text,
  ADD COLUMN fecha_ingreso date,
  ADD COLUMN codigo_tabaco integer,
  ADD COLUMN codigo_oh integer,
  ADD COLUMN reg_numero integer,
  ADD COLUMN grupo_sanguineo text,
  ADD COLUMN nombre_social text,
  ADD COLUMN login_paciente citext,
  ADD COLUMN foto text;
CREATE INDEX ficha_paciente_rut ON ficha_paciente (rut_paciente, rda_nombre);

CREATE FUNCTION sp_traeorientacionsexual()
RETURNS TABLE (codigo_orientacion_sexual text, nombre_orientacion_sexual text)
LANGUAGE sql STABLE AS $$
  SELECT o.codigo_orientacion_sexual, o.nombre_orientacion_sexual
  FROM orientaciones_sexuales o ORDER BY o.orden, o.nombre_orientacion_sexual;
$$;

CREATE FUNCTION sp_traeestadocivil()
RETURNS TABLE (codigo_ecivil integer, nombre_ecivil text)
LANGUAGE sql STABLE AS $$
  SELECT e.codigo_ecivil, e.nombre_ecivil FROM estado_civil e ORDER BY e.codigo_ecivil;
$$;

CREATE FUNCTION sp_traeregiones2()
RETURNS TABLE (reg_numero integer, reg_nombre text)
LANGUAGE sql STABLE AS $$
  SELECT r.reg_numero, r.reg_nombre FROM regiones r ORDER BY r.reg_numero;
$$;

CREATE FUNCTION sp_traetabaco()
RETURNS TABLE (codigo_tabaco integer, cantidad_tabaco text)
LANGUAGE sql STABLE AS $$
  SELECT t.codigo_tabaco, t.cantidad_tabaco FROM tabaco t ORDER BY t.codigo_tabaco;
$$;

CREATE FUNCTION sp_traeoh()
RETURNS TABLE (codigo_oh integer, nivel_oh text)
LANGUAGE sql STABLE AS $$
  SELECT o.codigo_oh, o.nivel_oh FROM consumo_oh o ORDER BY o.codigo_oh;
$$;

-- The payment forms the second login offers (his personal list); the code is the row's id,
-- the value a patient record keeps in codigo_prevision. The first login (the one at the
-- workstation) does not narrow the list.
CREATE OR REPLACE FUNCTION sp_traeprevisiones2(p_login text, p_login2 text)
RETURNS TABLE (nombre_prevision text, codigo_prevision integer)
LANGUAGE sql STABLE AS $$
  SELECT f.setfdp_nombre, f.id
  FROM set_formasdepago f
  WHERE f.setfdp_login = p_login2::citext
  ORDER BY f.setfdp_nombre, f.id;
$$;
