-- Saving a consultation: its row, its vital signs and its five texts under one key (the
-- record and the consultation's date and time), and the reservation it attended.
--
-- Only the consultation's author changes an existing one: sp_grabaconsultapaciente answers 0
-- and writes nothing when the row exists under a professional other than the login's. When
-- it accepts, it marks the key as cleared for the rest of the transaction; the vital-signs
-- and text procedures write only a key so cleared, so they cannot be used alone to change
-- someone else's consultation.

CREATE FUNCTION consulta_autorizada(p_ficha integer, p_fecha timestamp) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(current_setting('tervalon.consulta_autorizada', true), '')
       <> p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS') THEN
    RAISE EXCEPTION 'consulta % % no autorizada en esta transacción', p_ficha, p_fecha;
  END IF;
END;
$$;

CREATE FUNCTION sp_grabaconsultapaciente(p_ficha integer, p_fecha timestamp,
                                         p_profesional integer, p_centro integer,
                                         p_rut integer, p_vrut text, p_nombre text,
                                         p_login text)
RETURNS TABLE (grabada integer)
LANGUAGE plpgsql AS $$
DECLARE
  v_autor integer;
BEGIN
  PERFORM set_config('tervalon.consulta_autorizada', '', true);
  SELECT c.codigo_profesional INTO v_autor FROM consultas_paciente c
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
  FOR UPDATE;
  IF FOUND THEN
    IF NOT EXISTS (SELECT 1 FROM vusuariosprofesionales v
                   JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
                   WHERE f.ficha_paciente = p_ficha AND v.login = p_login::citext
                     AND v.codigo_profesional = v_autor) THEN
      RETURN QUERY SELECT 0;
      RETURN;
    END IF;
    UPDATE consultas_paciente c
    SET codigo_centro = p_centro, rut_paciente = p_rut, vrut_paciente = p_vrut,
        nombre_paciente = p_nombre, login = p_login
    WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha;
  ELSE
    INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional,
                                    codigo_centro, rut_paciente, vrut_paciente,
                                    nombre_paciente, login)
    VALUES (p_ficha, p_fecha, p_profesional, p_centro, p_rut, p_vrut, p_nombre, p_login);
  END IF;
  PERFORM set_config('tervalon.consulta_autorizada',
                     p_ficha || '|' || to_char(p_fecha, 'YYYY-MM-DD HH24:MI:SS'), true);
  RETURN QUERY SELECT 1;
END;
$$;

-- The first five are kept as typed ("120/80", "36,5"); weight, height and BMI are numbers.
CREATE FUNCTION sp_grabasignosvitalesconsulta(p_ficha integer, p_fecha timestamp,
                                              p_temperatura text, p_hgt text,
                                              p_presion text, p_pulso text,
                                              p_saturometria text, p_peso numeric,
                                              p_talla numeric, p_imc numeric, p_rda text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM consulta_autorizada(p_ficha, p_fecha);
  UPDATE consultas_paciente c
  SET temperatura_axilar = p_temperatura, hgt = p_hgt, presion_arterial = p_presion,
      pulso = p_pulso, saturometria = p_saturometria, peso = p_peso, talla = p_talla,
      imc = p_imc
  WHERE c.ficha_paciente = p_ficha AND c.fecha_consulta = p_fecha
    AND EXISTS (SELECT 1 FROM ficha_paciente f
                WHERE f.ficha_paciente = p_ficha AND f.rda_nombre = p_rda::citext);
END;
$$;

-- One text of the consultation; the last argument is kept for the callers and unused.
CREATE FUNCTION graba_memo_consulta(p_columna text, p_ficha integer, p_fecha timestamp,
                                    p_memo text)
RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM consulta_autorizada(p_ficha, p_fecha);
  -- The column is one of five fixed names chosen by the callers below, never user text.
  EXECUTE format('UPDATE consultas_paciente SET %I = $1 '
                 'WHERE ficha_paciente = $2 AND fecha_consulta = $3', p_columna)
    USING p_memo, p_ficha, p_fecha;
END;
$$;

CREATE FUNCTION sp_grabamemoconsultas(p_ficha integer, p_fecha timestamp, p_memo text,
                                      p_otro integer) RETURNS void
LANGUAGE sql AS $$ SELECT graba_memo_consulta('anamnesis', p_ficha, p_fecha, p_memo); $$;
CREATE FUNCTION sp_grabamemoexamenfisico(p_ficha integer, p_fecha timestamp, p_memo text,
                                         p_otro integer) RETURNS void
LANGUAGE sql AS $$ SELECT graba_memo_consulta('examen_fisico', p_ficha, p_fecha, p_memo); $$;
CREATE FUNCTION sp_grabamemoindicaciones(p_ficha integer, p_fecha timestamp, p_memo text,
                                         p_otro integer) RETURNS void
LANGUAGE sql AS $$ SELECT graba_memo_consulta('indicaciones', p_ficha, p_fecha, p_memo); $$;
CREATE FUNCTION sp_grabamemodiagnostico(p_ficha integer, p_fecha timestamp, p_memo text,
                                        p_otro integer) RETURNS void
LANGUAGE sql AS $$ SELECT graba_memo_consulta('diagnostico', p_ficha, p_fecha, p_memo); $$;
CREATE FUNCTION sp_grabamemomotivo(p_ficha integer, p_fecha timestamp, p_memo text,
                                   p_otro integer) RETURNS void
LANGUAGE sql AS $$ SELECT graba_memo_consulta('motivo', p_ficha, p_fecha, p_memo); $$;

-- The reservation attended (state 4, "ATENDIDO"). The hour is the opener's and not checked.
CREATE FUNCTION sp_actualizalistaesperacomoatendida(p_hora text, p_id integer)
RETURNS void
LANGUAGE sql AS $$
  UPDATE lista_de_espera SET codigo_estado = 4 WHERE id = p_id;
$$;
