-- The session's professional was looked for with its login asked of every account the session
-- may see: the accounts' rule is checked first, and the comparison with the login, which may
-- not run before it, asked the session's login anew for each of them (220 in a network of 200
-- professionals, 3.5 ms at every opening of "Mis Ingresos"). The login is now asked once. The
-- same row.
CREATE OR REPLACE FUNCTION sp_profesionaldelusuario()
RETURNS TABLE (rut integer, codigo_profesional integer, nombre_profesional text)
LANGUAGE sql STABLE AS $$
  SELECT u.rut, p.codigo_profesional, p.nombre_profesional
  FROM usuarios u JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())
  ORDER BY p.codigo_profesional LIMIT 1;
$$;
