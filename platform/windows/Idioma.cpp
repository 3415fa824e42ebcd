#include "platform/windows/Idioma.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {
namespace {

// Qt's Spanish says "fichero" in some places and "archivo" in others, and leaves a few texts
// of its file dialogs in English ("Folder" in the type column): the program says "archivo"
// everywhere, as its own windows do, and completes what Qt leaves out.
class TextosDeQt : public QTranslator {
 public:
  TextosDeQt(QTranslator* qt, QObject* padre) : QTranslator(padre), qt_(qt) {
    qt_->setParent(this);
  }

  bool isEmpty() const override { return false; }

  QString translate(const char* contexto, const char* texto, const char* desambiguacion,
                    int n) const override {
    const auto propio = propios().constFind(QString::fromLatin1(contexto) + QLatin1Char('|') +
                                            QString::fromUtf8(texto));
    if (propio != propios().cend()) return *propio;
    QString t = qt_->translate(contexto, texto, desambiguacion, n);
    return t.replace(QLatin1String("ficheros"), QLatin1String("archivos"))
        .replace(QLatin1String("Ficheros"), QLatin1String("Archivos"))
        .replace(QLatin1String("fichero"), QLatin1String("archivo"))
        .replace(QLatin1String("Fichero"), QLatin1String("Archivo"));
  }

 private:
  static const QHash<QString, QString>& propios() {
    static const QHash<QString, QString> t = {
        {QStringLiteral("QFileDialog|File &name:"), QStringLiteral("&Nombre del archivo:")},
        {QStringLiteral("QFileDialog|Files of type:"), QStringLiteral("Tipo:")},
        {QStringLiteral("QFileDialog|Directory:"), QStringLiteral("Carpeta:")},
        {QStringLiteral("QFileDialog|Directories"), QStringLiteral("Carpetas")},
        {QStringLiteral("QAbstractFileIconProvider|Folder"), QStringLiteral("Carpeta")},
        {QStringLiteral("QAbstractFileIconProvider|File Folder"), QStringLiteral("Carpeta")},
        {QStringLiteral("QAbstractFileIconProvider|Drive"), QStringLiteral("Unidad")},
        {QStringLiteral("QAbstractFileIconProvider|File"), QStringLiteral("Archivo")},
        {QStringLiteral("QAbstractFileIconProvider|Alias"), QStringLiteral("Acceso directo")},
        {QStringLiteral("QAbstractFileIconProvider|Shortcut"), QStringLiteral("Acceso directo")},
        {QStringLiteral("QFileSystemModel|Name"), QStringLiteral("Nombre")},
        {QStringLiteral("QFileSystemModel|Size"), QStringLiteral("Tamaño")},
        {QStringLiteral("QFileSystemModel|Type"), QStringLiteral("Tipo")},
        {QStringLiteral("QFileSystemModel|Kind"), QStringLiteral("Tipo")},
        {QStringLiteral("QFileSystemModel|Date Modified"), QStringLiteral("Modificado")},
    };
    return t;
  }

  QTranslator* qt_;
};

}  // namespace

bool InstalaIdiomaEspanol() {
  const QLocale chile(QLocale::Spanish, QLocale::Chile);
  QLocale::setDefault(chile);
  // Owned by the application, so it lives as long as the texts it translates.
  auto* qt = new QTranslator;
  if (!qt->load(chile, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(new TextosDeQt(qt, QCoreApplication::instance()));
  return true;
}

}  // namespace plat
