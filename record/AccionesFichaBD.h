#pragma once
#include <QVariant>

namespace tv {

// The statements of the record's action buttons.
class AccionesFichaBD {
 public:
  // Takes the next provisional RUT of the record from the system parameters' counter, in one
  // statement (80000000 while the counter is empty). Null when the installation has no row of
  // system parameters; nothing is written then.
  static QVariant TomaRutFicticio();
};

}  // namespace tv
