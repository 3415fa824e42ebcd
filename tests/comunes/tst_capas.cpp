// The layers of the tree: platform/ knows nothing of Tervalon, comunes/ knows no window, and a
// window folder reaches another folder only through its windows and the panels it offers. All
// are read from the sources, so a wrong include fails here, before anything links.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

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

// What a window folder may reach in another folder of the tree besides its window classes
// (headers named FR*.h, whose public procedures the neighbours call).
// The panels a subsystem lays out inside another subsystem's window.
const QStringList kPanelesOfrecidos = {
    QStringLiteral("documents/PanelDocumentos.h"),  // the record's document tab
};
// Headers that are neither, reached on purpose.
const QStringList kPermitidas = {
    // The record's PDF renderer: the record backup writes each record with the same renderer
    // as the record's "a PDF", so that both give the same document.
    QStringLiteral("record/FichaPdf.h"),
};

struct Lectura {
  int archivos = 0;
  QStringList prohibidas;  // "file: include", paths relative to the root
};

// Every include of a source under carpeta whose target, a path from the root, the rule
// refuses. An include relative to its file counts where it lands; any other names a path from
// the root.
Lectura incluye(const QString& raiz, const QString& carpeta,
                const std::function<bool(const QString&)>& prohibida) {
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
      if (prohibida(destino))
        l.prohibidas << base.relativeFilePath(ruta) + QStringLiteral(": ") + incluido;
    }
  }
  return l;
}

// The includes of carpeta that land in one of the forbidden folders.
Lectura incluyeHacia(const QString& raiz, const QString& carpeta, const QStringList& prohibidas) {
  return incluye(raiz, carpeta, [&](const QString& destino) {
    return destino.contains(u'/') && prohibidas.contains(destino.section(u'/', 0, 0));
  });
}

// The includes of the window folder carpeta that reach the internals of another folder of
// the tree: anything there but a window class, an offered panel or an allowed header.
Lectura alcanzaInternos(const QString& raiz, const QString& carpeta) {
  static const QStringList arbol = kSobrePlataforma + QStringList{QStringLiteral("platform")};
  const QStringList propias = {carpeta, QStringLiteral("comunes"), QStringLiteral("platform")};
  return incluye(raiz, carpeta, [&](const QString& destino) {
    const QString primera = destino.section(u'/', 0, 0);
    if (!destino.contains(u'/') || !arbol.contains(primera) || propias.contains(primera))
      return false;
    const QString archivo = destino.section(u'/', -1);
    const bool ventana = archivo.startsWith(QLatin1String("FR")) && archivo.endsWith(u".h");
    return !ventana && !kPanelesOfrecidos.contains(destino) && !kPermitidas.contains(destino);
  });
}

// The rule of the folder that holds the file: window folders by what they reach, the two
// floors by the layers above them; the other folders may include anything.
Lectura aplicaRegla(const QString& raiz, const QString& carpeta) {
  if (kVentanas.contains(carpeta)) return alcanzaInternos(raiz, carpeta);
  if (carpeta == QLatin1String("platform")) return incluyeHacia(raiz, carpeta, kSobrePlataforma);
  if (carpeta == QLatin1String("comunes")) return incluyeHacia(raiz, carpeta, kSobreComunes);
  return incluyeHacia(raiz, carpeta, {});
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
  QTest::newRow("a window folder, another's store of queries")
      << "agenda/A.cpp" << QByteArray("#include \"waitlist/ListaEsperaBD.h\"\n") << true;
  QTest::newRow("a window folder, another's internals by a relative path")
      << "record/A.cpp" << QByteArray("#include \"../waitlist/ListaEsperaBD.h\"\n") << true;
  QTest::newRow("a window folder, the roof's table")
      << "store/A.cpp" << QByteArray("#include \"shell/RegistraFormularios.h\"\n") << true;
  QTest::newRow("a window folder, the schema's loader")
      << "record/A.cpp" << QByteArray("#include \"db/RedDemo.h\"\n") << true;
  QTest::newRow("a window folder, windows, an offered panel and an allowed header")
      << "store/A.cpp"
      << QByteArray(
             "#include \"record/FRalias.h\"\n#include \"shell/FRmenu.h\"\n"
             "#include \"documents/PanelDocumentos.h\"\n#include \"record/FichaPdf.h\"\n")
      << false;
  QTest::newRow("a window folder, itself, the floors and the libraries")
      << "waitlist/A.cpp"
      << QByteArray(
             "#include \"waitlist/ListaEsperaBD.h\"\n#include \"ListaEsperaBD.h\"\n"
             "#include \"comunes/Sesion.h\"\n#include \"platform/db/Errores.h\"\n"
             "#include <curl/curl.h>\n#include <QtCore/QDir>\n")
      << false;
  QTest::newRow("the roof, anything")
      << "shell/A.cpp"
      << QByteArray("#include \"waitlist/ListaEsperaBD.h\"\n#include \"record/FRalias.h\"\n")
      << false;
}

void TstCapas::laReglaVeLasInclusiones() {
  QFETCH(QString, archivo);
  QFETCH(QByteArray, texto);
  QFETCH(bool, prohibida);
  QTemporaryDir raiz;
  QVERIFY(raiz.isValid());
  escribe(raiz.filePath(QStringLiteral("record/FRalias.h")), "#pragma once\n");
  escribe(raiz.filePath(QStringLiteral("platform/db/B.h")), "#pragma once\n");
  escribe(raiz.filePath(QStringLiteral("waitlist/ListaEsperaBD.h")), "#pragma once\n");
  escribe(raiz.filePath(archivo), texto);
  const Lectura l = aplicaRegla(raiz.path(), archivo.section(u'/', 0, 0));
  QVERIFY(l.archivos > 0);
  QCOMPARE(l.prohibidas.size(), prohibida ? 1 : 0);
  if (prohibida) QVERIFY(l.prohibidas.first().startsWith(archivo + QStringLiteral(": ")));
}

void TstCapas::elArbolRespetaLasCapas() {
  const QString raiz = QStringLiteral(TERVALON_FUENTES);
  QStringList todas;
  for (const QString& carpeta :
       kVentanas + QStringList{QStringLiteral("platform"), QStringLiteral("comunes")}) {
    const Lectura l = aplicaRegla(raiz, carpeta);
    // A wrong root would find nothing, and nothing to complain of.
    QVERIFY2(l.archivos > 5, qPrintable(carpeta));
    todas += l.prohibidas;
  }
  QVERIFY2(todas.isEmpty(), qPrintable(todas.join(QStringLiteral("; "))));
}

QTEST_GUILESS_MAIN(TstCapas)
#include "tst_capas.moc"
