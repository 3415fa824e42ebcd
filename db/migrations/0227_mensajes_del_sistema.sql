-- Messages from "sistema" come only from the server: the join request and the notice of a
-- reservation taken over are written by the server's own functions from what it knows, and
-- marked with their kind, a column no user writes. The main window puts only marked messages
-- to its user as a Yes/No question.

-- 0: a message between users (or an answer); 1: a join request; 2: a reservation left in edit
-- mode was taken over.
ALTER TABLE mensajes ADD COLUMN men_tipo smallint NOT NULL DEFAULT 0;
REVOKE INSERT ON mensajes FROM tv_usuarios;
GRANT INSERT (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido, men_id_respuesta)
  ON mensajes TO tv_usuarios;

-- Notices already stored keep their question when the server could have written them: a join
-- request of a login still waiting in a network its addressee created, a taken-over
-- reservation's notice.
UPDATE mensajes m SET men_tipo = 1
WHERE m.men_de = 'sistema'
  AND m.men_cuerpo LIKE '% ha solicitado unirse a la Red de Atención % (creada por Usted). '
                        'Si desea admitirlo, envíe un SÍ como respuesta a este mensaje.'
  AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
              JOIN redes_de_atencion r ON r.rda_nombre = ru.rda_nombre
              WHERE ru.login = split_part(m.men_cuerpo, ' ', 1)::citext
                AND r.login_creador = m.men_para);
UPDATE mensajes m SET men_tipo = 2
WHERE m.men_de = 'sistema'
  AND m.men_cuerpo LIKE 'Has dejado en modo edición una reserva horaria de fecha %';

-- A user's messages go from himself to himself, to "sistema" (an answer to a notice) or to an
-- account of his networks. "sistema" writes only through the server's own functions.
CREATE OR REPLACE FUNCTION sp_grabamensaje(p_fecha date, p_hora time, p_cuerpo text,
                                           p_de text, p_para text, p_leido integer,
                                           p_id_respuesta integer)
RETURNS TABLE (nuevo_id bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF COALESCE(btrim(p_de), '') = '' OR COALESCE(btrim(p_para), '') = '' THEN
    RAISE EXCEPTION 'mensaje sin remitente o destinatario';
  END IF;
  IF NOT tv_sesion_de_instalador() THEN
    IF NOT COALESCE(p_de::citext = tv_login() AND p_de::citext <> 'sistema', false) THEN
      RAISE EXCEPTION 'No estás autorizado para enviar mensajes a nombre de otro usuario.'
        USING ERRCODE = 'TV001';
    END IF;
    IF NOT COALESCE(p_para::citext IN ('sistema', tv_login())
                    OR p_para::citext IN (SELECT tv_cuentas_de_mis_redes()), false) THEN
      RAISE EXCEPTION 'Solo se envían mensajes a usuarios de tus redes de atención.'
        USING ERRCODE = 'TV001';
    END IF;
  END IF;
  RETURN QUERY
  INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                       men_id_respuesta)
  VALUES (p_fecha, p_hora, tv_acota(p_cuerpo, 4000, 'el mensaje'), p_de, p_para,
          COALESCE(p_leido, 0), COALESCE(p_id_respuesta, 0))
  RETURNING men_id::bigint;
END;
$$;

-- The join request of each account created in this transaction that waits in that network,
-- from "sistema" to the network's creator, written from the account's own login and name;
-- once per account. Answers the message's id.
DROP FUNCTION tv_solicitud_de_union(date, time, text, text);
CREATE FUNCTION tv_solicitud_de_union(p_red text)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  c record;
  v_id integer;
BEGIN
  PERFORM tv_acota(p_red, 100, 'la red de atención');
  FOR c IN
    SELECT u.login, u.nombre, r.rda_nombre, r.login_creador
    FROM cuentas_de_la_transaccion t
    JOIN usuarios u ON u.login = t.login
    JOIN redes_de_atencion_usuario ru ON ru.login = u.login AND ru.rda_aceptado = 0
    JOIN redes_de_atencion r ON r.rda_nombre = ru.rda_nombre
    WHERE r.rda_nombre = p_red::citext AND r.login_creador IS NOT NULL
      AND tv_cuenta_nueva(u.login::text)
    ORDER BY u.login
  LOOP
    CONTINUE WHEN EXISTS (SELECT 1 FROM mensajes m
                          WHERE m.men_tipo = 1 AND m.men_para = c.login_creador
                            AND split_part(m.men_cuerpo, ' ', 1)::citext = c.login);
    INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                          men_id_respuesta, men_tipo)
    VALUES (current_date, date_trunc('minute', localtime)::time,
            c.login || ' (' || c.nombre || ') ha solicitado unirse a la Red de Atención '
              || c.rda_nombre || ' (creada por Usted)'
              || '. Si desea admitirlo, envíe un SÍ como respuesta a este mensaje.',
            'sistema', c.login_creador, 0, 0, 1)
    RETURNING men_id INTO v_id;
  END LOOP;
  IF v_id IS NULL THEN
    RAISE EXCEPTION 'Solo una cuenta recién creada pide unirse a una red.'
      USING ERRCODE = 'TV001';
  END IF;
  RETURN v_id;
END
$$;
REVOKE ALL ON FUNCTION tv_solicitud_de_union(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_solicitud_de_union(text) TO tv_publico, tv_usuarios;

-- Takes the lock for the session's user (the login passed counts only for a role that is no
-- program user). It runs with the owner's rights because the holders of the locks it ends are
-- told by the server's own notice; so it reaches only a reservation of the session's centres.
CREATE OR REPLACE FUNCTION sp_grabareservaenedicion(p_id integer, p_login text)
RETURNS TABLE (idedicion bigint, tiempo integer, espera integer, fecha_hora_inicio timestamp,
               login text, nombre text, nombre_rol text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_espera integer := minutos_espera_edicion();
  v_login citext := tv_login_de_sesion(p_login);
  v_usuario text;
  v_id bigint;
  r record;
BEGIN
  PERFORM 1 FROM lista_de_espera l
  WHERE l.id = p_id AND (tv_login() IS NULL OR l.codigo_centro = ANY (tv_centros()))
  FOR NO KEY UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  RETURN QUERY
  SELECT 0::bigint, b.tiempo, v_espera - b.tiempo, b.fecha_hora_inicio, b.login, b.nombre,
         b.nombre_rol
  FROM sp_buscaediciondereserva(p_id) b
  WHERE b.tiempo < v_espera
  ORDER BY b.fecha_hora_inicio, b.id
  LIMIT 1;
  IF FOUND THEN
    RETURN;
  END IF;
  SELECT u.nombre INTO v_usuario FROM usuarios u WHERE u.login = v_login;
  FOR r IN SELECT * FROM sp_buscaediciondereserva(p_id) LOOP
    INSERT INTO mensajes (men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                          men_id_respuesta, men_tipo)
    VALUES (current_date, date_trunc('minute', localtime)::time,
            'Has dejado en modo edición una reserva horaria de fecha '
              || to_char(r.fecha_lista, 'DD-MM-YYYY') || ' a las ' || coalesce(r.hora, '')
              || ' a nombre de ' || coalesce(r.nombre_paciente, '')
              || '. Le hemos regularizado por ti, pues el usuario ' || coalesce(v_usuario, '')
              || ' requirió trabajar en ella.',
            'sistema', r.login, 0, 0, 2);
    UPDATE ediciones_de_reserva e SET fecha_hora_fin = localtimestamp WHERE e.id = r.id;
  END LOOP;
  INSERT INTO ediciones_de_reserva (id_reserva, login) VALUES (p_id, v_login)
  RETURNING ediciones_de_reserva.id INTO v_id;
  RETURN QUERY SELECT v_id, 0, 0, NULL::timestamp, NULL::text, NULL::text, NULL::text;
END
$$;
