-- A consultation's save writes its row once: the header, the vital signs and the five texts in
-- one INSERT or UPDATE, so the row's triggers (storage accounting, version, history, the
-- author's check) run once per save instead of seven times. Who may save it is decided in one
-- place for both the header-only save and the whole one.

-- Whether the session may save this consultation now: 1 yes (existe tells whether the row is
-- already there, and it stays locked until the transaction ends), 0 not his, 2 changed since
-- it was read (the version given is not the row's).
CREATE FUNCTION tv_consulta_grabable(p_ficha integer, p_fecha timestamp, p_profesional integer,
                                     p_login citext, p_version integer,
                                     OUT grabable integer, OUT existe boolean)
LANGUAGE plpgsql AS $$
DECLARE
  v_autor integer;
  v_version integer;
  v_sesion boolean := tv_login() IS NOT NULL;
BEGIN
  SELECT c.codigo_profesional, c.version INTO v_autor, v_version FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
  FOR UPDATE;
  existe := FOUND;
  IF existe THEN
    IF v_sesion AND (v_autor IS NULL OR v_autor NOT IN (SELECT tv_profesionales_de_sesion()))
       OR NOT v_sesion AND NOT EXISTS (
         SELECT 1 FROM vusuariosprofesionales v
         JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
         WHERE f.ficha_paciente = p_ficha AND v.login = p_login
           AND v.codigo_profesional = v_autor) THEN
      grabable := 0;
    ELSIF v_version IS DISTINCT FROM p_version THEN
      grabable := 2;
    ELSE
      grabable := 1;
    END IF;
  ELSIF v_sesion AND (p_profesional IS NULL
                      OR p_profesional NOT IN (SELECT tv_profesionales_de_sesion())) THEN
    grabable := 0;
  ELSE
    grabable := 1;
  END IF;
END;
$$;
REVOKE ALL ON FUNCTION tv_consulta_grabable(integer, timestamp, integer, citext, integer)
  FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_consulta_grabable(integer, timestamp, integer, citext, integer)
  TO tv_usuarios;

-- Later statements of the same save (the memo procedures) may follow on this consultation;
-- who saves is kept for the history when the session is no program user.
CREATE FUNCTION tv_consulta_grabada(p_ficha integer, p_fecha timestamp, p_login citext)
RETURNS void
LANGUAGE sql AS $$
  SELECT set_config('tervalon.consulta_autorizada',
                    p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS'), true);
  SELECT set_config('tervalon.login', coalesce(p_login::text, ''), true);
$$;
REVOKE ALL ON FUNCTION tv_consulta_grabada(integer, timestamp, citext) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_consulta_grabada(integer, timestamp, citext) TO tv_usuarios;

CREATE OR REPLACE FUNCTION sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp,
                                                    p_profesional integer, p_centro integer,
                                                    p_rut integer, p_vrut text, p_nombre text,
                                                    p_login text, p_version integer)
RETURNS TABLE (grabada integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  g record;
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  g := tv_consulta_grabable(p_ficha, p_fecha, p_profesional, v_login, p_version);
  IF g.grabable <> 1 THEN
    RETURN QUERY SELECT g.grabable;
    RETURN;
  END IF;
  IF g.existe THEN
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = v_login
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, v_login);
  END IF;
  PERFORM tv_consulta_grabada(p_ficha, p_fecha, v_login);
  RETURN QUERY SELECT 1;
END;
$$;

CREATE OR REPLACE FUNCTION tv_graba_consulta_completa(
  p_ficha integer, p_fecha timestamp, p_profesional integer, p_centro integer, p_rut integer,
  p_vrut text, p_nombre text, p_login text, p_version integer, p_temperatura text,
  p_hgt text, p_presion text, p_pulso text, p_saturometria text, p_peso numeric,
  p_talla numeric, p_imc numeric, p_rda text, p_anamnesis text, p_examen_fisico text,
  p_indicaciones text, p_diagnostico text, p_motivo text)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_login citext := tv_login_de_sesion(p_login);
  g record;
  -- The vital signs go only into a record of the network the user is working in.
  v_signos boolean := EXISTS (SELECT 1 FROM ficha_paciente f
                              WHERE f.ficha_paciente = p_ficha
                                AND f.rda_nombre = p_rda::citext);
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  g := tv_consulta_grabable(p_ficha, p_fecha, p_profesional, v_login, p_version);
  IF g.grabable <> 1 THEN
    RETURN g.grabable;
  END IF;
  IF g.existe THEN
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = v_login,
        temperatura_axilar = CASE WHEN v_signos THEN p_temperatura ELSE c.temperatura_axilar END,
        hgt = CASE WHEN v_signos THEN p_hgt ELSE c.hgt END,
        presion_arterial = CASE WHEN v_signos THEN p_presion ELSE c.presion_arterial END,
        pulso = CASE WHEN v_signos THEN p_pulso ELSE c.pulso END,
        saturometria = CASE WHEN v_signos THEN p_saturometria ELSE c.saturometria END,
        peso = CASE WHEN v_signos THEN p_peso ELSE c.peso END,
        talla = CASE WHEN v_signos THEN p_talla ELSE c.talla END,
        imc = CASE WHEN v_signos THEN p_imc ELSE c.imc END,
        anamnesis = p_anamnesis, examen_fisico = p_examen_fisico,
        indicaciones = p_indicaciones, diagnostico = p_diagnostico, motivo = p_motivo
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login, temperatura_axilar, hgt,
                                    presion_arterial, pulso, saturometria, peso, talla, imc,
                                    anamnesis, examen_fisico, indicaciones, diagnostico, motivo)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, v_login,
            CASE WHEN v_signos THEN p_temperatura END, CASE WHEN v_signos THEN p_hgt END,
            CASE WHEN v_signos THEN p_presion END, CASE WHEN v_signos THEN p_pulso END,
            CASE WHEN v_signos THEN p_saturometria END, CASE WHEN v_signos THEN p_peso END,
            CASE WHEN v_signos THEN p_talla END, CASE WHEN v_signos THEN p_imc END,
            p_anamnesis, p_examen_fisico, p_indicaciones, p_diagnostico, p_motivo);
  END IF;
  PERFORM tv_consulta_grabada(p_ficha, p_fecha, v_login);
  RETURN 1;
END;
$$;
