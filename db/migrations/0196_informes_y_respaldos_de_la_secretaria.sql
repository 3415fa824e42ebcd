-- Reports read the login's level in the network the report is about, and the secretary works
-- for the professionals of her centre: she sees what the window lists for her (the network's
-- professionals at the centre), and a professional code of 0 means all of them. A record
-- turned into a PDF is kept on the file store as a backup of its own, and a backup request
-- follows the level of the request window in its network.

-- ---- Who is seen in a report ----------------------------------------------------------------

-- The professionals whose consultations the session's login sees in this report of the
-- network: NULL for all of them (levels 1 and 9); for the secretary (level 3) those the report
-- window lists for the centre (0: any centre); for anybody else his own; none without a
-- permission row for the report in that network.
CREATE FUNCTION tv_profesionales_del_informe(p_formulario text, p_rda text, p_centro integer)
RETURNS integer[]
LANGUAGE sql STABLE AS $$
  SELECT CASE
           WHEN x.nivel IN (1, 9) THEN NULL
           WHEN x.nivel = 3 THEN
             (SELECT coalesce(array_agg(DISTINCT p.codigo_profesional), '{}')
              FROM sp_traerdacentrosyprofesionales(p_rda, coalesce(p_centro, 0)) p)
           WHEN x.nivel IS NULL THEN '{}'::integer[]
           ELSE tv_profesionales_propios()
         END
  FROM (SELECT sp_nivelenformulario(tv_login()::text, p_formulario, p_rda) AS nivel) x;
$$;

CREATE OR REPLACE FUNCTION tv_consultas_del_informe(p_formulario text, p_rda text,
                                                    p_centro integer, p_profesional integer,
                                                    p_prevision integer, p_desde timestamp,
                                                    p_hasta timestamp)
RETURNS TABLE (ficha_paciente integer, fecha_consulta timestamp(0), codigo_profesional integer,
               codigo_centro integer, nombre_paciente text, rut_paciente integer,
               vrut_paciente text, codigo_prevision integer, nombre_prevision text,
               telefono1_paciente text, email_paciente text, ocupacion_paciente text,
               anamnesis text, indicaciones text, diagnostico text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe(p_formulario, p_rda, p_centro);
BEGIN
  RETURN QUERY
  SELECT c.ficha_paciente, c.fecha_consulta, c.codigo_profesional, c.codigo_centro,
         f.nombre_paciente, f.rut_paciente, f.vrut_paciente, f.codigo_prevision,
         coalesce(s.setfdp_nombre, 'SIN PREVISION'), coalesce(f.telefono1_paciente, ''),
         coalesce(f.email_paciente, ''), coalesce(f.ocupacion_paciente, ''),
         c.anamnesis, c.indicaciones, c.diagnostico
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  LEFT JOIN set_formasdepago s ON s.id = f.codigo_prevision
  WHERE f.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (v_vistos IS NULL OR c.codigo_profesional = ANY (v_vistos))
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (p_prevision = 0 OR f.codigo_prevision = p_prevision)
    AND c.fecha_consulta >= p_desde AND c.fecha_consulta < p_hasta;
END
$$;

CREATE OR REPLACE FUNCTION sp_misingresos(p_rda text, p_centro integer, p_ano integer,
                                          p_profesional integer, p_ignora_estado integer)
RETURNS TABLE (forma_de_pago text, mes integer, total numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe('FRmisIngresos', p_rda, p_centro);
BEGIN
  RETURN QUERY
  SELECT coalesce(f.setfdp_nombre, 'SIN PREVISION'),
         extract(month FROM l.fecha_lista)::integer, sum(coalesce(l.valor, 0))
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  LEFT JOIN set_formasdepago f ON f.id = l.codigo_prevision
  WHERE c.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR l.codigo_centro = p_centro)
    AND l.codigo_profesional = p_profesional
    AND (v_vistos IS NULL OR l.codigo_profesional = ANY (v_vistos))
    AND l.fecha_lista >= make_date(p_ano, 1, 1) AND l.fecha_lista < make_date(p_ano + 1, 1, 1)
    AND l.ficha_paciente IS NOT NULL
    AND (p_ignora_estado = 1 OR l.codigo_estado IN (2, 3, 4, 5))
  GROUP BY 1, 2
  ORDER BY 1, 2;
END
$$;

-- The lists that named no network take the network they are about.
DROP FUNCTION sp_anosconreservas(integer);
DROP FUNCTION sp_anosconconsultas(integer, integer);
DROP FUNCTION sp_diagnosticosdelmedico(integer, integer);
DROP FUNCTION tv_informe_ve_todos(text);

-- The years of a professional's reservations in the network, ascending.
CREATE FUNCTION sp_anosconreservas(p_rda text, p_profesional integer)
RETURNS TABLE (agno integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe('FRmisIngresos', p_rda, 0);
BEGIN
  RETURN QUERY
  SELECT DISTINCT extract(year FROM l.fecha_lista)::integer
  FROM lista_de_espera l
  JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro
  WHERE l.codigo_profesional = p_profesional AND c.rda_nombre = p_rda::citext
    AND (v_vistos IS NULL OR l.codigo_profesional = ANY (v_vistos))
  ORDER BY 1;
END
$$;

-- The years with consultations in the network of a professional at a centre (0: any),
-- ascending.
CREATE FUNCTION sp_anosconconsultas(p_rda text, p_centro integer, p_profesional integer)
RETURNS TABLE (ano integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_vistos integer[] := tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, p_centro);
BEGIN
  RETURN QUERY
  SELECT DISTINCT extract(year FROM c.fecha_consulta)::integer
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE f.rda_nombre = p_rda::citext
    AND (p_centro = 0 OR c.codigo_centro = p_centro)
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (v_vistos IS NULL OR c.codigo_profesional = ANY (v_vistos))
  ORDER BY 1;
END
$$;

-- The distinct diagnosis texts of a professional's consultations in the network of a year
-- (0: every year); either diagnosis report opens the list.
CREATE FUNCTION sp_diagnosticosdelmedico(p_rda text, p_profesional integer, p_ano integer)
RETURNS TABLE (memo text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_custom_plan AS $$
DECLARE
  v_cuadro integer[] := tv_profesionales_del_informe('FRcuadroDeDiagnosticos', p_rda, 0);
  v_pacientes integer[] := tv_profesionales_del_informe('FRpacientesXdiagnostico', p_rda, 0);
BEGIN
  RETURN QUERY
  SELECT DISTINCT btrim(c.diagnostico)
  FROM consultas_paciente c
  JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
  WHERE f.rda_nombre = p_rda::citext
    AND (p_profesional = 0 OR c.codigo_profesional = p_profesional)
    AND (v_cuadro IS NULL OR v_pacientes IS NULL
         OR c.codigo_profesional = ANY (v_cuadro || v_pacientes))
    AND (p_ano = 0 OR (c.fecha_consulta >= make_date(p_ano, 1, 1)
                       AND c.fecha_consulta < make_date(p_ano + 1, 1, 1)))
    AND btrim(coalesce(c.diagnostico, '')) <> ''
  ORDER BY 1;
END
$$;

-- ---- Record backups ----------------------------------------------------------------------------

-- A record turned into a PDF is a backup of one record: its file is written to the backup
-- folder like those of a backup of kind 'R', so it is listed, downloaded and deleted the same
-- way, and counts as used space.
CREATE OR REPLACE FUNCTION sp_ficha_generada_f(p_fecha date, p_rda text, p_ficha integer,
                                               p_usu_id integer)
RETURNS TABLE ("FICGEN_ID" integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_id integer;
BEGIN
  INSERT INTO fichas_generadas AS g (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo,
                                     ficha_paciente)
  SELECT f.rda_nombre, u.usu_id, coalesce(p_fecha, current_date), 'F', f.ficha_paciente
  FROM ficha_paciente f, usuarios u
  WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND u.usu_id = p_usu_id
  RETURNING g.ficgen_id INTO v_id;
  IF v_id IS NULL THEN
    RETURN;
  END IF;
  INSERT INTO detalle_fichas_generadas (ficgen_id, ficha_paciente) VALUES (v_id, p_ficha);
  RETURN QUERY SELECT v_id;
END
$$;

-- A backup request follows the login's level in the request window of that network: levels 1
-- and 9 back up any professional of it (0: every record of the network), a doctor (4) only his
-- own records; any other level (the secretary's among them) backs up nothing, as the window
-- tells her when it opens. Without a login (the installer's tool) anything goes.
CREATE OR REPLACE FUNCTION sp_respaldodefichas(p_red text, p_usu_id integer, p_centro integer,
                                               p_profesional integer)
RETURNS TABLE ("FICGEN_ID" integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_usuario integer := coalesce(tv_usu_id(), p_usu_id);
  v_nivel integer := sp_nivelenformulario(tv_login()::text, 'FRrespaldoFichas', p_red);
  v_propio integer;
  v_id integer;
BEGIN
  IF tv_login() IS NOT NULL THEN
    IF NOT (p_red::citext = ANY (tv_redes())) OR v_nivel IS NULL
       OR v_nivel NOT IN (1, 4, 9) THEN
      RETURN;
    END IF;
    IF v_nivel = 4 THEN
      SELECT v.codigo_profesional INTO v_propio FROM vusuariosprofesionales v
      WHERE v.login = tv_login() AND v.rda_nombre = p_red::citext
      ORDER BY v.codigo_profesional LIMIT 1;
      IF v_propio IS NULL OR coalesce(p_profesional, 0) NOT IN (0, v_propio) THEN
        RETURN;
      END IF;
      p_profesional := v_propio;
    END IF;
  END IF;
  INSERT INTO fichas_generadas (rda_nombre, usu_id, ficgen_fecemi, ficgen_motivo)
  VALUES (p_red::citext, v_usuario, current_date, 'R')
  RETURNING ficgen_id INTO v_id;
  INSERT INTO detalle_fichas_generadas (ficgen_id, ficha_paciente)
  SELECT v_id, f.ficha_paciente FROM ficha_paciente f
  WHERE f.rda_nombre = p_red::citext
    AND (coalesce(p_profesional, 0) = 0 AND coalesce(p_centro, 0) = 0
         OR EXISTS (SELECT 1 FROM consultas_paciente c
                    WHERE c.ficha_paciente = f.ficha_paciente
                      AND (coalesce(p_profesional, 0) = 0
                           OR c.codigo_profesional = p_profesional)
                      AND (coalesce(p_centro, 0) = 0 OR c.codigo_centro = p_centro)))
  ORDER BY f.ficha_paciente;
  IF NOT FOUND THEN
    DELETE FROM fichas_generadas WHERE ficgen_id = v_id;
    RETURN;
  END IF;
  RETURN QUERY SELECT v_id;
END
$$;
