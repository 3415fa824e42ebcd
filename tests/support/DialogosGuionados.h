#pragma once
#include <QList>
#include <QMessageBox>
#include <QStringList>

#include <functional>
#include <optional>

#include "platform/dialogs/Dialogos.h"

namespace prueba {

// What the tests' end of the program throws instead of ending the process.
struct ProgramaTerminado {
  int codigo;
};

// Answers the program's message and input boxes from a script and records what was shown;
// ending the program throws ProgramaTerminado. Installed for the object's lifetime.
class DialogosGuionados {
 public:
  DialogosGuionados();
  ~DialogosGuionados();

  // Answers for the next message boxes, in order; afterwards every box gets its first
  // button (OK for an OK-only box).
  void responde(QMessageBox::StandardButton b) { respuestas_.append(b); }
  // Answers for the next input boxes (nullopt = cancel); afterwards they are cancelled.
  void respondeEntrada(std::optional<QString> r) { entradas_.append(r); }
  // Runs at every message box, before it is answered (e.g. to bring a server back).
  void alMostrar(std::function<void(const plat::Dialogos::Mensaje&)> f) {
    alMostrar_ = std::move(f);
  }

  QStringList textos() const;
  const QList<plat::Dialogos::Mensaje>& mensajes() const { return mensajes_; }
  QStringList preguntas() const { return preguntas_; }
  void limpia() {
    mensajes_.clear();
    preguntas_.clear();
  }

 private:
  QList<QMessageBox::StandardButton> respuestas_;
  QList<std::optional<QString>> entradas_;
  QList<plat::Dialogos::Mensaje> mensajes_;
  QStringList preguntas_;
  std::function<void(const plat::Dialogos::Mensaje&)> alMostrar_;
};

// Runs f and answers whether it ended the program (and with which code).
std::optional<int> terminaElPrograma(const std::function<void()>& f);

}  // namespace prueba
