-- The clinical record in fewer round trips: the patient row comes with its sick-leave count,
-- the consultation chosen comes whole (texts, vital signs, version, sick-leave hint) in one
-- row, and a consultation is stored with its vital signs and texts by one call.
--
-- All run as the caller (no SECURITY DEFINER): the row policies narrow them exactly as they
-- narrow the statements they replace, and each reads through the same functions and tables.

-- The patient row of a RUT in the network, as sp_traedatospaciente answers it (and logging
-- the reading as it does), with how many sick-leave certificates its record holds.
CREATE FUNCTION tv_ficha_del_paciente(p_rut integer, p_rda text)
RETURNS TABLE (login_paciente text, nombre_paciente text, nombre_social text,
               fecnac_paciente date, direccion_paciente text, nombre_comuna text,
               nombre_ocupacion text, ficha_historica text, email_paciente text,
               telefono1_paciente text, telefono2_paciente text, ficha_paciente integer,
               fecing_paciente date, rda_ficha integer, antecedentes text, gestaciones integer,
               partos integer, abortos integer, foto text, tipo_de_sangre text,
               codigo_prevision integer, sexo text, codigo_ecivil integer, reg_numero integer,
               codigo_tabaco integer, codigo_oh integer, version integer,
               licencias integer)
LANGUAGE sql VOLATILE AS $$
  SELECT d.*,
         (SELECT count(*) FROM licencias_consulta l
          WHERE l.ficha_paciente = d.ficha_paciente)::integer
  FROM sp_traedatospaciente(p_rut, p_rda) d;
$$;

-- One consultation of a record in the network: its five texts and vital signs (null where the
-- network's record has none under that key), its version (null when there is no
-- consultation under the key) and whether its indications speak of a sick leave. Always one
-- row.
CREATE FUNCTION tv_consulta_de_la_ficha(p_ficha integer, p_fecha timestamp, p_rda text)
RETURNS TABLE (anamnesis text, examen_fisico text, indicaciones text, diagnostico text,
               motivo text, temperatura_axilar text, presion_arterial text, hgt text,
               pulso text, saturometria text, peso numeric, talla numeric, imc numeric,
               version integer, con_licencia boolean)
LANGUAGE sql STABLE AS $$
  SELECT c.anamnesis, c.examen_fisico, c.indicaciones, c.diagnostico, c.motivo,
         c.temperatura_axilar, c.presion_arterial, c.hgt, c.pulso, c.saturometria,
         c.peso, c.talla, c.imc,
         (SELECT v.version FROM consultas_paciente v
          WHERE v.ficha_paciente = p_ficha AND v.fecha_consulta = p_fecha),
         coalesce(c.indicaciones ILIKE '%licencia%', false)
  FROM (SELECT 1) uno
  LEFT JOIN (consultas_paciente c
             JOIN ficha_paciente f ON f.ficha_paciente = c.ficha_paciente
                                  AND f.rda_nombre = p_rda::citext)
    ON c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
$$;

-- A consultation stored with its vital signs and its five texts, in this order, through the
-- functions that store each. Answers what sp_grabaconsultapaciente answers (1 stored, 2
-- changed since it was loaded, anything else another professional's); only a stored row
-- gets its vital signs and texts.
CREATE FUNCTION tv_graba_consulta_completa(
    p_ficha integer, p_fecha timestamp, p_profesional integer, p_centro integer,
    p_rut integer, p_vrut text, p_nombre text, p_login text, p_version integer,
    p_temperatura text, p_hgt text, p_presion text, p_pulso text, p_saturometria text,
    p_peso numeric, p_talla numeric, p_imc numeric, p_rda text,
    p_anamnesis text, p_examen_fisico text, p_indicaciones text, p_diagnostico text,
    p_motivo text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_grabada integer;
BEGIN
  SELECT g.grabada INTO v_grabada
  FROM sp_grabaconsultapaciente(p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut,
                                p_nombre, p_login, p_version) g;
  IF v_grabada IS DISTINCT FROM 1 THEN
    RETURN coalesce(v_grabada, 0);
  END IF;
  PERFORM sp_grabasignosvitalesconsulta(p_ficha, p_fecha, p_temperatura, p_hgt, p_presion,
                                        p_pulso, p_saturometria, p_peso, p_talla, p_imc, p_rda);
  PERFORM sp_grabamemoconsultas(p_ficha, p_fecha, p_anamnesis, 0);
  PERFORM sp_grabamemoexamenfisico(p_ficha, p_fecha, p_examen_fisico, 0);
  PERFORM sp_grabamemoindicaciones(p_ficha, p_fecha, p_indicaciones, 0);
  PERFORM sp_grabamemodiagnostico(p_ficha, p_fecha, p_diagnostico, 0);
  PERFORM sp_grabamemomotivo(p_ficha, p_fecha, p_motivo, 0);
  RETURN 1;
END;
$$;
