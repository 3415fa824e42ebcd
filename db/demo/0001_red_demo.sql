-- The demo care network: one centre, a doctor, a secretary and a superuser. Passwords are
-- set by the loader as hashes, never stored here.
INSERT INTO regiones VALUES (13, 'METROPOLITANA') ON CONFLICT DO NOTHING;
INSERT INTO comunas VALUES (13101, 'SANTIAGO', 13), (13123, 'PROVIDENCIA', 13) ON CONFLICT DO NOTHING;
INSERT INTO especialidades(esp_nombre) VALUES
  ('MEDICINA GENERAL'), ('PEDIATRIA'), ('NUTRICION'), ('CARDIOLOGIA'), ('GINECOLOGIA')
  ON CONFLICT DO NOTHING;

INSERT INTO usuarios(login, rut, dv, nombre, clave, nombre_rol) VALUES
  ('medico@demo.cl', 12345678, '5', 'JUAN PÉREZ SOTO', '!', 'médico'),
  ('secretaria@demo.cl', 15555555, '6', 'MARÍA GONZÁLEZ ROJAS', '!', 'secretaria'),
  ('admin@demo.cl', 11111111, '1', 'ANA MUÑOZ VERA', '!', 'superusuario');

INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES ('Red Demo', 'admin@demo.cl');

INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado, rda_activo, rda_fecha_aceptacion)
VALUES ('medico@demo.cl', 'Red Demo', 4, 1, 1, current_date),
       ('secretaria@demo.cl', 'Red Demo', 3, 1, 1, current_date),
       ('admin@demo.cl', 'Red Demo', 1, 1, 1, current_date);

INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro, codigo_comuna)
VALUES ('Red Demo', 'CENTRO MÉDICO PROVIDENCIA', 'Av. Providencia 1234', 13123);

INSERT INTO profesionales(rut_profesional, vrut_profesional, nombre_profesional, tratamiento_profesional,
  email_profesional, especialidad)
VALUES (12345678, '5', 'JUAN PÉREZ SOTO', 'Dr.', 'medico@demo.cl', 'MEDICINA GENERAL');

INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, login)
SELECT 'Red Demo', codigo_profesional, 'medico@demo.cl' FROM profesionales
WHERE email_profesional = 'medico@demo.cl'
ON CONFLICT DO NOTHING;

SELECT sp_creaparametroslogin(l) FROM (VALUES ('medico@demo.cl'), ('secretaria@demo.cl'), ('admin@demo.cl')) v(l);
