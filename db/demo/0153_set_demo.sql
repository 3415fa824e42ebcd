-- The demo doctor's SET: the exams, imaging studies, posologies and deadlines he orders most,
-- three surgeries with their budget, his print defaults and the bank account his budgets print.
INSERT INTO set_examenes (setexa_login, setexa_nombre)
SELECT 'medico@demo.cl', n FROM unnest(ARRAY[
  'HEMOGRAMA COMPLETO', 'PERFIL BIOQUÍMICO', 'PERFIL LIPÍDICO', 'GLICEMIA EN AYUNAS',
  'HEMOGLOBINA GLICOSILADA', 'CREATININA', 'ELECTROLITOS PLASMÁTICOS', 'TSH Y T4 LIBRE',
  'PRUEBAS HEPÁTICAS', 'ORINA COMPLETA', 'UROCULTIVO', 'PROTEÍNA C REACTIVA',
  'TIEMPO DE PROTROMBINA']) n;

INSERT INTO set_evaluacion (seteva_login, seteva_nombre)
SELECT 'medico@demo.cl', n FROM unnest(ARRAY[
  'RADIOGRAFÍA DE TÓRAX AP Y LATERAL', 'ECOGRAFÍA ABDOMINAL', 'ECOGRAFÍA PELVIANA',
  'TAC DE CEREBRO SIN CONTRASTE', 'TAC DE ABDOMEN Y PELVIS', 'RESONANCIA MAGNÉTICA DE RODILLA',
  'MAMOGRAFÍA BILATERAL', 'ECOTOMOGRAFÍA DOPPLER VENOSO']) n;

INSERT INTO set_posologias (setpos_login, setpos_nombre)
SELECT 'medico@demo.cl', n FROM unnest(ARRAY[
  '1 comprimido cada 8 horas', '1 comprimido cada 12 horas', '1 comprimido al día',
  '1 cápsula cada 8 horas', '2 puff cada 6 horas', '5 ml cada 8 horas',
  '1 comprimido en la noche']) n;

INSERT INTO set_plazos (setpla_login, setpla_plazo)
SELECT 'medico@demo.cl', n FROM unnest(ARRAY[
  'por 3 días', 'por 5 días', 'por 7 días', 'por 10 días', 'por 30 días',
  'en caso de dolor', 'uso permanente']) n;

INSERT INTO set_cirugias (setcir_login, setcir_nombre, setcir_codigos, setcir_hospitalizacion,
  setcir_anestesia, setcir_pabellon, setcir_equipo, setcir_prevision, setcir_ayuno,
  setcir_honorarios, setcir_clinica, setcir_protesis, setcir_paquete)
VALUES
  ('medico@demo.cl', 'COLECISTECTOMÍA LAPAROSCÓPICA', '1802081', '1 día', 'General',
   'Pabellón central', 'Cirujano, ayudante, anestesista, arsenalera', 'FONASA e ISAPRE',
   '8 horas', 1500000, 2250000, 0, NULL),
  ('medico@demo.cl', 'HERNIOPLASTÍA INGUINAL', '1802003', 'Ambulatoria', 'Raquídea',
   'Pabellón de cirugía mayor ambulatoria', 'Cirujano, ayudante, anestesista', 'FONASA e ISAPRE',
   '8 horas', 900000, 1200000, 180000, NULL),
  ('medico@demo.cl', 'ARTROSCOPÍA DE RODILLA', '2104071', '1 día', 'Raquídea',
   'Pabellón de traumatología', 'Traumatólogo, ayudante, anestesista', 'ISAPRE',
   '6 horas', 1800000, 2600000, 450000, 'PAD Artroscopía');

INSERT INTO set_parametros (setpar_login, setpar_textoevaluacion, setpar_indicacionescirugia,
  setpar_indicacionescontrol, setpar_nuevo_set_automatico)
VALUES ('medico@demo.cl', 'Traer exámenes anteriores.',
  'Llevar exámenes preoperatorios y Documentos de Identificación' || chr(13) || chr(10),
  'Este documento lo faculta a usted a Control Médico, libre de honorarios. Esto es valido sólo '
  || 'para el día ' || chr(13) || chr(10) || 'señalado; debe usted antes asegurarse de haber '
  || 'reservado la hora correspondiente.' || chr(13) || chr(10),
  'NO');

INSERT INTO set_cuenta (setcue_login, setcue_tipo, setcue_banco, setcue_numero, setcue_titular,
  setcue_rut, setcue_email)
VALUES ('medico@demo.cl', 'Cuenta Corriente', 'Banco del Estado de Chile', '000123456789',
  'JUAN PÉREZ SOTO', '12345678-5', 'medico@demo.cl');
