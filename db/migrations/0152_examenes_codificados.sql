-- Coded exam orders: the exam catalogue (by type and group), the order lines of a patient and
-- the order number each login takes from its own counter (parametros_de_usuarios).

-- The catalogue, shared by every network and read-only to the program's users; its first nine
-- columns are in the order the order lines copy them. README tells how a clinic loads it.
CREATE TABLE examenes_varesco (
  tipo_examen text NOT NULL,
  grupo text NOT NULL,
  orden integer NOT NULL DEFAULT 0,
  linea text NOT NULL DEFAULT '',
  codigo_examen text NOT NULL,
  nombre_examen text NOT NULL,
  nota integer NOT NULL DEFAULT 0,
  cant_bonos integer NOT NULL DEFAULT 1,
  valor integer NOT NULL DEFAULT 0,
  activo smallint NOT NULL DEFAULT 1,
  PRIMARY KEY (tipo_examen, codigo_examen)
);
GRANT SELECT ON examenes_varesco TO tv_usuarios;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON examenes_varesco FROM tv_usuarios;

-- The catalogue rows of a type (of one group when a group is given), the rows of one group
-- next to each other.
CREATE FUNCTION sp_traeexamenesvaresco(p_grupo text, p_tipo text)
RETURNS SETOF examenes_varesco
LANGUAGE sql STABLE AS $$
  SELECT * FROM examenes_varesco e
  WHERE e.tipo_examen = p_tipo AND (coalesce(p_grupo, '') = '' OR e.grupo = p_grupo)
  ORDER BY e.grupo, e.orden, e.codigo_examen;
$$;

-- One row per exam of an order; the lines of one order share its number, date and record.
-- The number is unique per login only, so the login that took it is kept with the lines.
CREATE TABLE examenes_varesco_paciente (
  id_examen integer NOT NULL,
  correlativo integer NOT NULL CHECK (correlativo BETWEEN 0 AND 155),
  fecha_orden timestamp(0) NOT NULL,
  ficha_paciente integer NOT NULL REFERENCES ficha_paciente ON DELETE CASCADE,
  tipo_examen text NOT NULL,
  grupo text NOT NULL,
  orden integer,
  linea text,
  codigo_examen text NOT NULL,
  nombre_examen text NOT NULL,
  nota integer,
  cant_bonos integer,
  valor integer,
  activo smallint NOT NULL DEFAULT 1,
  login citext,
  PRIMARY KEY (ficha_paciente, fecha_orden, id_examen, correlativo)
);

ALTER TABLE examenes_varesco_paciente ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON examenes_varesco_paciente TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = examenes_varesco_paciente.ficha_paciente))
  WITH CHECK (EXISTS (SELECT 1 FROM ficha_paciente f
                      WHERE f.ficha_paciente = examenes_varesco_paciente.ficha_paciente));
GRANT SELECT, INSERT, UPDATE, DELETE ON examenes_varesco_paciente TO tv_usuarios;
CREATE TRIGGER examenes_varesco_paciente_sella_login
  BEFORE INSERT OR UPDATE OF login ON examenes_varesco_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_sella_usuario('login', 'login');

-- Takes the next order number of the session's login (the login passed counts only for a role
-- that is no program user): one statement, so two workstations of the same login never take
-- the same number; a login without its parameter row gets one. The number stays taken only
-- when the caller's transaction (which inserts the lines) commits.
CREATE FUNCTION sp_tomanumeroordenexamenes(p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_numero integer;
BEGIN
  INSERT INTO parametros_de_usuarios (login) VALUES (v_login) ON CONFLICT (login) DO NOTHING;
  UPDATE parametros_de_usuarios
     SET parusu_id_examenes_varesco = coalesce(parusu_id_examenes_varesco, 0) + 1
   WHERE login = v_login
  RETURNING parusu_id_examenes_varesco INTO v_numero;
  RETURN v_numero;
END
$$;
