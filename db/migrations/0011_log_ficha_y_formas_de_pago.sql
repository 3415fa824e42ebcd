-- The clinical-record log, and the smallest form of the patient record and the personal
-- payment forms that the shared routines read (the record and catalogue subsystems add the
-- rest of their columns).

CREATE TABLE log_ficha_paciente (
  id bigserial PRIMARY KEY,
  login citext NOT NULL,
  fecha timestamp(0) NOT NULL,
  nombre_computador text NOT NULL,
  ficha_paciente bigint NOT NULL,
  accion text NOT NULL
);
CREATE INDEX log_ficha_paciente_ficha ON log_ficha_paciente (ficha_paciente, fecha);

CREATE FUNCTION sp_grabalog_ficha_paciente(p_login text, p_fecha timestamp,
                                           p_computador text, p_ficha bigint, p_accion text)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO log_ficha_paciente (login, fecha, nombre_computador, ficha_paciente, accion)
  VALUES (p_login, p_fecha, p_computador, p_ficha, p_accion);
$$;

CREATE TABLE set_formasdepago (
  id serial PRIMARY KEY,
  setfdp_login citext NOT NULL,
  setfdp_nombre text NOT NULL,
  setfdp_codigo integer NOT NULL DEFAULT 0
);
CREATE INDEX set_formasdepago_login ON set_formasdepago (setfdp_login);

CREATE TABLE ficha_paciente (
  ficha_paciente serial PRIMARY KEY,
  rda_nombre citext,
  rut_paciente integer,
  vrut_paciente text,
  nombre_paciente text,
  -- The patient's usual payment form: the id of a set_formasdepago row.
  codigo_prevision integer
);
CREATE INDEX ficha_paciente_prevision ON ficha_paciente (codigo_prevision);
