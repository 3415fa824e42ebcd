-- The professionals of a network who work in it with a login, one row per professional, for
-- choosing the first doctor of a new record (the login is the fifth column).
CREATE FUNCTION sp_traeprofesionalesdelarda(p_rda text)
RETURNS TABLE (nombre_profesional text, rut_profesional integer, vrut_profesional text,
               codigo_profesional integer, login text)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT ON (v.nombre_profesional, v.codigo_profesional)
         v.nombre_profesional::text, v.rut_profesional::integer, v.vrut_profesional::text,
         v.codigo_profesional::integer, v.login::text
  FROM vusuariosprofesionales v
  WHERE v.rda_nombre = p_rda::citext AND v.profesional_activo = 1
  ORDER BY v.nombre_profesional, v.codigo_profesional, v.login;
$$;
