// The layers of the tree: platform/ knows nothing of Tervalon, comunes/ knows no window. Both
// are read from the sources, so an include that climbs a layer fails here, before anything links.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The folders of the windows, and what stands above each layer.
const QStringList kVentanas = {QStringLiteral("agenda"),     QStringLiteral("waitlist"),
                               QStringLiteral("record"),     QStringLiteral("documents"),
                               QStringLiteral("catalogues"), QStringLiteral("store"),
                               QStringLiteral("reports"),    QStringLiteral("nutrition")};
const QStringList kSobreComunes =
    kVentanas + QStringList{QStringLiteral("shell"), QStringLiteral("app"), QStringLiteral("tools"),
                            QStringLiteral("bench"), QStringLiteral("tests")};
const QStringList kSobrePlataforma =
    kSobreComunes + QStringList{QStringLiteral("comunes"), QStringLiteral("db")};

struct Lectura {
  int archivos = 0;
  QStringList prohibidas;  // "file: include", paths relative to the root
};

// Every include of a source under carpeta that lands in one of the forbidden folders. An
// include relative to its file counts where it lands; any other names a path from the root.
Lectura incluyeHacia(const QString& raiz, const QString& carpeta, const QStringList& prohibidas) {
  static const QRegularExpression inclusion(
      QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
      QRegularExpression::MultilineOption);
  const QDir base(raiz);
  Lectura l;
  QDirIterator it(base.filePath(carpeta),
                  {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                   QStringLiteral("*.cc"), QStringLiteral("*.c")},
                  QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString ruta = it.next();
    ++l.archivos;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
      l.prohibidas << base.relativeFilePath(ruta) + QStringLiteral(": cannot be read");
      continue;
    }
    auto m = inclusion.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString incluido = m.next().captured(1);
      QString destino = QDir::cleanPath(incluido);
      const QString junto = QDir::cleanPath(QFileInfo(ruta).absolutePath() + u'/' + incluido);
      if (QFileInfo::exists(junto)) destino = base.relativeFilePath(junto);
      if (destino.contains(u'/') && prohibidas.contains(destino.section(u'/', 0, 0)))
        l.prohibidas << base.relativeFilePath(ruta) + QStringLiteral(": ") + incluido;
    }
  }
  return l;
}

void escribe(const QString& ruta, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(ruta).absolutePath());
  QFile f(ruta);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

}  // namespace

class TstCapas : public QObject {
  Q_OBJECT
 private slots:
  void laReglaVeLasInclusiones_data();
  void laReglaVeLasInclusiones();
  void elArbolRespetaLasCapas();
};

void TstCapas::laReglaVeLasInclusiones_data() {
  QTest::addColumn<QString>("archivo");
  QTest::addColumn<QByteArray>("texto");
  QTest::addColumn<bool>("prohibida");
  QTest::newRow("platform, the floor")
      << "platform/db/A.cpp" << QByteArray("#include \"comunes/Sesion.h\"\n") << true;
  QTest::newRow("platform, the roof")
      << "platform/db/A.h" << QByteArray("  #  include \"shell/FRmenu.h\"\n") << true;
  QTest::newRow("platform, a window in brackets")
      << "platform/db/A.cpp" << QByteArray("#include <agenda/FRdia.h>\n") << true;
  QTest::newRow("platform, a window by a relative path")
      << "platform/db/A.cpp" << QByteArray("#include \"../../record/FRalias.h\"\n") << true;
  QTest::newRow("platform, the schema's loader")
      << "platform/db/A.cpp" << QByteArray("#include \"db/RedDemo.h\"\n") << true;
  QTest::newRow("platform, itself and Qt")
      << "platform/db/A.cpp"
      << QByteArray(
             "#include \"platform/db/Errores.h\"\n#include \"B.h\"\n#include <QString>\n"
             "#include <QtCore/QDir>\n")
      << false;
  QTest::newRow("platform, an include in a comment")
      << "platform/db/A.cpp" << QByteArray("// #include \"shell/FRmenu.h\"\n") << false;
  QTest::newRow("comunes, a window")
      << "comunes/A.cpp" << QByteArray("#include \"waitlist/FRlistaEspera.h\"\n") << true;
  QTest::newRow("comunes, the roof's table")
      << "comunes/A.cpp" << QByteArray("#include \"shell/RegistraFormularios.h\"\n") << true;
  QTest::newRow("comunes, itself and platform")
      << "comunes/A.cpp"
      << QByteArray("#include \"comunes/Sesion.h\"\n#include \"platform/db/Errores.h\"\n") << false;
}

void TstCapas::laReglaVeLasInclusiones() {
  QFETCH(QString, archivo);
  QFETCH(QByteArray, texto);
  QFETCH(bool, prohibida);
  QTemporaryDir raiz;
  QVERIFY(raiz.isValid());
  escribe(raiz.filePath(QStringLiteral("record/FRalias.h")), "#pragma once\n");
  escribe(raiz.filePath(QStringLiteral("platform/db/B.h")), "#pragma once\n");
  escribe(raiz.filePath(archivo), texto);
  const QString carpeta = archivo.section(u'/', 0, 0);
  const Lectura l =
      incluyeHacia(raiz.path(), carpeta,
                   carpeta == QLatin1String("platform") ? kSobrePlataforma : kSobreComunes);
  QVERIFY(l.archivos > 0);
  QCOMPARE(l.prohibidas.size(), prohibida ? 1 : 0);
  if (prohibida) QVERIFY(l.prohibidas.first().startsWith(archivo + QStringLiteral(": ")));
}

void TstCapas::elArbolRespetaLasCapas() {
  const QString raiz = QStringLiteral(TERVALON_FUENTES);
  const Lectura plataforma = incluyeHacia(raiz, QStringLiteral("platform"), kSobrePlataforma);
  const Lectura comunes = incluyeHacia(raiz, QStringLiteral("comunes"), kSobreComunes);
  // A wrong root would find nothing, and nothing to complain of.
  QVERIFY(plataforma.archivos > 10);
  QVERIFY(comunes.archivos > 10);
  const QStringList todas = plataforma.prohibidas + comunes.prohibidas;
  QVERIFY2(todas.isEmpty(), qPrintable(todas.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TstCapas)
#include "tst_capas.moc"
