-- The texts of the demo consultations (the second one of Pedro Silva without a physical exam,
-- its indications mentioning a sick leave), an allergy and a GES problem of his record.
UPDATE consultas_paciente c
SET motivo = t.motivo, anamnesis = t.anamnesis, examen_fisico = t.examen,
    diagnostico = t.diagnostico, indicaciones = t.indicaciones
FROM (VALUES
  (9876543, timestamp '2024-03-12 09:30:00', 'CONTROL DE PRESIÓN ARTERIAL',
   'PACIENTE REFIERE CEFALEA MATINAL OCASIONAL. SIN DOLOR TORÁCICO.',
   'PA 140/90. RUIDOS CARDÍACOS RÍTMICOS, SIN SOPLOS.', 'HIPERTENSIÓN ARTERIAL ETAPA 1.',
   'LOSARTÁN 50 MG CADA 12 HORAS. DIETA HIPOSÓDICA. CONTROL EN 3 MESES.'),
  (9876543, timestamp '2024-06-18 10:00:00', 'LUMBAGO AGUDO',
   'DOLOR LUMBAR DE 3 DÍAS TRAS ESFUERZO EN EL TRABAJO.', NULL, 'LUMBAGO MECÁNICO AGUDO.',
   'REPOSO RELATIVO, PARACETAMOL 1 G CADA 8 HORAS. SE EXTIENDE LICENCIA MÉDICA POR 5 DÍAS.'),
  (9876543, timestamp '2024-10-02 11:15:00', 'CONTROL DE PRESIÓN ARTERIAL',
   'BUENA ADHERENCIA AL TRATAMIENTO. BAJA DE PESO CON DIETA.',
   'PA 130/80. SIN EDEMA DE EXTREMIDADES.', 'HIPERTENSIÓN ARTERIAL CONTROLADA.',
   'MANTENER LOSARTÁN 50 MG CADA 12 HORAS. CONTROL EN 6 MESES.'),
  (14222333, timestamp '2024-05-07 16:00:00', 'RINITIS',
   'ESTORNUDOS Y CONGESTIÓN NASAL EN PRIMAVERA.', 'MUCOSA NASAL PÁLIDA Y EDEMATOSA.',
   'RINITIS ALÉRGICA ESTACIONAL.', 'LORATADINA 10 MG AL DÍA POR 30 DÍAS.'),
  (14222333, timestamp '2024-09-10 16:30:00', 'CONTROL',
   'MEJORÍA DE LOS SÍNTOMAS NASALES.', 'SIN HALLAZGOS.', 'RINITIS ALÉRGICA EN REMISIÓN.',
   'SUSPENDER LORATADINA. CONTROL SEGÚN NECESIDAD.'))
  AS t(rut, fecha, motivo, anamnesis, examen, diagnostico, indicaciones)
JOIN ficha_paciente f ON f.rut_paciente = t.rut AND f.rda_nombre = 'Red Demo'
WHERE c.ficha_paciente = f.ficha_paciente AND c.fecha_consulta = t.fecha
  AND c.anamnesis IS NULL;

INSERT INTO alergias_paciente (ficha_paciente, identificador_alergia, id_usuario)
SELECT f.ficha_paciente, 'PNC', u.usu_id
FROM ficha_paciente f
LEFT JOIN usuarios u ON u.login = 'medico@demo.cl'
WHERE f.rut_paciente = 9876543 AND f.rda_nombre = 'Red Demo'
ON CONFLICT DO NOTHING;

INSERT INTO ges_paciente (ficha_paciente, codigo_ges, id_usuario)
SELECT f.ficha_paciente, 21, u.usu_id
FROM ficha_paciente f
LEFT JOIN usuarios u ON u.login = 'medico@demo.cl'
WHERE f.rut_paciente = 9876543 AND f.rda_nombre = 'Red Demo'
ON CONFLICT DO NOTHING;
