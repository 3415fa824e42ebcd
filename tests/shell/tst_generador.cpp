// A network made by the generator is one the program runs on: every code a record names is in
// its table, and its accounts log in through the login window as their own login roles. The
// doctor opens the day's list, the agenda, the month calendar and records (the one with most
// consultations among them) through the real windows, each field showing the stored value and
// nothing ending the program; the secretary opens the list and the agenda and is refused the
// clinical windows, as the demonstration network's secretary is.
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Escritorio.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/FRmenu.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tools/Generador.h"
#include "waitlist/FRlistaEspera.h"

using namespace prueba;
namespace gen = tv::generador;

namespace {

const QString kClave = QStringLiteral("Generada.2026");

// A small network: every specialty (a nutritionist among them), two centres with a secretary
// each, three months behind today and one ahead, few patients so that some come often.
gen::Red generaRed(BaseDePrueba& base) {
  QSqlDatabase db = base.conexion();
  gen::Opciones o;
  o.red = QStringLiteral("Red Generada");
  o.centros = 2;
  o.profesionales = 6;
  o.clave = kClave;
  const QDate hoy = QDate::currentDate();
  o.desde = QDate(hoy.year(), hoy.month(), 1).addMonths(-3);
  o.meses = 5;
  const gen::Red red = gen::creaRed(db, o);
  gen::creaPacientes(db, red, 150, 5);
  gen::creaMeses(db, red, o.desde, o.meses);
  gen::Actividad a;
  a.reservas = 900;
  a.consultas = 600;
  a.conImagen = 0.2;
  a.conPdf = 0.2;
  gen::creaActividad(db, red, a);
  return red;
}

// "Entrar" and "Acceder" in the main window as a user types them, at the given centre.
tv::FRmenu* entra(const QString& login, int centro) {
  auto* m = plat::Ventanas::de<tv::FRmenu>();
  tv::sesion().parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_parametros_de_inicio()"));
  m->TXrda->setText(QStringLiteral("Red Generada"));
  m->txtUserName->setText(login);
  m->txtPassword->setText(kClave);
  m->cmdOK->click();
  plat::BaseDeDatos::esperaAviso();  // the panels' answers, as a moment later
  m->COcentro->seleccionaCodigo(centro);
  m->BOcentro->click();
  return m;
}

int entero(BaseDePrueba& base, const QString& sql, const QVariantList& p = {}) {
  return base.valor(sql, p).toInt();
}

// The latest day up to today with reservations of that professional at that centre.
QDate diaConReservas(BaseDePrueba& base, int centro, int profesional) {
  return base
      .valor(QStringLiteral("SELECT max(fecha_lista) FROM lista_de_espera WHERE codigo_centro = ? "
                            "AND codigo_profesional = ? AND fecha_lista <= current_date"),
             {centro, profesional})
      .toDate();
}

// Each record loaded by its RUT in the record window: the coded fields show the names of the
// stored codes, the texts the stored texts, the grids every consultation and allergy.
void revisaFichas(tv::FRfichaMedica2024* w, const plat::Filas& fichas, int* masConsultas,
                  bool* sinConsultas) {
  for (int i = 0; i < fichas.size(); ++i) {
    const QSqlRecord& f = fichas.fila(i);
    const QString rut = f.value(1).toString();
    w->TXrut->setText(rut);
    w->BOaceptar_Click();
    QStringList esperado;
    for (int c = 3; c <= 12; ++c) esperado << f.value(c).toString();
    const QStringList visto = {w->COsexo->currentText(),
                               w->COeCivil->currentText(),
                               w->COtabaco->currentText(),
                               w->COoh->currentText(),
                               w->COregiones->currentText(),
                               w->COprevisiones->currentText(),
                               w->COtiposDeSangre->currentText(),
                               w->TXcomuna->text(),
                               w->TXocupacion->text(),
                               w->TXdireccion->text()};
    for (const QString& v : esperado) QVERIFY2(!v.isEmpty(), qPrintable(rut));
    QCOMPARE(visto, esperado);
    const int consultas = f.value(2).toInt();
    QCOMPARE(w->FGHfechas->Rows() - 1, consultas);
    QCOMPARE(w->FGHalergias->Rows() - 1, f.value(13).toInt());
    *masConsultas = std::max(*masConsultas, consultas);
    *sinConsultas = *sinConsultas || consultas == 0;
    w->BOcancelar_Click();
  }
}

}  // namespace

class TstGenerador : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }
  void cadaCodigoEstaEnSuTabla();
  void elMedicoAbreListaAgendaYFichas();
  void laSecretariaAbreListaYAgenda();

 private:
  QTemporaryDir datos_;
};

void TstGenerador::initTestCase() {
  qputenv("XDG_DATA_HOME", datos_.filePath(QStringLiteral("datos")).toLocal8Bit());
  instalaAlmacenDePrueba();
  plat::Escritorio::setManejador([](const QUrl&) { return true; });
}

// Probes on the generated rows: each counts the rows that would make a window stop, refuse
// or show an empty field, and must find none; the amounts below them show the rows exist.
void TstGenerador::cadaCodigoEstaEnSuTabla() {
  BaseDePrueba base;
  const gen::Red red = generaRed(base);
  const QString deLaRed =
      QStringLiteral(" FROM ficha_paciente f WHERE f.rda_nombre = 'Red Generada'");
  const QList<QPair<const char*, QString>> faltas = {
      {"sexo", "SELECT count(*)" + deLaRed +
                   " AND NOT EXISTS (SELECT 1 FROM orientaciones_sexuales o"
                   " WHERE o.codigo_orientacion_sexual = f.sexo)"},
      {"estado civil", "SELECT count(*)" + deLaRed +
                           " AND coalesce(f.codigo_ecivil, 0) NOT IN"
                           " (SELECT codigo_ecivil FROM estado_civil)"},
      {"tabaco", "SELECT count(*)" + deLaRed +
                     " AND coalesce(f.codigo_tabaco, 0) NOT IN (SELECT codigo_tabaco FROM tabaco)"},
      {"alcohol", "SELECT count(*)" + deLaRed +
                      " AND coalesce(f.codigo_oh, 0) NOT IN (SELECT codigo_oh FROM consumo_oh)"},
      {"región", "SELECT count(*)" + deLaRed +
                     " AND coalesce(f.reg_numero, 0) NOT IN (SELECT reg_numero FROM regiones)"},
      {"comuna", "SELECT count(*)" + deLaRed +
                     " AND NOT EXISTS (SELECT 1 FROM comunas c WHERE c.nombre_comuna ="
                     " f.comuna_paciente AND c.reg_numero = f.reg_numero)"},
      {"grupo sanguíneo", "SELECT count(*)" + deLaRed +
                              " AND NOT EXISTS (SELECT 1 FROM tipos_de_sangre t"
                              " WHERE t.tipo_de_sangre = f.grupo_sanguineo)"},
      // The record lists the payment forms of the patient's first doctor and stops when the
      // record's own form is not among them.
      {"forma de pago", "SELECT count(*)" + deLaRed +
                            " AND NOT EXISTS (SELECT 1 FROM set_formasdepago s WHERE s.id ="
                            " f.codigo_prevision AND s.setfdp_login = f.login_paciente)"},
      {"texto vacío", "SELECT count(*)" + deLaRed +
                          " AND '' IN (coalesce(f.ocupacion_paciente, ''),"
                          " coalesce(f.direccion_paciente, ''), coalesce(f.comuna_paciente, ''))"},
      {"centro sin comuna",
       "SELECT count(*) FROM vcentrosdesaluddelarda WHERE rda_nombre = 'Red Generada'"
       " AND nombre_comuna IS NULL"},
      {"cuenta sin rol de conexión",
       "SELECT count(*) FROM usuarios u JOIN redes_de_atencion_usuario r ON r.login = u.login"
       " WHERE r.rda_nombre = 'Red Generada' AND (NOT u.con_clave OR NOT EXISTS"
       " (SELECT 1 FROM pg_roles g WHERE g.rolname = u.rol AND g.rolcanlogin))"},
      {"imagen fuera de los álbumes",
       "SELECT count(*) FROM detalle_imagenes i WHERE NOT EXISTS (SELECT 1 FROM grupos_imagenes"
       " g WHERE g.login = i.login AND g.grupo_de_imagenes = i.grupo_de_imagenes)"},
      {"PDF fuera de los álbumes",
       "SELECT count(*) FROM detalle_pdfs i WHERE NOT EXISTS (SELECT 1 FROM grupos_pdfs"
       " g WHERE g.login = i.login AND g.grupo_de_pdfs = i.grupo_de_pdfs)"},
      {"evaluación con listas de otra red",
       "SELECT count(*) FROM consultas_paciente_nutricionales n"
       " WHERE NOT EXISTS (SELECT 1 FROM actividad a WHERE a.codigo_actividad = n.actividad"
       " AND a.rda_nombre = 'Red Generada') OR NOT EXISTS (SELECT 1 FROM digestion d"
       " WHERE d.codigo_digestion = n.digestion AND d.rda_nombre = 'Red Generada')"
       " OR NOT EXISTS (SELECT 1 FROM frecuencias_de_consumo q WHERE q.codigo_frecuencia ="
       " n.azucar AND q.rda_nombre = 'Red Generada')"},
      // Permission rows name the network (a right elsewhere gives nothing here).
      {"permiso sin red",
       "SELECT count(*) FROM permisos WHERE rda_nombre IS DISTINCT FROM 'Red Generada'"},
  };
  for (const auto& [que, sql] : faltas) QVERIFY2(entero(base, sql) == 0, que);

  const QList<QPair<const char*, QString>> hay = {
      {"nutricionales", "SELECT count(*) FROM consultas_paciente_nutricionales"},
      {"imágenes", "SELECT count(*) FROM detalle_imagenes"},
      {"alergias", "SELECT count(*) FROM alergias_paciente"},
      {"GES", "SELECT count(*) FROM ges_paciente"},
      // Both sexes and the rare codes of a clinic's proportions.
      {"sexos", "SELECT count(DISTINCT sexo) - 1" + deLaRed},
      {"estados civiles", "SELECT count(DISTINCT codigo_ecivil) - 3" + deLaRed},
      {"formas de pago",
       "SELECT count(DISTINCT s.setfdp_nombre) - 1 FROM ficha_paciente f JOIN set_formasdepago s"
       " ON s.id = f.codigo_prevision WHERE f.rda_nombre = 'Red Generada'"},
  };
  for (const auto& [que, sql] : hay) QVERIFY2(entero(base, sql) > 0, que);
  QCOMPARE(red.secretarias.size(), 2);
  QCOMPARE(red.logins.size(), 6);
}

void TstGenerador::elMedicoAbreListaAgendaYFichas() {
  BaseDePrueba base;
  const gen::Red red = generaRed(base);
  base.conectaComoPublico();
  base.escribeAjustesDelPrograma();
  const QString login = red.logins[0];
  const int centro = red.centroDe[0];
  const int profesional = red.profesionales[0];
  const QDate dia = diaConReservas(base, centro, profesional);
  QVERIFY(dia.isValid());

  DialogosGuionados dialogos;
  auto* m = entra(login, centro);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("MEDICO"));
  QCOMPARE(plat::BaseDeDatos::escalar(
               QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = "
                              "session_user AND NOT rolsuper AND NOT rolbypassrls"))
               .toInt(),
           1);
  // Every entry of the menu opens for the doctor.
  for (const auto& e : tv::FRmenu::entradasMenu()) {
    QVERIFY((m->*e.control)->isEnabled());
    QVERIFY2(tv::TienePermiso(QString::fromUtf8(e.permiso)), e.permiso);
  }
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));

  // The day's list with his reservations, the agenda and the month calendar from its buttons.
  ModalesGuionados modales;
  int filasDelDia = 0;
  modales.al(QStringLiteral("FRlistaEspera"), [&](QDialog* d) {
    auto* l = static_cast<tv::FRlistaEspera*>(d);
    l->TXfecha->setDate(dia);
    filasDelDia = l->FGHconsultas->Rows() - 1;
    l->BOagenda_Click();
    l->BOsemana_Click();
    return int(QDialog::Rejected);
  });
  m->Agenda->trigger();
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(modales.abiertas(), (QStringList{"FRlistaEspera", "FRagendaMedica", "FRagendaSemanal"}));
  QVERIFY(filasDelDia > 0);

  // Records: the one with most consultations, one of each sex code, one with a nutrition
  // evaluation, one with images, one with allergies and one without any consultation.
  const plat::Filas fichas = plat::BaseDeDatos::consulta(
      base.conexion(),
      QStringLiteral(
          "SELECT DISTINCT ON (f.ficha_paciente) f.ficha_paciente, f.rut_paciente || '-' || "
          "f.vrut_paciente, (SELECT count(*) FROM consultas_paciente c WHERE c.ficha_paciente = "
          "f.ficha_paciente), o.nombre_orientacion_sexual, e.nombre_ecivil, t.cantidad_tabaco, "
          "h.nivel_oh, r.reg_nombre, s.setfdp_nombre, f.grupo_sanguineo, f.comuna_paciente, "
          "f.ocupacion_paciente, f.direccion_paciente, (SELECT count(*) FROM alergias_paciente a "
          "WHERE a.ficha_paciente = f.ficha_paciente) "
          "FROM ficha_paciente f "
          "LEFT JOIN orientaciones_sexuales o ON o.codigo_orientacion_sexual = f.sexo "
          "LEFT JOIN estado_civil e ON e.codigo_ecivil = f.codigo_ecivil "
          "LEFT JOIN tabaco t ON t.codigo_tabaco = f.codigo_tabaco "
          "LEFT JOIN consumo_oh h ON h.codigo_oh = f.codigo_oh "
          "LEFT JOIN regiones r ON r.reg_numero = f.reg_numero "
          "LEFT JOIN set_formasdepago s ON s.id = f.codigo_prevision "
          "WHERE f.ficha_paciente IN ("
          "  (SELECT ficha_paciente FROM consultas_paciente GROUP BY ficha_paciente "
          "   ORDER BY count(*) DESC LIMIT 1) UNION ALL"
          "  (SELECT DISTINCT ON (sexo) ficha_paciente FROM ficha_paciente ORDER BY sexo, "
          "   ficha_paciente) UNION ALL"
          "  (SELECT min(ficha_paciente) FROM consultas_paciente_nutricionales) UNION ALL"
          "  (SELECT min(ficha_paciente) FROM detalle_imagenes) UNION ALL"
          "  (SELECT min(ficha_paciente) FROM alergias_paciente) UNION ALL"
          "  (SELECT min(ficha_paciente) FROM ficha_paciente x WHERE NOT EXISTS "
          "   (SELECT 1 FROM consultas_paciente c WHERE c.ficha_paciente = x.ficha_paciente))) "
          "ORDER BY f.ficha_paciente"));
  QVERIFY(fichas.size() >= 4);  // one record may be several of them
  int masConsultas = 0;
  bool sinConsultas = false;
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    revisaFichas(static_cast<tv::FRfichaMedica2024*>(d), fichas, &masConsultas, &sinConsultas);
    return int(QDialog::Rejected);
  });
  m->FichaClinica->trigger();
  if (QTest::currentTestFailed()) return;
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QVERIFY(modales.abiertas().contains(QStringLiteral("FRfichaMedica2024")));
  QVERIFY(masConsultas >= 10);
  QVERIFY(sinConsultas);
}

void TstGenerador::laSecretariaAbreListaYAgenda() {
  BaseDePrueba base;
  const gen::Red red = generaRed(base);
  base.conectaComoPublico();
  base.escribeAjustesDelPrograma();
  const int centro = red.centros[1];
  const int profesional = red.profesionales[1];
  QCOMPARE(red.centroDe[1], centro);
  const QDate dia = diaConReservas(base, centro, profesional);

  DialogosGuionados dialogos;
  auto* m = entra(red.secretarias[1], centro);
  QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join('|')));
  QCOMPARE(tv::sesion().ingreso.gNivelUsuario, QStringLiteral("SECRETARIA"));
  // The reception's entries and the record backups open; the clinical ones are refused, as for
  // the demo secretary.
  const QStringList propias = {"FRlistaEspera",
                               "FRcoloresAspectoyMas",
                               "FRparametrosUsuario",
                               "FRatencionesMedicas",
                               "FRcuadroDeAtencionesmedicas",
                               "FRpacientesXprevision",
                               "FRpacientesXocupacionPrevisionyFechas",
                               "FRcambioContraseña",
                               "FRcrearAgenda",
                               "FRagendaMedica",
                               "FRdescargaFichasRespaldadas",
                               "FRrespaldoFichas",
                               "frmAbout"};
  int negadas = 0;
  for (const auto& e : tv::FRmenu::entradasMenu()) {
    const QString permiso = QString::fromUtf8(e.permiso);
    dialogos.limpia();
    QCOMPARE(bool(tv::TienePermiso(permiso)), propias.contains(permiso));
    negadas += dialogos.textos() == QStringList{tv::MensajeSinAutorizacion()};
  }
  QCOMPARE(negadas, int(tv::FRmenu::entradasMenu().size()) - int(propias.size()));
  dialogos.limpia();

  ModalesGuionados modales;
  QStringList profesionalesDelDia;
  modales.al(QStringLiteral("FRlistaEspera"), [&](QDialog* d) {
    auto* l = static_cast<tv::FRlistaEspera*>(d);
    l->TXfecha->setDate(dia);
    for (int i = 0; i < l->COdoctor->count(); ++i) profesionalesDelDia << l->COdoctor->itemText(i);
    l->BOagenda_Click();
    return int(QDialog::Rejected);
  });
  m->Agenda->trigger();
  m->FichaClinica->trigger();
  QCOMPARE(dialogos.textos(), QStringList{tv::MensajeSinAutorizacion()});
  QCOMPARE(modales.abiertas(), (QStringList{"FRlistaEspera", "FRagendaMedica"}));
  QVERIFY(!profesionalesDelDia.isEmpty());
}

QTEST_MAIN(TstGenerador)
#include "tst_generador.moc"
