/*
 * Adds an extra bookable hour to the day, centre and professional shown on the waiting list.
 * BOgrabar_Click turns the typed text into a time with horaTipeada, sends it to SobreCupoBD and,
 * if it was stored, has the list reload its hours before closing. A badly typed or already
 * existing hour leaves the dialog open for another try.
 */
#include "waitlist/FRsobreCupo.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"
#include "waitlist/SobreCupoBD.h"

namespace tv {
namespace {

using plat::Dialogos;

// The typed time as hours and minutes: two digits, a colon and one or two digits, hours 0-23
// and minutes 0-59 ("07:5" is 07:05). Anything else, letters included, is no time.
QTime horaTipeada(const QString& t) {
  // The anchors make the pattern cover the whole trimmed text: "7:05" fails for its single hour
  // digit and "07:055" for its third minute digit. Being static, the expression is built once.
  static const QRegularExpression forma(QStringLiteral("\\A([0-9]{2}):([0-9]{1,2})\\z"));
  const QRegularExpressionMatch m = forma.match(t.trimmed());
  if (!m.hasMatch()) return QTime();
  const int h = m.captured(1).toInt();
  const int min = m.captured(2).toInt();
  // The pattern alone lets through values up to 99, so "24:00" or "12:60" matches it and is
  // refused here. The empty QTime returned is what isValid() rejects in BOgrabar_Click.
  if (h > 23 || min > 59) return QTime();
  return QTime(h, min);
}

FRlistaEspera* lista() { return plat::Ventanas::existente<FRlistaEspera>(); }

}  // namespace

FRsobreCupo::FRsobreCupo(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("SOBRECUPO"));
  kit::etiqueta(Label1, QStringLiteral("Hora:"));
  kit::etiqueta(Label2, QStringLiteral("(Ejemplo del formato:15:25)"));
  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* fila = new QHBoxLayout;
  fila->addWidget(Label1);
  fila->addWidget(TXhora);
  fila->addWidget(Label2);
  auto* botones = kit::filaDeBotones({BOgrabar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addLayout(fila);
  v->addLayout(botones);

  connect(BOgrabar, &QPushButton::clicked, this, &FRsobreCupo::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRsobreCupo::BOsalir_Click);
}

void FRsobreCupo::Form_Load() {
  ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRsobreCupo::BOgrabar_Click() {
  // Checked before anything is sent, so a bad text costs no trip to the database.
  const QTime hora = horaTipeada(TXhora->text());
  if (!hora.isValid()) {
    Dialogos::mensaje(QStringLiteral(
        "EL FORMATO DE FECHA ESTÁ INCORRECTO, DEBE INGRESAR LA HORA CON EL FORMATO 00:00 DE 00 "
        "A 24 HRS. y de 00 1 59 MINUTOS"));
    return;
  }
  FRlistaEspera* l = lista();
  if (!l) return;
  // Read once into locals, so the statement announced below and the real call carry the same
  // values.
  const int centro = ValorEntero(l->COcentros->codigoTexto());
  const int profesional = ValorEntero(l->COdoctor->codigoTexto());
  const QDate dia = l->TXfecha->date();
  const QString login = sesion().ingreso.gLogin;
  // The unique start of a bookable hour decides, also against another workstation.
  // One statement (atomic by itself), sent with the list's hours that follow it.
  const plat::Anticipadas alcance(
      {SobreCupoBD::GrabaSobreCupoSql(centro, profesional, dia, hora, login),
       ListaEsperaBD::DatosDelDiaSql(centro, profesional, dia)});
  // Keeps two outcomes apart: ConReintento returning false means the call failed, while grabada
  // false after a good call means the hour already exists.
  bool grabada = false;
  if (!ConReintento(
          [&] { grabada = SobreCupoBD::GrabaSobreCupo(centro, profesional, dia, hora, login); },
          Transaccion::Ninguna))
    return;
  if (!grabada) {
    Dialogos::mensaje(QStringLiteral(
        "ESA HORA YA EXISTE Y NO PUEDE SER RE-ASIGNADA, INTENTE AGREGANDOLE 1 MINUTO"));
    TXhora->setFocus();
    return;
  }
  // Makes the new hour appear in the list, where it can then be booked.
  l->LlenaHoras();
  Unload();
}

void FRsobreCupo::BOsalir_Click() { Unload(); }

}  // namespace tv
