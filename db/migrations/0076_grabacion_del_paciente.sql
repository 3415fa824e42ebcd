-- Text entry and saving of the patient in the clinical record: the comunas with their region
-- as the record searches them, the users' aliases it expands, who stored a record last, and
-- the function that stores the patient row.

-- The comunas with their region's number and name, one row per comuna.
CREATE OR REPLACE VIEW comunas2 AS
  SELECT c.codigo_comuna, c.nombre_comuna, c.reg_numero, r.reg_nombre
  FROM comunas c
  JOIN regiones r ON r.reg_numero = c.reg_numero;

-- Each user's abbreviations and the text each one stands for (kept by the aliases dialog).
CREATE TABLE IF NOT EXISTS alias (
  login citext NOT NULL,
  alias text NOT NULL,
  texto text NOT NULL,
  PRIMARY KEY (login, alias)
);

ALTER TABLE ficha_paciente
  ADD COLUMN IF NOT EXISTS usu_id_graba integer,
  ADD COLUMN IF NOT EXISTS fecha_graba date;

-- Stores the patient row of a RUT in a network and answers its record number. A record is
-- found by its number within the network and RUT, else by RUT and network, so two
-- workstations creating the same patient at once still give one record; a new record gets
-- its number and the next record number of its network here.
CREATE FUNCTION sp_grabafichapaciente(
  p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text,
  p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer,
  p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer,
  p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text,
  p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer,
  p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer)
RETURNS TABLE (ficha_paciente integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
  v_ficha integer;
BEGIN
  IF p_rut IS NULL OR p_rut <= 0 OR coalesce(p_rda, '') = '' THEN
    RAISE EXCEPTION 'sp_grabafichapaciente: RUT o red de atención vacíos';
  END IF;
  -- One writer per network at a time: the network's next record number and the search for
  -- an existing record of the RUT must not race with another save.
  PERFORM pg_advisory_xact_lock(hashtext('ficha_paciente:' || lower(p_rda)));

  IF p_ficha > 0 THEN
    SELECT f.ficha_paciente INTO v_ficha FROM ficha_paciente f
    WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND f.rut_paciente = p_rut;
  END IF;
  IF v_ficha IS NULL THEN
    SELECT f.ficha_paciente INTO v_ficha FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente LIMIT 1;
  END IF;

  IF v_ficha IS NULL THEN
    INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, rda_ficha)
    VALUES (p_rda, p_rut, p_vrut,
            CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha
                 ELSE (SELECT coalesce(max(f.rda_ficha), 0) + 1 FROM ficha_paciente f
                       WHERE f.rda_nombre = p_rda::citext) END)
    RETURNING ficha_paciente.ficha_paciente INTO v_ficha;
  END IF;

  UPDATE ficha_paciente f SET
    vrut_paciente = p_vrut,
    nombre_paciente = p_nombre,
    sexo = p_sexo,
    fecnac_paciente = p_fecnac,
    direccion_paciente = p_direccion,
    comuna_paciente = p_comuna,
    telefono1_paciente = p_telefono1,
    telefono2_paciente = p_telefono2,
    codigo_prevision = p_prevision,
    codigo_ecivil = p_ecivil,
    ocupacion_paciente = p_ocupacion,
    email_paciente = p_email,
    fecha_ingreso = p_fecing,
    codigo_tabaco = p_tabaco,
    gestaciones = coalesce(p_gestaciones, 0),
    partos = p_partos,
    abortos = p_abortos,
    codigo_oh = p_oh,
    login_paciente = nullif(p_login_paciente, '')::citext,
    foto = coalesce(nullif(p_foto, ''), f.foto),
    antecedentes = coalesce(p_antecedentes, ''),
    ficha_historica = coalesce(p_ficha_historica, ''),
    rda_ficha = CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha ELSE f.rda_ficha END,
    grupo_sanguineo = p_tipo_de_sangre,
    nombre_social = p_nombre_social,
    usu_id_graba = p_usu_id,
    fecha_graba = p_hoy,
    reg_numero = p_region
  WHERE f.ficha_paciente = v_ficha;

  RETURN QUERY SELECT v_ficha;
END;
$$;
