/*
 * Chains a drive box, a folder list and a JPEG list around one current folder, carpeta_. Picking a
 * drive or double clicking a folder goes through setCarpeta, which stores the absolute path and
 * has Dir1_Change refill both lists and then announce the change. The selection methods rebuild
 * full paths from carpeta_ and the item texts, so the folder and the lists must change together.
 */
#include "comunes/ExploradorJpg.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QVBoxLayout>

#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {

// The lists stay empty until setCarpeta is first called. File1 is not part of this column.
ExploradorJpg::ExploradorJpg(QWidget* parent) : QWidget(parent), ruta_(new QLabel) {
  for (const QFileInfo& d : QDir::drives()) Drive1->addItem(d.absoluteFilePath());
  ruta_->setWordWrap(true);
  auto* v = kit::enColumna(this, {Drive1, ruta_, Dir1});
  v->setContentsMargins(0, 0, 0, 0);
  connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
  // Entering ".." from /a/b builds /a/b/.., which absolutePath() in setCarpeta reduces to /a.
  connect(Dir1, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* it) { setCarpeta(QDir(carpeta_).absoluteFilePath(it->text())); });
}

QString ExploradorJpg::CarpetaInicial() {
  const QVariant v =
      sesion().parametros.gRsParametrosUsuario.vacia()
          ? QVariant()
          : sesion().parametros.gRsParametrosUsuario.valor(QStringLiteral("parusu_ruta_imagenes"));
  const QString carpeta = v.toString().trimmed();
  // A saved folder that was since removed, or that names a file, falls through to the home folder.
  if (!v.isNull() && !carpeta.isEmpty() && QFileInfo(carpeta).isDir()) return carpeta;
  return QDir::homePath();
}

void ExploradorJpg::Drive1_Change() { setCarpeta(Drive1->currentText()); }

void ExploradorJpg::setCarpeta(const QString& carpeta) {
  carpeta_ = QDir(carpeta).absolutePath();
  Dir1_Change();
}

void ExploradorJpg::Dir1_Change() {
  ruta_->setText(QDir::toNativeSeparators(carpeta_));
  Dir1->clear();
  File1->clear();
  const QDir d(carpeta_);
  // A root has no parent to go up to, so it gets no ".." entry.
  if (!d.isRoot()) Dir1->addItem(QStringLiteral(".."));
  Dir1->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
  // "*.jp*g": .jpg and .jpeg, whatever their case.
  QDir archivos(carpeta_);
  archivos.setNameFilters({QStringLiteral("*.jp*g")});
  archivos.setFilter(QDir::Files);
  archivos.setSorting(QDir::Name | QDir::IgnoreCase);
  File1->addItems(archivos.entryList());
  // Sent last, so listeners find both lists already filled for the new folder.
  emit carpetaCambiada();
}

QStringList ExploradorJpg::elegidos() const {
  QStringList r;
  // Walks the rows because selectedItems() promises no particular order.
  for (int i = 0; i < File1->count(); ++i)
    if (File1->item(i)->isSelected()) r << QDir(carpeta_).filePath(File1->item(i)->text());
  return r;
}

bool ExploradorJpg::elige(const QString& nombre) {
  const auto items = File1->findItems(nombre, Qt::MatchExactly);
  if (items.isEmpty()) return false;
  items.first()->setSelected(true);
  // The Select flag adds this item to the selection, keeping those already chosen.
  File1->setCurrentItem(items.first(), QItemSelectionModel::Select);
  return true;
}

QImage ExploradorJpg::LeeImagen(const QString& ruta) { return QImageReader(ruta).read(); }

void ExploradorJpg::YaNoExiste(const QString& ruta) {
  plat::Dialogos::mensaje(QStringLiteral("La imágen ") + QFileInfo(ruta).fileName() +
                          QStringLiteral(" ya no existe !!!"));
}

QStringList ExploradorJpg::elegidosQueExisten() const {
  QStringList existentes;
  for (const QString& ruta : elegidos()) {
    if (QFileInfo::exists(ruta))
      existentes << ruta;
    else
      YaNoExiste(ruta);
  }
  return existentes;
}

// With a, b and c selected and c unreadable, b is shown and 3 is returned: the count includes
// unreadable and vanished files. If none can be read, vista keeps what it had.
int ExploradorJpg::MuestraElegidos(QLabel* vista) const {
  const QStringList existentes = elegidosQueExisten();
  // Only the last picture that reads stays on view, so the others are not read at all.
  for (auto r = existentes.crbegin(); r != existentes.crend(); ++r) {
    const QImage img = LeeImagen(*r);
    if (img.isNull()) continue;
    vista->setPixmap(QPixmap::fromImage(img).scaled(vista->size(), Qt::KeepAspectRatio,
                                                    Qt::SmoothTransformation));
    break;
  }
  return File1->selectedItems().size();
}

}  // namespace tv
