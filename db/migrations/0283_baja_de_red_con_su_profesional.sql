-- An account taken out of a network takes its professional out of that network's professionals
-- (and out of those waiting for approval there).
CREATE OR REPLACE FUNCTION sp_eliminausuariodelared(p_admin text, p_red text, p_login text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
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
  -- His professional leaves the network with him: its users no longer read or schedule him.
  DELETE FROM profesionales_de_red WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  DELETE FROM profesionales_por_aprobar
  WHERE login = p_login::citext AND rda_nombre = p_red::citext;
  IF NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario WHERE login = p_login::citext) THEN
    DELETE FROM permisos WHERE login = p_login::citext;
    DELETE FROM parametros_de_usuarios WHERE login = p_login::citext;
    DELETE FROM usuarios WHERE login = p_login::citext;
  END IF;
  RETURN 0;
END;
$$;
