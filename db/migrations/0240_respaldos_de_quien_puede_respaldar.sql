-- Record backups belong to whoever may back up those records: the secretary backs up the
-- network's professionals as the superuser does, and a backup another user requested is
-- reached (listed, downloaded, marked deleted) by those who may back up its records: the
-- network's secretaries and superusers all of them, a doctor those of his own records. Only
-- the requester changes a backup otherwise (its files as they are written) or deletes its row.

-- The professional whose records a backup of kind 'R' holds (NULL: every professional, or not
-- known for a backup made before it was kept).
ALTER TABLE fichas_generadas ADD COLUMN ficgen_profesional integer;

-- Whether the session's login may back up the records of this professional of the network (0
-- or NULL: every professional). It follows the login's level in the backup request window of
-- that network: levels 1, 3 and 9 any professional, a doctor (4) only himself.
CREATE FUNCTION tv_respalda_profesional(p_red text, p_profesional integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red)
           WHEN 1 THEN true WHEN 3 THEN true WHEN 9 THEN true
           WHEN 4 THEN coalesce(p_profesional, 0) <> 0
                       AND p_profesional = ANY (tv_profesionales_propios())
           ELSE false
         END;
$$;

-- Whether the session's login reaches a backup it did not request: its records are all
-- records the login may back up. A backup of kind 'R' holds one professional's records (or
-- every one's); one of kind 'F' one record, which is a doctor's own when he attended it.
CREATE FUNCTION tv_alcanza_respaldo(p_red citext, p_motivo text, p_profesional integer,
                                    p_ficha integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT CASE sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red::text)
           WHEN 1 THEN true WHEN 3 THEN true WHEN 9 THEN true
           WHEN 4 THEN
             CASE p_motivo
               WHEN 'R' THEN coalesce(p_profesional = ANY (tv_profesionales_propios()), false)
               WHEN 'F' THEN EXISTS (SELECT 1 FROM consultas_paciente c
                                     JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                                     WHERE c.ficha_paciente = p_ficha
                                       AND f.rda_nombre = p_red
                                       AND c.codigo_profesional = ANY (tv_profesionales_propios()))
               ELSE false
             END
           ELSE false
         END;
$$;
REVOKE ALL ON FUNCTION tv_respalda_profesional(text, integer) FROM PUBLIC;
REVOKE ALL ON FUNCTION tv_alcanza_respaldo(citext, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_respalda_profesional(text, integer) TO tv_usuarios;
GRANT EXECUTE ON FUNCTION tv_alcanza_respaldo(citext, text, integer, integer) TO tv_usuarios;

-- Within the network (the existing policy), the requester's or one its records let the login
-- reach; only the requester rewrites or deletes it.
DROP POLICY del_solicitante ON fichas_generadas;
CREATE POLICY del_solicitante ON fichas_generadas AS RESTRICTIVE TO tv_usuarios
  USING (usu_id = (SELECT tv_usu_id())
         OR tv_alcanza_respaldo(rda_nombre, ficgen_motivo, ficgen_profesional, ficha_paciente))
  WITH CHECK (usu_id = (SELECT tv_usu_id())
              OR tv_alcanza_respaldo(rda_nombre, ficgen_motivo, ficgen_profesional,
                                     ficha_paciente));
CREATE POLICY cambia_el_solicitante ON fichas_generadas AS RESTRICTIVE FOR UPDATE
  TO tv_usuarios USING (usu_id = (SELECT tv_usu_id()));
CREATE POLICY borra_el_solicitante ON fichas_generadas AS RESTRICTIVE FOR DELETE
  TO tv_usuarios USING (usu_id = (SELECT tv_usu_id()));

-- A backup's records are written by its requester alone.
CREATE POLICY escribe_el_solicitante ON detalle_fichas_generadas AS RESTRICTIVE FOR INSERT
  TO tv_usuarios
  WITH CHECK (EXISTS (SELECT 1 FROM fichas_generadas g
                      WHERE g.ficgen_id = detalle_fichas_generadas.ficgen_id
                        AND g.usu_id = (SELECT tv_usu_id())));
CREATE POLICY cambia_el_solicitante ON detalle_fichas_generadas AS RESTRICTIVE FOR UPDATE
  TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM fichas_generadas g
                 WHERE g.ficgen_id = detalle_fichas_generadas.ficgen_id
                   AND g.usu_id = (SELECT tv_usu_id())));
CREATE POLICY borra_el_solicitante ON detalle_fichas_generadas AS RESTRICTIVE FOR DELETE
  TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM fichas_generadas g
                 WHERE g.ficgen_id = detalle_fichas_generadas.ficgen_id
                   AND g.usu_id = (SELECT tv_usu_id())));

-- What decides who reaches a backup is written once, by its request: a professional named
-- must be one the requester may back up, and none of it changes afterwards.
CREATE FUNCTION tv_respaldo_fijo() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    NEW.rda_nombre := OLD.rda_nombre;
    NEW.ficgen_motivo := OLD.ficgen_motivo;
    NEW.ficha_paciente := OLD.ficha_paciente;
    NEW.ficgen_profesional := OLD.ficgen_profesional;
  ELSIF NEW.ficgen_profesional IS NOT NULL AND tv_login() IS NOT NULL
        AND NOT tv_respalda_profesional(NEW.rda_nombre::text, NEW.ficgen_profesional) THEN
    RAISE EXCEPTION 'respaldo de un profesional ajeno' USING ERRCODE = 'insufficient_privilege';
  END IF;
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_respaldo_fijo() FROM PUBLIC;
CREATE TRIGGER fichas_generadas_fija_alcance BEFORE INSERT OR UPDATE ON fichas_generadas
  FOR EACH ROW EXECUTE FUNCTION tv_respaldo_fijo();

-- A backup request follows the login's level in the request window of that network: levels
-- 1, 3 and 9 back up any professional of it (0: every record of the network), a doctor (4)
-- only his own records; any other level nothing. Without a login (the installer's tool)
-- anything goes. The backup keeps the professional it holds.
CREATE OR REPLACE FUNCTION sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer,
                                               p_profesional integer)
RETURNS TABLE ("FICGEN_ID" integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_usuario integer := coalesce(tv_usu_id(), p_usu_id);
  v_nivel integer := sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red);
  v_propio integer;
  v_id integer;
BEGIN
  IF tv_login() IS NOT NULL THEN
    IF NOT (p_red::citext = ANY (tv_redes())) OR v_nivel IS NULL
       OR v_nivel NOT IN (1, 3, 4, 9) THEN
      RETURN;
    END IF;
    IF v_nivel = 4 THEN
      SELECT v.codigo_profesional INTO v_propio FROM vusuariosprofesionales v
      WHERE v.login = tv_login() AND v.rda_nombre = p_red::citext
      ORDER BY v.codigo_profesional LIMIT 1;
      IF v_propio IS NULL OR coalesce(p_profesional, 0) NOT IN (0, v_propio) THEN
        RETURN;
      END IF;
      p_profesional := v_propio;
    END IF;
  END IF;
  INSERT INTO fichas_generadas (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo,
                                ficgen_profesional)
  VALUES (p_red::citext, v_usuario, current_date, 'R', nullif(p_profesional, 0))
  RETURNING ficgen_id INTO v_id;
  INSERT INTO detalle_fichas_generadas (ficgen_id, ficha_paciente)
  SELECT v_id, f.ficha_paciente FROM ficha_paciente f
  WHERE f.rda_nombre = p_red::citext
    AND (coalesce(p_profesional, 0) = 0 AND coalesce(p_centro, 0) = 0
         OR EXISTS (SELECT 1 FROM consultas_paciente c
                    WHERE c.ficha_paciente = f.ficha_paciente
                      AND (coalesce(p_profesional, 0) = 0
                           OR c.codigo_profesional = p_profesional)
                      AND (coalesce(p_centro, 0) = 0 OR c.codigo_centro = p_centro)))
  ORDER BY f.ficha_paciente;
  IF NOT FOUND THEN
    DELETE FROM fichas_generadas WHERE ficgen_id = v_id;
    RETURN;
  END IF;
  RETURN QUERY SELECT v_id;
END
$$;

-- Marks a backup deleted once its files are gone: its requester, or one who reaches it (the
-- only change such a user makes to it). 1 when marked, 0 when the session's user may not
-- reach it (or it does not exist).
CREATE OR REPLACE FUNCTION sp_marcarespaldocomoborrado(p_id integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_login() IS NOT NULL AND NOT EXISTS (
       SELECT 1 FROM fichas_generadas g
       WHERE g.ficgen_id = p_id AND g.rda_nombre = ANY (tv_redes())
         AND (g.usu_id = tv_usu_id()
              OR tv_alcanza_respaldo(g.rda_nombre, g.ficgen_motivo, g.ficgen_profesional,
                                     g.ficha_paciente))) THEN
    RETURN 0;
  END IF;
  UPDATE fichas_generadas SET ficgen_borrado = 1 WHERE ficgen_id = p_id;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  UPDATE detalle_fichas_generadas SET detficgen_existe = 0 WHERE ficgen_id = p_id;
  RETURN 1;
END
$$;
REVOKE ALL ON FUNCTION sp_marcarespaldocomoborrado(integer) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION sp_marcarespaldocomoborrado(integer) TO tv_usuarios;
