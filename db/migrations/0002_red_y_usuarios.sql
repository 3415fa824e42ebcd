-- Care networks, their health centres, users and each user's membership in a network.
-- Names and logins compare without regard to case, as users type them.

CREATE TABLE regiones (
  reg_numero integer PRIMARY KEY,
  reg_nombre text NOT NULL
);

CREATE TABLE comunas (
  codigo_comuna integer PRIMARY KEY,
  nombre_comuna text NOT NULL,
  reg_numero integer NOT NULL REFERENCES regiones
);

CREATE TABLE niveles (
  codigo_nivel integer PRIMARY KEY,
  nombre_nivel text NOT NULL UNIQUE
);

INSERT INTO niveles VALUES
  (1, 'SUPERUSUARIO'), (3, 'SECRETARIA'), (4, 'MEDICO'), (9, 'SUPERUSUARIO TOTAL');

CREATE TABLE usuarios (
  usu_id serial PRIMARY KEY,
  login citext NOT NULL UNIQUE,
  rut integer,
  dv text,
  nombre text NOT NULL,
  clave text NOT NULL,  -- Argon2id hash
  oculta_campos smallint NOT NULL DEFAULT 0,
  nombre_rol text,
  fecha_de_registro date NOT NULL DEFAULT current_date,
  activo smallint NOT NULL DEFAULT 1
);

CREATE TABLE redes_de_atencion (
  rda_id serial PRIMARY KEY,
  rda_nombre citext NOT NULL UNIQUE,
  login_creador citext,
  rda_activo smallint NOT NULL DEFAULT 1,
  fecha_creacion date NOT NULL DEFAULT current_date
);

CREATE TABLE redes_de_atencion_usuario (
  login citext NOT NULL REFERENCES usuarios(login) ON UPDATE CASCADE ON DELETE CASCADE,
  rda_nombre citext NOT NULL REFERENCES redes_de_atencion(rda_nombre) ON UPDATE CASCADE,
  codigo_nivel integer NOT NULL REFERENCES niveles,
  rda_aceptado smallint NOT NULL DEFAULT 0,
  rda_activo smallint NOT NULL DEFAULT 0,
  rda_fecha_aceptacion date,
  PRIMARY KEY (login, rda_nombre)
);

CREATE TABLE centros_de_salud (
  codigo_centro serial PRIMARY KEY,
  rda_nombre citext NOT NULL REFERENCES redes_de_atencion(rda_nombre) ON UPDATE CASCADE,
  nombre_centro text NOT NULL,
  direccion_centro text NOT NULL DEFAULT '',
  codigo_comuna integer REFERENCES comunas,
  centro_activo smallint NOT NULL DEFAULT 1,
  UNIQUE (rda_nombre, nombre_centro)
);

CREATE TABLE especialidades (
  esp_id serial PRIMARY KEY,
  esp_nombre text NOT NULL UNIQUE
);

CREATE TABLE profesionales (
  codigo_profesional serial PRIMARY KEY,
  rut_profesional integer,
  vrut_profesional text,
  nombre_profesional text NOT NULL,
  tratamiento_profesional text NOT NULL DEFAULT '',
  domicilio_profesional text NOT NULL DEFAULT '',
  email_profesional citext UNIQUE,
  fono_profesional text NOT NULL DEFAULT '',
  celular_profesional text NOT NULL DEFAULT '',
  rcm text NOT NULL DEFAULT '',
  especialidad text,
  profesional_activo smallint NOT NULL DEFAULT 1
);
