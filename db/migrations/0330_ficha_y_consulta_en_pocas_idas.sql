-- The record's opening and its save in fewer round trips and with less work on the server.

-- Saving a record rewrites its row only when something of it changes: a save that leaves every
-- column as it stands (the doctor saving a consultation on a patient whose data he did not
-- touch) keeps the row, its version and its indexes as they are, and fires none of the row's
-- triggers. The columns a save stamps (who saved, the day, the payment form's date) count as
-- changes, so the row ends exactly as a full rewrite would leave it, except for the version.
CREATE OR REPLACE FUNCTION sp_grabafichapaciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer) RETURNS TABLE(ficha_paciente integer, version integer, grabada integer)
    LANGUAGE plpgsql
    AS $$
#variable_conflict use_column
DECLARE
  v_ficha integer;
  v_version integer;
  v_nueva boolean := false;
  v_usu integer;
  v_escrita integer;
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
    v_nueva := true;
  END IF;

  -- Who saves, as the row's stamp will say it.
  v_usu := tv_usu_id();
  IF v_usu IS NULL AND tv_sesion_de_instalador() THEN
    v_usu := p_usu_id;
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
    -- Texts compare as texts (the login's letter case too), each value as the row would get it.
    AND (v_nueva OR
         (f.vrut_paciente, f.nombre_paciente, f.sexo, f.fecnac_paciente, f.direccion_paciente,
          f.comuna_paciente, f.telefono1_paciente, f.telefono2_paciente, f.codigo_prevision,
          f.codigo_ecivil, f.ocupacion_paciente, f.email_paciente, f.fecha_ingreso,
          f.codigo_tabaco, f.gestaciones, f.partos, f.abortos, f.codigo_oh,
          f.login_paciente::text, f.foto, f.antecedentes, f.ficha_historica, f.rda_ficha,
          f.grupo_sanguineo, f.nombre_social, f.usu_id_graba, f.fecha_graba, f.reg_numero,
          f.actualizacion_prevision)
         IS DISTINCT FROM
         (p_vrut, p_nombre, p_sexo, p_fecnac, p_direccion,
          p_comuna, p_telefono1, p_telefono2, p_prevision,
          p_ecivil, p_ocupacion, p_email, p_fecing,
          p_tabaco, coalesce(p_gestaciones, 0), p_partos, p_abortos, p_oh,
          (nullif(p_login_paciente, '')::citext)::text, coalesce(nullif(p_foto, ''), f.foto),
          coalesce(p_antecedentes, ''), coalesce(p_ficha_historica, ''),
          CASE WHEN coalesce(p_rda_ficha, 0) > 0 THEN p_rda_ficha ELSE f.rda_ficha END,
          p_tipo_de_sangre, p_nombre_social, v_usu, p_hoy, p_region,
          current_date))
  RETURNING f.version INTO v_escrita;
  -- Unchanged: the version stays the one loaded.
  IF FOUND THEN
    v_version := v_escrita;
  END IF;

  RETURN QUERY SELECT v_ficha, v_version, 1;
END;
$$;

-- The patient's whole save in one statement, atomic by itself: the row, the record log under
-- the number the save gave, and (for a doctor or a superuser) the allergies and GES problems
-- as the record's grids hold them: an empty allergy deletes its stored row, a GES problem with
-- code 0 deletes its own. A refused save (grabada 2: the row changed since it was loaded)
-- writes nothing.
CREATE FUNCTION tv_graba_ficha_paciente(p_rut integer, p_vrut text, p_nombre text, p_sexo text, p_fecnac date, p_direccion text, p_comuna text, p_telefono1 text, p_telefono2 text, p_prevision integer, p_ecivil integer, p_ocupacion text, p_email text, p_fecing date, p_tabaco integer, p_gestaciones integer, p_partos integer, p_abortos integer, p_oh integer, p_login_paciente text, p_foto text, p_antecedentes text, p_rda text, p_ficha integer, p_ficha_historica text, p_rda_ficha integer, p_tipo_de_sangre text, p_nombre_social text, p_usu_id integer, p_hoy date, p_region integer, p_version integer,
  p_login text, p_fecha timestamp, p_computador text, p_accion text,
  p_con_listas boolean, p_alergias_id bigint[], p_alergias text[], p_ges_id bigint[],
  p_ges integer[])
RETURNS TABLE(ficha_paciente integer, version integer, grabada integer)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
  g record;
  i integer;
BEGIN
  SELECT * INTO g FROM sp_grabafichapaciente(p_rut, p_vrut, p_nombre, p_sexo, p_fecnac,
    p_direccion, p_comuna, p_telefono1, p_telefono2, p_prevision, p_ecivil, p_ocupacion, p_email,
    p_fecing, p_tabaco, p_gestaciones, p_partos, p_abortos, p_oh, p_login_paciente, p_foto,
    p_antecedentes, p_rda, p_ficha, p_ficha_historica, p_rda_ficha, p_tipo_de_sangre,
    p_nombre_social, p_usu_id, p_hoy, p_region, p_version) s;
  IF g.grabada = 1 THEN
    PERFORM sp_grabalog_ficha_paciente(p_login, p_fecha, p_computador, g.ficha_paciente,
                                       p_accion);
    IF p_con_listas THEN
      FOR i IN 1 .. coalesce(array_length(p_alergias, 1), 0) LOOP
        IF coalesce(p_alergias[i], '') = '' THEN
          IF p_alergias_id[i] > 0 THEN
            DELETE FROM alergias_paciente a
            WHERE a.id = p_alergias_id[i] AND a.ficha_paciente = g.ficha_paciente;
          END IF;
        ELSE
          PERFORM sp_grabaalergiaspaciente(coalesce(p_alergias_id[i], 0), g.ficha_paciente,
                                           p_alergias[i], p_usu_id);
        END IF;
      END LOOP;
      FOR i IN 1 .. coalesce(array_length(p_ges, 1), 0) LOOP
        IF p_ges_id[i] >= 1 AND coalesce(p_ges[i], 0) = 0 THEN
          DELETE FROM ges_paciente x
          WHERE x.id = p_ges_id[i] AND x.ficha_paciente = g.ficha_paciente;
        ELSIF p_ges[i] > 0 THEN
          PERFORM sp_grabagespaciente(coalesce(p_ges_id[i], 0), g.ficha_paciente, p_ges[i],
                                      p_usu_id);
        END IF;
      END LOOP;
    END IF;
  END IF;
  RETURN QUERY SELECT g.ficha_paciente, g.version, g.grabada;
END
$$;
REVOKE ALL ON FUNCTION tv_graba_ficha_paciente(integer, text, text, text, date, text, text, text,
  text, integer, integer, text, text, date, integer, integer, integer, integer, integer, text,
  text, text, text, integer, text, integer, text, text, integer, date, integer, integer, text,
  timestamp, text, text, boolean, bigint[], text[], bigint[], integer[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_graba_ficha_paciente(integer, text, text, text, date, text, text,
  text, text, integer, integer, text, text, date, integer, integer, integer, integer, integer,
  text, text, text, text, integer, text, integer, text, text, integer, date, integer, integer,
  text, timestamp, text, text, boolean, bigint[], text[], bigint[], integer[]) TO tv_usuarios;

-- The newest consultation of a network's record, as tv_consulta_de_la_ficha answers it under
-- its key, with the key: what the record shows first on opening, read with the rest of the
-- opening instead of after it. No row when the record has no consultation in that network.
CREATE FUNCTION tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text)
RETURNS TABLE(fecha_consulta timestamp, anamnesis text, examen_fisico text, indicaciones text,
              diagnostico text, motivo text, temperatura_axilar text, presion_arterial text,
              hgt text, pulso text, saturometria text, peso numeric, talla numeric, imc numeric,
              version integer, con_licencia boolean)
LANGUAGE sql STABLE AS $$
  SELECT u.fecha_consulta, d.*
  FROM (SELECT c.fecha_consulta
        FROM consultas_paciente c
        JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                             AND f.rda_nombre = p_rda::citext
        WHERE c.ficha_paciente = p_ficha
        ORDER BY c.fecha_consulta DESC
        LIMIT 1) u
  CROSS JOIN LATERAL tv_consulta_de_la_ficha(p_ficha, u.fecha_consulta, p_rda) d;
$$;
REVOKE ALL ON FUNCTION tv_ultima_consulta_de_la_ficha(integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_ultima_consulta_de_la_ficha(integer, text) TO tv_usuarios;

-- The payment forms a patient's reservations used: his reservations are found by record and by
-- RUT through their own indexes, instead of among every reservation of the professional.
CREATE INDEX IF NOT EXISTS lista_de_espera_por_ficha ON lista_de_espera (ficha_paciente)
  WHERE ficha_paciente > 0;
CREATE INDEX IF NOT EXISTS lista_de_espera_por_rut ON lista_de_espera (rut) WHERE rut > 0;

CREATE OR REPLACE FUNCTION sp_comohapagadoelpaciente(p_rut integer, p_ficha integer, p_profesional integer)
RETURNS TABLE("FECHA" date, "HORA" text, "FORMA DE PAGO" text, "Actualizacion_prevision" date, "CODIGO" integer)
LANGUAGE sql STABLE AS $$
  SELECT l.fecha_lista, to_char(l.hora, 'HH24:MI'), s.setfdp_nombre,
         coalesce(fp.actualizacion_prevision, date '1900-01-01'), s.id
  FROM ficha_paciente fp
  JOIN lista_de_espera l
    -- What the conditions below already ask, said so that the two indexes find it.
    ON ((l.ficha_paciente = p_ficha AND l.ficha_paciente > 0)
        OR (p_rut > 0 AND l.rut = p_rut AND l.rut > 0))
   AND (l.ficha_paciente = fp.ficha_paciente OR (fp.rut_paciente > 0 AND l.rut = fp.rut_paciente))
   AND (coalesce(l.rut, 0) <= 0 OR l.rut = fp.rut_paciente)
   AND (coalesce(l.ficha_paciente, 0) <= 0 OR l.ficha_paciente = fp.ficha_paciente)
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro AND c.rda_nombre = fp.rda_nombre
  JOIN set_formasdepago s ON s.id = l.codigo_prevision AND s.setfdp_login = fp.login_paciente
  WHERE fp.ficha_paciente = p_ficha AND fp.rut_paciente = p_rut
    AND coalesce(l.codigo_estado, 0) <> 9
    AND (coalesce(p_profesional, 0) <= 0 OR l.codigo_profesional = p_profesional)
  ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
$$;
