-- The patient search reads patients through this view: the record's own columns, the record
-- number under both names the search windows use, and the name of the payment form.
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE VIEW vficha_paciente AS
  SELECT f.*, f.ficha_paciente AS fic_id, fp.setfdp_nombre AS nombre_prevision
  FROM ficha_paciente f
  LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision;

-- A search runs on every keystroke with the typed text anywhere in the name (ILIKE '%x%');
-- a trigram index keeps that fast on large networks.
CREATE INDEX ficha_paciente_nombre_trgm ON ficha_paciente
  USING gin (nombre_paciente gin_trgm_ops);
CREATE INDEX ficha_paciente_red_nombre ON ficha_paciente (rda_nombre, nombre_paciente);
