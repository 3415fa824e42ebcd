-- The next reservation and the next hour out of the schedule named the weekday of each of the
-- professional's coming rows once for each of his schedule's rows, a text made from the
-- date's numeric day of the week (1,134 coming hours and 652 reservations, by three schedule
-- rows each): the indicators asked at every doctor's "Entrar" took 3.6 to 4.0 ms. Each
-- schedule row now carries its day's number (Monday 0), and a date's is the days since a
-- Monday counted in sevens: 1.3 to 1.8 ms; the same days, the same rows.
CREATE OR REPLACE FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date)
RETURNS TABLE (dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text,
               proxima_hora_fuera_horario text, aclaracion_reserva text,
               proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text,
               sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer,
               horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET plan_cache_mode = force_generic_plan
AS $$
DECLARE
  -- The centres the tables' policies let the session read, once (NULL: every centre).
  v_centros integer[] := CASE WHEN tv_sesion_sin_politicas() THEN NULL ELSE tv_centros() END;
BEGIN
  -- The end of each working day of the week, at any centre; the latest wins, and between
  -- equal ends the first day of the week.
  SELECT t.dia_atencion, to_char(greatest(t.fin_pm, t.fin_am), 'HH24:MI')
  INTO dia_de_hora_maxima, hora_maxima
  FROM (SELECT h.dia_atencion,
               max(CASE WHEN h.pmcantidad_atenciones > 0 THEN h.pmhasta END) AS fin_pm,
               max(CASE WHEN h.amcantidad_atenciones > 0 THEN h.amhasta END) AS fin_am
        FROM horario_profesionales h
        WHERE h.codigo_profesional = p_profesional
          AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros))
        GROUP BY h.dia_atencion) t
  WHERE greatest(t.fin_pm, t.fin_am) IS NOT NULL
  ORDER BY greatest(t.fin_pm, t.fin_am) DESC,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], t.dia_atencion)
  LIMIT 1;

  -- The next reservation out of the schedule; absence entries are not reservations.
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], h.dia_atencion) - 1 AS dia,
           h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
      AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros)))
  SELECT to_char(l.fecha_lista, 'DD-MM-YYYY'), to_char(l.hora, 'HH24:MI'),
         coalesce(nullif(l.motivo, ''), l.nombre_paciente)
  INTO proxima_fecha_fuera_horario, proxima_hora_fuera_horario, aclaracion_reserva
  FROM lista_de_espera l
  WHERE l.codigo_profesional = p_profesional AND l.fecha_lista >= p_fecha
    AND (v_centros IS NULL OR l.codigo_centro = ANY (v_centros))
    AND l.codigo_estado IS DISTINCT FROM 9
    AND l.tipo_paciente IS DISTINCT FROM 'AUSENCIA'
    AND NOT EXISTS (
      SELECT 1 FROM horario h
      WHERE h.codigo_centro = l.codigo_centro
        AND h.dia = ((l.fecha_lista - DATE '2001-01-01') % 7 + 7) % 7
        AND ((h.amcantidad_atenciones > 0 AND l.hora >= h.amdesde AND l.hora < h.amhasta)
             OR (h.pmcantidad_atenciones > 0 AND l.hora >= h.pmdesde AND l.hora < h.pmhasta)))
  ORDER BY l.fecha_lista, l.hora, l.id
  LIMIT 1;

  -- The next hour of the agenda out of the schedule.
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro,
           array_position(ARRAY['LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO',
                                'DOMINGO'], h.dia_atencion) - 1 AS dia,
           h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
      AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros)))
  SELECT to_char(m.fecha_agenda, 'DD-MM-YYYY'), to_char(m.hora_medica, 'HH24:MI')
  INTO proxima_fecha_fuera_horariohm, proxima_hora_fuera_horariohm
  FROM horas_medicas m
  WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda >= p_fecha
    AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros))
    AND NOT EXISTS (
      SELECT 1 FROM horario h
      WHERE h.codigo_centro = m.codigo_centro
        AND h.dia = ((m.fecha_agenda - DATE '2001-01-01') % 7 + 7) % 7
        AND ((h.amcantidad_atenciones > 0 AND m.hora_medica >= h.amdesde
              AND m.hora_medica < h.amhasta)
             OR (h.pmcantidad_atenciones > 0 AND m.hora_medica >= h.pmdesde
                 AND m.hora_medica < h.pmhasta)))
  ORDER BY m.fecha_agenda, m.hora_medica, m.id
  LIMIT 1;

  -- The day's overbooking hours (and those reserved), and the hours added and changed.
  SELECT
    count(*) FILTER (WHERE m.minutos_de_duracion = 0)::integer,
    count(*) FILTER (WHERE m.minutos_de_duracion = 0
                       AND EXISTS (SELECT 1 FROM lista_de_espera l
                                   WHERE l.codigo_centro = m.codigo_centro
                                     AND l.codigo_profesional = m.codigo_profesional
                                     AND l.fecha_lista = m.fecha_agenda
                                     AND l.hora = m.hora_medica))::integer,
    count(*) FILTER (WHERE m.fecha_insercion IS NOT NULL)::integer,
    count(*) FILTER (WHERE m.fecha_modificacion IS NOT NULL)::integer
  INTO sobrecupos_del_dia, sobrecupos_del_dia_reservados, horas_insertadas_para_hoy,
       horas_modificadas_para_hoy
  FROM horas_medicas m
  WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda = p_fecha
    AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros));
  RETURN NEXT;
END
$$;
