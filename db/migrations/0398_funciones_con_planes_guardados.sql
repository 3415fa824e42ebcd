-- Three functions every search key, every report and the search window run were written in SQL
-- that the server cannot inline (a security definer, a setting, or a set read with its
-- ordinality), so it parsed and planned their bodies again at every call: 1.2 to 1.6 ms a call,
-- half of what the search's own statement took, and twice in each list of a doctor's
-- diagnoses. In PL/pgSQL a session keeps each statement parsed. Same statements, same rows.

CREATE OR REPLACE FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer)
RETURNS TABLE(nombre_paciente text, codigo_prevision integer, nombre_prevision text,
              rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
              telefono1_paciente text, telefono2_paciente text, email_paciente text,
              direccion_paciente text)
LANGUAGE plpgsql STABLE
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT f.nombre_paciente, f.codigo_prevision, fp.setfdp_nombre, f.rut_paciente,
         f.vrut_paciente, f.ficha_paciente, f.ficha_paciente, f.telefono1_paciente,
         f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite)))
         WITH ORDINALITY AS u(ficha, orden)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision
  ORDER BY u.orden;
END
$$;

CREATE OR REPLACE FUNCTION tv_profesionales_del_informe(p_formulario text, p_rda text,
                                                        p_centro integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  v_nivel integer := sp_nivelenformulario(tv_login()::text, p_formulario, p_rda);
BEGIN
  IF v_nivel IN (1, 9) THEN
    RETURN NULL;
  ELSIF v_nivel = 3 THEN
    RETURN (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
            FROM sp_traerdacentrosyprofesionales(p_rda, coalesce(p_centro, 0)) p);
  ELSIF v_nivel IS NULL THEN
    RETURN '{}'::integer[];
  END IF;
  RETURN tv_profesionales_propios();
END
$$;

CREATE OR REPLACE FUNCTION sp_profesionalesdellogin()
RETURNS TABLE(nombre_profesional text, codigo_profesional integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
  SELECT DISTINCT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
    AND EXISTS (SELECT 1 FROM profesionales_de_red pr
                WHERE pr.codigo_profesional = p.codigo_profesional
                  AND pr.rda_nombre = ANY ((SELECT tv_redes())::citext[]))
  ORDER BY 1, 2;
END
$$;
