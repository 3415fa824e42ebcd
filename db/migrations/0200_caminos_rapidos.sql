-- The month calendar's years and counts and the occupation list read only the index entries
-- they answer with, instead of every hour or every record of the network.

-- The years with hours: per centre, the first hour of each year found in order, each the
-- first one on or after the 1st of January following the last one found (a few index probes
-- per centre and year, however many hours the years hold). The centres come the same way.
CREATE INDEX horas_medicas_centro_fecha ON horas_medicas (codigo_centro, fecha_agenda);

CREATE OR REPLACE VIEW vanosdehoramedica WITH (security_invoker = true) AS
  WITH RECURSIVE centros AS (
    SELECT min(h.codigo_centro) AS centro FROM horas_medicas h
    UNION ALL
    SELECT (SELECT min(h.codigo_centro) FROM horas_medicas h WHERE h.codigo_centro > c.centro)
    FROM centros c
    WHERE c.centro IS NOT NULL
  ), anos AS (
    SELECT c.centro,
           (SELECT min(h.fecha_agenda) FROM horas_medicas h
            WHERE h.codigo_centro = c.centro) AS fecha
    FROM centros c
    WHERE c.centro IS NOT NULL
    UNION ALL
    SELECT a.centro,
           (SELECT min(h.fecha_agenda) FROM horas_medicas h
            WHERE h.codigo_centro = a.centro
              AND h.fecha_agenda >= (date_trunc('year', a.fecha) + interval '1 year')::date)
    FROM anos a
    WHERE a.fecha IS NOT NULL AND isfinite(a.fecha)
  )
  SELECT DISTINCT extract(year FROM a.fecha)::integer AS ano
  FROM anos a
  WHERE a.fecha IS NOT NULL;

-- The month's counts in one pass: the month's hours of the professional at the centre
-- against the month's reservations of the same, instead of a look-up (and its row policy)
-- per hour. An hour counts as reserved when any reservation row holds it, as before.
CREATE OR REPLACE FUNCTION sp_estadodehorasmedicas(p_centro integer, p_profesional integer,
                                                   p_mes text)
RETURNS TABLE (fecha_agenda text, disponibles integer, reservadas integer, pos_fila integer,
               pos_columna integer)
LANGUAGE sql STABLE AS $$
  WITH mes AS (
    SELECT to_date(p_mes || '-01', 'YYYY-MM-DD') AS primero
  ), tomadas AS (
    SELECT DISTINCT l.fecha_lista, l.hora
    FROM lista_de_espera l, mes
    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
      AND l.fecha_lista >= mes.primero
      AND l.fecha_lista < (mes.primero + interval '1 month')::date
  ), horas AS (
    SELECT h.fecha_agenda, t.hora IS NOT NULL AS reservada
    FROM horas_medicas h
    CROSS JOIN mes
    LEFT JOIN tomadas t ON t.fecha_lista = h.fecha_agenda AND t.hora = h.hora_medica
    WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
      AND h.fecha_agenda >= mes.primero
      AND h.fecha_agenda < (mes.primero + interval '1 month')::date
  )
  SELECT to_char(x.fecha_agenda, 'YYYYMMDD'),
         count(*) FILTER (WHERE NOT x.reservada)::integer,
         count(*) FILTER (WHERE x.reservada)::integer,
         ((extract(day FROM x.fecha_agenda)::integer + extract(isodow FROM mes.primero)::integer
           - 2) / 7 + 1),
         extract(isodow FROM x.fecha_agenda)::integer
  FROM horas x, mes
  GROUP BY x.fecha_agenda, mes.primero
  ORDER BY x.fecha_agenda;
$$;

-- The network's occupations, each the next one in the order of an index of the trimmed
-- occupations of the network's records (one probe per occupation, not a read of every record).
-- Under the row policy the network's name (citext, whose comparison may not run before the
-- policy) could not reach the index, so the function reads as the owner and answers a user
-- only for a network of his, which is what the policy lets him see.
CREATE INDEX ficha_paciente_red_ocupacion
  ON ficha_paciente (rda_nombre, btrim(ocupacion_paciente)) INCLUDE (ocupacion_paciente)
  WHERE btrim(coalesce(ocupacion_paciente, '')) <> '';

CREATE OR REPLACE FUNCTION sp_ocupaciones(p_rda text)
RETURNS TABLE (nombre_ocupacion text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH RECURSIVE ve AS (
    SELECT NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
           OR coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                        WHERE r.rolname = session_user), false)
           OR coalesce(p_rda::citext = ANY (tv_redes()), false) AS si
  ), o AS (
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> '') AS nombre
    FROM ve
    WHERE ve.si
    UNION ALL
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> ''
              AND btrim(f.ocupacion_paciente) > o.nombre)
    FROM o
    WHERE o.nombre IS NOT NULL
  )
  SELECT o.nombre FROM o WHERE o.nombre IS NOT NULL ORDER BY 1;
$$;
