-- Two flows that wrote as the program's shared login and now run as the user's own role.

-- The system's notices ("sistema" as sender: a reservation taken over, a join request) go to
-- a member of one of the sender's networks, or to himself; the answers to them go from the
-- session's own login. Nobody writes in another user's name.
CREATE OR REPLACE FUNCTION sp_grabamensaje(p_fecha date, p_hora time, p_cuerpo text,
                                           p_de text, p_para text, p_leido integer,
                                           p_id_respuesta integer)
RETURNS TABLE (nuevo_id bigint)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF COALESCE(btrim(p_de), '') = '' OR COALESCE(btrim(p_para), '') = '' THEN
    RAISE EXCEPTION 'mensaje sin remitente o destinatario';
  END IF;
  IF NOT tv_sesion_de_instalador() AND NOT COALESCE(
      p_de::citext = tv_login()
      OR (p_de = 'sistema' AND (p_para::citext = tv_login()
                                OR p_para::citext IN (SELECT tv_cuentas_de_mis_redes()))),
      false) THEN
    RAISE EXCEPTION 'No estás autorizado para enviar mensajes a nombre de otro usuario.'
      USING ERRCODE = 'TV001';
  END IF;
  RETURN QUERY
  INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para, men_leido,
                       men_id_respuesta)
  VALUES (p_fecha, p_hora, p_cuerpo, p_de, p_para,
          COALESCE(p_leido, 0), COALESCE(p_id_respuesta, 0))
  RETURNING men_id::bigint;
END;
$$;
REVOKE ALL ON FUNCTION sp_grabamensaje(date, time, text, text, text, integer, integer)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sp_grabamensaje(date, time, text, text, text, integer, integer)
  TO tv_usuarios;

-- A record's deletion is logged after its rows are gone, when no policy can tell its network
-- any more: its writer may log the deletion of a record that exists nowhere.
CREATE FUNCTION tv_ficha_existe(p_ficha integer)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM ficha_paciente WHERE ficha_paciente = p_ficha);
$$;
REVOKE ALL ON FUNCTION tv_ficha_existe(integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_ficha_existe(integer) TO tv_usuarios;
CREATE POLICY registra_eliminacion ON log_cambios FOR INSERT TO tv_usuarios
  WITH CHECK (login = tv_login() AND tipo_cambio = 'ELIMINACION'
              AND NOT tv_ficha_existe(ficha_paciente));

-- The professionals a network works with include those who attended its patients or hold its
-- reservations, also after they left it (a record shows who wrote each consultation).
CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(array_agg(DISTINCT p.codigo_profesional), '{}')
  FROM profesionales p
  WHERE EXISTS (SELECT 1 FROM usuarios u
                JOIN redes_de_atencion_usuario ru ON ru.login = u.login
                WHERE ru.rda_nombre = ANY (tv_redes())
                  AND (u.rut = p.rut_profesional OR u.login = p.email_profesional))
     OR EXISTS (SELECT 1 FROM horario_profesionales h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY (tv_centros()))
     OR EXISTS (SELECT 1 FROM horas_medicas h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY (tv_centros()))
     OR EXISTS (SELECT 1 FROM lista_de_espera l
                WHERE l.codigo_profesional = p.codigo_profesional
                  AND l.codigo_centro = ANY (tv_centros()))
     OR EXISTS (SELECT 1 FROM consultas_paciente c
                JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                WHERE c.codigo_profesional = p.codigo_profesional
                  AND f.rda_nombre = ANY (tv_redes()));
$$;
