#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the filter-and-add dialogs read of the national catalogues and the system's payment
// forms; every filter text travels as a bound value, an empty one meaning no restriction.
class CatalogosBD {
 public:
  // The values of a filter list, in the catalogue's order (empty values left out).
  static QStringList TiposProducto();
  static QStringList Clasificaciones();
  static QStringList ClasifOnu();
  static QStringList Canastas();
  static QStringList ProgramasMinisteriales();
  static QStringList Laboratorios();
  static QStringList TiposEstablecimiento();  // a null one as "No informada"
  static QStringList Seremis();               // a null one as "No informado"
  static QStringList TiposSistemaSalud();     // a null one as "No informado"
  static QStringList ComunasClinicas();

  static plat::FilasConColumnas Cenabast(const QString& login, const QString& tipo,
                                         const QString& clasificacion, const QString& onu,
                                         const QString& canasta, const QString& programa);
  static plat::FilasConColumnas PorProveedor(const QString& laboratorio, const QString& login);
  static plat::FilasConColumnas Minsal(const QString& login, const QString& tipo,
                                       const QString& seremi, const QString& tipoSistema);
  static plat::FilasConColumnas PorComuna(const QString& comuna, const QString& login);
  static plat::FilasConColumnas FormasDePago(const QString& login);

  // Replaces the whole content of a catalogue table with the rows given (values in the order
  // of the columns), on the connection given; the caller owns the transaction. The table and
  // columns are the program's own identifiers, quoted where needed (see CargaCatalogo), never
  // a file's text.
  static void Reemplaza(QSqlDatabase db, const QString& tabla, const QStringList& columnas,
                        const QList<QVariantList>& filas);
};

}  // namespace tv
