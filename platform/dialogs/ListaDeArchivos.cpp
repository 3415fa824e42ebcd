/*
 * Gives Qt's own file dialog Spanish labels and a Spanish file list. A proxy over the dialog's
 * file model rewrites the column titles and the texts for size, type and date, leaving the rest to
 * the model. EligeArchivoParaAbrir sets the dialog's modes, has it prepared, runs it modally and
 * returns the chosen path.
 */
#include "platform/dialogs/ListaDeArchivos.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

#include "platform/windows/Ventanas.h"

namespace plat {
namespace {

// The columns of the dialog's file model: name, size, type, date modified.
constexpr int kTamano = 1, kTipo = 2, kFecha = 3;

class ArchivosEnEspanol : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // The titles of the list, whatever translations the toolkit found.
  QVariant headerData(int seccion, Qt::Orientation o, int rol) const override {
    if (o != Qt::Horizontal || rol != Qt::DisplayRole)
      return QIdentityProxyModel::headerData(seccion, o, rol);
    switch (seccion) {
      case 0:
        return QStringLiteral("Nombre");
      case kTamano:
        return QStringLiteral("Tamaño");
      case kTipo:
        return QStringLiteral("Tipo");
      case kFecha:
        return QStringLiteral("Modificado");
      default:
        return QIdentityProxyModel::headerData(seccion, o, rol);
    }
  }

  // Only the displayed text changes; icons and other roles pass through. Sorting is still done by
  // the file model, so sizes order as numbers and not as these texts.
  QVariant data(const QModelIndex& i, int rol) const override {
    auto* m = qobject_cast<QFileSystemModel*>(sourceModel());
    if (rol != Qt::DisplayRole || !m || i.column() < kTamano || i.column() > kFecha)
      return QIdentityProxyModel::data(i, rol);
    // The file model accepts only its own indexes, so the proxy's index is translated first.
    const QModelIndex s = mapToSource(i);
    const QFileInfo f = m->fileInfo(s);
    switch (i.column()) {
      case kTamano:
        return f.isDir() ? QString() : QLocale().formattedDataSize(f.size());
      case kTipo:
        if (f.isDir()) return QStringLiteral("Carpeta");
        // Only the last suffix counts: "DATOS.TAR.GZ" shows "Archivo gz", and "LEEME" just
        // "Archivo".
        return f.suffix().isEmpty() ? QStringLiteral("Archivo")
                                    : QStringLiteral("Archivo ") + f.suffix().toLower();
      default:
        return QLocale().toString(m->lastModified(s), QLocale::ShortFormat);
    }
  }
};

}  // namespace

void ListaDeArchivosEnEspanol(QFileDialog* dialogo) {
  // The dialog is the proxy's parent and deletes it.
  dialogo->setProxyModel(new ArchivosEnEspanol(dialogo));
}

void PreparaDialogoDeArchivos(QFileDialog* dialogo) {
  // Must come before the proxy is set: a native dialog would ignore it.
  dialogo->setOption(QFileDialog::DontUseNativeDialog, true);
  ListaDeArchivosEnEspanol(dialogo);
  dialogo->setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
  // Read here once, so the caller must set the file and accept modes before this call; later
  // changes would leave the wrong labels.
  const bool carpetas = dialogo->fileMode() == QFileDialog::Directory;
  dialogo->setLabelText(QFileDialog::FileName, carpetas ? QStringLiteral("Carpeta:")
                                                        : QStringLiteral("Nombre del archivo:"));
  dialogo->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
  dialogo->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  QString aceptar = QStringLiteral("Abrir");
  // Saving is tested first, so a dialog in save mode says "Guardar" even when it picks a folder.
  if (dialogo->acceptMode() == QFileDialog::AcceptSave)
    aceptar = QStringLiteral("Guardar");
  else if (carpetas)
    aceptar = QStringLiteral("Elegir");
  dialogo->setLabelText(QFileDialog::Accept, aceptar);
}

QString EligeArchivoParaAbrir(QWidget* padre, const QString& titulo, const QString& carpeta,
                              const QString& filtro) {
  QFileDialog d(padre, titulo.isEmpty() ? QStringLiteral("Abrir archivo") : titulo, carpeta,
                filtro);
  d.setObjectName(QStringLiteral("DialogoAbrirArchivo"));
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  PreparaDialogoDeArchivos(&d);
  // Cancelling gives an empty string, the same answer as an empty selection, so callers need just
  // one check.
  if (Ventanas::muestraModal(&d) != QDialog::Accepted) return {};
  const QStringList elegidos = d.selectedFiles();
  return elegidos.isEmpty() ? QString() : elegidos.first();
}

}  // namespace plat
