#pragma once
#include <QEvent>
#include <QList>
#include <QObject>
#include <QResizeEvent>

namespace prueba {

// The widths a widget is given while this watches it, in order (each resize it receives).
class AnchosVistos : public QObject {
 public:
  explicit AnchosVistos(QObject* vigilado) { vigilado->installEventFilter(this); }
  QList<int> vistos;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) vistos << static_cast<QResizeEvent*>(e)->size().width();
    return false;
  }
};

}  // namespace prueba
