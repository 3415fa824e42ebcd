// Editing a reservation of the waiting list under its edit lock: the lock is asked for, taken
// or refused in one step in the database, and the reservation opens in the booking frame for
// the arrival, the payment and the vital signs.
#include <QDate>
#include <QTime>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "waitlist/EstadosBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

using plat::Dialogos;

// "9:05" becomes "09:05"; text that does not parse as H:mm, such as an empty cell or "9:05:00",
// comes back unchanged.
QString formatoHora(const QString& h) {
  const QTime t = QTime::fromString(h.trimmed(), QStringLiteral("H:mm"));
  return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : h;
}

// The number at the start of a text, as text ("0" when none).
QString numeroInicial(const QString& t) { return QString::number(ValorEntero(t)); }

}  // namespace

// Works in three stages: checks that can refuse the edit, the lock taken by GrabaReservaEnEdicion,
// then the row's cells copied into the booking frame. Nothing in the frame changes before the lock
// is held, so a refusal has little to undo.
void FRlistaEspera::BOeditar_Click() {
  Timer1->setEnabled(false);
  // Row 0 stands for no valid selection. Its ID cell holds the header text, which gives the number
  // 0, and the check for a zero id below ends the edit.
  const int fila = filaSeleccionada();
  auto celda = [&](int c) { return FGHconsultas->texto(fila, c); };
  sesion().reserva.gIdListaEspera = ValorEntero(celda(colId));
  // Restarts the timer stopped above; a list that unloaded during a dialog or a database call must
  // not have it started again.
  auto termina = [&] {
    if (!descargado()) Timer1->setEnabled(true);
  };
  if (!BuscaLoginProfesional()) return termina();
  // Set before the remaining checks, so a refused edit leaves the word behind. edicionEnCurso
  // therefore also asks that FrameReserva is visible before it reports an edit.
  LBproceso->setText(QStringLiteral("EDITANDO"));
  if (sesion().reserva.gIdListaEspera == 0 || FGHconsultas->Rows() < 2) return termina();
  if (celda(colRevision) == QLatin1String("OK")) {
    Dialogos::mensaje(
        QStringLiteral("La información ya fue revisada por el médico y no se puede modificar"),
        QMessageBox::Ok, QMessageBox::Information);
    return termina();
  }
  // Both conditions are needed: state 9 with record 120 can still be edited, state 9 with an empty
  // or zero record cannot.
  if (ValorEntero(celda(colCodigoEstado)) == 9 && ValorEntero(celda(colFicha)) == 0) {
    Dialogos::mensaje(
        QStringLiteral("Esa reserva NO tiene número de registro clínico y además está marcada "
                       "como ausencia del médico"));
    return termina();
  }
  // Disabled before the lock is requested and enabled again only if it is refused. After a
  // successful start the buttons stay off until the booking ends, for example in BOcancelar_Click.
  FrameBotones->setEnabled(false);
  // The check of the open locks, the take-over of stale ones and the new lock are one step.
  if (!GrabaReservaEnEdicion()) {
    // GrabaReservaEnEdicion may have unloaded the list, and then no control is touched.
    if (descargado()) return;
    FrameBotones->setEnabled(true);
    return termina();
  }
  BOaceptar->setEnabled(false);
  BOasigna->setEnabled(false);
  // Keeps the doctor chosen in the list, before the search below moves COdoctor to the
  // reservation's own professional.
  PosicionProfesional = COdoctor->currentIndex();
  BOok->setEnabled(true);
  FrameReserva->show();
  FrameDatos->setEnabled(true);
  TXfilaConsultas->setText(QString::number(fila));

  const int profesional = ValorEntero(celda(colDoctor));
  int i = 0;
  // The bound stops the search on the last entry at the latest. With codes 4, 7 and 9,
  // professional 7 gives index 1 and an unlisted 8 ends on index 2; an empty box leaves 0.
  while (i < COdoctor->count() - 1 && ValorEntero(COdoctor->codigo(i).toString()) != profesional)
    ++i;
  {
    // With its signals blocked, COdoctor changes without running the handlers connected to a
    // user's choice.
    const QSignalBlocker b(COdoctor);
    COdoctor->setCurrentIndex(i);
  }
  // Date, professional and centre stay fixed during the edit; CierraReserva opens them again,
  // except the professional on a doctor's list.
  TXfecha->setEnabled(false);
  COdoctor->setEnabled(false);
  COcentros->setEnabled(false);

  // The date must be in place before the arrival question, which compares TXfecha with today. A
  // cell that does not parse leaves the date as it was.
  const QDate fecha = QDate::fromString(celda(colFecha), QStringLiteral("dd-MM-yyyy"));
  if (fecha.isValid()) TXfecha->setDate(fecha);
  TXhora->setText(celda(colHora));
  LBhoraReserva->setText(celda(colHora));
  // The fixed hour replaces the box of free hours. CierraReserva tests whether COhoras is hidden
  // to know that it must swap them back.
  TXhora->show();
  COhoras->hide();

  TXficha->setText(numeroInicial(celda(colFicha)));
  TXpaciente->setText(celda(colNombre));
  TXtipoPaciente->setText(celda(colTipo));
  TXvalor->setText(numeroInicial(celda(colValor)));
  TXemail->setText(celda(colEmail));
  TXcodPres->setText(celda(colCodPres));
  LBestado->setText(celda(colEstado));

  const QString llegada = celda(colLlegada);
  // The question is asked only when no arrival is recorded and the reservation is for today. In
  // the other cases the cell is copied, so a past reservation without arrival keeps its "00:00".
  if ((llegada == QLatin1String("00:00") || llegada == QLatin1String(" ") || llegada.isEmpty()) &&
      TXfecha->date() == QDate::currentDate()) {
    if (Dialogos::mensaje(
            QStringLiteral("¿Llegó el paciente a la consulta ? y ¿ Quedará en sala de espera ?"),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
      TXllegada->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
      // Only these three states move to the waiting room; another one keeps its name even with an
      // arrival time. This changes the label alone: the stored state follows TXllegada in
      // CambioDeEstadoSegunLlegada.
      const QString estado = LBestado->text();
      if (estado == QLatin1String("CONFIRMADO") || estado == QLatin1String("HISTORIA INGRESADA") ||
          estado == QLatin1String("HORA RESERVADA"))
        LBestado->setText(QStringLiteral("EN SALA ESPERA"));
    }
  } else {
    TXllegada->setText(formatoHora(llegada));
  }

  TXbono->setText(celda(colBono));
  TXfono->setText(celda(colTelefono));
  // Number and check digit are joined without a dash: 1234 and K give "1234K".
  TXrut->setText(numeroInicial(celda(colRut)) + celda(colDv));
  CHelectronico->setChecked(ValorEntero(celda(colBonoElectronico)) == 1);
  TXreferido->setText(celda(colReferido));

  TXtemperaturaAxilar->setText(celda(colTemperatura));
  TXhgt->setText(celda(colHgt));
  TXpresionArterial->setText(celda(colPresion));
  TXpulso->setText(celda(colPulso));
  TXsaturometria->setText(celda(colSaturometria));
  TXpeso->setText(celda(colPeso));
  TXtalla->setText(celda(colTalla));
  LBimc->setText(celda(colImc));

  CHllego->hide();
  CHllego->setChecked(false);
  BuscaPrestacionPorCodigo();

  const int prevision = ValorEntero(celda(colPrevisionC));
  const int ficha = ValorEntero(celda(colFicha));
  plat::Filas login;
  // The previsions come from the patient's login when the record has one. Without a record, after
  // a failed read or with no row found, they come from the professional's login, looked up again
  // because COdoctor was moved after the first lookup.
  if (ficha > 0 &&
      ConReintento([&] { login = EstadosBD::LoginPacienteDeFicha(ficha); }, Transaccion::Ninguna) &&
      !login.vacia()) {
    LlenaPrevisionPaciente(prevision, login.texto(QStringLiteral("login_paciente")));
  } else {
    BuscaLoginProfesional();
    LlenaPrevisionPaciente(prevision, LoginProfesional);
  }
  // Pressed while disabled: with "EDITANDO" it only opens the data for editing.
  BOaceptar_Click();
  TXrut->setEnabled(false);
  termina();
}

// True only when the lock is held and its number is in IdEdicion. The number is zeroed first, so a
// failure cannot leave that of an earlier edit for edicionEnCurso or FinDeEdicion to use.
bool FRlistaEspera::GrabaReservaEnEdicion() {
  IdEdicion = 0;
  const int id = ValorEntero(FGHconsultas->texto(filaSeleccionada(), colId));
  const QString login = sesion().ingreso.gLogin;
  plat::Filas r;
  if (!ConReintento([&] { r = EstadosBD::TomaEdicion(id, login); }, Transaccion::Una)) return false;
  // No row at all is neither a lock nor a refusal: the list closes, and the caller finds out
  // through descargado().
  if (r.vacia()) {
    Dialogos::mensaje(QStringLiteral("Ha ocurrido un problema al intentar asigna IDEDICION"));
    Timer1->setEnabled(false);
    Unload();
    return false;
  }
  // A positive number means the lock was taken. Otherwise the same row describes the edit in the
  // way: its start, the user's name, role and login, and the minutes to wait.
  const qint64 idEdicion = r.valor(QStringLiteral("idedicion")).toLongLong();
  if (idEdicion > 0) {
    IdEdicion = idEdicion;
    return true;
  }
  Dialogos::mensaje(
      QStringLiteral("No podrás editar la reserva seleccionada porque se encuentra en edición "
                     "desde ") +
      r.valor(QStringLiteral("fecha_hora_inicio"))
          .toDateTime()
          .toString(QStringLiteral("dd-MM-yyyy HH:mm:ss")) +
      QStringLiteral(" por el usuario ") + r.texto(QStringLiteral("nombre")) +
      QStringLiteral(" cuyo rol es ") + r.texto(QStringLiteral("nombre_rol")) +
      QStringLiteral(", y su e-mail es ") + r.texto(QStringLiteral("login")) +
      QStringLiteral(" inténtalo en ") + r.texto(QStringLiteral("espera")) +
      QStringLiteral(" minutos"));
  return false;
}

}  // namespace tv
