-- The session's own rows found without planner switches, and the permissions' visibility
-- written once.
--
-- These functions turned sequential scans off for every statement they ran, so that the
-- session's account and networks would be read by index whatever the planner thought. They now
-- compare the indexed columns with a value computed once (the session's role, login or
-- networks) whose cost the planner knows, so it reads by index by itself: reading a small
-- table whole looked cheaper to it, but each row then paid a case-blind comparison.

-- The session's login role as text in the database's collation, as the accounts' column holds
-- it. Declared costly: compared with a column, it is worth calling once for an index look-up
-- rather than once per row, which is what a comparison with the tables' case-blind columns
-- costs (each one lower-cases both sides) and what the planner would otherwise not know.
-- In PL/pgSQL, which the server never writes into the calling statement, so the cost holds; it
-- names no object, so needs no search path of its own (which would cost at every call).
CREATE FUNCTION tv_rol_de_sesion()
RETURNS text
LANGUAGE plpgsql STABLE COST 1000
AS $$
BEGIN
  RETURN session_user::text;
END
$$;
REVOKE ALL ON FUNCTION tv_rol_de_sesion() FROM PUBLIC;

CREATE OR REPLACE FUNCTION tv_login()
RETURNS citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN (SELECT login FROM usuarios WHERE rol = tv_rol_de_sesion());
END
$$;

CREATE OR REPLACE FUNCTION tv_usu_id()
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN (SELECT usu_id FROM usuarios WHERE rol = tv_rol_de_sesion());
END
$$;

-- The memberships of the session's own login (a function of its own cost, so read by the
-- login's key).
CREATE OR REPLACE FUNCTION tv_redes()
RETURNS citext[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN (SELECT COALESCE(array_agg(ru.rda_nombre), '{}')
          FROM redes_de_atencion_usuario ru
          WHERE ru.login = tv_login() AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;

-- The networks read first and compared as one list with the indexed column (a join with the
-- list unnested was estimated at ten networks). A network has few centres: reading them whole
-- may be cheaper than the index, and the list is not read again for each row.
CREATE OR REPLACE FUNCTION tv_centros()
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_redes citext[] := tv_redes();
BEGIN
  RETURN (SELECT COALESCE(array_agg(c.codigo_centro), '{}')
          FROM centros_de_salud c
          WHERE c.rda_nombre = ANY (v_redes));
END
$$;

CREATE OR REPLACE FUNCTION tv_cuentas_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY (tv_redes());
END
$$;

CREATE OR REPLACE FUNCTION tv_logins_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM redes_de_atencion_usuario ru
  WHERE ru.rda_nombre = ANY (tv_redes()) AND ru.rda_activo = 1 AND ru.rda_aceptado = 1;
END
$$;

-- Which permission rows a user sees: his own login's, and those of the networks he belongs
-- to. The permissions' row policy and the functions that read a window's permission as the
-- owner both ask this one function, giving it the session's login and networks. It is a plain
-- SQL expression, so the server writes it into each statement: under the policy the session's
-- login and networks are read once per statement (not once per row), and in the functions the
-- row is first found by its key and then tested. Its operators are named with their schema,
-- since the expression is read where it is used.
CREATE FUNCTION tv_ve_permiso(p_login citext, p_red citext, p_mi_login citext,
                              p_mis_redes citext[])
RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT p_login OPERATOR(public.=) p_mi_login OR p_red OPERATOR(public.=) ANY (p_mis_redes);
$$;
REVOKE ALL ON FUNCTION tv_ve_permiso(citext, citext, citext, citext[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_ve_permiso(citext, citext, citext, citext[]) TO tv_usuarios;

ALTER POLICY de_mis_redes ON permisos
  USING (tv_ve_permiso(login, rda_nombre, (SELECT tv_login()), (SELECT tv_redes())));

-- A window's permission row as the owner: the row found by its key, then the same test as the
-- policy's (the installer and the account manager's functions see every row, as under their
-- own policies). In PL/pgSQL the plan, with the test written into it, is kept for the session.
CREATE OR REPLACE FUNCTION tv_permiso_de_formulario(p_login text, p_formulario text, p_red text)
RETURNS TABLE (id integer, login citext, nombre_formulario citext, codigo_nivel integer,
               nombre_nivel text, rda_nombre citext)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN QUERY
  SELECT p.id, p.login, p.nombre_formulario, p.codigo_nivel, n.nombre_nivel, p.rda_nombre
  FROM permisos p
  JOIN niveles n ON n.codigo_nivel = p.codigo_nivel
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
    AND p.rda_nombre = p_red::citext
    AND (tv_sesion_sin_politicas()
         OR pg_has_role(session_user, 'tv_cuentas', 'MEMBER')
         OR tv_ve_permiso(p.login, p.rda_nombre, (SELECT tv_login()), (SELECT tv_redes())))
  ORDER BY p.id;
END
$$;
