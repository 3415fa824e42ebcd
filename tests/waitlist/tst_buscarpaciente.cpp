// The patient search: by part of the name, by surnames and by RUT, only within the login's
// network and with the typed text taken literally; the hand-over to the waiting list and to
// the clinical record; the network-error handling of the name searches.
#include <QSignalSpy>
#include <QtTest>

#include "comunes/AbreFormulario.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRbuscarpaciente.h"
#include "waitlist/FRlistaEspera.h"

using namespace prueba;
using namespace agenda_prueba;
using plat::BaseDeDatos;
using tv::FRbuscarpaciente;

namespace {

// The second network, whose patients must not turn up in a search made from "Red Demo".
const QString kRedOtra = QStringLiteral("Red Otra");

// Telephones, e-mail and address are derived from the RUT and the name, so a test can tell what a
// cell should hold. For 11111111 they are "2211111111", "911111111" and "Calle 11111111"; the
// e-mail is the name in lower case with dots for blanks. Without `prevision` the payment form is
// NULL.
int paciente(const QString& red, int rut, const QString& dv, const QString& nombre,
             const QVariant& prevision = QVariant()) {
  return prueba::escalarPrueba(
             QStringLiteral(
                 "INSERT INTO ficha_paciente (rda_nombre, rut_paciente, vrut_paciente, "
                 "nombre_paciente, codigo_prevision, telefono1_paciente, telefono2_paciente, "
                 "email_paciente, direccion_paciente) VALUES (?, ?, ?, ?, ?, '22' || ?, "
                 "'9' || ?, lower(replace(?, ' ', '.')) || '@correo.cl', 'Calle ' || ?) "
                 "RETURNING ficha_paciente"),
             {red, rut, dv, nombre, prevision, rut, rut, nombre, rut})
      .toInt();
}

// Ana's record number, assigned by the database and set anew by preparaPacientes; it has no
// meaning before that call.
int fichaAna = 0;

// The demo network with a few patients, and another network whose patients share names and
// RUTs with them.
void preparaPacientes(BaseDePrueba& base) {
  base.conectaPrograma();
  cargaDemo(base);
  // A payment form of known name for Ana, so that the surname search can be seen to show "FONASA"
  // where the patient's row holds an id.
  const int fonasa =
      prueba::escalarPrueba(QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, "
                                           "setfdp_nombre, setfdp_codigo) VALUES "
                                           "('secretaria@demo.cl', 'FONASA', 1) RETURNING id"))
          .toInt();
  fichaAna = paciente(QStringLiteral("Red Demo"), 11111111, QStringLiteral("1"),
                      QStringLiteral("ANA MARIA SOTO ROJAS"), fonasa);
  paciente(QStringLiteral("Red Demo"), 12345678, QStringLiteral("5"),
           QStringLiteral("TOMAS SOTO ROJAS"));
  // The same two surnames the other way round: a search for "SOTO ROJAS" must leave him out, while
  // "SOT" finds him.
  paciente(QStringLiteral("Red Demo"), 8765432, QStringLiteral("K"),
           QStringLiteral("LUIS ROJAS SOTO"));
  paciente(QStringLiteral("Red Demo"), 7000000, QStringLiteral("K"),
           QStringLiteral("JUAN O'HIGGINS"));
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO redes_de_atencion (rda_nombre) VALUES (?)"),
                        {kRedOtra});
  // One copies Ana's name under another RUT, the other copies Tomás's RUT under another name. A
  // search that forgot the network would list an extra row by either route.
  paciente(kRedOtra, 15555555, QStringLiteral("5"), QStringLiteral("ANA MARIA SOTO ROJAS"));
  paciente(kRedOtra, 12345678, QStringLiteral("5"), QStringLiteral("OTRA RED SOTO"));
  // Logging in comes last, once the patients exist. entregaALaFicha logs in again as the doctor.
  entra(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
}

// Starts at row 1 to skip the titles, so a search without results gives an empty list.
QStringList columna(plat::FlexGrid* g, int c) {
  QStringList r;
  for (int f = 1; f < g->Rows(); ++f) r << g->texto(f, c);
  return r;
}

// Takes in columns of width 0 as well, such as the row number, so hidden cells are compared too.
QStringList fila(plat::FlexGrid* g, int f) {
  QStringList r;
  for (int c = 0; c < g->Cols(); ++c) r << g->texto(f, c);
  return r;
}

// abreDesde writes a field on this window before opening it, and entregaALaFicha asks for it again
// in the middle of the hand-over, so both count on getting the same loaded window.
FRbuscarpaciente* busqueda() { return plat::Ventanas::de<FRbuscarpaciente>(); }

// Opens the search as a caller does: its name into TXformulario, then the permission check;
// `accion` acts on the shown window.
QStringList abreDesde(const QString& llamador,
                      const std::function<void(FRbuscarpaciente*)>& accion) {
  // The callback is registered before AbreFormulario, because that call returns once the window
  // has closed; `accion` runs in between.
  ModalesGuionados modales;
  modales.al(QStringLiteral("FRbuscarpaciente"), [&](QDialog* d) {
    accion(static_cast<FRbuscarpaciente*>(d));
    return int(QDialog::Accepted);
  });
  FRbuscarpaciente* w = busqueda();
  w->TXformulario->setText(llamador);
  tv::AbreFormulario(w, QStringLiteral("FRbuscarpaciente"));
  return modales.abiertas();
}

// Selects the row and calls the handler directly, without a mouse event. Row 0 is the title row,
// which sinPacientesOLlamador uses to choose nobody.
void dobleClick(FRbuscarpaciente* w, int f) {
  w->FGpaciente->setRow(f);
  w->FGpaciente_DblClick();
}

}  // namespace

// The tests call preparaPacientes on a database of their own, so a row added, a table renamed or a
// function replaced in one is not seen by the next.
class TstBuscarPaciente : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void carga();
  void porPalabra_data();
  void porPalabra();
  void porPalabraLlenaLasColumnas();
  void porApellidos();
  void porRut_data();
  void porRut();
  void entregaALaListaDeEspera();
  void entregaALaFicha();
  void sinPacientesOLlamador();
  void errorDeRedAcotado();
};

void TstBuscarPaciente::carga() {
  BaseDePrueba base;
  preparaPacientes(base);
  auto* w = busqueda();
  QCOMPARE(w->windowTitle(), QStringLiteral("Listado de Pacientes"));
  QCOMPARE(w->LBrda->text(), QStringLiteral("Red Demo"));
  QCOMPARE(w->SSTab1->currentIndex(), 0);
  QCOMPARE(w->SSTab1->tabText(0), QStringLiteral("Búsqueda Lenta"));
  QVERIFY(w->TXformulario->isHidden());
  // One row means the titles alone: nothing is listed until something is searched.
  QCOMPARE(w->FGpaciente->Rows(), 1);
  QCOMPARE(fila(w->FGpaciente, 0), (QStringList{"Nro.", "Nombre del paciente", "RUT", "Dv", "Ficha",
                                                "Teléfono 1", "Teléfono 2", "E-mail"}));
  QCOMPARE(w->FGpaciente->ColWidth(0), 0);
  QCOMPARE(w->FGpaciente->ColWidth(1), 6000);
  // Shown as the program shows it, the name or surname is typed at once.
  plat::Ventanas::muestraAjustada(w);
  w->activateWindow();
  // A widget gets the application's focus once its window is active, which the window system
  // grants later; without the wait focusWidget could still be null.
  QVERIFY(QTest::qWaitForWindowActive(w));
  // QCOMPARE wants both sides of the same type, hence the cast to QWidget*.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->TXpalabra));
  w->hide();
}

void TstBuscarPaciente::porPalabra_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QStringList>("nombres");
  // The names are in alphabetical order, and the comparison includes the order of the rows.
  const QStringList sotos = {"ANA MARIA SOTO ROJAS", "LUIS ROJAS SOTO", "TOMAS SOTO ROJAS"};
  QTest::newRow("minúsculas, dentro del nombre") << "sot" << sotos;
  QTest::newRow("apellidos seguidos")
      << "SOTO ROJAS" << QStringList{"ANA MARIA SOTO ROJAS", "TOMAS SOTO ROJAS"};
  QTest::newRow("comilla") << "O'HIG" << QStringList{"JUAN O'HIGGINS"};
  // Three characters are enough to start a search. Taken as wildcards they would match all names;
  // taken literally they match none.
  QTest::newRow("% literal") << "%%%" << QStringList{};
  // As a wildcard "_" would stand for the blank in "ANA MARIA" and find her, so the empty result
  // shows that it is taken as typed.
  QTest::newRow("_ literal") << "A_M" << QStringList{};
  QTest::newRow("barra literal") << "\\%a" << QStringList{};
  QTest::newRow("sin coincidencia") << "XYZ" << QStringList{};
  // "OTRA RED SOTO" does exist, but in the other network.
  QTest::newRow("de otra red") << "OTRA RED" << QStringList{};
}

void TstBuscarPaciente::porPalabra() {
  QFETCH(QString, texto);
  QFETCH(QStringList, nombres);
  BaseDePrueba base;
  preparaPacientes(base);
  DialogosGuionados dialogos;
  auto* w = busqueda();
  // An earlier search's rows never survive a search that finds nothing.
  w->TXpalabra->setText(QStringLiteral("JUAN"));
  // The titles and Juan. The row has to be there first, or the empty results that follow would
  // prove nothing about clearing the grid.
  QCOMPARE(w->FGpaciente->Rows(), 2);
  w->TXpalabra->setText(texto);
  QCOMPARE(columna(w->FGpaciente, 1), nombres);
  // Quotes, wildcards and backslashes must not end in a database error shown to the user.
  QCOMPARE(dialogos.textos(), QStringList());
}

void TstBuscarPaciente::porPalabraLlenaLasColumnas() {
  BaseDePrueba base;
  preparaPacientes(base);
  auto* w = busqueda();
  // Two characters search nothing; the third does.
  QTest::keyClicks(w->TXpalabra, QStringLiteral("an"));
  QCOMPARE(w->FGpaciente->Rows(), 1);
  // The text grows to "ana" and then "ana ", so the search runs while typing, in lower case and
  // with a trailing blank.
  QTest::keyClicks(w->TXpalabra, QStringLiteral("a "));
  QCOMPARE(w->FGpaciente->Rows(), 2);
  QCOMPARE(fila(w->FGpaciente, 1),
           (QStringList{"1", "ANA MARIA SOTO ROJAS", "11111111", "1", QString::number(fichaAna),
                        "2211111111", "911111111", "ana.maria.soto.rojas@correo.cl"}));

  // After a surname search the name search sets its own layout back.
  w->TXpaterno->setText(QStringLiteral("ROJAS"));
  // The surname search lays the grid out in 11 columns and the name search in 8, so the column
  // count tells which layout is in force.
  w->TXmaterno->setText(QStringLiteral("SOTO"));
  w->BObuscaApellidos_Click();
  QCOMPARE(w->FGpaciente->Cols(), 11);
  w->TXpalabra->setText(QStringLiteral("TOMAS"));
  QCOMPARE(w->FGpaciente->Cols(), 8);
  QCOMPARE(w->FGpaciente->texto(0, 5), QStringLiteral("Teléfono 1"));
  QCOMPARE(columna(w->FGpaciente, 1), QStringList{"TOMAS SOTO ROJAS"});
  // At 96 dots per inch a pixel is 15 twips, so 1700 twips are 113.3 pixels. Rounded to 113 they
  // read back as 1695, 5 away and within the one pixel allowed.
  QVERIFY(qAbs(w->FGpaciente->ColWidth(6) - 1700) <= 15);  // pixels, read back in twips
  // A later key keeps the layout and the grid widens each column for its new cells.
  w->TXpalabra->setText(QStringLiteral("SOT"));
  // Lets pending events run, so that widths adjusted after the search are in place before they are
  // measured.
  QCoreApplication::processEvents();
  QCOMPARE(w->FGpaciente->Rows(), 4);
  // Column 0 is left out because its width is 0 on purpose. The cast goes to the base class
  // because Qt's table view declares sizeHintForColumn protected, while QAbstractItemView has it
  // public.
  for (int c = 1; c < 8; ++c)
    QVERIFY2(w->FGpaciente->columnWidth(c) >=
                 static_cast<QAbstractItemView*>(w->FGpaciente)->sizeHintForColumn(c),
             qPrintable(QString::number(c)));

  // A keystroke is one statement: the search and its access row together; none for nothing.
  for (const QString& texto : {QStringLiteral("ROJAS S"), QStringLiteral("ROJAS X")}) {
    // The counter keeps running, so the cost of one keystroke is the difference between two
    // readings.
    const auto antes = BaseDeDatos::trafico();
    w->TXpalabra->setText(texto);
    QCOMPARE(BaseDeDatos::trafico().sentencias - antes.sentencias, qint64(1));
  }
  // The last text of the loop was "ROJAS X", which matches nobody.
  QCOMPARE(columna(w->FGpaciente, 1), QStringList());
  // Both searches are asked for in one string: "ROJAS S" found Luis and left a row with 1, and
  // "ROJAS X" left none. A row for the empty search would show up as a second item after a comma.
  QCOMPARE(prueba::escalarPrueba(QStringLiteral("SELECT string_agg(busqueda || '=' || filas, ',') "
                                                "FROM log_accesos WHERE busqueda IN ('ROJAS S', "
                                                "'ROJAS X')"))
               .toString(),
           QStringLiteral("ROJAS S=1"));
}

void TstBuscarPaciente::porApellidos() {
  BaseDePrueba base;
  preparaPacientes(base);
  auto* w = busqueda();
  w->TXpaterno->setText(QStringLiteral("soto"));
  w->TXmaterno->setText(QStringLiteral("rojas"));
  w->BObuscaApellidos_Click();
  // The two surnames are joined with a blank and left in the name field as typed, without changing
  // their case.
  QCOMPARE(w->TXpalabra->text(), QStringLiteral("soto rojas"));
  QCOMPARE(fila(w->FGpaciente, 0),
           (QStringList{"NUM", "NOMBRE DEL PACIENTE", "R.U.T.", "DV", "FICHA", "PREVISION",
                        "COD. PREVISION ", "FONO FIJO", "CELULAR", "EMAIL_PACIENTE",
                        "DIRECCION DEL PACIENTE"}));
  QCOMPARE(columna(w->FGpaciente, 1), (QStringList{"ANA MARIA SOTO ROJAS", "TOMAS SOTO ROJAS"}));
  QCOMPARE(w->FGpaciente->texto(1, 4), QString::number(fichaAna));
  QCOMPARE(w->FGpaciente->texto(1, 5), QStringLiteral("FONASA"));
  // The payment form's code is in the grid but hidden; the name in column 5 is what the user sees.
  QCOMPARE(w->FGpaciente->ColWidth(6), 0);
  QCOMPARE(w->FGpaciente->texto(1, 10), QStringLiteral("Calle 11111111"));
  // No patient is selected after a search, so the user has to choose a row.
  QCOMPARE(w->FGpaciente->Row(), 0);

  // Only the paternal surname: it is followed by a blank, so a name ending in it is missed.
  w->TXpaterno->setText(QStringLiteral("SOTO"));
  // The field still holds "rojas" from the search above and would be joined to the new surname.
  w->TXmaterno->clear();
  w->BObuscaApellidos_Click();
  QCOMPARE(columna(w->FGpaciente, 1), (QStringList{"ANA MARIA SOTO ROJAS", "TOMAS SOTO ROJAS"}));

  // No match: the title row alone.
  w->TXpaterno->setText(QStringLiteral("NADIE"));
  w->BObuscaApellidos_Click();
  QCOMPARE(w->FGpaciente->Rows(), 1);
  // The layout of the surname search stays even when nobody is found.
  QCOMPARE(w->FGpaciente->Cols(), 11);
}

void TstBuscarPaciente::porRut_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QStringList>("nombres");
  // This RUT also exists in the other network under a different name, so a single result shows
  // that the network is applied here too.
  QTest::newRow("número") << "12345678" << QStringList{"TOMAS SOTO ROJAS"};
  QTest::newRow("con guion y dígito") << "8765432-K" << QStringList{"LUIS ROJAS SOTO"};
  QTest::newRow("de otra red") << "15555555" << QStringList{};
  // Text without a number finds nobody; the earlier result must be cleared all the same.
  QTest::newRow("letras") << "abc" << QStringList{};
}

void TstBuscarPaciente::porRut() {
  QFETCH(QString, texto);
  QFETCH(QStringList, nombres);
  BaseDePrueba base;
  preparaPacientes(base);
  auto* w = busqueda();
  // A search that succeeds comes first, so the rows expecting nobody also prove that the previous
  // patient is taken off the grid.
  w->TXrut->setText(QStringLiteral("11111111"));
  w->BObuscaRUT_Click();
  QCOMPARE(columna(w->FGpaciente, 1), QStringList{"ANA MARIA SOTO ROJAS"});
  w->TXrut->setText(texto);
  w->BObuscaRUT_Click();
  QCOMPARE(w->FGpaciente->Cols(), 11);
  QCOMPARE(columna(w->FGpaciente, 1), nombres);
}

void TstBuscarPaciente::entregaALaListaDeEspera() {
  BaseDePrueba base;
  preparaPacientes(base);
  DialogosGuionados dialogos;
  tv::Sesion& s = tv::sesion();
  // The session is filled before the list window is created, since the list works from these
  // centres, settings and user.
  s.ingreso.gNombreComputador = QStringLiteral("pc1");
  s.catalogos.gRsCentros = BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_centro, codigo_centro FROM centros_de_salud "
                     "WHERE rda_nombre = 'Red Demo' ORDER BY codigo_centro"));
  s.parametros.gRsParametrosSintonia =
      BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sintonia"));
  s.catalogos.gRsUsuario = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM usuarios WHERE login = 'secretaria@demo.cl'"));
  auto* lista = plat::Ventanas::de<tv::FRlistaEspera>();
  QVERIFY(!lista->descargado());
  // Pressing runs the button's action even while it is disabled.
  lista->BOaceptar->setEnabled(false);
  QSignalSpy pulsado(lista->BOaceptar, &QPushButton::clicked);
  // What the search writes, before the list's own "Aceptar" works on it.
  QSignalSpy rut(lista->TXrut, &QLineEdit::textChanged);
  // A spy keeps each change of the field in order. The first entry is what the search wrote, even
  // if the list rewrites the field when it takes the patient up.
  QSignalSpy ficha(lista->TXficha, &QLineEdit::textChanged);

  // The list's "Buscar" opens the search with its own name in the hidden field.
  QString formulario;
  {
    // The block limits this script to the first hand-over; abreDesde creates its own for the
    // second.
    ModalesGuionados modales;
    modales.al(QStringLiteral("FRbuscarpaciente"), [&](QDialog* d) {
      auto* w = static_cast<FRbuscarpaciente*>(d);
      formulario = w->TXformulario->text();
      w->TXpalabra->setText(QStringLiteral("SOTO ROJAS"));
      // Row 1 is Ana, as the results come in alphabetical order.
      dobleClick(w, 1);
      return int(QDialog::Accepted);
    });
    lista->BObuscarPaciente_Click();
    QCOMPARE(modales.abiertas(), QStringList{QStringLiteral("FRbuscarpaciente")});
  }
  QCOMPARE(formulario, QStringLiteral("FRlistaEspera"));
  QVERIFY(!plat::Ventanas::cargada<FRbuscarpaciente>());
  QCOMPARE(pulsado.count(), 1);
  // The list receives number and check digit without a hyphen: 11111111 and "1" give "111111111".
  // Reading with value() yields an empty text if nothing was written, so the test fails there
  // instead of stopping the program.
  QCOMPARE(rut.value(0).value(0).toString(), QStringLiteral("111111111"));
  QCOMPARE(ficha.value(0).value(0).toString(), QString::number(fichaAna));
  // The list took the patient up by that RUT.
  QCOMPARE(lista->TXpaciente->text(), QStringLiteral("ANA MARIA SOTO ROJAS"));
  QCOMPARE(lista->TXficha->text(), QString::number(fichaAna));

  // An empty record-number cell is handed over as "0".
  pulsado.clear();
  rut.clear();
  // With the spies emptied, entry 0 below belongs to the second hand-over.
  ficha.clear();
  abreDesde(QStringLiteral("FRlistaEspera"), [&](FRbuscarpaciente* w) {
    w->TXpalabra->setText(QStringLiteral("TOMAS"));
    // Column 4 is the record number. Clearing the cell in the grid gives the empty case without
    // touching the database.
    w->FGpaciente->setTexto(1, 4, QString());
    dobleClick(w, 1);
  });
  QCOMPARE(pulsado.count(), 1);
  QCOMPARE(rut.value(0).value(0).toString(), QStringLiteral("123456785"));
  QCOMPARE(ficha.value(0).value(0).toString(), QStringLiteral("0"));
  QCOMPARE(lista->TXpaciente->text(), QStringLiteral("TOMAS SOTO ROJAS"));
}

void TstBuscarPaciente::entregaALaFicha() {
  BaseDePrueba base;
  preparaPacientes(base);
  DialogosGuionados dialogos;
  // preparaPacientes logged in the secretary; the record is opened here as the doctor.
  entra(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  tv::sesion().ingreso.gNombreComputador = QStringLiteral("PC-PRUEBA");
  tv::sesion().catalogos.gRsTiposDeSangre = BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  auto* ficha = plat::Ventanas::de<tv::FRfichaMedica2024>();
  QSignalSpy pulsado(ficha->BOaceptar, &QPushButton::clicked);
  QSignalSpy nombre(ficha->TXnombre, &QLineEdit::textChanged);
  QSignalSpy rut(ficha->TXrut, &QLineEdit::textChanged);
  bool oculta = false;
  // Asked at the very moment the button is pressed. After abreDesde has returned, the window's
  // state would no longer tell which came first.
  connect(ficha->BOaceptar, &QPushButton::clicked, this, [&] { oculta = busqueda()->isHidden(); });
  // A demo patient with complete data, so the record can load him.
  abreDesde(QStringLiteral("FRfichaMedica2024"), [&](FRbuscarpaciente* w) {
    w->SSTab1->setCurrentIndex(2);
    w->TXrut->setText(QStringLiteral("14222333"));
    w->BObuscaRUT_Click();
    dobleClick(w, 1);
  });
  QCOMPARE(pulsado.count(), 1);
  QCOMPARE(nombre.value(0).value(0).toString(), QStringLiteral("ROSA CASTILLO NUÑEZ"));
  // The record receives the RUT with its hyphen, "14222333-3", whereas the waiting list gets the
  // digits joined.
  QCOMPARE(rut.value(0).value(0).toString(), QStringLiteral("14222333-3"));
  QVERIFY(oculta);  // the search had hidden itself before the record loads
}

void TstBuscarPaciente::sinPacientesOLlamador() {
  BaseDePrueba base;
  preparaPacientes(base);
  DialogosGuionados dialogos;
  // Nothing listed: the message, then the window closes.
  abreDesde(QStringLiteral("FRlistaEspera"), [&](FRbuscarpaciente* w) {
    // Nothing has been searched, so row 0 is all there is to choose.
    dobleClick(w, 0);
    // A failure here leaves just the callback, but QtTest still records it against the test.
    QVERIFY(w->descargado());
  });
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("No hay pacientes para seleccionar")});
  QVERIFY(!plat::Ventanas::cargada<tv::FRlistaEspera>());

  // Opened by no known window: closes without writing anything anywhere.
  dialogos.limpia();
  abreDesde(QString(), [&](FRbuscarpaciente* w) {
    w->TXpalabra->setText(QStringLiteral("TOMAS"));
    // A real patient is chosen this time, so what stops the hand-over is the empty caller name and
    // not the lack of a row.
    dobleClick(w, 1);
    QVERIFY(w->descargado());
  });
  QCOMPARE(dialogos.textos(), QStringList());
  QVERIFY(!plat::Ventanas::cargada<tv::FRlistaEspera>());
  QVERIFY(!plat::Ventanas::cargada<tv::FRfichaMedica2024>());
}

void TstBuscarPaciente::errorDeRedAcotado() {
  BaseDePrueba base;
  preparaPacientes(base);
  DialogosGuionados dialogos;
  auto* w = busqueda();
  w->TXpalabra->setText(QStringLiteral("TOMAS"));
  // Tomás's row is the witness for the rest of the test: the failed searches that follow must
  // leave it in place.
  QCOMPARE(w->FGpaciente->Rows(), 2);
  // A search the server refuses with the connection up: told once, not tried again; the
  // list stays and the window stays open.
  base.sql(QStringLiteral("ALTER TABLE set_formasdepago RENAME TO set_formasdepago_fuera"));
  w->TXpalabra->setText(QStringLiteral("TOMAS S"));
  // 42P01 is PostgreSQL's code for a table that does not exist, here the one renamed above. A list
  // with one message also shows that the search was not repeated.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "No se pudo completar la operación: la base de datos la rechazó (código 42P01). "
               "Lo que escribiste sigue en pantalla; si se repite, informa a soporte.")});
  QVERIFY(tv::sesion().conexion.gEstadoConexion != QLatin1String("OUT"));
  QVERIFY(!w->descargado());
  QCOMPARE(columna(w->FGpaciente, 1), QStringList{"TOMAS SOTO ROJAS"});
  // The table goes back before the next stage, so that the failure tested there is the lost
  // connection alone.
  base.sql(QStringLiteral("ALTER TABLE set_formasdepago_fuera RENAME TO set_formasdepago"));

  // A search that loses its connection on every run: the network message, a reconnection
  // and a new try, a bounded number of times.
  base.sql(QStringLiteral(
      "ALTER FUNCTION tv_busca_fichas_por_nombre(text, text, integer) "
      "RENAME TO tv_busca_fichas_por_nombre_real; "
      "CREATE FUNCTION tv_busca_fichas_por_nombre(p_patron text, p_red text, p_limite integer) "
      "RETURNS integer[] LANGUAGE plpgsql AS $$ BEGIN "
      "PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN NULL; "
      "END $$"));
  dialogos.limpia();
  // Each run of the search now ends its own server session, and the sleep gives that order time to
  // take effect before the function could return.
  w->TXpalabra->setText(QStringLiteral("TOMAS SO"));
  const QString red = QStringLiteral(
      "ERROR DE RED O INTERNET: HA DESCONECTADO TEMPORALMENTE LA BASE DE DATOS CON EL "
      "SISTEMA....PRESIONE EL BOTÓN ACEPTAR Y ESPERE... A QUE SE RESTABLEZCA.");
  // One message for the first try and one for each of the kReintentos repeats, so the count proves
  // both that it retries and that it stops.
  QCOMPARE(dialogos.textos(), QStringList(FRbuscarpaciente::kReintentos + 1, red));
  QCOMPARE(tv::sesion().conexion.gNumeroError, QStringLiteral("40002"));
  // The state is back to "OK" after the last failure: the connection was restored even though the
  // search was given up.
  QCOMPARE(tv::sesion().conexion.gEstadoConexion, QStringLiteral("OK"));
  QVERIFY(!w->descargado());
  QCOMPARE(columna(w->FGpaciente, 1), QStringList{"TOMAS SOTO ROJAS"});

  // Back in place: the next keystroke searches again.
  base.sql(
      QStringLiteral("DROP FUNCTION tv_busca_fichas_por_nombre(text, text, integer); "
                     "ALTER FUNCTION tv_busca_fichas_por_nombre_real(text, text, integer) "
                     "RENAME TO tv_busca_fichas_por_nombre"));
  // Empties the collected messages, so the last check speaks for this search alone.
  dialogos.limpia();
  w->TXpalabra->setText(QStringLiteral("LUIS"));
  QCOMPARE(columna(w->FGpaciente, 1), QStringList{"LUIS ROJAS SOTO"});
  QCOMPARE(dialogos.textos(), QStringList());
}

// Supplies main with a widget application. The .moc file is included by hand because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(TstBuscarPaciente)
#include "tst_buscarpaciente.moc"
