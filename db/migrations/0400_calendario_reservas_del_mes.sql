-- The month's counts asked each hour's reservation with no bound on the date but the hour's
-- own, and the server answered it by reading all the professional's reservations at the centre
-- (two years' worth, about six thousand rows) into a table, twice, at every opening of the
-- calendar: 8 ms for a month of 23 days. The reservation is still looked for on the hour's
-- date and time, now also within the month, which is the same condition for an hour of that
-- month: the same rows, the month's reservations read once.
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
                         AND l.fecha_lista = h.fecha_agenda AND l.hora = h.hora_medica
                         AND l.fecha_lista >= tv_primero_del_mes(p_mes)
                         AND l.fecha_lista < (tv_primero_del_mes(p_mes)
                                              + interval '1 month')::date) AS reservada
        FROM horas_medicas h
        WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
          AND h.fecha_agenda >= tv_primero_del_mes(p_mes)
          AND h.fecha_agenda < (tv_primero_del_mes(p_mes) + interval '1 month')::date) x
  GROUP BY x.fecha_agenda
  ORDER BY x.fecha_agenda;
$$;
