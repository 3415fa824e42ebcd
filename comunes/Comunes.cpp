/*
 * Expands a leading tilde in a path, then creates the missing folder it names or throws.
 */
#include "comunes/Comunes.h"

#include <QDir>
#include <QFileInfo>

#include "platform/db/Errores.h"

namespace tv {

QString RutaLocal(const QString& ruta) {
  if (ruta == QLatin1String("~")) return QDir::homePath();
  // Dropping only the tilde keeps the slash: "~/fotos" becomes the home path plus "/fotos", while
  // "~ana/x" stays as written.
  if (ruta.startsWith(QLatin1String("~/"))) return QDir::homePath() + ruta.mid(1);
  return ruta;
}

void CreaCarpetaSiNoExiste(const QString& ruta) {
  const QString r = RutaLocal(ruta);
  if (QFileInfo(r).isDir()) return;
  // An empty path throws without trying mkdir.
  if (r.isEmpty() || !QDir().mkdir(r))
    throw plat::ErrorPrograma(plat::kErrorArchivo,
                              QStringLiteral("No se pudo crear la carpeta %1.").arg(r));
}

}  // namespace tv
