#pragma once
class QFileDialog;

namespace plat {

// The toolkit's own file dialog writes the type, size and date of each file with the desktop's
// locale and untranslated words ("Folder", "Dec"): this has the dialog's list write them in the
// program's Spanish ("Carpeta", "13-12-26 01:51").
void ListaDeArchivosEnEspanol(QFileDialog* dialogo);

}  // namespace plat
