-- A small exam catalogue to try coded exam orders with: two types, their groups and some
-- exams each (codes of the FONASA fee schedule). README tells how a clinic loads its own.
INSERT INTO examenes_varesco (tipo_examen, grupo, orden, linea, codigo_examen, nombre_examen,
                              nota, cant_bonos, valor) VALUES
  ('LABORATORIO', 'HEMATOLOGÍA', 1, '1', '0301045', 'HEMOGRAMA', 0, 1, 3500),
  ('LABORATORIO', 'HEMATOLOGÍA', 2, '2', '0301086', 'VELOCIDAD DE SEDIMENTACIÓN', 0, 1, 1700),
  ('LABORATORIO', 'HEMATOLOGÍA', 3, '3', '0301059', 'TIEMPO DE PROTROMBINA', 0, 1, 2800),
  ('LABORATORIO', 'BIOQUÍMICA', 1, '4', '0302047', 'GLICEMIA EN AYUNAS', 1, 1, 1900),
  ('LABORATORIO', 'BIOQUÍMICA', 2, '5', '0302034', 'PERFIL LIPÍDICO', 1, 1, 7000),
  ('LABORATORIO', 'BIOQUÍMICA', 3, '6', '0302023', 'CREATININA', 0, 1, 1900),
  ('LABORATORIO', 'BIOQUÍMICA', 4, '7', '0302057', 'ÁCIDO ÚRICO', 0, 1, 1900),
  ('LABORATORIO', 'BIOQUÍMICA', 5, '8', '0302076', 'PERFIL HEPÁTICO', 0, 2, 9800),
  ('LABORATORIO', 'HORMONAS', 1, '9', '0303024', 'TSH', 0, 1, 6100),
  ('LABORATORIO', 'HORMONAS', 2, '10', '0303026', 'T4 LIBRE', 0, 1, 6600),
  ('LABORATORIO', 'ORINA', 1, '11', '0309022', 'ORINA COMPLETA', 0, 1, 2200),
  ('LABORATORIO', 'ORINA', 2, '12', '0306011', 'UROCULTIVO', 2, 1, 4200),
  ('IMAGENOLOGÍA', 'RADIOLOGÍA', 1, '1', '0401070', 'RADIOGRAFÍA DE TÓRAX (AP Y LATERAL)', 0, 1,
   12000),
  ('IMAGENOLOGÍA', 'RADIOLOGÍA', 2, '2', '0401010', 'MAMOGRAFÍA BILATERAL', 0, 1, 21000),
  ('IMAGENOLOGÍA', 'ECOGRAFÍA', 1, '3', '0404003', 'ECOGRAFÍA ABDOMINAL', 1, 1, 25000),
  ('IMAGENOLOGÍA', 'ECOGRAFÍA', 2, '4', '0404012', 'ECOGRAFÍA TIROIDEA', 0, 1, 22000)
ON CONFLICT DO NOTHING;
