-- What comes before "Entrar", made safe for many networks on one server.
--
-- * Lookups by RUT or login (and the network check, and the lookup of a login's role) answer
--   one at a time per client address, at most five a second of each kind: a person filling a
--   form does not notice, a script asking thousands of RUTs takes hours.
-- * Self-registration and password-recovery requests are limited per client address and hour.
-- * The wait after failed attempts is kept per login and client address, so a stranger asking
--   for someone's login slows down only himself.
-- * A refused password is recorded from what the server itself saw: its log, read by a role of
--   its own (tv_bitacora) that may read nothing else, with the installer's grant. Whatever road
--   the attempt took (the login window or a direct connection to the user's role), it shows up,
--   and only for the roles of the accounts of this database. Nobody records a failure by saying
--   so: the public login asks only that the log be read.
-- * Whether a record exists is answered within the caller's own networks.

-- ---- The client's address ------------------------------------------------------------------
-- "local" for a connection over the Unix socket.
CREATE FUNCTION tv_direccion_cliente()
RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT COALESCE(host(inet_client_addr()), 'local');
$$;

-- When each kind of lookup last answered each client address (and login role).
CREATE UNLOGGED TABLE ritmo_de_consultas (
  clave text PRIMARY KEY,
  ultima timestamptz NOT NULL
);
-- The server's own function keeps it; no user reads or writes a row (nor has the grant).
ALTER TABLE ritmo_de_consultas ENABLE ROW LEVEL SECURITY;
CREATE POLICY ninguna ON ritmo_de_consultas TO tv_usuarios USING (false) WITH CHECK (false);

-- One answer of a kind at a time per client address and login role, and at least a fifth of a
-- second after the previous one: a person clicking through a window never waits, a script
-- asking thousands of RUTs takes hours.
CREATE FUNCTION tv_a_paso_humano(p_consulta text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_clave text := p_consulta || '/' || tv_direccion_cliente() || '/' || session_user;
  v_espera double precision;
BEGIN
  PERFORM pg_advisory_xact_lock(748203, hashtext(v_clave));
  SELECT 0.2 - extract(epoch FROM clock_timestamp() - r.ultima) INTO v_espera
  FROM ritmo_de_consultas r WHERE r.clave = v_clave;
  IF v_espera > 0 THEN
    PERFORM pg_sleep(v_espera);
  END IF;
  IF random() < 0.01 THEN
    DELETE FROM ritmo_de_consultas WHERE ultima < now() - interval '1 hour';
  END IF;
  INSERT INTO ritmo_de_consultas (clave, ultima) VALUES (v_clave, clock_timestamp())
  ON CONFLICT (clave) DO UPDATE SET ultima = EXCLUDED.ultima;
END
$$;

-- ---- Requests of the public login, per address and hour ------------------------------------
CREATE TABLE solicitudes_publicas (
  id bigserial PRIMARY KEY,
  tipo text NOT NULL,
  direccion text NOT NULL,
  momento timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX solicitudes_publicas_por_direccion ON solicitudes_publicas (tipo, direccion, momento);
-- Counted by the server's own function; no user reads or writes a row (nor has the grant).
ALTER TABLE solicitudes_publicas ENABLE ROW LEVEL SECURITY;
CREATE POLICY ninguna ON solicitudes_publicas TO tv_usuarios USING (false) WITH CHECK (false);

-- Counts one request of this kind from the client's address, or refuses it with the message
-- when the address already made the most allowed in the last hour. Requests from one address
-- are counted one at a time, so a burst cannot slip past the count.
CREATE FUNCTION tv_limita_solicitud(p_tipo text, p_maximo integer, p_mensaje text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_direccion text := tv_direccion_cliente();
BEGIN
  PERFORM pg_advisory_xact_lock(748204, hashtext(p_tipo || '/' || v_direccion));
  DELETE FROM solicitudes_publicas WHERE momento < now() - interval '1 day';
  IF (SELECT count(*) FROM solicitudes_publicas s
      WHERE s.tipo = p_tipo AND s.direccion = v_direccion
        AND s.momento > now() - interval '1 hour') >= p_maximo THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001', MESSAGE = p_mensaje;
  END IF;
  INSERT INTO solicitudes_publicas (tipo, direccion) VALUES (p_tipo, v_direccion);
END
$$;

-- Accounts the public login creates (self-registration), whatever function writes them.
CREATE FUNCTION tv_limita_registro_publico()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF session_user = 'tv_publico' THEN
    PERFORM tv_limita_solicitud('registro', 10,
      'Ya se registraron demasiadas cuentas desde esta dirección en la última hora. '
      'Vuelve a intentarlo más tarde.');
  END IF;
  RETURN NEW;
END
$$;
-- Named to run before the account's own trigger makes its login role.
CREATE TRIGGER usuarios_alta_limitada BEFORE INSERT ON usuarios
  FOR EACH ROW EXECUTE FUNCTION tv_limita_registro_publico();

-- Every recovery request counts, for an account or not, so the refusal tells nothing.
CREATE OR REPLACE FUNCTION tv_registra_recuperacion(p_email text, p_mensaje text)
RETURNS text
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_solicitud text;
BEGIN
  PERFORM tv_limita_solicitud('recuperacion', 5,
    'Ya se pidieron demasiadas recuperaciones de contraseña desde esta dirección en la última '
    'hora. Vuelve a intentarlo más tarde.');
  IF NOT EXISTS (SELECT 1 FROM usuarios WHERE login = p_email::citext) THEN
    RETURN NULL;
  END IF;
  INSERT INTO recuperaciones_de_contrasena (recup_email, recup_exitoso, recup_mensaje)
  VALUES (p_email, 0, p_mensaje)
  RETURNING recup_solicitud INTO v_solicitud;
  RETURN v_solicitud;
END
$$;

-- ---- Lookups, at a human pace ----------------------------------------------------------------
CREATE OR REPLACE FUNCTION tv_red_de_atencion(p_red text)
RETURNS TABLE (rda_id integer, rda_nombre citext, login_creador citext, rda_activo smallint,
               fecha_creacion date, nombre text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_red_de_atencion');
  RETURN QUERY
  SELECT r.rda_id, r.rda_nombre, r.login_creador, r.rda_activo, r.fecha_creacion, u.nombre::text
  FROM redes_de_atencion r
  LEFT JOIN usuarios u ON u.login = r.login_creador
  WHERE r.rda_nombre = p_red::citext;
END
$$;

CREATE OR REPLACE FUNCTION tv_nombre_en_maestro(p_rut bigint)
RETURNS TABLE (mae_nombre text, mae_vrut text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_nombre_en_maestro');
  RETURN QUERY SELECT m.mae_nombre::text, m.mae_vrut::text FROM maestro m WHERE m.mae_rut = p_rut;
END
$$;

CREATE OR REPLACE FUNCTION tv_login_registrado(p_login text)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_login_registrado');
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE login = p_login::citext);
END
$$;

CREATE OR REPLACE FUNCTION tv_rut_de_usuario_registrado(p_rut bigint)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_rut_de_usuario_registrado');
  RETURN EXISTS (SELECT 1 FROM usuarios WHERE rut = p_rut);
END
$$;

CREATE OR REPLACE FUNCTION tv_rut_de_profesional_registrado(p_rut bigint)
RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_rut_de_profesional_registrado');
  RETURN EXISTS (SELECT 1 FROM profesionales WHERE rut_profesional = p_rut);
END
$$;

CREATE OR REPLACE FUNCTION tv_nombre_para_recuperar(p_login text)
RETURNS TABLE (nombre_profesional text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_nombre_para_recuperar');
  RETURN QUERY
  SELECT v.nombre_profesional::text FROM vusuariosprofesionales v
  WHERE v.login = p_login::citext
  ORDER BY v.rda_nombre LIMIT 1;
END
$$;

CREATE OR REPLACE FUNCTION tv_redes_activas_de(p_login text)
RETURNS TABLE (rda_nombre citext)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_a_paso_humano('tv_redes_activas_de');
  RETURN QUERY
  SELECT ru.rda_nombre FROM redes_de_atencion_usuario ru
  WHERE ru.login = p_login::citext AND ru.rda_activo = 1
  ORDER BY ru.rda_nombre;
END
$$;

-- ---- Whether a record exists: within the caller's networks -------------------------------------
CREATE OR REPLACE FUNCTION tv_ficha_existe(p_ficha integer)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = ANY (tv_redes()));
$$;

-- ---- Attempts per login and client address ----------------------------------------------------
ALTER TABLE entradas_fallidas ADD COLUMN direccion text NOT NULL DEFAULT '';
ALTER TABLE entradas_fallidas DROP CONSTRAINT entradas_fallidas_pkey;
ALTER TABLE entradas_fallidas ADD PRIMARY KEY (login, direccion);
CREATE INDEX entradas_fallidas_antiguas ON entradas_fallidas (ultimo_intento);

-- "Entrar", as the public role: the login role of an account of that network, or nothing when
-- there is no such account. Every request counts as an attempt of that login from that
-- address until the account logs in from there; unknown logins are counted too, so the wait
-- tells nothing.
CREATE OR REPLACE FUNCTION tv_rol_de_login(p_login text, p_red text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_intentos integer;
  v_rol text;
BEGIN
  PERFORM tv_a_paso_humano('tv_rol_de_login');
  DELETE FROM entradas_fallidas WHERE ultimo_intento < now() - interval '1 day';
  INSERT INTO entradas_fallidas AS e (login, direccion, intentos, ultimo_intento)
  VALUES (COALESCE(p_login, ''), tv_direccion_cliente(), 1, now())
  ON CONFLICT (login, direccion) DO UPDATE SET intentos = e.intentos + 1, ultimo_intento = now()
  RETURNING e.intentos - 1 INTO v_intentos;
  PERFORM pg_sleep(tv_espera_de_entrada(v_intentos));
  SELECT u.rol INTO v_rol FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.login = p_login::citext AND ru.rda_nombre = p_red::citext;
  RETURN v_rol;
END
$$;

-- The session's own login has just succeeded from its workstation: that address's count starts
-- afresh (a stranger's count elsewhere stays).
CREATE OR REPLACE FUNCTION tv_entrada_exitosa()
RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  DELETE FROM entradas_fallidas WHERE login = tv_login() AND direccion = tv_direccion_cliente();
$$;

-- ---- Refused passwords, from the server's log ---------------------------------------------------
-- The log is read with the lines prefixed as the installation's settings say
-- (log_line_prefix = '%m [%p] %q%u@%d %h %e '): a refused password is a line whose SQLSTATE is
-- 28P01, for the role of the prefix, from the address of the prefix. The server writes the
-- role and address itself, and any line a client could smuggle into the log through its own
-- role or database name still ends with the address it really came from.
DO $$
BEGIN
  IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'tv_bitacora') THEN
    -- May read the server's log (granted by the installer) and owns the two functions below.
    CREATE ROLE tv_bitacora NOLOGIN;
  END IF;
END
$$;

-- How far each log file has been read.
CREATE TABLE bitacora_leida (
  archivo text PRIMARY KEY,
  hasta bigint NOT NULL
);
-- The server's own function moves it; no user reads or writes a row (nor has the grant).
ALTER TABLE bitacora_leida ENABLE ROW LEVEL SECURITY;
CREATE POLICY ninguna ON bitacora_leida TO tv_usuarios USING (false) WITH CHECK (false);

-- The log files of the last month, oldest first.
CREATE FUNCTION tv_archivos_de_bitacora()
RETURNS TABLE (archivo text, bytes bigint)
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
  SELECT f.name, f.size FROM pg_ls_logdir() f
  WHERE f.name ~ '^[A-Za-z0-9._-]+\.log$' AND f.modification > now() - interval '30 days'
  ORDER BY f.modification, f.name;
$$;

-- The refused passwords in one log file from a byte on (at most 8 MB at a time, whole lines
-- only), and a last row without a role that says where the reading ended.
CREATE FUNCTION tv_fallos_en_bitacora(p_archivo text, p_desde bigint)
RETURNS TABLE (momento timestamptz, rol text, direccion inet, hasta bigint)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
  v_carpeta text := regexp_replace(COALESCE(pg_current_logfile('stderr'), ''), '/[^/]*$', '');
  v_datos bytea;
  v_fin integer;
  v_parte text[];
BEGIN
  IF v_carpeta = '' OR p_archivo !~ '^[A-Za-z0-9._-]+\.log$' THEN
    RETURN;
  END IF;
  v_datos := pg_read_binary_file(v_carpeta || '/' || p_archivo, p_desde, 8388608, true);
  IF v_datos IS NULL THEN
    RETURN;
  END IF;
  -- Up to the last whole line; a line longer than 64 kB is read as it stands.
  v_fin := length(v_datos);
  WHILE v_fin > 0 AND get_byte(v_datos, v_fin - 1) <> 10 AND length(v_datos) - v_fin < 65536 LOOP
    v_fin := v_fin - 1;
  END LOOP;
  IF v_fin = 0 OR length(v_datos) - v_fin >= 65536 THEN
    v_fin := length(v_datos);
  END IF;
  hasta := p_desde + v_fin;
  -- LATIN1 reads any byte: a line cut in the middle of a letter does not stop the reading.
  FOR v_parte IN
    SELECT regexp_match(l, '^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d(?:\.\d+)? \S+) \[\d+\] '
                           '([A-Za-z0-9_]+)@\S* ([0-9A-Fa-f.:]+|\[local\]) 28P01 ')
    FROM regexp_split_to_table(convert_from(substring(v_datos FROM 1 FOR v_fin), 'LATIN1'),
                               E'\n') l
    WHERE l LIKE '% 28P01 %'
  LOOP
    CONTINUE WHEN v_parte IS NULL;
    BEGIN
      momento := v_parte[1]::timestamptz;
    EXCEPTION WHEN others THEN
      momento := now();
    END;
    rol := v_parte[2];
    BEGIN
      direccion := NULLIF(v_parte[3], '[local]')::inet;
    EXCEPTION WHEN others THEN
      direccion := NULL;
    END;
    RETURN NEXT;
  END LOOP;
  momento := NULL;
  rol := NULL;
  direccion := NULL;
  RETURN NEXT;
END
$$;

-- Reads what the log holds since the last reading and records each refused password of an
-- account of this database. One reader at a time; a server whose log cannot be read (no grant,
-- no log files) records nothing here and says so to nobody: the login must go on.
CREATE FUNCTION tv_recoge_entradas_fallidas()
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  a record;
  f record;
  v_desde bigint;
  v_filas integer;
  v_nuevas integer := 0;
BEGIN
  IF NOT pg_try_advisory_xact_lock(748205) THEN
    RETURN 0;
  END IF;
  BEGIN
    FOR a IN SELECT * FROM tv_archivos_de_bitacora() LOOP
      v_desde := COALESCE((SELECT b.hasta FROM bitacora_leida b WHERE b.archivo = a.archivo), 0);
      IF a.bytes < v_desde THEN
        v_desde := 0;  -- the file was started anew
      END IF;
      CONTINUE WHEN a.bytes = v_desde;
      FOR f IN SELECT * FROM tv_fallos_en_bitacora(a.archivo, v_desde) LOOP
        IF f.rol IS NULL THEN
          INSERT INTO bitacora_leida (archivo, hasta) VALUES (a.archivo, f.hasta)
          ON CONFLICT (archivo) DO UPDATE SET hasta = EXCLUDED.hasta;
        ELSE
          INSERT INTO registro_de_entradas_fallidas (login, momento, direccion)
          SELECT u.login, f.momento, f.direccion FROM usuarios u WHERE u.rol = f.rol;
          GET DIAGNOSTICS v_filas = ROW_COUNT;
          v_nuevas := v_nuevas + v_filas;
        END IF;
      END LOOP;
    END LOOP;
  EXCEPTION WHEN others THEN
    RETURN 0;
  END;
  DELETE FROM bitacora_leida b
  WHERE NOT EXISTS (SELECT 1 FROM tv_archivos_de_bitacora() x WHERE x.archivo = b.archivo);
  RETURN v_nuevas;
END
$$;

-- The login window after a refused password: the server's log is read now, so the refusal it
-- saw is recorded at once. The login given only says whose refusal to wait a moment for (the
-- log is written a little after the refusal); nothing is recorded because a caller says so.
CREATE OR REPLACE FUNCTION tv_entrada_fallida(p_login text)
RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_rol text := (SELECT u.rol FROM usuarios u WHERE u.login = p_login::citext);
BEGIN
  PERFORM tv_a_paso_humano('tv_entrada_fallida');
  FOR i IN 1..10 LOOP
    PERFORM tv_recoge_entradas_fallidas();
    EXIT WHEN v_rol IS NULL OR EXISTS (
      SELECT 1 FROM registro_de_entradas_fallidas r
      WHERE r.login = p_login::citext AND r.momento > now() - interval '10 seconds');
    PERFORM pg_sleep(0.02);
  END LOOP;
END
$$;

-- The refused passwords of a network's accounts (last 30 days, newest first), and the logins
-- of that network asked for without a login following, per address: for that network's
-- administrator only.
CREATE FUNCTION tv_entradas_fallidas_de_la_red(p_red text)
RETURNS TABLE (momento timestamptz, login citext, nombre text, direccion text, intentos integer,
               motivo text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF NOT COALESCE(tv_administra_red(p_red::citext), false) THEN
    RAISE EXCEPTION USING ERRCODE = 'TV001',
      MESSAGE = 'Solo el administrador de la red de atención ve sus entradas fallidas.';
  END IF;
  PERFORM tv_recoge_entradas_fallidas();
  RETURN QUERY
  SELECT * FROM (
    SELECT r.momento, r.login, u.nombre::text, COALESCE(host(r.direccion), 'local'), 1,
           'Contraseña rechazada'::text
    FROM registro_de_entradas_fallidas r
    JOIN usuarios u ON u.login = r.login
    WHERE r.momento > now() - interval '30 days'
      AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                  WHERE ru.login = r.login AND ru.rda_nombre = p_red::citext)
    UNION ALL
    SELECT e.ultimo_intento, e.login, u.nombre::text, NULLIF(e.direccion, ''), e.intentos,
           'Pedido de entrada sin ingreso'::text
    FROM entradas_fallidas e
    JOIN usuarios u ON u.login = e.login
    WHERE EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                  WHERE ru.login = e.login AND ru.rda_nombre = p_red::citext)) t
  ORDER BY 1 DESC
  LIMIT 500;
END
$$;

-- ---- Owners and grants ----------------------------------------------------------------------
REVOKE ALL ON solicitudes_publicas, bitacora_leida, ritmo_de_consultas FROM PUBLIC, tv_usuarios, tv_publico;
REVOKE ALL ON SEQUENCE solicitudes_publicas_id_seq FROM PUBLIC, tv_usuarios, tv_publico;
REVOKE ALL ON FUNCTION tv_direccion_cliente(), tv_a_paso_humano(text),
  tv_limita_solicitud(text, integer, text), tv_limita_registro_publico(),
  tv_archivos_de_bitacora(), tv_fallos_en_bitacora(text, bigint), tv_recoge_entradas_fallidas(),
  tv_entradas_fallidas_de_la_red(text)
  FROM PUBLIC, tv_usuarios, tv_publico;
GRANT EXECUTE ON FUNCTION tv_entradas_fallidas_de_la_red(text) TO tv_usuarios;

-- The log readers belong to the role that may read the log, and answer to the schema's own
-- functions only (their owner's, the migrator's); the migrator hands them over.
CREATE TEMPORARY TABLE migrador_en_bitacora ON COMMIT DROP AS
SELECT NOT pg_has_role(current_user, 'tv_bitacora', 'MEMBER') AS agregado;
DO $$
BEGIN
  IF (SELECT agregado FROM migrador_en_bitacora) THEN
    EXECUTE format('GRANT tv_bitacora TO %I', current_user);
  END IF;
  EXECUTE 'GRANT CREATE ON SCHEMA public TO tv_bitacora';
  ALTER FUNCTION tv_archivos_de_bitacora() OWNER TO tv_bitacora;
  ALTER FUNCTION tv_fallos_en_bitacora(text, bigint) OWNER TO tv_bitacora;
  EXECUTE 'REVOKE CREATE ON SCHEMA public FROM tv_bitacora';
  EXECUTE format('GRANT EXECUTE ON FUNCTION tv_archivos_de_bitacora(), '
                 'tv_fallos_en_bitacora(text, bigint) TO %I', current_user);
  IF (SELECT agregado FROM migrador_en_bitacora) THEN
    EXECUTE format('REVOKE tv_bitacora FROM %I', current_user);
  END IF;
END
$$;
GRANT USAGE ON SCHEMA public TO tv_bitacora;
