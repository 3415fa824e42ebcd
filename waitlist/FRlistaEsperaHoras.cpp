// The free hours, the absence notice and the note of the list's day.
#include <QTime>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"

namespace tv {

void FRlistaEspera::LlenaHoras() {
  COhoras->setEnabled(true);
  const int centro = codigoCentro();
  const int profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  if (!ConReintento([&] { horas_ = ListaEsperaBD::HorasLibres(centro, profesional, dia); },
                    Transaccion::Ninguna))
    return;
  COhoras->clear();
  if (horas_.vacia()) {
    COhoras->setEnabled(false);
  } else {
    for (int i = 0; i < horas_.size(); ++i) {
      const QVariant h = horas_.valor(i, QStringLiteral("hora_medica"));
      const QTime t = h.toTime();
      COhoras->addItem(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : h.toString().left(5));
    }
    COhoras->setCurrentIndex(-1);
  }

  diaLista_ = dia;
  if (!ConReintento(
          [&] {
            ausencias_ = ListaEsperaBD::Ausencias(centro, profesional, diaLista_);
            notas_ = ListaEsperaBD::NotaDelDia(diaLista_, profesional);
          },
          Transaccion::Ninguna))
    return;
  if (ausencias_.vacia()) {
    LBausencia->clear();
    LBausencia->hide();
  } else {
    LBausencia->setText(QStringLiteral("Prestador c/ausencia, informa:") +
                        ausencias_.texto(QStringLiteral("nombre_del_avisador")));
    LBausencia->show();
  }
  if (notas_.vacia())
    TXnota->clear();
  else
    TXnota->setText(notas_.texto(QStringLiteral("NOTA")));
}

void FRlistaEspera::BOgrabaNotas_Click() { GrabaNotasAgenda(); }

void FRlistaEspera::GrabaNotasAgenda() {
  diaLista_ = TXfecha->date();
  const int profesional = codigoProfesional();
  // Without a professional chosen there is no day to note.
  if (profesional <= 0) return;
  const Sesion& s = sesion();
  const QString nota = TXnota->text();
  ConReintento(
      [&] {
        ListaEsperaBD::GrabaNota(rdacds_id_, diaLista_, profesional, s.ingreso.gLogin,
                                 QDate::currentDate(), nota);
      },
      Transaccion::Una);
}

}  // namespace tv
