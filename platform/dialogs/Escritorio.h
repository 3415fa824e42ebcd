#pragma once
#include <QUrl>

#include <functional>

namespace plat {

// Hands a file or web address to the desktop (the spreadsheet program, the browser). One
// place, so tests can watch what would open without launching anything.
class Escritorio {
 public:
  using Manejador = std::function<bool(const QUrl&)>;
  // Answers whether the desktop took it.
  static bool abre(const QUrl& url);
  // Tests replace the desktop. Pass nullptr to restore.
  static void setManejador(Manejador m);
};

}  // namespace plat
