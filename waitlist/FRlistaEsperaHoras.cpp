// The free hours, the absence notice and the note of the list's day.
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
  // The free hours, the absence notice and the note come in one statement.
  plat::Filas d;
  if (!ConReintento([&] { d = ListaEsperaBD::DatosDelDia(centro, profesional, dia); },
                    Transaccion::Ninguna))
    return;
  COhoras->clear();
  const QVariant horas = d.vacia() ? QVariant() : d.valor(QStringLiteral("horas"));
  if (horas.isNull()) {
    COhoras->setEnabled(false);
  } else {
    COhoras->addItems(horas.toString().split(QLatin1Char(',')));
    COhoras->setCurrentIndex(-1);
  }

  diaLista_ = dia;
  if (d.vacia() || !d.valor(QStringLiteral("hay_ausencia")).toBool()) {
    LBausencia->clear();
    LBausencia->hide();
  } else {
    LBausencia->setText(QStringLiteral("Prestador c/ausencia, informa:") +
                        d.texto(QStringLiteral("nombre_del_avisador")));
    LBausencia->show();
  }
  if (d.vacia() || !d.valor(QStringLiteral("hay_nota")).toBool())
    TXnota->clear();
  else
    TXnota->setText(d.texto(QStringLiteral("nota")));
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
