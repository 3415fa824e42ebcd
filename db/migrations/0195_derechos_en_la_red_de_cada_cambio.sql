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

-- A deleted record takes its issued documents with it: their key names the record under
-- another column than the rest of its rows, and no user may delete them himself.
CREATE FUNCTION tv_borra_documentos_de_ficha()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  DELETE FROM set_paciente WHERE set_ficha_paciente = OLD.ficha_paciente;
  RETURN OLD;
END
$$;
REVOKE ALL ON FUNCTION tv_borra_documentos_de_ficha() FROM PUBLIC, tv_usuarios, tv_publico;
CREATE TRIGGER ficha_paciente_documentos AFTER DELETE ON ficha_paciente
  FOR EACH ROW EXECUTE FUNCTION tv_borra_documentos_de_ficha();

-- A record's deletion is logged by the deletion itself (as the schema's owner); a user's own
-- insert naming a record that is not his network's (and so "does not exist" for him) would
-- log a deletion that never happened.
DROP POLICY registra_eliminacion ON log_cambios;
