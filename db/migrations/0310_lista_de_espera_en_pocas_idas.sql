-- The waiting list's paths in fewer round trips and with set-based reads.

-- The login's own professional: the session's login is found once, not once per account the
-- policy lets the session see.
CREATE OR REPLACE FUNCTION sp_traeusuarioprofesional(p_login text)
RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE AS $$
  SELECT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login_de_sesion(p_login))
  ORDER BY p.codigo_profesional
  LIMIT 1;
$$;

-- A booking and its check in one statement: the check (the name as it was typed) is kept only
-- with the booking it checked, so a refused save (0: the hour is taken, or no longer offered)
-- leaves neither, as when both ran in one transaction.
CREATE FUNCTION sp_grabareserva(
  p_nombre_digitado text, p_id integer, p_centro integer, p_profesional integer, p_fecha date,
  p_hora text, p_ficha integer, p_nombre text, p_tipo text, p_prevision integer,
  p_estado integer, p_motivo text, p_revision integer, p_valor numeric, p_email text,
  p_prestacion integer, p_bono text, p_fono text, p_rut integer, p_vrut text,
  p_electronico integer, p_referido text, p_login text, p_llegada text,
  p_nombre_prestacion text, p_temperatura text, p_hgt numeric, p_presion text,
  p_pulso numeric, p_saturometria text, p_peso numeric, p_talla numeric, p_imc text,
  p_edicion bigint)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
  v_id integer;
BEGIN
  v_id := sp_grabalistadeespera2(
    p_id, p_centro, p_profesional, p_fecha, p_hora, p_ficha, p_nombre, p_tipo, p_prevision,
    p_estado, p_motivo, p_revision, p_valor, p_email, p_prestacion, p_bono, p_fono, p_rut,
    p_vrut, p_electronico, p_referido, p_login, p_llegada, p_nombre_prestacion, p_temperatura,
    p_hgt, p_presion, p_pulso, p_saturometria, p_peso, p_talla, p_imc, p_edicion);
  IF coalesce(v_id, 0) <> 0 THEN
    PERFORM sp_grabachequeodereserva(p_centro, p_fecha, p_hora, p_nombre_digitado);
  END IF;
  RETURN coalesce(v_id, 0);
END
$$;
REVOKE ALL ON FUNCTION sp_grabareserva(text, integer, integer, integer, date, text, integer, text,
  text, integer, integer, text, integer, numeric, text, integer, text, text, integer, text,
  integer, text, text, text, text, text, numeric, text, numeric, text, numeric, numeric, text,
  bigint) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION sp_grabareserva(text, integer, integer, integer, date, text, integer,
  text, text, integer, integer, text, integer, numeric, text, integer, text, text, integer, text,
  integer, text, text, text, text, text, numeric, text, numeric, text, numeric, numeric, text,
  bigint) TO tv_usuarios;
