-- A patient's payment forms, read at every opening of a record, joined his reservations to the
-- network's centres: the server laid it as a read of the professional's reservations at each of
-- the twenty centres, matched against the patient's (20 index reads), and planned it at every
-- call, since a plan kept for the session read more: 2 to 4 ms a record. The patient's own
-- reservations (by record or RUT, those of the professional asked for) are now read first, a
-- few dozen rows by the two indexes, and then joined as before; one plan serves every patient,
-- so the session keeps it. The same conditions, the same rows in the same order.
CREATE OR REPLACE FUNCTION sp_comohapagadoelpaciente(p_rut integer, p_ficha integer,
                                                     p_profesional integer)
RETURNS TABLE("FECHA" date, "HORA" text, "FORMA DE PAGO" text, "Actualizacion_prevision" date,
              "CODIGO" integer)
LANGUAGE plpgsql STABLE
SET plan_cache_mode = force_generic_plan
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    WITH l AS MATERIALIZED (
      SELECT l.id, l.fecha_lista, l.hora, l.ficha_paciente, l.rut, l.codigo_centro,
             l.codigo_prevision
      FROM lista_de_espera l
      WHERE ((l.ficha_paciente = p_ficha AND l.ficha_paciente > 0)
             OR (p_rut > 0 AND l.rut = p_rut AND l.rut > 0))
        AND coalesce(l.codigo_estado, 0) <> 9
        AND (coalesce(p_profesional, 0) <= 0 OR l.codigo_profesional = p_profesional))
    SELECT l.fecha_lista, to_char(l.hora, 'HH24:MI'), s.setfdp_nombre,
           coalesce(fp.actualizacion_prevision, date '1900-01-01'), s.id
    FROM ficha_paciente fp
    JOIN l
      ON (l.ficha_paciente = fp.ficha_paciente OR (fp.rut_paciente > 0 AND l.rut = fp.rut_paciente))
     AND (coalesce(l.rut, 0) <= 0 OR l.rut = fp.rut_paciente)
     AND (coalesce(l.ficha_paciente, 0) <= 0 OR l.ficha_paciente = fp.ficha_paciente)
    JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro AND c.rda_nombre = fp.rda_nombre
    JOIN set_formasdepago s ON s.id = l.codigo_prevision AND s.setfdp_login = fp.login_paciente
    WHERE fp.ficha_paciente = p_ficha AND fp.rut_paciente = p_rut
    ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
END
$$;
