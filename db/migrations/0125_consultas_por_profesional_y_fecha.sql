-- A clinic network holds millions of hours, reservations and consultations: what the main
-- window and the waiting list read on every login and every timer tick must reach the few
-- rows it needs through an index, never by reading a whole table.

-- The professional's own hours and reservations by date (his indicators, whatever the centre).
CREATE INDEX IF NOT EXISTS horas_medicas_profesional_fecha
  ON horas_medicas (codigo_profesional, fecha_agenda, hora_medica);
CREATE INDEX IF NOT EXISTS lista_de_espera_profesional_fecha
  ON lista_de_espera (codigo_profesional, fecha_lista, hora);

-- The search's first pages read the network's patients in name order and stop early.
CREATE INDEX IF NOT EXISTS ficha_paciente_red_nombre
  ON ficha_paciente (rda_nombre, nombre_paciente, ficha_paciente);

-- The same indicators. The weekly schedule of the professional (a handful of rows) is read
-- once, and the next reservation and hour outside it are looked for along his own dates.
CREATE OR REPLACE FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date)
RETURNS TABLE (dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text,
               proxima_hora_fuera_horario text, aclaracion_reserva text,
               proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text,
               sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer,
               horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
LANGUAGE sql STABLE AS $$
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro, h.dia_atencion, h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
  ), turnos AS (
    -- The end of each working day of the week, at any centre; the latest wins, and between
    -- equal ends the first day of the week.
    SELECT h.dia_atencion,
           max(CASE WHEN h.pmcantidad_atenciones > 0 THEN h.pmhasta END) AS fin_pm,
           max(CASE WHEN h.amcantidad_atenciones > 0 THEN h.amhasta END) AS fin_am
    FROM horario h
    GROUP BY h.dia_atencion
  ), jornada AS (
    SELECT t.dia_atencion, greatest(t.fin_pm, t.fin_am) AS fin
    FROM turnos t
    WHERE greatest(t.fin_pm, t.fin_am) IS NOT NULL
    ORDER BY greatest(t.fin_pm, t.fin_am) DESC,
             array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES',
                                  'SABADO', 'DOMINGO'], t.dia_atencion)
    LIMIT 1
  ), reserva AS (
    -- Absence entries are not reservations.
    SELECT l.fecha_lista, l.hora, coalesce(nullif(l.motivo, ''), l.nombre_paciente) AS obs
    FROM lista_de_espera l
    WHERE l.codigo_profesional = p_profesional AND l.fecha_lista >= p_fecha
      AND l.codigo_estado IS DISTINCT FROM 9
      AND l.tipo_paciente IS DISTINCT FROM 'AUSENCIA'
      AND NOT EXISTS (
        SELECT 1 FROM horario h
        WHERE h.codigo_centro = l.codigo_centro
          AND h.dia_atencion = nombre_dia_atencion(l.fecha_lista)
          AND ((h.amcantidad_atenciones > 0 AND l.hora >= h.amdesde AND l.hora < h.amhasta)
               OR (h.pmcantidad_atenciones > 0 AND l.hora >= h.pmdesde
                   AND l.hora < h.pmhasta)))
    ORDER BY l.fecha_lista, l.hora, l.id
    LIMIT 1
  ), hora AS (
    SELECT m.fecha_agenda, m.hora_medica
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda >= p_fecha
      AND NOT EXISTS (
        SELECT 1 FROM horario h
        WHERE h.codigo_centro = m.codigo_centro
          AND h.dia_atencion = nombre_dia_atencion(m.fecha_agenda)
          AND ((h.amcantidad_atenciones > 0 AND m.hora_medica >= h.amdesde
                AND m.hora_medica < h.amhasta)
               OR (h.pmcantidad_atenciones > 0 AND m.hora_medica >= h.pmdesde
                   AND m.hora_medica < h.pmhasta)))
    ORDER BY m.fecha_agenda, m.hora_medica, m.id
    LIMIT 1
  ), dia AS (
    SELECT
      count(*) FILTER (WHERE m.minutos_de_duracion = 0)::integer AS sobrecupos,
      count(*) FILTER (WHERE m.minutos_de_duracion = 0
                         AND paciente_de_la_hora(m.codigo_centro, m.codigo_profesional,
                                                 m.fecha_agenda, m.hora_medica) IS NOT NULL)
        ::integer AS reservados,
      count(*) FILTER (WHERE m.login_insercion IS NOT NULL)::integer AS insertadas,
      count(*) FILTER (WHERE m.login_modificacion IS NOT NULL)::integer AS modificadas
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda = p_fecha
  )
  SELECT (SELECT j.dia_atencion FROM jornada j),
         (SELECT to_char(j.fin, 'HH24:MI') FROM jornada j),
         (SELECT to_char(r.fecha_lista, 'DD-MM-YYYY') FROM reserva r),
         (SELECT to_char(r.hora, 'HH24:MI') FROM reserva r),
         (SELECT r.obs FROM reserva r),
         (SELECT to_char(h.fecha_agenda, 'DD-MM-YYYY') FROM hora h),
         (SELECT to_char(h.hora_medica, 'HH24:MI') FROM hora h),
         d.sobrecupos, d.reservados, d.insertadas, d.modificadas
  FROM dia d;
$$;

-- The same measurement, reaching the records through the professional's consultations (by
-- index) instead of testing every record of the database.
CREATE OR REPLACE FUNCTION sp_calculaespaciousado(p_profesional integer, p_login text,
                                                  p_usu_id integer)
RETURNS TABLE (item text, bytes bigint)
LANGUAGE sql STABLE AS $$
  SELECT 'fichas', coalesce(sum((SELECT pg_column_size(f.*) FROM ficha_paciente f
                                 WHERE f.ficha_paciente = a.ficha_paciente)), 0)::bigint
  FROM (SELECT DISTINCT c.ficha_paciente FROM consultas_paciente c
        WHERE c.codigo_profesional = p_profesional) a
  UNION ALL
  SELECT 'consultas', coalesce(sum(pg_column_size(c.*)), 0)::bigint
  FROM consultas_paciente c
  WHERE c.codigo_profesional = p_profesional
  UNION ALL
  SELECT 'login', coalesce(sum(pg_column_size(l.*)), 0)::bigint
  FROM log_login l
  WHERE l.login = p_login::citext;
$$;

-- The same timer work, looking up only the RUTs of that day's reservations.
CREATE OR REPLACE FUNCTION sp_ponefichaalistadeespera(p_centro integer, p_profesional integer,
                                                      p_fecha date, p_rda text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  UPDATE lista_de_espera l
  SET ficha_paciente = f.ficha
  FROM (SELECT d.rut,
               (SELECT min(fp.ficha_paciente) FROM ficha_paciente fp
                WHERE fp.rut_paciente = d.rut AND fp.rda_nombre = p_rda::citext) AS ficha
        FROM (SELECT DISTINCT l2.rut FROM lista_de_espera l2
              WHERE l2.codigo_centro = p_centro AND l2.codigo_profesional = p_profesional
                AND l2.fecha_lista = p_fecha AND l2.rut > 0) d) f
  WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
    AND l.fecha_lista = p_fecha AND l.rut > 0 AND f.rut = l.rut AND f.ficha IS NOT NULL
    AND l.ficha_paciente IS DISTINCT FROM f.ficha
    AND EXISTS (SELECT 1 FROM centros_de_salud c
                WHERE c.codigo_centro = p_centro AND c.rda_nombre = p_rda::citext);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- The same count over the month's date range (the professional's hours at the centre by
-- index); a period that names no month ('yyyy-mm') counts nothing, as before.
CREATE OR REPLACE FUNCTION sp_cuentahorascreadasenelperiodo(p_centro integer,
                                                            p_profesional integer,
                                                            p_periodo text)
RETURNS TABLE (horas bigint)
LANGUAGE sql STABLE AS $$
  SELECT count(*)
  FROM horas_medicas h,
       (SELECT CASE WHEN p_periodo ~ '^[0-9]{4}-(0[1-9]|1[0-2])$' THEN
                 CASE WHEN left(p_periodo, 4) <> '0000' THEN
                   make_date(left(p_periodo, 4)::integer, right(p_periodo, 2)::integer, 1)
                 END
               END AS desde) m
  WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
    AND h.fecha_agenda >= m.desde AND h.fecha_agenda < (m.desde + interval '1 month')::date
  HAVING count(*) > 0;
$$;
