#pragma once
#include <QDateTime>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the record's document tab sends: the professional's SET lists and print defaults, the
// chosen surgery and the bank account, and the documents issued to a patient.
class DocumentosBD {
 public:
  // The login's print defaults (no row when he has none).
  static plat::Filas Parametros(const QString& login);
  // The exam and imaging lists, as the database returns them.
  static plat::Filas Examenes(const QString& login);
  static plat::Filas Evaluaciones(const QString& login);
  // The choices of the lists: one column each (setcir_nombre, setcli_nombre, setmed_nombre,
  // setpos_nombre, setpla_plazo).
  static plat::Filas Cirugias(const QString& login);
  static plat::Filas Clinicas(const QString& login);
  static plat::Filas Medicamentos(const QString& login);
  static plat::Filas Posologias(const QString& login);
  static plat::Filas Plazos(const QString& login);
  // The login's surgery of that name, and his bank account.
  static plat::Filas Cirugia(const QString& login, const QString& nombre);
  static plat::Filas Cuenta(const QString& login);

  // One item of an issued document, stored once per record, consultation, issuer, kind and
  // name (a second store replaces the clarification and the glosa).
  static void GrabaItem(qint64 ficha, const QDateTime& consulta, const QString& login,
                        const QString& tipo, const QString& nombre, const QString& aclaracion,
                        const QString& glosa);
  // The kinds of a record's issued documents, and the documents (of one kind, or of all when
  // the kind is empty), newest consultation first.
  static plat::Filas TiposSETPaciente(qint64 ficha);
  static plat::Filas HistorialSET(qint64 ficha, const QString& tipo);
};

}  // namespace tv
