-- Two read-only looks at the reservations beyond the day's list: the reservations of every
-- date of the patients whose name matches a pattern, and the patients booked more than once
-- on one day. Both stay within one care network (the network of the reservation's centre).

-- The history search runs on every keystroke with the typed text anywhere in the name.
CREATE INDEX lista_de_espera_nombre_trgm ON lista_de_espera
  USING gin (nombre_paciente gin_trgm_ops);
-- The duplicates are asked for one day at a time.
CREATE INDEX lista_de_espera_fecha ON lista_de_espera (fecha_lista);

-- The reservations of the network whose patient name matches the pattern (ILIKE; the caller
-- escapes the typed text), newest first. The column names are the history grid's headers;
-- the grid sizes the first five (patient, professional, date, hour, centre).
CREATE FUNCTION sp_historialpaciente(p_red text, p_patron text)
RETURNS TABLE ("Paciente" text, "Profesional" text, "Fecha" text, "Hora" text,
               "Centro de salud" text, "Estado" text, "RUT" text)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(l.nombre_paciente, ''), coalesce(p.nombre_profesional, ''),
         to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'), c.nombre_centro,
         coalesce(e.nombre_estado, ''),
         CASE WHEN coalesce(l.rut, 0) > 1 THEN l.rut || '-' || coalesce(l.vrut, '') ELSE '' END
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
  LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
  WHERE c.rda_nombre = p_red::citext AND l.nombre_paciente ILIKE p_patron
  ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
$$;

-- One row per network, day and patient with more than one reservation that day, at any of
-- the network's centres and professionals. A patient is his RUT; a booking without a real
-- RUT is told apart by its name. Hours that a professional's absence took (state 9) are no
-- booking of the patient, and the absence's own rows ("AUSENCIA", RUT 1) no patient.
CREATE VIEW vpacientesconmasdeunareservaeneldia AS
  WITH r AS (
    SELECT l.fecha_lista, l.hora, l.rut, l.vrut, l.nombre_paciente, c.rda_nombre,
           c.nombre_centro, coalesce(p.nombre_profesional, '') AS nombre_profesional,
           CASE WHEN coalesce(l.rut, 0) > 1 THEN 'R' || l.rut
                ELSE 'N' || upper(btrim(l.nombre_paciente)) END AS paciente
    FROM lista_de_espera l
    JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
    LEFT JOIN profesionales p ON p.codigo_profesional = l.codigo_profesional
    WHERE coalesce(l.codigo_estado, 0) <> 9
      AND (coalesce(l.rut, 0) > 1 OR btrim(coalesce(l.nombre_paciente, '')) <> ''))
  SELECT r.fecha_lista AS fecha, r.rda_nombre, min(r.nombre_paciente) AS paciente,
         CASE WHEN max(r.rut) > 1 THEN max(r.rut) || '-' || coalesce(max(r.vrut), '')
              ELSE '' END AS rut,
         string_agg(to_char(r.hora, 'HH24:MI') || ' ' || r.nombre_profesional || ' (' ||
                    r.nombre_centro || ')', '; ' ORDER BY r.hora, r.nombre_profesional) AS horas,
         count(*)::integer AS reservas
  FROM r
  GROUP BY r.fecha_lista, r.rda_nombre, r.paciente
  HAVING count(*) > 1;
