-- A patient's record turned into a PDF from the record window ("a PDF"): each request is
-- registered as a generated record of kind 'F' ("Ficha a PDF"), beside the backups of kind
-- 'R'. The PDF itself is made by the program on the workstation and is not kept on the file
-- store, so the row's bytes stay 0 and never count as storage used.

-- The record a kind 'F' row turned into a PDF (a backup of kind 'R' covers many records and
-- leaves it empty).
ALTER TABLE fichas_generadas ADD COLUMN IF NOT EXISTS ficha_paciente integer;

-- Registers the request of a user for one record of his network, dated p_fecha, and answers
-- the new row's id. A record that is not of that network, or a user that does not exist,
-- gives no row and registers nothing.
CREATE FUNCTION sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer, p_usu_id integer)
RETURNS TABLE ("FICGEN_ID" integer)
LANGUAGE sql AS $$
  INSERT INTO fichas_generadas AS g (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo,
                                     ficha_paciente)
  SELECT f.rda_nombre, u.usu_id, coalesce(p_fecha, current_date), 'F', f.ficha_paciente
  FROM ficha_paciente f, usuarios u
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND u.usu_id = p_usu_id
  RETURNING g.ficgen_id;
$$;
