-- Deleting a patient record is the superuser's alone: the demo superuser and the superuser
-- role get the deletion dialog, nobody else.
INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
SELECT 'admin@demo.cl', 'FReliminar', 1
WHERE NOT EXISTS (SELECT 1 FROM permisos p
                  WHERE p.login = 'admin@demo.cl' AND p.nombre_formulario = 'FReliminar');
INSERT INTO detalle_roles(nombre_rol, nombre_formulario, codigo_nivel)
VALUES ('superusuario', 'FReliminar', 1)
ON CONFLICT (nombre_rol, nombre_formulario) DO NOTHING;
