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
  static plat::Sentencia ParametrosSql(const QString& login);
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

  // One item of an issued document, added to the earlier ones: of the issue numbered emision
  // (0: of none), whose text was texto.
  static void GrabaItem(qint64 ficha, const QDateTime& consulta, const QString& login,
                        const QString& tipo, const QString& nombre, const QString& aclaracion,
                        const QString& glosa, int emision = 0, const QString& texto = {});
  // The number of a new issue.
  static int NuevaEmision();
  // The items of one kind of the newest issue of that kind in a consultation by that login,
  // in the order they were stored (set_nombre, set_aclaracion, set_glosa, set_texto); none
  // when nothing of that kind was issued there.
  static plat::Filas UltimaEmision(qint64 ficha, const QDateTime& consulta, const QString& login,
                                   const QString& tipo);
  // The kinds of a record's issued documents, and the documents (of one kind, or of all when
  // the kind is empty or null), newest consultation first, then by kind, newest issue first,
  // then by name.
  static plat::Sentencia TiposSETPacienteSql(qint64 ficha);
  static plat::Filas TiposSETPaciente(qint64 ficha);
  static plat::Sentencia HistorialSETSql(qint64 ficha, const QString& tipo);
  static plat::Filas HistorialSET(qint64 ficha, const QString& tipo);
};

}  // namespace tv
