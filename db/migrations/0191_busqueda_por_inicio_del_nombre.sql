-- The name search's names that begin with the fragment, read in order by index.
--
-- The names are ordered by first name, so the names holding a common first name ("juan": every
-- JUAN, JUAN CARLOS and JUAN PABLO, some 6 % of a network) stand together in one stretch of the
-- order, far from its start, and the trigram index handed every one of them to be read from the
-- table to sort them. The names that begin with the fragment are now read by an index of the
-- lower-cased names, in one range and without reading the table; the trigram index gives only
-- the names that hold the fragment further in: the trigram a name begins with is kept apart
-- (marked "^"), so a fragment's trigrams as they stand are found only where they are not the
-- name's first.

-- The trigrams of a text as tv_trigramas_de_nombre(text, text) gives them; with p_inicio the
-- trigram at the very start of the text is marked.
CREATE OR REPLACE FUNCTION tv_trigramas_de_nombre(p_red text, p_texto text, p_inicio boolean)
RETURNS text[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
SET search_path = pg_catalog, pg_temp
AS $$
  SELECT coalesce(array_agg(DISTINCT r.prefijo
                             || CASE WHEN p_inicio AND w.o = 1 AND i.n = 1 THEN '^' ELSE '' END
                             || substr(w.p, i.n, 3)), '{}')
  FROM (SELECT left(md5(p_red), 6) || ':' AS prefijo) r,
       regexp_split_to_table(p_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+')
         WITH ORDINALITY AS w(p, o),
       generate_series(1, length(w.p) - 2) AS i(n)
$$;

-- The network's lower-cased names in their own order, with what the search returns.
CREATE INDEX IF NOT EXISTS ficha_paciente_busqueda_inicio
  ON ficha_paciente (red_busqueda, nombre_busqueda) INCLUDE (nombre_paciente, ficha_paciente);

-- The search: the first names in order (as before), then the names beginning with the
-- fragment and those holding it further in.
CREATE OR REPLACE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
DECLARE
  k_leidos CONSTANT integer := 10000;
  v_fichas integer[];
  v_red text := lower(p_red);
  v_patron text := lower(p_patron);
  v_claves text[];
  v_leidos integer;
BEGIN
  -- The policy binds the program's users; the server's administrators pass, as they would.
  IF pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
     AND NOT coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                       WHERE r.rolname = session_user), false)
     AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
    RETURN '{}';
  END IF;
  -- The first names in order; once more, three times as many, when the first ones held a
  -- third of a page: a fragment that common fills it there, where the trigrams would give every
  -- name holding its longest word (every "GONZÁLEZ" for "gonzález s").
  FOR v_leidos IN SELECT unnest(ARRAY[k_leidos, 3 * k_leidos]) LOOP
    SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
    INTO v_fichas
    FROM (SELECT l.ficha_paciente, l.nombre_paciente
          FROM (SELECT f.ficha_paciente, f.nombre_paciente, f.nombre_busqueda
                FROM ficha_paciente f
                WHERE f.red_busqueda = v_red COLLATE "C"
                ORDER BY f.nombre_paciente, f.ficha_paciente
                LIMIT v_leidos) l
          WHERE l.nombre_busqueda LIKE v_patron COLLATE "C"
          ORDER BY l.nombre_paciente, l.ficha_paciente
          LIMIT p_limite) a;
    IF coalesce(cardinality(v_fichas), 0) >= p_limite THEN
      RETURN coalesce(v_fichas, '{}');
    END IF;
    EXIT WHEN 3 * coalesce(cardinality(v_fichas), 0) < p_limite;
  END LOOP;
  v_claves := tv_trigramas_de_nombre(v_red, v_patron, false);
  -- A fragment typed whole: '%', the text with its own wildcards escaped, '%'.
  IF v_patron !~ '^%([^\\%_]|\\.)*%$' OR cardinality(v_claves) = 0 THEN
    -- Another pattern, or a fragment without three letters in a row that the trigram index
    -- could look up: the names are read in order to the end.
    EXECUTE
      'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
       FROM (SELECT f.ficha_paciente, f.nombre_paciente
             FROM ficha_paciente f
             WHERE f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C"
             ORDER BY f.nombre_paciente, f.ficha_paciente
             LIMIT $3) a'
      INTO v_fichas USING v_red, v_patron, p_limite;
    RETURN coalesce(v_fichas, '{}');
  END IF;
  -- The names beginning with the fragment (one range of the lower-cased names' index) and
  -- those holding it further in (the trigrams as they stand), then the first of all of them.
  EXECUTE
    'WITH m AS MATERIALIZED (
       SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $5 COLLATE "C"
       UNION
       SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE tv_trigramas_de_nombre(f.red_busqueda, f.nombre_busqueda, true) @> $4
         AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C")
     SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
           ORDER BY m.nombre_paciente, m.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas
    USING v_red, v_patron, p_limite, v_claves, substr(v_patron, 2);
  RETURN coalesce(v_fichas, '{}');
END
$$;

DROP INDEX IF EXISTS ficha_paciente_trigramas;
DROP FUNCTION IF EXISTS tv_trigramas_de_nombre(text, text);
CREATE INDEX IF NOT EXISTS ficha_paciente_trigramas_inicio
  ON ficha_paciente USING gin (tv_trigramas_de_nombre(red_busqueda, nombre_busqueda, true));
ANALYZE ficha_paciente;
