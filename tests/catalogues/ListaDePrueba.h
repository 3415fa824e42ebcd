#pragma once
#include <QString>

#include "catalogues/FRlistaPersonal.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/agenda/Agenda.h"

// What the personal-list tests share: the demo doctor logged in, and the rows of a list read
// straight from the database.
namespace listas_prueba {

inline const QString kMedico = QStringLiteral("medico@demo.cl");

inline void entraComoMedico() { agenda_prueba::entra(kMedico, QStringLiteral("MEDICO")); }

// The grid row holding that name (0 when none).
inline int filaDe(const tv::FRlistaPersonal* w, const QString& nombre) {
  for (int r = 1; r < w->grilla()->Rows(); ++r)
    if (w->grilla()->texto(r, 3) == nombre) return r;
  return 0;
}

inline QStringList marcas(const tv::FRlistaPersonal* w) {
  QStringList m;
  for (int r = 1; r < w->grilla()->Rows(); ++r) m << w->grilla()->texto(r, 6);
  return m;
}

// The stored medicines of a login: "name|zgen|zcen", in name order.
inline QStringList medicamentosDe(const QString& login) {
  QStringList filas;
  for (const QSqlRecord& r : plat::BaseDeDatos::consulta(
           QStringLiteral("SELECT setmed_nombre, \"Código genérico (ZGEN)\", "
                          "\"Código comercial (ZCEN)\" FROM set_medicamentos "
                          "WHERE setmed_login = ? ORDER BY setmed_nombre, id"),
           {login}))
    filas << QStringLiteral("%1|%2|%3")
                 .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
  return filas;
}

inline void guardaMedicamento(const QString& login, const QString& nombre, qint64 zgen = 0) {
  plat::BaseDeDatos::ejecuta(
      QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre, "
                     "\"Código genérico (ZGEN)\") VALUES (?, ?, ?)"),
      {login, nombre, zgen});
}

}  // namespace listas_prueba
