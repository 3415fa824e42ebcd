-- The payment forms a report may name: the reports' consultations read each one's form by its
-- number, and the network's list of forms reads its members' forms by their logins' index, so
-- that neither compares every form of the table (of every network) with the logins the
-- session may see, and what they read follows the rows and the session's networks, not the
-- size of the table.

-- The forms by login as the lower case text of it (what citext compares), so that each probe
-- compares bytes instead of lowering both texts at every step of the index.
CREATE INDEX set_formasdepago_login_minusculas
  ON set_formasdepago ((lower(setfdp_login::text) COLLATE "C"));
ANALYZE set_formasdepago;

-- The consultations of a network's records in a period, as before. What changes is the forms'
-- rule: instead of every form of the table compared with the logins the session may see (its
-- own and those active in its networks; every form for a session without policies), each
-- consultation's form is read by its number and named when its login is one of those (a
-- login that belongs to two of the session's networks is listed by both: a condition, not a
-- join, so that it cannot bring a form twice).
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
  v_logins citext[];
  v_claves text[];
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
  -- in its networks; NULL: all of them, for a session without policies), in lower case: a
  -- value of the plan, so that each form read is checked against a hash of them.
  v_logins := tv_logins_legibles();
  IF v_logins IS NOT NULL THEN
    v_claves := ARRAY(SELECT lower(l::text) COLLATE "C" FROM unnest(v_logins) l
                      WHERE l IS NOT NULL);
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
  -- Each consultation's record read by its number, its network compared as lower case text,
  -- so that what is read follows the rows and not the size of the network ("OFFSET 0" keeps
  -- it so); its payment form named when the forms' rule shows it, read by its number (or,
  -- for many rows, the forms of the session's logins hashed once).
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
               AND ($7::text[] IS NULL OR c.diagnostico ILIKE ANY ($7))
               AND ($8::text[] IS NULL OR c.anamnesis ILIKE ANY ($8)
                    OR c.indicaciones ILIKE ANY ($8))
             OFFSET 0) t
       LEFT JOIN set_formasdepago s
         ON s.id = t.codigo_prevision
        AND ($9::text[] IS NULL OR lower(s.setfdp_login::text) COLLATE "C" = ANY ($9::text[]))$q$,
    v_consultas)
  USING lower(p_rda), p_prevision, v_profesionales, p_centro, p_desde, p_hasta,
        p_en_diagnostico, p_en_notas, v_claves;
END
$_$;

-- The payment forms of the network's members, as before: the network must be one of the
-- session's, and a member's forms are shown when the forms' rule shows them (the session's own,
-- or those of a login active in one of its networks). A member active in this very network is
-- within the rule by its own row, so its other rows are looked up only for the others; the
-- members' logins, in lower case, are then one value of the plan, so that the forms are found
-- by the lower case index or compared with a hash of them, not with each login in turn.
CREATE OR REPLACE FUNCTION sp_previsioneslistadeespera(p_rda text, p_centro integer,
                                                       p_opcion integer DEFAULT 0)
RETURNS TABLE (nombre_prevision text, codigo_prevision integer)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_claves text[];
BEGIN
  v_claves := ARRAY(
    WITH s AS MATERIALIZED (
      SELECT tv_redes() AS redes, tv_login() AS login
    )
    SELECT DISTINCT lower(ru.login::text) COLLATE "C"
    FROM s, redes_de_atencion_usuario ru
    WHERE p_rda::citext = ANY (s.redes) AND ru.rda_nombre = p_rda::citext
      AND ((ru.rda_activo = 1 AND ru.rda_aceptado = 1)
           OR ru.login = s.login
           OR EXISTS (SELECT 1 FROM redes_de_atencion_usuario r2
                      WHERE r2.login = ru.login AND r2.rda_nombre = ANY (s.redes)
                        AND r2.rda_activo = 1 AND r2.rda_aceptado = 1)
           OR (SELECT tv_sesion_sin_politicas())));
  RETURN QUERY
  SELECT f.setfdp_nombre, f.id
  FROM unnest(v_claves) l(clave)
  CROSS JOIN LATERAL (
    SELECT f.setfdp_nombre, f.id FROM set_formasdepago f
    WHERE lower(f.setfdp_login::text) COLLATE "C" = l.clave COLLATE "C"
    OFFSET 0) f
  ORDER BY f.setfdp_nombre, f.id;
END
$$;
