-- A few patients of the demo network with past consultations, so the clinical record shows
-- data, the demo doctor's payment forms their records use, and people of the master register
-- who have no record yet.
INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre)
SELECT 'medico@demo.cl', n
FROM (VALUES ('FONASA'), ('ISAPRE'), ('PARTICULAR')) AS v(n)
WHERE NOT EXISTS (SELECT 1 FROM set_formasdepago f
                  WHERE f.setfdp_login = 'medico@demo.cl' AND f.setfdp_nombre = v.n);

INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, nombre_paciente,
                            nombre_social, fecnac_paciente, sexo, direccion_paciente,
                            comuna_paciente, telefono1_paciente, telefono2_paciente,
                            email_paciente, codigo_ecivil, ocupacion_paciente, fecha_ingreso,
                            codigo_tabaco, codigo_oh, reg_numero, grupo_sanguineo,
                            login_paciente, codigo_prevision, ficha_historica, rda_ficha,
                            antecedentes, gestaciones, partos, abortos)
SELECT 'Red Demo', d.rut, d.dv, d.nombre, '', d.nac, d.sexo, d.dir, 'PROVIDENCIA', d.fono, '',
       d.email, d.ecivil, d.ocup, date '2023-03-01', d.tabaco, d.oh, 13, d.sangre,
       'medico@demo.cl',
       (SELECT f.id FROM set_formasdepago f
        WHERE f.setfdp_login = 'medico@demo.cl' AND f.setfdp_nombre = d.prevision
        ORDER BY f.id LIMIT 1),
       d.historica, d.rda_ficha, d.antecedentes, d.gest, d.partos, d.abortos
FROM (VALUES
  (9876543, '3', 'PEDRO SILVA MORALES', date '1975-06-14', 'M', 'AV. PROVIDENCIA 1234',
   '+56 9 3333 4444', 'psilva@correo.cl', 3, 'CONTADOR', 3, 3, 'O+', 'FONASA', 'A-102', 1,
   'HIPERTENSIÓN ARTERIAL EN TRATAMIENTO.', 0, NULL::integer, NULL::integer),
  (14222333, '3', 'ROSA CASTILLO NUÑEZ', date '1982-11-02', 'F', 'LOS LEONES 456',
   '+56 9 5555 6666', 'rcastillo@correo.cl', 2, 'PROFESORA', 2, 2, 'A+', 'ISAPRE', '', 2,
   'ALERGIA ESTACIONAL.', 2, 2, 0),
  (11222333, '9', 'MARÍA GONZÁLEZ ROJAS', date '1990-02-20', 'F', 'MANUEL MONTT 789',
   '+56 9 7777 8888', 'mgonzalez@correo.cl', 2, 'INGENIERA', 2, 3, 'B+', 'PARTICULAR', '', 3,
   '', 1, 1, 0))
  AS d(rut, dv, nombre, nac, sexo, dir, fono, email, ecivil, ocup, tabaco, oh, sangre,
       prevision, historica, rda_ficha, antecedentes, gest, partos, abortos)
WHERE NOT EXISTS (SELECT 1 FROM ficha_paciente f
                  WHERE f.rut_paciente = d.rut AND f.rda_nombre = 'Red Demo');

-- Their past consultations with the demo doctor at the demo centre, with weight, height and BMI.
INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, codigo_centro,
                                rut_paciente, vrut_paciente, nombre_paciente, login,
                                temperatura_axilar, presion_arterial, pulso, saturometria, peso,
                                talla, imc)
SELECT f.ficha_paciente, c.fecha, p.codigo_profesional, ce.codigo_centro, f.rut_paciente,
       f.vrut_paciente, f.nombre_paciente, 'medico@demo.cl', '36.5', c.pa, '72', '98', c.peso,
       c.talla, round(c.peso / (c.talla / 100.0) ^ 2, 2)
FROM (VALUES
  (9876543, timestamp '2024-03-12 09:30:00', '140/90', 88.0, 175.0),
  (9876543, timestamp '2024-06-18 10:00:00', '135/85', 86.5, 175.0),
  (9876543, timestamp '2024-10-02 11:15:00', '130/80', 84.0, 175.0),
  (14222333, timestamp '2024-05-07 16:00:00', '115/75', 62.0, 163.0),
  (14222333, timestamp '2024-09-10 16:30:00', '110/70', 61.0, 163.0))
  AS c(rut, fecha, pa, peso, talla)
JOIN ficha_paciente f ON f.rut_paciente = c.rut AND f.rda_nombre = 'Red Demo'
JOIN profesionales p ON p.email_profesional = 'medico@demo.cl'
JOIN centros_de_salud ce ON ce.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'
ON CONFLICT DO NOTHING;

-- One sick-leave certificate of the first patient.
INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, numero_licencia)
SELECT f.ficha_paciente, timestamp '2024-06-18 10:00:00', 4512233
FROM ficha_paciente f WHERE f.rut_paciente = 9876543 AND f.rda_nombre = 'Red Demo'
ON CONFLICT DO NOTHING;

-- People of the master register without a record in the demo network.
INSERT INTO maestro (mae_rut, mae_vrut, mae_nombre, mae_direccion, mae_sexo, reg_numero) VALUES
  (16111222, '4', 'CAROLINA FUENTES DIAZ', 'SUECIA 321', 'F', 13),
  (15333444, '7', 'JORGE MUÑOZ TAPIA', 'AV. ALEMANIA 55', 'M', 9)
ON CONFLICT (mae_rut) DO NOTHING;
