-- A few reservations of the demo doctor today at the demo centre, so the waiting list shows
-- rows, and a day note.
INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora,
                             ficha_paciente, nombre_paciente, tipo_paciente, codigo_prevision,
                             codigo_estado, motivo, revision_medico, valor, email,
                             codigo_prestacion, bono, fono, rut, vrut, es_bono_electronico,
                             referido_por, login_reserva, nombre_prestacion)
SELECT h.codigo_centro, h.codigo_profesional, h.fecha_agenda, h.hora_medica, 0, d.nombre,
       d.tipo, 0, d.estado, 'Consulta médica', '0', d.valor, d.email, '101001', '', d.fono,
       d.rut, d.dv, 1, '', 'secretaria@demo.cl', 'CONSULTA MEDICA ELECTIVA'
FROM (SELECT hm.*, row_number() OVER (ORDER BY hm.hora_medica) AS n
      FROM horas_medicas hm
      JOIN centros_de_salud c ON c.codigo_centro = hm.codigo_centro
      JOIN profesionales p ON p.codigo_profesional = hm.codigo_profesional
      WHERE c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA' AND p.email_profesional = 'medico@demo.cl'
        AND hm.fecha_agenda = current_date) h
JOIN (VALUES (1, 'CAROLINA FUENTES DIAZ', 'PACIENTE NUEVO', 1, 25000, 'cfuentes@correo.cl',
              '+56 9 1111 2222', 16111222, '3'),
             (2, 'PEDRO SILVA MORALES', 'PACIENTE REGISTRADO', 7, 25000, 'psilva@correo.cl',
              '+56 9 3333 4444', 9876543, '3'),
             (4, 'ROSA CASTILLO NUÑEZ', 'RESERVA WEB', 1, 30000, 'rcastillo@correo.cl',
              '+56 9 5555 6666', 14222333, '5'))
  AS d(n, nombre, tipo, estado, valor, email, fono, rut, dv) ON d.n = h.n;

INSERT INTO notas_agenda (rdacds_id, fecha, codigo_profesional, login, nota)
SELECT c.codigo_centro, current_date, p.codigo_profesional, 'secretaria@demo.cl',
       'Llamar a los pacientes de la tarde para confirmar.'
FROM profesionales p
JOIN centros_de_salud c ON c.nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'
WHERE p.email_profesional = 'medico@demo.cl'
  AND EXISTS (SELECT 1 FROM horas_medicas h WHERE h.codigo_profesional = p.codigo_profesional
              AND h.fecha_agenda = current_date);
