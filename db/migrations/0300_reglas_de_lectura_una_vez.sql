-- What a session reads is said once: the row policies and the functions that read as the
-- tables' owner (to answer by index) call the same functions, so that a change to a rule
-- reaches both. Each function gives an array that a policy reads through an initplan
-- (evaluated once per statement, so the column's index still answers) and that a function
-- reads once into a variable.

-- The networks whose records the session reads (and so their consultations, read with their
-- record): those of the login's networks; NULL, every network, for a session the row policies
-- do not bind (the owner, a superuser, a role that bypasses them).
CREATE FUNCTION tv_redes_legibles() RETURNS citext[]
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL ELSE tv_redes() END;
$$;

-- Whether the session reads the records of a network: the same rule for one network.
CREATE FUNCTION tv_lee_la_red(p_rda text) RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT x.redes IS NULL OR coalesce(p_rda::citext = ANY (x.redes), false)
  FROM (SELECT tv_redes_legibles() AS redes) x;
$$;

-- The logins whose payment forms the session reads: his own and those of the accounts of his
-- networks; NULL, every login, for a session the row policies do not bind.
CREATE FUNCTION tv_logins_legibles() RETURNS citext[]
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN tv_sesion_sin_politicas() THEN NULL
              ELSE array_prepend(tv_login(), ARRAY(SELECT tv_logins_de_mis_redes())) END;
$$;

REVOKE ALL ON FUNCTION tv_redes_legibles(), tv_lee_la_red(text), tv_logins_legibles()
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_redes_legibles(), tv_lee_la_red(text), tv_logins_legibles()
  TO tv_usuarios;

ALTER POLICY de_la_red ON ficha_paciente
  USING (rda_nombre = ANY ((SELECT tv_redes_legibles())::citext[]))
  WITH CHECK (rda_nombre = ANY ((SELECT tv_redes_legibles())::citext[]));

-- The logins as a set: a hash of them is looked up once per row, where a comparison with each
-- element of the array would lower both texts of every pair. The array is unnested from an
-- initplan, so that the planner does not compute it once more to guess its length.
ALTER POLICY lee_la_red ON set_formasdepago
  USING (setfdp_login = ANY (SELECT unnest((SELECT tv_logins_legibles()))));

-- The occupations of a network's records, one index probe each (a skip scan of the
-- occupations' index), for a session that reads the network.
CREATE OR REPLACE FUNCTION sp_ocupaciones(p_rda text) RETURNS TABLE (nombre_ocupacion text)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH RECURSIVE o AS (
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> '') AS nombre
    WHERE tv_lee_la_red(p_rda)
    UNION ALL
    SELECT (SELECT min(btrim(f.ocupacion_paciente)) FROM ficha_paciente f
            WHERE f.rda_nombre = p_rda::citext
              AND btrim(coalesce(f.ocupacion_paciente, '')) <> ''
              AND btrim(f.ocupacion_paciente) > o.nombre)
    FROM o
    WHERE o.nombre IS NOT NULL
  )
  SELECT o.nombre FROM o WHERE o.nombre IS NOT NULL ORDER BY 1;
$$;
