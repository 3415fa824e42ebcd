-- Roles (named sets of window permissions an administrator copies onto a login), the
-- administration of accounts by RUT within one network, and the user's own folders.

CREATE TABLE roles (
  nombre_rol text PRIMARY KEY
);

-- One row per window permission name of a role, with the level the role has there.
CREATE TABLE detalle_roles (
  id serial PRIMARY KEY,
  nombre_rol text NOT NULL REFERENCES roles ON UPDATE CASCADE ON DELETE CASCADE,
  nombre_formulario citext NOT NULL,
  codigo_nivel integer NOT NULL REFERENCES niveles,
  UNIQUE (nombre_rol, nombre_formulario)
);

-- The level a login has in a window: that of its first permission row, null without one.
CREATE FUNCTION sp_nivelenformulario(p_login text, p_formulario text) RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT p.codigo_nivel FROM permisos p
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
  ORDER BY p.id LIMIT 1;
$$;

-- The accounts with a RUT among the members of one network, oldest first. The password
-- column is left out on purpose: no window shows it.
CREATE FUNCTION sp_traeusuarioporrut(p_rut integer, p_red text)
RETURNS TABLE (login citext, rut integer, dv text, nombre text, oculta_campos smallint,
               nombre_rol text)
LANGUAGE sql STABLE AS $$
  SELECT u.login, u.rut, u.dv, u.nombre, u.oculta_campos, u.nombre_rol
  FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_nombre = p_red::citext
  WHERE u.rut = p_rut
  ORDER BY u.usu_id;
$$;

-- Creates or updates an account of the administrator's network and gives its login exactly
-- the permission rows of the role, in one transaction. The administrator's own level in the
-- roles window is checked here, whatever the window believed.
-- Answers 0 done, 1 not authorised, 2 the login is another account's (another RUT or outside
-- the network), 3 a new account without a password.
-- p_clave is a password hash; empty keeps the password of an existing account.
CREATE FUNCTION sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer,
                                   p_dv text, p_nombre text, p_clave text,
                                   p_oculta_campos smallint, p_rol text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_nivel integer := sp_nivelenformulario(p_admin, 'FRusuarios');
  v_usu usuarios%ROWTYPE;
  v_nivel_red integer;
BEGIN
  IF v_nivel IS NULL OR v_nivel <= 3 THEN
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
    PERFORM sp_creaparametroslogin(p_login);
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext;
  INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
  SELECT p_login, d.nombre_formulario, d.codigo_nivel
  FROM detalle_roles d WHERE d.nombre_rol = p_rol ORDER BY d.id;
  RETURN 0;
END;
$$;

-- Takes an account out of the administrator's network: its permission rows and its
-- membership go; the account itself only when it is then in no network. Same level check
-- as saving. Answers 0 done, 1 not authorised, 2 not a member of that network.
CREATE FUNCTION sp_eliminausuariodelared(p_admin text, p_red text, p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_nivel integer := sp_nivelenformulario(p_admin, 'FRusuarios');
BEGIN
  IF v_nivel IS NULL OR v_nivel <= 3 THEN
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

-- The user's default folders for the image and PDF choosers; creates the row when missing.
CREATE OR REPLACE FUNCTION sp_grabaparametrosdeusuarios(p_login text, p_ruta_imagenes text,
                                                        p_ruta_pdfs text)
RETURNS void
LANGUAGE sql AS $$
  INSERT INTO parametros_de_usuarios(login, parusu_ruta_imagenes, parusu_ruta_pdfs)
  VALUES (p_login, COALESCE(p_ruta_imagenes, ''), COALESCE(p_ruta_pdfs, ''))
  ON CONFLICT (login) DO UPDATE
  SET parusu_ruta_imagenes = EXCLUDED.parusu_ruta_imagenes,
      parusu_ruta_pdfs = EXCLUDED.parusu_ruta_pdfs;
$$;
