#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tv {

// What loading a catalogue file did: rows read (data rows of the file), rows refused, with a
// line per refusal ("fila N: why"), and, when the file could not be loaded at all, why (the
// table then kept its content).
struct ResultadoCarga {
  int leidas = 0;
  int rechazadas = 0;
  QStringList rechazos;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// The catalogues a publisher's CSV file replaces: "cenabast_medicamentos",
// "cenabast_medicamentos_descripcion", "minsal_establecimientos_de_salud" and the MAI catalogue
// "prestaciones_mai" (keyed by group, subgroup and service together).
QStringList CatalogosCargables();

// Replaces the whole content of the catalogue table with the rows of the CSV file its publisher
// distributes: a header row naming the table's columns (in any order, without regard to case;
// other columns are skipped), fields separated by ";" or ",", optionally in double quotes,
// UTF-8. A row is refused when it has another number of fields than the header, a code that
// is not a whole number, an empty required value, or a key already read. Everything runs in
// one transaction on the connection given: a file that cannot be read, lacks a column, or a
// database error leave the table as it was.
ResultadoCarga CargaCatalogo(QSqlDatabase db, const QString& tabla, const QString& archivo);

}  // namespace tv
