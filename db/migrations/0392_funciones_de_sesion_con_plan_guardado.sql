-- The session functions the row rules and the owner functions ask for in every statement keep
-- their plans for the whole session, as the login, networks and centres already do. Written in
-- SQL as owner functions they cannot be folded into the calling statement, and the server
-- planned their query anew at each call, and again the query of any SQL function they call in
-- turn: whether the session goes without rules cost 0.13 ms a statement (the roles' view
-- planned twice), a report's own professionals 0.8 ms; the same queries kept with their plan
-- cost 0.01 and 0.3 ms. Same queries, same answers: none has a value of its own to plan for.

CREATE OR REPLACE FUNCTION tv_sesion_de_instalador() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
      OR pg_has_role(session_user,
                     (SELECT c.relowner FROM pg_class c WHERE c.oid = 'public.usuarios'::regclass),
                     'MEMBER');
END
$$;

CREATE OR REPLACE FUNCTION tv_sesion_sin_politicas() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN tv_sesion_de_instalador();
END
$$;

CREATE OR REPLACE FUNCTION tv_profesionales_propios() RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
          FROM usuarios u
          JOIN profesionales p ON p.rut_profesional = u.rut
          WHERE u.login = (SELECT tv_login())
            AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
            AND (tv_sesion_sin_politicas() OR cardinality((SELECT tv_redes())) > 0));
END
$$;
