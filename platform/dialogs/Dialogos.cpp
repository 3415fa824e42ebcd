/*
 * Shows the program's message and input boxes and ends its process. Each of the three actions
 * first looks in one shared set of replaceable handlers; an empty handler leads to the real Qt box
 * or the real exit.
 */
#include "platform/dialogs/Dialogos.h"

#include <QApplication>
#include <QInputDialog>

#include <cstdio>
#include <cstdlib>

namespace plat {
namespace {

struct Manejadores {
  Dialogos::ManejadorMensaje mensaje;
  Dialogos::ManejadorEntrada entrada;
  Dialogos::ManejadorTermino termino;
};

// Built at the first call, so a handler can be set even while other static objects are still being
// constructed.
Manejadores& manejadores() {
  static Manejadores m;
  return m;
}

}  // namespace

QString Dialogos::tituloPrograma() { return QStringLiteral("Tervalon"); }

QMessageBox::StandardButton Dialogos::mensaje(const QString& texto,
                                              QMessageBox::StandardButtons botones,
                                              QMessageBox::Icon icono, const QString& titulo) {
  // The default title is filled in before a handler is asked, so it receives the caption the real
  // box would show.
  const Mensaje m{texto, titulo.isEmpty() ? tituloPrograma() : titulo, botones, icono};
  if (manejadores().mensaje) return manejadores().mensaje(m);
  QMessageBox box(m.icono, m.titulo, m.texto, m.botones, QApplication::activeWindow());
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

std::optional<QString> Dialogos::entrada(const QString& pregunta, const QString& titulo,
                                         const QString& valor) {
  const Entrada e{pregunta, titulo.isEmpty() ? tituloPrograma() : titulo, valor};
  if (manejadores().entrada) return manejadores().entrada(e);
  // Tells a cancel from an accepted empty text: the first gives nullopt, the second an empty
  // string.
  bool ok = false;
  const QString r = QInputDialog::getText(QApplication::activeWindow(), e.titulo, e.pregunta,
                                          QLineEdit::Normal, e.valor, &ok);
  if (!ok) return std::nullopt;
  return r;
}

void Dialogos::terminaPrograma(int codigo) {
  // A handler that throws leaves here; one that returns falls through to the real exit, keeping
  // the noreturn promise.
  if (manejadores().termino) manejadores().termino(codigo);
  // _Exit runs no destructors or atexit functions and need not flush the streams, so pending
  // output is written first.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(codigo);
}

void Dialogos::setManejadorMensaje(ManejadorMensaje m) { manejadores().mensaje = std::move(m); }
void Dialogos::setManejadorEntrada(ManejadorEntrada m) { manejadores().entrada = std::move(m); }
void Dialogos::setManejadorTermino(ManejadorTermino m) { manejadores().termino = std::move(m); }

}  // namespace plat
