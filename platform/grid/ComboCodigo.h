#pragma once
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

#include <utility>

namespace plat {

// A combo box of coded items: each entry shows a name and keeps its code as item data, in
// place of a visible combo with a hidden twin of codes.
class ComboCodigo : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboCodigo(QWidget* parent = nullptr);
  void agrega(const QString& texto, const QVariant& codigo) { addItem(texto, codigo); }
  // Many entries at the end at once, as agrega one by one would leave them: the box and its
  // list hear of them once, not once an entry (a network's list runs to hundreds).
  void agregaVarias(const QList<std::pair<QString, QVariant>>& entradas);
  // Every row at the end at once: its column "nombre" shown, its column "codigo" kept.
  void agregaFilas(const Filas& filas, const QString& nombre, const QString& codigo);
  // Code of the current entry; null when nothing is chosen.
  QVariant codigo() const { return currentIndex() < 0 ? QVariant() : currentData(); }
  QString codigoTexto() const { return codigo().toString(); }
  QVariant codigo(int i) const { return itemData(i); }
  // Chooses the entry with that code; false (and no change) when there is none.
  bool seleccionaCodigo(const QVariant& codigo);

  // It asks for room for its longest entry and never gets less than its current text needs,
  // so the chosen entry is read whole, up to a quarter of the screen's width.
  QSize minimumSizeHint() const override;
  // For a box beside a control that takes the rest of the row (a text): it asks only for its
  // chosen entry's room, and past `tope` pixels that entry's end is cut when the window has no
  // more room (the open list shows it whole).
  void ajustaASuEntrada(int tope) {
    topeMinimo_ = tope;
    updateGeometry();
  }
  // The open list is as wide as its longest entry, also for an editable box (whose list Qt
  // keeps as narrow as the box).
  void showPopup() override;
  // Room for the longest entry, as Qt's AdjustToContents gives it; Qt measures every entry's
  // text again whenever the entries, the font or the style change, several times while a
  // window opens, and a network's lists run to hundreds of entries of a few names (each
  // professional's FONASA). Here each distinct text is measured once for the box's font and
  // the answer is kept until the entries change. The box's own size policy, kTamanoPropio with
  // no least contents length, marks this sizing; any other leaves the box to Qt's.
  QSize sizeHint() const override;
  static constexpr QComboBox::SizeAdjustPolicy kTamanoPropio =
      QComboBox::AdjustToContentsOnFirstShow;

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  // Whether the box sizes itself (its own policy, no least contents length) or leaves it to Qt.
  bool tamanoPropio() const {
    return sizeAdjustPolicy() == kTamanoPropio && minimumContentsLength() == 0;
  }
  void sigueAlModelo() const;
  QSize tamanoDeSuEntrada() const;
  void olvidaTamano() const { tamano_ = QSize(); }

  int topeMinimo_ = 0;
  mutable QSize tamano_;
  mutable bool tamanoEditable_ = false;
  mutable QSize tamanoIcono_;
  mutable QPointer<QAbstractItemModel> modelo_;
  mutable QList<QMetaObject::Connection> conexiones_;
};

// The size a combo box needs to show a text whole (the chosen entry, or what was typed).
QSize tamanoParaTexto(const QComboBox* c, const QString& texto);

}  // namespace plat
