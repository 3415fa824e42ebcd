#pragma once

namespace plat {

// What every window of the system has, dialog or main window: a load step that runs once
// when the window is first touched and an activation that runs whenever it becomes the
// active window of the program again.
class Formulario {
 public:
  virtual ~Formulario() = default;
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  // True once the window was unloaded (by itself during its load, or later).
  bool descargado() const { return descargado_; }

 private:
  friend class Ventanas;
  bool descargado_ = false;
};

}  // namespace plat
