-- The record's and the day list's reads keep a plan for the whole session. Written in SQL they
-- were folded into each statement and planned at every call, under the row rules of every table
-- they read: planning took most of their time (a patient's payment forms 1.5 of 2.4 ms, the
-- newest consultation 0.8 of 1.1 ms, the GES problems and allergies 0.4 of 0.5 ms), and a record
-- opens and saves with six of them. Each reads by one record, patient or professional's day, a
-- plan that fits every value, so after its first calls the server keeps one for the session
-- (it still plans for the values given whenever that would read less). Same queries, same rows.

CREATE OR REPLACE FUNCTION sp_comohapagadoelpaciente(p_rut integer, p_ficha integer,
                                                     p_profesional integer)
RETURNS TABLE("FECHA" date, "HORA" text, "FORMA DE PAGO" text, "Actualizacion_prevision" date,
              "CODIGO" integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT l.fecha_lista, to_char(l.hora, 'HH24:MI'), s.setfdp_nombre,
           coalesce(fp.actualizacion_prevision, date '1900-01-01'), s.id
    FROM ficha_paciente fp
    JOIN lista_de_espera l
      -- What the conditions below already ask, said so that the two indexes find it.
      ON ((l.ficha_paciente = p_ficha AND l.ficha_paciente > 0)
          OR (p_rut > 0 AND l.rut = p_rut AND l.rut > 0))
     AND (l.ficha_paciente = fp.ficha_paciente OR (fp.rut_paciente > 0 AND l.rut = fp.rut_paciente))
     AND (coalesce(l.rut, 0) <= 0 OR l.rut = fp.rut_paciente)
     AND (coalesce(l.ficha_paciente, 0) <= 0 OR l.ficha_paciente = fp.ficha_paciente)
    JOIN centros_de_salud c ON c.codigo_centro = l.codigo_centro AND c.rda_nombre = fp.rda_nombre
    JOIN set_formasdepago s ON s.id = l.codigo_prevision AND s.setfdp_login = fp.login_paciente
    WHERE fp.ficha_paciente = p_ficha AND fp.rut_paciente = p_rut
      AND coalesce(l.codigo_estado, 0) <> 9
      AND (coalesce(p_profesional, 0) <= 0 OR l.codigo_profesional = p_profesional)
    ORDER BY l.fecha_lista DESC, l.hora DESC, l.id DESC;
END
$$;

CREATE OR REPLACE FUNCTION tv_ultima_consulta_de_la_ficha(p_ficha integer, p_rda text)
RETURNS TABLE(fecha_consulta timestamp without time zone, anamnesis text, examen_fisico text,
              indicaciones text, diagnostico text, motivo text, temperatura_axilar text,
              presion_arterial text, hgt text, pulso text, saturometria text, peso numeric,
              talla numeric, imc numeric, version integer, con_licencia boolean)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT u.fecha_consulta, d.*
    FROM (SELECT c.fecha_consulta
          FROM consultas_paciente c
          JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                               AND f.rda_nombre = p_rda::citext
          WHERE c.ficha_paciente = p_ficha
          ORDER BY c.fecha_consulta DESC
          LIMIT 1) u
    CROSS JOIN LATERAL tv_consulta_de_la_ficha(p_ficha, u.fecha_consulta, p_rda) d;
END
$$;

CREATE OR REPLACE FUNCTION sp_traefichaysusconsultas(p_ficha integer, p_rda text)
RETURNS TABLE("Fecha" text, "Profesional" text, codigo_profesional integer,
              fecha_consulta timestamp without time zone, codigo_centro integer, "Centro" text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT to_char(c.fecha_consulta, 'DD/MM/YYYY HH24:MI:SS'),
           coalesce(p.nombre_profesional, ''), c.codigo_profesional, c.fecha_consulta,
           c.codigo_centro, coalesce(ce.nombre_centro, '')
    FROM consultas_paciente c
    JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
    LEFT JOIN profesionales p ON p.codigo_profesional = c.codigo_profesional
    LEFT JOIN centros_de_salud ce ON ce.codigo_centro = c.codigo_centro
    WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext
    ORDER BY c.fecha_consulta DESC;
END
$$;

CREATE OR REPLACE FUNCTION sp_traeGESpaciente(p_rut integer, p_rda text)
RETURNS TABLE(codigo_ges integer, "Problema GES" text, id bigint, "Onco" text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT gp.codigo_ges, g.nombre_ges, gp.id, g.oncologico
    FROM ges_paciente gp
    JOIN problemas_ges g ON g.codigo_ges = gp.codigo_ges
    JOIN ficha_paciente f ON f.ficha_paciente = gp.ficha_paciente
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY gp.id;
END
$$;

CREATE OR REPLACE FUNCTION sp_traealergiaspaciente(p_rut integer, p_rda text)
RETURNS TABLE(alergia text, "Descripción" text, id bigint)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT ap.identificador_alergia, a.descripcion, ap.id
    FROM alergias_paciente ap
    JOIN alergias a ON a.identificador_alergia = ap.identificador_alergia
    JOIN ficha_paciente f ON f.ficha_paciente = ap.ficha_paciente
    WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
    ORDER BY ap.id;
END
$$;

CREATE OR REPLACE FUNCTION sp_traeimcconsultas(p_ficha integer, p_rda text)
RETURNS TABLE(fecha_consulta timestamp without time zone, imc numeric)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT u.fecha_consulta, u.imc FROM (
      SELECT c.fecha_consulta, c.imc
      FROM consultas_paciente c JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
      WHERE c.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext AND c.imc > 0
      ORDER BY c.fecha_consulta DESC
      LIMIT 12) u
    ORDER BY u.fecha_consulta;
END
$$;

CREATE OR REPLACE FUNCTION sp_traelistadeesperafull(p_centro integer, p_profesional integer,
                                                    p_fecha date)
RETURNS TABLE(id integer, codigo_centro integer, codigo_profesional integer, fecha_lista date,
              hora text, ficha_paciente integer, nombre_paciente text, tipo_paciente text,
              codigo_prevision integer, nombre_prevision text, codigo_estado integer,
              nombre_estado text, codigo_color integer, motivo text, revision_medico text,
              nombre_revision text, valor numeric, email text, codigo_prestacion text,
              nombre_prestacion text, bono text, fono text, rut integer, vrut text,
              es_bono_electronico integer, referido_por text, hora_llegada text,
              temperatura_axilar text, hgt numeric, presion_arterial text, pulso numeric,
              saturometria text, peso numeric, talla numeric, imc text,
              minutos_de_duracion integer)
LANGUAGE plpgsql STABLE SET plan_cache_mode = auto AS $$
#variable_conflict use_column
BEGIN
  RETURN QUERY
    SELECT l.id, l.codigo_centro, l.codigo_profesional, l.fecha_lista,
           to_char(l.hora, 'HH24:MI'), l.ficha_paciente, coalesce(l.nombre_paciente, ''),
           coalesce(l.tipo_paciente, ''), coalesce(l.codigo_prevision, 0),
           coalesce((SELECT f.setfdp_nombre FROM set_formasdepago f
                     WHERE f.id = l.codigo_prevision), ''),
           coalesce(l.codigo_estado, 0), coalesce(e.nombre_estado, ''),
           coalesce(e.codigo_color, 16777215), coalesce(l.motivo, ''),
           coalesce(l.revision_medico, ''), coalesce(r.nombre_revision, ''),
           coalesce(l.valor, 0), coalesce(l.email, ''), coalesce(l.codigo_prestacion, ''),
           coalesce(nullif(l.nombre_prestacion, ''), p.nombre_prestacion, ''),
           coalesce(l.bono, ''), coalesce(l.fono, ''), coalesce(l.rut, 0), coalesce(l.vrut, ''),
           coalesce(l.es_bono_electronico, 0)::integer, coalesce(l.referido_por, ''),
           coalesce(to_char(l.hora_llegada, 'HH24:MI:SS'), ''),
           coalesce(l.temperatura_axilar, ''), coalesce(l.hgt, 0),
           coalesce(l.presion_arterial, ''), coalesce(l.pulso, 0), coalesce(l.saturometria, ''),
           coalesce(l.peso, 0), coalesce(l.talla, 0), coalesce(l.imc, ''),
           coalesce(h.minutos_de_duracion, -1)
    FROM lista_de_espera l
    LEFT JOIN estado_lista_espera e ON e.codigo_estado = l.codigo_estado
    LEFT JOIN revisiones_medico r ON r.revision_medico = l.revision_medico
    LEFT JOIN prestaciones p ON p.codigo_prestacion::text = l.codigo_prestacion
    LEFT JOIN horas_medicas h
      ON h.codigo_centro = l.codigo_centro AND h.codigo_profesional = l.codigo_profesional
     AND h.fecha_agenda = l.fecha_lista AND h.hora_medica = l.hora
    WHERE l.codigo_centro = p_centro AND l.codigo_profesional = p_profesional
      AND l.fecha_lista = p_fecha
    ORDER BY l.hora, l.id;
END
$$;
