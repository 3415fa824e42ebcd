-- The logins of the session's networks, which the payment forms' row policy reads on every
-- statement over them (the record's opening reads them twice): the session's networks are
-- looked up once per call, not once for every membership row compared, and the network's index
-- finds the rows.
CREATE OR REPLACE FUNCTION tv_logins_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY ((SELECT tv_redes())::citext[]) AND ru.rda_activo = 1 AND ru.rda_aceptado = 1;
END
$$;
