-- Each professional's SET: the lists the record's document tab composes documents from (exams,
-- imaging studies, posologies, deadlines, surgeries with their budget, print defaults and the
-- bank account printed on a budget), and the documents issued to patients. The lists are the
-- rows of one login, read and changed by that login only; the issued documents belong to the
-- patient's record and are seen within its network.

CREATE TABLE set_examenes (
  setexa_login citext NOT NULL,
  setexa_nombre text NOT NULL DEFAULT ''
);
CREATE INDEX set_examenes_login ON set_examenes (setexa_login, setexa_nombre);

CREATE TABLE set_evaluacion (
  seteva_login citext NOT NULL,
  seteva_nombre text NOT NULL DEFAULT ''
);
CREATE INDEX set_evaluacion_login ON set_evaluacion (seteva_login, seteva_nombre);

CREATE TABLE set_posologias (
  setpos_login citext NOT NULL,
  setpos_nombre text NOT NULL DEFAULT ''
);
CREATE INDEX set_posologias_login ON set_posologias (setpos_login, setpos_nombre);

CREATE TABLE set_plazos (
  setpla_login citext NOT NULL,
  setpla_plazo text NOT NULL DEFAULT ''
);
CREATE INDEX set_plazos_login ON set_plazos (setpla_login, setpla_plazo);

-- One surgery per login and name; its three costs are whole pesos.
CREATE TABLE set_cirugias (
  setcir_login citext NOT NULL,
  setcir_nombre text NOT NULL,
  setcir_codigos text,
  setcir_hospitalizacion text,
  setcir_anestesia text,
  setcir_pabellon text,
  setcir_equipo text,
  setcir_prevision text,
  setcir_ayuno text,
  setcir_honorarios bigint NOT NULL DEFAULT 0,
  setcir_clinica bigint NOT NULL DEFAULT 0,
  setcir_protesis bigint NOT NULL DEFAULT 0,
  setcir_paquete text,
  PRIMARY KEY (setcir_login, setcir_nombre)
);

-- The print defaults: one row per login.
CREATE TABLE set_parametros (
  setpar_login citext PRIMARY KEY,
  setpar_textoevaluacion text,
  setpar_indicacionescirugia text,
  setpar_indicacionescontrol text,
  setpar_nuevo_set_automatico text NOT NULL DEFAULT 'NO'
);

-- The bank account a budget prints: one row per login. The program only reads it; the
-- clinic's administrator writes it (see the installation notes).
CREATE TABLE set_cuenta (
  setcue_login citext PRIMARY KEY,
  setcue_tipo text,
  setcue_banco text,
  setcue_numero text,
  setcue_titular text,
  setcue_rut text,
  setcue_email text
);

DO $$
DECLARE
  t text;
  c text;
BEGIN
  FOR t, c IN VALUES ('set_examenes', 'setexa_login'), ('set_evaluacion', 'seteva_login'),
                     ('set_posologias', 'setpos_login'), ('set_plazos', 'setpla_login'),
                     ('set_cirugias', 'setcir_login'), ('set_parametros', 'setpar_login'),
                     ('set_cuenta', 'setcue_login')
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY propias ON %I TO tv_usuarios '
                   'USING (%2$I = (SELECT tv_login())) WITH CHECK (%2$I = (SELECT tv_login()))',
                   t, c);
  END LOOP;
END
$$;
GRANT SELECT, INSERT, UPDATE, DELETE
  ON set_examenes, set_evaluacion, set_posologias, set_plazos, set_cirugias, set_parametros
  TO tv_usuarios;
GRANT SELECT ON set_cuenta TO tv_usuarios;

-- The lists as the SET editor and the document tab read them.
CREATE VIEW vset_examenes WITH (security_invoker = true) AS
  SELECT setexa_login, setexa_nombre FROM set_examenes;
CREATE VIEW vset_evaluacion WITH (security_invoker = true) AS
  SELECT seteva_login, seteva_nombre FROM set_evaluacion;
CREATE VIEW vset_posologias WITH (security_invoker = true) AS
  SELECT setpos_login, setpos_nombre FROM set_posologias;
CREATE VIEW vset_plazos WITH (security_invoker = true) AS
  SELECT setpla_login, setpla_plazo FROM set_plazos;
CREATE VIEW vset_cirugias WITH (security_invoker = true) AS
  SELECT setcir_login, setcir_nombre, setcir_codigos, setcir_hospitalizacion, setcir_anestesia,
         setcir_pabellon, setcir_equipo, setcir_prevision, setcir_ayuno, setcir_honorarios,
         setcir_clinica, setcir_protesis, setcir_paquete
  FROM set_cirugias;
CREATE VIEW vset_parametros WITH (security_invoker = true) AS
  SELECT setpar_login, setpar_textoevaluacion, setpar_indicacionescirugia,
         setpar_indicacionescontrol, setpar_nuevo_set_automatico
  FROM set_parametros;
CREATE VIEW vset_cuenta WITH (security_invoker = true) AS
  SELECT setcue_login, setcue_tipo, setcue_banco, setcue_numero, setcue_titular, setcue_rut,
         setcue_email
  FROM set_cuenta;
-- The personal lists of medicines and clinics are made by a later file (0160) on a new
-- database, so what reads them here goes through PL/pgSQL, whose statements are resolved when
-- they first run. The views run with the reader's rights, so the lists' row policies hold.
CREATE FUNCTION tv_set_medicamentos()
RETURNS TABLE (id bigint, setmed_login citext, setmed_nombre text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY SELECT m.id, m.setmed_login, m.setmed_nombre FROM set_medicamentos m;
END;
$$;
CREATE FUNCTION tv_set_clinicas()
RETURNS TABLE (id bigint, setcli_login citext, setcli_nombre text, establecimientocodigo bigint,
               establecimientocodigoantiguo bigint)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY SELECT c.id, c.setcli_login, c.setcli_nombre, c.establecimientocodigo,
                      c.establecimientocodigoantiguo
               FROM set_clinicas c;
END;
$$;
CREATE VIEW vset_medicamentos WITH (security_invoker = true) AS
  SELECT * FROM tv_set_medicamentos();
CREATE VIEW vset_clinicas WITH (security_invoker = true) AS
  SELECT * FROM tv_set_clinicas();
GRANT SELECT ON vset_examenes, vset_evaluacion, vset_posologias, vset_plazos, vset_cirugias,
  vset_parametros, vset_cuenta, vset_medicamentos, vset_clinicas TO tv_usuarios;

-- The choices of the document tab's lists, in name order. The login is the session's; a role
-- that is no program user names it.
CREATE FUNCTION sp_traesetcirugias(p_login text)
RETURNS TABLE (setcir_nombre text)
LANGUAGE sql STABLE AS $$
  SELECT c.setcir_nombre FROM set_cirugias c
  WHERE c.setcir_login = tv_login_de_sesion(p_login) ORDER BY c.setcir_nombre;
$$;

CREATE FUNCTION sp_traesetclinicas(p_login text)
RETURNS TABLE (setcli_nombre text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY SELECT c.setcli_nombre FROM set_clinicas c
               WHERE c.setcli_login = tv_login_de_sesion(p_login)
               ORDER BY c.setcli_nombre, c.id;
END;
$$;

CREATE FUNCTION sp_traesetmedicamentos(p_login text)
RETURNS TABLE (setmed_nombre text)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY SELECT m.setmed_nombre FROM set_medicamentos m
               WHERE m.setmed_login = tv_login_de_sesion(p_login)
               ORDER BY m.setmed_nombre, m.id;
END;
$$;

CREATE FUNCTION sp_traesetposologias(p_login text)
RETURNS TABLE (setpos_nombre text)
LANGUAGE sql STABLE AS $$
  SELECT p.setpos_nombre FROM set_posologias p
  WHERE p.setpos_login = tv_login_de_sesion(p_login) ORDER BY p.setpos_nombre;
$$;

CREATE FUNCTION sp_traesetplazos(p_login text)
RETURNS TABLE (setpla_plazo text)
LANGUAGE sql STABLE AS $$
  SELECT p.setpla_plazo FROM set_plazos p
  WHERE p.setpla_login = tv_login_de_sesion(p_login) ORDER BY p.setpla_plazo;
$$;

-- The SET editor's medicine: the login's medicine of that id and former name is renamed; id 0
-- (or an id and name that are not one of the login's medicines) adds the name unless the login
-- has it already. A stored name never holds a single quote. Answers the medicine's id.
CREATE FUNCTION sp_graba_set_medicamentos(p_login text, p_id bigint, p_nombre_anterior text,
                                          p_nombre text)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_nombre text := replace(coalesce(p_nombre, ''), '''', '.');
  v_id bigint;
BEGIN
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE set_medicamentos SET setmed_nombre = v_nombre
    WHERE id = p_id AND setmed_login = v_login
      AND setmed_nombre = replace(coalesce(p_nombre_anterior, ''), '''', '.')
    RETURNING id INTO v_id;
    IF v_id IS NOT NULL THEN
      RETURN v_id;
    END IF;
  END IF;
  SELECT id INTO v_id FROM set_medicamentos
  WHERE setmed_login = v_login AND setmed_nombre = v_nombre ORDER BY id LIMIT 1;
  IF v_id IS NULL THEN
    INSERT INTO set_medicamentos (setmed_login, setmed_nombre) VALUES (v_login, v_nombre)
    RETURNING id INTO v_id;
  END IF;
  RETURN v_id;
END;
$$;

-- The SET editor's clinic: id 0 (or an id that is not one of the login's clinics) adds it;
-- otherwise the name and codes of the clinic of that id change. The former code comes as the
-- label's text: its leading number, 0 when it has none. Answers the clinic's id.
CREATE FUNCTION sp_graba_set_clinicas(p_id bigint, p_login text, p_nombre text, p_codigo bigint,
                                      p_codigo_antiguo text)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_nombre text := replace(coalesce(p_nombre, ''), '''', '.');
  v_antiguo bigint := coalesce(nullif(substring(trim(coalesce(p_codigo_antiguo, ''))
                                                from '^[0-9]{1,18}'), '')::bigint, 0);
  v_id bigint;
BEGIN
  IF coalesce(p_id, 0) <> 0 THEN
    UPDATE set_clinicas
    SET setcli_nombre = v_nombre, establecimientocodigo = coalesce(p_codigo, 0),
        establecimientocodigoantiguo = v_antiguo
    WHERE id = p_id AND setcli_login = v_login
    RETURNING id INTO v_id;
    IF v_id IS NOT NULL THEN
      RETURN v_id;
    END IF;
  END IF;
  INSERT INTO set_clinicas (setcli_login, setcli_nombre, establecimientocodigo,
                            establecimientocodigoantiguo)
  VALUES (v_login, v_nombre, coalesce(p_codigo, 0), v_antiguo)
  RETURNING id INTO v_id;
  RETURN v_id;
END;
$$;

-- ---- Documents issued to a patient -------------------------------------------------------------

-- One item of an issued document: the record, the consultation it belongs to, who issued it,
-- the kind and the item. An item is stored once per consultation, issuer, kind and name: a
-- re-issue or the consultation's save replaces it.
CREATE TABLE set_paciente (
  set_id serial PRIMARY KEY,
  set_ficha_paciente integer NOT NULL,
  set_fecha_consulta timestamp NOT NULL,
  set_login citext NOT NULL,
  set_tipo text NOT NULL,
  set_nombre text NOT NULL DEFAULT '',
  set_aclaracion text NOT NULL DEFAULT '',
  set_glosa text NOT NULL DEFAULT '',
  UNIQUE (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo, set_nombre)
);

ALTER TABLE set_paciente ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON set_paciente TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = set_paciente.set_ficha_paciente))
  WITH CHECK (set_login = (SELECT tv_login())
              AND EXISTS (SELECT 1 FROM ficha_paciente f
                          WHERE f.ficha_paciente = set_paciente.set_ficha_paciente));
GRANT SELECT, INSERT, UPDATE ON set_paciente TO tv_usuarios;
GRANT USAGE, SELECT ON SEQUENCE set_paciente_set_id_seq TO tv_usuarios;

-- The issued items with the name of the professional who issued them.
CREATE VIEW vset_paciente WITH (security_invoker = true) AS
  SELECT s.set_id, s.set_ficha_paciente, s.set_fecha_consulta, s.set_login, s.set_tipo,
         s.set_nombre, s.set_aclaracion, s.set_glosa, u.nombre AS nombre_profesional
  FROM set_paciente s
  LEFT JOIN usuarios u ON u.login = s.set_login;
GRANT SELECT ON vset_paciente TO tv_usuarios;

-- Stores one item, as an upsert on its key. The issuer is the session's login. Answers the
-- item's id.
CREATE FUNCTION sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp, p_login text,
                                    p_tipo text, p_nombre text, p_aclaracion text,
                                    p_glosa text)
RETURNS integer
LANGUAGE sql AS $$
  INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo,
                            set_nombre, set_aclaracion, set_glosa)
  VALUES (p_ficha, p_fecha_consulta, tv_login_de_sesion(p_login), p_tipo,
          coalesce(p_nombre, ''), coalesce(p_aclaracion, ''), coalesce(p_glosa, ''))
  ON CONFLICT (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo, set_nombre)
  DO UPDATE SET set_aclaracion = EXCLUDED.set_aclaracion, set_glosa = EXCLUDED.set_glosa
  RETURNING set_id;
$$;

-- The kinds of the documents issued to a record, for the history's filter.
CREATE FUNCTION sp_traetiposetpaciente(p_ficha integer)
RETURNS TABLE (set_tipo text)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT s.set_tipo FROM set_paciente s
  WHERE s.set_ficha_paciente = p_ficha ORDER BY s.set_tipo;
$$;
