#pragma once
#include <QSqlDatabase>
#include <QString>

namespace tv {

// The demo care network: the demo files built into the program that the database does not
// hold yet, run in name order in one transaction (a later version's files reach a database
// that already has the network), with the demo passwords stored as hashes.
enum class RedDemo { Cargada, YaExistia, Error };
RedDemo CargaRedDemo(QSqlDatabase db, QString* error = nullptr,
                     const QString& carpeta = QStringLiteral(":/db/demo"));

// Points the PDF viewer parameter at the Qt PDF library this program uses when the file it
// names does not exist on this machine (the seed names the amd64 path).
bool AjustaVisorPdf(QSqlDatabase db, QString* error = nullptr);

}  // namespace tv
