#pragma once
#include <QObject>
#include <QString>

namespace plat {

// Names a control as the program knows it (colours, zoom and Enter-as-Tab go by that name)
// and hands it back, so a window can build and name it in one line.
template <class T>
T* nombrado(T* w, const QString& nombre) {
  w->setObjectName(nombre);
  return w;
}

}  // namespace plat
