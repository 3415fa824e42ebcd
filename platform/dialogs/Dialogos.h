#pragma once
#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>

namespace plat {

// Every message box, input box and the end of the program go through here, so that tests
// can answer them and observe them.
class Dialogos {
 public:
  struct Mensaje {
    QString texto;
    QString titulo;
    QMessageBox::StandardButtons botones;
    QMessageBox::Icon icono;
  };
  struct Entrada {
    QString pregunta;
    QString titulo;
    QString valor;
  };
  using ManejadorMensaje = std::function<QMessageBox::StandardButton(const Mensaje&)>;
  // nullopt: the user cancelled.
  using ManejadorEntrada = std::function<std::optional<QString>(const Entrada&)>;
  // Must not return: the real one ends the process, the tests' one throws.
  using ManejadorTermino = std::function<void(int codigo)>;

  static QString tituloPrograma();

  // A modal message box; the program's title is the caption unless another is given.
  static QMessageBox::StandardButton mensaje(const QString& texto,
                                             QMessageBox::StandardButtons botones = QMessageBox::Ok,
                                             QMessageBox::Icon icono = QMessageBox::NoIcon,
                                             const QString& titulo = {});
  // A modal input box; nullopt when cancelled.
  static std::optional<QString> entrada(const QString& pregunta, const QString& titulo = {},
                                        const QString& valor = {});
  // Ends the program at once: no window code runs after it and nothing is saved.
  [[noreturn]] static void terminaPrograma(int codigo = 0);

  // Tests replace the real boxes and the real end. Pass nullptr to restore.
  static void setManejadorMensaje(ManejadorMensaje m);
  static void setManejadorEntrada(ManejadorEntrada m);
  static void setManejadorTermino(ManejadorTermino m);
};

}  // namespace plat
