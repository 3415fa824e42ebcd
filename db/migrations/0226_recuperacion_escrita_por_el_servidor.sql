-- The password-recovery message is written by the server: the requester gives only the
-- address, and the text that the mail page sends (with the reset link in it) is the server's
-- own, from the account and the reset server's parameters. Nothing about the account (its
-- name, its networks) comes back before "Entrar".

DROP FUNCTION tv_registra_recuperacion(text, text);
DROP FUNCTION tv_nombre_para_recuperar(text);
DROP FUNCTION tv_redes_activas_de(text);

-- Records a recovery request; answers its public reference, nothing (NULL) for an address that
-- is no user with a professional, and an empty text, writing nothing, when the reset server's
-- parameters make no address. The reset page's token goes where "{TOKEN}" stands: the mail
-- page mints it when it sends the message, so the requester never sees it.
CREATE FUNCTION tv_registra_recuperacion(p_email text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_nombre text;
  v_servidor text;
  v_ruta text;
  v_redes text;
  v_mensaje text;
  v_solicitud text;
BEGIN
  PERFORM tv_acota(p_email, 254, 'el e-mail');
  -- Every request counts, for an account or not, so the refusal tells nothing.
  PERFORM tv_limita_solicitud('recuperacion', 5,
    'Ya se pidieron demasiadas recuperaciones de contraseña desde esta dirección en la última '
    'hora. Vuelve a intentarlo más tarde.');
  SELECT COALESCE(v.nombre_profesional::text, '') INTO v_nombre FROM vusuariosprofesionales v
  WHERE v.login = p_email::citext
  ORDER BY v.rda_nombre LIMIT 1;
  IF NOT FOUND THEN
    RETURN NULL;
  END IF;
  SELECT btrim(p.par_ip_servidor_php), COALESCE(btrim(p.par_ruta_php), '')
    INTO v_servidor, v_ruta
  FROM parametros_sistema p LIMIT 1;
  IF COALESCE(v_servidor, '') !~ '^[A-Za-z0-9.-]+(:[0-9]{1,5})?$'
     OR v_ruta !~ '^[A-Za-z0-9._~/-]*$' THEN
    RETURN '';
  END IF;
  SELECT COALESCE(string_agg(ru.rda_nombre::text, ', ' ORDER BY ru.rda_nombre), '')
    INTO v_redes
  FROM redes_de_atencion_usuario ru
  WHERE ru.login = p_email::citext AND ru.rda_activo = 1;
  v_mensaje := 'Hola ' || v_nombre || ', te ayudaremos a recuperar tu cuenta.'
    || ' Haz click en el siguiente enlace para restablecer tu contraseña.'
    || '.Ten en cuenta que este enlace expira en 24 horas. '
    || 'https://' || v_servidor || '/' || v_ruta || 'Varios/ResetPass.php?TOKEN={TOKEN}';
  IF v_redes <> '' THEN
    v_mensaje := v_mensaje || ' . Te recordamos que tu red de Atención registrada es : '
                 || v_redes;
  END IF;
  INSERT INTO recuperaciones_de_contrasena (recup_email, recup_exitoso, recup_mensaje)
  VALUES (p_email, 0, v_mensaje)
  RETURNING recup_solicitud INTO v_solicitud;
  RETURN v_solicitud;
END
$$;
REVOKE ALL ON FUNCTION tv_registra_recuperacion(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_registra_recuperacion(text) TO tv_publico, tv_usuarios;
