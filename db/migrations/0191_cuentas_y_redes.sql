-- Accounts, networks and rights, so that one server holds many care networks safely:
--   * the registration steps after an account's row trust only a record the account trigger
--     writes when it creates the row, never anything a user can write to his own rows;
--   * networks, levels and role templates are read-only to users: networks are made only at
--     registration (or by the installer), and no window changes them afterwards;
--   * permission rows belong to a network: a right in one network gives nothing in another;
--   * login role names are random, so nobody derives one from an account's number.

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

-- ---- Accounts created in this transaction ------------------------------------------------------
-- Written only by the account trigger when it creates an account: the registration's later
-- steps (its network, parameters, folders and join request) are open to the transaction that
-- created the account, and to nothing a user can write afterwards.
-- Transaction ids are unique only within one cluster's life: the server's start time keeps a
-- restored copy's rows from matching a new cluster's transactions.
CREATE TABLE cuentas_de_la_transaccion (
  login citext PRIMARY KEY,
  transaccion xid8 NOT NULL,
  arranque timestamptz NOT NULL DEFAULT pg_postmaster_start_time()
);
REVOKE ALL ON cuentas_de_la_transaccion FROM PUBLIC, tv_usuarios, tv_publico;
GRANT SELECT, INSERT, UPDATE, DELETE ON cuentas_de_la_transaccion TO tv_cuentas;
ALTER TABLE cuentas_de_la_transaccion ENABLE ROW LEVEL SECURITY;
CREATE POLICY del_gestor ON cuentas_de_la_transaccion TO tv_cuentas USING (true)
  WITH CHECK (true);

CREATE OR REPLACE FUNCTION tv_cuenta_nueva(p_login text)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM cuentas_de_la_transaccion c
                 WHERE c.login = p_login::citext
                   AND c.transaccion = pg_current_xact_id_if_assigned()
                   AND c.arranque = pg_postmaster_start_time());
$$;
REVOKE ALL ON FUNCTION tv_cuenta_nueva(text) FROM PUBLIC, tv_usuarios, tv_publico;
GRANT EXECUTE ON FUNCTION tv_cuenta_nueva(text) TO tv_cuentas;

-- ---- Login role names ------------------------------------------------------------------------
-- This database's oid keeps two databases of one cluster apart; the rest is random.
DROP FUNCTION tv_nombre_de_rol(integer);
CREATE FUNCTION tv_nombre_de_rol()
RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
  v text;
BEGIN
  LOOP
    SELECT 'tv' || d.oid::text || '_' || left(replace(gen_random_uuid()::text, '-', ''), 12)
      INTO v
    FROM pg_database d WHERE d.datname = current_database();
    EXIT WHEN NOT EXISTS (SELECT FROM pg_roles WHERE rolname = v);
  END LOOP;
  RETURN v;
END
$$;
REVOKE ALL ON FUNCTION tv_nombre_de_rol() FROM PUBLIC, tv_usuarios, tv_publico;
GRANT EXECUTE ON FUNCTION tv_nombre_de_rol() TO tv_cuentas;

-- Existing login roles take a random name (their SCRAM verifiers survive the rename).
ALTER TABLE usuarios DISABLE TRIGGER usuarios_cuenta;
DO $$
DECLARE
  r record;
  v text;
BEGIN
  FOR r IN SELECT usu_id, rol FROM usuarios WHERE rol IS NOT NULL ORDER BY usu_id LOOP
    v := tv_nombre_de_rol();
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = r.rol) THEN
      EXECUTE format('ALTER ROLE %I RENAME TO %I', r.rol, v);
    ELSE
      EXECUTE format('CREATE ROLE %I LOGIN IN ROLE tv_usuarios', v);
      UPDATE usuarios SET con_clave = false WHERE usu_id = r.usu_id;
    END IF;
    UPDATE usuarios SET rol = v WHERE usu_id = r.usu_id;
  END LOOP;
END
$$;
ALTER TABLE usuarios ENABLE TRIGGER usuarios_cuenta;

-- ---- Permission rows by network ---------------------------------------------------------------
ALTER TABLE permisos ADD COLUMN rda_nombre citext;
-- Each login's rows are copied to every network it belongs to, in the same order.
INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
SELECT p.login, p.nombre_formulario, p.codigo_nivel, ru.rda_nombre
FROM permisos p
JOIN redes_de_atencion_usuario ru ON ru.login = p.login
WHERE p.rda_nombre IS NULL
ORDER BY ru.rda_nombre, p.id;
DELETE FROM permisos WHERE rda_nombre IS NULL;
ALTER TABLE permisos ALTER COLUMN rda_nombre SET NOT NULL;
CREATE INDEX permisos_login_red ON permisos (login, rda_nombre, nombre_formulario);

-- The installer's rows without a network (a demo load, a fixture) go to the login's only
-- network; with several, the network must be named.
CREATE FUNCTION tv_red_de_permiso()
RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  v_redes citext[];
BEGIN
  IF NEW.rda_nombre IS NULL THEN
    SELECT array_agg(ru.rda_nombre) INTO v_redes
    FROM redes_de_atencion_usuario ru WHERE ru.login = NEW.login;
    IF cardinality(v_redes) = 1 THEN
      NEW.rda_nombre := v_redes[1];
    ELSE
      RAISE EXCEPTION 'El permiso de % debe nombrar la red de atención.', NEW.login
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_red_de_permiso() FROM PUBLIC, tv_usuarios, tv_publico;
CREATE TRIGGER permisos_red BEFORE INSERT ON permisos
  FOR EACH ROW EXECUTE FUNCTION tv_red_de_permiso();

CREATE OR REPLACE VIEW vpermisosniveles WITH (security_invoker = true) AS
SELECT p.id, p.login, p.nombre_formulario, p.codigo_nivel, n.nombre_nivel, p.rda_nombre
FROM permisos p
JOIN niveles n ON n.codigo_nivel = p.codigo_nivel;
REVOKE ALL ON vpermisosniveles FROM tv_usuarios;
GRANT SELECT ON vpermisosniveles TO tv_usuarios;

-- The level of a login in a window, in one network.
CREATE FUNCTION sp_nivelenformulario(p_login text, p_formulario text, p_red text)
RETURNS integer
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
  SELECT p.codigo_nivel FROM permisos p
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
    AND p.rda_nombre = p_red::citext
  ORDER BY p.id LIMIT 1;
$$;
REVOKE ALL ON FUNCTION sp_nivelenformulario(text, text, text) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION sp_nivelenformulario(text, text, text) TO tv_usuarios;

-- Without a network named, a level counts only when the login has that same level in every
-- network where he has the window: a right held in one network alone counts in none.
CREATE OR REPLACE FUNCTION sp_nivelenformulario(p_login text, p_formulario text)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN count(DISTINCT x.codigo_nivel) = 1 THEN min(x.codigo_nivel) END
  FROM (SELECT DISTINCT ON (p.rda_nombre) p.codigo_nivel FROM permisos p
        WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
        ORDER BY p.rda_nombre, p.id) x;
$$;

-- A user reads his own permission rows and those of the networks he is in.
DROP POLICY de_mis_redes ON permisos;
CREATE POLICY de_mis_redes ON permisos FOR SELECT TO tv_usuarios
  USING (login = (SELECT tv_login()) OR rda_nombre = ANY ((SELECT tv_redes())::citext[]));

-- ---- Who administers what, network by network -------------------------------------------------
-- The session's user administers accounts in this network: he is an active member and an
-- administrator of the users' window there.
CREATE OR REPLACE FUNCTION tv_administra_red(p_red citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(p_red = ANY (tv_redes()), false)
     AND COALESCE(sp_nivelenformulario(tv_login()::text, 'FRusuarios', p_red::text), 0) > 3;
$$;

-- He administers accounts in some network (a cheap first test for the row policies).
CREATE OR REPLACE FUNCTION tv_administra_cuentas()
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM unnest(tv_redes()) AS r(red)
                 WHERE COALESCE(sp_nivelenformulario(tv_login()::text, 'FRusuarios',
                                                     r.red::text), 0) > 3);
$$;

-- An account is one login for all its networks (one password, one parameter row): he
-- administers it only when he administers every network it belongs to, or it belongs to none
-- any more (the last step of taking it away).
CREATE OR REPLACE FUNCTION tv_administra_cuenta(p_login citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT tv_administra_cuentas()
     AND NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                     WHERE ru.login = p_login AND NOT tv_administra_red(ru.rda_nombre));
$$;

-- Who may give an existing account a new password: the server's administrator, the account
-- itself, an administrator of every network the account belongs to, or the reset page.
CREATE OR REPLACE FUNCTION tv_puede_fijar_clave(p_rol text, p_login citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
      OR p_rol = session_user
      OR (EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = p_login)
          AND tv_administra_cuenta(p_login))
      -- The reset page inside sp_restablececlave, which names the request's token: only one
      -- who knows an unused token in time for this address gets here.
      OR EXISTS (
        SELECT 1 FROM recuperaciones_de_contrasena r
        WHERE r.recup_email = p_login AND r.recup_usado IS NULL AND r.recup_expira > now()
          AND r.recup_codigo = NULLIF(current_setting('tervalon.restablecimiento', true), ''));
$$;

-- ---- The account trigger --------------------------------------------------------------------
-- Creates the login role of a new account (recording that this transaction made it) and turns
-- a verifier written to the password column into the role's password.
CREATE OR REPLACE FUNCTION tv_cuenta_de_usuario()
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
    NEW.rol := tv_nombre_de_rol();
    EXECUTE format('CREATE ROLE %I LOGIN IN ROLE tv_usuarios', NEW.rol);
    NEW.con_clave := false;
    -- Rows of finished transactions serve nobody any more.
    DELETE FROM cuentas_de_la_transaccion WHERE transaccion <> pg_current_xact_id();
    INSERT INTO cuentas_de_la_transaccion(login, transaccion, arranque)
    VALUES (NEW.login, pg_current_xact_id(), pg_postmaster_start_time())
    ON CONFLICT (login) DO UPDATE
    SET transaccion = EXCLUDED.transaccion, arranque = EXCLUDED.arranque;
  ELSE
    NEW.rol := OLD.rol;
    NEW.con_clave := OLD.con_clave;
    -- The first password of an account made earlier in this same transaction (the demo
    -- loader, an account window writing the row and then its password) needs no more rights.
    IF v_verificador IS NOT NULL AND NOT (
        (NOT OLD.con_clave AND tv_cuenta_nueva(OLD.login::text))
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

-- ---- Account functions -----------------------------------------------------------------------
-- The role's permission rows are those of this network only.
CREATE OR REPLACE FUNCTION sp_grabausuariorol(p_admin text, p_red text, p_login text,
                                              p_rut integer, p_dv text, p_nombre text,
                                              p_clave text, p_oculta_campos smallint, p_rol text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_usu usuarios%ROWTYPE;
  v_nivel_red integer;
  v_red citext := (SELECT r.rda_nombre FROM redes_de_atencion r
                   WHERE r.rda_nombre = p_red::citext);
BEGIN
  IF v_red IS NULL THEN
    RETURN 1;
  END IF;
  IF v_instalador THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios', v_red::text), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(v_red) THEN
    RETURN 1;
  END IF;
  SELECT * INTO v_usu FROM usuarios WHERE login = p_login::citext FOR UPDATE;
  IF FOUND THEN
    IF v_usu.rut IS DISTINCT FROM p_rut OR NOT EXISTS (
        SELECT 1 FROM redes_de_atencion_usuario
        WHERE login = v_usu.login AND rda_nombre = v_red) THEN
      RETURN 2;
    END IF;
    UPDATE usuarios
    SET clave = COALESCE(NULLIF(p_clave, ''), clave),
        oculta_campos = p_oculta_campos,
        nombre_rol = p_rol
    WHERE usu_id = v_usu.usu_id;
  ELSE
    IF COALESCE(p_clave, '') = '' THEN
      RETURN 3;
    END IF;
    INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, nombre_rol)
    VALUES (p_login, p_rut, p_dv, p_nombre, p_clave, p_oculta_campos, p_rol);
    -- The network level of a new member: the level the role grants most often.
    SELECT d.codigo_nivel INTO v_nivel_red FROM detalle_roles d
    WHERE d.nombre_rol = p_rol
    GROUP BY d.codigo_nivel ORDER BY count(*) DESC, d.codigo_nivel LIMIT 1;
    INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                          rda_activo, rda_fecha_aceptacion)
    VALUES (p_login, v_red, COALESCE(v_nivel_red, 3), 1, 1, current_date);
    INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext AND rda_nombre = v_red;
  INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
  SELECT p_login, d.nombre_formulario, d.codigo_nivel, v_red
  FROM detalle_roles d WHERE d.nombre_rol = p_rol ORDER BY d.id;
  RETURN 0;
END;
$$;

CREATE OR REPLACE FUNCTION sp_eliminausuariodelared(p_admin text, p_red text, p_login text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_sesion_de_instalador() THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios', p_red), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(p_red::citext) THEN
    RETURN 1;
  END IF;
  DELETE FROM redes_de_atencion_usuario
  WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  IF NOT FOUND THEN
    RETURN 2;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario WHERE login = p_login::citext) THEN
    DELETE FROM permisos WHERE login = p_login::citext;
    DELETE FROM parametros_de_usuarios WHERE login = p_login::citext;
    DELETE FROM usuarios WHERE login = p_login::citext;
  END IF;
  RETURN 0;
END;
$$;

-- The approver is the session's user (an argument naming someone else approves nothing): the
-- network's creator, himself an active member of it.
CREATE OR REPLACE FUNCTION sp_apruebausuarioenred(p_aprobador text, p_login text,
                                                  p_rda_nombre text, p_fecha date)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_aprobador citext := CASE WHEN v_instalador THEN p_aprobador::citext ELSE tv_login() END;
  n integer;
BEGIN
  IF v_aprobador IS NULL OR p_aprobador IS NULL OR p_aprobador::citext <> v_aprobador THEN
    RETURN 0;
  END IF;
  IF NOT v_instalador AND NOT COALESCE(p_rda_nombre::citext = ANY (tv_redes()), false) THEN
    RETURN 0;
  END IF;
  UPDATE redes_de_atencion_usuario ru
  SET rda_aceptado = 1, rda_activo = 1, rda_fecha_aceptacion = p_fecha
  WHERE ru.login = btrim(p_login)::citext
    AND ru.rda_nombre = p_rda_nombre::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion r
                WHERE r.rda_nombre = p_rda_nombre::citext
                  AND r.login_creador = v_aprobador);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END;
$$;

-- ---- Grants ------------------------------------------------------------------------------------
-- Networks, levels and role templates: read by users, written by the registration function
-- and the installer only.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON redes_de_atencion, niveles, roles, detalle_roles
  FROM tv_usuarios;
-- A user sees the networks he works in (and those he created); others only by name through
-- the functions before "Entrar".
ALTER TABLE redes_de_atencion ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON redes_de_atencion FOR SELECT TO tv_usuarios
  USING (rda_nombre = ANY ((SELECT tv_redes())::citext[])
         OR login_creador = (SELECT tv_login()));
-- Health centres are made with their network at registration.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON centros_de_salud FROM tv_usuarios;
-- A user's parameter row goes away only with his account, through the account functions.
REVOKE DELETE, TRUNCATE ON parametros_de_usuarios FROM tv_usuarios;
-- Messages: written as oneself, marked read or answered, never rewritten nor removed.
REVOKE UPDATE, DELETE, TRUNCATE ON mensajes FROM tv_usuarios;
GRANT UPDATE (men_leido, men_id_respuesta) ON mensajes TO tv_usuarios;
DROP POLICY borra ON mensajes;
-- A user writes to himself or to an account of his networks (those the window offers).
DROP POLICY escribe ON mensajes;
CREATE POLICY escribe ON mensajes FOR INSERT TO tv_usuarios
  WITH CHECK (men_de = (SELECT tv_login())
              AND (men_para = (SELECT tv_login())
                   OR men_para IN (SELECT tv_cuentas_de_mis_redes())));
-- The sequences of these tables move only with the functions that insert their rows.
DO $$
DECLARE
  s regclass;
BEGIN
  FOR s IN
    SELECT d.objid::regclass FROM pg_depend d
    JOIN pg_class c ON c.oid = d.objid AND c.relkind = 'S'
    WHERE d.refobjid IN ('usuarios'::regclass, 'redes_de_atencion'::regclass,
                         'permisos'::regclass, 'niveles'::regclass, 'roles'::regclass,
                         'detalle_roles'::regclass, 'centros_de_salud'::regclass,
                         'profesionales'::regclass, 'mensajes'::regclass)
      AND d.deptype IN ('a', 'i')
  LOOP
    EXECUTE format('REVOKE ALL ON SEQUENCE %s FROM tv_usuarios', s);
  END LOOP;
END
$$;
GRANT USAGE ON SEQUENCE mensajes_men_id_seq TO tv_usuarios;

-- The sender of a message a user writes is the user himself, whatever the statement says.
-- The schema's own functions (the join request from "sistema") and the installer pass.
CREATE FUNCTION tv_remitente_de_mensaje()
RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
  v_login citext := tv_login();
BEGIN
  IF v_login IS NOT NULL AND NOT pg_has_role(
      current_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = 'public.mensajes'::regclass),
      'MEMBER') THEN
    NEW.men_de := v_login;
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_remitente_de_mensaje() FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION tv_remitente_de_mensaje() TO tv_usuarios;
CREATE TRIGGER mensajes_remitente BEFORE INSERT ON mensajes
  FOR EACH ROW EXECUTE FUNCTION tv_remitente_de_mensaje();

-- The migrator gives tv_cuentas back.
DO $$
BEGIN
  IF (SELECT agregado FROM migrador_en_cuentas) THEN
    EXECUTE format('REVOKE tv_cuentas FROM %I', current_user);
  END IF;
END
$$;
