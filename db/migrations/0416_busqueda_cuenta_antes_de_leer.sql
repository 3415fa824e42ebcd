-- The name search counts the names that begin a word with the fragment before it reads them.
--
-- For each of a name's first four words the search kept every name that begins it with the
-- fragment, up to one more than a thousand, in a table of the statement, and counted that table
-- twice to choose between those names and a page of the word's group: where more than a thousand
-- are (a common surname's start, "herre" in the second and third words), they were read, kept
-- and counted for nothing, about a fifth of such a key's search. The count is now taken from the
-- word's index alone, and the names are read only where they are few. The same names, in the
-- same order.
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
  -- Each word's names are first only counted, in its index, up to one more than k_exactas: the
  -- names themselves are read only where they are few.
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
    n1 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND f.nombre_busqueda >= v_texto COLLATE "C"
              AND f.nombre_busqueda < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p1 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n1) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND f.nombre_busqueda >= v_texto COLLATE "C"
        AND f.nombre_busqueda < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n1) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND left(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n2 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 2) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 2) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p2 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n2) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 2) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n2) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 2) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n3 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 3) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 3) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p3 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n3) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 3) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n3) > v_umbral
         AND f.red_busqueda = v_red COLLATE "C"
         AND tv_inicio_de_palabra(f.nombre_busqueda, 3) = v_grupo COLLATE "C"
         AND f.nombre_busqueda LIKE v_patron COLLATE "C"
       ORDER BY f.nombre_paciente, f.ficha_paciente
       LIMIT p_limite)),
    n4 AS MATERIALIZED (
      SELECT count(*) AS n
      FROM (SELECT FROM ficha_paciente f
            WHERE f.red_busqueda = v_red COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 4) >= v_texto COLLATE "C"
              AND tv_resto_desde_palabra(f.nombre_busqueda, 4) < v_fin COLLATE "C"
            LIMIT v_umbral + 1) x),
    p4 AS MATERIALIZED (
      SELECT f.ficha_paciente, f.nombre_paciente
      FROM ficha_paciente f
      WHERE (SELECT n FROM n4) <= v_umbral
        AND f.red_busqueda = v_red COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) >= v_texto COLLATE "C"
        AND tv_resto_desde_palabra(f.nombre_busqueda, 4) < v_fin COLLATE "C"
      UNION ALL
      (SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE (SELECT n FROM n4) > v_umbral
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
