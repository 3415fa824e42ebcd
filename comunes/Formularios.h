#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

namespace tv {

// The windows that can be opened by name: each name gives the function that touches the
// window's single instance (creating and loading it the first time). A window that is not
// in the table cannot be shown yet; its openers still run the permission check. The table
// starts empty: the main window's folder, which knows every window, fills it once at start
// (RegistraFormularios), so that nothing here has to name a window.
class Formularios {
 public:
  using Fabrica = std::function<QDialog*()>;
  // Creates the window without loading it (see Ventanas::creaSinCargar).
  using Creadora = std::function<QWidget*()>;
  // Empty when no window of that name exists in the program.
  static Fabrica fabrica(const QString& ventana);
  // Touches the window: creates and loads it when needed. nullptr when it does not exist.
  static QDialog* de(const QString& ventana);
  // The window created and not loaded, to build itself while its permission travels; nullptr
  // when it already exists loaded or its entry has no way to do that.
  static QWidget* creaSinCargar(const QString& ventana);
  // Adds or replaces an entry (the creator is optional).
  static void registra(const QString& ventana, Fabrica f, Creadora c = {});
  static void quita(const QString& ventana);
  // Every name in the table, sorted.
  static QStringList nombres();
};

}  // namespace tv
