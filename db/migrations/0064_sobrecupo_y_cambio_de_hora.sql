-- Overbooking hours and moving a reservation to another free hour of its professional and
-- centre. Both decide in the database at the moment of the change: the overbooking hour
-- rests on the unique start of a bookable hour, the move on the row locks of the
-- reservation and of the hour it goes to.

-- Adds an overbooking hour (0 minutes) for a professional at a centre on a day. Answers the
-- new hour's id, or 0 when that professional already has an hour at that start there that
-- day (nothing is written then).
CREATE FUNCTION sp_grabasobrecupo(p_centro integer, p_profesional integer, p_fecha date,
                                  p_hora time, p_login text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  nueva integer;
BEGIN
  IF p_fecha IS NULL OR p_hora IS NULL THEN
    RETURN 0;
  END IF;
  INSERT INTO horas_medicas (codigo_centro, codigo_profesional, fecha_agenda, hora_medica,
                             minutos_de_duracion, dia_atencion, login_insercion,
                             fecha_insercion)
  VALUES (p_centro, p_profesional, p_fecha, p_hora, 0, nombre_dia_atencion(p_fecha), p_login,
          now())
  ON CONFLICT ON CONSTRAINT horas_medicas_unica DO NOTHING
  RETURNING id INTO nueva;
  RETURN coalesce(nueva, 0);
END
$$;

-- Moves a reservation to another date and hour of its own professional and centre.
-- The reservation's row is locked first, then the bookable hour it goes to, so a booking or
-- another move of that hour waits for this one and then finds it taken. Answers:
--   1 moved;
--   0 there is no such reservation (deleted meanwhile);
--   2 its state no longer allows a move (waiting room 2, box 3, confirmed 7);
--   3 the hour is not a bookable hour of that day or another reservation holds it.
CREATE FUNCTION sp_actualizahoraenlistadeespera(p_id integer, p_fecha date, p_hora text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  r lista_de_espera%ROWTYPE;
  v_hora time(0) := hora_o_nula(p_hora);
BEGIN
  SELECT * INTO r FROM lista_de_espera WHERE id = p_id FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  IF coalesce(r.codigo_estado, 0) IN (2, 3, 7) THEN
    RETURN 2;
  END IF;
  IF p_fecha IS NULL OR v_hora IS NULL THEN
    RETURN 3;
  END IF;
  PERFORM 1 FROM horas_medicas h
  WHERE h.codigo_centro = r.codigo_centro AND h.codigo_profesional = r.codigo_profesional
    AND h.fecha_agenda = p_fecha AND h.hora_medica = v_hora
  FOR UPDATE;
  IF NOT FOUND THEN
    RETURN 3;
  END IF;
  IF EXISTS (SELECT 1 FROM lista_de_espera l
             WHERE l.codigo_centro = r.codigo_centro
               AND l.codigo_profesional = r.codigo_profesional
               AND l.fecha_lista = p_fecha AND l.hora = v_hora AND l.id <> p_id) THEN
    RETURN 3;
  END IF;
  UPDATE lista_de_espera SET fecha_lista = p_fecha, hora = v_hora WHERE id = p_id;
  RETURN 1;
END
$$;
