-- Accounts (each with its login role on the whole cluster) and networks are created at a
-- limited pace by whoever asks: the public login per client address, a logged-in user per
-- login role. Only the installer is not counted.

-- A text a caller passes, refused when longer than the function accepts: a request of many
-- megabytes is not stored nor carried through the server's work.
CREATE FUNCTION tv_acota(p_texto text, p_maximo integer, p_campo text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF length(p_texto) > p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'El texto de ' || p_campo || ' es demasiado largo (máximo ' || p_maximo
                || ' caracteres).';
  END IF;
  RETURN p_texto;
END
$$;
REVOKE ALL ON FUNCTION tv_acota(text, integer, text) FROM PUBLIC;

-- Counts one request of this kind from the caller (the client's address for the public login,
-- the login role for a user), or refuses it with the message that fits him when he already
-- made the most allowed in the last hour. One count at a time per caller.
CREATE FUNCTION tv_limita_por_quien(p_tipo text, p_maximo integer, p_mensaje_publico text,
                                    p_mensaje_usuario text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_publico boolean := NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER');
  -- solicitudes_publicas keeps the caller in its address column: an address, or a role.
  v_quien text := CASE WHEN v_publico THEN tv_direccion_cliente()
                       ELSE 'rol ' || session_user END;
BEGIN
  PERFORM pg_advisory_xact_lock(748204, hashtext(p_tipo || '/' || v_quien));
  DELETE FROM solicitudes_publicas WHERE momento < now() - interval '1 day';
  IF (SELECT count(*) FROM solicitudes_publicas s
      WHERE s.tipo = p_tipo AND s.direccion = v_quien
        AND s.momento > now() - interval '1 hour') >= p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = CASE WHEN v_publico THEN p_mensaje_publico ELSE p_mensaje_usuario END;
  END IF;
  INSERT INTO solicitudes_publicas (tipo, direccion) VALUES (p_tipo, v_quien);
END
$$;
REVOKE ALL ON FUNCTION tv_limita_por_quien(text, integer, text, text)
  FROM PUBLIC, tv_usuarios, tv_publico;

-- Every new account, whatever function writes it: ten an hour from one address before
-- "Entrar", ten an hour for a user, thirty for an administrator of accounts (who sets up his
-- network's staff through the users' window). Nobody but the installer makes an account called
-- as the system's own sender.
CREATE OR REPLACE FUNCTION tv_limita_registro_publico()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF tv_sesion_de_instalador() THEN
    RETURN NEW;
  END IF;
  IF NEW.login = 'sistema'::citext THEN
    RAISE EXCEPTION 'Formato incorrecto del e-mail.' USING ERRCODE = 'TV001';
  END IF;
  PERFORM tv_limita_por_quien('registro',
    CASE WHEN pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
              AND COALESCE(tv_administra_cuentas(), false) THEN 30 ELSE 10 END,
    'Ya se registraron demasiadas cuentas desde esta dirección en la última hora. '
    'Vuelve a intentarlo más tarde.',
    'Ya se crearon demasiadas cuentas desde tu usuario en la última hora. '
    'Vuelve a intentarlo más tarde.');
  RETURN NEW;
END
$$;

-- Self-registration's second step: only for the account created in this same transaction, and
-- once for it (one network asked for, or created, per account); a new network counts toward
-- its caller's networks of the hour.
CREATE OR REPLACE FUNCTION sp_creareddeatencionyprofesional(
  p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text,
  p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text,
  p_especialidad text, p_activo integer)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_nueva boolean;
  v_codigo integer;
BEGIN
  PERFORM tv_acota(p_rda, 100, 'la red de atención'), tv_acota(p_email, 254, 'el e-mail'),
          tv_acota(p_nombre, 200, 'el nombre'), tv_acota(p_dv, 1, 'el dígito verificador'),
          tv_acota(p_domicilio, 200, 'el domicilio'),
          tv_acota(p_email_profesional, 254, 'el e-mail del profesional'),
          tv_acota(p_fono, 50, 'el teléfono'), tv_acota(p_celular, 50, 'el celular'),
          tv_acota(p_rcm, 50, 'el registro'), tv_acota(p_especialidad, 100, 'la especialidad');
  IF NOT (tv_cuenta_nueva(p_email) OR v_instalador) THEN
    RAISE EXCEPTION 'Solo se registra la red de una cuenta recién creada.' USING ERRCODE = 'TV001';
  END IF;
  IF NOT v_instalador AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario
                                  WHERE login = p_email::citext) THEN
    RAISE EXCEPTION 'La cuenta recién creada ya tiene su red de atención.'
      USING ERRCODE = 'TV001';
  END IF;
  PERFORM 1 FROM redes_de_atencion WHERE rda_nombre = p_rda::citext FOR UPDATE;
  v_nueva := NOT FOUND;
  IF v_nueva THEN
    IF NOT v_instalador THEN
      PERFORM tv_limita_por_quien('red', 10,
        'Ya se crearon demasiadas redes de atención desde esta dirección en la última hora. '
        'Vuelve a intentarlo más tarde.',
        'Ya se crearon demasiadas redes de atención desde tu usuario en la última hora. '
        'Vuelve a intentarlo más tarde.');
    END IF;
    INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo, fecha_creacion)
    VALUES (p_rda, p_email, 1, p_fecha);
    INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro)
    VALUES (p_rda, p_rda, coalesce(p_domicilio, ''));
  END IF;

  INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                        rda_activo, rda_fecha_aceptacion)
  VALUES (p_email, (SELECT rda_nombre FROM redes_de_atencion WHERE rda_nombre = p_rda::citext),
          4, CASE WHEN v_nueva THEN 1 ELSE 0 END, CASE WHEN v_nueva THEN 1 ELSE 0 END,
          CASE WHEN v_nueva THEN p_fecha END)
  ON CONFLICT (login, rda_nombre) DO NOTHING;

  -- An e-mail already held by another professional stays with him.
  INSERT INTO profesionales(rut_profesional, vrut_profesional, nombre_profesional,
                            domicilio_profesional, email_profesional, fono_profesional,
                            celular_profesional, rcm, especialidad, profesional_activo)
  VALUES (p_rut, p_dv, p_nombre, coalesce(p_domicilio, ''),
          CASE WHEN EXISTS (SELECT 1 FROM profesionales
                            WHERE email_profesional = p_email_profesional::citext)
               THEN NULL ELSE p_email_profesional END,
          coalesce(p_fono, ''), coalesce(p_celular, ''), coalesce(p_rcm, ''), p_especialidad,
          p_activo)
  RETURNING codigo_profesional INTO v_codigo;
  RETURN v_codigo;
END
$$;
