-- The issued documents' history names each author without the accounts' rule building the
-- list of every account of the session's networks: the authors of the rows read are looked
-- up by the login's index and each checked as that rule checks it.

-- The names of the given accounts that the session may see (the rule of usuarios: its own, and
-- those of the members of its networks; every one for a session without policies), each found
-- by the index of the logins in lower case.
CREATE FUNCTION tv_nombres_de_cuentas(p_logins citext[])
RETURNS TABLE (login citext, nombre text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH s AS MATERIALIZED (SELECT tv_login() AS login, tv_redes() AS redes)
  SELECT u.login, u.nombre
  FROM s,
       (SELECT DISTINCT lower(l.login::text) COLLATE "C" AS clave
        FROM unnest(p_logins) AS l(login)) k
  JOIN usuarios u ON lower(u.login::text) COLLATE "C" = k.clave
  WHERE (u.login = s.login
         OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                    WHERE ru.login = u.login AND ru.rda_nombre = ANY (s.redes))
         OR (SELECT tv_sesion_sin_politicas()));
$$;
REVOKE ALL ON FUNCTION tv_nombres_de_cuentas(citext[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_nombres_de_cuentas(citext[]) TO tv_usuarios;
