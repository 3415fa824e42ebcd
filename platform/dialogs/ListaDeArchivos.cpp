#include "platform/dialogs/ListaDeArchivos.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

namespace plat {
namespace {

// The columns of the dialog's file model: name, size, type, date modified.
constexpr int kTamano = 1, kTipo = 2, kFecha = 3;

class ArchivosEnEspanol : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& i, int rol) const override {
    auto* m = qobject_cast<QFileSystemModel*>(sourceModel());
    if (rol != Qt::DisplayRole || !m || i.column() < kTamano || i.column() > kFecha)
      return QIdentityProxyModel::data(i, rol);
    const QModelIndex s = mapToSource(i);
    const QFileInfo f = m->fileInfo(s);
    switch (i.column()) {
      case kTamano:
        return f.isDir() ? QString() : QLocale().formattedDataSize(f.size());
      case kTipo:
        if (f.isDir()) return QStringLiteral("Carpeta");
        return f.suffix().isEmpty() ? QStringLiteral("Archivo")
                                    : QStringLiteral("Archivo ") + f.suffix().toLower();
      default:
        return QLocale().toString(m->lastModified(s), QLocale::ShortFormat);
    }
  }
};

}  // namespace

void ListaDeArchivosEnEspanol(QFileDialog* dialogo) {
  dialogo->setProxyModel(new ArchivosEnEspanol(dialogo));
}

}  // namespace plat
