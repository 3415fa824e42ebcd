-- The professionals who wrote a consultation in a network's records, kept as they write them.
--
-- tv_profesionales_de_mis_redes (every professionals' row policy) asks of each professional who
-- is not a network's own whether he ever attended one of its patients: a look at every
-- consultation of his, record by record, the whole of his history when the answer is no. With
-- several networks on one server that is every professional of the others, on every statement
-- that reads professionals. This table answers "maybe" at once; the exact test still decides
-- for those it names. A row is never taken away (a deleted consultation leaves it), so the table
-- only ever says "maybe" too often, never too seldom.
CREATE TABLE IF NOT EXISTS profesionales_atendieron_en_red (
  codigo_profesional integer NOT NULL,
  rda_nombre citext NOT NULL,
  PRIMARY KEY (codigo_profesional, rda_nombre)
);
ALTER TABLE profesionales_atendieron_en_red ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON profesionales_atendieron_en_red FOR SELECT TO tv_usuarios
  USING (rda_nombre = ANY ((SELECT tv_redes())::citext[]));
REVOKE ALL ON profesionales_atendieron_en_red FROM PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON profesionales_atendieron_en_red FROM tv_usuarios;
GRANT SELECT ON profesionales_atendieron_en_red TO tv_usuarios;

INSERT INTO profesionales_atendieron_en_red (codigo_profesional, rda_nombre)
SELECT DISTINCT c.codigo_profesional, f.rda_nombre
FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
WHERE c.codigo_profesional IS NOT NULL AND f.rda_nombre IS NOT NULL
ON CONFLICT DO NOTHING;

-- The same for the centres where a professional had hours or reservations: the hours' and the
-- reservations' ways in asked each outside professional at every centre of the session's
-- networks, one index descent per centre.
CREATE TABLE IF NOT EXISTS profesionales_en_centro (
  codigo_profesional integer NOT NULL,
  codigo_centro integer NOT NULL,
  PRIMARY KEY (codigo_centro, codigo_profesional)
);
ALTER TABLE profesionales_en_centro ENABLE ROW LEVEL SECURITY;
CREATE POLICY de_la_red ON profesionales_en_centro FOR SELECT TO tv_usuarios
  USING (codigo_centro = ANY ((SELECT tv_centros())::integer[]));
REVOKE ALL ON profesionales_en_centro FROM PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON profesionales_en_centro FROM tv_usuarios;
GRANT SELECT ON profesionales_en_centro TO tv_usuarios;

INSERT INTO profesionales_en_centro (codigo_profesional, codigo_centro)
SELECT DISTINCT h.codigo_profesional, h.codigo_centro FROM horas_medicas h
WHERE h.codigo_profesional IS NOT NULL AND h.codigo_centro IS NOT NULL
UNION
SELECT DISTINCT l.codigo_profesional, l.codigo_centro FROM lista_de_espera l
WHERE l.codigo_profesional IS NOT NULL AND l.codigo_centro IS NOT NULL
ON CONFLICT DO NOTHING;

CREATE OR REPLACE FUNCTION tv_anota_profesionales_en_centro()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO profesionales_en_centro (codigo_profesional, codigo_centro)
  SELECT DISTINCT n.codigo_profesional, n.codigo_centro FROM nuevas n
  WHERE n.codigo_profesional IS NOT NULL AND n.codigo_centro IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION tv_anota_profesionales_en_centro() FROM PUBLIC;

DO $$
DECLARE
  t text;
  o text;
BEGIN
  FOREACH t IN ARRAY ARRAY['horas_medicas', 'lista_de_espera'] LOOP
    FOREACH o IN ARRAY ARRAY['INSERT', 'UPDATE'] LOOP
      EXECUTE format('CREATE TRIGGER %I AFTER %s ON %I REFERENCING NEW TABLE AS nuevas '
                     'FOR EACH STATEMENT EXECUTE FUNCTION tv_anota_profesionales_en_centro()',
                     t || '_anota_centro_' || lower(o), o, t);
      EXECUTE format('ALTER TABLE %I ENABLE ALWAYS TRIGGER %I', t,
                     t || '_anota_centro_' || lower(o));
    END LOOP;
  END LOOP;
END
$$;

-- Consultations written (or moved to another record or professional): their pairs, once per
-- statement.
CREATE OR REPLACE FUNCTION tv_anota_profesionales_de_consultas()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO profesionales_atendieron_en_red (codigo_profesional, rda_nombre)
  SELECT DISTINCT n.codigo_profesional, f.rda_nombre
  FROM nuevas n JOIN ficha_paciente f ON f.ficha_paciente = n.ficha_paciente
  WHERE n.codigo_profesional IS NOT NULL AND f.rda_nombre IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;

-- A record moved to another network takes its consultations' professionals with it.
CREATE OR REPLACE FUNCTION tv_anota_profesionales_de_fichas()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  INSERT INTO profesionales_atendieron_en_red (codigo_profesional, rda_nombre)
  SELECT DISTINCT c.codigo_profesional, n.rda_nombre
  FROM nuevas n JOIN consultas_paciente c ON c.ficha_paciente = n.ficha_paciente
  WHERE c.codigo_profesional IS NOT NULL AND n.rda_nombre IS NOT NULL
  ON CONFLICT DO NOTHING;
  RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION tv_anota_profesionales_de_consultas(), tv_anota_profesionales_de_fichas()
  FROM PUBLIC;

CREATE TRIGGER consultas_paciente_anota_red_alta AFTER INSERT ON consultas_paciente
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_anota_profesionales_de_consultas();
CREATE TRIGGER consultas_paciente_anota_red_cambio AFTER UPDATE ON consultas_paciente
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_anota_profesionales_de_consultas();
CREATE TRIGGER ficha_paciente_anota_red_cambio AFTER UPDATE ON ficha_paciente
  REFERENCING NEW TABLE AS nuevas
  FOR EACH STATEMENT EXECUTE FUNCTION tv_anota_profesionales_de_fichas();
-- Also for loads that switch the ordinary triggers off (session_replication_role = replica,
-- as the generator and restores do).
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_anota_red_alta;
ALTER TABLE consultas_paciente ENABLE ALWAYS TRIGGER consultas_paciente_anota_red_cambio;
ALTER TABLE ficha_paciente ENABLE ALWAYS TRIGGER ficha_paciente_anota_red_cambio;

-- The hours', the reservations' and the consultations' ways in ask the tables first: for a
-- professional they do not name with one of the session's centres or networks the answer is no
-- without reading his hours, reservations or consultations.
CREATE OR REPLACE FUNCTION tv_profesionales_de_mis_redes()
RETURNS integer[]
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
  WITH s AS MATERIALIZED (SELECT tv_redes() AS redes, tv_centros() AS centros),
  cuentas AS MATERIALIZED (
    SELECT u.rut, u.login FROM usuarios u
    JOIN redes_de_atencion_usuario ru ON ru.login = u.login
    WHERE ru.rda_nombre = ANY ((SELECT s.redes FROM s)::citext[])),
  en_centros AS MATERIALIZED (
    SELECT DISTINCT pc.codigo_profesional FROM profesionales_en_centro pc
    WHERE pc.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[])),
  atendieron AS MATERIALIZED (
    SELECT a.codigo_profesional FROM profesionales_atendieron_en_red a
    WHERE a.rda_nombre = ANY ((SELECT s.redes FROM s)::citext[]))
  SELECT COALESCE(array_agg(DISTINCT p.codigo_profesional), '{}')
  FROM profesionales p
  WHERE p.rut_profesional IN (SELECT c.rut FROM cuentas c)
     OR p.email_profesional IN (SELECT c.login FROM cuentas c)
     OR EXISTS (SELECT 1 FROM horario_profesionales h
                WHERE h.codigo_profesional = p.codigo_profesional
                  AND h.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))
     OR (p.codigo_profesional IN (SELECT e.codigo_profesional FROM en_centros e)
         AND (EXISTS (SELECT 1 FROM horas_medicas h
                      WHERE h.codigo_profesional = p.codigo_profesional
                        AND h.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))
              OR EXISTS (SELECT 1 FROM lista_de_espera l
                         WHERE l.codigo_profesional = p.codigo_profesional
                           AND l.codigo_centro = ANY ((SELECT s.centros FROM s)::integer[]))))
     OR (p.codigo_profesional IN (SELECT a.codigo_profesional FROM atendieron a)
         AND EXISTS (SELECT 1 FROM consultas_paciente c
                     JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                     WHERE c.codigo_profesional = p.codigo_profesional
                       AND f.rda_nombre = ANY ((SELECT s.redes FROM s)::citext[])));
$$;
