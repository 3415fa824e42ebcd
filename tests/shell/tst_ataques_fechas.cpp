// Impossible dates and the installer's parameters, tried by the demo network's users with
// their own login roles. A date outside 1900-01-01 … ten years ahead (a birth date after
// today), infinity or a date before Christ is refused with its message, which never quotes the
// value, and changes nothing, whatever the column's type; the edges are kept. A user writes
// only the parameters the program's windows save, and those saves still work. In a window,
// the date boxes offer only dates the server keeps, and a refusal reaches the user as the
// server's message.
#include <QtTest>

#include "documents/FRlicenciamedica.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/ColoresBD.h"
#include "shell/accounts/ParametrosUsuarioBD.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

// One kind of date column, written the way its user writes it; the value is bound as text.
struct Columna {
  const char* nombre;
  const char* login;
  const char* clave;
  const char* sql;
  const char* lectura;  // the stored value, as text of its day
  const char* mensaje;
  bool nacimiento;
};
const Columna kColumnas[] = {
    {"consulta (timestamp)", "medico@demo.cl", "Medico.2026",
     "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, codigo_profesional, "
     "codigo_centro) SELECT f.ficha_paciente, ?::timestamp, p.codigo_profesional, (SELECT "
     "min(codigo_centro) FROM centros_de_salud WHERE rda_nombre = 'Red Demo') FROM "
     "ficha_paciente f, profesionales p WHERE f.rut_paciente = 9876543 AND p.email_profesional "
     "= 'medico@demo.cl'",
     "SELECT max(fecha_consulta)::date::text FROM consultas_paciente c JOIN ficha_paciente f "
     "USING (ficha_paciente) WHERE f.rut_paciente = 9876543 AND fecha_consulta::time = "
     "'00:00'",
     "La fecha de la consulta está fuera del rango permitido.", false},
    {"ingreso (date)", "secretaria@demo.cl", "Secretaria.2026",
     "UPDATE ficha_paciente SET fecha_ingreso = ?::date WHERE rut_paciente = 9876543",
     "SELECT fecha_ingreso::text FROM ficha_paciente WHERE rut_paciente = 9876543",
     "La fecha de ingreso del paciente está fuera del rango permitido.", false},
    {"nacimiento (date)", "secretaria@demo.cl", "Secretaria.2026",
     "UPDATE ficha_paciente SET fecnac_paciente = ?::date WHERE rut_paciente = 9876543",
     "SELECT fecnac_paciente::text FROM ficha_paciente WHERE rut_paciente = 9876543",
     "La fecha de nacimiento del paciente está fuera del rango permitido.", true},
    {"reserva (timestamptz)", "secretaria@demo.cl", "Secretaria.2026",
     "UPDATE lista_de_espera SET fecha_reserva = ?::timestamptz WHERE nombre_paciente = "
     "'RESERVA DE PRUEBA'",
     "SELECT fecha_reserva::date::text FROM lista_de_espera WHERE nombre_paciente = 'RESERVA DE "
     "PRUEBA'",
     "El momento en que se reservó la hora está fuera del rango permitido.", false},
};

// Every row of the tables the cases write, in one value.
QString huella(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral(
          "SELECT md5(concat_ws('#', (SELECT string_agg(x::text, '|' ORDER BY x::text) FROM "
          "consultas_paciente x), (SELECT string_agg(x::text, '|' ORDER BY x::text) FROM "
          "ficha_paciente x), (SELECT string_agg(x::text, '|' ORDER BY x::text) FROM "
          "lista_de_espera x), (SELECT string_agg(x::text, '|' ORDER BY x::text) FROM "
          "parametros_de_usuarios x)))"))
      .toString();
}

}  // namespace

class TstAtaquesFechas : public QObject {
  Q_OBJECT
 private slots:
  void init() { prueba::reiniciaPrograma(); }
  void fechas_data();
  void fechas();
  void parametrosDelInstalador();
  void ventanaAcotadaYMensaje();
};

void TstAtaquesFechas::fechas_data() {
  QTest::addColumn<int>("columna");
  QTest::addColumn<QString>("valor");  // a literal, or a day counted from the server's today
  QTest::addColumn<bool>("guardada");
  // Days from today: the server's own today decides, as it does when it checks.
  struct Valor {
    const char* nombre;
    const char* valor;
    bool guardada;
    bool guardadaNacimiento;
  };
  const Valor valores[] = {
      {"infinito", "infinity", false, false},
      {"menos infinito", "-infinity", false, false},
      {"antes de Cristo", "4713-01-01 BC", false, false},
      {"víspera de 1900", "1899-12-31", false, false},
      {"primer día", "1900-01-01", true, true},
      {"hoy", "+0 days", true, true},
      {"mañana", "+1 days", true, false},
      {"en diez años", "+10 years", true, false},
      {"en diez años y un día", "+10 years 1 days", false, false},
      {"en once años", "+11 years", false, false},
  };
  for (int c = 0; c < int(std::size(kColumnas)); ++c)
    for (const Valor& v : valores)
      QTest::addRow("%s, %s", kColumnas[c].nombre, v.nombre)
          << c << QString::fromUtf8(v.valor)
          << (kColumnas[c].nacimiento ? v.guardadaNacimiento : v.guardada);
}

// The column's user writes the value: refused with the column's message (SQLSTATE 23514) and
// no row changed, or kept as written.
void TstAtaquesFechas::fechas() {
  QFETCH(int, columna);
  QFETCH(QString, valor);
  QFETCH(bool, guardada);
  const Columna& c = kColumnas[columna];
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  // A reservation of the demo doctor at the demo centre, whatever day the demo's hours fall on.
  base.sql(QStringLiteral(
      "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, hora, "
      "nombre_paciente, tipo_paciente, codigo_estado, rut, vrut) SELECT c.codigo_centro, "
      "p.codigo_profesional, current_date, '23:40', 'RESERVA DE PRUEBA', 'PACIENTE', 1, 9876543, "
      "'3' FROM centros_de_salud c, profesionales p WHERE c.nombre_centro = 'CENTRO MÉDICO "
      "PROVIDENCIA' AND p.email_profesional = 'medico@demo.cl'"));
  if (valor.startsWith(QLatin1Char('+')))
    valor = base.valor(QStringLiteral("SELECT (current_date + ?::interval)::date::text"),
                       {valor.mid(1)})
                .toString();
  const QString antes = huella(base);
  Puesto puesto(base, QString::fromLatin1(c.login), QString::fromLatin1(c.clave));
  QVariantList filas;
  QString error;
  const bool paso = puesto.corre(QString::fromUtf8(c.sql), &filas, &error, {valor});
  if (guardada) {
    QVERIFY2(paso, qPrintable(error));
    QCOMPARE(filas.value(0).toInt(), 1);
    QCOMPARE(base.valor(QString::fromUtf8(c.lectura)).toString(), valor);
    return;
  }
  QVERIFY2(!paso, "guardada");
  QCOMPARE(puesto.codigo(), QStringLiteral("23514"));
  QVERIFY2(error.contains(QString::fromUtf8(c.mensaje)), qPrintable(error));
  QVERIFY2(!error.contains(valor.left(4)), qPrintable(error));
  QCOMPARE(huella(base), antes);
}

// The coded exam button, the exam order counter and the list options are the installer's or
// the server's: each user is refused them on his own row, as an update or as a new row. His
// colours, dashboard and folders are saved through the program's own statements, a new row
// among them, and the server still counts his exam orders.
void TstAtaquesFechas::parametrosDelInstalador() {
  BaseDePrueba base;
  base.conectaPrograma();
  prueba::cargaRedDemo(base);
  const char* const ataques[] = {
      "UPDATE parametros_de_usuarios SET parusu_ver_boton_examenes_codificados = 1 WHERE "
      "login = tv_login()",
      "UPDATE parametros_de_usuarios SET parusu_id_examenes_varesco = 0 WHERE login = "
      "tv_login()",
      "UPDATE parametros_de_usuarios SET parusu_lista_de_espera_resumida = 1 WHERE login = "
      "tv_login()",
      "INSERT INTO parametros_de_usuarios (login, parusu_ver_boton_examenes_codificados) "
      "VALUES (tv_login(), 1) ON CONFLICT (login) DO UPDATE SET "
      "parusu_ver_boton_examenes_codificados = 1",
  };
  const struct {
    const char* login;
    const char* clave;
  } cuentas[] = {{"medico@demo.cl", "Medico.2026"},
                 {"secretaria@demo.cl", "Secretaria.2026"},
                 {"admin@demo.cl", "Admin.2026"}};
  const QString antes = huella(base);
  for (const auto& c : cuentas) {
    Puesto puesto(base, QString::fromLatin1(c.login), QString::fromLatin1(c.clave));
    for (const char* sql : ataques) {
      QVERIFY2(!puesto.corre(QString::fromLatin1(sql)), sql);
      QCOMPARE(puesto.codigo(), QStringLiteral("42501"));
    }
  }
  QCOMPARE(huella(base), antes);

  // The rightful saves, as the program makes them logged in as the secretary.
  const QString login = QStringLiteral("secretaria@demo.cl");
  prueba::entraComo(login);
  base.sql(QStringLiteral("DELETE FROM parametros_de_usuarios WHERE login = ?"), {login});
  tv::ParametrosUsuarioBD::GrabaRutas(login, QStringLiteral("/img"), QStringLiteral("/pdf"));
  tv::ParametrosUsuarioBD::GrabaRutas(login, QStringLiteral("/imagenes"), QStringLiteral("/pdfs"));
  tv::ColoresBD::GrabaPerfilUsuario(login, QStringLiteral("Verde"), true);
  QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', colfor_nombre, "
                                     "parusu_mostrar_dashboard_automaticamente, "
                                     "parusu_ruta_imagenes, parusu_ruta_pdfs, "
                                     "parusu_ver_boton_examenes_codificados) FROM "
                                     "parametros_de_usuarios WHERE login = ?"),
                      {login})
               .toString(),
           QStringLiteral("Verde|1|/imagenes|/pdfs|0"));
  Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
  const int orden =
      medico.valor(QStringLiteral("SELECT sp_tomanumeroordenexamenes('medico@demo.cl')")).toInt();
  QCOMPARE(
      medico.valor(QStringLiteral("SELECT sp_tomanumeroordenexamenes('medico@demo.cl')")).toInt(),
      orden + 1);
}

// The sick-leave window: its date boxes hold only dates the server keeps, and when the server
// refuses a date (its rule narrowed here to end-dates up to today, so that a date the box
// offers is refused) the user reads the server's message and nothing is saved.
void TstAtaquesFechas::ventanaAcotadaYMensaje() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  prueba::DialogosGuionados dialogos;
  documentos_prueba::fichaDemo();
  auto* w = documentos_prueba::abre<tv::FRlicenciamedica>();
  const QDate hoy = QDate::currentDate();
  w->TXtermino->setDate(QDate(2999, 1, 1));
  QCOMPARE(w->TXtermino->date(), hoy.addYears(10));
  w->TXinicio->setDate(QDate(1899, 12, 31));
  QCOMPARE(w->TXinicio->date(), QDate(1900, 1, 1));

  const QString licencias = QStringLiteral("SELECT count(*) FROM licencias_consulta");
  const int antes = base.valor(licencias).toInt();
  base.sql(
      QStringLiteral("UPDATE fechas_vigiladas SET es_nacimiento = true WHERE tabla = "
                     "'licencias_consulta' AND columna = 'fecha_hasta'"));
  w->TXnumero->setText(QStringLiteral("5600"));
  w->TXdias->setText(QStringLiteral("3"));
  w->TXinicio->setDate(hoy);
  w->TXtermino->setDate(hoy.addDays(3));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No se pudo grabar: La fecha de término de la licencia está "
                                      "fuera del rango permitido.")});
  QCOMPARE(base.valor(licencias).toInt(), antes);
  // The edge the rule allows is saved.
  dialogos.limpia();
  w->TXtermino->setDate(hoy);
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !")});
  QCOMPARE(base.valor(QStringLiteral("SELECT fecha_hasta FROM licencias_consulta WHERE "
                                     "numero_licencia = 5600"))
               .toDate(),
           hoy);
}

QTEST_MAIN(TstAtaquesFechas)
#include "tst_ataques_fechas.moc"
