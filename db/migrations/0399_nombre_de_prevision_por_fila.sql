-- The search's rows took their payment form's name from a join the server laid as a read of
-- every payment form its user may see (600 here, each checked against the readable keys), for
-- the hundred rows a key shows. Read by its key for each row, the same name costs a tenth.
-- Same rows, same order.

CREATE OR REPLACE FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer)
RETURNS TABLE(nombre_paciente text, codigo_prevision integer, nombre_prevision text,
              rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
              telefono1_paciente text, telefono2_paciente text, email_paciente text,
              direccion_paciente text)
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT f.nombre_paciente, f.codigo_prevision,
         (SELECT fp.setfdp_nombre FROM set_formasdepago fp WHERE fp.id = f.codigo_prevision),
         f.rut_paciente, f.vrut_paciente, f.ficha_paciente, f.ficha_paciente,
         f.telefono1_paciente, f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite)))
         WITH ORDINALITY AS u(ficha, orden)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  ORDER BY u.orden;
END
$$;
