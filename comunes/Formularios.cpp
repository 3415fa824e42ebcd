#include "comunes/Formularios.h"

#include <QHash>

namespace tv {
namespace {

QHash<QString, Formularios::Fabrica>& tabla() {
  static QHash<QString, Formularios::Fabrica> t;
  return t;
}

}  // namespace

Formularios::Fabrica Formularios::fabrica(const QString& ventana) { return tabla().value(ventana); }

QDialog* Formularios::de(const QString& ventana) {
  const Fabrica f = fabrica(ventana);
  return f ? f() : nullptr;
}

void Formularios::registra(const QString& ventana, Fabrica f) { tabla().insert(ventana, f); }

void Formularios::quita(const QString& ventana) { tabla().remove(ventana); }

QStringList Formularios::nombres() {
  QStringList n = tabla().keys();
  n.sort();
  return n;
}

}  // namespace tv
