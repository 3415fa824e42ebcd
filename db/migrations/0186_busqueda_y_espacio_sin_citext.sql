-- Work that ran per row through citext or through a function call made once per row.
--
-- A citext comparison lower-cases both sides on every call: an index led by a citext column
-- compares each entry it passes with the scan's key that way, and ILIKE lower-cases every name
-- it tests. The name search passes tens of thousands of entries for a common fragment, so it
-- reads the network and the names in lower case, kept beside them in byte order ("C"), where
-- both comparisons are plain byte comparisons. ILIKE is LIKE on the lower-cased text and
-- pattern, so the rows found are the same.
ALTER TABLE ficha_paciente
  ADD COLUMN IF NOT EXISTS red_busqueda text COLLATE "C"
    GENERATED ALWAYS AS (lower(rda_nombre::text)) STORED,
  ADD COLUMN IF NOT EXISTS nombre_busqueda text COLLATE "C"
    GENERATED ALWAYS AS (lower(nombre_paciente)) STORED;
-- The network's names in order, with the lower-cased name to test without reading the row.
CREATE INDEX IF NOT EXISTS ficha_paciente_busqueda
  ON ficha_paciente (red_busqueda, nombre_paciente, ficha_paciente) INCLUDE (nombre_busqueda);
-- Rare fragments go to the trigrams of the lower-cased names, kept by network: with several
-- networks on one server the trigrams of a long fragment match the names of all of them, and
-- the index reads only the network's (the old index served ILIKE on the names themselves,
-- which nothing else asks for).
CREATE EXTENSION IF NOT EXISTS btree_gin;
DROP INDEX IF EXISTS ficha_paciente_nombre_trgm;
CREATE INDEX IF NOT EXISTS ficha_paciente_busqueda_trgm
  ON ficha_paciente USING gin (red_busqueda, nombre_busqueda gin_trgm_ops);
-- A record's network and payment form by its key without reading the row: what the
-- consultations' row policy asks for every consultation it shows, and what the dashboard's
-- count by payment form reads.
CREATE INDEX IF NOT EXISTS ficha_paciente_clave_red
  ON ficha_paciente (ficha_paciente) INCLUDE (rda_nombre, codigo_prevision);
ANALYZE ficha_paciente;

-- The name search first reads the network's first 35,000 names in order (a few milliseconds,
-- from the index alone): a fragment common enough fills the page there, and the first p_limite
-- names that match among the first names in order are the first of all. Otherwise the search
-- is planned for the fragment, as before: along the names in order while they match often
-- enough, else through the trigram index, whose matches are then sorted.
CREATE OR REPLACE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
DECLARE
  k_leidos CONSTANT integer := 35000;
  v_fichas integer[];
  v_red text := lower(p_red);
  v_patron text := lower(p_patron);
BEGIN
  -- The policy binds the program's users; the server's administrators pass, as they would.
  IF pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
     AND NOT coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                       WHERE r.rolname = session_user), false)
     AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
    RETURN '{}';
  END IF;
  SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
  INTO v_fichas
  FROM (SELECT l.ficha_paciente, l.nombre_paciente
        FROM (SELECT f.ficha_paciente, f.nombre_paciente, f.nombre_busqueda
              FROM ficha_paciente f
              WHERE f.red_busqueda = v_red COLLATE "C"
              ORDER BY f.nombre_paciente, f.ficha_paciente
              LIMIT k_leidos) l
        WHERE l.nombre_busqueda LIKE v_patron COLLATE "C"
        ORDER BY l.nombre_paciente, l.ficha_paciente
        LIMIT p_limite) a;
  IF coalesce(cardinality(v_fichas), 0) >= p_limite THEN
    RETURN coalesce(v_fichas, '{}');
  END IF;
  EXECUTE
    'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT f.ficha_paciente, f.nombre_paciente
           FROM ficha_paciente f
           WHERE f.nombre_busqueda LIKE $2 COLLATE "C" AND f.red_busqueda = $1 COLLATE "C"
           ORDER BY f.nombre_paciente, f.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas USING v_red, v_patron, p_limite;
  RETURN coalesce(v_fichas, '{}');
END
$$;

-- The professionals of the session's networks: the same five ways in, each asked once. The
-- networks and centres are read once for the whole list (as a call in each test they were read
-- again for every professional), and the accounts of those networks are gathered once and
-- matched by RUT or login through a hash, not tested against every professional.
CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH s AS MATERIALIZED (SELECT tv_redes() AS redes, tv_centros() AS centros),
  cuentas AS MATERIALIZED (
    SELECT u.rut, u.login FROM usuarios u
    JOIN redes_de_atencion_usuario ru ON ru.login = u.login
    WHERE ru.rda_nombre = ANY ((SELECT s.redes FROM s)::citext[]))
  SELECT COALESCE(array_agg(DISTINCT p.codigo_profesional), '{}')
  FROM profesionales p
  WHERE p.rut_profesional IN (SELECT c.rut FROM cuentas c)
     OR p.email_profesional IN (SELECT c.login FROM cuentas c)
     OR EXISTS (SELECT 1 FROM horario_profesionales h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))
     OR EXISTS (SELECT 1 FROM horas_medicas h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))
     OR EXISTS (SELECT 1 FROM lista_de_espera l
                WHERE l.codigo_profesional = p.codigo_profesional
                  AND l.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))
     OR EXISTS (SELECT 1 FROM consultas_paciente c
                JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                WHERE c.codigo_profesional = p.codigo_profesional
                  AND f.rda_nombre = ANY ((SELECT s.redes FROM s)::citext[]));
$$;

-- The storage measurement of a professional. Under the row policies every consultation was
-- tested by a look-up of its record, and every record looked up again to measure it. Here the
-- consultations are read once (their records' numbers and their sizes), the records once by
-- their numbers, in the order of their keys, and the consultations counted are those whose
-- record the session may read: what the policies let the session's user see, for a program
-- user; everything, for the tables' owner and the administrators, as before. A program user's
-- logins count only when the login asked for is his own, as the log's row policy had it.
CREATE OR REPLACE FUNCTION sp_calculaespaciousado(p_profesional integer, p_login text,
                                                  p_usu_id integer)
RETURNS TABLE (item text, bytes bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET max_parallel_workers_per_gather = 0
AS $$
DECLARE
  v_todo boolean := NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
                    OR coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                                 WHERE r.rolname = session_user), false);
  -- The networks in lower case, compared with the records' own lower-cased network: the
  -- same test as the policy's citext one, without lower-casing each record's.
  v_redes text[] := CASE WHEN v_todo THEN NULL
                    ELSE ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r) END;
  v_propio citext := CASE WHEN v_todo THEN NULL ELSE tv_login() END;
BEGIN
  RETURN QUERY
  WITH c AS MATERIALIZED (
    SELECT c.ficha_paciente, pg_column_size(c.*) AS largo
    FROM consultas_paciente c WHERE c.codigo_profesional = p_profesional),
  f AS MATERIALIZED (
    SELECT f.ficha_paciente, pg_column_size(f.*) AS largo
    FROM ficha_paciente f
    WHERE f.ficha_paciente = ANY (ARRAY(SELECT DISTINCT c.ficha_paciente FROM c
                                         ORDER BY c.ficha_paciente))
      AND (v_todo OR f.red_busqueda = ANY (v_redes::text[] COLLATE "C")))
  SELECT 'fichas'::text, coalesce(sum(f.largo), 0)::bigint FROM f
  UNION ALL
  SELECT 'consultas'::text, coalesce(sum(c.largo), 0)::bigint FROM c
  WHERE v_todo OR c.ficha_paciente IN (SELECT f.ficha_paciente FROM f)
  UNION ALL
  SELECT 'login'::text, coalesce(sum(pg_column_size(l.*)), 0)::bigint
  FROM log_login l WHERE l.login = p_login::citext AND (v_todo OR l.login = v_propio);
END
$$;

-- Whether the session's user administers accounts at all: his level in the accounts window,
-- the first half of tv_administra_cuenta. The accounts' row policies ask it once per statement
-- before asking the second half row by row: a user who administers none (every doctor) no
-- longer pays a level look-up for every account the statement passes, his own row being found
-- by the query's own test only after the policy's.
CREATE OR REPLACE FUNCTION tv_administra_cuentas()
RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT COALESCE(sp_nivelenformulario(tv_login()::text, 'FRusuarios'), 0) > 3;
$$;
REVOKE ALL ON FUNCTION tv_administra_cuentas() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_administra_cuentas() TO tv_usuarios, tv_cuentas;

DO $$
DECLARE
  p record;
  v_using text;
  v_check text;
  k_de CONSTANT text := '(?<!AND )\mtv_administra_cuenta\(([a-z_.]+)\)';
  k_a CONSTANT text := '((SELECT tv_administra_cuentas()) AND tv_administra_cuenta(\1))';
BEGIN
  FOR p IN
    SELECT pol.polname, c.relname,
           pg_get_expr(pol.polqual, pol.polrelid) AS qual,
           pg_get_expr(pol.polwithcheck, pol.polrelid) AS with_check
    FROM pg_policy pol
    JOIN pg_class c ON c.oid = pol.polrelid
    WHERE c.relnamespace = 'public'::regnamespace
  LOOP
    v_using := regexp_replace(p.qual, k_de, k_a, 'g');
    v_check := regexp_replace(p.with_check, k_de, k_a, 'g');
    IF v_using IS DISTINCT FROM p.qual THEN
      EXECUTE format('ALTER POLICY %I ON %I USING (%s)', p.polname, p.relname, v_using);
    END IF;
    IF v_check IS DISTINCT FROM p.with_check THEN
      EXECUTE format('ALTER POLICY %I ON %I WITH CHECK (%s)', p.polname, p.relname, v_check);
    END IF;
  END LOOP;
END
$$;

-- The name search's rows. The record numbers come from a subquery: as the direct argument of
-- unnest the planner ran the whole search once more while planning, to guess how many rows
-- it would give.
CREATE OR REPLACE FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer)
RETURNS TABLE (nombre_paciente text, codigo_prevision integer, nombre_prevision text,
               rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
               telefono1_paciente text, telefono2_paciente text, email_paciente text,
               direccion_paciente text)
LANGUAGE sql STABLE AS $$
  SELECT f.nombre_paciente, f.codigo_prevision, fp.setfdp_nombre, f.rut_paciente,
         f.vrut_paciente, f.ficha_paciente, f.ficha_paciente, f.telefono1_paciente,
         f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest((SELECT tv_busca_fichas_por_nombre(p_patron, p_red, p_limite)))
         WITH ORDINALITY AS u(ficha, orden)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision
  ORDER BY u.orden;
$$;

-- The professionals' policies compare with the array itself. As "IN (SELECT unnest(...))" the
-- planner computed the whole list once more while planning each statement, to guess how many
-- professionals it would hold.
ALTER POLICY de_mis_redes ON profesionales
  USING (codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[]));
ALTER POLICY edita ON profesionales
  USING (codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[]))
  WITH CHECK (codigo_profesional = ANY ((SELECT tv_profesionales_de_mis_redes())::integer[]));
