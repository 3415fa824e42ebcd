-- The row policies ask who the session's user is (his networks, centres, login, id) through
-- functions that read the users' tables. Written bare, a policy calls them again for every row
-- it looks at, which makes a report over a centre's year of consultations take minutes; as a
-- scalar subquery the server asks once per statement. Same rules, asked once. (An array is
-- cast back to its type, so that "= ANY (...)" still reads it as an array, not as a subquery.)
CREATE FUNCTION tv_una_vez(p_expresion text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(regexp_replace(regexp_replace(p_expresion,
    '(?<!SELECT )tv_redes\(\)', '((SELECT tv_redes())::citext[])', 'g'),
    '(?<!SELECT )tv_centros\(\)', '((SELECT tv_centros())::integer[])', 'g'),
    '(?<!SELECT )(tv_(login|usu_id)\(\))', '(SELECT \1)', 'g');
$$;

DO $$
DECLARE
  p record;
BEGIN
  FOR p IN
    SELECT schemaname, tablename, policyname, qual, with_check FROM pg_policies
    WHERE schemaname = 'public'
      AND (qual IS DISTINCT FROM tv_una_vez(qual)
           OR with_check IS DISTINCT FROM tv_una_vez(with_check))
  LOOP
    EXECUTE format('ALTER POLICY %I ON %I.%I', p.policyname, p.schemaname, p.tablename)
            || CASE WHEN p.qual IS NULL THEN ''
                    ELSE format(' USING (%s)', tv_una_vez(p.qual)) END
            || CASE WHEN p.with_check IS NULL THEN ''
                    ELSE format(' WITH CHECK (%s)', tv_una_vez(p.with_check)) END;
  END LOOP;
END
$$;

DROP FUNCTION tv_una_vez(text);
