/*
 * Puts three handlers into plat::Dialogos: messages and questions are recorded and then answered
 * from queues, and a program end becomes an exception that terminaElPrograma turns into its exit
 * code. The destructor removes the first two but keeps the third throwing.
 */
#include "tests/support/DialogosGuionados.h"

namespace prueba {

DialogosGuionados::DialogosGuionados() {
  plat::Dialogos::setManejadorMensaje([this](const plat::Dialogos::Mensaje& m) {
    mensajes_.append(m);
    // Runs before the queue is looked at, so the callback can still add the answer for this very
    // box.
    if (alMostrar_) alMostrar_(m);
    if (!respuestas_.isEmpty()) return respuestas_.takeFirst();
    // Tries button values from the lowest bit up, so value decides and not screen order: Yes|No
    // gives Yes (0x4000 before 0x10000).
    for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
      if (m.botones.testFlag(static_cast<QMessageBox::StandardButton>(b)))
        return static_cast<QMessageBox::StandardButton>(b);
    return QMessageBox::Ok;
  });
  plat::Dialogos::setManejadorEntrada(
      [this](const plat::Dialogos::Entrada& e) -> std::optional<QString> {
        preguntas_.append(e.pregunta);
        if (!entradas_.isEmpty()) return entradas_.takeFirst();
        return std::nullopt;
      });
  plat::Dialogos::setManejadorTermino([](int codigo) { throw ProgramaTerminado{codigo}; });
}

DialogosGuionados::~DialogosGuionados() {
  plat::Dialogos::setManejadorMensaje(nullptr);
  plat::Dialogos::setManejadorEntrada(nullptr);
  // Captures nothing, so it may outlive this object.
  plat::Dialogos::setManejadorTermino([](int codigo) { throw ProgramaTerminado{codigo}; });
}

QStringList DialogosGuionados::textos() const {
  QStringList l;
  for (const auto& m : mensajes_) l << m.texto;
  return l;
}

std::optional<int> terminaElPrograma(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramaTerminado& t) {
    return t.codigo;
  }
  return std::nullopt;
}

}  // namespace prueba
