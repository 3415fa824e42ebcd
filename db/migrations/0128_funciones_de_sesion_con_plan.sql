-- The session's login, networks, centres and user id, as row policies ask for them once per
-- statement: the same queries, kept by the server with their plan for the whole session
-- instead of being planned anew at every call (most of what a policy cost a short statement).

CREATE OR REPLACE FUNCTION tv_login()
RETURNS citext
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT login FROM usuarios WHERE rol = session_user);
END
$$;

CREATE OR REPLACE FUNCTION tv_redes()
RETURNS citext[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT COALESCE(array_agg(ru.rda_nombre), '{}')
          FROM usuarios u
          JOIN redes_de_atencion_usuario ru ON ru.login = u.login
          WHERE u.rol = session_user AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;

-- The networks are asked for once, not once for each centre compared.
CREATE OR REPLACE FUNCTION tv_centros()
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_redes citext[] := tv_redes();
BEGIN
  RETURN (SELECT COALESCE(array_agg(c.codigo_centro), '{}')
          FROM centros_de_salud c WHERE c.rda_nombre = ANY (v_redes));
END
$$;

CREATE OR REPLACE FUNCTION tv_usu_id()
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT usu_id FROM usuarios WHERE rol = session_user);
END
$$;
