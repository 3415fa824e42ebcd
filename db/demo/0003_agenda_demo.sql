-- The demo doctor's week at the demo centre and the bookable hours of the current month, and
-- the permission rows of the agenda windows that the login's demo rows do not give already.
INSERT INTO permisos (login, nombre_formulario, codigo_nivel)
SELECT v.login, v.formulario, v.nivel
FROM (VALUES ('medico@demo.cl', 'FRprofesionales', 4),
             ('medico@demo.cl', 'FRcrearAgenda', 4),
             ('secretaria@demo.cl', 'FRcrearAgenda', 3),
             ('admin@demo.cl', 'FRprofesionales', 9),
             ('admin@demo.cl', 'FRcrearAgenda', 1)) AS v(login, formulario, nivel)
WHERE NOT EXISTS (SELECT 1 FROM permisos p
                  WHERE p.login = v.login::citext AND p.nombre_formulario = v.formulario::citext);

UPDATE profesionales SET domicilio_profesional = 'Av. Providencia 1234, oficina 501',
                         celular_profesional = '+56 9 8765 4321', rcm = '12345-6'
WHERE email_profesional = 'medico@demo.cl';

-- Mornings from Monday to Friday, afternoons on Monday, Wednesday and Friday.
INSERT INTO horario_profesionales
SELECT c.codigo_centro, p.codigo_profesional, d.dia, d.am_n, d.am_m, d.am_desde::time,
       (d.am_desde::time + make_interval(mins => d.am_n * d.am_m))::time,
       d.pm_n, d.pm_m, d.pm_desde::time,
       (d.pm_desde::time + make_interval(mins => d.pm_n * d.pm_m))::time
FROM profesionales p
JOIN centros_de_salud c ON c.rda_nombre = 'Red Demo' AND c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'
CROSS JOIN (VALUES ('LUNES', 12, 20, '08:30', 8, 30, '15:00'),
                   ('MARTES', 12, 20, '08:30', 0, 0, '00:00'),
                   ('MIERCOLES', 12, 20, '08:30', 8, 30, '15:00'),
                   ('JUEVES', 12, 20, '08:30', 0, 0, '00:00'),
                   ('VIERNES', 9, 20, '09:00', 6, 30, '14:30'))
  AS d(dia, am_n, am_m, am_desde, pm_n, pm_m, pm_desde)
WHERE p.email_profesional = 'medico@demo.cl';

SELECT sp_creahorasmedicas(extract(month FROM current_date)::int,
                           extract(year FROM current_date)::int, h.codigo_centro,
                           h.codigo_profesional)
FROM (SELECT DISTINCT codigo_centro, codigo_profesional FROM horario_profesionales) AS h;

-- The demo superuser types any professional's code in the profile window.
UPDATE permisos SET codigo_nivel = 9
WHERE login = 'admin@demo.cl' AND nombre_formulario = 'FRprofesionales';
