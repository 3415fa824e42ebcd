-- Rights that count where the change lands, after the accounts and tables rules.
-- Users no longer create or remove parameter rows themselves: the order number of a login
-- without its row is taken by the schema's owner, for the session's own login only.
CREATE OR REPLACE FUNCTION sp_tomanumeroordenexamenes(p_login text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  v_numero integer;
BEGIN
  IF v_login IS NULL THEN
    RETURN NULL;
  END IF;
  INSERT INTO parametros_de_usuarios (login) VALUES (v_login) ON CONFLICT (login) DO NOTHING;
  UPDATE parametros_de_usuarios
     SET parusu_id_examenes_varesco = coalesce(parusu_id_examenes_varesco, 0) + 1
   WHERE login = v_login
  RETURNING parusu_id_examenes_varesco INTO v_numero;
  RETURN v_numero;
END
$$;
REVOKE ALL ON FUNCTION sp_tomanumeroordenexamenes(text) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION sp_tomanumeroordenexamenes(text) TO tv_usuarios;

-- The nutrition lists of a network are edited with the right held in that same network.
CREATE OR REPLACE FUNCTION tv_edita_listas_nutricionales(p_red citext)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p_red = ANY (tv_redes())
     AND COALESCE(sp_nivelenformulario(tv_login()::text, 'FRtablas', p_red::text), 0) > 0;
$$;
