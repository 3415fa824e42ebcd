#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"

namespace tv {

// What the image and PDF stores share about their files on the file store.

// A column of the system parameters the main window read last ("" before any reading).
QString ParametroDelSistema(const QString& columna);

// The local viewing copy of a stored file: the temporary folder + "tmp_" + its name.
QString CopiaDeVista(const QString& nombreServidor);

enum class Traida { Lista, Falta, Fallo };
// Fetches a stored file into its local copy: the old copy is removed first; Falta when the
// store has no such file, Fallo (with the reason in *error) when the transfer failed.
Traida TraeDelAlmacen(const QString& rutaRemota, const QString& copiaLocal, QString* error);

// The list columns both stores share, in the same places: upload time, album, size, uploader,
// id and stored name (columns 1 to 6).
struct CamposDeArchivo {
  QString fecha, grupo, id, archivo;
};
// Sizes the list for the rows and fills those six columns of each; column 0 stays empty.
void LlenaFilasDeArchivos(plat::FlexGrid* g, const plat::Filas& f, const CamposDeArchivo& campos);

// Removes a stored file; a file already gone counts as removed. False with the reason.
bool BorraDelAlmacen(const QString& rutaRemota, QString* error);

// Uploads a file and checks that the store has it; false with the reason.
bool SubeAlAlmacen(const QString& archivoLocal, const QString& rutaRemota, QString* error);

// The main window's storage figures follow a file stored, changed or removed.
void ActualizaEspacioUsado();

// The image editor that stands in for Paint: the [editor_imagenes] group of the settings file
// names it (programa); a bare name is looked up on the PATH. Started on the file with an
// argument list; false when it could not be started.
bool AbreEnEditorDeImagenes(const QString& archivo, QString* programa);

}  // namespace tv
