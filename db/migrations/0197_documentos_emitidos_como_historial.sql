-- Issued documents are history: every issue is kept as it was issued, beside the earlier ones
-- of the same consultation, with the text that went to the sheet, so that a reprint gives
-- the same paper again.
--
-- * An issue groups the items stored by one print (or by one save of the consultation) under
--   a number of its own, `set_emision`, and each of its items carries the issued text,
--   `set_texto`. Items stored before this change have neither.
-- * Storing an item always adds a row: two issues of one document in one consultation are two
--   issues, and two lines of one document under the same name (two free texts of a
--   prescription) are two items.

ALTER TABLE set_paciente
  DROP CONSTRAINT set_paciente_set_ficha_paciente_set_fecha_consulta_set_logi_key;
ALTER TABLE set_paciente ADD COLUMN set_emision integer, ADD COLUMN set_texto text;
CREATE INDEX set_paciente_ficha ON set_paciente (set_ficha_paciente, set_fecha_consulta);
CREATE INDEX set_paciente_emision ON set_paciente (set_emision) WHERE set_emision IS NOT NULL;

-- The numbers of the issues; a user takes the next one and nothing else.
CREATE SEQUENCE set_paciente_emision_seq;
REVOKE ALL ON SEQUENCE set_paciente_emision_seq FROM PUBLIC, tv_usuarios, tv_publico;
GRANT USAGE ON SEQUENCE set_paciente_emision_seq TO tv_usuarios;

-- A new issue's number.
CREATE FUNCTION sp_nuevaemisionset()
RETURNS integer
LANGUAGE sql AS $$
  SELECT nextval('set_paciente_emision_seq')::integer;
$$;
REVOKE ALL ON FUNCTION sp_nuevaemisionset() FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION sp_nuevaemisionset() TO tv_usuarios;

-- Stores one item of an issue with the issue's text. The issuer is the session's login (the
-- author trigger stamps it whatever is sent). Answers the item's id.
CREATE FUNCTION sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp, p_login text,
                                    p_tipo text, p_nombre text, p_aclaracion text,
                                    p_glosa text, p_emision integer, p_texto text)
RETURNS integer
LANGUAGE sql AS $$
  INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo,
                            set_nombre, set_aclaracion, set_glosa, set_emision, set_texto)
  VALUES (p_ficha, p_fecha_consulta, tv_login_de_sesion(p_login), p_tipo,
          coalesce(p_nombre, ''), coalesce(p_aclaracion, ''), coalesce(p_glosa, ''),
          p_emision, p_texto)
  RETURNING set_id;
$$;
REVOKE ALL ON FUNCTION sp_grabasetpaciente(integer, timestamp, text, text, text, text, text,
                                           integer, text) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION sp_grabasetpaciente(integer, timestamp, text, text, text, text, text,
                                              integer, text) TO tv_usuarios;

-- The item alone, outside any issue: added like any other, never over an earlier one.
CREATE OR REPLACE FUNCTION sp_grabasetpaciente(p_ficha integer, p_fecha_consulta timestamp,
                                               p_login text, p_tipo text, p_nombre text,
                                               p_aclaracion text, p_glosa text)
RETURNS integer
LANGUAGE sql AS $$
  SELECT sp_grabasetpaciente(p_ficha, p_fecha_consulta, p_login, p_tipo, p_nombre,
                             p_aclaracion, p_glosa, NULL, NULL);
$$;

-- The history reads each item with its issue and the issued text.
CREATE OR REPLACE VIEW vset_paciente WITH (security_invoker = true) AS
  SELECT s.set_id, s.set_ficha_paciente, s.set_fecha_consulta, s.set_login, s.set_tipo,
         s.set_nombre, s.set_aclaracion, s.set_glosa, u.nombre AS nombre_profesional,
         s.set_emision, s.set_texto
  FROM set_paciente s
  LEFT JOIN usuarios u ON u.login = s.set_login;

-- Numbers inside a text count by their value where text and numbers mix in a list ("por 3
-- días" before "por 10 días"): each run of digits is compared as a number. The deadlines go
-- in that order.
CREATE FUNCTION tv_orden_natural(p_texto text)
RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT coalesce(string_agg(CASE WHEN m[1] ~ '^[0-9]'
                                  THEN lpad(ltrim(m[1], '0'), 20, '0')
                                  ELSE lower(m[1]) END, '' ORDER BY n), '')
  FROM regexp_matches(coalesce(p_texto, ''), '[0-9]+|[^0-9]+', 'g') WITH ORDINALITY AS x(m, n);
$$;

CREATE OR REPLACE FUNCTION sp_traesetplazos(p_login text)
RETURNS TABLE (setpla_plazo text)
LANGUAGE sql STABLE AS $$
  SELECT p.setpla_plazo FROM set_plazos p
  WHERE p.setpla_login = tv_login_de_sesion(p_login)
  ORDER BY tv_orden_natural(p.setpla_plazo), p.setpla_plazo;
$$;
