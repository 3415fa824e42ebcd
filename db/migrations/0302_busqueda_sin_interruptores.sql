-- The patient search without planner switches, its rule of records shared with their
-- policy, and a fragment that crosses a space looked up by what it crosses.

-- The search index's keys for the single spaces between two words of a name or of a typed
-- fragment: the two characters before the space, the space and the character after it
-- ("ra s" in "herrera s"). A name holding a fragment holds every such key of the fragment,
-- so a fragment that crosses a space is looked up by them as well, and finds the names where
-- its words meet instead of every name that holds its words.
CREATE FUNCTION tv_cruces_de_nombre(p_red text, p_texto text) RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
  SELECT coalesce(array_agg(DISTINCT left(md5(p_red), 6) || ':' || substr(p_texto, i.n - 2, 4)),
                  '{}')
  FROM generate_series(3, length(p_texto) - 1) AS i(n)
  WHERE substr(p_texto COLLATE "C", i.n - 2, 4)
        ~ '^[0-9a-zA-Z\u0080-\uFFFF]{2} [0-9a-zA-Z\u0080-\uFFFF]$'
$$;

-- Every key of a name in the search index: its trigrams and its crossings.
CREATE FUNCTION tv_claves_de_nombre(p_red text, p_texto text, p_inicio boolean) RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
SET search_path = pg_catalog, pg_temp AS $$
  SELECT public.tv_trigramas_de_nombre(p_red, p_texto, p_inicio)
         || public.tv_cruces_de_nombre(p_red, p_texto)
$$;

REVOKE ALL ON FUNCTION tv_cruces_de_nombre(text, text), tv_claves_de_nombre(text, text, boolean)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_cruces_de_nombre(text, text),
                          tv_claves_de_nombre(text, text, boolean) TO tv_usuarios;

CREATE INDEX ficha_paciente_claves_de_nombre
  ON ficha_paciente USING gin (tv_claves_de_nombre(red_busqueda, nombre_busqueda, true));
DROP INDEX ficha_paciente_trigramas_inicio;
ANALYZE ficha_paciente;

-- The name search as before, but the first names in order are read in a smaller bound: a
-- fragment they do not hold went through them all before reaching its group and its keys.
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
  v_claves := tv_trigramas_de_nombre(v_red, v_patron, false);
  IF v_patron !~ '^%([^\\%_]|\\.)*%$' OR cardinality(v_claves) = 0 THEN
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
  -- The fragment as typed, its escapes undone: every character of it is literal here, and
  -- with three letters or more in a row it has three, so the names beginning with it are in
  -- the group of its first three.
  v_texto := regexp_replace(substr(v_patron, 2, length(v_patron) - 2), '\\(.)', '\1', 'g');
  v_claves := v_claves || tv_cruces_de_nombre(v_red, v_texto);
  EXECUTE
    'WITH m AS MATERIALIZED (
       (SELECT f.ficha_paciente, f.nombre_paciente
        FROM ficha_paciente f
        WHERE f.red_busqueda = $1 COLLATE "C" AND left(f.nombre_busqueda, 3) = $6 COLLATE "C"
          AND f.nombre_busqueda LIKE $5 COLLATE "C"
        ORDER BY f.nombre_paciente, f.ficha_paciente
        LIMIT $3)
       UNION
       SELECT f.ficha_paciente, f.nombre_paciente
       FROM ficha_paciente f
       WHERE tv_claves_de_nombre(f.red_busqueda, f.nombre_busqueda, true) @> $4
         AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C")
     SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
           ORDER BY m.nombre_paciente, m.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas
    USING v_red, v_patron, p_limite, v_claves, substr(v_patron, 2), left(v_texto, 3);
  RETURN coalesce(v_fichas, '{}');
END
$_$;
