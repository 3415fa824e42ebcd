-- The file store is each network's own: a folder tree and an account of its own on the file
-- server, told only to a logged-in member of that network. The shared account of the system
-- parameters is no longer handed to anyone.

-- Each network's store: the base URL of its own folder tree (ftp://, ftps:// or file://) and
-- the account that opens it. Written by the installer (tervalon-admin almacen); no user reads
-- it: its members get their own network's row through tv_almacen_de_red.
CREATE TABLE almacenes_de_red (
  rda_id integer PRIMARY KEY REFERENCES redes_de_atencion (rda_id) ON DELETE CASCADE,
  alm_url text NOT NULL CHECK (btrim(alm_url) <> ''),
  alm_usuario text NOT NULL DEFAULT '',
  alm_clave text NOT NULL DEFAULT '',
  alm_fijado timestamptz NOT NULL DEFAULT now()
);

-- The store every network shared before each had its own: kept for the installer alone, to
-- move a network's files into its own tree (tervalon-admin traslada).
CREATE TABLE almacen_anterior (
  id smallint PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  ant_url text NOT NULL,
  ant_usuario text NOT NULL DEFAULT '',
  ant_clave text NOT NULL DEFAULT ''
);

INSERT INTO almacen_anterior (ant_url, ant_usuario, ant_clave)
SELECT par_ip_servidor_ftp, par_usuario_ftp, par_pass_ftp FROM parametros_sistema
WHERE btrim(par_ip_servidor_ftp) <> ''
ORDER BY par_id LIMIT 1;

-- The shared account's name and password leave the parameters every user reads.
UPDATE parametros_sistema SET par_usuario_ftp = '', par_pass_ftp = ''
WHERE par_usuario_ftp <> '' OR par_pass_ftp <> '';

-- Only the schema's owner reads or writes either table: no grant, and row security with a
-- policy that admits no row, should a grant ever slip in through default privileges.
REVOKE ALL ON almacenes_de_red, almacen_anterior FROM PUBLIC, tv_usuarios, tv_publico;
ALTER TABLE almacenes_de_red ENABLE ROW LEVEL SECURITY;
ALTER TABLE almacen_anterior ENABLE ROW LEVEL SECURITY;
CREATE POLICY almacenes_de_red_solo_dueno ON almacenes_de_red USING (false) WITH CHECK (false);
CREATE POLICY almacen_anterior_solo_dueno ON almacen_anterior USING (false) WITH CHECK (false);

-- The store of one of the caller's networks, after "Entrar": the caller is a user's own login
-- role (never the public login) and an active, accepted member of that network. Anything else
-- answers no row.
CREATE FUNCTION tv_almacen_de_red(p_red text)
RETURNS TABLE (alm_url text, alm_usuario text, alm_clave text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT a.alm_url, a.alm_usuario, a.alm_clave
  FROM almacenes_de_red a
  JOIN redes_de_atencion r ON r.rda_id = a.rda_id
  WHERE r.rda_nombre = p_red::citext
    AND session_user <> 'tv_publico'
    AND pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
    AND r.rda_nombre = ANY (tv_redes());
$$;
REVOKE ALL ON FUNCTION tv_almacen_de_red(text) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION tv_almacen_de_red(text) TO tv_usuarios;

-- The parameters' view no longer carries the shared account at all, whoever reads it; and
-- it is read-only: it reads with its owner's rights, so a write through it would be his.
CREATE OR REPLACE VIEW vparametros_sistema AS
SELECT par_id, par_ruta_home, par_ruta_temp, par_intervalo_timer_fichaclinica,
       par_ip_servidor_ftp, ''::text AS par_usuario_ftp, ''::text AS par_pass_ftp,
       par_ruta_imagenes, par_ruta_pdfs, par_ruta_respaldo, par_ruta_y_nombredll_acrobat,
       par_url_acrobat_reader, par_ip_servidor_de_datos, par_ip_servidor_php, par_ruta_php,
       par_url_sitio_web, par_rut_paciente, par_rut_ficticio, par_id_default_grupo_sanguineo,
       par_id_default_orientacion_sexual, par_id_default_region, par_id_default_tabaco,
       par_id_default_oh
FROM parametros_sistema;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON vparametros_sistema FROM tv_usuarios, tv_publico;
