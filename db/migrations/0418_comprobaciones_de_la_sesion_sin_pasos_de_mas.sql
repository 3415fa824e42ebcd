-- Two of the session's checks that every report's reading runs, each without a step it did not
-- need; the same answers for every account.
--
-- The consultations' reading took the logins whose payment forms the session sees as accounts
-- (their names, each lowered again to be compared), where the forms' own rule reads them lowered
-- once; it now takes them as the rule does. The session's own professionals were looked for by
-- comparing the session's login with every account's, case folded, one by one; the session's
-- account is now read by its role, through the role's index, as the login itself is found.

CREATE OR REPLACE FUNCTION tv_consultas_de_la_red(p_rda text, p_centro integer,
                                                  p_profesional integer, p_prevision integer,
                                                  p_desde timestamp, p_hasta timestamp,
                                                  p_vistos integer[],
                                                  p_en_diagnostico text[] DEFAULT NULL,
                                                  p_en_notas text[] DEFAULT NULL)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $_$
DECLARE
  v_profesionales integer[];
  v_sin_profesional boolean := false;
  v_consultas text;
  v_claves text[];
  -- The patterns in lower case, as ILIKE would lower them at every comparison.
  v_en_diagnostico text[] := CASE WHEN p_en_diagnostico IS NOT NULL
                                  THEN ARRAY(SELECT lower(x) FROM unnest(p_en_diagnostico) x) END;
  v_en_notas text[] := CASE WHEN p_en_notas IS NOT NULL
                            THEN ARRAY(SELECT lower(x) FROM unnest(p_en_notas) x) END;
BEGIN
  IF NOT tv_lee_la_red(p_rda) THEN
    RETURN;
  END IF;
  IF p_profesional <> 0 THEN
    IF p_vistos IS NOT NULL AND NOT coalesce(p_profesional = ANY (p_vistos), false) THEN
      RETURN;
    END IF;
    v_profesionales := ARRAY[p_profesional];
  ELSIF p_vistos IS NOT NULL THEN
    v_profesionales := ARRAY(SELECT DISTINCT v.p FROM unnest(p_vistos) v(p) WHERE v.p IS NOT NULL);
  ELSE
    -- Everyone who ever wrote a consultation in the network's records is in this table (it
    -- may name a few more); the consultations of no professional are asked for apart.
    v_profesionales := ARRAY(SELECT a.codigo_profesional FROM profesionales_atendieron_en_red a
                             WHERE a.rda_nombre = p_rda::citext);
    v_sin_profesional := true;
  END IF;
  -- The logins whose payment forms the session sees by the forms' rule (its own, those active
  -- in its networks; NULL: all of them, for a session without policies), in lower case, as the
  -- rule itself reads them: a value of the plan, so that each form read is checked against a
  -- hash of them.
  v_claves := tv_claves_legibles();
  -- Which consultations, as one of these fixed conditions: the professionals' ranges of the
  -- (professional, date) index, or, for a centre's report on more than a few of them, the
  -- centre's range of the (centre, date) index.
  v_consultas := CASE
    WHEN p_centro <> 0 AND (v_sin_profesional OR cardinality(v_profesionales) > 3) THEN
      CASE WHEN v_sin_profesional
           THEN 'c.codigo_centro = $4 AND (c.codigo_profesional = ANY ($3) '
                'OR c.codigo_profesional IS NULL)'
           ELSE 'c.codigo_centro = $4 AND c.codigo_profesional = ANY ($3)' END
    ELSE
      CASE WHEN v_sin_profesional
           THEN '(c.codigo_profesional = ANY ($3) OR c.codigo_profesional IS NULL) '
                'AND ($4 = 0 OR c.codigo_centro = $4)'
           ELSE 'c.codigo_profesional = ANY ($3) AND ($4 = 0 OR c.codigo_centro = $4)' END
  END;
  -- Each consultation's record read by its number, its network compared as lower case text,
  -- so that what is read follows the rows and not the size of the network ("OFFSET 0" keeps
  -- it so); its payment form named when the forms' rule shows it, read by its number and
  -- checked against a hash of the logins (a join let the server read every network's forms
  -- to hash those of the session's logins, as many pages as the networks have).
  RETURN QUERY EXECUTE format(
    $q$SELECT t.ficha_paciente, t.fecha_consulta, t.codigo_profesional, t.codigo_centro,
              t.nombre_paciente, t.rut_paciente, t.vrut_paciente, t.codigo_prevision,
              coalesce(s.setfdp_nombre, 'SIN PREVISION'), coalesce(t.telefono1_paciente, ''),
              coalesce(t.email_paciente, ''), coalesce(t.ocupacion_paciente, ''),
              t.anamnesis, t.indicaciones, t.diagnostico
       FROM (SELECT c.ficha_paciente, c.fecha_consulta, c.codigo_profesional, c.codigo_centro,
                    f.nombre_paciente, f.rut_paciente, f.vrut_paciente, f.codigo_prevision,
                    f.telefono1_paciente, f.email_paciente, f.ocupacion_paciente,
                    c.anamnesis, c.indicaciones, c.diagnostico
             FROM consultas_paciente c
             CROSS JOIN LATERAL (
               SELECT r.nombre_paciente, r.rut_paciente, r.vrut_paciente, r.codigo_prevision,
                      r.telefono1_paciente, r.email_paciente, r.ocupacion_paciente
               FROM ficha_paciente r
               WHERE r.ficha_paciente = c.ficha_paciente AND r.red_busqueda = $1 COLLATE "C"
                 AND ($2 = 0 OR r.codigo_prevision = $2)
               OFFSET 0) f
             WHERE %s
               AND c.fecha_consulta >= $5 AND c.fecha_consulta < $6
               AND ($7::text[] IS NULL OR lower(c.diagnostico) LIKE ANY ($7))
               AND ($8::text[] IS NULL OR lower(c.anamnesis) LIKE ANY ($8)
                    OR lower(c.indicaciones) LIKE ANY ($8))
             OFFSET 0) t
       LEFT JOIN LATERAL (
         SELECT s.setfdp_nombre
         FROM set_formasdepago s
         WHERE s.id = t.codigo_prevision
           AND ($9::text[] IS NULL OR lower(s.setfdp_login::text) COLLATE "C" = ANY ($9::text[]))
         OFFSET 0) s ON true$q$,
    v_consultas)
  USING lower(p_rda), p_prevision, v_profesionales, p_centro, p_desde, p_hasta,
        v_en_diagnostico, v_en_notas, v_claves;
END
$_$;

CREATE OR REPLACE FUNCTION tv_profesionales_propios() RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  RETURN (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
          FROM usuarios u
          JOIN profesionales p ON p.rut_profesional = u.rut
          WHERE u.rol = tv_rol_de_sesion()
            AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
            AND (tv_sesion_sin_politicas() OR cardinality((SELECT tv_redes())) > 0));
END
$$;
