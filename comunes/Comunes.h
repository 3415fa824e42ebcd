#pragma once
#include <QString>

namespace tv {

// A local folder or file named by a parameter: "~/" at its start stands for the user's home
// folder, so one installation-wide value serves every workstation and user.
QString RutaLocal(const QString& ruta);

// Creates the folder when no folder of that name exists (its parent must exist). A folder
// that cannot be created is an error of the caller's work.
void CreaCarpetaSiNoExiste(const QString& ruta);

}  // namespace tv
