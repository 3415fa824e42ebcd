-- The years with hours, centre by centre. The walk from one centre to the next went through the
-- hours themselves, and under their policy it read every hour of the other networks' centres on
-- its way: with ten networks on one server, half a second to open the month calendar. The walk
-- now starts from the centres the caller may read (all of them where no policy applies); the
-- years come as before, one index probe per centre and year.
CREATE OR REPLACE VIEW vanosdehoramedica WITH (security_invoker = true) AS
WITH RECURSIVE sin_politicas AS (
  SELECT tv_sesion_sin_politicas() AS si
), centros AS (
  SELECT unnest((SELECT tv_centros())) AS centro FROM sin_politicas WHERE NOT si
  UNION
  SELECT c.codigo_centro FROM centros_de_salud c, sin_politicas WHERE si
), anos AS (
  SELECT c.centro,
         (SELECT min(h.fecha_agenda) FROM horas_medicas h WHERE h.codigo_centro = c.centro) AS fecha
  FROM centros c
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

-- The first day of a month written "YYYY-MM", folded to a constant when the month is known.
CREATE FUNCTION tv_primero_del_mes(p_mes text) RETURNS date
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT make_date(split_part(p_mes, '-', 1)::integer, split_part(p_mes, '-', 2)::integer, 1);
$$;

-- The month's counts. The month came from a joined row, so neither the hours' nor the
-- reservations' index could use its bounds, and with ten networks' reservations the calendar
-- waited over half a second: the bounds are now constants of the plan, and an hour is reserved
-- when a reservation row holds it (one index probe), as before.
CREATE OR REPLACE FUNCTION sp_estadodehorasmedicas(p_centro integer, p_profesional integer,
                                                   p_mes text)
RETURNS TABLE (fecha_agenda text, disponibles integer, reservadas integer, pos_fila integer,
               pos_columna integer)
LANGUAGE sql STABLE AS $$
  SELECT to_char(x.fecha_agenda, 'YYYYMMDD'),
         count(*) FILTER (WHERE NOT x.reservada)::integer,
         count(*) FILTER (WHERE x.reservada)::integer,
         ((extract(day FROM x.fecha_agenda)::integer
           + extract(isodow FROM tv_primero_del_mes(p_mes))::integer - 2) / 7 + 1),
         extract(isodow FROM x.fecha_agenda)::integer
  FROM (SELECT h.fecha_agenda,
               EXISTS (SELECT 1 FROM lista_de_espera l
                       WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
                         AND l.fecha_lista = h.fecha_agenda AND l.hora = h.hora_medica) AS reservada
        FROM horas_medicas h
        WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
          AND h.fecha_agenda >= tv_primero_del_mes(p_mes)
          AND h.fecha_agenda < (tv_primero_del_mes(p_mes) + interval '1 month')::date) x
  GROUP BY x.fecha_agenda
  ORDER BY x.fecha_agenda;
$$;
