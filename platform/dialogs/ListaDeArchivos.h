#pragma once
#include <QString>

class QFileDialog;
class QWidget;

namespace plat {

// The toolkit's own file dialog writes the type, size and date of each file with the desktop's
// locale and untranslated words ("Folder", "Dec"): this has the dialog's list write them in the
// program's Spanish ("Carpeta", "13-12-26 01:51").
void ListaDeArchivosEnEspanol(QFileDialog* dialogo);

// The program's file dialog, whatever it is for: the toolkit's own (not the desktop's, whose
// words the program cannot choose), its list in Spanish and the same captions as every other
// ("Buscar en:", "Nombre del archivo:" or "Carpeta:", "Tipo:", "Cancelar"; "Abrir", "Guardar"
// or "Elegir" by what the dialog does). Call it once the dialog's modes are set.
void PreparaDialogoDeArchivos(QFileDialog* dialogo);

// "Abrir" on a file of the filter, from the folder given: its path, or empty when cancelled.
QString EligeArchivoParaAbrir(QWidget* padre, const QString& titulo, const QString& carpeta,
                              const QString& filtro);

}  // namespace plat
