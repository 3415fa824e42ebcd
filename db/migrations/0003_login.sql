-- What the login reads: the views of networks and users, the centres of a network with their
-- address, the shared lists (payment forms, specialities, blood types) and the login log.

CREATE VIEW vredesdeatencion AS
SELECT r.rda_id, r.rda_nombre, r.login_creador, r.rda_activo, r.fecha_creacion,
       u.nombre
FROM redes_de_atencion r
LEFT JOIN usuarios u ON u.login = r.login_creador;

-- One row per user and network (a user in no network still has one row, without network).
-- A user who is not a professional has professional code 0.
CREATE VIEW vusuarios AS
SELECT u.usu_id, u.login, u.rut, u.dv, u.nombre, u.clave, u.oculta_campos, u.nombre_rol,
       u.fecha_de_registro, u.activo,
       COALESCE(p.codigo_profesional, 0) AS codigo_profesional,
       p.especialidad,
       ru.rda_nombre, ru.rda_nombre AS red_de_atencion,
       ru.codigo_nivel, n.nombre_nivel, ru.rda_activo, ru.rda_aceptado, ru.rda_fecha_aceptacion
FROM usuarios u
LEFT JOIN redes_de_atencion_usuario ru ON ru.login = u.login
LEFT JOIN niveles n ON n.codigo_nivel = ru.codigo_nivel
LEFT JOIN profesionales p ON p.email_profesional = u.login;

CREATE VIEW vcentrosdesaluddelarda AS
SELECT c.codigo_centro, c.nombre_centro, c.rda_nombre, c.direccion_centro, c.centro_activo,
       c.codigo_comuna, co.nombre_comuna, r.reg_numero, r.reg_nombre
FROM centros_de_salud c
LEFT JOIN comunas co ON co.codigo_comuna = c.codigo_comuna
LEFT JOIN regiones r ON r.reg_numero = co.reg_numero;

-- The active centres of a network, in the order they were created.
CREATE FUNCTION sp_traecentrosalud(p_rda_nombre text)
RETURNS TABLE (codigo_centro integer, nombre_centro text, direccion_centro text)
LANGUAGE sql STABLE AS $$
  SELECT c.codigo_centro, c.nombre_centro, c.direccion_centro
  FROM centros_de_salud c
  WHERE c.rda_nombre = p_rda_nombre::citext AND c.centro_activo = 1
  ORDER BY c.codigo_centro;
$$;

-- The system's payment forms (health systems and ways of paying).
CREATE TABLE previsiones (
  codigo_prevision serial PRIMARY KEY,
  nombre_prevision text NOT NULL UNIQUE,
  prevision_activa smallint NOT NULL DEFAULT 1
);

INSERT INTO previsiones(nombre_prevision) VALUES
  ('FONASA'), ('ISAPRE'), ('PARTICULAR'), ('CAPREDENA'), ('DIPRECA'), ('SIN PREVISION');

-- The payment forms offered to a login.
CREATE FUNCTION sp_traeprevisiones(p_login text)
RETURNS TABLE (codigo_prevision integer, nombre_prevision text)
LANGUAGE sql STABLE AS $$
  SELECT v.codigo_prevision, v.nombre_prevision
  FROM previsiones v
  WHERE v.prevision_activa = 1
  ORDER BY v.nombre_prevision;
$$;

CREATE VIEW vespecialidades AS SELECT esp_id, esp_nombre FROM especialidades;

CREATE TABLE tipos_de_sangre (
  id_tipo_de_sangre serial PRIMARY KEY,
  tipo_de_sangre text NOT NULL UNIQUE
);

INSERT INTO tipos_de_sangre(tipo_de_sangre) VALUES
  ('A+'), ('A-'), ('AB+'), ('AB-'), ('B+'), ('B-'), ('NO INFORMADO'), ('O+'), ('O-');

INSERT INTO especialidades(esp_nombre) VALUES
  ('MEDICINA GENERAL'), ('MEDICINA INTERNA'), ('PEDIATRIA'), ('GINECOLOGIA'), ('CARDIOLOGIA'),
  ('TRAUMATOLOGIA'), ('DERMATOLOGIA'), ('NUTRICION'), ('PSIQUIATRIA'), ('OFTALMOLOGIA')
  ON CONFLICT DO NOTHING;

-- One row per completed login.
CREATE TABLE log_login (
  id bigserial PRIMARY KEY,
  login citext NOT NULL,
  fecha_hora timestamp NOT NULL,
  computador text NOT NULL DEFAULT ''
);

CREATE INDEX log_login_login ON log_login(login, fecha_hora);

CREATE FUNCTION sp_grabalog_login(p_login text, p_fecha_hora timestamp, p_computador text)
RETURNS void
LANGUAGE sql AS $$
  INSERT INTO log_login(login, fecha_hora, computador)
  VALUES (p_login, p_fecha_hora, COALESCE(p_computador, ''));
$$;
