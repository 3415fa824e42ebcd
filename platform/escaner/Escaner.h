#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace plat {

// One page from a scanner through SANE. Every call blocks its thread (windows call it through
// fueraDelHilo); SANE itself is used by one call at a time.
class Escaner {
 public:
  struct Resultado {
    QImage imagen;  // null when nothing was acquired
    QString error;  // why, in words for the user
    explicit operator bool() const { return !imagen.isNull(); }
  };

  // The devices SANE finds (their names, as sane_open takes them).
  static QStringList dispositivos();
  // Acquires one page from the named device, in colour where the device offers it.
  static Resultado escanea(const QString& dispositivo);
};

}  // namespace plat
