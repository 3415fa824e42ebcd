-- The demo doctor orders coded exams from the demo catalogue, and edits the nutrition lists
-- from his nutrition record ("Parámetros"), as does a doctor given the demo doctor's role.
UPDATE parametros_de_usuarios SET parusu_ver_boton_examenes_codificados = 1
WHERE login = 'medico@demo.cl';

INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
SELECT 'medico@demo.cl', 'FRtablas', 4, 'Red Demo'
WHERE EXISTS (SELECT 1 FROM usuarios WHERE login = 'medico@demo.cl')
  AND NOT EXISTS (SELECT 1 FROM permisos
                  WHERE login = 'medico@demo.cl' AND nombre_formulario = 'FRtablas'
                    AND rda_nombre = 'Red Demo');

INSERT INTO detalle_roles(nombre_rol, nombre_formulario, codigo_nivel)
SELECT 'médico', 'FRtablas', 4
WHERE EXISTS (SELECT 1 FROM roles WHERE nombre_rol = 'médico')
  AND NOT EXISTS (SELECT 1 FROM detalle_roles
                  WHERE nombre_rol = 'médico' AND nombre_formulario = 'FRtablas');
