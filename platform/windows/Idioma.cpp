#include "platform/windows/Idioma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

bool InstalaIdiomaEspanol() {
  const QLocale chile(QLocale::Spanish, QLocale::Chile);
  QLocale::setDefault(chile);
  // Owned by the application, so it lives as long as the texts it translates.
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (!qt->load(chile, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt;
    return false;
  }
  QCoreApplication::installTranslator(qt);
  return true;
}

}  // namespace plat
