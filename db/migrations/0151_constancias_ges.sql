-- GES notices (constancias GES, Ley 19.966 art. 24): the catalogue search, the stored notice
-- and a patient's notice history.

-- More problems of the public GES list, named as the list names them (the catalogue started
-- with the most frequent ones; README tells how a clinic loads the whole list).
INSERT INTO problemas_ges (codigo_ges, nombre_ges, oncologico) VALUES
  (9, 'DISRAFIAS ESPINALES', 'No'),
  (10, 'TRATAMIENTO QUIRÚRGICO DE ESCOLIOSIS EN PERSONAS MENORES DE 25 AÑOS', 'No'),
  (12, 'ENDOPRÓTESIS TOTAL DE CADERA EN PERSONAS DE 65 AÑOS Y MÁS CON ARTROSIS DE CADERA CON '
       'LIMITACIÓN FUNCIONAL SEVERA', 'No'),
  (13, 'FISURA LABIOPALATINA', 'No'),
  (14, 'CÁNCER EN PERSONAS MENORES DE 15 AÑOS', 'Sí'),
  (16, 'CÁNCER DE TESTÍCULO EN PERSONAS DE 15 AÑOS Y MÁS', 'Sí'),
  (17, 'LINFOMAS EN PERSONAS DE 15 AÑOS Y MÁS', 'Sí'),
  (19, 'INFECCIÓN RESPIRATORIA AGUDA (IRA) DE MANEJO AMBULATORIO EN PERSONAS MENORES DE 5 AÑOS',
   'No'),
  (20, 'NEUMONÍA ADQUIRIDA EN LA COMUNIDAD DE MANEJO AMBULATORIO EN PERSONAS DE 65 AÑOS Y MÁS',
   'No'),
  (22, 'EPILEPSIA NO REFRACTARIA EN PERSONAS DESDE 1 AÑO Y MENORES DE 15 AÑOS', 'No'),
  (23, 'SALUD ORAL INTEGRAL PARA NIÑOS Y NIÑAS DE 6 AÑOS', 'No'),
  (24, 'PREVENCIÓN DE PARTO PREMATURO', 'No'),
  (26, 'COLECISTECTOMÍA PREVENTIVA DEL CÁNCER DE VESÍCULA EN PERSONAS DE 35 A 49 AÑOS', 'No'),
  (27, 'CÁNCER GÁSTRICO', 'Sí'),
  (28, 'CÁNCER DE PRÓSTATA EN PERSONAS DE 15 AÑOS Y MÁS', 'Sí'),
  (29, 'VICIOS DE REFRACCIÓN EN PERSONAS DE 65 AÑOS Y MÁS', 'No'),
  (30, 'ESTRABISMO EN PERSONAS MENORES DE 9 AÑOS', 'No'),
  (31, 'RETINOPATÍA DIABÉTICA', 'No'),
  (33, 'HEMOFILIA', 'No'),
  (35, 'TRATAMIENTO DE LA HIPERPLASIA BENIGNA DE LA PRÓSTATA EN PERSONAS SINTOMÁTICAS', 'No'),
  (37, 'ACCIDENTE CEREBROVASCULAR ISQUÉMICO EN PERSONAS DE 15 AÑOS Y MÁS', 'No')
ON CONFLICT (codigo_ges) DO NOTHING;

-- The catalogue's problems whose name holds the pattern (a LIKE pattern the program builds
-- with the typed text taken literally): id, name and the oncological marker.
CREATE FUNCTION sp_traeGES(p_patron text)
RETURNS TABLE (codigo_ges integer, "Problema de salud GES" text, "Onco" text)
LANGUAGE sql STABLE AS $$
  SELECT g.codigo_ges, g.nombre_ges, g.oncologico
  FROM problemas_ges g
  WHERE g.nombre_ges ILIKE p_patron
  ORDER BY g.codigo_ges;
$$;

-- One notice, as the doctor filled it. Who notified is the session's user (login and RUT).
CREATE TABLE constancias_ges (
  id bigserial PRIMARY KEY,
  id_constancia bigint NOT NULL DEFAULT 0,
  codigo_centro integer NOT NULL,
  rut_notifica integer NOT NULL,
  ficha_paciente integer NOT NULL,
  prevision text NOT NULL CHECK (prevision IN ('FONASA', 'ISAPRE')),
  codigo_ges integer NOT NULL REFERENCES problemas_ges,
  sospecha smallint NOT NULL,
  confirmacion smallint NOT NULL,
  etapificacion smallint NOT NULL,
  tratamiento smallint NOT NULL,
  seguimiento smallint NOT NULL,
  rehabilitacion smallint NOT NULL,
  presencial smallint NOT NULL,
  teleconsulta smallint NOT NULL,
  fecha_notificacion timestamp(0) NOT NULL,
  notifica_correo smallint NOT NULL,
  notifica_carta smallint NOT NULL,
  notifica_otros text NOT NULL DEFAULT '',
  id_representante bigint NOT NULL DEFAULT 0,
  nombre_representante text NOT NULL DEFAULT '',
  rut_representante integer NOT NULL DEFAULT 0,
  dv_representante text NOT NULL DEFAULT '',
  telefono_representante text NOT NULL DEFAULT '',
  email_representante text NOT NULL DEFAULT '',
  login citext,
  registrado timestamp(0) NOT NULL DEFAULT localtimestamp(0)
);
CREATE INDEX constancias_ges_ficha ON constancias_ges (ficha_paciente, fecha_notificacion);

-- A notice is the signed proof that the patient was told: it is added and read within the
-- networks of the patient's record, never changed, and stays (out of every user's reach) when
-- the record is deleted, as the record's history does.
INSERT INTO tablas_conservadas_al_eliminar_ficha VALUES ('constancias_ges', 'CONSERVA');
ALTER TABLE constancias_ges ENABLE ROW LEVEL SECURITY;
CREATE POLICY lee ON constancias_ges FOR SELECT TO tv_usuarios
  USING (EXISTS (SELECT 1 FROM ficha_paciente f
                 WHERE f.ficha_paciente = constancias_ges.ficha_paciente));
CREATE POLICY agrega ON constancias_ges FOR INSERT TO tv_usuarios
  WITH CHECK (login = tv_login() AND EXISTS (SELECT 1 FROM ficha_paciente f
                                             WHERE f.ficha_paciente = constancias_ges.ficha_paciente));
GRANT SELECT, INSERT ON constancias_ges TO tv_usuarios;
REVOKE UPDATE, DELETE, TRUNCATE ON constancias_ges FROM tv_usuarios;
GRANT USAGE, SELECT ON SEQUENCE constancias_ges_id_seq TO tv_usuarios;

-- Stores one notice from its 24 values, in the form's order. The notifying user's RUT is the
-- session's own (the value passed counts only for a role that is no program user). Answers the
-- new row's id.
CREATE FUNCTION sp_grabaconstanciaGES(
    p_id bigint, p_centro integer, p_rut_notifica integer, p_ficha integer, p_prevision text,
    p_codigo_ges integer, p_sospecha smallint, p_confirmacion smallint,
    p_etapificacion smallint, p_tratamiento smallint, p_seguimiento smallint,
    p_rehabilitacion smallint, p_presencial smallint, p_teleconsulta smallint,
    p_fecha_notificacion text, p_correo smallint, p_carta smallint, p_otros text,
    p_id_representante bigint, p_nombre_representante text, p_rut_representante integer,
    p_dv_representante text, p_telefono_representante text, p_email_representante text)
RETURNS bigint
LANGUAGE plpgsql AS $$
DECLARE
  v_id bigint;
BEGIN
  INSERT INTO constancias_ges (
    id_constancia, codigo_centro, rut_notifica, ficha_paciente, prevision, codigo_ges,
    sospecha, confirmacion, etapificacion, tratamiento, seguimiento, rehabilitacion,
    presencial, teleconsulta, fecha_notificacion, notifica_correo, notifica_carta,
    notifica_otros, id_representante, nombre_representante, rut_representante,
    dv_representante, telefono_representante, email_representante, login)
  VALUES (
    p_id, p_centro,
    coalesce((SELECT u.rut FROM usuarios u WHERE u.rol = session_user), p_rut_notifica),
    p_ficha, p_prevision, p_codigo_ges, p_sospecha, p_confirmacion, p_etapificacion,
    p_tratamiento, p_seguimiento, p_rehabilitacion, p_presencial, p_teleconsulta,
    to_timestamp(p_fecha_notificacion, 'YYYY/MM/DD HH24:MI:SS')::timestamp(0),
    p_correo, p_carta, coalesce(p_otros, ''), p_id_representante,
    coalesce(p_nombre_representante, ''), p_rut_representante, coalesce(p_dv_representante, ''),
    coalesce(p_telefono_representante, ''), coalesce(p_email_representante, ''),
    tv_login_de_sesion(NULL))
  RETURNING id INTO v_id;
  RETURN v_id;
END
$$;

-- The notices of a record, newest first: when, under which payment form, who notified, the
-- problem and its id.
CREATE FUNCTION sp_traeconstanciasGESfichapaciente(p_ficha integer)
RETURNS TABLE ("Fecha notificación" text, "Previsión" text, "Notificó" text,
               "Problema de salud GES" text, "ID" integer)
LANGUAGE sql STABLE AS $$
  SELECT to_char(c.fecha_notificacion, 'DD/MM/YYYY HH24:MI:SS'), c.prevision,
         coalesce(u.nombre, c.login::text, ''), g.nombre_ges, c.codigo_ges
  FROM constancias_ges c
  JOIN problemas_ges g ON g.codigo_ges = c.codigo_ges
  LEFT JOIN usuarios u ON u.login = c.login
  WHERE c.ficha_paciente = p_ficha
  ORDER BY c.fecha_notificacion DESC, c.id DESC;
$$;
