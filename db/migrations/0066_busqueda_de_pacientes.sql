-- The patient search runs on every keystroke with the typed text anywhere in the name
-- (ILIKE '%x%'); a trigram index keeps that fast on large networks.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX ficha_paciente_nombre_trgm ON ficha_paciente
  USING gin (nombre_paciente gin_trgm_ops);
