-- The demo secretary backs up the records of the network's professionals and downloads or
-- deletes their backups, as does an account given the demo role "secretaria".
INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre)
SELECT 'secretaria@demo.cl', v.nombre, 3, 'Red Demo'
FROM (VALUES ('FRrespaldoFichas'), ('FRdescargaFichasRespaldadas')) AS v(nombre)
WHERE EXISTS (SELECT 1 FROM usuarios WHERE login = 'secretaria@demo.cl')
  AND NOT EXISTS (SELECT 1 FROM permisos p
                  WHERE p.login = 'secretaria@demo.cl' AND p.nombre_formulario = v.nombre
                    AND p.rda_nombre = 'Red Demo');

INSERT INTO detalle_roles(nombre_rol, nombre_formulario, codigo_nivel)
SELECT 'secretaria', v.nombre, 3
FROM (VALUES ('FRrespaldoFichas'), ('FRdescargaFichasRespaldadas')) AS v(nombre)
WHERE EXISTS (SELECT 1 FROM roles WHERE nombre_rol = 'secretaria')
  AND NOT EXISTS (SELECT 1 FROM detalle_roles d
                  WHERE d.nombre_rol = 'secretaria' AND d.nombre_formulario = v.nombre);
