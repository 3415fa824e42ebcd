-- The accounts themselves are kept by network: a user reads the accounts, memberships,
-- permissions and professionals of his own networks (what the account windows and the lists of
-- professionals show), and an administrator changes the accounts of his own networks only.
-- Accounts, memberships and permissions are written only through the account functions, which
-- take the caller from the session and check his rights themselves.

-- Every login with a membership row (accepted or not) in one of the session's networks: an
-- administrator also sees who is waiting to be accepted.
CREATE FUNCTION tv_cuentas_de_mis_redes()
RETURNS SETOF citext
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT DISTINCT ru.login FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY (tv_redes());
$$;

-- The professionals the session's networks work with: those of its accounts (by RUT or
-- e-mail) and those with hours or a schedule in its centres.
CREATE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(array_agg(DISTINCT p.codigo_profesional), '{}')
  FROM profesionales p
  WHERE EXISTS (SELECT 1 FROM usuarios u
                JOIN redes_de_atencion_usuario ru ON ru.login = u.login
                WHERE ru.rda_nombre = ANY (tv_redes())
                  AND (u.rut = p.rut_profesional OR u.login = p.email_profesional))
     OR EXISTS (SELECT 1 FROM horario_profesionales h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY (tv_centros()))
     OR EXISTS (SELECT 1 FROM horas_medicas h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY (tv_centros()));
$$;

-- The session's user administers accounts in this network: it is one of his networks and he is
-- an administrator of the users' window.
CREATE FUNCTION tv_administra_red(p_red citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(p_red = ANY (tv_redes()), false)
     AND COALESCE(sp_nivelenformulario(tv_login()::text, 'FRusuarios'), 0) > 3;
$$;

-- A session with no program login of its own that may act for anyone: the cluster's
-- superusers (the installer, the tests' own connection) and the schema's owner.
CREATE FUNCTION tv_sesion_de_instalador()
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
      OR pg_has_role(session_user,
                     (SELECT c.relowner FROM pg_class c WHERE c.oid = 'public.usuarios'::regclass),
                     'MEMBER');
$$;

-- The account of this login was created in the current transaction: the steps of a
-- registration after the account's row (its network, parameters and join request) may be
-- taken by whoever created it, and by nobody later.
CREATE FUNCTION tv_cuenta_nueva(p_login text)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM usuarios u
                 WHERE u.login = p_login::citext
                   AND u.xmin::text::bigint = pg_current_xact_id()::text::bigint % 4294967296);
$$;

REVOKE ALL ON FUNCTION tv_cuentas_de_mis_redes(), tv_profesionales_de_mis_redes(),
  tv_administra_red(citext), tv_sesion_de_instalador(), tv_cuenta_nueva(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_cuentas_de_mis_redes(), tv_profesionales_de_mis_redes(),
  tv_administra_red(citext) TO tv_usuarios;

-- ---- Row policies ----------------------------------------------------------------------------
ALTER TABLE usuarios ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON usuarios FOR SELECT TO tv_usuarios
  USING (login = tv_login() OR login IN (SELECT tv_cuentas_de_mis_redes()));
-- A new password: his own, or one of an account he administers (the trigger checks again).
CREATE POLICY clave ON usuarios FOR UPDATE TO tv_usuarios
  USING (login = tv_login() OR tv_administra_cuenta(login))
  WITH CHECK (login = tv_login() OR tv_administra_cuenta(login));
-- The account trigger reads the row it checks with its owner's rights.
CREATE POLICY del_gestor ON usuarios FOR SELECT TO tv_cuentas USING (true);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON usuarios FROM tv_usuarios;
GRANT UPDATE (clave) ON usuarios TO tv_usuarios;

ALTER TABLE redes_de_atencion_usuario ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON redes_de_atencion_usuario FOR SELECT TO tv_usuarios
  USING (login = tv_login() OR rda_nombre = ANY (tv_redes()));
CREATE POLICY del_gestor ON redes_de_atencion_usuario FOR SELECT TO tv_cuentas USING (true);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON redes_de_atencion_usuario FROM tv_usuarios;

ALTER TABLE permisos ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON permisos FOR SELECT TO tv_usuarios
  USING (login = tv_login() OR login IN (SELECT tv_cuentas_de_mis_redes()));
CREATE POLICY del_gestor ON permisos FOR SELECT TO tv_cuentas USING (true);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON permisos FROM tv_usuarios;

-- The professionals' window edits the professionals its network works with.
ALTER TABLE profesionales ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON profesionales FOR SELECT TO tv_usuarios
  USING (codigo_profesional IN (SELECT unnest(tv_profesionales_de_mis_redes())));
CREATE POLICY edita ON profesionales FOR UPDATE TO tv_usuarios
  USING (codigo_profesional IN (SELECT unnest(tv_profesionales_de_mis_redes())))
  WITH CHECK (codigo_profesional IN (SELECT unnest(tv_profesionales_de_mis_redes())));
REVOKE INSERT, DELETE, TRUNCATE ON profesionales FROM tv_usuarios;

-- Recovery requests: made through the public functions, read only by their own account.
ALTER TABLE recuperaciones_de_contrasena ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON recuperaciones_de_contrasena FOR SELECT TO tv_usuarios
  USING (recup_email = tv_login());
CREATE POLICY del_gestor ON recuperaciones_de_contrasena FOR SELECT TO tv_cuentas USING (true);
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON recuperaciones_de_contrasena FROM tv_usuarios;

-- ---- Account functions: the caller is the session's user ----------------------------------
-- p_admin names the caller: it must be the session's own login (any other answers "not
-- authorised"), and the network must be one he administers.
CREATE OR REPLACE FUNCTION sp_grabausuariorol(p_admin text, p_red text, p_login text,
                                              p_rut integer, p_dv text, p_nombre text,
                                              p_clave text, p_oculta_campos smallint, p_rol text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_usu usuarios%ROWTYPE;
  v_nivel_red integer;
BEGIN
  IF v_instalador THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios'), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(p_red::citext) THEN
    RETURN 1;
  END IF;
  SELECT * INTO v_usu FROM usuarios WHERE login = p_login::citext FOR UPDATE;
  IF FOUND THEN
    IF v_usu.rut IS DISTINCT FROM p_rut OR NOT EXISTS (
        SELECT 1 FROM redes_de_atencion_usuario
        WHERE login = v_usu.login AND rda_nombre = p_red::citext) THEN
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
    VALUES (p_login, p_red, COALESCE(v_nivel_red, 3), 1, 1, current_date);
    INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext;
  INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
  SELECT p_login, d.nombre_formulario, d.codigo_nivel
  FROM detalle_roles d WHERE d.nombre_rol = p_rol ORDER BY d.id;
  RETURN 0;
END;
$$;

CREATE OR REPLACE FUNCTION sp_eliminausuariodelared(p_admin text, p_red text, p_login text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_sesion_de_instalador() THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios'), 0) <= 3 THEN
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
  DELETE FROM permisos WHERE login = p_login::citext;
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario WHERE login = p_login::citext) THEN
    DELETE FROM parametros_de_usuarios WHERE login = p_login::citext;
    DELETE FROM usuarios WHERE login = p_login::citext;
  END IF;
  RETURN 0;
END;
$$;

-- The approver is the session's user (an argument naming someone else approves nothing), and
-- he must be the network's creator.
CREATE OR REPLACE FUNCTION sp_apruebausuarioenred(p_aprobador text, p_login text,
                                                  p_rda_nombre text, p_fecha date)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_aprobador citext := CASE WHEN tv_sesion_de_instalador() THEN p_aprobador::citext
                             ELSE tv_login() END;
  n integer;
BEGIN
  IF v_aprobador IS NULL OR p_aprobador IS NULL OR p_aprobador::citext <> v_aprobador THEN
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

-- Self-registration's second step: only for the account created in this same transaction.
CREATE OR REPLACE FUNCTION sp_creareddeatencionyprofesional(
  p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text,
  p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text,
  p_especialidad text, p_activo integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_nueva boolean;
  v_codigo integer;
BEGIN
  IF NOT (tv_cuenta_nueva(p_email) OR tv_sesion_de_instalador()) THEN
    RAISE EXCEPTION 'Solo se registra la red de una cuenta recién creada.' USING ERRCODE = 'TV001';
  END IF;
  PERFORM 1 FROM redes_de_atencion WHERE rda_nombre = p_rda::citext FOR UPDATE;
  v_nueva := NOT FOUND;
  IF v_nueva THEN
    INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo, fecha_creacion)
    VALUES (p_rda, p_email, 1, p_fecha);
    INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro)
    VALUES (p_rda, p_rda, coalesce(p_domicilio, ''));
  END IF;

  INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                        rda_activo, rda_fecha_aceptacion)
  VALUES (p_email, (SELECT rda_nombre FROM redes_de_atencion WHERE rda_nombre = p_rda::citext),
          4, CASE WHEN v_nueva THEN 1 ELSE 0 END, CASE WHEN v_nueva THEN 1 ELSE 0 END,
          CASE WHEN v_nueva THEN p_fecha END)
  ON CONFLICT (login, rda_nombre) DO NOTHING;

  -- An e-mail already held by another professional stays with him.
  INSERT INTO profesionales(rut_profesional, vrut_profesional, nombre_profesional,
                            domicilio_profesional, email_profesional, fono_profesional,
                            celular_profesional, rcm, especialidad, profesional_activo)
  VALUES (p_rut, p_dv, p_nombre, coalesce(p_domicilio, ''),
          CASE WHEN EXISTS (SELECT 1 FROM profesionales
                            WHERE email_profesional = p_email_profesional::citext)
               THEN NULL ELSE p_email_profesional END,
          coalesce(p_fono, ''), coalesce(p_celular, ''), coalesce(p_rcm, ''), p_especialidad,
          p_activo)
  RETURNING codigo_profesional INTO v_codigo;
  RETURN v_codigo;
END
$$;

-- A user's parameter row: his own, or one of an account he administers or has just created.
CREATE OR REPLACE FUNCTION sp_creaparametroslogin(p_login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT COALESCE(p_login::citext = tv_login() OR tv_administra_cuenta(p_login::citext)
                  OR tv_cuenta_nueva(p_login) OR tv_sesion_de_instalador(), false) THEN
    RAISE EXCEPTION 'No estás autorizado para crear los parámetros de otro usuario.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
END
$$;

REVOKE ALL ON FUNCTION
  sp_grabausuariorol(text, text, text, integer, text, text, text, smallint, text),
  sp_eliminausuariodelared(text, text, text), sp_apruebausuarioenred(text, text, text, date),
  sp_creareddeatencionyprofesional(text, text, date, text, integer, text, text, text, text, text,
                                   text, text, integer),
  sp_creaparametroslogin(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
  sp_grabausuariorol(text, text, text, integer, text, text, text, smallint, text),
  sp_eliminausuariodelared(text, text, text), sp_apruebausuarioenred(text, text, text, date),
  sp_creareddeatencionyprofesional(text, text, date, text, integer, text, text, text, text, text,
                                   text, text, integer),
  sp_creaparametroslogin(text) TO tv_usuarios;
