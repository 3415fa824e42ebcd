#pragma once
#include <QSqlDatabase>
#include <QString>

namespace tv {

// The demo care network: the demo files built into the program, run in name order in one
// transaction, with the demo passwords stored as hashes and the PDF viewer parameter pointed
// at the library the program really uses.
enum class RedDemo { Cargada, YaExistia, Error };
RedDemo CargaRedDemo(QSqlDatabase db, QString* error = nullptr);

}  // namespace tv
