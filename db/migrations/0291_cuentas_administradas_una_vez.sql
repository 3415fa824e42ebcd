-- The accounts an administrator reaches, found once per statement.
--
-- The administrator's policies asked, row by row, whether he administers that row's account:
-- each answer read his networks, his level in each of them, and the account's memberships, so
-- that reading his own parameters at "Entrar" went through every account of the server, one
-- at a time (some two hundred milliseconds in a network of two hundred accounts). The rule is
-- now written once, for a list of networks; the policies that read rows ask it once for the
-- accounts reached, and the row's account is then compared with that list by index.

-- The session's networks in which its level in the users' window lets it manage accounts.
CREATE FUNCTION tv_redes_administradas()
RETURNS citext[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_login text := tv_login()::text;
BEGIN
  RETURN ARRAY(SELECT r.red FROM unnest(tv_redes()) AS r(red)
               WHERE COALESCE(sp_nivelenformulario(v_login, 'FRusuarios', r.red::text), 0) > 3);
END
$$;
REVOKE ALL ON FUNCTION tv_redes_administradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_redes_administradas() TO tv_usuarios, tv_cuentas;

-- An account is managed from those networks when there are any and it belongs to no other.
-- Of the given accounts, those managed from the given networks: when there are any, each
-- account that belongs to no other. Called by the owner's functions only; without a setting
-- of its own the server may write it into the calling statement, so its names carry their
-- schema.
CREATE FUNCTION tv_cuentas_solo_en(p_logins citext[], p_redes citext[])
RETURNS SETOF citext
LANGUAGE sql STABLE
AS $$
  SELECT DISTINCT l.login
  FROM unnest(p_logins) AS l(login)
  WHERE cardinality(p_redes) > 0
    AND NOT EXISTS (SELECT 1 FROM public.redes_de_atencion_usuario ru
                    WHERE ru.login OPERATOR(public.=) l.login
                      AND ru.rda_nombre OPERATOR(public.<>) ALL (p_redes));
$$;
REVOKE ALL ON FUNCTION tv_cuentas_solo_en(citext[], citext[]) FROM PUBLIC;

CREATE OR REPLACE FUNCTION tv_administra_red(p_red citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
  SELECT COALESCE(p_red = ANY (tv_redes_administradas()), false);
$$;

CREATE OR REPLACE FUNCTION tv_administra_cuentas()
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
  SELECT cardinality(tv_redes_administradas()) > 0;
$$;

CREATE OR REPLACE FUNCTION tv_administra_cuenta(p_login citext)
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
  SELECT EXISTS (SELECT 1 FROM tv_cuentas_solo_en(ARRAY[p_login], tv_redes_administradas()));
$$;

-- Every account the session manages that has an account row or a parameters row (those of
-- the networks it manages, and those without any network), lower case, as the policies
-- compare them: once per statement, by bytes, instead of asking for each row.
CREATE FUNCTION tv_cuentas_administradas()
RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_redes citext[] := tv_redes_administradas();
BEGIN
  IF cardinality(v_redes) = 0 THEN
    RETURN '{}';
  END IF;
  RETURN ARRAY(
    SELECT lower(c::text) COLLATE "C"
    FROM tv_cuentas_solo_en(ARRAY(
      SELECT ru.login FROM redes_de_atencion_usuario ru WHERE ru.rda_nombre = ANY (v_redes)
      UNION ALL
      SELECT u.login FROM usuarios u
      WHERE NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = u.login)
      UNION ALL
      SELECT p.login FROM parametros_de_usuarios p
      WHERE NOT EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru WHERE ru.login = p.login)),
      v_redes) AS c);
END
$$;
REVOKE ALL ON FUNCTION tv_cuentas_administradas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_cuentas_administradas() TO tv_usuarios, tv_cuentas;

-- Rows are read and changed through the list; a new or changed row is still checked by its own
-- login, since the list holds only the logins that exist already.
ALTER POLICY del_administrador ON parametros_de_usuarios
  USING ((lower(login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_administradas())::text[]))
  WITH CHECK ((SELECT tv_administra_cuentas()) AND tv_administra_cuenta(login));
ALTER POLICY clave ON usuarios
  USING (login = (SELECT tv_login())
         OR (lower(login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_administradas())::text[]))
  WITH CHECK (login = (SELECT tv_login())
              OR ((SELECT tv_administra_cuentas()) AND tv_administra_cuenta(login)));
