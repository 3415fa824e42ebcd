-- A professional belongs to a network by a row the server writes: at registration (the new
-- network's creator, or a joiner once the creator approves him) or by the installer. A
-- schedule, an absence or an hour names only a professional of its centre's network, so no row
-- a user inserts can make a professional "of his network"; a professional's personal data is
-- read only within his networks and changed by himself or by one who administers all of them.

CREATE TABLE profesionales_de_red (
  rda_nombre citext NOT NULL REFERENCES redes_de_atencion (rda_nombre)
    ON UPDATE CASCADE ON DELETE CASCADE,
  codigo_profesional integer NOT NULL REFERENCES profesionales (codigo_profesional)
    ON DELETE CASCADE,
  login citext,
  PRIMARY KEY (rda_nombre, codigo_profesional)
);
CREATE INDEX profesionales_de_red_profesional ON profesionales_de_red (codigo_profesional);
ALTER TABLE profesionales_de_red ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_mis_redes ON profesionales_de_red FOR SELECT TO tv_usuarios
  USING (rda_nombre = ANY ((SELECT tv_redes())::citext[]));
REVOKE ALL ON profesionales_de_red FROM PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON profesionales_de_red FROM tv_usuarios;
GRANT SELECT ON profesionales_de_red TO tv_usuarios;

-- The professional a join request brings, until the network's creator approves it.
CREATE TABLE profesionales_por_aprobar (
  rda_nombre citext NOT NULL REFERENCES redes_de_atencion (rda_nombre)
    ON UPDATE CASCADE ON DELETE CASCADE,
  login citext NOT NULL,
  codigo_profesional integer NOT NULL REFERENCES profesionales (codigo_profesional)
    ON DELETE CASCADE,
  PRIMARY KEY (rda_nombre, login, codigo_profesional)
);
REVOKE ALL ON profesionales_por_aprobar FROM PUBLIC, tv_usuarios;

-- Professionals of the accounts already in each network (same RUT, or the login as e-mail).
INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional, login)
SELECT DISTINCT ON (ru.rda_nombre, p.codigo_profesional) ru.rda_nombre, p.codigo_profesional,
       u.login
FROM redes_de_atencion_usuario ru
JOIN usuarios u ON u.login = ru.login
JOIN profesionales p ON p.rut_profesional = u.rut
                     OR lower(p.email_profesional::text) = lower(u.login::text)
WHERE ru.rda_aceptado = 1
ORDER BY ru.rda_nombre, p.codigo_profesional, (p.rut_profesional = u.rut) DESC, u.login
ON CONFLICT DO NOTHING;

INSERT INTO profesionales_por_aprobar (rda_nombre, login, codigo_profesional)
SELECT ru.rda_nombre, u.login, p.codigo_profesional
FROM redes_de_atencion_usuario ru
JOIN usuarios u ON u.login = ru.login
JOIN profesionales p ON p.rut_profesional = u.rut
                     OR lower(p.email_profesional::text) = lower(u.login::text)
WHERE ru.rda_aceptado = 0
ON CONFLICT DO NOTHING;

-- The professionals of the session's networks: the relation alone.
CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT coalesce(array_agg(DISTINCT r.codigo_profesional ORDER BY r.codigo_profesional), '{}')
  FROM unnest(tv_redes()) AS m(red)
  JOIN profesionales_de_red r ON r.rda_nombre = m.red;
$$;

-- A schedule, absence or hour names a professional of its centre's network; the answer is the
-- same whether the code exists or not, and it comes before the foreign key could tell.
CREATE FUNCTION tv_exige_profesional_de_la_red()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'UPDATE' AND NEW.codigo_centro IS NOT DISTINCT FROM OLD.codigo_centro
     AND NEW.codigo_profesional IS NOT DISTINCT FROM OLD.codigo_profesional THEN
    RETURN NEW;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM centros_de_salud c
                 JOIN profesionales_de_red r ON r.rda_nombre = c.rda_nombre
                 WHERE c.codigo_centro = NEW.codigo_centro
                   AND r.codigo_profesional = NEW.codigo_profesional)
     AND NOT tv_sesion_de_instalador() THEN
    RAISE EXCEPTION 'El profesional no es de la red del centro.' USING ERRCODE = '42501';
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER horario_profesionales_de_la_red
  BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON horario_profesionales
  FOR EACH ROW EXECUTE FUNCTION tv_exige_profesional_de_la_red();
CREATE TRIGGER horas_medicas_profesional_de_la_red
  BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON horas_medicas
  FOR EACH ROW EXECUTE FUNCTION tv_exige_profesional_de_la_red();
CREATE TRIGGER ausencias_profesional_de_la_red
  BEFORE INSERT OR UPDATE OF codigo_centro, codigo_profesional ON ausencias
  FOR EACH ROW EXECUTE FUNCTION tv_exige_profesional_de_la_red();

-- Whether the session's login may change a professional's row: he himself, or one whose level
-- in the profile window is above a doctor's in every network the professional belongs to.
CREATE FUNCTION tv_edita_profesional(p_codigo integer)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p_codigo IN (SELECT tv_profesionales_de_sesion())
      OR (EXISTS (SELECT 1 FROM profesionales_de_red r WHERE r.codigo_profesional = p_codigo)
          AND NOT EXISTS (
            SELECT 1 FROM profesionales_de_red r
            WHERE r.codigo_profesional = p_codigo
              AND NOT (coalesce(r.rda_nombre = ANY (tv_redes()), false)
                       AND coalesce(sp_nivelenformulario(tv_login()::text, 'FRprofesionales',
                                                         r.rda_nombre::text), 0) > 4)));
$$;

DROP POLICY edita ON profesionales;
CREATE POLICY edita ON profesionales FOR UPDATE TO tv_usuarios
  USING (tv_edita_profesional(codigo_profesional))
  WITH CHECK (tv_edita_profesional(codigo_profesional));

-- Registration writes the relation (or the pending one), approval moves it.
CREATE OR REPLACE FUNCTION sp_creareddeatencionyprofesional(p_rda text, p_email text, p_fecha date, p_nombre text, p_rut integer, p_dv text, p_domicilio text, p_email_profesional text, p_fono text, p_celular text, p_rcm text, p_especialidad text, p_activo integer) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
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
  -- The professional joins the network with his account: at once in the network he creates,
  -- on approval in one he asks to join.
  IF EXISTS (SELECT 1 FROM redes_de_atencion_usuario
             WHERE login = p_email::citext AND rda_nombre = p_rda::citext AND rda_aceptado = 1)
  THEN
    INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, login)
    SELECT r.rda_nombre, v_codigo, p_email FROM redes_de_atencion r
    WHERE r.rda_nombre = p_rda::citext
    ON CONFLICT DO NOTHING;
  ELSE
    INSERT INTO profesionales_por_aprobar(rda_nombre, login, codigo_profesional)
    SELECT r.rda_nombre, p_email, v_codigo FROM redes_de_atencion r
    WHERE r.rda_nombre = p_rda::citext
    ON CONFLICT DO NOTHING;
  END IF;
  RETURN v_codigo;
END
$$;


CREATE OR REPLACE FUNCTION sp_apruebausuarioenred(p_aprobador text, p_login text, p_rda_nombre text, p_fecha date) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_aprobador citext := CASE WHEN v_instalador THEN p_aprobador::citext ELSE tv_login() END;
  n integer;
BEGIN
  IF v_aprobador IS NULL OR p_aprobador IS NULL OR p_aprobador::citext <> v_aprobador THEN
    RETURN 0;
  END IF;
  IF NOT v_instalador AND NOT COALESCE(p_rda_nombre::citext = ANY (tv_redes()), false) THEN
    RETURN 0;
  END IF;
  UPDATE redes_de_atencion_usuario ru
  SET rda_aceptado = 1, rda_activo = 1, rda_fecha_aceptacion = p_fecha
  WHERE ru.login = btrim(p_login)::citext
    AND ru.rda_nombre = p_rda_nombre::citext
    AND EXISTS (SELECT 1 FROM redes_de_atencion r
                WHERE r.rda_nombre = p_rda_nombre::citext
                  AND r.login_creador = v_aprobador);
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, login)
    SELECT x.rda_nombre, x.codigo_profesional, x.login FROM profesionales_por_aprobar x
    WHERE x.login = btrim(p_login)::citext AND x.rda_nombre = p_rda_nombre::citext
    ON CONFLICT DO NOTHING;
    DELETE FROM profesionales_por_aprobar
    WHERE login = btrim(p_login)::citext AND rda_nombre = p_rda_nombre::citext;
  END IF;
  RETURN n;
END;
$$;


-- A shared account's role name and hidden fields change only by one who administers all its
-- networks.
CREATE OR REPLACE FUNCTION sp_grabausuariorol(p_admin text, p_red text, p_login text, p_rut integer, p_dv text, p_nombre text, p_clave text, p_oculta_campos smallint, p_rol text) RETURNS integer
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path TO 'public', 'pg_temp'
    AS $$
DECLARE
  v_instalador boolean := tv_sesion_de_instalador();
  v_usu usuarios%ROWTYPE;
  v_nivel_red integer;
  v_red citext := (SELECT r.rda_nombre FROM redes_de_atencion r
                   WHERE r.rda_nombre = p_red::citext);
BEGIN
  IF v_red IS NULL THEN
    RETURN 1;
  END IF;
  IF v_instalador THEN
    IF COALESCE(sp_nivelenformulario(p_admin, 'FRusuarios', v_red::text), 0) <= 3 THEN
      RETURN 1;
    END IF;
  ELSIF tv_login() IS NULL OR p_admin IS NULL OR p_admin::citext <> tv_login()
        OR NOT tv_administra_red(v_red) THEN
    RETURN 1;
  END IF;
  SELECT * INTO v_usu FROM usuarios WHERE login = p_login::citext FOR UPDATE;
  IF FOUND THEN
    IF v_usu.rut IS DISTINCT FROM p_rut OR NOT EXISTS (
        SELECT 1 FROM redes_de_atencion_usuario
        WHERE login = v_usu.login AND rda_nombre = v_red) THEN
      RETURN 2;
    END IF;
    -- The role name and the hidden fields hold in every network of the account.
    IF (v_usu.nombre_rol IS DISTINCT FROM p_rol
        OR v_usu.oculta_campos IS DISTINCT FROM p_oculta_campos)
       AND NOT v_instalador AND NOT tv_administra_cuenta(v_usu.login) THEN
      RETURN 1;
    END IF;
    UPDATE usuarios
    SET clave = COALESCE(NULLIF(p_clave, ''), clave),
        oculta_campos = p_oculta_campos,
        nombre_rol = p_rol
    WHERE usu_id = v_usu.usu_id;
  ELSE
    IF COALESCE(p_clave, '') = '' THEN
      RETURN 3;
    END IF;
    INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, nombre_rol)
    VALUES (p_login, p_rut, p_dv, p_nombre, p_clave, p_oculta_campos, p_rol);
    -- The network level of a new member: the level the role grants most often.
    SELECT d.codigo_nivel INTO v_nivel_red FROM detalle_roles d
    WHERE d.nombre_rol = p_rol
    GROUP BY d.codigo_nivel ORDER BY count(*) DESC, d.codigo_nivel LIMIT 1;
    INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado,
                                          rda_activo, rda_fecha_aceptacion)
    VALUES (p_login, v_red, COALESCE(v_nivel_red, 3), 1, 1, current_date);
    INSERT INTO parametros_de_usuarios(login) VALUES (p_login) ON CONFLICT (login) DO NOTHING;
  END IF;
  DELETE FROM permisos WHERE login = p_login::citext AND rda_nombre = v_red;
  INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
  SELECT p_login, d.nombre_formulario, d.codigo_nivel, v_red
  FROM detalle_roles d WHERE d.nombre_rol = p_rol ORDER BY d.id;
  RETURN 0;
END;
$$;

