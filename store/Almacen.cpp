/*
 * Moves files between the FTP store and the local disk, opens the image editor and fills the file
 * grids. The store functions pass a ResultadoFTP from step to step: a later step runs only if the
 * earlier one worked, and the error text of a failure goes to the caller's optional pointer.
 * Asking ExisteArchivoFTP lets them tell a missing file from a failed request.
 */
#include "store/Almacen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"

namespace tv {

QString ParametroDelSistema(const QString& columna) {
  const plat::Filas& p = sesion().parametros.gRsParametrosSistema;
  return p.vacia() ? QString() : p.texto(columna);
}

// The same server name gives the same path each time, so foto.jpg becomes tmp_foto.jpg and a later
// view replaces the earlier copy.
QString CopiaDeVista(const QString& nombreServidor) {
  return QDir(sesion().parametros.gRutaTemporal).filePath(QStringLiteral("tmp_") + nombreServidor);
}

Traida TraeDelAlmacen(const QString& rutaRemota, const QString& copiaLocal, QString* error) {
  // The old copy goes first, so that a missing file or a failed download cannot leave it behind to
  // be taken for the current one.
  if (QFileInfo::exists(copiaLocal) && !QFile::remove(copiaLocal)) {
    if (error) *error = QStringLiteral("No se pudo reemplazar la copia local %1.").arg(copiaLocal);
    return Traida::Fallo;
  }
  ResultadoFTP r = ExisteArchivoFTP(rutaRemota);
  // The request worked and the file is not there: this is Falta, and error is not written.
  if (r && !r.existe) return Traida::Falta;
  if (r) r = BajaArchivoFTP(rutaRemota, copiaLocal);
  if (r) return Traida::Lista;
  if (error) *error = r.error;
  return Traida::Fallo;
}

bool BorraDelAlmacen(const QString& rutaRemota, QString* error) {
  ResultadoFTP r = ExisteArchivoFTP(rutaRemota);
  // A file already absent counts as deleted, so repeating a deletion succeeds.
  if (r && !r.existe) return true;
  if (r) r = EjecutaComandoFTP(QStringLiteral("delete \"%1\"").arg(rutaRemota));
  if (!r && error) *error = r.error;
  return bool(r);
}

bool SubeAlAlmacen(const QString& archivoLocal, const QString& rutaRemota, QString* error) {
  ResultadoFTP r = SubeArchivoFTP(archivoLocal, rutaRemota);
  if (r) {
    // Success is reported only after the server confirms that it has the file.
    r = ExisteArchivoFTP(rutaRemota);
    if (r && !r.existe)
      r = ResultadoFTP::falla(
          QStringLiteral("El archivo %1 no quedó en el servidor.").arg(rutaRemota));
  }
  if (!r && error) *error = r.error;
  return bool(r);
}

bool AbreEnEditorDeImagenes(const QString& archivo, QString* programa) {
  QSettings ajustes(plat::AjustesConexion::rutaArchivo(), QSettings::IniFormat);
  QString p = ajustes.value(QStringLiteral("editor_imagenes/programa")).toString().trimmed();
  if (p.isEmpty()) p = QStringLiteral("kolourpaint");
  // Set before the checks, so the caller can name the program even when the answer is false.
  if (programa) *programa = p;
  const QString ruta = p.contains(QLatin1Char('/')) ? p : QStandardPaths::findExecutable(p);
  const QFileInfo ejecutable(ruta);
  if (ruta.isEmpty() || !ejecutable.isFile() || !ejecutable.isExecutable()) return false;
  // An absolute path never reads as an option of the editor.
  QStringList argumentos;
  // With an empty name the editor starts without a file.
  if (!archivo.isEmpty()) argumentos << QFileInfo(archivo).absoluteFilePath();
  return QProcess::startDetached(ruta, argumentos);
}

void LlenaFilasDeArchivos(plat::FlexGrid* g, const plat::Filas& f, const CamposDeArchivo& campos) {
  // Row 0 is left alone, so record i goes to row i + 1: three files need four rows.
  g->setRows(f.size() + 1);
  for (int i = 0; i < f.size(); ++i) {
    const int fila = i + 1;
    g->setTexto(
        fila, 1,
        f.valor(i, campos.fecha).toDateTime().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")));
    g->setTexto(fila, 2, f.texto(i, campos.grupo));
    g->setTexto(fila, 3, f.texto(i, QStringLiteral("largo")));
    g->setTexto(fila, 4, f.texto(i, QStringLiteral("nombre")));
    g->setTexto(fila, 5, f.texto(i, campos.id));
    g->setTexto(fila, 6, f.texto(i, campos.archivo));
  }
}

void ActualizaEspacioUsado() {
  // Without an existing menu window there is nothing to update.
  if (auto* menu = plat::Ventanas::existente<FRmenu>()) menu->CalculaEspacioUsado();
}

}  // namespace tv
