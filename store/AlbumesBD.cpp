/*
 * Runs one set of album statements against either the image objects or the PDF objects of the
 * database. Each method gets the names for its Tipo from de(), places them in the SQL text, and
 * binds logins, album names and ids as values. The list and the file count read views; the
 * existence check and the writes use the table itself.
 */
#include "store/AlbumesBD.h"

namespace tv {
namespace {

using plat::BaseDeDatos;

// The objects of each kind of album; fixed names, never text from the user.
struct Objetos {
  const char* tabla;
  const char* vista;
  // The album name's column, which the statements expect under this same name in the table and in
  // both views.
  const char* columna;
  const char* archivos;  // the view of the filed files
  const char* idArchivo;
};

// For Tipo::Pdfs, for example, Renombra becomes UPDATE grupos_pdfs SET grupo_de_pdfs = ? WHERE id
// = ?.
const Objetos& de(AlbumesBD::Tipo t) {
  // Values follow the field order of Objetos. All five are plain strings, so two swapped names
  // would still compile and fail only in the database.
  static const Objetos imagenes{"grupos_imagenes", "vgrupos_imagenes", "grupo_de_imagenes",
                                "vdetalle_imagenes", "idimagen"};
  static const Objetos pdfs{"grupos_pdfs", "vgrupos_pdfs", "grupo_de_pdfs", "vdetalle_pdfs",
                            "idpdf"};
  return t == AlbumesBD::Tipo::Imagenes ? imagenes : pdfs;
}

}  // namespace

plat::Filas AlbumesBD::Lista(Tipo t, const QString& login) {
  const Objetos& o = de(t);
  // The one column name fills both places marked %1, and the alias gives callers the field nombre
  // for either kind of album.
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT id, %1 AS nombre FROM %2 WHERE login = ? ORDER BY %1")
          .arg(QLatin1String(o.columna), QLatin1String(o.vista)),
      {login});
}

qint64 AlbumesBD::Archivos(Tipo t, const QString& album, const QString& login) {
  const Objetos& o = de(t);
  // An album without files counts as 0, since count answers a row even when nothing matches.
  return BaseDeDatos::escalar(QStringLiteral("SELECT count(%1) FROM %2 WHERE %3 = ? AND login = ?")
                                  .arg(QLatin1String(o.idArchivo), QLatin1String(o.archivos),
                                       QLatin1String(o.columna)),
                              {album, login})
      .toLongLong();
}

bool AlbumesBD::Existe(Tipo t, const QString& album, const QString& login) {
  const Objetos& o = de(t);
  return !BaseDeDatos::escalar(QStringLiteral("SELECT id FROM %1 WHERE %2 = ? AND login = ?")
                                   .arg(QLatin1String(o.tabla), QLatin1String(o.columna)),
                               {album, login})
              .isNull();
}

void AlbumesBD::Inserta(Tipo t, const QString& login, const QString& album) {
  const Objetos& o = de(t);
  BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO %1 (login, %2) VALUES (?, ?)")
                           .arg(QLatin1String(o.tabla), QLatin1String(o.columna)),
                       {login, album});
}

void AlbumesBD::Elimina(Tipo t, qint64 id) {
  BaseDeDatos::ejecuta(
      QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(de(t).tabla)), {id});
}

void AlbumesBD::Renombra(Tipo t, qint64 id, const QString& nuevo) {
  const Objetos& o = de(t);
  BaseDeDatos::ejecuta(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?")
                           .arg(QLatin1String(o.tabla), QLatin1String(o.columna)),
                       {nuevo, id});
}

}  // namespace tv
