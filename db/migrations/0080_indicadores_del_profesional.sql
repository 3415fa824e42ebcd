-- The professional's indicators for one day, as the main window shows them: his latest
-- working day by weekly schedule, the next reservation and the next bookable hour outside
-- that schedule, the day's overbooking hours, and the day's hours added or moved by hand.

-- Whether a start time on a date falls inside the professional's weekly hours at a centre:
-- within a morning or afternoon shift that has attentions (the shift's end is excluded).
CREATE FUNCTION dentro_del_horario(p_centro integer, p_profesional integer, p_fecha date,
                                   p_hora time)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (
    SELECT 1 FROM horario_profesionales h
    WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
      AND h.dia_atencion = nombre_dia_atencion(p_fecha)
      AND ((h.amcantidad_atenciones > 0 AND p_hora >= h.amdesde AND p_hora < h.amhasta)
           OR (h.pmcantidad_atenciones > 0 AND p_hora >= h.pmdesde AND p_hora < h.pmhasta)));
$$;

-- One row always. Dates are written day-month-year and hours "hh:mm", as the workstation
-- shows them; a value with nothing to show is null.
CREATE FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date)
RETURNS TABLE (dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text,
               proxima_hora_fuera_horario text, aclaracion_reserva text,
               proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text,
               sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer,
               horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
LANGUAGE sql STABLE AS $$
  WITH turnos AS (
    -- The end of each working day of the week, at any centre; the latest wins, and between
    -- equal ends the first day of the week.
    SELECT h.dia_atencion,
           max(CASE WHEN h.pmcantidad_atenciones > 0 THEN h.pmhasta END) AS fin_pm,
           max(CASE WHEN h.amcantidad_atenciones > 0 THEN h.amhasta END) AS fin_am
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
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
      AND NOT dentro_del_horario(l.codigo_centro, l.codigo_profesional, l.fecha_lista, l.hora)
    ORDER BY l.fecha_lista, l.hora, l.id
    LIMIT 1
  ), hora AS (
    SELECT m.fecha_agenda, m.hora_medica
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda >= p_fecha
      AND NOT dentro_del_horario(m.codigo_centro, m.codigo_profesional, m.fecha_agenda,
                                 m.hora_medica)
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
