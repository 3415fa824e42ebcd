#pragma once
// What the nutrition tests share: the demo patient open in the record, on his newest
// consultation, and the evaluation window over it.
#include <QComboBox>
#include <QString>

#include "nutrition/FRnutricionales.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"
#include "tests/record/FichaDePrueba.h"

namespace nutricion_prueba {

// The demo patient with three consultations, the newest of 2 October 2024 on screen.
inline tv::FRfichaMedica2024* fichaDemo() {
  auto* f = ficha_prueba::abreFicha(QStringLiteral("medico@demo.cl"), QStringLiteral("MEDICO"));
  f->TXrut->setText(QStringLiteral("9876543-3"));
  f->BOaceptar_Click();
  return f;
}

inline int numeroFichaDemo() {
  return agenda_prueba::cuenta(
      QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = 9876543 "
                     "AND rda_nombre = 'Red Demo'"));
}

inline tv::FRnutricionales* abre() {
  if (auto* antes = plat::Ventanas::existente<tv::FRnutricionales>())
    plat::Ventanas::descarga(antes);
  return plat::Ventanas::de<tv::FRnutricionales>();
}

// Every value given: the measurements typed, each coded box on its entry of that position.
inline void llena(tv::FRnutricionales* w, const QString& peso = QStringLiteral("80"),
                  int entrada = 0) {
  const QList<QComboBox*> m = w->medidas();
  for (int i = 0; i < m.size(); ++i) m[i]->setEditText(QString::number(10 + i));
  w->CBpeso->setEditText(peso);
  for (plat::ComboCodigo* c : w->codificados()) c->setCurrentIndex(entrada);
}

inline int evaluaciones() {
  return agenda_prueba::cuenta(
      QStringLiteral("SELECT count(*) FROM consultas_paciente_nutricionales"));
}

}  // namespace nutricion_prueba
