-- The name search reads a page of the names where a fragment begins a word, not every one.
--
-- The names are ordered by first name, so a fragment typed at the start of a later word
-- ("lui" in JOSÉ LUIS, "herr" in the surnames) is held by names spread over the whole order or
-- gathered where the first names gather: the trigram index found every one of them (1,400
-- JOSÉ LUIS and the like for "lui" in a network of 200,000), and all were read from the table
-- and sorted to list the first hundred, a cost that grew with the network. The names are now
-- also grouped by the first three characters of their second, third and fourth words, each
-- group in the search's order, as the first word's group was: a page is read from the start
-- of each group. The trigram index keeps apart every trigram that begins one of the first four
-- words (as it kept the first word's), so a fragment's trigrams find only the names that hold
-- it inside a word or from the fifth word on.

-- The first three characters of a name's word, the words numbered as the trigram keys number
-- them (a name that begins with a separator has an empty first word).
CREATE FUNCTION tv_inicio_de_palabra(p_texto text, p_palabra integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
  SELECT left((regexp_split_to_array(p_texto COLLATE "C",
                                     '[^0-9a-zA-Z\u0080-\uFFFF]+'))[p_palabra], 3)
$$;

-- The search index's keys of a name: its trigrams, those that begin one of the first four
-- words marked apart ("^"), and its crossings of a space.
CREATE FUNCTION tv_claves_por_palabra(p_red text, p_texto text) RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(array_agg(DISTINCT r.prefijo
                             || CASE WHEN w.o <= 4 AND i.n = 1 THEN '^' ELSE '' END
                             || substr(w.p, i.n, 3)), '{}')
         || public.tv_cruces_de_nombre(p_red, p_texto)
  FROM (SELECT left(md5(p_red), 6) || ':' AS prefijo) r,
       regexp_split_to_table(p_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+')
         WITH ORDINALITY AS w(p, o),
       generate_series(1, length(w.p) - 2) AS i(n)
$$;

REVOKE ALL ON FUNCTION tv_inicio_de_palabra(text, integer), tv_claves_por_palabra(text, text)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_inicio_de_palabra(text, integer), tv_claves_por_palabra(text, text)
  TO tv_usuarios;

CREATE INDEX ficha_paciente_busqueda_palabra2
  ON ficha_paciente (red_busqueda, tv_inicio_de_palabra(nombre_busqueda, 2), nombre_paciente,
                     ficha_paciente) INCLUDE (nombre_busqueda);
CREATE INDEX ficha_paciente_busqueda_palabra3
  ON ficha_paciente (red_busqueda, tv_inicio_de_palabra(nombre_busqueda, 3), nombre_paciente,
                     ficha_paciente) INCLUDE (nombre_busqueda);
CREATE INDEX ficha_paciente_busqueda_palabra4
  ON ficha_paciente (red_busqueda, tv_inicio_de_palabra(nombre_busqueda, 4), nombre_paciente,
                     ficha_paciente) INCLUDE (nombre_busqueda);
CREATE INDEX ficha_paciente_claves_por_palabra
  ON ficha_paciente USING gin (tv_claves_por_palabra(red_busqueda, nombre_busqueda));
DROP INDEX ficha_paciente_claves_de_nombre;
ANALYZE ficha_paciente;

-- The name search. As before, the first names in order answer a fragment that many names
-- hold, and a fragment that is not plain text, or has no key, is read along the names in
-- order. Otherwise the page is the first p_limite of: the names whose first, second, third or
-- fourth word begins with the fragment (a page from each word's group, where the fragment
-- begins with three letters), and the names the trigram index finds by the keys every such
-- name holds wherever the fragment stands in it — the fragment's trigrams inside its words,
-- its crossings, and its very first trigram unmarked (the fragment inside a word or from the
-- fifth on); a word after the first in the fragment begins a word of the name, whose place is
-- not known, so its first trigram is not asked for.
CREATE OR REPLACE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text,
                                                      p_limite integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $_$
DECLARE
  k_leidos CONSTANT integer := 2000;
  v_fichas integer[];
  v_red text := lower(p_red);
  v_patron text := lower(p_patron);
  v_claves text[];
  v_leidos integer;
  v_texto text;
  v_piezas text[];
  v_grupo text;
  v_palabras text;
BEGIN
  -- The records' rule, as their policy applies it.
  IF NOT tv_lee_la_red(p_red) THEN
    RETURN '{}';
  END IF;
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
  IF v_patron ~ '^%([^\\%_]|\\.)*%$' THEN
    -- The fragment as typed, its escapes undone: every character of it is literal here.
    v_texto := regexp_replace(substr(v_patron, 2, length(v_patron) - 2), '\\(.)', '\1', 'g');
    v_piezas := regexp_split_to_array(v_texto COLLATE "C", '[^0-9a-zA-Z\u0080-\uFFFF]+');
    v_claves := ARRAY(SELECT DISTINCT left(md5(v_red), 6) || ':' || substr(w.p, i.n, 3)
                      FROM unnest(v_piezas) WITH ORDINALITY AS w(p, o),
                           generate_series(1, length(w.p) - 2) AS i(n)
                      WHERE i.n > 1 OR w.o = 1)
                || tv_cruces_de_nombre(v_red, v_texto);
    -- Where the fragment begins with three letters, the group its words begin in.
    IF length(v_piezas[1]) >= 3 THEN
      v_grupo := left(v_piezas[1], 3);
    END IF;
  END IF;
  IF coalesce(cardinality(v_claves), 0) = 0 THEN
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
  IF v_grupo IS NULL THEN
    EXECUTE
      'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
       FROM (SELECT f.ficha_paciente, f.nombre_paciente
             FROM ficha_paciente f
             WHERE tv_claves_por_palabra(f.red_busqueda, f.nombre_busqueda) @> $4
               AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C"
             ORDER BY f.nombre_paciente, f.ficha_paciente
             LIMIT $3) a'
      INTO v_fichas USING v_red, v_patron, p_limite, v_claves;
    RETURN coalesce(v_fichas, '{}');
  END IF;
  -- A page from the group of each word: the index of a word is chosen by its number, written
  -- in the statement.
  v_palabras := (SELECT string_agg(format(
                   '(SELECT f.ficha_paciente, f.nombre_paciente
                     FROM ficha_paciente f
                     WHERE f.red_busqueda = $1 COLLATE "C"
                       AND tv_inicio_de_palabra(f.nombre_busqueda, %s) = $5 COLLATE "C"
                       AND f.nombre_busqueda LIKE $2 COLLATE "C"
                     ORDER BY f.nombre_paciente, f.ficha_paciente
                     LIMIT $3)', k), ' UNION ')
                 FROM generate_series(2, 4) AS k);
  EXECUTE
    'WITH m AS MATERIALIZED (
       (SELECT f.ficha_paciente, f.nombre_paciente
        FROM ficha_paciente f
        WHERE f.red_busqueda = $1 COLLATE "C" AND left(f.nombre_busqueda, 3) = $5 COLLATE "C"
          AND f.nombre_busqueda LIKE $2 COLLATE "C"
        ORDER BY f.nombre_paciente, f.ficha_paciente
        LIMIT $3)
       UNION ' || v_palabras || '
       UNION
       SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE tv_claves_por_palabra(f.red_busqueda, f.nombre_busqueda) @> $4
         AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C")
     SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
           ORDER BY m.nombre_paciente, m.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas USING v_red, v_patron, p_limite, v_claves, v_grupo;
  RETURN coalesce(v_fichas, '{}');
END
$_$;
