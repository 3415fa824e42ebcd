-- The accounts' read rule runs on every statement of a user that reads an account (the
-- professional of the list, the reservation's doctor, the users' window). It compared each
-- account with the list of those the session may see one by one, a list the server knows only
-- when running and so does not hash (221 comparisons an account in a network of 200
-- professionals), and it made that list by comparing the network's memberships as citext, each
-- name lowered at every step, and making them distinct as citext again. The list is now of the
-- members' lower case logins read from an index that holds them under the network's lower case
-- name, and each account is looked up in a hash of it: the session's professional 1.2 to 1.6 ms
-- → 0.6 to 0.9, every account counted 0.9 to 1.3 → 0.5 to 0.7. Equal lower case texts are
-- what citext compares, so the same accounts.

CREATE INDEX redes_de_atencion_usuario_claves
  ON redes_de_atencion_usuario ((lower(rda_nombre::text) COLLATE "C"),
                                (lower(login::text) COLLATE "C"));
ANALYZE redes_de_atencion_usuario;

-- The session's own login and those of its networks' members (whatever their state there),
-- in lower case.
CREATE OR REPLACE FUNCTION tv_cuentas_visibles()
RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_redes text[] := ARRAY(SELECT lower(r::text) COLLATE "C" FROM unnest(tv_redes()) r);
BEGIN
  RETURN ARRAY(SELECT lower(tv_login()::text) COLLATE "C"
               UNION
               SELECT lower(ru.login::text) COLLATE "C"
               FROM redes_de_atencion_usuario ru
               WHERE (lower(ru.rda_nombre::text) COLLATE "C") = ANY (v_redes));
END
$$;

ALTER POLICY de_mis_redes ON usuarios
  USING ((lower(login::text) COLLATE "C") IN (SELECT unnest((SELECT tv_cuentas_visibles()))));
