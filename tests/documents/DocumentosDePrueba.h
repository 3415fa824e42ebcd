#pragma once
// What the document tests share: the demo patient open in the record on his newest
// consultation, and a fresh instance of a window over it.
#include <QString>

#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"

namespace documentos_prueba {

// Pedro Silva (9876543-3), with three consultations; the newest, of 2 October 2024 at 11:15,
// on screen.
inline tv::FRfichaMedica2024* fichaDemo(const QString& login = QStringLiteral("medico@demo.cl")) {
  auto* f = ficha_prueba::abreFicha(login, QStringLiteral("MEDICO"));
  f->TXrut->setText(QStringLiteral("9876543-3"));
  f->BOaceptar_Click();
  return f;
}

inline int numeroFichaDemo() {
  return agenda_prueba::cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 9876543 "
                     "AND rda_nombre = 'Red Demo'"));
}

// The window created again, as each opening from the record does.
template <class T>
T* abre() {
  if (auto* antes = plat::Ventanas::existente<T>()) plat::Ventanas::descarga(antes);
  return plat::Ventanas::de<T>();
}

// The record-log actions of the demo patient, oldest first.
inline QStringList acciones(const QString& empiezaCon) {
  QStringList r;
  for (const QSqlRecord& f : plat::BaseDeDatos::consulta(
           QStringLiteral("SELECT accion FROM log_ficha_paciente WHERE ficha_paciente = ? AND "
                          "accion LIKE ? ORDER BY id"),
           {numeroFichaDemo(), empiezaCon + QStringLiteral("%")}))
    r << f.value(0).toString();
  return r;
}

}  // namespace documentos_prueba
