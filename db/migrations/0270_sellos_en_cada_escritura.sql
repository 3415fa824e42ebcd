-- "Who changed it" columns are the session's user on every insert and update, whether the
-- statement names the column or not: a trigger limited to an UPDATE OF list never fired for a
-- change that left the column out, and an insert giving NULL kept it.

-- The column named by the first argument gets the session's login ('login') or account id
-- ('id') on every write. Only the installer's own sessions (data loads, repairs, migrations)
-- write rows as they are given; any other session that is no user stamps nothing.
CREATE OR REPLACE FUNCTION tv_sella_usuario() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_valor jsonb := CASE TG_ARGV[1] WHEN 'id' THEN to_jsonb(tv_usu_id())
                                             ELSE to_jsonb(tv_login()) END;
BEGIN
  IF v_valor IS NULL AND tv_sesion_de_instalador() THEN
    RETURN NEW;
  END IF;
  RETURN jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], v_valor));
END
$$;

DO $$
DECLARE
  t text;
  c text;
  k text;
BEGIN
  FOR t, c, k IN VALUES ('consultas_paciente', 'login', 'login'),
                        ('horas_medicas', 'login_modificacion', 'login'),
                        ('lista_de_espera', 'login_reserva', 'login'),
                        ('notas_agenda', 'login', 'login'),
                        ('ausencias', 'login_aviso', 'login'),
                        ('ficha_paciente', 'usu_id_graba', 'id'),
                        ('alergias_paciente', 'id_usuario', 'id'),
                        ('ges_paciente', 'id_usuario', 'id')
  LOOP
    EXECUTE format('DROP TRIGGER %I ON %I', t || '_sella_' || c, t);
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE ON %I FOR EACH ROW '
                   'EXECUTE FUNCTION tv_sella_usuario(%L, %L)',
                   t || '_sella_' || c, t, c, k);
  END LOOP;
END
$$;

-- A reservation's edit lock belongs to whoever took it: stamped when taken, kept when another
-- user ends it.
DROP TRIGGER ediciones_de_reserva_sella_login ON ediciones_de_reserva;
CREATE TRIGGER ediciones_de_reserva_sella_autor BEFORE INSERT OR UPDATE ON ediciones_de_reserva
  FOR EACH ROW EXECUTE FUNCTION tv_sella_autor('login', 'login');

-- Every hour now carries who wrote it, so the hours inserted or moved by hand are those whose
-- insertion or move was dated by the functions that do it.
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
      count(*) FILTER (WHERE m.fecha_insercion IS NOT NULL)::integer AS insertadas,
      count(*) FILTER (WHERE m.fecha_modificacion IS NOT NULL)::integer AS modificadas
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

-- Whether the session reads every row, past the row policies: the installer's (a member of
-- the schema's owner) and a superuser's only. Any other session, the public login and a role
-- that is no user among them, is filtered like a user with no network: it sees nothing.
CREATE OR REPLACE FUNCTION tv_sesion_sin_politicas() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT tv_sesion_de_instalador();
$$;
