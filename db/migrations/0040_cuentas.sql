-- Accounts: self-registration (the register of persons offers the name, the network and its
-- first professional are created in one function), join requests as system messages, and
-- password recovery with single-use, time-limited tokens stored only as hashes.

-- The national register of persons, by RUT.
CREATE TABLE IF NOT EXISTS maestro (
  mae_rut integer PRIMARY KEY,
  mae_vrut text,
  mae_nombre text NOT NULL,
  mae_direccion text,
  mae_sexo text,
  reg_numero integer
);

-- Messages between users ("sistema" as sender marks a system message) are the table of
-- 0030_mensajes, which always runs before this file.

-- Creates the network when it does not exist (the registering user is its creator, accepted
-- and active, with a first centre named after the network so that he can log in) and records
-- the user as a professional. Joining an existing network leaves the membership pending until
-- the creator accepts it. Arguments 7 to 11 are the professional's address, e-mail, phone,
-- mobile and registration number. Answers the professional's code.
CREATE FUNCTION sp_creareddeatencionyprofesional(
  p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text,
  p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text,
  p_especialidad text, p_activo integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_nueva boolean;
  v_codigo integer;
BEGIN
  PERFORM 1 FROM redes_de_atencion WHERE rda_nombre = p_rda::citext FOR UPDATE;
  v_nueva := NOT FOUND;
  IF v_nueva THEN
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

-- One row per recovery request. The program records the request and the message text, with
-- "{TOKEN}" where the reset page's token goes; the reset pages mint the token when they send
-- the e-mail (sp_emitetokenrecuperacion), so the person who asked never sees it. Only the
-- token's SHA-256 is kept (recup_codigo); it works once, within the time limit.
CREATE TABLE recuperaciones_de_contrasena (
  recup_id serial PRIMARY KEY,
  recup_solicitud text NOT NULL UNIQUE DEFAULT encode(gen_random_bytes(16), 'hex'),
  recup_fecha date NOT NULL DEFAULT current_date,
  recup_hora time(0) NOT NULL DEFAULT localtime(0),
  recup_codigo text UNIQUE,
  recup_email citext NOT NULL,
  recup_exitoso smallint NOT NULL DEFAULT 0,
  recup_mensaje text NOT NULL,
  recup_expira timestamptz NOT NULL DEFAULT now() + interval '24 hours',
  recup_usado timestamptz
);

CREATE INDEX recuperaciones_de_contrasena_email ON recuperaciones_de_contrasena(recup_email);

-- For the mail page: once per request, a new random token (256 bits from the server's secure
-- generator); answers the address and the message with the token in place. Nothing for a
-- request that is unknown, expired, used or already sent.
CREATE FUNCTION sp_emitetokenrecuperacion(p_solicitud text)
RETURNS TABLE (email text, mensaje text)
LANGUAGE plpgsql AS $$
DECLARE
  r recuperaciones_de_contrasena;
  v_token text;
BEGIN
  SELECT * INTO r FROM recuperaciones_de_contrasena
  WHERE recup_solicitud = p_solicitud AND recup_codigo IS NULL AND recup_usado IS NULL
    AND recup_expira > now()
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  v_token := encode(gen_random_bytes(32), 'hex');
  UPDATE recuperaciones_de_contrasena
  SET recup_codigo = encode(digest(v_token, 'sha256'), 'hex')
  WHERE recup_id = r.recup_id;
  email := r.recup_email::text;
  mensaje := replace(r.recup_mensaje, '{TOKEN}', v_token);
  RETURN NEXT;
END
$$;

-- For the reset page: sets the new password (an Argon2id hash made by the page) when the
-- token is known, unused and in time. Answers 1 when done, 0 for a bad, used or expired
-- token, 2 for a value that is not an Argon2id hash. A reset uses up every pending request of
-- that address.
CREATE FUNCTION sp_restablececlave(p_token text, p_clave_hash text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r recuperaciones_de_contrasena;
BEGIN
  IF p_clave_hash IS NULL OR left(p_clave_hash, 10) <> '$argon2id$' THEN
    RETURN 2;
  END IF;
  SELECT * INTO r FROM recuperaciones_de_contrasena
  WHERE recup_codigo = encode(digest(coalesce(p_token, ''), 'sha256'), 'hex')
  FOR UPDATE;
  IF NOT FOUND OR r.recup_usado IS NOT NULL OR r.recup_expira <= now() THEN
    RETURN 0;
  END IF;
  UPDATE usuarios SET clave = p_clave_hash WHERE login = r.recup_email;
  UPDATE recuperaciones_de_contrasena
  SET recup_usado = now(),
      recup_exitoso = CASE WHEN recup_id = r.recup_id THEN 1 ELSE recup_exitoso END
  WHERE recup_email = r.recup_email AND recup_usado IS NULL;
  RETURN 1;
END
$$;

-- The reset pages' database login is granted these at installation; no one else needs them.
REVOKE EXECUTE ON FUNCTION sp_emitetokenrecuperacion(text) FROM PUBLIC;
REVOKE EXECUTE ON FUNCTION sp_restablececlave(text, text) FROM PUBLIC;
