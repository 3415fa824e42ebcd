-- Row policies ask for the session's networks, centres and login once per statement rather
-- than once per row read: each call of those functions is a query of its own, and a policy
-- tested on every row of a large table turned milliseconds into seconds. As a subquery the
-- call is made once (an init plan) and its answer is then also usable by an index.
DO $$
DECLARE
  p record;
  v_using text;
  v_check text;
  f text;
  t text;
BEGIN
  FOR p IN
    SELECT pol.polname, c.relname,
           pg_get_expr(pol.polqual, pol.polrelid) AS qual,
           pg_get_expr(pol.polwithcheck, pol.polrelid) AS with_check
    FROM pg_policy pol
    JOIN pg_class c ON c.oid = pol.polrelid
    WHERE c.relnamespace = 'public'::regnamespace
  LOOP
    v_using := p.qual;
    v_check := p.with_check;
    -- Calls already made once are left as they are. The arrays keep their type written out:
    -- "= ANY ((SELECT ...))" alone would read as a comparison with each row of a subquery.
    FOR f, t IN VALUES ('tv_redes', '::citext[]'), ('tv_centros', '::integer[]'),
                       ('tv_login', ''), ('tv_usu_id', '') LOOP
      v_using := regexp_replace(v_using, '(?<!SELECT )\m' || f || '\(\)',
                                '(SELECT ' || f || '())' || t, 'g');
      v_check := regexp_replace(v_check, '(?<!SELECT )\m' || f || '\(\)',
                                '(SELECT ' || f || '())' || t, 'g');
    END LOOP;
    IF v_using IS DISTINCT FROM p.qual THEN
      EXECUTE format('ALTER POLICY %I ON %I USING (%s)', p.polname, p.relname, v_using);
    END IF;
    IF v_check IS DISTINCT FROM p.with_check THEN
      EXECUTE format('ALTER POLICY %I ON %I WITH CHECK (%s)', p.polname, p.relname, v_check);
    END IF;
  END LOOP;
END
$$;

-- The record numbers of the name search, in order of name and then record number: the first
-- p_limite records of network p_red whose name matches p_patron, among the networks of the
-- session's user (the records' own row policy, written out). It runs as the tables' owner
-- because under a row policy the server may not use an index for a test such as ILIKE, and the
-- search would then read the whole network; sp_buscapacientes reads the rows themselves
-- under the policy.
--
-- It is planned for each call's values: a fragment common early in the alphabet is read along
-- the network's names in order (index ficha_paciente_red_nombre) and stops at the page, a rare
-- one goes to the trigram index and sorts its few names.
CREATE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer)
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
AS $$
DECLARE
  v_fichas integer[];
BEGIN
  -- The policy binds the program's users; the server's administrators pass, as they would.
  IF pg_has_role(session_user, 'tv_usuarios', 'MEMBER')
     AND NOT coalesce((SELECT r.rolsuper OR r.rolbypassrls FROM pg_roles r
                       WHERE r.rolname = session_user), false)
     AND NOT coalesce(p_red::citext = ANY (tv_redes()), false) THEN
    RETURN '{}';
  END IF;
  EXECUTE
    'SELECT array_agg(a.ficha_paciente ORDER BY a.nombre_paciente, a.ficha_paciente)
     FROM (SELECT f.ficha_paciente, f.nombre_paciente
           FROM ficha_paciente f
           WHERE f.nombre_paciente ILIKE $2 AND f.rda_nombre = $1::citext
           ORDER BY f.nombre_paciente, f.ficha_paciente
           LIMIT $3) a'
    INTO v_fichas USING p_red, p_patron, p_limite;
  RETURN coalesce(v_fichas, '{}');
END
$$;

-- The same name search, by name and then record number, reading the records under their row
-- policy.
CREATE OR REPLACE FUNCTION sp_buscapacientes(p_patron text, p_red text, p_limite integer)
RETURNS TABLE (nombre_paciente text, codigo_prevision integer, nombre_prevision text,
               rut_paciente integer, vrut_paciente text, fic_id integer, ficha_paciente integer,
               telefono1_paciente text, telefono2_paciente text, email_paciente text,
               direccion_paciente text)
LANGUAGE sql STABLE AS $$
  SELECT f.nombre_paciente, f.codigo_prevision, fp.setfdp_nombre, f.rut_paciente,
         f.vrut_paciente, f.ficha_paciente, f.ficha_paciente, f.telefono1_paciente,
         f.telefono2_paciente, f.email_paciente, f.direccion_paciente
  FROM unnest(tv_busca_fichas_por_nombre(p_patron, p_red, p_limite))
         WITH ORDINALITY AS u(ficha, orden)
  JOIN ficha_paciente f ON f.ficha_paciente = u.ficha
  LEFT JOIN set_formasdepago fp ON fp.id = f.codigo_prevision
  ORDER BY u.orden;
$$;
