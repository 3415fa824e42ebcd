-- The session's own rows found by index, the waiting list's timer with fewer row-policy
-- look-ups, and a name search whose cost no longer depends on how common a fragment is or on
-- where in the alphabet the names that hold it fall.

-- session_user is of type name, whose collation is "C": compared with the text column rol it
-- took that collation, and the column's index (in the database's collation) could not serve
-- it, so every policy read all the accounts of every network. Compared in the column's own
-- collation the account is found by its index. The networks of that account are then read by
-- their key; the tables are small enough that the planner would otherwise read them whole,
-- comparing every login as case-blind text, which grows with the number of networks served.
CREATE OR REPLACE FUNCTION tv_login()
RETURNS citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
BEGIN
  RETURN (SELECT login FROM usuarios WHERE rol = session_user::text COLLATE "default");
END
$$;

CREATE OR REPLACE FUNCTION tv_redes()
RETURNS citext[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
BEGIN
  RETURN (SELECT COALESCE(array_agg(ru.rda_nombre), '{}')
          FROM usuarios u
          JOIN redes_de_atencion_usuario ru ON ru.login = u.login
          WHERE u.rol = session_user::text COLLATE "default"
            AND ru.rda_activo = 1 AND ru.rda_aceptado = 1);
END
$$;

CREATE OR REPLACE FUNCTION tv_usu_id()
RETURNS integer
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
BEGIN
  RETURN (SELECT usu_id FROM usuarios WHERE rol = session_user::text COLLATE "default");
END
$$;

CREATE OR REPLACE FUNCTION tv_profesionales_de_sesion()
RETURNS SETOF integer
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT p.codigo_profesional FROM profesionales p
  JOIN usuarios u ON u.rut = p.rut_profesional
  WHERE u.rol = session_user::text COLLATE "default";
$$;

-- The timer's update: the day's rows are read once, their records looked up once by RUT, and
-- only the rows whose record changed are touched. Each table the statement names asks the
-- row policies for the session's networks; the former statement named the day's rows twice
-- and looked each record up twice.
CREATE OR REPLACE FUNCTION sp_ponefichaalistadeespera(p_centro integer, p_profesional integer,
                                                      p_fecha date, p_rda text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  n integer;
BEGIN
  WITH dia AS MATERIALIZED (
    SELECT l.id, l.rut, l.ficha_paciente
    FROM lista_de_espera l
    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
      AND l.fecha_lista = p_fecha AND l.rut > 0),
  fichas AS MATERIALIZED (
    SELECT fp.rut_paciente AS rut, min(fp.ficha_paciente) AS ficha
    FROM ficha_paciente fp
    WHERE fp.rut_paciente = ANY (ARRAY(SELECT DISTINCT d.rut FROM dia d))
      AND fp.rda_nombre = p_rda::citext
    GROUP BY fp.rut_paciente)
  UPDATE lista_de_espera l
  SET ficha_paciente = f.ficha
  FROM dia d
  JOIN fichas f ON f.rut = d.rut
  WHERE l.id = d.id AND d.ficha_paciente IS DISTINCT FROM f.ficha
    -- The row as it is when updated: another session may have changed it meanwhile.
    AND l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
    AND l.fecha_lista = p_fecha AND l.rut = d.rut
    AND l.ficha_paciente IS DISTINCT FROM f.ficha
    AND EXISTS (SELECT 1 FROM centros_de_salud c
                WHERE c.codigo_centro = p_centro AND c.rda_nombre = p_rda::citext);
  GET DIAGNOSTICS n = ROW_COUNT;
  RETURN n;
END
$$;

-- The trigrams of a name, each tagged with its network: every three characters in a row of a
-- run of letters and digits, lower case as the search columns hold them. Any character
-- beyond ASCII counts as a letter, whatever the server's locale, so that "ñ" and accented
-- vowels are letters alike in the names and in the fragment typed. A name that holds a typed
-- fragment holds every such trigram of the fragment (a run of the fragment lies inside one run
-- of the name), so the names holding all of them are the candidates, and LIKE decides. Keyed by
-- network, the index reads only the network's names: the former trigram index kept one list
-- of every network's names per trigram, and the search intersected each with the list of the
-- network's names. The tag is a short hash of the network: two networks sharing one only add
-- candidates, which the network's own test removes. With p_inicio the trigram at the very
-- start of the text is marked ("^"): the index keeps it apart, so that a fragment's trigrams
-- as they stand find only the names that hold it further in.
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

-- The name search. The network's names are read in order up to a bound (10,000 names, 30,000
-- when the first ones held a third of a page): a fragment that many names hold fills the page
-- there, from the index alone. Otherwise the names that begin with the fragment are read in
-- one range of an index of the lower-cased names, without reading the table, and those that
-- hold it further in come from the trigram index; the first p_limite of all of them are
-- sorted. The names are ordered by first name, so the names holding a common first name
-- ("juan": every JUAN, JUAN CARLOS and JUAN PABLO, some 6 % of a network) stand together far
-- from the start of the order: neither reading the names in order nor reading every one of
-- them from the table, as the planner would choose, finds them in time; the names that begin
-- with them are one range of the lower-cased names.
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

DROP INDEX IF EXISTS ficha_paciente_busqueda_trgm;
CREATE INDEX IF NOT EXISTS ficha_paciente_trigramas_inicio
  ON ficha_paciente USING gin (tv_trigramas_de_nombre(red_busqueda, nombre_busqueda, true));
ANALYZE ficha_paciente;
