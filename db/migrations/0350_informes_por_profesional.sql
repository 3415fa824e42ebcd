-- The reports' consultations read by the professional's and date's index, professional by
-- professional (or by the centre's); the lists of payment forms and of the login's
-- professionals read without the rules that compare each row with every login of the network.

-- A centre's consultations by date: the reports of a centre on all its professionals.
CREATE INDEX consultas_paciente_centro ON consultas_paciente (codigo_centro, fecha_consulta);
ANALYZE consultas_paciente;

-- The consultations of a network's records in a period, as before. What changes is the way in:
-- the consultations come from the index on (professional, date), the ranges of the professionals
-- the report may show (the one chosen, those the session may see, or, for a session that sees
-- them all, those who ever attended in the network, with the consultations of no professional),
-- or, for a centre's report on more than a few of them, from the centre's range by date; the
-- record's network is compared as lower case text, a value computed once; and the forms' rule
-- is read from the session's networks, not from an array of every login of them.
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
  -- The payment forms the session may see by the forms' rule (its own, those of the logins
  -- active in its networks, all of them for a session without policies, asked last); each
  -- consultation's record read by its number, its network compared as lower case text, so that
  -- what is read follows the rows and not the size of the network ("OFFSET 0" keeps it so).
  RETURN QUERY EXECUTE format(
    $q$WITH formas AS MATERIALIZED (
         SELECT s.id, s.setfdp_nombre
         FROM set_formasdepago s
         WHERE s.setfdp_login = (SELECT tv_login())
            OR s.setfdp_login IN (SELECT ru.login FROM redes_de_atencion_usuario ru
                                  WHERE ru.rda_nombre = ANY ((SELECT tv_redes())::citext[])
                                    AND ru.rda_activo = 1
                                    AND ru.rda_aceptado = 1)
            OR (SELECT tv_sesion_sin_politicas()))
       SELECT t.ficha_paciente, t.fecha_consulta, t.codigo_profesional, t.codigo_centro,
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
               AND ($7::text[] IS NULL OR c.diagnostico ILIKE ANY ($7))
               AND ($8::text[] IS NULL OR c.anamnesis ILIKE ANY ($8)
                    OR c.indicaciones ILIKE ANY ($8))
             OFFSET 0) t
       LEFT JOIN formas s ON s.id = t.codigo_prevision$q$, v_consultas)
  USING lower(p_rda), p_prevision, v_profesionales, p_centro, p_desde, p_hasta,
        p_en_diagnostico, p_en_notas;
END
$_$;

-- The login's own payment forms, read by the login's index. As the session's statement the
-- forms' rule compared every form of the table with every login of the session's networks
-- (and the login was asked again for each form); the own forms are always within the rule.
CREATE OR REPLACE FUNCTION sp_formasdepagodellogin()
RETURNS TABLE (codigo_prevision integer, nombre_prevision text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT f.id, f.setfdp_nombre FROM set_formasdepago f WHERE f.setfdp_login = (SELECT tv_login());
$$;

-- The payment forms of the network's members (those its records may carry; the reports that
-- filter by one list them all, since a record holds the form's own number). The same rows as
-- before: the network must be one of the session's, and a form is shown when the forms' rule
-- shows it (the session's own, or a login active in one of its networks). What changes is the
-- way: the session's networks and login are read once, the members by the network's index,
-- their forms by the login's index, each login checked once, instead of every form against
-- every login of the network and the networks asked again for each member.
CREATE OR REPLACE FUNCTION sp_previsioneslistadeespera(p_rda text, p_centro integer,
                                                       p_opcion integer DEFAULT 0)
RETURNS TABLE (nombre_prevision text, codigo_prevision integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH s AS MATERIALIZED (
    SELECT tv_redes() AS redes, tv_login() AS login
  ), miembros AS MATERIALIZED (
    SELECT DISTINCT ru.login
    FROM s, redes_de_atencion_usuario ru
    WHERE p_rda::citext = ANY (s.redes) AND ru.rda_nombre = p_rda::citext
      AND (ru.login = s.login
           OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario r2
                      WHERE r2.login = ru.login AND r2.rda_nombre = ANY (s.redes)
                        AND r2.rda_activo = 1 AND r2.rda_aceptado = 1)
           OR (SELECT tv_sesion_sin_politicas()))
  )
  SELECT f.setfdp_nombre, f.id
  FROM miembros m
  JOIN set_formasdepago f ON f.setfdp_login = m.login
  ORDER BY f.setfdp_nombre, f.id;
$$;

-- The login's own professionals (a doctor's reports offer them): as the session's statement
-- the accounts' rule listed every account of its networks to find its own, and asked the login
-- again for each of them. The same rows: its own account's professionals that are of one of
-- its networks (the professionals' rule) while it holds a membership row, found by index.
CREATE OR REPLACE FUNCTION sp_profesionalesdellogin()
RETURNS TABLE (nombre_profesional text, codigo_profesional integer)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT DISTINCT p.nombre_profesional, p.codigo_profesional
  FROM usuarios u
  JOIN profesionales p ON p.rut_profesional = u.rut
  WHERE u.login = (SELECT tv_login())
    AND EXISTS (SELECT 1 FROM redes_de_atencion_usuario r WHERE r.login = u.login)
    AND EXISTS (SELECT 1 FROM profesionales_de_red pr
                WHERE pr.codigo_profesional = p.codigo_profesional
                  AND pr.rda_nombre = ANY ((SELECT tv_redes())::citext[]))
  ORDER BY 1, 2;
$$;
