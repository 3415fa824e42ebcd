#pragma once
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QString>

namespace plat {

// Names a control as the program knows it (colours, zoom and Enter-as-Tab go by that name)
// and hands it back, so a window can build and name it in one line.
template <class T>
T* nombrado(T* w, const QString& nombre) {
  w->setObjectName(nombre);
  return w;
}

// A named push button that Enter does not press by itself (Enter moves on in these windows).
inline QPushButton* boton(const QString& nombre, const QString& texto) {
  auto* b = nombrado(new QPushButton(texto), nombre);
  b->setAutoDefault(false);
  return b;
}

// A box for a whole number (a count, minutes, an amount in pesos, a code): it takes digits
// only, typed or pasted, so that no letter silently becomes 0. A text the program writes is
// not checked.
inline QLineEdit* soloDigitos(QLineEdit* e) {
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  return e;
}

}  // namespace plat
