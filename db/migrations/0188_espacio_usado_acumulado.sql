-- The storage measurement from running totals.
--
-- sp_calculaespaciousado measured every record a professional attended and every consultation
-- of his, row by row, on each call (thousands of rows at a login). The sizes are now kept as
-- they change: per professional and record, his consultations there and their bytes; per
-- professional and network of the record, the bytes of the records he attended and of his
-- consultations; per login, the bytes of its login log. Statement triggers keep them in the
-- same transaction as the change (also under session_replication_role = replica, as the
-- generator and restores load), so the figure is the same as measured row by row, never stale.
--
-- A row's size is always taken where the row is read, in a subquery of its own (OFFSET 0 keeps
-- it apart): a whole row handed on to a join or an aggregate is a value inside another row,
-- and one under 127 bytes gets a short header there and measures 3 bytes less. Adding and
-- taking away the same row thus always count the same bytes.

-- Per professional and record: how many of his consultations it holds and their bytes. The
-- record's bytes count for him while the count is above zero.
CREATE TABLE IF NOT EXISTS espacio_fichas_atendidas (
  codigo_profesional integer NOT NULL,
  ficha_paciente integer NOT NULL,
  consultas integer NOT NULL,
  bytes_consultas bigint NOT NULL,
  PRIMARY KEY (codigo_profesional, ficha_paciente)
);
CREATE INDEX IF NOT EXISTS espacio_fichas_atendidas_ficha
  ON espacio_fichas_atendidas (ficha_paciente);

-- Per professional and the records' network in lower case (as ficha_paciente.red_busqueda;
-- NULL for records of no network).
CREATE TABLE IF NOT EXISTS espacio_por_profesional (
  codigo_profesional integer NOT NULL,
  red text COLLATE "C",
  bytes_fichas bigint NOT NULL,
  bytes_consultas bigint NOT NULL,
  CONSTRAINT espacio_por_profesional_clave UNIQUE NULLS NOT DISTINCT (codigo_profesional, red)
);

CREATE TABLE IF NOT EXISTS espacio_por_login (
  login citext PRIMARY KEY,
  bytes bigint NOT NULL
);

-- Only the triggers' functions write them; a user reads what his networks and login show.
ALTER TABLE espacio_fichas_atendidas ENABLE ROW LEVEL SECURITY;
ALTER TABLE espacio_por_profesional ENABLE ROW LEVEL SECURITY;
ALTER TABLE espacio_por_login ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON espacio_fichas_atendidas FOR SELECT TO tv_usuarios
  USING (ficha_paciente IN (SELECT f.ficha_paciente FROM ficha_paciente f));
CREATE POLICY de_la_red ON espacio_por_profesional FOR SELECT TO tv_usuarios
  USING (red = ANY (ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r)));
CREATE POLICY propias ON espacio_por_login FOR SELECT TO tv_usuarios
  USING (login = tv_login());
REVOKE ALL ON espacio_fichas_atendidas, espacio_por_profesional, espacio_por_login FROM PUBLIC;
GRANT SELECT ON espacio_fichas_atendidas, espacio_por_profesional, espacio_por_login
  TO tv_usuarios;

-- Adds per professional and record: consultations (+1/-1) and their bytes. Records that no
-- longer exist are left out: their consultations go with them (ON DELETE CASCADE), and the
-- record's own trigger takes away everything the record held, whichever fires first. Totals
-- are written in key order, so that two transactions touching the same rows wait, not deadlock.
CREATE OR REPLACE FUNCTION tv_espacio_suma_consultas(p_prof integer[], p_ficha integer[],
                                                     p_n integer[], p_bytes bigint[])
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  WITH d AS (
    SELECT u.prof, u.ficha, sum(u.n)::integer AS n, sum(u.b)::bigint AS b
    FROM unnest(p_prof, p_ficha, p_n, p_bytes) AS u(prof, ficha, n, b)
    WHERE u.prof IS NOT NULL
    GROUP BY u.prof, u.ficha),
  x AS MATERIALIZED (
    SELECT d.prof, d.ficha, d.n, d.b, f.red AS red, f.largo, coalesce(a.consultas, 0) AS antes
    FROM d
    CROSS JOIN LATERAL (SELECT k.red_busqueda AS red, pg_column_size(k.*) AS largo
                        FROM ficha_paciente k WHERE k.ficha_paciente = d.ficha OFFSET 0) f
    LEFT JOIN espacio_fichas_atendidas a
      ON a.codigo_profesional = d.prof AND a.ficha_paciente = d.ficha),
  cuenta AS (
    INSERT INTO espacio_fichas_atendidas AS a (codigo_profesional, ficha_paciente, consultas,
                                               bytes_consultas)
    SELECT x.prof, x.ficha, x.n, x.b FROM x ORDER BY x.prof, x.ficha
    ON CONFLICT (codigo_profesional, ficha_paciente) DO UPDATE
      SET consultas = a.consultas + EXCLUDED.consultas,
          bytes_consultas = a.bytes_consultas + EXCLUDED.bytes_consultas)
  INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                            bytes_consultas)
  SELECT x.prof, x.red,
         sum(CASE WHEN x.antes <= 0 AND x.antes + x.n > 0 THEN x.largo
                  WHEN x.antes > 0 AND x.antes + x.n <= 0 THEN -x.largo
                  ELSE 0 END)::bigint,
         sum(x.b)::bigint
  FROM x GROUP BY x.prof, x.red
  ORDER BY x.prof, x.red
  ON CONFLICT (codigo_profesional, red) DO UPDATE
    SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
        bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;

  DELETE FROM espacio_fichas_atendidas a
  USING unnest(p_prof, p_ficha) AS u(prof, ficha)
  WHERE a.codigo_profesional = u.prof AND a.ficha_paciente = u.ficha AND a.consultas <= 0;
END
$$;

-- A new consultation's size as stored, read by its key (in a function of its own, so that it
-- is measured where it is read).
CREATE OR REPLACE FUNCTION tv_espacio_de_consulta(p_ficha integer, p_fecha timestamp)
RETURNS TABLE (largo bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  SELECT pg_column_size(c.*)::bigint FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
$$;

CREATE OR REPLACE FUNCTION tv_espacio_de_consultas()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
  v_prof integer[];
  v_ficha integer[];
  v_n integer[];
  v_bytes bigint[];
BEGIN
  IF TG_OP = 'INSERT' THEN
    SELECT array_agg(n.codigo_profesional), array_agg(n.ficha_paciente), array_agg(1),
           array_agg(k.largo)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM nuevas n CROSS JOIN LATERAL tv_espacio_de_consulta(n.ficha_paciente, n.fecha_consulta) k;
  ELSIF TG_OP = 'DELETE' THEN
    SELECT array_agg(o.codigo_profesional), array_agg(o.ficha_paciente), array_agg(-1),
           array_agg(-o.largo)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM (SELECT v.codigo_profesional, v.ficha_paciente, pg_column_size(v.*)::bigint AS largo
          FROM viejas v OFFSET 0) o;
  ELSE
    SELECT array_agg(u.prof), array_agg(u.ficha), array_agg(u.n), array_agg(u.b)
    INTO v_prof, v_ficha, v_n, v_bytes
    FROM (SELECT n.codigo_profesional AS prof, n.ficha_paciente AS ficha, 1 AS n, k.largo AS b
          FROM nuevas n
          CROSS JOIN LATERAL tv_espacio_de_consulta(n.ficha_paciente, n.fecha_consulta) k
          UNION ALL
          SELECT o.codigo_profesional, o.ficha_paciente, -1, -o.largo
          FROM (SELECT v.codigo_profesional, v.ficha_paciente, pg_column_size(v.*)::bigint AS largo
                FROM viejas v OFFSET 0) o) u;
  END IF;
  IF v_prof IS NOT NULL THEN
    PERFORM tv_espacio_suma_consultas(v_prof, v_ficha, v_n, v_bytes);
  END IF;
  RETURN NULL;
END
$$;

-- A record changed, moved to another network or deleted: each professional who attended it
-- gives back what it counted (its old size, its consultations, at its old network) and takes
-- what it counts now. A record inserted holds no consultation yet.
CREATE OR REPLACE FUNCTION tv_espacio_de_fichas()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'UPDATE' THEN
    INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                              bytes_consultas)
    SELECT a.codigo_profesional, c.red, sum(c.signo * c.largo)::bigint,
           sum(c.signo * a.bytes_consultas)::bigint
    FROM (SELECT o.ficha_paciente, o.red_busqueda AS red, o.largo, -1 AS signo
          FROM (SELECT v.ficha_paciente, v.red_busqueda, pg_column_size(v.*)::bigint AS largo
                FROM viejas v OFFSET 0) o
          UNION ALL
          SELECT n.ficha_paciente, n.red_busqueda, k.largo, 1
          FROM nuevas n
          CROSS JOIN LATERAL (SELECT pg_column_size(f.*)::bigint AS largo FROM ficha_paciente f
                              WHERE f.ficha_paciente = n.ficha_paciente OFFSET 0) k) c
    JOIN espacio_fichas_atendidas a ON a.ficha_paciente = c.ficha_paciente
    GROUP BY a.codigo_profesional, c.red
    HAVING sum(c.signo * c.largo) <> 0 OR sum(c.signo * a.bytes_consultas) <> 0
    ORDER BY a.codigo_profesional, c.red
    ON CONFLICT (codigo_profesional, red) DO UPDATE
      SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
          bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;
  ELSE
    WITH quita AS (
      DELETE FROM espacio_fichas_atendidas a
      USING (SELECT v.ficha_paciente, v.red_busqueda, pg_column_size(v.*)::bigint AS largo
             FROM viejas v OFFSET 0) o
      WHERE a.ficha_paciente = o.ficha_paciente
        AND NOT EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = o.ficha_paciente)
      RETURNING a.codigo_profesional, a.bytes_consultas, o.red_busqueda AS red, o.largo)
    INSERT INTO espacio_por_profesional AS t (codigo_profesional, red, bytes_fichas,
                                              bytes_consultas)
    SELECT q.codigo_profesional, q.red, -sum(q.largo)::bigint, -sum(q.bytes_consultas)::bigint
    FROM quita q GROUP BY q.codigo_profesional, q.red
    ORDER BY q.codigo_profesional, q.red
    ON CONFLICT (codigo_profesional, red) DO UPDATE
      SET bytes_fichas = t.bytes_fichas + EXCLUDED.bytes_fichas,
          bytes_consultas = t.bytes_consultas + EXCLUDED.bytes_consultas;
  END IF;
  RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION tv_espacio_de_logins()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO espacio_por_login AS t (login, bytes)
    SELECT n.login, sum(k.largo)::bigint
    FROM nuevas n
    CROSS JOIN LATERAL (SELECT pg_column_size(l.*) AS largo FROM log_login l
                        WHERE l.id = n.id OFFSET 0) k
    WHERE n.login IS NOT NULL GROUP BY n.login
    ON CONFLICT (login) DO UPDATE SET bytes = t.bytes + EXCLUDED.bytes;
  ELSIF TG_OP = 'DELETE' THEN
    UPDATE espacio_por_login t SET bytes = t.bytes - d.bytes
    FROM (SELECT o.login, sum(o.largo)::bigint AS bytes
          FROM (SELECT v.login, pg_column_size(v.*) AS largo FROM viejas v OFFSET 0) o
          GROUP BY o.login) d
    WHERE t.login = d.login;
  ELSE
    INSERT INTO espacio_por_login AS t (login, bytes)
    SELECT u.login, sum(u.b)::bigint
    FROM (SELECT n.login, k.largo::bigint AS b
          FROM nuevas n
          CROSS JOIN LATERAL (SELECT pg_column_size(l.*) AS largo FROM log_login l
                              WHERE l.id = n.id OFFSET 0) k
          UNION ALL
          SELECT o.login, -o.largo
          FROM (SELECT v.login, pg_column_size(v.*)::bigint AS largo FROM viejas v OFFSET 0) o) u
    WHERE u.login IS NOT NULL GROUP BY u.login
    ON CONFLICT (login) DO UPDATE SET bytes = t.bytes + EXCLUDED.bytes;
  END IF;
  RETURN NULL;
END
$$;

-- TRUNCATE removes every row at once: so do the totals.
CREATE OR REPLACE FUNCTION tv_espacio_vaciado()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  IF TG_TABLE_NAME = 'log_login' THEN
    DELETE FROM espacio_por_login;
  ELSE
    DELETE FROM espacio_fichas_atendidas;
    DELETE FROM espacio_por_profesional;
  END IF;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION tv_espacio_suma_consultas(integer[], integer[], integer[], bigint[]),
  tv_espacio_de_consulta(integer, timestamp),
  tv_espacio_de_consultas(), tv_espacio_de_fichas(), tv_espacio_de_logins(),
  tv_espacio_vaciado() FROM PUBLIC;

CREATE TRIGGER consultas_paciente_espacio_alta AFTER INSERT ON consultas_paciente
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_consultas();
CREATE TRIGGER consultas_paciente_espacio_cambio AFTER UPDATE ON consultas_paciente
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_consultas();
CREATE TRIGGER consultas_paciente_espacio_baja AFTER DELETE ON consultas_paciente
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_consultas();
CREATE TRIGGER consultas_paciente_espacio_vaciado AFTER TRUNCATE ON consultas_paciente
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_vaciado();
CREATE TRIGGER ficha_paciente_espacio_cambio AFTER UPDATE ON ficha_paciente
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_fichas();
CREATE TRIGGER ficha_paciente_espacio_baja AFTER DELETE ON ficha_paciente
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_fichas();
CREATE TRIGGER ficha_paciente_espacio_vaciado AFTER TRUNCATE ON ficha_paciente
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_vaciado();
CREATE TRIGGER log_login_espacio_alta AFTER INSERT ON log_login
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_logins();
CREATE TRIGGER log_login_espacio_cambio AFTER UPDATE ON log_login
  REFERENCING OLD TABLE AS viejas NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_logins();
CREATE TRIGGER log_login_espacio_baja AFTER DELETE ON log_login
  REFERENCING OLD TABLE AS viejas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_de_logins();
CREATE TRIGGER log_login_espacio_vaciado AFTER TRUNCATE ON log_login
  FOR EACH STATEMENT EXECUTE FUNCTION tv_espacio_vaciado();
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_alta;
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_cambio;
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_baja;
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_espacio_vaciado;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_cambio;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_baja;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_espacio_vaciado;
ALTER TABLE log_login ENABLE ALWAYS TRIGGER log_login_espacio_alta;
ALTER TABLE log_login ENABLE ALWAYS TRIGGER log_login_espacio_cambio;
ALTER TABLE log_login ENABLE ALWAYS TRIGGER log_login_espacio_baja;
ALTER TABLE log_login ENABLE ALWAYS TRIGGER log_login_espacio_vaciado;

-- The totals of what is already stored.
LOCK TABLE ficha_paciente, consultas_paciente, log_login IN SHARE MODE;
DELETE FROM espacio_fichas_atendidas;
DELETE FROM espacio_por_profesional;
DELETE FROM espacio_por_login;
INSERT INTO espacio_fichas_atendidas (codigo_profesional, ficha_paciente, consultas,
                                      bytes_consultas)
SELECT c.codigo_profesional, c.ficha_paciente, count(*), sum(c.largo)
FROM (SELECT k.codigo_profesional, k.ficha_paciente, pg_column_size(k.*) AS largo
      FROM consultas_paciente k WHERE k.codigo_profesional IS NOT NULL OFFSET 0) c
GROUP BY c.codigo_profesional, c.ficha_paciente;
INSERT INTO espacio_por_profesional (codigo_profesional, red, bytes_fichas, bytes_consultas)
SELECT a.codigo_profesional, f.red_busqueda, sum(f.largo), sum(a.bytes_consultas)
FROM espacio_fichas_atendidas a
JOIN (SELECT k.ficha_paciente, k.red_busqueda, pg_column_size(k.*) AS largo
      FROM ficha_paciente k OFFSET 0) f ON f.ficha_paciente = a.ficha_paciente
GROUP BY a.codigo_profesional, f.red_busqueda;
INSERT INTO espacio_por_login (login, bytes)
SELECT l.login, sum(l.largo)
FROM (SELECT k.login, pg_column_size(k.*) AS largo FROM log_login k OFFSET 0) l
GROUP BY l.login;
ANALYZE espacio_fichas_atendidas, espacio_por_profesional, espacio_por_login;

-- The same figures, read from the totals: the records and consultations of the session's
-- networks (everything, for the tables' owner and the administrators), and the login's log
-- when the login asked for is the session's own.
CREATE OR REPLACE FUNCTION sp_calculaespaciousado(p_profesional integer, p_login text,
                                                  p_usu_id integer)
RETURNS TABLE (item text, bytes bigint)
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
DECLARE
  v_todo boolean := NOT pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
                    OR coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                                 WHERE r.rolname = session_user), false);
  v_redes text[] := CASE WHEN v_todo THEN NULL
                    ELSE ARRAY(SELECT lower(r::text) FROM unnest(tv_redes()) r) END;
  v_propio citext := CASE WHEN v_todo THEN NULL ELSE tv_login() END;
  v_fichas bigint;
  v_consultas bigint;
BEGIN
  SELECT coalesce(sum(e.bytes_fichas), 0), coalesce(sum(e.bytes_consultas), 0)
  INTO v_fichas, v_consultas
  FROM espacio_por_profesional e
  WHERE e.codigo_profesional = p_profesional
    AND (v_todo OR e.red = ANY (v_redes::text[] COLLATE "C"));
  RETURN QUERY
  SELECT 'fichas'::text, v_fichas
  UNION ALL
  SELECT 'consultas'::text, v_consultas
  UNION ALL
  SELECT 'login'::text,
         coalesce((SELECT l.bytes FROM espacio_por_login l
                   WHERE l.login = p_login::citext AND (v_todo OR l.login = v_propio)), 0)::bigint;
END
$$;
