#include "platform/graficos/VistaDeGrafico.h"

#include <QChartView>
#include <QEvent>

namespace plat {

namespace {

class FiltroDeActivacion : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    return e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate;
  }
};

}  // namespace

void sinActivacion(QChartView* vista) {
  // The view hands these to its scene from its viewport's events.
  vista->viewport()->installEventFilter(new FiltroDeActivacion(vista));
}

}  // namespace plat
