-- The MAI catalogue of health services the SET editor's exam search picks from, and the dated
-- exam results a professional records for a patient from his SET exams.

-- ---- MAI catalogue ------------------------------------------------------------------------------
-- One row per code of the catalogue: a group's own row has sub_grupo 0 and presta 0, a
-- subgroup's own row presta 0, and the services proper presta above 0 (code 0301045 is group 3,
-- subgroup 1, service 45). The same for every network, replaced only by the installer
-- (tervalon-admin catalogo prestaciones_mai).
CREATE TABLE prestaciones_mai (
  grupo integer NOT NULL,
  sub_grupo integer NOT NULL,
  presta integer NOT NULL,
  glosa text NOT NULL,
  PRIMARY KEY (grupo, sub_grupo, presta)
);
ALTER TABLE prestaciones_mai ENABLE ROW LEVEL SECURITY;
CREATE POLICY todos_leen ON prestaciones_mai FOR SELECT TO tv_usuarios USING (true);
GRANT SELECT ON prestaciones_mai TO tv_usuarios;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON prestaciones_mai FROM tv_usuarios;

CREATE VIEW vgrupo_de_examenes_mai WITH (security_invoker = true) AS
  SELECT m.grupo, m.glosa FROM prestaciones_mai m WHERE m.sub_grupo = 0 AND m.presta = 0;
CREATE VIEW vsubgrupo_de_examenes_mai WITH (security_invoker = true) AS
  SELECT m.grupo, m.sub_grupo, m.glosa FROM prestaciones_mai m
  WHERE m.sub_grupo > 0 AND m.presta = 0;
GRANT SELECT ON vgrupo_de_examenes_mai, vsubgrupo_de_examenes_mai TO tv_usuarios;

-- ---- Exam results -------------------------------------------------------------------------------
-- Each result belongs to the login that recorded it: nobody else sees, changes or deletes it.
CREATE TABLE set_resultado_examenes (
  set_id bigserial PRIMARY KEY,
  set_login citext NOT NULL DEFAULT tv_login(),
  set_ficha_paciente bigint NOT NULL,
  set_fecha_examen date NOT NULL,
  set_examen text NOT NULL,
  set_resultado text NOT NULL
);
CREATE INDEX set_resultado_examenes_ficha
  ON set_resultado_examenes (set_login, set_ficha_paciente);
ALTER TABLE set_resultado_examenes ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON set_resultado_examenes TO tv_usuarios
  USING (set_login = tv_login()) WITH CHECK (set_login = tv_login());
GRANT SELECT, INSERT, UPDATE, DELETE ON set_resultado_examenes TO tv_usuarios;
GRANT USAGE, SELECT ON SEQUENCE set_resultado_examenes_set_id_seq TO tv_usuarios;

CREATE VIEW vset_resultado_examenes WITH (security_invoker = true) AS
  SELECT r.set_id, r.set_login, r.set_ficha_paciente, r.set_fecha_examen, r.set_examen,
         r.set_resultado
  FROM set_resultado_examenes r;
GRANT SELECT ON vset_resultado_examenes TO tv_usuarios;
