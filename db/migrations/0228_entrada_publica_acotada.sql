-- Before "Entrar" the public login writes nothing for a login beyond what the login itself
-- needs (the count of its attempts), and every text its functions take has a bound.

-- ---- The main window's zoom ----------------------------------------------------------------
-- Before "Entrar" the main window only reads the zoom of the remembered login, at a human pace,
-- and opens at 100 when there is none; the row is written by the user himself once logged in.
REVOKE EXECUTE ON FUNCTION tv_crea_zoom_del_menu(text, text, text),
  tv_graba_zoom_del_menu(text, text, text, integer) FROM tv_publico;

CREATE OR REPLACE FUNCTION tv_zoom_del_menu(p_login text, p_ventana text, p_computador text)
RETURNS TABLE (id integer, zoom_valor integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  PERFORM tv_a_paso_humano('tv_zoom_del_menu');
  IF p_ventana IS DISTINCT FROM 'FRmenu' THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT z.id, COALESCE(z.zoom_valor, 100) FROM zoom_usuario z
  WHERE z.login = p_login::citext AND z.nombre_formulario = 'FRmenu'
    AND z.nombre_computador = p_computador;
  IF NOT FOUND THEN
    RETURN QUERY SELECT NULL::integer, 100;
  END IF;
END
$$;

-- A logged-in user's own rows only.
CREATE OR REPLACE FUNCTION tv_crea_zoom_del_menu(p_login text, p_ventana text, p_computador text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  IF p_ventana IS DISTINCT FROM 'FRmenu' OR tv_login() IS NULL
     OR p_login::citext IS DISTINCT FROM tv_login() THEN
    RETURN;
  END IF;
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  VALUES (tv_login(), 'FRmenu', p_computador, 100)
  ON CONFLICT (login, nombre_formulario, nombre_computador) DO NOTHING;
END
$$;

CREATE OR REPLACE FUNCTION tv_graba_zoom_del_menu(p_login text, p_ventana text,
                                                  p_computador text, p_zoom integer)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_ventana, 100, 'la ventana'),
          tv_acota(p_computador, 255, 'el computador');
  IF tv_login() IS NULL OR p_login::citext IS DISTINCT FROM tv_login() THEN
    RAISE EXCEPTION 'Solo se guarda el zoom del propio usuario, después de "Entrar".'
      USING ERRCODE = 'TV001';
  END IF;
  IF p_ventana IS DISTINCT FROM 'FRmenu' THEN
    RETURN;
  END IF;
  INSERT INTO zoom_usuario (login, nombre_formulario, nombre_computador, zoom_valor)
  VALUES (tv_login(), 'FRmenu', p_computador, p_zoom)
  ON CONFLICT (login, nombre_formulario, nombre_computador)
  DO UPDATE SET zoom_valor = EXCLUDED.zoom_valor;
END
$$;

-- ---- Bounded texts ---------------------------------------------------------------------------
CREATE OR REPLACE FUNCTION tv_red_de_atencion(p_red text)
RETURNS TABLE (rda_id integer, rda_nombre citext, login_creador citext, rda_activo smallint,
               fecha_creacion date, nombre text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_red, 100, 'la red de atención');
  PERFORM tv_a_paso_humano('tv_red_de_atencion');
  RETURN QUERY
  SELECT r.rda_id, r.rda_nombre, r.login_creador, r.rda_activo, r.fecha_creacion, u.nombre::text
  FROM redes_de_atencion r
  LEFT JOIN usuarios u ON u.login = r.login_creador
  WHERE r.rda_nombre = p_red::citext;
END
$$;

CREATE OR REPLACE FUNCTION tv_perfil_de_colores(p_perfil text)
RETURNS SETOF colores_formularios
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_perfil, 100, 'el perfil de colores');
  RETURN QUERY SELECT * FROM colores_formularios WHERE colfor_nombre = p_perfil;
END
$$;

CREATE OR REPLACE FUNCTION tv_login_registrado(p_login text)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail');
  PERFORM tv_a_paso_humano('tv_login_registrado');
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE login = p_login::citext);
END
$$;

-- A self-registered account: always an active "médico" that shows every field; its password
-- arrives only as a SCRAM verifier (the account trigger makes it the login role's). Its login
-- is an e-mail address: no blank (the join request's first word is the login) and never the
-- system's own sender.
CREATE OR REPLACE FUNCTION tv_registra_usuario(p_login text, p_rut bigint, p_dv text,
                                               p_nombre text, p_verificador text, p_fecha date)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail'), tv_acota(p_dv, 1, 'el dígito verificador'),
          tv_acota(p_nombre, 200, 'el nombre'), tv_acota(p_verificador, 1000, 'la contraseña');
  IF COALESCE(p_login, '') !~ '^[^[:space:]]*@[^[:space:]]*$' OR p_login NOT LIKE '%.%' THEN
    RAISE EXCEPTION 'Formato incorrecto del e-mail.' USING ERRCODE = 'TV001';
  END IF;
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

CREATE OR REPLACE FUNCTION tv_rutas_de_cuenta_nueva(p_login text, p_imagenes text, p_pdfs text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail'), tv_acota(p_imagenes, 1000, 'la carpeta de imágenes'),
          tv_acota(p_pdfs, 1000, 'la carpeta de PDF');
  IF NOT tv_cuenta_nueva(p_login) THEN
    RAISE EXCEPTION 'Solo se fijan las carpetas de una cuenta recién creada.'
      USING ERRCODE = 'TV001';
  END IF;
  UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = p_imagenes, parusu_ruta_pdfs = p_pdfs
  WHERE login = p_login::citext;
END
$$;

CREATE OR REPLACE FUNCTION sp_creaparametroslogin(p_login text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_acota(p_login, 254, 'el e-mail');
  IF NOT COALESCE(p_login::citext = tv_login() OR tv_administra_cuenta(p_login::citext)
                  OR tv_cuenta_nueva(p_login) OR tv_sesion_de_instalador(), false) THEN
    RAISE EXCEPTION 'No estás autorizado para crear los parámetros de otro usuario.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
END
$$;

-- "Entrar" and the log reading after a refused password: a login and a network of sensible
-- length (a longer one is no account's, and is not counted).
CREATE OR REPLACE FUNCTION tv_rol_de_login(p_login text, p_red text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_intentos integer;
  v_rol text;
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario'), tv_acota(p_red, 100, 'la red de atención');
  PERFORM tv_a_paso_humano('tv_rol_de_login');
  DELETE FROM entradas_fallidas WHERE ultimo_intento < now() - interval '1 day';
  INSERT INTO entradas_fallidas AS e (login, direccion, intentos, ultimo_intento)
  VALUES (COALESCE(p_login, ''), tv_direccion_cliente(), 1, now())
  ON CONFLICT (login, direccion) DO UPDATE SET intentos = e.intentos + 1, ultimo_intento = now()
  RETURNING e.intentos - 1 INTO v_intentos;
  PERFORM pg_sleep(tv_espera_de_entrada(v_intentos));
  SELECT u.rol INTO v_rol FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.login = p_login::citext AND ru.rda_nombre = p_red::citext;
  RETURN v_rol;
END
$$;

CREATE OR REPLACE FUNCTION tv_entrada_fallida(p_login text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_rol text;
BEGIN
  PERFORM tv_acota(p_login, 254, 'el usuario');
  v_rol := (SELECT u.rol FROM usuarios u WHERE u.login = p_login::citext);
  PERFORM tv_a_paso_humano('tv_entrada_fallida');
  FOR i IN 1..10 LOOP
    PERFORM tv_recoge_entradas_fallidas();
    EXIT WHEN v_rol IS NULL OR EXISTS (
      SELECT 1 FROM registro_de_entradas_fallidas r
      WHERE r.login = p_login::citext AND r.momento > now() - interval '10 seconds');
    PERFORM pg_sleep(0.02);
  END LOOP;
END
$$;
