-- The demo roles, each the permission rows its demo user has, so that assigning a role gives
-- the same windows; the about window for everyone, and the superuser may assign roles.
INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
VALUES ('medico@demo.cl', 'frmAbout', 4), ('secretaria@demo.cl', 'frmAbout', 3),
       ('admin@demo.cl', 'frmAbout', 1);
UPDATE permisos SET codigo_nivel = 9
WHERE login = 'admin@demo.cl' AND nombre_formulario = 'FRusuarios';

INSERT INTO roles(nombre_rol) VALUES ('médico'), ('secretaria'), ('superusuario');
INSERT INTO detalle_roles(nombre_rol, nombre_formulario, codigo_nivel)
SELECT DISTINCT ON (r.nombre_rol, p.nombre_formulario) r.nombre_rol, p.nombre_formulario,
       p.codigo_nivel
FROM permisos p
JOIN (VALUES ('medico@demo.cl', 'médico'), ('secretaria@demo.cl', 'secretaria'),
             ('admin@demo.cl', 'superusuario')) AS r(login, nombre_rol)
  ON p.login = r.login::citext
ORDER BY r.nombre_rol, p.nombre_formulario, p.id;
