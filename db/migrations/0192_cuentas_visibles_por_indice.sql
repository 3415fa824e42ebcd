-- The accounts a user may read, found by index.
--
-- The accounts' policy compared every account of the server with the session's login and its
-- networks' members, one by one and case-blind: a query for one account (the login's own, at
-- every "Entrar") read all of them, since its own case-blind comparison may not run before
-- the policy's. The policy now names the accounts it lets through as lower-cased logins,
-- which an index of the lower-cased logins finds one by one; the accounts are the same.
CREATE OR REPLACE FUNCTION tv_cuentas_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
SET enable_hashjoin = off
SET enable_mergejoin = off
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM unnest(tv_redes()) AS r(red)
  JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = r.red;
END
$$;

-- The session's own login and those of its networks' members, lower-cased.
CREATE OR REPLACE FUNCTION tv_cuentas_visibles()
RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN ARRAY(SELECT lower(tv_login()::text)
               UNION
               SELECT lower(c::text) FROM tv_cuentas_de_mis_redes() AS c);
END
$$;
REVOKE ALL ON FUNCTION tv_cuentas_visibles() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_cuentas_visibles() TO tv_usuarios;

ALTER POLICY de_mis_redes ON usuarios
  USING (lower(login::text) COLLATE "C" = ANY ((SELECT tv_cuentas_visibles())::text[]));
