#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

#include "platform/db/Protocolo.h"

namespace plat {
class FlexGrid;
}

namespace tv {

// Colours a window with the user's colour profile, read again from the database at every call
// (self-registration and password recovery, before any login, use the profile "Default"): each
// control by the first letters of its name. Without the profile the program ends with its message.
// Database errors go to the caller.
void AplicaColores(QWidget* ventana);
// The statement AplicaColores runs for the window (to be read ahead with its other reads).
plat::Sentencia LecturaDeColores(const QWidget* ventana);

// Paints every cell of the grid in the profile's grid colour and the given row in its
// highlight colour, then makes column 1 of that row current. Row 0 or less, or a grid without
// data rows, is left as it is. The waiting list's state column keeps its own colours while the
// user asks for a colour per state.
void ColoreaGrilla(plat::FlexGrid* grilla, int fila);

// A colour of the profile the last AplicaColores read, by column group: "boton", "combobox",
// "flexgrid", "textbox" or "label" (for windows that paint some cells themselves).
QColor ColorDelPerfil(const QString& grupo);
// The profile's label text colour.
QColor ColorTextoEtiquetas();

// The name a window is known by: its object name, or its class name without namespace.
QString NombreVentana(const QWidget* ventana);

}  // namespace tv
