-- "Entrar" on a new server process reads less of the catalogue.
--
-- Whether the session is the installer's asked the roles' view and the catalogue of tables
-- for the accounts' owner, two queries a new server process plans from nothing before anything
-- else: the owner of every table and of this function is one role, and a superuser is a member
-- of every role, so asking whether the session is a member of the function's owner answers the
-- same. The doctor's indicators read the week's hours, the list and the hours under the row rule
-- of each of the five places they are read (the session's centres computed five times); read as
-- the owner with the rule written in once, they plan and read less, and keep their plan.

CREATE OR REPLACE FUNCTION tv_sesion_de_instalador() RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN pg_has_role(session_user, current_user, 'MEMBER');
END
$$;

-- The same columns and rows; the centres are those the tables' rule lets the session read.
CREATE OR REPLACE FUNCTION sp_indicadoresdelprofesional(p_profesional integer, p_fecha date)
RETURNS TABLE (dia_de_hora_maxima text, hora_maxima text, proxima_fecha_fuera_horario text,
               proxima_hora_fuera_horario text, aclaracion_reserva text,
               proxima_fecha_fuera_horariohm text, proxima_hora_fuera_horariohm text,
               sobrecupos_del_dia integer, sobrecupos_del_dia_reservados integer,
               horas_insertadas_para_hoy integer, horas_modificadas_para_hoy integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  -- The centres the tables' policies let the session read, once (NULL: every centre).
  v_centros integer[] := CASE WHEN tv_sesion_sin_politicas() THEN NULL ELSE tv_centros() END;
BEGIN
  RETURN QUERY
  WITH horario AS MATERIALIZED (
    SELECT h.codigo_centro, h.dia_atencion, h.amcantidad_atenciones, h.amdesde, h.amhasta,
           h.pmcantidad_atenciones, h.pmdesde, h.pmhasta
    FROM horario_profesionales h
    WHERE h.codigo_profesional = p_profesional
      AND (v_centros IS NULL OR h.codigo_centro = ANY (v_centros))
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
      AND (v_centros IS NULL OR l.codigo_centro = ANY (v_centros))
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
      AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros))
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
                         AND EXISTS (SELECT 1 FROM lista_de_espera l
                                     WHERE l.codigo_centro = m.codigo_centro
                                       AND l.codigo_profesional = m.codigo_profesional
                                       AND l.fecha_lista = m.fecha_agenda
                                       AND l.hora = m.hora_medica))
        ::integer AS reservados,
      count(*) FILTER (WHERE m.fecha_insercion IS NOT NULL)::integer AS insertadas,
      count(*) FILTER (WHERE m.fecha_modificacion IS NOT NULL)::integer AS modificadas
    FROM horas_medicas m
    WHERE m.codigo_profesional = p_profesional AND m.fecha_agenda = p_fecha
      AND (v_centros IS NULL OR m.codigo_centro = ANY (v_centros))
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
END
$$;
