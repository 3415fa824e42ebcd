-- The public role (the login of the settings file) reaches what comes before "Entrar" only
-- through these fixed functions: the network check, the start-up parameters without any
-- secret, the colours of the two windows before the login, self-registration and the
-- password-recovery request. It reads no table or view itself.
-- The registration steps after the account's row act only on the account created in the same
-- transaction (tv_cuenta_nueva), so nobody reaches an existing account through them.

-- A network by name, with its creator's name (the join question shows it).
CREATE FUNCTION tv_red_de_atencion(p_red text)
RETURNS TABLE (rda_id integer, rda_nombre citext, login_creador citext, rda_activo smallint,
               fecha_creacion date, nombre text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT r.rda_id, r.rda_nombre, r.login_creador, r.rda_activo, r.fecha_creacion, u.nombre
  FROM redes_de_atencion r
  LEFT JOIN usuarios u ON u.login = r.login_creador
  WHERE r.rda_nombre = p_red::citext;
$$;

-- The system parameters the start-up reads (and reads again whenever the main window comes
-- back). The FTP password is among them only for a logged-in user.
CREATE FUNCTION tv_parametros_de_inicio()
RETURNS SETOF vparametros_sistema
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  r vparametros_sistema;
BEGIN
  FOR r IN SELECT * FROM vparametros_sistema LOOP
    IF NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER') THEN
      r.par_pass_ftp := '';
    END IF;
    RETURN NEXT r;
  END LOOP;
END
$$;

CREATE FUNCTION tv_perfil_de_colores(p_perfil text)
RETURNS SETOF colores_formularios
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM colores_formularios WHERE colfor_nombre = p_perfil;
$$;

-- The main window's zoom of the login typed or remembered before "Entrar" (the window takes
-- its size from it at load, and "Aplicar" keeps it): that window's row only. The zoom is a
-- size, not a secret, and a user's other rows stay his.
CREATE FUNCTION tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  SELECT p_login, p_ventana, p_computador, 100 WHERE p_ventana = 'FRmenu'
  ON CONFLICT (login, nombre_formulario, nombre_computador) DO NOTHING;
$$;

CREATE FUNCTION tv_zoom_del_menu(p_login text, p_ventana text, p_computador text)
RETURNS TABLE (id integer, zoom_valor integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT z.id, COALESCE(z.zoom_valor, 100) FROM zoom_usuario z
  WHERE z.login = p_login::citext AND z.nombre_formulario = 'FRmenu'
    AND p_ventana = 'FRmenu' AND z.nombre_computador = p_computador;
$$;

CREATE FUNCTION tv_graba_zoom_del_menu(p_login text, p_ventana text, p_computador text,
                                       p_zoom integer)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  SELECT p_login, p_ventana, p_computador, p_zoom WHERE p_ventana = 'FRmenu'
  ON CONFLICT (login, nombre_formulario, nombre_computador)
  DO UPDATE SET zoom_valor = EXCLUDED.zoom_valor;
$$;

-- ---- Self-registration ---------------------------------------------------------------------
CREATE FUNCTION tv_especialidades_de_registro()
RETURNS SETOF vespecialidades
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT * FROM vespecialidades;
$$;

-- The name the register of persons holds for one RUT (the form offers it).
CREATE FUNCTION tv_nombre_en_maestro(p_rut bigint)
RETURNS TABLE (mae_nombre text, mae_vrut text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT m.mae_nombre, m.mae_vrut FROM maestro m WHERE m.mae_rut = p_rut;
$$;

CREATE FUNCTION tv_login_registrado(p_login text)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM usuarios WHERE login = p_login::citext);
$$;

CREATE FUNCTION tv_rut_de_usuario_registrado(p_rut bigint)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM usuarios WHERE rut = p_rut);
$$;

CREATE FUNCTION tv_rut_de_profesional_registrado(p_rut bigint)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM profesionales WHERE rut_profesional = p_rut);
$$;

-- A self-registered account: always an active "médico" that shows every field; its password
-- arrives only as a SCRAM verifier (the account trigger makes it the login role's).
CREATE FUNCTION tv_registra_usuario(p_login text, p_rut bigint, p_dv text, p_nombre text,
                                    p_verificador text, p_fecha date)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF COALESCE(p_verificador, '') !~ '^SCRAM-SHA-256\$' THEN
    RAISE EXCEPTION 'La contraseña no llegó en la forma que la base de datos acepta.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO usuarios (login, rut, dv, nombre, clave, oculta_campos, nombre_rol,
                        fecha_de_registro, activo)
  VALUES (p_login, p_rut, p_dv, p_nombre, p_verificador, 0, 'médico',
          COALESCE(p_fecha, current_date), 1);
END
$$;

-- The new account's folders for the image and PDF choosers.
CREATE FUNCTION tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT tv_cuenta_nueva(p_login) THEN
    RAISE EXCEPTION 'Solo se fijan las carpetas de una cuenta recién creada.'
      USING ERRCODE = 'TV001';
  END IF;
  UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = p_imagenes, parusu_ruta_pdfs = p_pdfs
  WHERE login = p_login::citext;
END
$$;

-- The join request of an account created in this transaction, from "sistema" to the creator
-- of a network the account asks to join; answers the message's id.
CREATE FUNCTION tv_solicitud_de_union(p_fecha date, p_hora time, p_cuerpo text, p_para text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_id integer;
BEGIN
  IF NOT EXISTS (
      SELECT 1 FROM usuarios u
      JOIN redes_de_atencion_usuario ru ON ru.login = u.login
      JOIN redes_de_atencion r ON r.rda_nombre = ru.rda_nombre
      WHERE r.login_creador = p_para::citext AND tv_cuenta_nueva(u.login::text)) THEN
    RAISE EXCEPTION 'Solo una cuenta recién creada pide unirse a una red.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                        men_id_respuesta)
  VALUES (p_fecha, p_hora, p_cuerpo, 'sistema', p_para, 0, 0)
  RETURNING men_id INTO v_id;
  RETURN v_id;
END
$$;

-- ---- Password recovery ---------------------------------------------------------------------
-- The name the recovery e-mail greets with; nothing for an address that is no account.
CREATE FUNCTION tv_nombre_para_recuperar(p_login text)
RETURNS TABLE (nombre_profesional text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT v.nombre_profesional FROM vusuariosprofesionales v
  WHERE v.login = p_login::citext
  ORDER BY v.rda_nombre LIMIT 1;
$$;

CREATE FUNCTION tv_redes_activas_de(p_login text)
RETURNS TABLE (rda_nombre citext)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT ru.rda_nombre FROM redes_de_atencion_usuario ru
  WHERE ru.login = p_login::citext AND ru.rda_activo = 1
  ORDER BY ru.rda_nombre;
$$;

CREATE FUNCTION tv_servidor_de_restablecimiento()
RETURNS TABLE (par_ip_servidor_php text, par_ruta_php text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT btrim(p.par_ip_servidor_php), btrim(p.par_ruta_php) FROM parametros_sistema p;
$$;

-- Records a recovery request of an account; answers its public reference, nothing for an
-- address that is no account.
CREATE FUNCTION tv_registra_recuperacion(p_email text, p_mensaje text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_solicitud text;
BEGIN
  IF NOT EXISTS (SELECT 1 FROM usuarios WHERE login = p_email::citext) THEN
    RETURN NULL;
  END IF;
  INSERT INTO recuperaciones_de_contrasena (recup_email, recup_exitoso, recup_mensaje)
  VALUES (p_email, 0, p_mensaje)
  RETURNING recup_solicitud INTO v_solicitud;
  RETURN v_solicitud;
END
$$;

-- ---- Grants ----------------------------------------------------------------------------------
-- The public role reads no table or view directly any more.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM tv_publico;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM tv_publico;
DO $$
DECLARE
  f regprocedure;
BEGIN
  FOR f IN
    SELECT p.oid::regprocedure FROM pg_proc p
    WHERE p.pronamespace = 'public'::regnamespace AND p.proname IN (
      'tv_red_de_atencion', 'tv_parametros_de_inicio', 'tv_perfil_de_colores',
      'tv_crea_zoom_del_menu', 'tv_zoom_del_menu', 'tv_graba_zoom_del_menu',
      'tv_especialidades_de_registro', 'tv_nombre_en_maestro', 'tv_login_registrado',
      'tv_rut_de_usuario_registrado', 'tv_rut_de_profesional_registrado', 'tv_registra_usuario',
      'tv_rutas_de_cuenta_nueva', 'tv_solicitud_de_union', 'tv_nombre_para_recuperar',
      'tv_redes_activas_de', 'tv_servidor_de_restablecimiento', 'tv_registra_recuperacion')
  LOOP
    EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', f);
    EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO tv_publico, tv_usuarios', f);
  END LOOP;
END
$$;
-- The registration's second and third steps.
GRANT EXECUTE ON FUNCTION
  sp_creareddeatencionyprofesional(text, text, date, text, integer, text, text, text, text, text,
                                   text, text, integer),
  sp_creaparametroslogin(text) TO tv_publico;
