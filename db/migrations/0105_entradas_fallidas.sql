-- Failed logins are counted by the server, per login. "Entrar" asks the login's role name
-- first (tv_rol_de_login): every such request counts as an attempt until a login with that
-- account succeeds, and after a few attempts in a row the request waits before it answers,
-- longer each time (at most a few seconds). A refused password is also recorded with when and
-- from where. A successful login starts the count afresh.

CREATE TABLE entradas_fallidas (
  login citext PRIMARY KEY,
  intentos integer NOT NULL DEFAULT 0,
  ultimo_intento timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE registro_de_entradas_fallidas (
  id bigserial PRIMARY KEY,
  login citext NOT NULL,
  momento timestamptz NOT NULL DEFAULT now(),
  direccion inet DEFAULT inet_client_addr()
);
CREATE INDEX registro_de_entradas_fallidas_login ON registro_de_entradas_fallidas(login, momento);

-- Written only through the functions below; a user reads only his own rows.
ALTER TABLE entradas_fallidas ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON entradas_fallidas FOR SELECT TO tv_usuarios USING (login = tv_login());
ALTER TABLE registro_de_entradas_fallidas ENABLE ROW LEVEL SECURITY;
CREATE POLICY propias ON registro_de_entradas_fallidas FOR SELECT TO tv_usuarios
  USING (login = tv_login());
REVOKE ALL ON entradas_fallidas, registro_de_entradas_fallidas FROM PUBLIC, tv_publico;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON entradas_fallidas, registro_de_entradas_fallidas
  FROM tv_usuarios;
GRANT SELECT ON entradas_fallidas, registro_de_entradas_fallidas TO tv_usuarios;

-- The wait before answering after this many attempts in a row: none for the first three,
-- then half a second doubling up to four seconds.
CREATE FUNCTION tv_espera_de_entrada(p_intentos integer)
RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_intentos < 3 THEN 0
              ELSE least(4.0, 0.5 * power(2, least(p_intentos - 3, 10))) END;
$$;

-- "Entrar", as the public role: the login role of an account of that network, or nothing
-- when there is no such account. Unknown logins are counted too, so the wait tells nothing.
DROP FUNCTION tv_rol_de_login(text, text);
CREATE FUNCTION tv_rol_de_login(p_login text, p_red text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_intentos integer;
  v_rol text;
BEGIN
  INSERT INTO entradas_fallidas AS e (login, intentos, ultimo_intento)
  VALUES (COALESCE(p_login, ''), 1, now())
  ON CONFLICT (login) DO UPDATE SET intentos = e.intentos + 1, ultimo_intento = now()
  RETURNING e.intentos - 1 INTO v_intentos;
  PERFORM pg_sleep(tv_espera_de_entrada(v_intentos));
  SELECT u.rol INTO v_rol FROM usuarios u
  JOIN redes_de_atencion_usuario ru ON ru.login = u.login
  WHERE u.login = p_login::citext AND ru.rda_nombre = p_red::citext;
  RETURN v_rol;
END
$$;

-- A refused password or an unknown login, as the login window saw it.
CREATE FUNCTION tv_entrada_fallida(p_login text)
RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO registro_de_entradas_fallidas (login) VALUES (COALESCE(p_login, ''));
$$;

-- The session's own login has just succeeded: its count starts afresh.
CREATE FUNCTION tv_entrada_exitosa()
RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  DELETE FROM entradas_fallidas WHERE login = tv_login();
$$;

REVOKE ALL ON FUNCTION tv_espera_de_entrada(integer), tv_rol_de_login(text, text),
  tv_entrada_fallida(text), tv_entrada_exitosa() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_rol_de_login(text, text), tv_entrada_fallida(text)
  TO tv_publico, tv_usuarios;
GRANT EXECUTE ON FUNCTION tv_entrada_exitosa() TO tv_usuarios;
