-- The professionals, accounts, logins and centres of the session's networks, read from the
-- networks' side.
--
-- These functions tested every professional, or every membership or account, of every network
-- the server holds: with ten networks the consultations list of a record (which names its
-- professionals) asked for two thousand professionals one by one. The rows that tie them to
-- one of the session's networks are now read by index from each table that ties them, and
-- only those are looked up. What they find is the same: each way in keeps its own test, whole.
CREATE INDEX IF NOT EXISTS redes_de_atencion_usuario_red ON redes_de_atencion_usuario (rda_nombre);
CREATE INDEX IF NOT EXISTS profesionales_rut ON profesionales (rut_profesional);
CREATE INDEX IF NOT EXISTS horario_profesionales_centro ON horario_profesionales (codigo_centro);
CREATE INDEX IF NOT EXISTS profesionales_atendieron_en_red_red
  ON profesionales_atendieron_en_red (rda_nombre);
-- Logins and e-mail addresses compared case-blind, as their case-blind columns compare them,
-- but as plain bytes once lower-cased: an index of the case-blind column lower-cases both
-- sides at every step of every look-up.
CREATE INDEX IF NOT EXISTS usuarios_login_minusculas ON usuarios ((lower(login::text)) COLLATE "C");
CREATE INDEX IF NOT EXISTS profesionales_email_minusculas
  ON profesionales ((lower(email_profesional::text)) COLLATE "C");

-- The ties that name a professional by himself (an account of the network, a weekly schedule
-- at one of its centres) are read first; the summary tables, which name in advance whoever
-- may have hours, reservations or consultations there, are confirmed against those tables
-- only for the professionals not already found, and only when there are any: a session's
-- first call plans only the statements it runs, and those large tables are then not even
-- opened. Every table is read by index, network by network, and every row looked up by its
-- key: the planner, which cannot know how few rows a network has, would read the accounts
-- and professionals of every network to join them. In PL/pgSQL the server keeps the plans for
-- the session; a SQL function that cannot be inlined is planned again at every call.
CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
SET enable_hashjoin = off
SET enable_mergejoin = off
AS $$
DECLARE
  v_redes citext[] := tv_redes();
  v_centros integer[] := tv_centros();
  v_propios integer[];
  v_en_centros integer[];
  v_atendieron integer[];
  v_confirmados integer[] := '{}';
BEGIN
  WITH cuentas AS MATERIALIZED (
    SELECT u.rut, lower(u.login::text) COLLATE "C" AS login
    FROM unnest(v_redes) AS r(red)
    JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = r.red
    JOIN usuarios u ON lower(u.login::text) COLLATE "C" = lower(ru.login::text) COLLATE "C")
  SELECT coalesce(array_agg(DISTINCT x.codigo_profesional), '{}')
  INTO v_propios
  FROM (SELECT p.codigo_profesional
        FROM cuentas c JOIN profesionales p ON p.rut_profesional = c.rut
        UNION ALL
        SELECT p.codigo_profesional
        FROM cuentas c
        JOIN profesionales p ON lower(p.email_profesional::text) COLLATE "C" = c.login
        UNION ALL
        SELECT h.codigo_profesional
        FROM unnest(v_centros) AS k(centro)
        JOIN horario_profesionales h ON h.codigo_centro = k.centro) x;

  SELECT array_agg(DISTINCT pc.codigo_profesional)
  INTO v_en_centros
  FROM unnest(v_centros) AS k(centro)
  JOIN profesionales_en_centro pc ON pc.codigo_centro = k.centro
  WHERE pc.codigo_profesional <> ALL (v_propios);
  IF v_en_centros IS NOT NULL THEN
    v_confirmados := v_confirmados || ARRAY(
      SELECT e.p FROM unnest(v_en_centros) AS e(p)
      WHERE EXISTS (SELECT 1 FROM horas_medicas h
                    WHERE h.codigo_profesional = e.p AND h.codigo_centro = ANY (v_centros))
         OR EXISTS (SELECT 1 FROM lista_de_espera l
                    WHERE l.codigo_profesional = e.p AND l.codigo_centro = ANY (v_centros)));
  END IF;

  SELECT array_agg(DISTINCT x.codigo_profesional)
  INTO v_atendieron
  FROM unnest(v_redes) AS r(red)
  JOIN profesionales_atendieron_en_red x ON x.rda_nombre = r.red
  WHERE x.codigo_profesional <> ALL (v_propios);
  IF v_atendieron IS NOT NULL THEN
    v_confirmados := v_confirmados || ARRAY(
      SELECT a.p FROM unnest(v_atendieron) AS a(p)
      WHERE EXISTS (SELECT 1 FROM consultas_paciente c
                    JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                    WHERE c.codigo_profesional = a.p AND f.rda_nombre = ANY (v_redes)));
  END IF;

  RETURN (SELECT coalesce(array_agg(p.codigo_profesional ORDER BY p.codigo_profesional), '{}')
          FROM profesionales p
          WHERE p.codigo_profesional = ANY (v_propios || v_confirmados));
END
$$;

-- The logins of the session's networks (the payment forms' policy) and their centres (the
-- policies of the agenda and the waiting list), network by network by index. Like the
-- professionals above, in PL/pgSQL so that the server keeps their plans for the session: a SQL
-- function that cannot be inlined is planned again at every call.
CREATE OR REPLACE FUNCTION tv_logins_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
SET enable_hashjoin = off
SET enable_mergejoin = off
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login::citext
  FROM unnest(tv_redes()) AS r(red)
  JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = r.red
  WHERE ru.rda_activo = 1 AND ru.rda_aceptado = 1;
END
$$;

CREATE OR REPLACE FUNCTION tv_centros()
RETURNS integer[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
SET enable_hashjoin = off
SET enable_mergejoin = off
AS $$
DECLARE
  v_redes citext[] := tv_redes();
BEGIN
  RETURN (SELECT COALESCE(array_agg(c.codigo_centro), '{}')
          FROM unnest(v_redes) AS r(red)
          JOIN centros_de_salud c ON c.rda_nombre = r.red);
END
$$;

-- The accounts a user may read, found by index. The accounts' policy compared every account
-- of the server with the session's login and its networks' members, one by one and case-blind:
-- a query for one account (the login's own, at every "Entrar") read all of them, since its own
-- case-blind comparison may not run before the policy's. The policy now names the accounts it
-- lets through as lower-cased logins, which the index of the lower-cased logins finds one by
-- one; the accounts are the same.
CREATE OR REPLACE FUNCTION tv_cuentas_de_mis_redes()
RETURNS SETOF citext
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
SET enable_seqscan = off
SET enable_hashjoin = off
SET enable_mergejoin = off
AS $$
BEGIN
  RETURN QUERY
  SELECT DISTINCT ru.login
  FROM unnest(tv_redes()) AS r(red)
  JOIN redes_de_atencion_usuario ru ON ru.rda_nombre = r.red;
END
$$;

-- The session's own login and those of its networks' members, lower-cased.
CREATE OR REPLACE FUNCTION tv_cuentas_visibles()
RETURNS text[]
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = public, pg_temp
AS $$
BEGIN
  RETURN ARRAY(SELECT lower(tv_login()::text)
               UNION
               SELECT lower(c::text) FROM tv_cuentas_de_mis_redes() AS c);
END
$$;
REVOKE ALL ON FUNCTION tv_cuentas_visibles() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_cuentas_visibles() TO tv_usuarios;

ALTER POLICY de_mis_redes ON usuarios
  USING (lower(login::text) COLLATE "C" = ANY ((SELECT tv_cuentas_visibles())::text[]));

ANALYZE redes_de_atencion_usuario, usuarios, profesionales, horario_profesionales,
  profesionales_atendieron_en_red;
