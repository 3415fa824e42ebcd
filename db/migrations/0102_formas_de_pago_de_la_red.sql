-- Each professional keeps his own list of payment forms, but the whole network reads them: the
-- waiting list and the record show a patient's payment form from the list of the professional
-- who attends him, also to a secretary. Only the owner changes his list.
CREATE FUNCTION tv_logins_de_mis_redes()
RETURNS SETOF citext
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT DISTINCT ru.login::citext
  FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY (tv_redes()) AND ru.rda_activo = 1 AND ru.rda_aceptado = 1;
$$;
REVOKE ALL ON FUNCTION tv_logins_de_mis_redes() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_logins_de_mis_redes() TO tv_usuarios;

DROP POLICY propias ON set_formasdepago;
CREATE POLICY lee_la_red ON set_formasdepago FOR SELECT TO tv_usuarios
  USING (setfdp_login = tv_login() OR setfdp_login IN (SELECT tv_logins_de_mis_redes()));
CREATE POLICY agrega_propias ON set_formasdepago FOR INSERT TO tv_usuarios
  WITH CHECK (setfdp_login = tv_login());
CREATE POLICY cambia_propias ON set_formasdepago FOR UPDATE TO tv_usuarios
  USING (setfdp_login = tv_login()) WITH CHECK (setfdp_login = tv_login());
CREATE POLICY borra_propias ON set_formasdepago FOR DELETE TO tv_usuarios
  USING (setfdp_login = tv_login());
