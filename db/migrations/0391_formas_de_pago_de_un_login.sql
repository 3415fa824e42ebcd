-- A login's payment forms by its index. Under the forms' row rule the statement tested every
-- form on the server against the logins the session may read, and only then the login asked
-- for (a citext comparison may not go before the rule): 600 forms in a network, 6,000 in ten,
-- for every record opened and every booking. The forms asked for all share one login, so the
-- rule is tested once, for that login, as the policy states it: the session's own login, or an
-- active and accepted member of one of its networks (found by his memberships, not by listing
-- every member), everything for a session without rules. The login is compared in
-- lower case, as citext compares it, through the forms' lower-cased index.
CREATE OR REPLACE FUNCTION sp_traeprevisiones2(p_login text, p_login2 text)
RETURNS TABLE (nombre_prevision text, codigo_prevision integer)
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = public, pg_temp AS $$
  SELECT f.setfdp_nombre, f.id
  FROM set_formasdepago f
  WHERE lower(f.setfdp_login::text) COLLATE "C" = lower(p_login2) COLLATE "C"
    AND (SELECT tv_sesion_sin_politicas()
                OR p_login2::citext = tv_login()
                OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario ru
                           WHERE ru.login = p_login2::citext
                             AND ru.rda_nombre = ANY ((SELECT tv_redes())::citext[])
                             AND ru.rda_activo = 1 AND ru.rda_aceptado = 1))
  ORDER BY f.setfdp_nombre, f.id;
$$;

REVOKE ALL ON FUNCTION sp_traeprevisiones2(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sp_traeprevisiones2(text, text) TO tv_usuarios;
