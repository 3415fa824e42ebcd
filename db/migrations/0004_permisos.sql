-- Permission rows: for each login, the level it has in each window (by the window's
-- permission name). Names compare without regard to case, so "FRMiReceta" finds a row
-- written "FRmiReceta". A login may hold several rows for one name (copies of role rows).
CREATE TABLE permisos (
  id serial PRIMARY KEY,
  login citext NOT NULL REFERENCES usuarios(login) ON UPDATE CASCADE ON DELETE CASCADE,
  nombre_formulario citext NOT NULL,
  codigo_nivel integer NOT NULL REFERENCES niveles
);

CREATE INDEX permisos_login_formulario ON permisos(login, nombre_formulario);

CREATE VIEW vpermisosniveles AS
SELECT p.id, p.login, p.nombre_formulario, p.codigo_nivel, n.nombre_nivel
FROM permisos p
JOIN niveles n ON n.codigo_nivel = p.codigo_nivel;
