-- The patient search by name and by RUT each run one function that searches, lists the rows
-- in the window's order and records the access, instead of a statement built around the
-- search.
--
-- That statement (the search's query or the record's view taken into it, the access row
-- written when it listed anyone, the rows ordered by name) was parsed and planned anew at
-- every key: about 0.9 ms of a key's 4 on the server, 0.8 of a RUT's 1.5. A function's
-- statement is planned once per session, and its plan does not depend on the values (the
-- records come as an array from the search by name; the RUT is a key). The same rows in the
-- same order, the same access row, written only when someone was listed. The payment form's
-- name, which only the search by surnames shows among the searches by name, is read only when
-- asked for.
CREATE FUNCTION tv_busca_pacientes_registrada(p_patron text, p_red text, p_limite integer,
                                              p_texto text, p_con_prevision boolean)
RETURNS TABLE(nombre_paciente text, codigo_prevision integer, nombre_prevision text,
              rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
              telefono1_paciente text, telefono2_paciente text, email_paciente text,
              direccion_paciente text)
LANGUAGE plpgsql
SET plan_cache_mode TO 'force_generic_plan'
AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT f.nombre_paciente, f.codigo_prevision,
         CASE WHEN p_con_prevision THEN
           (SELECT fp.setfdp_nombre FROM set_formasdepago fp WHERE fp.id = f.codigo_prevision)
         END,
         f.rut_paciente, f.vrut_paciente, f.ficha_paciente, f.ficha_paciente,
         f.telefono1_paciente, f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite))) AS u(ficha)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  ORDER BY f.nombre_paciente, f.ficha_paciente;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_texto, n);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION tv_busca_pacientes_registrada(text, text, integer, text, boolean)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_busca_pacientes_registrada(text, text, integer, text, boolean)
  TO tv_usuarios;

-- The search by RUT likewise: the patient's row in the network as the view gives it (the view
-- read with the caller's rights, as before), and its access row when found.
CREATE FUNCTION tv_busca_rut_registrada(p_rut integer, p_red text, p_texto text)
RETURNS SETOF vficha_paciente
LANGUAGE plpgsql
SET plan_cache_mode TO 'force_generic_plan'
AS $$
DECLARE
  n integer;
BEGIN
  RETURN QUERY
  SELECT v.* FROM vficha_paciente v
  WHERE v.rut_paciente = p_rut AND v.rda_nombre = p_red::citext
  ORDER BY v.nombre_paciente;
  GET DIAGNOSTICS n = ROW_COUNT;
  IF n > 0 THEN
    PERFORM sp_registraacceso('BUSCA PACIENTES', p_red, NULL, p_texto, n);
  END IF;
END
$$;
REVOKE ALL ON FUNCTION tv_busca_rut_registrada(integer, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_busca_rut_registrada(integer, text, text) TO tv_usuarios;
