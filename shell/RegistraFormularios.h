#pragma once

namespace tv {

// Fills the table of windows by name (comunes/Formularios.h) with every window that the menus
// and links open. Runs once at start, before any window opens: the program's main and the
// tests' program reset call it. Only the first call fills the table, so an entry a caller
// replaced or removed since stays as the caller left it.
void RegistraFormularios();

}  // namespace tv
