-- The next provisional RUT of the clinical record ("Sin RUT"), taken in one statement so that
-- two workstations never get the same number: 80000000 the first time, then one more each
-- time. Without the row of system parameters it gives no number (NULL) and writes nothing.
CREATE FUNCTION sp_tomarutficticio()
RETURNS integer
LANGUAGE sql AS $$
  UPDATE parametros_sistema
  SET par_rut_ficticio = CASE WHEN par_rut_ficticio IS NULL THEN 80000000
                              ELSE par_rut_ficticio + 1 END
  RETURNING par_rut_ficticio;
$$;
