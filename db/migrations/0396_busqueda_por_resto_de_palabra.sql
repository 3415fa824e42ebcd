-- The name search reads the names that hold a fragment at the start of a later word alone.
--
-- A fragment that begins a later word of few names ("herrera s": HERRERA followed by a word in
-- S) was looked for along every name whose word begins with the fragment's first three letters,
-- in the names' order, until a page was full: 4,600 names whose third word begins with HER in a
-- network of 200,000, to find 19, a read that grew with the network. The names are now also kept
-- in the order of their text from the second, third and fourth word on (the first word's is the
-- name itself), so that those holding the fragment at the start of a word are read alone; for a
-- word where more than 1,000 do (a fragment many names hold there), a page of the word's group is
-- read as before. The same names, in the same order.

-- A name's text from the start of its word p_palabra on, the words numbered as the search's
-- keys number them (a name that begins with a separator has an empty first word); NULL for a
-- name with fewer words.
CREATE FUNCTION tv_resto_desde_palabra(p_texto text, p_palabra integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
  SELECT substring(p_texto COLLATE "C"
                   FROM '^(?:[0-9a-zA-Z\u0080-\uFFFF]*[^0-9a-zA-Z\u0080-\uFFFF]+){'
                        || (p_palabra - 1) || '}(.*)$')
$$;

REVOKE ALL ON FUNCTION tv_resto_desde_palabra(text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_resto_desde_palabra(text, integer) TO tv_usuarios;

CREATE INDEX ficha_paciente_busqueda_resto2
  ON ficha_paciente (red_busqueda, tv_resto_desde_palabra(nombre_busqueda, 2))
  INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);
CREATE INDEX ficha_paciente_busqueda_resto3
  ON ficha_paciente (red_busqueda, tv_resto_desde_palabra(nombre_busqueda, 3))
  INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);
CREATE INDEX ficha_paciente_busqueda_resto4
  ON ficha_paciente (red_busqueda, tv_resto_desde_palabra(nombre_busqueda, 4))
  INCLUDE (nombre_paciente, ficha_paciente, nombre_busqueda);
ANALYZE ficha_paciente;

CREATE OR REPLACE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text,
                                                      p_limite integer)
RETURNS integer[]
-- Its statements keep one plan for the session: the plan of the names' pages does not change
-- with the fragment, and planning it anew took longer than running it.
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp
SET plan_cache_mode = force_generic_plan AS $_$
DECLARE
  k_leidos CONSTANT integer := 2000;
  k_exactas CONSTANT integer := 1000;
  v_fichas integer[];
  v_red text := lower(p_red);
  v_patron text := lower(p_patron);
  v_claves text[];
  v_leidos integer;
  v_texto text;
  v_piezas text[];
  v_grupo text;
  v_ultimo integer;
  v_fin text;
  v_umbral integer;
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
  -- For each of the first four words, the names that begin it with the fragment: read alone
  -- in the order of the text from that word on where they are few (from the fragment up to
  -- the fragment with its last character the next one: in this byte order, exactly the texts
  -- that begin with it); where more than k_exactas are, a page from the start of the word's
  -- group, in the names' order, which they fill soon. Then the names the trigram index finds.
  -- (A fragment ending in the last character there is has no next one: the groups' pages.)
  -- The four words are written out: each reads the index of its word, named by the word's
  -- number in the expression, and a statement built at each call would be planned at each call.
  v_ultimo := ascii(right(v_texto, 1));
  IF v_ultimo < 1114111 THEN
    v_fin := left(v_texto, -1) || chr(CASE WHEN v_ultimo + 1 BETWEEN 55296 AND 57343 THEN 57344
                                           ELSE v_ultimo + 1 END);
    v_umbral := k_exactas;
  ELSE
    v_fin := v_texto;
    v_umbral := -1;
  END IF;
  WITH
    e1 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE f.red_busqueda = v_red COLLATE "C"
        AND f.nombre_busqueda >= v_texto COLLATE "C"
        AND f.nombre_busqueda < v_fin COLLATE "C"
      LIMIT v_umbral + 1),
    p1 AS MATERIALIZED (
      SELECT e.ficha_paciente, e.nombre_paciente FROM e1 e
      WHERE (SELECT count(*) FROM e1) <= v_umbral
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT count(*) FROM e1) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND left(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    e2 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) < v_fin COLLATE "C"
      LIMIT v_umbral + 1),
    p2 AS MATERIALIZED (
      SELECT e.ficha_paciente, e.nombre_paciente FROM e2 e
      WHERE (SELECT count(*) FROM e2) <= v_umbral
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT count(*) FROM e2) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 2) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    e3 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) < v_fin COLLATE "C"
      LIMIT v_umbral + 1),
    p3 AS MATERIALIZED (
      SELECT e.ficha_paciente, e.nombre_paciente FROM e3 e
      WHERE (SELECT count(*) FROM e3) <= v_umbral
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT count(*) FROM e3) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    e4 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) < v_fin COLLATE "C"
      LIMIT v_umbral + 1),
    p4 AS MATERIALIZED (
      SELECT e.ficha_paciente, e.nombre_paciente FROM e4 e
      WHERE (SELECT count(*) FROM e4) <= v_umbral
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT count(*) FROM e4) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 4) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    m AS MATERIALIZED (
      SELECT * FROM p1 UNION SELECT * FROM p2 UNION SELECT * FROM p3 UNION SELECT * FROM p4
      UNION
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE tv_claves_por_palabra(f.red_busqueda, f.nombre_busqueda) @> v_claves
        AND f.red_busqueda = v_red COLLATE "C" AND f.nombre_busqueda LIKE v_patron COLLATE "C")
  SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
  INTO v_fichas
  FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
        ORDER BY m.nombre_paciente, m.ficha_paciente
        LIMIT p_limite) a;
  RETURN coalesce(v_fichas, '{}');
END
$_$;
