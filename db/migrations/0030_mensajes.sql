-- Internal messages between the users of a network, and the system's own messages (join
-- requests, notices) with their answers. IF NOT EXISTS: a database may have got the table
-- from the account windows' file before this one existed.
CREATE TABLE IF NOT EXISTS mensajes (
  men_id serial PRIMARY KEY,
  men_fecha date NOT NULL,
  men_hora time NOT NULL,
  men_cuerpo text,
  men_de citext NOT NULL,
  men_para citext NOT NULL,
  men_leido smallint NOT NULL DEFAULT 0,
  men_id_respuesta integer NOT NULL DEFAULT 0
);

CREATE INDEX IF NOT EXISTS mensajes_para_de ON mensajes(men_para, men_de);
CREATE INDEX IF NOT EXISTS mensajes_de_para ON mensajes(men_de, men_para);

-- Stores one message and answers its id. Used for the system's notices ("sistema" as sender)
-- and for the answers to them ("sistema" as addressee); between two users the message window
-- inserts itself, after checking both are in the network.
CREATE OR REPLACE FUNCTION sp_grabamensaje(p_fecha date, p_hora time, p_cuerpo text,
                                           p_de text, p_para text, p_leido integer,
                                           p_id_respuesta integer)
RETURNS TABLE (nuevo_id bigint)
LANGUAGE plpgsql AS $$
BEGIN
  IF COALESCE(btrim(p_de), '') = '' OR COALESCE(btrim(p_para), '') = '' THEN
    RAISE EXCEPTION 'mensaje sin remitente o destinatario';
  END IF;
  RETURN QUERY
  INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                       men_id_respuesta)
  VALUES (p_fecha, p_hora, p_cuerpo, p_de, p_para,
          COALESCE(p_leido, 0), COALESCE(p_id_respuesta, 0))
  RETURNING men_id::bigint;
END;
$$;

-- The users a login may write to: the accepted, active members of his network other than
-- himself, and only while he is one of them. Login first, then the text shown.
CREATE OR REPLACE FUNCTION sp_usuariosmensajeria(p_login text, p_rda_nombre text)
RETURNS TABLE (login text, nombre text)
LANGUAGE sql STABLE AS $$
  SELECT u.login::text, u.nombre
  FROM redes_de_atencion_usuario ru
  JOIN usuarios u ON u.login = ru.login
  WHERE ru.rda_nombre = p_rda_nombre::citext
    AND ru.rda_aceptado = 1 AND ru.rda_activo = 1 AND u.activo = 1
    AND u.login <> p_login::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario yo
                WHERE yo.login = p_login::citext AND yo.rda_nombre = p_rda_nombre::citext
                  AND yo.rda_aceptado = 1 AND yo.rda_activo = 1)
  ORDER BY u.nombre, u.login;
$$;

-- The conversation between a login and another user, oldest first. Reading it marks as read
-- what the other wrote to the login; the system's messages are neither shown here nor marked,
-- since the main window asks them.
CREATE OR REPLACE FUNCTION sp_trae_mensajes(p_login text, p_otro text)
RETURNS TABLE (men_id bigint, men_fecha date, men_hora time, men_de text, men_cuerpo text,
               men_leido smallint)
LANGUAGE plpgsql AS $$
BEGIN
  IF lower(btrim(p_otro)) = 'sistema' OR lower(btrim(p_login)) = 'sistema' THEN
    RETURN;
  END IF;
  UPDATE mensajes m SET men_leido = 1
  WHERE m.men_de = p_otro::citext AND m.men_para = p_login::citext AND m.men_leido = 0;
  RETURN QUERY
  SELECT m.men_id::bigint, m.men_fecha::date, m.men_hora::time, m.men_de::text, m.men_cuerpo,
         m.men_leido::smallint
  FROM mensajes m
  WHERE (m.men_de = p_login::citext AND m.men_para = p_otro::citext)
     OR (m.men_de = p_otro::citext AND m.men_para = p_login::citext)
  ORDER BY m.men_fecha, m.men_hora, m.men_id;
END;
$$;

-- Accepts a login into a network, only on behalf of the network's creator; answers how many
-- membership rows it accepted (0 when the approver is not the creator or the login has no row).
CREATE OR REPLACE FUNCTION sp_apruebausuarioenred(p_aprobador text, p_login text,
                                                  p_rda_nombre text, p_fecha date)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  UPDATE redes_de_atencion_usuario ru
  SET rda_aceptado = 1, rda_activo = 1, rda_fecha_aceptacion = p_fecha
  WHERE ru.login = btrim(p_login)::citext
    AND ru.rda_nombre = p_rda_nombre::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion r
                WHERE r.rda_nombre = p_rda_nombre::citext
                  AND r.login_creador = p_aprobador::citext);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END;
$$;
