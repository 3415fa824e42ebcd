#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// One element of the printable sheet as its layout keeps it: name, kind, place and size in
// twips within its container, and its value (the logo's id for the logo).
struct ElementoHoja {
  QString nombre;
  QString tipo;
  QRect twips;
  QString valor;
};

// What the sheet omits, as the six boxes of its layout show it.
struct OmisionesHoja {
  bool logo = false, membrete = false, titulosPaciente = false, rp = false, fecha = false,
       firmante = false;
};

// A logo to register with the layout: the file just stored on the file store, its size and
// description; id is the row it replaces (0 = a new row).
struct LogoHoja {
  qint64 id = 0;
  QString archivo;
  qint64 bytes = 0;
  QString descripcion;
};

// What the printable sheet reads and writes: the login's layout and the logo's picture row.
// The login is the session's own (row security and column defaults).
class HojaBD {
 public:
  // The login's omit flags; nothing when he never saved a layout.
  static plat::Filas MiReceta();
  // The login's stored element rows.
  static QList<ElementoHoja> DetalleMiReceta();
  // The picture row of a logo id.
  static plat::Filas Imagen(qint64 id);
  // Registers the logo (when given) and then writes the flags and every element, the logo
  // element's value being the logo's id as registered now. Answers that id. Run inside the
  // caller's transaction.
  static qint64 GrabaMiReceta(const OmisionesHoja& o, QList<ElementoHoja> elementos,
                              const QString& elementoLogo, const LogoHoja* logo);
};

}  // namespace tv
