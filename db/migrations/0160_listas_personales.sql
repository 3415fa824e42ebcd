-- Each professional's own lists of medicines and clinics, beside his payment forms: the rows of
-- one login, read and changed by that login only. The national catalogues they are filled from
-- come next (0161).

CREATE TABLE set_medicamentos (
  id bigserial PRIMARY KEY,
  setmed_login citext NOT NULL,
  setmed_nombre text NOT NULL DEFAULT '',
  "Código genérico (ZGEN)" bigint NOT NULL DEFAULT 0,
  "Código comercial (ZCEN)" bigint NOT NULL DEFAULT 0
);
CREATE INDEX set_medicamentos_login ON set_medicamentos (setmed_login, setmed_nombre);

CREATE TABLE set_clinicas (
  id bigserial PRIMARY KEY,
  setcli_login citext NOT NULL,
  setcli_nombre text NOT NULL DEFAULT '',
  EstablecimientoCodigo bigint NOT NULL DEFAULT 0,
  EstablecimientoCodigoAntiguo bigint NOT NULL DEFAULT 0
);
CREATE INDEX set_clinicas_login ON set_clinicas (setcli_login, setcli_nombre);

ALTER TABLE set_medicamentos ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON set_medicamentos TO tv_usuarios
  USING (setmed_login = tv_login()) WITH CHECK (setmed_login = tv_login());
ALTER TABLE set_clinicas ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON set_clinicas TO tv_usuarios
  USING (setcli_login = tv_login()) WITH CHECK (setcli_login = tv_login());
GRANT SELECT, INSERT, UPDATE, DELETE ON set_medicamentos, set_clinicas TO tv_usuarios;
GRANT USAGE, SELECT ON SEQUENCE set_medicamentos_id_seq, set_clinicas_id_seq TO tv_usuarios;

-- The lists as the list windows show them: id, login, name, two codes (payment forms: the code
-- and how many patient records hold the form), the state "No" and where the row came from. The
-- login is the session's; a role that is no program user names it.
CREATE FUNCTION sp_mis_medicamentos(p_login text)
RETURNS TABLE ("ID" bigint, "Login" text, "Nombre del medicamento" text,
               "Código genérico (ZGEN)" bigint, "Código comercial (ZCEN)" bigint,
               "Estado" text, "Origen" text)
LANGUAGE sql STABLE AS $$
  SELECT m.id, m.setmed_login::text, m.setmed_nombre, m."Código genérico (ZGEN)",
         m."Código comercial (ZCEN)", 'No', 'Mi lista'
  FROM set_medicamentos m
  WHERE m.setmed_login = tv_login_de_sesion(p_login)
  ORDER BY m.setmed_nombre, m.id;
$$;

CREATE FUNCTION sp_mis_clinicas(p_login text)
RETURNS TABLE ("ID" bigint, "Login" text, "Nombre de Clínica/Hospital" text, "Código" bigint,
               "Código antiguo" bigint, "Estado" text, "Origen" text)
LANGUAGE sql STABLE AS $$
  SELECT c.id, c.setcli_login::text, c.setcli_nombre, c.establecimientocodigo,
         c.establecimientocodigoantiguo, 'No', 'Mi lista'
  FROM set_clinicas c
  WHERE c.setcli_login = tv_login_de_sesion(p_login)
  ORDER BY c.setcli_nombre, c.id;
$$;

CREATE FUNCTION sp_mis_formasdepago(p_login text)
RETURNS TABLE ("ID" bigint, "Login" text, "Forma de pago" text, "Código" bigint,
               "Fichas" bigint, "Estado" text, "Origen" text)
LANGUAGE sql STABLE AS $$
  SELECT f.id::bigint, f.setfdp_login::text, f.setfdp_nombre, f.setfdp_codigo::bigint,
         (SELECT count(*) FROM ficha_paciente p WHERE p.codigo_prevision = f.id), 'No', 'Mi lista'
  FROM set_formasdepago f
  WHERE f.setfdp_login = tv_login_de_sesion(p_login)
  ORDER BY f.setfdp_nombre, f.id;
$$;
