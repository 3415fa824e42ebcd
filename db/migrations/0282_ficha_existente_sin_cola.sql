-- Saving a record that exists waits only for that record: the network-wide lock is taken only
-- to create one, so doctors saving their patients at once no longer queue behind each other.
CREATE OR REPLACE FUNCTION sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) RETURNS TABLE(ficha_paciente integer, version integer, grabada integer)
    LANGUAGE plpgsql
    AS $$
#variable_conflict use_column
DECLARE
  v_ficha integer;
  v_version integer;
BEGIN
  IF p_rut IS NULL OR p_rut <= 0 OR coalesce(p_rda, '') = '' THEN
    RAISE EXCEPTION 'sp_grabafichapaciente: RUT o red de atención vacíos';
  END IF;
  -- A record is written only into a network of the session's user.
  PERFORM tv_exige_red_de_sesion(p_rda);
  IF p_ficha > 0 THEN
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND f.rut_paciente = p_rut
    FOR UPDATE;
  END IF;
  IF v_ficha IS NULL THEN
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente LIMIT 1
    FOR UPDATE;
  END IF;
  -- A new record: one writer per network at a time, so that the network's next record number
  -- and the search for a record of the RUT do not race with another save; looked for again
  -- once the lock is held. An existing record needs only its own row's lock.
  IF v_ficha IS NULL THEN
    PERFORM pg_advisory_xact_lock(hashtext('ficha_paciente:' || lower(p_rda)));
    SELECT f.ficha_paciente, f.version INTO v_ficha, v_version FROM ficha_paciente f
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY f.ficha_paciente LIMIT 1
    FOR UPDATE;
  END IF;

  IF v_ficha IS NOT NULL AND v_version IS DISTINCT FROM p_version THEN
    RETURN QUERY SELECT v_ficha, v_version, 2;
    RETURN;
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
  WHERE f.ficha_paciente = v_ficha
  RETURNING f.version INTO v_version;

  RETURN QUERY SELECT v_ficha, v_version, 1;
END;
$$;
