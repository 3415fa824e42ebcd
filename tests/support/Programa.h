#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

namespace tv {
class FRmenu;
}

namespace prueba {

// A picture of the widget in the folder TERVALON_CAPTURAS names, for looking at it by eye;
// nothing where the variable is unset (a test run leaves no file behind).
void captura(QWidget* w, const QString& nombre);

// Back to a program that has just started: session values cleared, every window unloaded,
// every connection closed, the windows by name registered (the first time).
void reiniciaPrograma();

// "Entrar" on the main window as a user types it (the start-up's system parameters read
// first, as the program does at start), then "Acceder" when acceder is true. The caller's
// scripted dialogs see what the login said. Returns the main window.
tv::FRmenu* entraPorElMenu(const QString& red, const QString& login, const QString& clave,
                           bool acceder = true);

// Replaces the modal loop of the windows the program opens: records each window's name and
// lets the test act on it (the window is loaded and activated) before it "closes".
class ModalesGuionados {
 public:
  using Accion = std::function<int(QDialog*)>;
  ModalesGuionados();
  ~ModalesGuionados();
  void al(const QString& ventana, Accion a);
  const QStringList& abiertas() const { return abiertas_; }
  // Shows each window and lets it lay itself out and paint before the test acts on it, as the
  // program's modal loop does (a benchmark measures that too); hidden again after.
  void muestraLasVentanas(bool si) { muestra_ = si; }

 private:
  bool muestra_ = false;
  QStringList abiertas_;
  QList<QPair<QString, Accion>> acciones_;
};

}  // namespace prueba
