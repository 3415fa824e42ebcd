#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

#include "platform/windows/Formulario.h"

namespace plat {

// The registry of windows: one instance per window, created (and loaded) the first time it
// is touched, dropped when it unloads. It also keeps the stack of modal windows, so that the
// window below runs its activation when the one above closes.
class Ventanas {
 public:
  template <class T>
  static T* de() {
    const QString nombre = nombreDe(T::staticMetaObject.className());
    if (QWidget* w = busca(nombre)) {
      cargaSiFalta(nombre);
      return static_cast<T*>(w);
    }
    T* t = new T();
    registra(nombre, t, t);
    carga(t, t);
    return t;
  }
  // Creates the window without loading it, so that it builds itself while the caller waits
  // for something else (a permission's answer): its load runs when de() touches it next.
  // nullptr when the window already exists loaded.
  template <class T>
  static T* creaSinCargar() {
    const QString nombre = nombreDe(T::staticMetaObject.className());
    if (QWidget* w = busca(nombre)) return porCargar(nombre) ? static_cast<T*>(w) : nullptr;
    T* t = new T();
    registra(nombre, t, t, true);
    return t;
  }
  // Drops a window creaSinCargar made and nobody loaded: it never ran a step of its own.
  static void descartaSinCargar(QWidget* w);
  // True while the window exists (it was touched and has not unloaded).
  template <class T>
  static bool cargada() {
    return busca(nombreDe(T::staticMetaObject.className())) != nullptr;
  }
  // The window when it exists (touched and not unloaded), without creating it.
  template <class T>
  static T* existente() {
    return qobject_cast<T*>(busca(nombreDe(T::staticMetaObject.className())));
  }
  // A window's name is its class name without the namespace.
  static QString nombreDe(const char* clase);
  static QWidget* busca(const QString& nombre);

  // Drops the window: hidden now, deleted when control returns to the event loop.
  static void descarga(QWidget* w);
  static void descargaTodas();

  // Shows a loaded window modally and returns when it closes or hides. A window that
  // unloaded itself during its load or activation is not shown.
  static int muestraModal(QDialog* d);
  // Shows a window as muestraModal does before its loop: modal, fitted to the screen (and grown
  // for its grids) before and after showing.
  static void muestraAjustada(QDialog* d);
  // Windows shown modally right now, innermost last.
  static QList<QDialog*> pilaModal();

  // The main window: it activates whenever the last modal window over it closes.
  static void setPrincipal(QWidget* w, Formulario* f);
  static void activaPrincipal();

  // Tests: instead of a real modal loop, the hook gets the window (loaded and activated)
  // and answers the dialog's result. Pass nullptr to restore.
  using HookModal = std::function<int(QDialog*)>;
  static void setHookModal(HookModal h);

 private:
  static void registra(const QString& nombre, QWidget* w, Formulario* f, bool porCargar = false);
  static void carga(QWidget* w, Formulario* f);
  static bool porCargar(const QString& nombre);
  static void cargaSiFalta(const QString& nombre);
};

}  // namespace plat
