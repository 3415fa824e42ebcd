-- The change log of patient records: changes that are not consultations (the usual payment
-- form adopted from the reservations, the deletion of a record). The day is the server's, so
-- a workstation's clock cannot date a change.
CREATE TABLE log_cambios (
  id bigserial PRIMARY KEY,
  fecha_cambio date NOT NULL DEFAULT current_date,
  registrado timestamp(0) NOT NULL DEFAULT now(),
  tipo_cambio text NOT NULL,
  login citext NOT NULL,
  motivo_cambio text NOT NULL DEFAULT '',
  -- The record changed; a deleted record is named too, so the log can say which one went.
  ficha_paciente integer
);
CREATE INDEX log_cambios_ficha ON log_cambios (ficha_paciente);
