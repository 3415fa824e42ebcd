#pragma once
#include <QString>

#include "catalogues/FRlistaPersonal.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/agenda/Agenda.h"
#include "tests/support/BaseDePrueba.h"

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

// The stored medicines of a login: "name|zgen|zcen", in name order. Read by the test's own
// connection: what is stored, whoever the program is logged in as.
inline QStringList medicamentosDe(const QString& login) {
  const QString filas =
      prueba::escalarPrueba(
          QStringLiteral("SELECT string_agg(concat_ws('|', setmed_nombre, "
                         "\"Código genérico (ZGEN)\", \"Código comercial (ZCEN)\"), "
                         "E'\\n' ORDER BY setmed_nombre, id) FROM set_medicamentos "
                         "WHERE setmed_login = ?"),
          {login})
          .toString();
  return filas.isEmpty() ? QStringList() : filas.split(QLatin1Char('\n'));
}

// A test's own row of a login's list (another login's among them), not the program's.
inline void guardaMedicamento(const QString& login, const QString& nombre, qint64 zgen = 0) {
  prueba::ejecutaPrueba(QStringLiteral("INSERT INTO set_medicamentos (setmed_login, setmed_nombre, "
                                       "\"Código genérico (ZGEN)\") VALUES (?, ?, ?)"),
                        {login, nombre, zgen});
}

}  // namespace listas_prueba
