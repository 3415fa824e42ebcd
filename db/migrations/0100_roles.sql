-- Every program user is a PostgreSQL login role of its own, member of the group role
-- tv_usuarios, and the server checks its password (SCRAM). The settings file names only
-- tv_publico, which reaches what comes before "Entrar" and the account requests.
--
-- Roles belong to the whole cluster, so a user's role name carries this database's oid: two
-- databases in one cluster (a clinic's test copy, the tests' own databases) never share one.
-- The password column of usuarios is only a slot through which a SCRAM verifier computed on
-- the client reaches the role; it is emptied at once and never holds a password or a hash.

DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tv_usuarios') THEN
    CREATE ROLE tv_usuarios NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tv_publico') THEN
    -- Its password is set at installation, never by a file of the repository.
    CREATE ROLE tv_publico LOGIN;
  END IF;
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tv_cuentas') THEN
    CREATE ROLE tv_cuentas NOLOGIN CREATEROLE;
  END IF;
END
$$;

GRANT tv_usuarios TO tv_cuentas WITH ADMIN OPTION;
-- The migrator hands functions to tv_cuentas below, which needs membership for the while.
CREATE TEMPORARY TABLE migrador_en_cuentas ON COMMIT DROP AS
SELECT NOT pg_has_role(current_user, 'tv_cuentas', 'MEMBER') AS agregado;
DO $$
BEGIN
  IF (SELECT agregado FROM migrador_en_cuentas) THEN
    EXECUTE format('GRANT tv_cuentas TO %I', current_user);
  END IF;
END
$$;

ALTER TABLE usuarios ADD COLUMN rol text UNIQUE;
-- Set by the database alone: the account's login role has had a password.
ALTER TABLE usuarios ADD COLUMN con_clave boolean NOT NULL DEFAULT false;

-- No hash stays: logins are checked by the server from now on, and every account gets its
-- password again through a verifier (the demo loader and the windows do so).
UPDATE usuarios SET clave = '';

CREATE FUNCTION tv_nombre_de_rol(p_usu_id integer)
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT 'tv' || d.oid::text || '_u' || p_usu_id::text
  FROM pg_database d WHERE d.datname = current_database();
$$;

-- Who may give an existing account a new password: the server's administrator, the account
-- itself, or an administrator of the roles window in a network the account belongs to.
CREATE FUNCTION tv_puede_fijar_clave(p_rol text, p_login citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user)
      OR p_rol = session_user
      OR EXISTS (
        SELECT 1
        FROM usuarios a
        JOIN redes_de_atencion_usuario ra ON ra.login = a.login
        JOIN redes_de_atencion_usuario rb ON rb.rda_nombre = ra.rda_nombre AND rb.login = p_login
        WHERE a.rol = session_user AND COALESCE(sp_nivelenformulario(a.login, 'FRusuarios'), 0) > 3)
      -- The reset page inside sp_restablececlave, which names the request's token: only one
      -- who knows an unused token in time for this address gets here.
      OR EXISTS (
        SELECT 1 FROM recuperaciones_de_contrasena r
        WHERE r.recup_email = p_login AND r.recup_usado IS NULL AND r.recup_expira > now()
          AND r.recup_codigo = NULLIF(current_setting('tervalon.restablecimiento', true), ''));
$$;

-- Creates the login role of a new account and turns a verifier written to the password
-- column into the role's password. Anything else written there (no password yet) leaves the
-- role without one, so nobody can log in with it.
CREATE FUNCTION tv_cuenta_de_usuario()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_verificador text := NULLIF(NEW.clave, '');
BEGIN
  IF v_verificador IS NOT NULL AND v_verificador !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    v_verificador := NULL;
  END IF;
  NEW.clave := '';
  IF TG_OP = 'INSERT' THEN
    NEW.rol := tv_nombre_de_rol(NEW.usu_id);
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = NEW.rol) THEN
      EXECUTE format('CREATE ROLE %I LOGIN IN ROLE tv_usuarios', NEW.rol);
    ELSE
      -- A role left behind by a dropped database with the same oid: start it afresh.
      EXECUTE format('ALTER ROLE %I LOGIN PASSWORD NULL', NEW.rol);
      EXECUTE format('GRANT tv_usuarios TO %I', NEW.rol);
    END IF;
    NEW.con_clave := false;
  ELSE
    NEW.rol := OLD.rol;
    NEW.con_clave := OLD.con_clave;
    -- The first password of an account made earlier in this same transaction (the demo
    -- loader, an account window writing the row and then its password) needs no more rights.
    IF v_verificador IS NOT NULL AND NOT (
        (NOT OLD.con_clave AND (SELECT u.xmin FROM usuarios u WHERE u.usu_id = OLD.usu_id)::text::bigint
           = pg_current_xact_id()::text::bigint % 4294967296)
        OR tv_puede_fijar_clave(OLD.rol, OLD.login)) THEN
      RAISE EXCEPTION 'No estás autorizado para cambiar la contraseña de otro usuario.'
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  IF v_verificador IS NOT NULL THEN
    EXECUTE format('ALTER ROLE %I PASSWORD %L', NEW.rol, v_verificador);
    NEW.con_clave := true;
  END IF;
  RETURN NEW;
END
$$;

CREATE FUNCTION tv_baja_de_cuenta()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF OLD.rol IS NOT NULL THEN
    EXECUTE format('DROP ROLE IF EXISTS %I', OLD.rol);
  END IF;
  RETURN OLD;
END
$$;

-- The reset page hands a SCRAM verifier now: the login role gets it as its password.
CREATE OR REPLACE FUNCTION sp_restablececlave(p_token text, p_clave_hash text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r recuperaciones_de_contrasena;
BEGIN
  IF p_clave_hash IS NULL OR left(p_clave_hash, 14) <> 'SCRAM-SHA-256$' THEN
    RETURN 2;
  END IF;
  SELECT * INTO r FROM recuperaciones_de_contrasena
  WHERE recup_codigo = encode(digest(coalesce(p_token, ''), 'sha256'), 'hex')
  FOR UPDATE;
  IF NOT FOUND OR r.recup_usado IS NOT NULL OR r.recup_expira <= now() THEN
    RETURN 0;
  END IF;
  PERFORM set_config('tervalon.restablecimiento', r.recup_codigo, true);
  UPDATE usuarios SET clave = p_clave_hash WHERE login = r.recup_email;
  PERFORM set_config('tervalon.restablecimiento', '', true);
  UPDATE recuperaciones_de_contrasena
  SET recup_usado = now(),
      recup_exitoso = CASE WHEN recup_id = r.recup_id THEN 1 ELSE recup_exitoso END
  WHERE recup_email = r.recup_email AND recup_usado IS NULL;
  RETURN 1;
END
$$;

-- "Entrar", as the public role: the login role of an account of that network, or nothing
-- when there is no such account.
CREATE FUNCTION tv_rol_de_login(p_login text, p_red text)
RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT u.rol FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.login = p_login::citext AND ru.rda_nombre = p_red::citext;
$$;

-- The role creating functions belong to the role that may create roles; they run nothing
-- the caller chooses. PostgreSQL 15 gives CREATE on public to the owner only.
DO $$
BEGIN
  EXECUTE 'GRANT CREATE ON SCHEMA public TO tv_cuentas';
  ALTER FUNCTION tv_cuenta_de_usuario() OWNER TO tv_cuentas;
  ALTER FUNCTION tv_baja_de_cuenta() OWNER TO tv_cuentas;
  EXECUTE 'REVOKE CREATE ON SCHEMA public FROM tv_cuentas';
  -- The migrator is no member of the users' group (nor checked as one).
  IF (SELECT agregado FROM migrador_en_cuentas) THEN
    EXECUTE format('REVOKE tv_cuentas FROM %I', current_user);
  END IF;
END
$$;
-- The trigger functions read what they check through the definer's rights.
GRANT SELECT ON usuarios, redes_de_atencion_usuario, permisos, recuperaciones_de_contrasena
  TO tv_cuentas;
GRANT EXECUTE ON FUNCTION tv_nombre_de_rol(integer), tv_puede_fijar_clave(text, citext)
  TO tv_cuentas;

CREATE TRIGGER usuarios_cuenta BEFORE INSERT OR UPDATE ON usuarios
  FOR EACH ROW EXECUTE FUNCTION tv_cuenta_de_usuario();
CREATE TRIGGER usuarios_baja AFTER DELETE ON usuarios
  FOR EACH ROW EXECUTE FUNCTION tv_baja_de_cuenta();

-- The system parameters before "Entrar" are read by the public role: the FTP password is
-- shown only to a logged-in user.
CREATE OR REPLACE VIEW vparametros_sistema AS
SELECT par_id, par_ruta_home, par_ruta_temp, par_intervalo_timer_fichaclinica,
       par_ip_servidor_ftp, par_usuario_ftp,
       CASE WHEN pg_has_role(session_user, 'tv_usuarios', 'MEMBER') THEN par_pass_ftp ELSE ''
       END AS par_pass_ftp,
       par_ruta_imagenes, par_ruta_pdfs, par_ruta_respaldo, par_ruta_y_nombredll_acrobat,
       par_url_acrobat_reader, par_ip_servidor_de_datos, par_ip_servidor_php, par_ruta_php,
       par_url_sitio_web, par_rut_paciente, par_rut_ficticio, par_id_default_grupo_sanguineo,
       par_id_default_orientacion_sexual, par_id_default_region, par_id_default_tabaco,
       par_id_default_oh
FROM parametros_sistema;

-- ---- Grants ----------------------------------------------------------------------------------
-- Nothing of the schema is open to every role of the cluster.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC;
-- Our own functions only: the extensions' (citext comparisons among them) stay usable.
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN
    SELECT p.oid::regprocedure FROM pg_proc p
    WHERE p.pronamespace = 'public'::regnamespace
      AND NOT EXISTS (SELECT 1 FROM pg_depend d
                      WHERE d.classid = 'pg_proc'::regclass AND d.objid = p.oid
                        AND d.deptype = 'e')
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO tv_usuarios', f);
  END LOOP;
END
$$;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

-- The program's users. Which rows they reach is narrowed by the row policies.
GRANT USAGE ON SCHEMA public TO tv_usuarios, tv_publico;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO tv_usuarios;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO tv_usuarios;
ALTER DEFAULT PRIVILEGES GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO tv_usuarios;
ALTER DEFAULT PRIVILEGES GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO tv_usuarios;
ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON FUNCTIONS TO tv_usuarios;
-- Only the reset pages' login and the installer use these.
REVOKE EXECUTE ON FUNCTION sp_emitetokenrecuperacion(text) FROM tv_usuarios;
REVOKE EXECUTE ON FUNCTION sp_restablececlave(text, text) FROM tv_usuarios;
-- Nobody but the migrator records schema versions or demo loads.
REVOKE INSERT, UPDATE, DELETE ON esquema_version, demo_cargada FROM tv_usuarios;
-- The migrator's own checks.
REVOKE ALL ON FUNCTION tv_cuenta_de_usuario(), tv_baja_de_cuenta() FROM tv_usuarios;

-- The public role: the network check, the start-up parameters, the lookup of a login's role.
GRANT SELECT ON redes_de_atencion, vparametros_sistema, parametros_sintonia TO tv_publico;
GRANT EXECUTE ON FUNCTION tv_rol_de_login(text, text) TO tv_publico;
