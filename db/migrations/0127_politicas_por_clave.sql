-- A row reached through its patient's record (or its reservation) is let through when that
-- record is visible. Written as EXISTS, the server may answer it by first reading every record
-- of the user's networks into a hash, hundreds of milliseconds on a large network even to read
-- one professional's latest consultation; looked up by the record's key, row by row, it costs
-- an index probe for each row actually read. Same rows either way.
DO $$
DECLARE
  p record;
  v_using text;
  v_check text;
  k_existe constant text :=
    'EXISTS \( SELECT 1\s+FROM (\w+) (\w+)\s+WHERE \(([^()]*)\)\)';
  k_por_clave constant text := '((SELECT true FROM \1 \2 WHERE \3 LIMIT 1) IS NOT NULL)';
BEGIN
  FOR p IN
    SELECT pol.polname, c.relname,
           pg_get_expr(pol.polqual, pol.polrelid) AS qual,
           pg_get_expr(pol.polwithcheck, pol.polrelid) AS with_check
    FROM pg_policy pol
    JOIN pg_class c ON c.oid = pol.polrelid
    WHERE c.relnamespace = 'public'::regnamespace
  LOOP
    v_using := regexp_replace(p.qual, k_existe, k_por_clave, 'g');
    v_check := regexp_replace(p.with_check, k_existe, k_por_clave, 'g');
    IF v_using IS DISTINCT FROM p.qual THEN
      EXECUTE format('ALTER POLICY %I ON %I USING (%s)', p.polname, p.relname, v_using);
    END IF;
    IF v_check IS DISTINCT FROM p.with_check THEN
      EXECUTE format('ALTER POLICY %I ON %I WITH CHECK (%s)', p.polname, p.relname, v_check);
    END IF;
  END LOOP;
END
$$;
