-- The professional search opens from the professional window's "Buscar", which works where
-- any professional's code may be typed (a level above 4): the demo superuser gets that level
-- there, so the demo shows the search. The attention-hours layout gets rows too.
UPDATE permisos SET codigo_nivel = 9
WHERE login = 'admin@demo.cl' AND nombre_formulario = 'FRprofesionales';
INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
VALUES ('medico@demo.cl', 'FRbuscaProfesionales', 4),
       ('admin@demo.cl', 'FRbuscaProfesionales', 9),
       ('medico@demo.cl', 'FRhorarioDeAtencion', 4),
       ('admin@demo.cl', 'FRhorarioDeAtencion', 1);
