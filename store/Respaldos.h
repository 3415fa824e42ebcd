#pragma once
#include <QDate>
#include <QString>

#include <functional>

namespace tv {

// The files of a record backup on the file store: one record PDF per record, made by the
// record's renderer, in the backup folder (par_ruta_respaldo) under
// "rce<record>-<random>_u<user>_f<yyyyMMdd>_h<backup>.pdf", so that each backup's files are its
// own and no name can be guessed from the record and the backup.
class Respaldos {
 public:
  struct Resultado {
    bool completo = false;
    int hechas = 0;  // records written in this run
    int total = 0;   // records that were pending
    QString error;   // why it stopped (in Spanish, for the user)
  };
  // Told after each record; answering false stops the run (the rest stays pending).
  using Avance = std::function<bool(int hechas, int total)>;

  // Writes the pending records of the backup and marks each one once the store acknowledged
  // its whole file; each file travels on a worker thread while the next record is written.
  // Uses the session's file store and temporary folder; the record's network is the backup's.
  // A run stopped halfway goes on from where it stopped the next time.
  static Resultado Produce(qint64 respaldo, const Avance& avance = {});

  // Stores a record's PDF already made (a backup of kind 'F' has one record) as the file of
  // the backup's pending record, and marks it; the local file stays where it is.
  static Resultado GuardaFicha(qint64 respaldo, const QString& local);

  static QString NombreArchivo(qint64 ficha, qint64 usuario, const QDate& emision, qint64 respaldo);
  // The pattern of one backup's files, inside the backup folder.
  static QString Patron(qint64 usuario, const QDate& emision, qint64 respaldo);
};

}  // namespace tv
