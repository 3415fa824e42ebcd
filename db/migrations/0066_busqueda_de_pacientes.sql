-- The patient search runs on every keystroke with the typed text anywhere in the name
-- (ILIKE '%x%'); a trigram index keeps that fast on large networks.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX ficha_paciente_nombre_trgm ON ficha_paciente
  USING gin (nombre_paciente gin_trgm_ops);

-- The name searches of the patient search: the first p_limite patients of the network whose
-- name matches the pattern, by name, with the record number (also as fic_id) and the payment
-- form's name. For a common fragment the planner would rather read the whole table, which
-- costs several times the trigram index on every keystroke, so the index is preferred here.
-- The contact columns come with the record's own schema, so the body is checked when called.
SET LOCAL check_function_bodies = off;
CREATE FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer)
RETURNS TABLE (nombre_paciente text, codigo_prevision integer, nombre_prevision text,
               rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
               telefono1_paciente text, telefono2_paciente text, email_paciente text,
               direccion_paciente text)
LANGUAGE sql STABLE
SET enable_seqscan = off
AS $$
  SELECT f.nombre_paciente, f.codigo_prevision, fp.setfdp_nombre, f.rut_paciente,
         f.vrut_paciente, f.ficha_paciente, f.ficha_paciente, f.telefono1_paciente,
         f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM ficha_paciente f
  LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision
  WHERE f.nombre_paciente ILIKE p_patron AND f.rda_nombre = p_red::citext
  ORDER BY f.nombre_paciente
  LIMIT p_limite;
$$;
RESET check_function_bodies;
