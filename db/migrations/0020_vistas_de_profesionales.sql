-- What the professional's window and the hour generation read of users, centres and professionals.

-- A user with his professional (same RUT) in each network he belongs to.
CREATE VIEW vusuariosprofesionales AS
  SELECT u.usu_id, u.login, u.nombre, u.nombre_rol, u.rut, u.dv, u.activo,
         r.rda_nombre, r.codigo_nivel, r.rda_aceptado, r.rda_activo,
         p.codigo_profesional, p.tratamiento_profesional, p.nombre_profesional,
         p.rut_profesional, p.vrut_profesional, p.domicilio_profesional, p.email_profesional,
         p.fono_profesional, p.celular_profesional, p.rcm, p.especialidad, p.profesional_activo
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  JOIN redes_de_atencion_usuario r ON r.login = u.login;

-- The centres of a network open to a member of it who is not a doctor: only an accepted,
-- active member of the network gets them.
CREATE FUNCTION sp_traecentrosdelardaparasecretariaysuperusuario(p_rda text, p_login text,
                                                                 p_nivel text)
RETURNS TABLE (nombre_centro text, codigo_centro integer)
LANGUAGE sql STABLE AS $$
  SELECT c.nombre_centro, c.codigo_centro
  FROM centros_de_salud c
  WHERE c.rda_nombre = p_rda::citext
    AND coalesce(p_nivel, '') NOT IN ('', 'SIN PERMISOS', 'PACIENTE')
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r
                WHERE r.rda_nombre = p_rda::citext AND r.login = p_login::citext
                  AND r.rda_aceptado = 1 AND r.rda_activo = 1)
  ORDER BY c.nombre_centro;
$$;

-- Updates the professional of that code with the other eleven values. Answers 1 when it was
-- updated, 0 when there is no such professional, 2 when the e-mail belongs to another one.
CREATE FUNCTION sp_actualiza_profesionales(p_codigo integer, p_tratamiento text, p_nombre text,
                                           p_rut integer, p_vrut text, p_domicilio text,
                                           p_email text, p_fono text, p_celular text, p_rcm text,
                                           p_especialidad text, p_activo integer)
RETURNS integer
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE profesionales SET
    tratamiento_profesional = coalesce(p_tratamiento, ''),
    nombre_profesional = p_nombre,
    rut_profesional = p_rut,
    vrut_profesional = p_vrut,
    domicilio_profesional = coalesce(p_domicilio, ''),
    email_profesional = nullif(p_email, ''),
    fono_profesional = coalesce(p_fono, ''),
    celular_profesional = coalesce(p_celular, ''),
    rcm = coalesce(p_rcm, ''),
    especialidad = p_especialidad,
    profesional_activo = p_activo
  WHERE codigo_profesional = p_codigo;
  IF NOT FOUND THEN
    RETURN 0;
  END IF;
  RETURN 1;
EXCEPTION WHEN unique_violation THEN
  RETURN 2;
END
$$;
