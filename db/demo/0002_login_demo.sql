-- A second centre, so that the demo users choose where they work, and the permission rows of
-- the demo users: the doctor works in the clinical windows, the secretary at reception, the
-- superuser everywhere.
INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro, codigo_comuna)
VALUES ('Red Demo', 'CENTRO MÉDICO HUÉRFANOS', 'Huérfanos 1160', 13101);

-- Every permission name in use; the menu asks for "FRMiReceta" and "FRmiListadeClinicas",
-- which the case-blind comparison finds under the windows' own names.
CREATE TEMPORARY TABLE demo_ventanas(nombre text PRIMARY KEY, medico boolean, secretaria boolean)
  ON COMMIT DROP;
INSERT INTO demo_ventanas VALUES
  ('FRagendaMedica', true, true),
  ('FRagendaSemanal', true, true),
  ('FRagregaAlergias', true, false),
  ('FRagregaGES', true, false),
  ('FRalias', true, false),
  ('FRatencionesMedicas', true, true),
  ('FRauditar', false, false),
  ('FRausencias', true, true),
  ('FRbuscarExamenesSET', true, false),
  ('FRbuscarpaciente', true, true),
  ('FRcambioContraseña', true, true),
  ('FRcoloresAspectoyMas', true, true),
  ('FRconstanciaGES', true, false),
  ('FRcrearAgenda', true, true),
  ('FRcuadroDeAtencionesmedicas', true, true),
  ('FRcuadroDeDiagnosticos', true, false),
  ('FRdescargaFichasRespaldadas', true, false),
  ('FRdigitalizacionImagenes', true, false),
  ('FRdigitalizacionPDFs', true, false),
  ('FReditarHistorial', true, false),
  ('FRexamenesVaresco', true, false),
  ('FRexploraFotoPerfil', true, false),
  ('FRexploraImagenes', true, false),
  ('FRexploraLogo', true, false),
  ('FRexplorador', true, false),
  ('FRfichaCirugia', true, false),
  ('FRfichaMedica2024', true, false),
  ('FRfiltraYagregaClinicas', true, false),
  ('FRfiltraYagregaClinicasPorComuna', true, false),
  ('FRfiltraYagregaFormasDePago', true, false),
  ('FRfiltraYagregaMedicamentos', true, false),
  ('FRfiltraYagregaMedicamentosPorLaboratorio', true, false),
  ('FRgruposImagenes', true, false),
  ('FRgruposPDFs', true, false),
  ('FRhistorialGES', true, false),
  ('FRlicenciamedica', true, false),
  ('FRlistaEspera', true, true),
  ('FRmensajes', true, true),
  ('FRmiReceta', true, false),
  ('FRmiListaDeClinicas', true, false),
  ('FRmiListadeFormasDePago', true, false),
  ('FRmiListadeMedicamentos', true, false),
  ('FRmisIngresos', true, false),
  ('FRmuestraSignosVitales', true, true),
  ('FRmuevePaciente', true, true),
  ('FRnutricionales', true, false),
  ('FRpacientesConLicenciaMedica', true, false),
  ('FRpacientesXanamnesisFechaYprevision', true, false),
  ('FRpacientesXdiagnostico', true, false),
  ('FRpacientesXocupacionPrevisionyFechas', true, true),
  ('FRpacientesXprevision', true, true),
  ('FRparametrosUsuario', true, true),
  ('FRprofesionales', true, false),
  ('FRrespaldoFichas', true, false),
  ('FRsobreCupo', true, true),
  ('FRtablas', false, false),
  ('FRubicaPaciente', true, true),
  ('FRusuarios', false, false);

INSERT INTO permisos(login, nombre_formulario, codigo_nivel)
SELECT 'medico@demo.cl', nombre, 4 FROM demo_ventanas WHERE medico
UNION ALL
SELECT 'secretaria@demo.cl', nombre, 3 FROM demo_ventanas WHERE secretaria
UNION ALL
SELECT 'admin@demo.cl', nombre, 1 FROM demo_ventanas;
