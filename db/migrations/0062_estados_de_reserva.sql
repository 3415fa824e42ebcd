-- The state changes of the waiting list's own buttons and of its save. Each is one statement
-- that tests the state the reservation has at that moment in the database, not the one a
-- workstation showed since its last refresh.

-- Confirms a reservation unless it is in the waiting room (2) or in the box (3) by now.
-- Answers 1 when written, 0 when refused (that state, or no such reservation).
CREATE FUNCTION sp_confirmareserva(p_id integer)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera SET codigo_estado = 7
    WHERE id = p_id AND coalesce(codigo_estado, 0) NOT IN (2, 3)
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;

-- Withdraws a confirmation, only from a reservation that is still confirmed (7).
-- Answers 1 when written, 0 otherwise.
CREATE FUNCTION sp_desconfirmareserva(p_id integer)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera SET codigo_estado = 1
    WHERE id = p_id AND codigo_estado = 7
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;

-- The state a save leaves by the arrival time: the waiting-room state, or the hour-reserved
-- state, each found by its name in the state table. Answers the rows changed.
CREATE FUNCTION sp_cambiaestadoensaladeespera(p_id integer)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera l SET codigo_estado = e.codigo_estado
    FROM estado_lista_espera e
    WHERE l.id = p_id AND e.nombre_estado = 'EN SALA ESPERA'
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;

CREATE FUNCTION sp_cambiaestadohorareservada(p_id integer)
RETURNS integer
LANGUAGE sql AS $$
  WITH c AS (
    UPDATE lista_de_espera l SET codigo_estado = e.codigo_estado
    FROM estado_lista_espera e
    WHERE l.id = p_id AND e.nombre_estado = 'HORA RESERVADA'
    RETURNING 1)
  SELECT count(*)::integer FROM c;
$$;
