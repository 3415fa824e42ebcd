// Booking an hour on the waiting list: the services and the keys of the booking fields, the
// patient by RUT or with a provisional RUT, and "Grabar" with its checks and the save.
#include <QKeyEvent>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTime>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Horas.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/EstadosBD.h"
#include "waitlist/FRbuscarpaciente.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"
#include "waitlist/ReservaBD.h"

namespace tv {
namespace {

using plat::Dialogos;

const QString kReservando = QStringLiteral("RESERVANDO");
const QString kEditando = QStringLiteral("EDITANDO");

bool esEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// An hour box that holds no hour: the mask's blanks, nothing, a blank, or text sorting
// before "00:00".
bool sinHora(const QString& h) {
  return h == QLatin1String("__:__") || h.isEmpty() || h == QLatin1String(" ") ||
         h < QLatin1String("00:00");
}

// An hour typed or chosen, as "hh:mm"; as it is when it is not an hour.
QString horaOTexto(const QString& h) {
  const QString hora = FormatoHora(h);
  return hora.isEmpty() ? h : hora;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Services

void FRlistaEspera::LlenaPrestaciones() {
  const QSignalBlocker b(COprestaciones);
  COprestaciones->clear();
  if (prestaciones_.vacia()) return;
  for (int i = 0; i < prestaciones_.size(); ++i) {
    const QString codigo = prestaciones_.texto(i, QStringLiteral("CODIGO_PRESTACION"));
    COprestaciones->agrega(
        codigo + QStringLiteral("-") + prestaciones_.texto(i, QStringLiteral("nombre_prestacion")),
        codigo);
  }
  COprestaciones->setCurrentIndex(0);
}

void FRlistaEspera::LlenaGrillaPrestaciones() { TXcodPres->setText(COprestaciones->codigoTexto()); }

void FRlistaEspera::COprestaciones_Change() { TXcodPres->setText(COprestaciones->codigoTexto()); }

void FRlistaEspera::CHordenPrestaciones_Click() {
  const bool porNombre = CHordenPrestaciones->isChecked();
  const QString codPres = TXcodPres->text();
  if (!ConReintento([&] { prestaciones_ = ReservaBD::PrestacionesOrdenadas(porNombre); },
                    Transaccion::Ninguna))
    return;
  LlenaPrestaciones();
  TXcodPres->setText(codPres);
}

void FRlistaEspera::BuscaPrestacionPorCodigo() {
  const int codigo = ValorEntero(TXcodPres->text());
  plat::Filas fila;
  if (!ConReintento([&] { fila = ReservaBD::PrestacionPorCodigo(codigo); }, Transaccion::Ninguna))
    return;
  if (fila.vacia()) {
    Dialogos::mensaje(QStringLiteral("Código Prestación NO existe"));
    return;
  }
  // A service added after the load has no entry to stop at: the combo stays where it was.
  for (int i = 0; i < COprestaciones->count(); ++i) {
    if (ValorEntero(COprestaciones->codigo(i).toString()) == codigo) {
      const QSignalBlocker b(COprestaciones);
      COprestaciones->setCurrentIndex(i);
      return;
    }
  }
}

void FRlistaEspera::CalculaImcEnPantalla() {
  const double talla = ValorNumerico(TXtalla->text());
  if (!(talla > 0)) return;
  const double imc = ValorNumerico(TXpeso->text()) / talla / talla * 10000;
  // One decimal, as a BMI is read; the save writes its own caption.
  LBimc->setText(QString::number(imc, 'f', 1).replace(QLatin1Char('.'), QLocale().decimalPoint()));
}

// The keys of the booking fields; true when the event was consumed.
bool FRlistaEspera::CampoDeReserva(QObject* o, QEvent* e) {
  if (o == BOaceptar) {
    if (e->type() == QEvent::FocusOut) BOaceptar_LostFocus();
    return false;
  }
  if (o == TXpeso || o == TXtalla) {
    if (e->type() == QEvent::MouseButtonPress) CalculaImcEnPantalla();
  }
  if (o == TXcodPres && e->type() == QEvent::FocusOut) {
    // A code left with Tab or a click is looked up like one ended with Enter; a popup or
    // another window taking the focus is no leaving of the field, and Enter looked it up
    // already.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (!saleConEnter_ && motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason &&
        !TXcodPres->text().isEmpty())
      BuscaPrestacionPorCodigo();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (o == TXhora) {
    if (!esEnter(k)) return false;
    BObuscarPaciente->setFocus();
    return true;
  }
  if (o == TXcodPres) {
    if (!esEnter(k)) return false;
    BuscaPrestacionPorCodigo();
    const QScopedValueRollback<bool> enter(saleConEnter_, true);
    PasaAlSiguienteControl(this);
    return true;
  }
  if (o == TXrut) {
    if (esEnter(k)) {
      PasaAlSiguienteControl(this);
      return true;
    }
    if (k->key() == Qt::Key_Backspace) return false;
    const QString c = k->text();
    // Only digits and an upper-case K; editing keys without text pass.
    if (c.isEmpty() || !c.at(0).isPrint()) return false;
    return !(c.size() == 1 && QStringLiteral("0123456789K").contains(c.at(0)));
  }
  if (esEnter(k)) {
    PasaAlSiguienteControl(this);
    return true;
  }
  return false;
}

void FRlistaEspera::BObuscarPaciente_Click() {
  // The search hands the chosen patient to the window named in its hidden field.
  auto* busqueda = plat::Ventanas::de<FRbuscarpaciente>();
  busqueda->TXformulario->setText(QStringLiteral("FRlistaEspera"));
  AbreFormulario(busqueda, QStringLiteral("FRbuscarpaciente"));
}

// ---------------------------------------------------------------------------------------
// Payment forms

void FRlistaEspera::LlenaPrevisiones2(const QString& login) {
  previsionesDe_.clear();
  plat::Filas previsiones;
  if (!ConReintento([&] { previsiones = ReservaBD::Previsiones2(sesion().ingreso.gLogin, login); },
                    Transaccion::Ninguna))
    return;
  previsionesDe_ = login;
  COprevision->clear();
  for (int i = 0; i < previsiones.size(); ++i)
    COprevision->agrega(previsiones.texto(i, QStringLiteral("nombre_prevision")),
                        previsiones.valor(i, QStringLiteral("CODIGO_PREVISION")));
  if (COprevision->count() > 0) COprevision->setCurrentIndex(0);
}

void FRlistaEspera::LlenaPrevisionPaciente(int codigo, const QString& login) {
  // A booking just opened by "Nueva" already read this login's payment forms.
  const bool leidas = LBproceso->text() == kReservando && !login.isEmpty() &&
                      previsionesDe_ == login && !FrameReserva->isHidden();
  if (!leidas) LlenaPrevisiones2(login);
  if (COprevision->count() == 0) return;
  // A payment form the professional does not offer selects the first one.
  if (!COprevision->seleccionaCodigo(codigo)) COprevision->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------
// "Reservar hora"

bool FRlistaEspera::BuscaLoginProfesional() {
  const int profesional = codigoProfesional();
  plat::Filas fila;
  if (!ConReintento([&] { fila = ReservaBD::LoginDelProfesional(profesional); },
                    Transaccion::Ninguna))
    return false;
  if (fila.vacia()) {
    // Only the action that needed him stops; the list and the rest of the program go on.
    LoginProfesional.clear();
    Dialogos::mensaje(
        QStringLiteral("El médico que seleccionaste no pudo ser encontrado en el sistema."));
    return false;
  }
  LoginProfesional = fila.texto(QStringLiteral("Login"));
  return true;
}

void FRlistaEspera::BOnueva_Click() {
  if (!BuscaLoginProfesional()) return;
  LlenaPrevisiones2(LoginProfesional);
  LBproceso->setText(kReservando);
  if (sinHora(COhoras->currentText())) {
    Dialogos::mensaje(
        QStringLiteral("¿Y a qué hora debe venir el paciente?. Seleccióna una hora !"));
    return;
  }
  FrameBotones->setEnabled(false);
  FrameDatos->setEnabled(false);
  PosicionProfesional = COdoctor->currentIndex();
  if (!COhoras->isEnabled() || COhoras->count() == 0) {
    Dialogos::mensaje(QStringLiteral("No hay horas disponibles para ese profesional, ese día"));
    // Nothing can be booked: the actions must stay usable.
    FrameBotones->setEnabled(true);
    FrameDatos->setEnabled(true);
    return;
  }
  sesion().reserva.gIdListaEspera = 0;
  LBhoraReserva->setText(COhoras->currentText());
  FrameReserva->show();
  BOaceptar->setEnabled(true);
  BObuscarPaciente->setEnabled(true);
  BOasigna->setEnabled(true);
  BOok->setEnabled(false);
  TXrut->setFocus();
}

// ---------------------------------------------------------------------------------------
// "Aceptar": the patient by RUT

void FRlistaEspera::BOaceptar_Click() {
  const QString texto = TXrut->text();
  const int l = texto.size();
  if (l < 7) {
    Dialogos::mensaje(QStringLiteral("El RUT ingresado es muy corto, mínimo 7 dígitos"));
    return;
  }
  // Every digit before the check digit counts; dots and the hyphen only separate them. Any
  // other character makes the RUT wrong rather than a shorter number.
  QString digitos = texto.left(l - 1);
  digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
  bool esNumero = !digitos.isEmpty();
  for (const QChar c : digitos)
    esNumero = esNumero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
  const qint32 numero = esNumero ? digitos.toInt(&esNumero) : 0;
  RutReserva = QString::number(numero);
  VrutReserva = texto.right(1);
  if (!esNumero || !ValidaDigitoRut(numero, VrutReserva)) {
    Dialogos::mensaje(QStringLiteral("RUT erróneo"), QMessageBox::Ok, QMessageBox::Critical);
    return;
  }
  // The check digit is kept as the check computes it: a "k" is the same digit as "K".
  VrutReserva = VrutReserva.toUpper();
  const QString d = RutReserva;
  if (l == 8 && d.size() == 7)
    TXrut->setText(d.left(1) + "." + d.mid(1, 3) + "." + d.mid(4, 3) + "-" + VrutReserva);
  else if (l == 9 && d.size() == 8)
    TXrut->setText(d.left(2) + "." + d.mid(2, 3) + "." + d.mid(5, 3) + "-" + VrutReserva);
  BOaceptar->setEnabled(false);
  BOasigna->setEnabled(false);
  BOok->setEnabled(true);

  if (LBproceso->text() == kEditando) {
    FrameDatos->setEnabled(true);
    return;
  }
  const Sesion& s = sesion();
  plat::Filas paciente;
  plat::Filas maestro;
  if (!ConReintento(
          [&] {
            paciente = ReservaBD::BuscaPaciente(numero, VrutReserva, s.ingreso.red);
            maestro = paciente.vacia() ? ReservaBD::NombreEnMaestro(numero) : plat::Filas();
          },
          Transaccion::Ninguna))
    return;
  FrameDatos->setEnabled(true);
  if (paciente.vacia()) {
    TXpaciente->setEnabled(true);
    TXpaciente->clear();
    TXficha->clear();
    TXfono->clear();
    TXemail->clear();
    TXtipoPaciente->setText(QStringLiteral("PACIENTE NUEVO"));
    if (!maestro.vacia()) TXpaciente->setText(maestro.texto(QStringLiteral("mae_nombre")));
    return;
  }
  TXpaciente->setText(paciente.texto(QStringLiteral("nombre_paciente")));
  TXficha->setText(paciente.texto(QStringLiteral("ficha_paciente")));
  TXfono->setText(paciente.texto(QStringLiteral("telefono1_paciente")));
  TXemail->setText(paciente.texto(QStringLiteral("email_paciente")));
  TXtipoPaciente->setText(QStringLiteral("PACIENTE REGISTRADO"));
  LlenaPrevisionPaciente(paciente.valor(QStringLiteral("CODIGO_PREVISION")).toInt(),
                         paciente.texto(QStringLiteral("LOGIN_PACIENTE")));
}

void FRlistaEspera::BOaceptar_LostFocus() {
  // The hyphen goes in before the check digit; no digit is given up for it.
  const QString t = TXrut->text();
  if (t.size() >= 2 && t.size() <= 9 && t.at(t.size() - 2) != QLatin1Char('-'))
    TXrut->setText(t.left(t.size() - 1) + QStringLiteral("-") + t.right(1));
}

// ---------------------------------------------------------------------------------------
// " Sin RUT"

void FRlistaEspera::BOasigna_Click() {
  int numero = 0;
  if (!ConReintento([&] { numero = ReservaBD::TomaRutPaciente(); }, Transaccion::Una)) return;
  TXrut->setText(QString::number(numero) + QStringLiteral("-1"));
  BOasigna->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// "Grabar"

bool FRlistaEspera::HoraDisponible(const QString&) {
  const int centro = codigoCentro();
  const int profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  plat::Filas horas;
  ConReintento([&] { horas = ReservaBD::HorasDisponibles(centro, profesional, dia); },
               Transaccion::Ninguna);
  const QString elegida = COhoras->currentText();
  bool libre = false;
  for (int i = 0; i < horas.size(); ++i)
    if (horas.texto(i, QStringLiteral("hora_medica")).left(5) == elegida) libre = true;
  return libre;
}

void FRlistaEspera::ChequeaIncumplimientos() {
  const Sesion& s = sesion();
  const QDate dia = TXfecha->date();
  const int rut = ValorEntero(RutReserva);
  const int ficha = ValorEntero(TXficha->text());
  const QString nombre = TXpaciente->text();
  plat::Filas filas;
  if (!ConReintento(
          [&] { filas = ReservaBD::Incumplimientos(dia, rut, ficha, nombre, s.ingreso.red); },
          Transaccion::Ninguna))
    return;
  if (filas.vacia()) return;
  QString pregunta = QStringLiteral("Existe ") + QString::number(filas.size()) +
                     QStringLiteral(
                         " reserva(s) anterior(es) sin atención médica, esto significa que "
                         "probablemente el paciente reservó hora y no asistió. ¿Quiere que el "
                         "sistema marque la actual reserva como la de un paciente que no cumple?:");
  for (int i = 0; i < filas.size(); ++i)
    pregunta += QStringLiteral("\n\nCon fecha ") +
                filas.valor(i, QStringLiteral("fecha_lista"))
                    .toDate()
                    .toString(QStringLiteral("dd-MM-yyyy")) +
                QStringLiteral(", para el profesional: ") +
                filas.texto(i, QStringLiteral("Nombre_profesional")).left(20) +
                QStringLiteral(" en la Red de Atención: ") + s.ingreso.red;
  const auto r = Dialogos::mensaje(pregunta, QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::Information, QStringLiteral("Mensaje de Alerta"));
  if (r == QMessageBox::Yes)
    TXtipoPaciente->setText(QStringLiteral("NO CUMPLIÓ OTRA CITA"));
  else
    // "No" leaves the patient's own type: registered only when he has a record.
    TXtipoPaciente->setText(ValorEntero(TXficha->text()) != 0
                                ? QStringLiteral("PACIENTE REGISTRADO")
                                : QStringLiteral("PACIENTE NUEVO"));
}

void FRlistaEspera::BOok_Click() {
  const Sesion& s = sesion();
  // Bounds the flights below: what was read ahead and not taken is dropped at the end.
  const plat::Anticipadas alcance;
  auto rechaza = [&](const QString& texto, QMessageBox::Icon icono = QMessageBox::NoIcon) {
    Dialogos::mensaje(texto, QMessageBox::Ok, icono);
    FinComunDeGrabar();
  };
  if (TXemail->text().isEmpty()) return rechaza(QStringLiteral("Te falta ingresar el e-mail"));
  if (!ValidaEmail(TXemail->text()))
    return rechaza(QStringLiteral(" Dirección de correo No es válida "), QMessageBox::Critical);
  if (COdoctor->currentIndex() < 0)
    return rechaza(QStringLiteral("Falta seleccionar el profesional"));
  if (!TXfecha->date().isValid()) return rechaza(QStringLiteral("Falta indicar una fecha"));
  if (TXpaciente->text().isEmpty())
    return rechaza(QStringLiteral("Falta ingresar nombre del paciente"));
  if (COprevision->currentIndex() < 0)
    return rechaza(QStringLiteral("Falta seleccionar la previsión o forma de pago"));
  {
    // The checks before the save go in one flight: the free hours, the patient's records in
    // the network and his bookings he did not come to (for the record shown; a different
    // record found reads them again).
    std::vector<plat::Sentencia> vuelo;
    if (LBproceso->text() == kReservando)
      vuelo.push_back(
          ReservaBD::HorasDisponiblesSql(codigoCentro(), codigoProfesional(), TXfecha->date()));
    if (ValorEntero(RutReserva) != 0)
      vuelo.push_back(
          ReservaBD::FichasDelPacienteEnLaRdaSql(ValorEntero(RutReserva), s.ingreso.red));
    if (TXtipoPaciente->text() != QLatin1String("RESERVA WEB"))
      vuelo.push_back(ReservaBD::IncumplimientosSql(TXfecha->date(), ValorEntero(RutReserva),
                                                    ValorEntero(TXficha->text()),
                                                    TXpaciente->text(), s.ingreso.red));
    plat::BaseDeDatos::anticipaSinEsperar(vuelo);
  }
  if (LBproceso->text() == kReservando && !HoraDisponible(COhoras->currentText()))
    return rechaza(QStringLiteral("La hora ") + COhoras->currentText() +
                   QStringLiteral(" dejó de estar disponible mientras digitabas, cambia la hora "
                                  "por otra."));
  const int rut = ValorEntero(RutReserva);
  if (rut != 0) {
    plat::Filas fichas;
    if (!ConReintento([&] { fichas = ReservaBD::FichasDelPacienteEnLaRda(rut, s.ingreso.red); },
                      Transaccion::Ninguna))
      return FinComunDeGrabar();
    if (fichas.size() == 1)
      TXficha->setText(fichas.texto(QStringLiteral("ficha_paciente")));
    else if (fichas.size() > 1)
      Dialogos::mensaje(QStringLiteral("Este paciente tiene ") + QString::number(fichas.size()) +
                        QStringLiteral(" ficha(s) asignadas en la red de atención ") +
                        s.ingreso.red);
  }
  QString horaCombo = COhoras->currentText();
  if (sinHora(horaCombo)) horaCombo = TXhora->text();
  if (TXtipoPaciente->text() != QLatin1String("RESERVA WEB")) ChequeaIncumplimientos();
  if (TXmotivo->text().isEmpty()) TXmotivo->setText(QStringLiteral("Consulta médica"));
  const QString nombreComoSeDigito = TXpaciente->text();
  // The hour of the booking: the chosen free hour, or the edit's hour box.
  const QString hora = horaOTexto(!COhoras->isHidden() ? horaCombo : TXhora->text());

  const int posicion = COdoctor->currentIndex();
  const Grabacion g = PreparaGrabacionReserva(hora, nombreComoSeDigito);
  if (g == Grabacion::SinConexion) {
    COdoctor->setCurrentIndex(posicion);
    return FinComunDeGrabar();
  }
  if (g == Grabacion::HoraTomada) {
    COdoctor->setCurrentIndex(posicion);
    return rechaza(QStringLiteral("La hora ") + hora +
                   QStringLiteral(" dejó de estar disponible mientras digitabas, cambia la hora "
                                  "por otra."));
  }
  COdoctor->setCurrentIndex(posicion);

  if (!CierraReserva(hora)) return;
  {
    const QSignalBlocker b(COdoctor);
    if (PosicionProfesional < COdoctor->count()) COdoctor->setCurrentIndex(PosicionProfesional);
  }
  // Pressed while the action buttons are still disabled: its action runs all the same (its
  // statements went in the flight after the save).
  RefrescaLista();
  FinDeEdicion();
  FinComunDeGrabar();
}

std::vector<plat::Sentencia> FRlistaEspera::LecturasTrasGrabar() const {
  const Sesion& s = sesion();
  std::vector<plat::Sentencia> v = {
      CambioDeEstadoSegunLlegada(),
      ListaEsperaBD::ProfesionalesDelDiaYCentroSql(nivel_, s.ingreso.gLogin, TXfecha->date(),
                                                   s.ingreso.red, codigoCentro())};
  for (plat::Sentencia& r : LecturasDelRefresco()) v.push_back(std::move(r));
  v.push_back(EstadosBD::FinDeEdicionSql(IdEdicion));
  return v;
}

void FRlistaEspera::FinComunDeGrabar() {
  FrameBotones->setEnabled(true);
  TXrut->setEnabled(true);
  sesion().reserva.gFilaListaEspera = 0;
}

FRlistaEspera::Grabacion FRlistaEspera::PreparaGrabacionReserva(const QString& hora,
                                                                const QString& nombreComoSeDigito) {
  // Stored as typed, in capitals: the values are bound, so an apostrophe (O'Higgins) needs no
  // replacing.
  TXpaciente->setText(TXpaciente->text().toUpper());
  if (LBestado->text().isEmpty()) {
    EstadoReserva = 1;
  } else {
    const QString estado = LBestado->text();
    plat::Filas fila;
    if (!ConReintento([&] { fila = ReservaBD::EstadoPorNombre(estado); }, Transaccion::Ninguna))
      return Grabacion::SinConexion;
    EstadoReserva = fila.vacia() ? 0 : fila.valor(QStringLiteral("codigo_estado")).toInt();
  }
  const Grabacion g = GrabaListaDeEspera(hora, nombreComoSeDigito);
  if (g != Grabacion::Grabada) return g;
  // The state, the day's professionals, the refresh and the end of the edit, in one flight.
  // The grid is cleared while they travel.
  plat::BaseDeDatos::anticipaSinEsperar(LecturasTrasGrabar());
  CambiaEstadoSegunLlegada();
  LimpiaReserva();
  VaciaGrilla();
  PreparaGrillaListaDeEspera();
  return g;
}

FRlistaEspera::Grabacion FRlistaEspera::GrabaListaDeEspera(const QString& hora,
                                                           const QString& nombreComoSeDigito) {
  const double talla = ValorNumerico(TXtalla->text());
  const double peso = ValorNumerico(TXpeso->text());
  QString imc =
      talla > 0 ? QString::number(peso / talla / talla * 10000, 'f', 10) : QStringLiteral("0");
  imc.replace(QLatin1Char(','), QLatin1Char('.'));
  LBimc->setText(imc.left(5));
  for (QLineEdit* t : {TXtemperaturaAxilar, TXpresionArterial, TXsaturometria})
    t->setText(t->text().replace(QLatin1Char(','), QLatin1Char('.')));

  const Sesion& s = sesion();
  const int centro = codigoCentro();
  const QDate dia = TXfecha->date();
  const ReservaBD::Reserva reserva{.id = sesion().reserva.gIdListaEspera,
                                   .centro = centro,
                                   .profesional = codigoProfesional(),
                                   .fecha = dia,
                                   .hora = hora,
                                   .ficha = ValorEntero(TXficha->text()),
                                   .nombre = TXpaciente->text(),
                                   .tipo = TXtipoPaciente->text(),
                                   .prevision = ValorEntero(COprevision->codigoTexto()),
                                   .estado = EstadoReserva,
                                   .motivo = TXmotivo->text(),
                                   .revision = 1,
                                   .valor = ValorNumerico(TXvalor->text()),
                                   .email = TXemail->text(),
                                   .prestacion = ValorEntero(COprestaciones->codigoTexto()),
                                   .bono = TXbono->text(),
                                   .fono = TXfono->text(),
                                   .rut = ValorEntero(RutReserva),
                                   .vrut = VrutReserva,
                                   .electronico = CHelectronico->isChecked(),
                                   .referido = TXreferido->text(),
                                   .login = s.ingreso.gLogin,
                                   .llegada = horaOTexto(TXllegada->text()),
                                   .nombrePrestacion = COprestaciones->currentText(),
                                   .temperatura = TXtemperaturaAxilar->text(),
                                   .hgt = ValorNumerico(TXhgt->text()),
                                   .presion = TXpresionArterial->text(),
                                   .pulso = ValorNumerico(TXpulso->text()),
                                   .saturometria = TXsaturometria->text(),
                                   .peso = peso,
                                   .talla = talla,
                                   .imc = LBimc->text(),
                                   .edicion = edicionEnCurso()};
  int id = 0;
  // The booking check and the save go together in one statement: a refused save leaves
  // neither.
  if (!ConReintento([&] { id = ReservaBD::GrabaReserva(reserva, nombreComoSeDigito); },
                    Transaccion::Ninguna))
    return Grabacion::SinConexion;
  if (id == 0) return Grabacion::HoraTomada;
  // The arrival rule that follows the save needs the new reservation's id.
  if (sesion().reserva.gIdListaEspera == 0) sesion().reserva.gIdListaEspera = id;
  return Grabacion::Grabada;
}

}  // namespace tv
