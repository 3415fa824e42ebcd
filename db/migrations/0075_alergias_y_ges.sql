-- The patient's allergies and GES health problems, with the catalogues they are chosen from.
-- A record holds an allergy or a GES problem once: the save sends its whole list every time,
-- so a row it already holds is left as it is and a second copy of one entry is not stored.

CREATE TABLE alergias (
  identificador_alergia text PRIMARY KEY,
  descripcion text NOT NULL
);
INSERT INTO alergias VALUES
  ('PNC', 'PENICILINA Y DERIVADOS'),
  ('CEF', 'CEFALOSPORINAS'),
  ('SULF', 'SULFONAMIDAS'),
  ('AINE', 'ANTIINFLAMATORIOS NO ESTEROIDALES'),
  ('ASA', 'ÁCIDO ACETILSALICÍLICO'),
  ('DIP', 'DIPIRONA (METAMIZOL)'),
  ('YOD', 'MEDIOS DE CONTRASTE YODADOS'),
  ('LAT', 'LÁTEX'),
  ('MAR', 'MARISCOS'),
  ('MANI', 'MANÍ'),
  ('HUE', 'HUEVO'),
  ('PLV', 'PROTEÍNA DE LECHE DE VACA'),
  ('POL', 'PÓLENES'),
  ('ACA', 'ÁCAROS DEL POLVO'),
  ('HIM', 'PICADURA DE HIMENÓPTEROS (ABEJA, AVISPA)');

-- The catalogue as the allergy search lists it: the identifier, then the description.
CREATE VIEW valergias AS
  SELECT a.identificador_alergia AS alergia, a.descripcion AS "Descripción"
  FROM alergias a;

CREATE TABLE problemas_ges (
  codigo_ges integer PRIMARY KEY,
  nombre_ges text NOT NULL,
  -- "Sí" for an oncological problem, "No" otherwise.
  oncologico text NOT NULL DEFAULT 'No'
);
INSERT INTO problemas_ges VALUES
  (1, 'ENFERMEDAD RENAL CRÓNICA ETAPA 4 Y 5', 'No'),
  (2, 'CARDIOPATÍAS CONGÉNITAS OPERABLES EN MENORES DE 15 AÑOS', 'No'),
  (3, 'CÁNCER CERVICOUTERINO', 'Sí'),
  (4, 'ALIVIO DEL DOLOR Y CUIDADOS PALIATIVOS POR CÁNCER AVANZADO', 'Sí'),
  (5, 'INFARTO AGUDO DEL MIOCARDIO', 'No'),
  (6, 'DIABETES MELLITUS TIPO 1', 'No'),
  (7, 'DIABETES MELLITUS TIPO 2', 'No'),
  (8, 'CÁNCER DE MAMA EN PERSONAS DE 15 AÑOS Y MÁS', 'Sí'),
  (11, 'TRATAMIENTO QUIRÚRGICO DE CATARATAS', 'No'),
  (15, 'ESQUIZOFRENIA', 'No'),
  (18, 'VIH/SIDA', 'No'),
  (21, 'HIPERTENSIÓN ARTERIAL PRIMARIA O ESENCIAL EN PERSONAS DE 15 AÑOS Y MÁS', 'No'),
  (34, 'DEPRESIÓN EN PERSONAS DE 15 AÑOS Y MÁS', 'No'),
  (38, 'ENFERMEDAD PULMONAR OBSTRUCTIVA CRÓNICA DE TRATAMIENTO AMBULATORIO', 'No'),
  (39, 'ASMA BRONQUIAL MODERADA Y GRAVE EN MENORES DE 15 AÑOS', 'No');

CREATE TABLE alergias_paciente (
  id bigserial PRIMARY KEY,
  ficha_paciente integer NOT NULL REFERENCES ficha_paciente ON DELETE CASCADE,
  identificador_alergia text NOT NULL REFERENCES alergias,
  id_usuario integer,
  fecha_registro timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  UNIQUE (ficha_paciente, identificador_alergia)
);

CREATE TABLE ges_paciente (
  id bigserial PRIMARY KEY,
  ficha_paciente integer NOT NULL REFERENCES ficha_paciente ON DELETE CASCADE,
  codigo_ges integer NOT NULL REFERENCES problemas_ges,
  id_usuario integer,
  fecha_registro timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  UNIQUE (ficha_paciente, codigo_ges)
);

-- The allergies of the record of a RUT in one network: identifier, name, row id.
CREATE FUNCTION sp_traealergiaspaciente(p_rut integer, p_rda text)
RETURNS TABLE (alergia text, "Descripción" text, id bigint)
LANGUAGE sql STABLE AS $$
  SELECT ap.identificador_alergia, a.descripcion, ap.id
  FROM alergias_paciente ap
  JOIN alergias a ON a.identificador_alergia = ap.identificador_alergia
  JOIN ficha_paciente f ON f.ficha_paciente = ap.ficha_paciente
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY ap.id;
$$;

-- The GES problems of the record of a RUT in one network: code, name, row id, oncological.
CREATE FUNCTION sp_traeGESpaciente(p_rut integer, p_rda text)
RETURNS TABLE (codigo_ges integer, "Problema GES" text, id bigint, "Onco" text)
LANGUAGE sql STABLE AS $$
  SELECT gp.codigo_ges, g.nombre_ges, gp.id, g.oncologico
  FROM ges_paciente gp
  JOIN problemas_ges g ON g.codigo_ges = gp.codigo_ges
  JOIN ficha_paciente f ON f.ficha_paciente = gp.ficha_paciente
  WHERE f.rut_paciente = p_rut AND f.rda_nombre = p_rda::citext
  ORDER BY gp.id;
$$;

-- Stores one allergy of a record. A row sent with its id is already stored and stays as it
-- is; a new one (id 0) is added unless the record holds that allergy already or the catalogue
-- lacks it. Answers the row's id (none when nothing was stored).
CREATE FUNCTION sp_grabaalergiaspaciente(p_id bigint, p_ficha integer, p_alergia text,
                                         p_usuario integer)
RETURNS TABLE (id bigint)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id > 0 THEN
    RETURN QUERY SELECT ap.id FROM alergias_paciente ap
                 WHERE ap.id = p_id AND ap.ficha_paciente = p_ficha;
    IF FOUND THEN RETURN; END IF;
  END IF;
  RETURN QUERY
    INSERT INTO alergias_paciente AS ap (ficha_paciente, identificador_alergia, id_usuario)
    SELECT p_ficha, a.identificador_alergia, p_usuario
    FROM alergias a WHERE a.identificador_alergia = p_alergia
    ON CONFLICT (ficha_paciente, identificador_alergia) DO NOTHING
    RETURNING ap.id;
END;
$$;

-- The same for one GES problem of a record.
CREATE FUNCTION sp_grabagespaciente(p_id bigint, p_ficha integer, p_codigo integer,
                                    p_usuario integer)
RETURNS TABLE (id bigint)
LANGUAGE plpgsql AS $$
BEGIN
  IF p_id > 0 THEN
    RETURN QUERY SELECT gp.id FROM ges_paciente gp
                 WHERE gp.id = p_id AND gp.ficha_paciente = p_ficha;
    IF FOUND THEN RETURN; END IF;
  END IF;
  RETURN QUERY
    INSERT INTO ges_paciente AS gp (ficha_paciente, codigo_ges, id_usuario)
    SELECT p_ficha, g.codigo_ges, p_usuario FROM problemas_ges g WHERE g.codigo_ges = p_codigo
    ON CONFLICT (ficha_paciente, codigo_ges) DO NOTHING
    RETURNING gp.id;
END;
$$;
