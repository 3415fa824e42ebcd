-- A window's permission row for a login in a network, read every time a window opens. Under
-- the permissions' policy the citext comparisons could not run before the policy's own, so each
-- check read the whole table; as the owner the index answers, with the policy's condition
-- written out (the same rows the view gives the caller).
CREATE FUNCTION tv_permiso_de_formulario(p_login text, p_formulario text, p_red text)
RETURNS TABLE (id integer, login citext, nombre_formulario citext, codigo_nivel integer,
               nombre_nivel text, rda_nombre citext)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.id, p.login, p.nombre_formulario, p.codigo_nivel, n.nombre_nivel, p.rda_nombre
  FROM permisos p
  JOIN niveles n ON n.codigo_nivel = p.codigo_nivel
  WHERE p.login = p_login::citext AND p.nombre_formulario = p_formulario::citext
    AND p.rda_nombre = p_red::citext
    AND (tv_sesion_sin_politicas()
         OR pg_has_role(session_user, 'tv_cuentas', 'MEMBER')
         OR p.login = (SELECT tv_login())
         OR p.rda_nombre = ANY ((SELECT tv_redes())::citext[]))
  ORDER BY p.id;
$$;
REVOKE ALL ON FUNCTION tv_permiso_de_formulario(text, text, text) FROM PUBLIC, tv_publico;
GRANT EXECUTE ON FUNCTION tv_permiso_de_formulario(text, text, text) TO tv_usuarios;

-- The level in a window is the first of those rows: one condition for both.
CREATE OR REPLACE FUNCTION sp_nivelenformulario(p_login text, p_formulario text, p_red text)
RETURNS integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.codigo_nivel FROM tv_permiso_de_formulario(p_login, p_formulario, p_red) p LIMIT 1;
$$;
