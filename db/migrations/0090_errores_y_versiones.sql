-- A version per patient record and per consultation, so that a save over a row changed since
-- the workstation loaded it is refused instead of silently undoing the other change.
--
-- The database counts the versions itself: every UPDATE of a row adds one, whoever sends it.
-- A workstation keeps the version it loaded and sends it with its save; the save writes only
-- while the row still has it.

ALTER TABLE ficha_paciente ADD COLUMN version integer NOT NULL DEFAULT 1;
ALTER TABLE consultas_paciente ADD COLUMN version integer NOT NULL DEFAULT 1;

CREATE FUNCTION cuenta_version() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  NEW.version := OLD.version + 1;
  RETURN NEW;
END;
$$;

CREATE TRIGGER ficha_paciente_version BEFORE UPDATE ON ficha_paciente
  FOR EACH ROW EXECUTE FUNCTION cuenta_version();
CREATE TRIGGER consultas_paciente_version BEFORE UPDATE ON consultas_paciente
  FOR EACH ROW EXECUTE FUNCTION cuenta_version();

-- The patient row as the record loads it, now with its version (last column).
DROP FUNCTION sp_traedatospaciente(integer, text);
CREATE FUNCTION sp_traedatospaciente(p_rut integer, p_rda text)
RETURNS TABLE (login_paciente text, nombre_paciente text, nombre_social text,
               fecnac_paciente date, direccion_paciente text, nombre_comuna text,
               nombre_ocupacion text, ficha_historica text, email_paciente text,
               telefono1_paciente text, telefono2_paciente text, ficha_paciente integer,
               fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer,
               partos integer, abortos integer, foto text, tipo_de_sangre text,
               codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer,
               codigo_tabaco integer, codigo_oh integer, version integer)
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
         coalesce(f.codigo_tabaco, 0), coalesce(f.codigo_oh, 0), f.version
  FROM ficha_paciente f
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY f.ficha_paciente
  LIMIT 1;
$$;

-- Stores the patient row of a RUT in a network. p_version is the version the workstation
-- loaded, NULL when it showed the patient as new to the network. Answers the record number,
-- the row's version after the save and grabada: 1 stored; 2 refused because the row is no
-- longer the one loaded (another workstation changed it, or created it meanwhile), with
-- nothing written and the row's current version.
DROP FUNCTION sp_grabafichapaciente(integer, text, text, text, date, text, text, text, text,
                                    integer, integer, text, text, date, integer, integer,
                                    integer, integer, integer, text, text, text, text, integer,
                                    text, integer, text, text, integer, date, integer);
CREATE FUNCTION sp_grabafichapaciente(
  p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text,
  p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer,
  p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer,
  p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text,
  p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer,
  p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer,
  p_version integer)
RETURNS TABLE (ficha_paciente integer, version integer, grabada integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
  v_ficha integer;
  v_version integer;
BEGIN
  IF p_rut IS NULL OR p_rut <= 0 OR coalesce(p_rda, '') = '' THEN
    RAISE EXCEPTION 'sp_grabafichapaciente: RUT o red de atención vacíos';
  END IF;
  -- One writer per network at a time: the network's next record number and the search for
  -- an existing record of the RUT must not race with another save.
  PERFORM pg_advisory_xact_lock(hashtext('ficha_paciente:' || lower(p_rda)));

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

-- Saving a consultation: as before, and p_version is the version of the consultation the
-- workstation loaded under that key (NULL for a new one). Answers grabada: 1 accepted (the
-- key is cleared for the vital signs and texts of this transaction); 0 the row belongs to
-- another professional; 2 the row is no longer the one loaded (changed, or created under that
-- key by another workstation). Nothing is written unless 1.
DROP FUNCTION sp_grabaconsultapaciente(integer, timestamp, integer, integer, integer, text, text,
                                       text);
CREATE FUNCTION sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp,
                                         p_profesional integer, p_centro integer,
                                         p_rut integer, p_vrut text, p_nombre text,
                                         p_login text, p_version integer)
RETURNS TABLE (grabada integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_autor integer;
  v_version integer;
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  SELECT c.codigo_profesional, c.version INTO v_autor, v_version FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
  FOR UPDATE;
  IF FOUND THEN
    IF NOT EXISTS (SELECT 1 FROM vusuariosprofesionales v
                   JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
                   WHERE f.ficha_paciente = p_ficha AND v.login = p_login::citext
                     AND v.codigo_profesional = v_autor) THEN
      RETURN QUERY SELECT 0;
      RETURN;
    END IF;
    IF v_version IS DISTINCT FROM p_version THEN
      RETURN QUERY SELECT 2;
      RETURN;
    END IF;
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = p_login
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, p_login);
  END IF;
  PERFORM set_config('tervalon.consulta_autorizada',
                     p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS'), true);
  -- Who saves, for the consultation's history.
  PERFORM set_config('tervalon.login', coalesce(p_login, ''), true);
  RETURN QUERY SELECT 1;
END;
$$;

-- The payment form of a reservation adopted as the record's usual one: as before, answering
-- the record's version after the change, so the record on screen can keep up with its own
-- change.
DROP FUNCTION sp_actualizaprevisionfichadesdereservas(integer, integer, text, text);
CREATE FUNCTION sp_actualizaprevisionfichadesdereservas(p_ficha integer, p_codigo integer,
                                                        p_red text, p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext;
  v_version integer;
  v_no constant text := 'No es posible actualizar la forma de pago de la ficha: ';
BEGIN
  SELECT f.login_paciente INTO v_login FROM ficha_paciente f
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = coalesce(p_red, '')::citext
  FOR UPDATE;
  IF NOT FOUND THEN
    PERFORM rechaza_con_mensaje(v_no || 'la ficha no es de esta red de atención.');
  END IF;
  IF NOT EXISTS (SELECT 1 FROM set_formasdepago s
                 WHERE s.id = p_codigo AND s.setfdp_login = v_login) THEN
    PERFORM rechaza_con_mensaje(v_no || 'esa forma de pago no está entre las del profesional de la ficha.');
  END IF;
  UPDATE ficha_paciente SET codigo_prevision = p_codigo WHERE ficha_paciente = p_ficha
  RETURNING version INTO v_version;
  INSERT INTO log_cambios (tipo_cambio, login, motivo_cambio, ficha_paciente)
  VALUES ('PREVISION', p_login, 'MULTIPLES FORMAS DE PAGO EN LISTA DE ESPERA', p_ficha);
  RETURN v_version;
END;
$$;
