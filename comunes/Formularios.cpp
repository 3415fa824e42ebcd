/*
 * Keeps one table for the whole program, from a window's name to its two functions. An unknown
 * name yields empty functions, which the methods that call them turn into nullptr.
 */
#include "comunes/Formularios.h"

#include <QHash>

namespace tv {
namespace {

struct Entrada {
  Formularios::Fabrica fabrica;
  Formularios::Creadora creadora;
};

// Built on first use, so it is ready however early an entry is registered.
QHash<QString, Entrada>& tabla() {
  static QHash<QString, Entrada> t;
  return t;
}

}  // namespace

Formularios::Fabrica Formularios::fabrica(const QString& ventana) {
  return tabla().value(ventana).fabrica;
}

QWidget* Formularios::creaSinCargar(const QString& ventana) {
  const Creadora c = tabla().value(ventana).creadora;
  return c ? c() : nullptr;
}

QDialog* Formularios::de(const QString& ventana) {
  const Fabrica f = fabrica(ventana);
  return f ? f() : nullptr;
}

void Formularios::registra(const QString& ventana, Fabrica f, Creadora c) {
  tabla().insert(ventana, {std::move(f), std::move(c)});
}

void Formularios::quita(const QString& ventana) { tabla().remove(ventana); }

QStringList Formularios::nombres() {
  QStringList n = tabla().keys();
  n.sort();
  return n;
}

}  // namespace tv
