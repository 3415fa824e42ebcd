-- The single-file upload window is the demo superuser's only.
INSERT INTO permisos(login, nombre_formulario, codigo_nivel) VALUES ('admin@demo.cl', 'FRftp', 1);
