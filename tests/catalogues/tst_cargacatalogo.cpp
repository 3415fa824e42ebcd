// Loading a national catalogue from its publisher's CSV file: the table's content replaced in
// one go, bad rows refused and counted, a file that cannot be loaded leaving the table alone.
#include <QTemporaryDir>
#include <QtTest>

#include "catalogues/CargaCatalogo.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

// Writes the bytes exactly as given: without the Text flag, the mark at the start and each line
// ending reach the loader unchanged. The file closes when f goes out of scope, so the content is
// complete before the caller loads the path. A failed open aborts with qFatal, since a QVERIFY
// cannot return from a function that gives back a value.
QString escribe(const QTemporaryDir& dir, const QString& nombre, const QByteArray& contenido) {
  const QString ruta = dir.filePath(nombre);
  QFile f(ruta);
  if (!f.open(QIODevice::WriteOnly)) qFatal("no se pudo escribir %s", qPrintable(ruta));
  f.write(contenido);
  return ruta;
}

// The table name is joined to the statement because an identifier cannot be a bound value. Pass
// only names written in the tests.
int cuenta(BaseDePrueba& base, const QString& tabla) {
  return base.valor(QStringLiteral("SELECT count(*) FROM ") + tabla).toInt();
}

}  // namespace

// Each case builds its own base and fills it with the demo content before loading, so a table
// replaced by one case is never the starting point of another.
class TstCargaCatalogo : public QObject {
  Q_OBJECT
 private slots:
  // The program is reset on both sides of a case: cleanup() also runs after a failed check, which
  // leaves the test function early.
  void init() { reiniciaPrograma(); }
  void cleanup() { reiniciaPrograma(); }

  void establecimientosConFilaMala();
  void medicamentosConComillas();
  void archivoSinColumnaNoCambiaNada();
  void maiConClaveDeTresColumnas();
};

// One good row comes before the bad ones and another among them, which shows that a refused row is
// skipped and does not end the load.
void TstCargaCatalogo::establecimientosConFilaMala() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  // The demo count is the baseline: if the load added to the table instead of replacing it, the
  // final count would be 16 and not 2.
  QCOMPARE(cuenta(base, QStringLiteral("minsal_establecimientos_de_salud")), 14);
  QTemporaryDir dir;
  // The publisher's header, columns in its own order, one more than the table keeps.
  const QString ruta = escribe(
      dir, QStringLiteral("establecimientos.csv"),
      QByteArray("\xEF\xBB\xBF"
                 "EstablecimientoCodigo;EstablecimientoGlosa;ComunaGlosa;RegionGlosa;"
                 "TipoEstablecimientoGlosa;SeremiSaludGlosa_ServicioDeSaludGlosa;"
                 "TipoSistemaSaludGlosa;EstablecimientoCodigoAntiguo;Latitud\r\n"
                 "101100;HOSPITAL DE ARICA;ARICA;Región de Arica y Parinacota;Hospital;"
                 "Servicio de Salud Arica;Público;1100;-18.48\r\n"
                 "X101;POSTA MALA;ARICA;Región de Arica y Parinacota;;;;;\r\n"
                 "101200;CESFAM PUTRE;PUTRE;Región de Arica y Parinacota;;;;101200;-18.2\r\n"
                 "101300;;PUTRE;Región de Arica y Parinacota;;;;;\r\n"
                 "101100;HOSPITAL REPETIDO;ARICA;Región;;;;;\r\n"
                 "101400;CORTA;ARICA\r\n"
                 "101500;POSTA;ARICA;Región;;;;01-5;\r\n"
                 "\r\n"));
  // Seven rows are read, since the blank last line does not count, and five are refused, so two
  // are stored. Refused rows alone leave ok() true.
  const tv::ResultadoCarga r =
      tv::CargaCatalogo(base.conexion(), QStringLiteral("minsal_establecimientos_de_salud"), ruta);
  QVERIFY2(r.ok(), qPrintable(r.error));
  QCOMPARE(r.leidas, 7);
  QCOMPARE(r.rechazadas, 5);
  // Row numbers count the header as row 1, so X101, the second data row, is "fila 3". For a
  // repeated code the first row stays and the later one is refused, here row 6 against row 2.
  QCOMPARE(r.rechazos, (QStringList{"fila 3: EstablecimientoCodigo no es un número: X101",
                                    "fila 5: EstablecimientoGlosa vacío",
                                    "fila 6: EstablecimientoCodigo repetido: 101100",
                                    "fila 7: tiene 3 campos y la cabecera 9",
                                    "fila 8: EstablecimientoCodigoAntiguo no es un número: 01-5"}));
  // The old content is gone; the good rows are there, empty values as nulls.
  QCOMPARE(cuenta(base, QStringLiteral("minsal_establecimientos_de_salud")), 2);
  // In SQL a null joined with || makes the whole text null. Only the type is wrapped in coalesce,
  // so the comparison also proves that the other three values are not null.
  QCOMPARE(base.valor(QStringLiteral(
                          "SELECT EstablecimientoGlosa || '|' || ComunaGlosa || '|' || "
                          "coalesce(TipoEstablecimientoGlosa, 'nulo') || '|' || "
                          "EstablecimientoCodigoAntiguo FROM minsal_establecimientos_de_salud "
                          "WHERE EstablecimientoCodigo = 101200"))
               .toString(),
           QStringLiteral("CESFAM PUTRE|PUTRE|nulo|101200"));
}

void TstCargaCatalogo::medicamentosConComillas() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  QTemporaryDir dir;
  // The literals are cut after some escapes because a hexadecimal escape takes every hex digit
  // that follows: \xB3 followed directly by the d of "digo" would be read as one longer number.
  // This file uses commas and plain line feeds, where the establishments file uses semicolons.
  const QString ruta = escribe(
      dir, QStringLiteral("cenabast.csv"),
      QByteArray("C\xC3\xB3"
                 "digo comercial (ZCEN),Nombre comercial,C\xC3\xB3"
                 "digo gen\xC3\xA9"
                 "rico (ZGEN),Nombre gen\xC3\xA9rico,Nombre proveedor,Tipo producto,"
                 "Clasificaci\xC3\xB3n interna,Clasif ONU,Tipo de canasta,"
                 "Detalle Programas Ministeriales\n"
                 "5000001,\"JARABE \"\"NI\xC3\x91OS\"\", 120 ML\",400001,\"JARABE, 120 ML\","
                 "\"LAB, S.A.\",FARMACO,ANTITUSIVOS,R05DA09,CANASTA BASICA,\n"
                 "5000002,TABLETA,abc,TABLETA,LAB,FARMACO,,,,\n"));
  const tv::ResultadoCarga r =
      tv::CargaCatalogo(base.conexion(), QStringLiteral("cenabast_medicamentos"), ruta);
  QVERIFY2(r.ok(), qPrintable(r.error));
  // The second row is refused for its generic code, "abc", which leaves one row. The query below
  // can therefore read a single value without a WHERE.
  QCOMPARE(r.leidas, 2);
  QCOMPARE(r.rechazadas, 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT \"Nombre comercial\" || '|' || \"Nombre proveedor\" "
                                     "|| '|' || \"Código genérico (ZGEN)\" FROM "
                                     "cenabast_medicamentos"))
               .toString(),
           QStringLiteral("JARABE \"NIÑOS\", 120 ML|LAB, S.A.|400001"));
  // What the dialogs list comes from the new content.
  plat::BaseDeDatos::abre(base.ajustes());
  QCOMPARE(agenda_prueba::cuenta(QStringLiteral(
               "SELECT count(*) FROM sp_cenabast_medicamentos('x', '', '', '', '', '')")),
           1);
}

void TstCargaCatalogo::archivoSinColumnaNoCambiaNada() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  QTemporaryDir dir;
  // The header has the code column but not the description one, so the whole file is refused
  // before its one row can replace anything.
  const QString ruta =
      escribe(dir, QStringLiteral("descripciones.csv"),
              QByteArray("C\xC3\xB3"
                         "digo gen\xC3\xA9rico (ZGEN);Descripcion\n100101;otra\n"));
  const int antes = cuenta(base, QStringLiteral("cenabast_medicamentos_descripcion"));
  tv::ResultadoCarga r =
      tv::CargaCatalogo(base.conexion(), QStringLiteral("cenabast_medicamentos_descripcion"), ruta);
  QCOMPARE(r.error,
           QStringLiteral("Al archivo le faltan las columnas: Descripción producto genérico."));
  QCOMPARE(cuenta(base, QStringLiteral("cenabast_medicamentos_descripcion")), antes);
  // The same result variable is used again for two more failures, a table name that is refused and
  // a path with no file. Only the failure is checked for these, not its wording.
  r = tv::CargaCatalogo(base.conexion(), QStringLiteral("usuarios"), ruta);
  QVERIFY(!r.ok());
  r = tv::CargaCatalogo(base.conexion(), QStringLiteral("cenabast_medicamentos_descripcion"),
                        dir.filePath(QStringLiteral("no-existe.csv")));
  QVERIFY(!r.ok());
  QCOMPARE(cuenta(base, QStringLiteral("cenabast_medicamentos_descripcion")), antes);
}

// The MAI catalogue is keyed by group, subgroup and service together: a code repeats only when
// all three do, and the exam search's group lists come from the new content.
void TstCargaCatalogo::maiConClaveDeTresColumnas() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  QTemporaryDir dir;
  const QString ruta = escribe(dir, QStringLiteral("mai.csv"),
                               QByteArray("grupo;sub_grupo;presta;Glosa\n"
                                          "3;0;0;EX\xC3\x81MENES DE LABORATORIO\n"
                                          "3;1;0;HEMATOLOG\xC3\x8D"
                                          "A\n"
                                          "3;1;45;HEMOGRAMA\n"
                                          "3;2;45;OTRO CON EL MISMO PRESTA\n"
                                          "3;1;45;HEMOGRAMA REPETIDO\n"));
  // Row 5 (3/2/45) shares its last number with row 4 (3/1/45) but not its subgroup, so it is kept.
  // Row 6 repeats all three numbers and is refused: five read, four stored.
  const tv::ResultadoCarga r =
      tv::CargaCatalogo(base.conexion(), QStringLiteral("prestaciones_mai"), ruta);
  QVERIFY2(r.ok(), qPrintable(r.error));
  QCOMPARE(r.leidas, 5);
  QCOMPARE(r.rechazos, QStringList{"fila 6: grupo/sub_grupo/presta repetido: 3/1/45"});
  QCOMPARE(cuenta(base, QStringLiteral("prestaciones_mai")), 4);
  // Only the 3/0/0 row comes out as a group, and only 3/1/0 as a subgroup of 3. Subgroup 2 has an
  // exam but no 3/2/0 row, so it is not listed.
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(glosa, '|' ORDER BY grupo) FROM "
                                     "vgrupo_de_examenes_mai"))
               .toString(),
           QStringLiteral("EXÁMENES DE LABORATORIO"));
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(glosa, '|') FROM "
                                     "vsubgrupo_de_examenes_mai WHERE grupo = 3"))
               .toString(),
           QStringLiteral("HEMATOLOGÍA"));
}

QTEST_MAIN(TstCargaCatalogo)
#include "tst_cargacatalogo.moc"
