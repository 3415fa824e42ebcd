-- The logins of the session's networks were asked as the networks' rows matching a list the
-- server knew only when running: not knowing how many names it held, it read the whole table
-- of memberships. With ten networks (2,210 memberships) that was 1.6 ms at every report run
-- (0.4 to 0.5 with one): each of the session's networks is now read by the network's index,
-- 0.6 ms with ten networks, 0.4 to 0.5 with one. The same logins.
CREATE OR REPLACE FUNCTION tv_logins_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM unnest(tv_redes()) AS m(rda_nombre)
  JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = m.rda_nombre
  WHERE ru.rda_activo = 1 AND ru.rda_aceptado = 1;
END
$$;
