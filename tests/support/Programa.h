#pragma once
#include <QDialog>
#include <QStringList>

#include <functional>

namespace prueba {

// Back to a program that has just started: session values cleared, every window unloaded,
// every connection closed, the windows by name registered (the first time).
void reiniciaPrograma();

// Replaces the modal loop of the windows the program opens: records each window's name and
// lets the test act on it (the window is loaded and activated) before it "closes".
class ModalesGuionados {
 public:
  using Accion = std::function<int(QDialog*)>;
  ModalesGuionados();
  ~ModalesGuionados();
  void al(const QString& ventana, Accion a);
  const QStringList& abiertas() const { return abiertas_; }

 private:
  QStringList abiertas_;
  QList<QPair<QString, Accion>> acciones_;
};

}  // namespace prueba
