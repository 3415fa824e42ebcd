-- A reservation sent to the record from the waiting list is linked to the patient's record
-- once the record saves him. Its state is left as it is: the attended mark comes with the
-- consultation's save.
CREATE FUNCTION sp_actualizalistadeesperasinatencionmedica2(p_id integer, p_ficha integer,
                                                            p_nombre text)
RETURNS void
LANGUAGE sql AS $$
  UPDATE lista_de_espera SET ficha_paciente = p_ficha, nombre_paciente = p_nombre
  WHERE id = p_id;
$$;
