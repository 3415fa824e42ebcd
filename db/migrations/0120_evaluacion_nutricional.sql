-- The nutrition evaluation of a consultation: one row per patient, measurement date and
-- professional, and the lookup lists its drop-down boxes offer.
--
-- Activity, digestion, consumption frequencies and the measurement values are each network's
-- own lists (its professionals edit them in "PARÁMETROS NUTRICIONALES"): every network starts
-- with the lists below and changes them without touching another's. Codes come from a
-- sequence, so two workstations adding at once never draw the same one. Alcohol and tobacco
-- are the record's own catalogues (consumo_oh, tabaco); food allergies are a fixed catalogue
-- shared by every network, read-only to the program's users.

CREATE TABLE alergias_alimentarias (
  codigo_alergia integer PRIMARY KEY,
  nombre_alergia text NOT NULL UNIQUE
);
INSERT INTO alergias_alimentarias VALUES
  (1, 'NO REFIERE'), (2, 'INTOLERANCIA A LA LACTOSA'), (3, 'PROTEÍNA DE LECHE DE VACA'),
  (4, 'GLUTEN (ENFERMEDAD CELÍACA)'), (5, 'HUEVO'), (6, 'MANÍ'), (7, 'FRUTOS SECOS'),
  (8, 'PESCADOS'), (9, 'MARISCOS'), (10, 'SOYA'), (11, 'FRUTAS'), (12, 'OTRA');
GRANT SELECT ON alergias_alimentarias TO tv_usuarios;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON alergias_alimentarias FROM tv_usuarios;

CREATE TABLE actividad (
  codigo_actividad integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  nombre_actividad text NOT NULL,
  rda_nombre citext NOT NULL
);
CREATE TABLE digestion (
  codigo_digestion integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  nombre_digestion text NOT NULL,
  rda_nombre citext NOT NULL
);
CREATE TABLE frecuencias_de_consumo (
  codigo_frecuencia integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  nombre_frecuencia text NOT NULL,
  rda_nombre citext NOT NULL
);
-- The name is the value itself, as the evaluation shows and stores it ("75", "1,5").
CREATE TABLE valores_de_medidas (
  codigo_medida integer GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
  nombre_medida text NOT NULL,
  rda_nombre citext NOT NULL
);
CREATE INDEX actividad_red ON actividad (rda_nombre, nombre_actividad);
CREATE INDEX digestion_red ON digestion (rda_nombre, nombre_digestion);
CREATE INDEX frecuencias_de_consumo_red ON frecuencias_de_consumo (rda_nombre, nombre_frecuencia);
CREATE INDEX valores_de_medidas_red ON valores_de_medidas (rda_nombre, nombre_medida);

-- The lists a network starts with: what a Chilean nutrition consultation records. Runs with
-- its owner's rights, since a network is created before anybody belongs to it.
CREATE FUNCTION tv_siembra_listas_nutricionales(p_red citext)
RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = public, pg_temp AS $$
  INSERT INTO actividad (nombre_actividad, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'SEDENTARIA', 'LIVIANA', 'MODERADA', 'INTENSA', 'DEPORTISTA DE ALTO RENDIMIENTO']) n;
  INSERT INTO digestion (nombre_digestion, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'NORMAL', 'ESTREÑIMIENTO', 'DIARREA', 'DISTENSIÓN ABDOMINAL', 'PIROSIS (ACIDEZ)',
    'REFLUJO GASTROESOFÁGICO', 'NÁUSEAS', 'DISPEPSIA']) n;
  INSERT INTO frecuencias_de_consumo (nombre_frecuencia, rda_nombre)
  SELECT n, p_red FROM unnest(ARRAY[
    'NUNCA', 'MENOS DE 1 VEZ AL MES', '1 A 3 VECES AL MES', '1 VEZ A LA SEMANA',
    '2 A 4 VECES POR SEMANA', '5 A 6 VECES POR SEMANA', '1 VEZ AL DÍA',
    '2 O MÁS VECES AL DÍA']) n;
  -- Whole values for weights, heights, indexes and circumferences; halves up to 25,5 for
  -- water (litres) and skinfolds.
  INSERT INTO valores_de_medidas (nombre_medida, rda_nombre)
  SELECT v::text, p_red FROM generate_series(1, 300) v
  UNION ALL
  SELECT replace(to_char(v + 0.5, 'FM990.0'), '.', ','), p_red FROM generate_series(0, 25) v;
$$;
REVOKE ALL ON FUNCTION tv_siembra_listas_nutricionales(citext) FROM PUBLIC, tv_usuarios;

CREATE FUNCTION tv_red_nueva_con_listas_nutricionales()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
  PERFORM tv_siembra_listas_nutricionales(NEW.rda_nombre);
  RETURN NEW;
END
$$;
REVOKE ALL ON FUNCTION tv_red_nueva_con_listas_nutricionales() FROM PUBLIC, tv_usuarios;
CREATE TRIGGER redes_listas_nutricionales AFTER INSERT ON redes_de_atencion
  FOR EACH ROW EXECUTE FUNCTION tv_red_nueva_con_listas_nutricionales();
SELECT tv_siembra_listas_nutricionales(rda_nombre) FROM redes_de_atencion;

-- The evaluation. The measurements are texts as shown (a value picked from a list, or typed);
-- the habits and food groups are codes of the lists above.
CREATE TABLE consultas_paciente_nutricionales (
  ficha_paciente integer NOT NULL REFERENCES ficha_paciente (ficha_paciente),
  fecha_consulta date NOT NULL,
  codigo_profesional integer NOT NULL,
  codigo_centro integer NOT NULL,
  peso text NOT NULL,
  estatura text NOT NULL,
  imc text NOT NULL,
  peso_habitual text NOT NULL,
  peso_minimo_aceptable text NOT NULL,
  peso_ideal text NOT NULL,
  peso_maximo_aceptable text NOT NULL,
  circunferencia_de_cintura text NOT NULL,
  circunferencia_braquial text NOT NULL,
  pliegue_bicipital text NOT NULL,
  pliegue_tricipital text NOT NULL,
  pliegue_subescapular text NOT NULL,
  pliegue_suprailiaco text NOT NULL,
  alcohol integer NOT NULL REFERENCES consumo_oh (codigo_oh),
  tabaco integer NOT NULL REFERENCES tabaco (codigo_tabaco),
  agua text NOT NULL,
  alergia integer NOT NULL REFERENCES alergias_alimentarias (codigo_alergia),
  digestion integer NOT NULL REFERENCES digestion (codigo_digestion),
  actividad integer NOT NULL REFERENCES actividad (codigo_actividad),
  frutas integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  verduras integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  lacteos integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  legumbres integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  carnes integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  embutidos integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  azucar integer NOT NULL REFERENCES frecuencias_de_consumo (codigo_frecuencia),
  PRIMARY KEY (ficha_paciente, fecha_consulta, codigo_profesional)
);

-- The professional a login is in the network of a patient's record (none for a login that is
-- no professional there).
CREATE FUNCTION tv_profesional_en_ficha(p_login citext, p_ficha integer)
RETURNS integer
LANGUAGE sql STABLE AS $$
  SELECT v.codigo_profesional FROM vusuariosprofesionales v
  JOIN ficha_paciente f ON f.rda_nombre = v.rda_nombre
  WHERE f.ficha_paciente = p_ficha AND v.login = p_login
  ORDER BY v.profesional_activo DESC, v.codigo_profesional
  LIMIT 1;
$$;

-- Saves the evaluation of the record's patient for that date under the session's professional:
-- a new row, or the one already there for the same key rewritten (the centre becomes the one
-- given). The login argument counts only for a role that is no program user (the installer,
-- the tests' own connection); a program user always saves as himself.
CREATE FUNCTION sp_grabaconsultanutricional(
    p_login text, p_ficha integer, p_fecha date, p_centro integer,
    p_peso text, p_estatura text, p_imc text, p_peso_habitual text,
    p_peso_minimo_aceptable text, p_peso_ideal text, p_peso_maximo_aceptable text,
    p_circunferencia_de_cintura text, p_circunferencia_braquial text,
    p_pliegue_bicipital text, p_pliegue_tricipital text, p_pliegue_subescapular text,
    p_pliegue_suprailiaco text, p_agua text,
    p_alcohol integer, p_tabaco integer, p_alergia integer, p_digestion integer,
    p_actividad integer, p_frutas integer, p_verduras integer, p_lacteos integer,
    p_legumbres integer, p_carnes integer, p_embutidos integer, p_azucar integer)
RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_profesional integer :=
    tv_profesional_en_ficha(COALESCE(tv_login(), p_login::citext), p_ficha);
BEGIN
  IF v_profesional IS NULL THEN
    RAISE EXCEPTION 'Solo un profesional de la red del paciente puede grabar su evaluación nutricional.'
      USING ERRCODE = 'TV001';
  END IF;
  INSERT INTO consultas_paciente_nutricionales AS c (
    ficha_paciente, fecha_consulta, codigo_profesional, codigo_centro,
    peso, estatura, imc, peso_habitual, peso_minimo_aceptable, peso_ideal,
    peso_maximo_aceptable, circunferencia_de_cintura, circunferencia_braquial,
    pliegue_bicipital, pliegue_tricipital, pliegue_subescapular, pliegue_suprailiaco,
    alcohol, tabaco, agua, alergia, digestion, actividad,
    frutas, verduras, lacteos, legumbres, carnes, embutidos, azucar)
  VALUES (
    p_ficha, p_fecha, v_profesional, p_centro,
    p_peso, p_estatura, p_imc, p_peso_habitual, p_peso_minimo_aceptable, p_peso_ideal,
    p_peso_maximo_aceptable, p_circunferencia_de_cintura, p_circunferencia_braquial,
    p_pliegue_bicipital, p_pliegue_tricipital, p_pliegue_subescapular, p_pliegue_suprailiaco,
    p_alcohol, p_tabaco, p_agua, p_alergia, p_digestion, p_actividad,
    p_frutas, p_verduras, p_lacteos, p_legumbres, p_carnes, p_embutidos, p_azucar)
  ON CONFLICT (ficha_paciente, fecha_consulta, codigo_profesional) DO UPDATE SET
    codigo_centro = EXCLUDED.codigo_centro,
    peso = EXCLUDED.peso, estatura = EXCLUDED.estatura, imc = EXCLUDED.imc,
    peso_habitual = EXCLUDED.peso_habitual,
    peso_minimo_aceptable = EXCLUDED.peso_minimo_aceptable,
    peso_ideal = EXCLUDED.peso_ideal,
    peso_maximo_aceptable = EXCLUDED.peso_maximo_aceptable,
    circunferencia_de_cintura = EXCLUDED.circunferencia_de_cintura,
    circunferencia_braquial = EXCLUDED.circunferencia_braquial,
    pliegue_bicipital = EXCLUDED.pliegue_bicipital,
    pliegue_tricipital = EXCLUDED.pliegue_tricipital,
    pliegue_subescapular = EXCLUDED.pliegue_subescapular,
    pliegue_suprailiaco = EXCLUDED.pliegue_suprailiaco,
    alcohol = EXCLUDED.alcohol, tabaco = EXCLUDED.tabaco, agua = EXCLUDED.agua,
    alergia = EXCLUDED.alergia, digestion = EXCLUDED.digestion,
    actividad = EXCLUDED.actividad, frutas = EXCLUDED.frutas,
    verduras = EXCLUDED.verduras, lacteos = EXCLUDED.lacteos,
    legumbres = EXCLUDED.legumbres, carnes = EXCLUDED.carnes,
    embutidos = EXCLUDED.embutidos, azucar = EXCLUDED.azucar;
  RETURN v_profesional;
END
$$;

-- ---- Row security ------------------------------------------------------------------------------
-- The lists: read by the network, changed by whoever may open their editor in it.
CREATE FUNCTION tv_edita_listas_nutricionales(p_red citext)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT p_red = ANY (tv_redes())
     AND COALESCE(sp_nivelenformulario(tv_login()::text, 'FRtablas'), 0) > 0;
$$;

DO $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['actividad', 'digestion', 'frecuencias_de_consumo',
                           'valores_de_medidas']
  LOOP
    EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t);
    EXECUTE format('CREATE POLICY lee ON %I FOR SELECT TO tv_usuarios '
                   'USING (rda_nombre = ANY (tv_redes()))', t);
    EXECUTE format('CREATE POLICY agrega ON %I FOR INSERT TO tv_usuarios '
                   'WITH CHECK (tv_edita_listas_nutricionales(rda_nombre))', t);
    EXECUTE format('CREATE POLICY cambia ON %I FOR UPDATE TO tv_usuarios '
                   'USING (tv_edita_listas_nutricionales(rda_nombre)) '
                   'WITH CHECK (tv_edita_listas_nutricionales(rda_nombre))', t);
    EXECUTE format('CREATE POLICY borra ON %I FOR DELETE TO tv_usuarios '
                   'USING (tv_edita_listas_nutricionales(rda_nombre))', t);
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I TO tv_usuarios', t);
  END LOOP;
END
$$;

-- The evaluations: read (and removed with their record) within the patient's network; written
-- only by a professional of that network under his own code, at one of its centres.
CREATE FUNCTION tv_escribe_evaluacion_nutricional(p_ficha integer, p_profesional integer,
                                                  p_centro integer)
RETURNS boolean
LANGUAGE sql STABLE AS $$
  SELECT EXISTS (SELECT 1 FROM ficha_paciente f WHERE f.ficha_paciente = p_ficha)
     AND p_profesional = tv_profesional_en_ficha(tv_login(), p_ficha)
     AND p_centro = ANY (tv_centros());
$$;

ALTER TABLE consultas_paciente_nutricionales ENABLE ROW LEVEL SECURITY;
CREATE POLICY lee ON consultas_paciente_nutricionales FOR SELECT TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = consultas_paciente_nutricionales.ficha_paciente));
CREATE POLICY borra ON consultas_paciente_nutricionales FOR DELETE TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = consultas_paciente_nutricionales.ficha_paciente));
CREATE POLICY agrega ON consultas_paciente_nutricionales FOR INSERT TO tv_usuarios
  WITH CHECK (tv_escribe_evaluacion_nutricional(ficha_paciente, codigo_profesional,
                                                codigo_centro));
CREATE POLICY cambia ON consultas_paciente_nutricionales FOR UPDATE TO tv_usuarios
  USING (codigo_profesional = tv_profesional_en_ficha(tv_login(), ficha_paciente))
  WITH CHECK (tv_escribe_evaluacion_nutricional(ficha_paciente, codigo_profesional,
                                                codigo_centro));
GRANT SELECT, INSERT, UPDATE, DELETE ON consultas_paciente_nutricionales TO tv_usuarios;

REVOKE ALL ON FUNCTION tv_profesional_en_ficha(citext, integer),
  sp_grabaconsultanutricional(text, integer, date, integer, text, text, text, text, text, text,
                              text, text, text, text, text, text, text, text, integer, integer,
                              integer, integer, integer, integer, integer, integer, integer,
                              integer, integer, integer),
  tv_edita_listas_nutricionales(citext),
  tv_escribe_evaluacion_nutricional(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION tv_profesional_en_ficha(citext, integer),
  sp_grabaconsultanutricional(text, integer, date, integer, text, text, text, text, text, text,
                              text, text, text, text, text, text, text, text, integer, integer,
                              integer, integer, integer, integer, integer, integer, integer,
                              integer, integer, integer),
  tv_edita_listas_nutricionales(citext),
  tv_escribe_evaluacion_nutricional(integer, integer, integer) TO tv_usuarios;
