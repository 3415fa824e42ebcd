-- Corrections of the agenda's functions: an hour inserted by hand has a length, and an
-- absence touches only the reservations of the hours it covers.

-- Adds one hour. The weekday stored is the date's own, so an hour never carries another
-- day's name. Answers the new hour's id; 0 when the professional already has an hour at that
-- centre, date and start; -1 when the length is not a positive number of minutes (an hour of
-- 0 minutes is an overbooking hour, which only sp_grabasobrecupo adds). Nothing is added in
-- either refusal.
CREATE OR REPLACE FUNCTION sp_inserta_una_hora2(p_centro integer, p_profesional integer,
                                                p_fecha date, p_hora time, p_minutos integer,
                                                p_dia text, p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  nueva integer;
BEGIN
  IF coalesce(p_minutos, 0) <= 0 THEN
    RETURN -1;
  END IF;
  IF p_fecha IS NULL OR p_hora IS NULL THEN
    RETURN 0;
  END IF;
  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica,
                             minutos_de_duracion, dia_atencion, login_insercion,
                             fecha_insercion)
  VALUES (p_centro, p_profesional, p_fecha, p_hora, p_minutos,
          coalesce(nombre_dia_atencion(p_fecha), p_dia), p_login, now())
  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING
  RETURNING id INTO nueva;
  RETURN coalesce(nueva, 0);
END
$$;

-- Declares a professional absent at the given hours, all or nothing: for each hour one
-- announcement row, and the hour becomes an absence entry of the waiting list (state 9, type
-- 'AUSENCIA'). A reservation keeps its row, patient included, and only changes type and
-- state; a free hour gets a new absence row. Each hour is decided at this moment, not on what
-- the window read: the reservation id the window read is taken only while that reservation
-- is still at this hour of this professional and centre (a reservation moved since to
-- another day or time is left alone); otherwise the reservation now at the hour, if any,
-- becomes the absence, and a free hour gets its absence row. Answers the number of hours
-- declared.
CREATE OR REPLACE FUNCTION sp_grabaausencias(p_centro integer, p_profesional integer,
                                             p_login text, p_hoy date, p_fechas date[],
                                             p_horas text[], p_ids integer[])
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer := coalesce(array_length(p_fechas, 1), 0);
  i integer;
  v_hora time(0);
  v_id integer;
BEGIN
  IF coalesce(array_length(p_horas, 1), 0) <> n OR coalesce(array_length(p_ids, 1), 0) <> n THEN
    RAISE EXCEPTION 'sp_grabaausencias: % fechas, % horas, % ids', n,
      coalesce(array_length(p_horas, 1), 0), coalesce(array_length(p_ids, 1), 0);
  END IF;
  FOR i IN 1 .. n LOOP
    v_hora := p_horas[i]::time(0);
    -- Holds the bookable hour, so a booking of it under way finishes first and is seen here.
    PERFORM 1 FROM horas_medicas h
    WHERE h.codigo_centro = p_centro AND h.codigo_profesional = p_profesional
      AND h.fecha_agenda = p_fechas[i] AND h.hora_medica = v_hora
    FOR UPDATE;

    INSERT INTO ausencias (codigo_centro, codigo_profesional, fecha_agenda, hora, login_aviso,
                           fecha_aviso)
    VALUES (p_centro, p_profesional, p_fechas[i], v_hora, p_login,
            coalesce(p_hoy, current_date));

    v_id := NULL;
    IF coalesce(p_ids[i], 0) <> 0 THEN
      UPDATE lista_de_espera l SET tipo_paciente = 'AUSENCIA', codigo_estado = 9
      WHERE l.id = p_ids[i] AND l.codigo_centro = p_centro
        AND l.codigo_profesional = p_profesional
        AND l.fecha_lista = p_fechas[i] AND l.hora = v_hora
      RETURNING l.id INTO v_id;
    END IF;
    IF v_id IS NULL THEN
      SELECT l.id INTO v_id FROM lista_de_espera l
      WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
        AND l.fecha_lista = p_fechas[i] AND l.hora = v_hora
      ORDER BY l.id
      LIMIT 1;
      IF v_id IS NOT NULL THEN
        UPDATE lista_de_espera SET tipo_paciente = 'AUSENCIA', codigo_estado = 9 WHERE id = v_id;
      ELSE
        INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora,
                                     ficha_paciente, nombre_paciente, tipo_paciente,
                                     codigo_prevision, codigo_estado, motivo, revision_medico,
                                     valor, email, codigo_prestacion, bono, fono, rut, vrut,
                                     es_bono_electronico, referido_por)
        VALUES (p_centro, p_profesional, p_fechas[i], v_hora, 0, 'AUSENCIA', 'AUSENCIA', 1, 9,
                'C', '1', 0, 'ausencia@tervalon.cl', '101001', '0', '.', 1, '9', 0,
                'AUSENCIA');
      END IF;
    END IF;
  END LOOP;
  RETURN n;
END
$$;
