-- The session's professional, read by the login's key as the owner with the accounts' and the
-- professionals' rules written in.
--
-- Through the tables, the login cannot be searched before the accounts' rule is tested
-- (citext's comparison is not leakproof): every account on the server was tested against the
-- session's visible accounts to find one row, so the lookup grew with every network the server
-- holds (1.1 ms with one network of 220 accounts, 3.0 with ten). The same rows: the account as
-- the accounts' rule shows it (his own first of all, which the rule always shows him, so that
-- the accounts he may see are gathered only for another login; every one to the accounts'
-- manager and to a session the rules do not bind) and the professional of
-- his RUT as the professionals' rule shows it.
CREATE OR REPLACE FUNCTION sp_traeusuarioprofesional(p_login text)
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login_de_sesion(p_login))
    AND (u.login = (SELECT tv_login())
         OR (lower(u.login::text) COLLATE "C") = ANY ((SELECT tv_cuentas_visibles())::text[])
         OR (SELECT pg_has_role(session_user, 'tv_cuentas', 'MEMBER'))
         OR (SELECT tv_sesion_sin_politicas()))
    AND (p.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
         OR (SELECT tv_sesion_sin_politicas()))
  ORDER BY p.codigo_profesional
  LIMIT 1;
$$;

CREATE OR REPLACE FUNCTION sp_profesionaldelusuario()
RETURNS TABLE (rut integer, codigo_profesional integer, nombre_profesional text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT u.rut, p.codigo_profesional, p.nombre_profesional
  FROM usuarios u JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())  -- his own account, which the accounts' rule shows him
    AND (p.codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[])
         OR (SELECT tv_sesion_sin_politicas()))
  ORDER BY p.codigo_profesional LIMIT 1;
$$;
