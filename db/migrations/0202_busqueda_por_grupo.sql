-- The name search reads only a page of the names that begin with a common fragment.

-- The names of a network grouped by their first three lower-case characters, each group in
-- the order the search answers in: the names that begin with a typed fragment are the first
-- ones of its group that match, so the first page of them is read from the start of the group
-- and the reading stops there, instead of reading and sorting every one of them (every JUAN,
-- JUANA and JUAN CARLOS for "juan", some 6 % of a network).
CREATE INDEX ficha_paciente_busqueda_grupo
  ON ficha_paciente (red_busqueda, left(nombre_busqueda, 3), nombre_paciente, ficha_paciente)
  INCLUDE (nombre_busqueda);
ANALYZE ficha_paciente;

-- The name search. As before: the first names in order, up to a bound, answer a fragment that
-- many names hold; a fragment without three letters in a row, or another pattern, is read
-- along the names in order. Otherwise the first page is the first p_limite of the names that
-- begin with the fragment (at most a page of them, from their group) and of those that hold it
-- further in (the trigrams as they stand).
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
  v_texto text;
BEGIN
  -- The policy binds the program's users; the server's administrators pass, as they would.
  IF pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
     AND NOT coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                       WHERE r.rolname = session_user), false)
     AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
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
       WHERE tv_trigramas_de_nombre(f.red_busqueda, f.nombre_busqueda, true) @> $4
         AND f.red_busqueda = $1 COLLATE "C" AND f.nombre_busqueda LIKE $2 COLLATE "C")
     SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT m.ficha_paciente, m.nombre_paciente FROM m
           ORDER BY m.nombre_paciente, m.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas
    USING v_red, v_patron, p_limite, v_claves, substr(v_patron, 2), left(v_texto, 3);
  RETURN coalesce(v_fichas, '{}');
END
$$;
