#include "comunes/EnterComoTab.h"

#include <QStackedWidget>
#include <QTabWidget>

namespace tv {
namespace {

bool elegible(const QWidget* w) {
  const QString n = w->objectName();
  for (const char* p : {"BO", "TX", "CO", "CB", "CH"})
    if (n.startsWith(QLatin1String(p))) return true;
  return false;
}

// Hidden only because it lies on a page of a tab or stack that is not in front.
bool alcanzable(const QWidget* w, const QWidget* ventana) {
  for (const QWidget* x = w; x && x != ventana; x = x->parentWidget()) {
    if (!x->isHidden()) continue;
    if (!qobject_cast<const QStackedWidget*>(x->parentWidget())) return false;
  }
  return true;
}

void muestraPaginas(QWidget* w, QWidget* ventana) {
  for (QWidget* x = w; x && x != ventana; x = x->parentWidget()) {
    auto* pila = qobject_cast<QStackedWidget*>(x->parentWidget());
    if (!pila) continue;
    if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget()))
      pestanas->setCurrentWidget(x);
    else
      pila->setCurrentWidget(x);
  }
}

}  // namespace

void PasaAlSiguienteControl(QWidget* ventana) {
  QWidget* actual = ventana->focusWidget();
  if (!actual) actual = ventana;
  // The focus chain is a ring through every control of the window; one lap at most.
  for (QWidget* w = actual->nextInFocusChain(); w && w != actual; w = w->nextInFocusChain()) {
    if (w->window() != ventana->window()) continue;
    if (!elegible(w) || !w->isEnabled() || w->focusPolicy() == Qt::NoFocus) continue;
    if (!alcanzable(w, ventana)) continue;
    muestraPaginas(w, ventana);
    w->setFocus(Qt::TabFocusReason);
    return;
  }
}

}  // namespace tv
