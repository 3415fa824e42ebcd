#include "documents/FRconstanciaGES.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "comunes/ValorNumerico.h"
#include "documents/FRhistorialGES.h"
#include "documents/FRimprimirGES.h"
#include "documents/GESBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

// The form on screen only; GrabaConstanciaGES writes the same moment with the year first.
const QString kFormatoPantalla = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for the change and then put back. Without this, a choice once made could not return to none.
void desmarca(QRadioButton* o) {
  o->setAutoExclusive(false);
  o->setChecked(false);
  o->setAutoExclusive(true);
}

// Caption and value side by side, as the form shows its data.
void fila(QGridLayout* g, int r, int c, const QString& titulo, QWidget* valor, int ancho = 1) {
  // A pair takes columns c and c + 1, so the two pairs of a row start at columns 0 and 2.
  g->addWidget(kit::etiqueta(titulo), r, c);
  g->addWidget(valor, r, c + 1, 1, ancho);
}

}  // namespace

FRconstanciaGES::FRconstanciaGES(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Impresión de formulario de información constancia GES"));
  construye();
  // Choosing a problem depends on a mouse click: moving through the rows with the keyboard does
  // not run FGHges_Click.
  connect(FGHges, &QTableWidget::cellClicked, this, [this] { FGHges_Click(); });
  connect(BOhistorial, &QPushButton::clicked, this, &FRconstanciaGES::BOhistorial_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRconstanciaGES::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRconstanciaGES::BOsalir_Click);
}

void FRconstanciaGES::construye() {
  auto* p = new QGridLayout(kit::marco(FramePrestador, QStringLiteral("Datos del prestador:")));
  fila(p, 0, 0, QStringLiteral("Institución (Hospital, Clínica, Consultorio, etc.):"),
       LBnombreCentro);
  fila(p, 0, 2, QStringLiteral("ID:"), LBcodigoCentro);
  fila(p, 1, 0, QStringLiteral("Dirección:"), LBdireccionCentro);
  fila(p, 1, 2, QStringLiteral("Ciudad:"), LBciudadCentro);
  fila(p, 2, 0, QStringLiteral("Nombre persona que notifica:"), LBnombrePersonaNotifica);
  fila(p, 2, 2, QStringLiteral("RUN:"), LBrunNotifica);
  p->setColumnStretch(1, 1);

  kit::enFila(kit::marco(FramePrevision, QStringLiteral("Previsión:")), {OPfonasa, OPisapre});
  OPfonasa->setText(QStringLiteral("Fonasa"));
  OPisapre->setText(QStringLiteral("Isapre"));
  auto* a =
      new QGridLayout(kit::marco(FramePaciente, QStringLiteral("Antecedentes del/la paciente")));
  fila(a, 0, 0, QStringLiteral("Nombre legal:"), LBnombrePaciente);
  fila(a, 0, 2, QStringLiteral("Nombre social:"), LBnombreSocial);
  fila(a, 1, 0, QStringLiteral("RUN:"), LBrunPaciente);
  // Takes columns 2 and 3, the room of a caption and its value, because the frame carries its own
  // title.
  a->addWidget(FramePrevision, 1, 2, 1, 2);
  fila(a, 2, 0, QStringLiteral("Dirección:"), LBdireccionPaciente);
  fila(a, 2, 2, QStringLiteral("Comuna:"), LBcomunaPaciente);
  auto* region = new QHBoxLayout;
  region->addWidget(LBregion, 1);
  region->addWidget(LBregionC);
  a->addWidget(kit::etiqueta(QStringLiteral("Región:")), 3, 0);
  a->addLayout(region, 3, 1);
  fila(a, 3, 2, QStringLiteral("Teléfono:"), LBtelefonoPaciente);
  fila(a, 4, 0, QStringLiteral("Correo electrónico:"), LBcorreoElectronicoPaciente);
  a->setColumnStretch(1, 1);
  a->setColumnStretch(3, 1);

  FGHges->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGHges->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Titles and three rows in view; the designed width is a least: the grid has the window's
  // width, which grows (as far as the screen lets it) until its columns read side by side.
  plat::fijaAlto(FGHges, 2200);
  FGHges->setMinimumWidth(plat::twips(6500));
  auto* pg = new QVBoxLayout(
      kit::marco(FramePatologias, QStringLiteral("Seleccione una patología con un Click:")));
  pg->setContentsMargins(4, 2, 4, 2);
  pg->addWidget(FGHges);
  auto* id = new QHBoxLayout;
  id->addWidget(kit::etiqueta(QStringLiteral("ID GES:")));
  id->addWidget(LBidGES, 1);
  pg->addLayout(id);

  auto* ps = kit::enFila(kit::marco(FrameProblemaSaludGES, QStringLiteral("Información médica")),
                         {kit::etiqueta(QStringLiteral("Problema de Salud GES:")),
                          TXproblemaDeSaludGES, CHconfirmacion});
  ps->setStretch(1, 1);
  CHconfirmacion->setText(QStringLiteral("Confirmación"));
  auto* po = new QGridLayout(FrameProblemaSaludGESoncologico);
  po->setContentsMargins(4, 2, 4, 2);
  po->addWidget(kit::etiqueta(QStringLiteral("Problema de Salud GES Oncológico:")), 0, 0);
  po->addWidget(TXproblemaDeSaludGESoncologico, 0, 1, 1, 3);
  const QStringList nombres = {QStringLiteral("Sospecha"),      QStringLiteral("Confirmación"),
                               QStringLiteral("Etapificación"), QStringLiteral("Tratamiento"),
                               QStringLiteral("Seguimiento"),   QStringLiteral("Rehabilitacion")};
  const QList<QCheckBox*> e = etapas();
  // Captions and boxes are paired by position, so nombres and etapas() must keep the same order
  // and length. Three go in each row: i = 4, "Seguimiento", lands in row 1 + 4 / 3 = 2 and column
  // 1 + 4 % 3 = 2.
  for (int i = 0; i < e.size(); ++i) {
    e[i]->setText(nombres[i]);
    po->addWidget(e[i], 1 + i / 3, 1 + i % 3);
  }

  kit::enFila(kit::marco(FrameAtencion, QStringLiteral("Tipo de atención:")),
              {CHpresencial, CHteleconsulta});
  CHpresencial->setText(QStringLiteral("Presencial"));
  CHteleconsulta->setText(QStringLiteral("Teleconsulta"));
  kit::enFila(kit::marco(FrameNotificacion, QStringLiteral("Fecha y hora de notificación:")),
              {TXfechaYhoraDeNotificacion});
  // The date as shown takes 19 characters, so it fits whole; a limit below that would cut it.
  TXfechaYhoraDeNotificacion->setMaxLength(20);
  auto* m =
      new QGridLayout(kit::marco(FrameMedio, QStringLiteral("Medio de notificación al paciente:")));
  m->setContentsMargins(4, 2, 4, 2);
  m->addWidget(CHcorreoElectronicoNoti, 0, 0);
  m->addWidget(CHcartaCertificadaNoti, 0, 1);
  m->addWidget(kit::etiqueta(QStringLiteral("Otros(indicar)")), 1, 0);
  m->addWidget(TXotrosNoti, 1, 1);
  m->setColumnStretch(1, 1);
  CHcorreoElectronicoNoti->setText(QStringLiteral("Correo electrónico"));
  CHcartaCertificadaNoti->setText(QStringLiteral("Carta certificada"));
  TXotrosNoti->setMaxLength(100);

  auto* o = new QGridLayout(kit::marco(
      FrameOtraPersona, QStringLiteral("En caso que la persona que tomó conocimiento no sea "
                                       "el/la paciente, identificar:")));
  fila(o, 0, 0, QStringLiteral("Nombre"), TXnombreOtraPersona);
  fila(o, 0, 2, QStringLiteral("RUN"), TXrutOtraPersona);
  fila(o, 1, 0, QStringLiteral("Teléfono"), TXtelefonoOtraPersona);
  fila(o, 1, 2, QStringLiteral("Correo electrónico"), TXcorreoElectronicoOtraPersona);
  fila(o, 2, 0, QStringLiteral("ID:"), LBidRepresentante);
  o->setColumnStretch(1, 2);
  o->setColumnStretch(3, 1);
  TXnombreOtraPersona->setMaxLength(70);
  TXtelefonoOtraPersona->setMaxLength(20);
  TXcorreoElectronicoOtraPersona->setMaxLength(100);
  // Twelve characters hold the longest form that FormateaRunOtraPersona writes, as in
  // 12.345.678-5. A line edit cuts text set by code too, so a lower limit would lose the check
  // digit.
  TXrutOtraPersona->setMaxLength(12);

  kit::boton(BOhistorial, QStringLiteral("Historial"));
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  // Two columns, who notifies whom on the left and how on the right; below them, as wide as
  // the window, the patient's problems, whose designed columns need that width.
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(FramePrestador);
  izquierda->addWidget(FramePaciente);
  izquierda->addStretch(1);
  auto* atencion = new QHBoxLayout;
  atencion->addWidget(FrameAtencion);
  atencion->addWidget(FrameNotificacion, 1);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(FrameProblemaSaludGES);
  derecha->addWidget(FrameProblemaSaludGESoncologico);
  derecha->addLayout(atencion);
  derecha->addWidget(FrameMedio);
  derecha->addWidget(FrameOtraPersona);
  derecha->addStretch(1);
  auto* columnas = new QHBoxLayout;
  columnas->addLayout(izquierda, 1);
  columnas->addLayout(derecha, 1);
  auto* v = new QVBoxLayout(this);
  v->setSpacing(3);
  v->addLayout(columnas);
  // The problem list is the part that takes the extra height when the window grows.
  v->addWidget(FramePatologias, 1);
  v->addLayout(kit::filaDeBotones({BOhistorial, BOgrabar, BOsalir}));
}

// The one list of the oncological stages: clearing, checking and captions all walk it, so a box
// left out would keep its mark between problems and not count as a stage. GrabaConstanciaGES alone
// reads the boxes by name.
QList<QCheckBox*> FRconstanciaGES::etapas() const {
  return {CHsospechaOnco,    CHconfirmacionOnco, CHetapificacionOnco,
          CHtratamientoOnco, CHseguimientoOnco,  CHrehabilitacionOnco};
}

// Null when the record window is not open, so callers test it before use.
FRfichaMedica2024* FRconstanciaGES::ficha() const {
  return plat::Ventanas::existente<FRfichaMedica2024>();
}

void FRconstanciaGES::Form_Load() {
  // The colours, the centre's address and the patient's GES problems in one flight.
  const plat::Anticipadas alcance;
  if (!sesion().parametros.gRsParametrosUsuario.vacia()) {
    const FRfichaMedica2024* f = ficha();
    // These are the statements that the steps below ask for in their turn. Centre, patient number
    // and network must be worked out here just as LlenaDatosPrestador and LlenaGESConstancia do
    // it, or the early read would be of other data.
    plat::BaseDeDatos::anticipaSinEsperar(
        {LecturaDeColores(this),
         GESBD::DireccionCentroSql(NumeroInicial(sesion().ingreso.centroCodigo)),
         GESBD::GESPacienteSql(f ? NumeroInicial(f->RutPaciente()) : 0, sesion().ingreso.red)});
  }
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  // Clearing comes before filling: LlenaAntecedentesPaciente selects Fonasa or Isapre, and
  // LimpiaConstancia afterwards would remove that choice.
  LimpiaConstancia();
  LlenaDatosPrestador();
  LlenaAntecedentesPaciente();
  // Saving stays off until FGHges_Click has a problem with a name.
  BOgrabar->setEnabled(false);
  LlenaGESConstancia();
}

void FRconstanciaGES::LimpiaConstancia() {
  // The user cannot edit the date, so the text and notificacion_, which is the value stored, keep
  // saying the same.
  TXfechaYhoraDeNotificacion->setEnabled(false);
  desmarca(OPfonasa);
  desmarca(OPisapre);
  TXproblemaDeSaludGES->clear();
  TXproblemaDeSaludGESoncologico->clear();
  CHconfirmacion->setChecked(false);
  LBidGES->clear();
  for (QCheckBox* c : etapas()) c->setChecked(false);
  CHpresencial->setChecked(true);
  CHteleconsulta->setChecked(false);
  const QDateTime ahora = QDateTime::currentDateTime();
  // The time is cut to whole seconds, so 10:15:30.482 becomes 10:15:30, just what the screen
  // shows. It is the moment the form was cleared, not the moment of saving.
  notificacion_ = QDateTime(
      ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  TXfechaYhoraDeNotificacion->setText(notificacion_.toString(kFormatoPantalla));
  CHcorreoElectronicoNoti->setChecked(false);
  CHcartaCertificadaNoti->setChecked(false);
  TXotrosNoti->clear();
  for (QLineEdit* t : {TXnombreOtraPersona, TXtelefonoOtraPersona, TXcorreoElectronicoOtraPersona,
                       TXrutOtraPersona})
    t->clear();
}

void FRconstanciaGES::LlenaDatosPrestador() {
  const Sesion& s = sesion();
  if (const FRfichaMedica2024* f = ficha()) {
    LBnombreCentro->setText(f->LBcentroActual->text());
    LBcodigoCentro->setText(f->LBcentroActualC->text());
    LBnombrePersonaNotifica->setText(f->LBnombreUsuario->text());
  }
  plat::Filas d;
  const qint64 centro = NumeroInicial(s.ingreso.centroCodigo);
  // A failed read or a centre without a row leaves the address and city labels as they were, and
  // the rest of the form is still filled.
  if (ConReintento([&] { d = GESBD::DireccionCentro(centro); }, Transaccion::Ninguna) &&
      !d.vacia()) {
    LBdireccionCentro->setText(d.texto(QStringLiteral("direccion_centro")));
    LBciudadCentro->setText(d.texto(QStringLiteral("nombre_comuna")));
  }
  // The check digit comes from the user's data: 12345678 with digit 5 reads 12345678-5. Without
  // that data nothing follows the hyphen.
  const QString dv = s.catalogos.gRsUsuario.vacia()
                         ? QString()
                         : s.catalogos.gRsUsuario.texto(QStringLiteral("dv"));
  LBrunNotifica->setText(s.ingreso.rut + QLatin1Char('-') + dv);
}

void FRconstanciaGES::LlenaAntecedentesPaciente() {
  const FRfichaMedica2024* f = ficha();
  if (!f) return;
  LBnombrePaciente->setText(f->TXnombre->text());
  LBnombreSocial->setText(f->TXnombreSocial->text());
  LBrunPaciente->setText(f->RutPaciente() + QLatin1Char('-') + f->VrutPaciente());
  LBdireccionPaciente->setText(f->TXdireccion->text());
  LBcomunaPaciente->setText(f->TXcomuna->text());
  // The two phones, separated only when both are there: one phone alone ends with no "/".
  QStringList telefonos;
  // Blank phones are left out: 111 and 222 give "111/ 222", and 222 alone gives "222".
  for (const QLineEdit* t : {f->TXtelefono1, f->TXtelefono2})
    if (!t->text().trimmed().isEmpty()) telefonos << t->text().trimmed();
  LBtelefonoPaciente->setText(telefonos.join(QStringLiteral("/ ")));
  LBcorreoElectronicoPaciente->setText(f->TXemail->text());
  // The record keeps each code with its name, so its twin is always in step.
  LBregionC->setText(f->COregiones->codigo().toString());
  LBregion->setText(f->COregiones->currentText());
  const QString prevision = f->COprevisiones->currentText().left(6);
  if (prevision == QLatin1String("FONASA"))
    OPfonasa->setChecked(true);
  else if (prevision == QLatin1String("ISAPRE"))
    OPisapre->setChecked(true);
}

void FRconstanciaGES::LlenaGESConstancia() {
  const FRfichaMedica2024* f = ficha();
  // Without an open record the query runs with patient number 0.
  const qint64 rut = f ? NumeroInicial(f->RutPaciente()) : 0;
  plat::FilasConColumnas r;
  // A failed read ends here and leaves the grid as it was.
  if (!ConReintento([&] { r = GESBD::GESPaciente(rut, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  FGHges->hide();
  FGHges->llena(r.filas, r.columnas);
  FGHges->setTexto(0, 1, QStringLiteral("Código GES"));
  FGHges->show();
  int c = 0;
  // Widths go by column position, and the two zeros leave columns 0 and 3 without width.
  // FGHges_Click reads the code from column 1, the name from 2 and the oncological mark from 4, so
  // a change in the query's column order has to be followed in both places.
  for (int a : {0, 780, 11000, 0, 680}) FGHges->setColWidth(c++, a);
}

void FRconstanciaGES::FGHges_Click() {
  const int r = FGHges->Row();
  // Row 0 holds the titles and is no problem to choose.
  if (r < 1) return;
  fila_ = r;
  if (!FGHges->texto(r, 2).isEmpty()) BOgrabar->setEnabled(true);
  LBidGES->setText(FGHges->texto(r, 1));
  marcaOnco_ = FGHges->texto(r, 4);
  // Anything but the exact text "No" is treated as oncological, a blank mark included.
  if (marcaOnco_ != QLatin1String("No")) {
    FrameProblemaSaludGES->hide();
    FrameProblemaSaludGESoncologico->show();
    TXproblemaDeSaludGES->clear();
    CHconfirmacion->setChecked(false);
    TXproblemaDeSaludGESoncologico->setText(FGHges->texto(r, 2));
  } else {
    FrameProblemaSaludGES->show();
    FrameProblemaSaludGESoncologico->hide();
    TXproblemaDeSaludGES->setText(FGHges->texto(r, 2));
    TXproblemaDeSaludGESoncologico->clear();
    for (QCheckBox* c : etapas()) c->setChecked(false);
  }
}

bool FRconstanciaGES::ValidaRunOtrapersona() {
  // The parts of an earlier RUN are wiped first, so a check that stops early does not leave
  // another person's number behind.
  largoRun_ = 0;
  separadorRun_.clear();
  numeroRun_ = 0;
  digitoRun_.clear();
  // A RUN shown with its dots after a save is the same RUN: the dots are left out.
  const QString t = TXrutOtraPersona->text().trimmed().remove(QLatin1Char('.'));
  if (t.isEmpty()) return false;
  largoRun_ = int(t.size());
  if (largoRun_ < 7) return false;
  // The text is read from its end: in 12345678-5, ten characters long, the separator is the one at
  // position 8, the digit is the last and the number is the eight before. The length test above
  // keeps these positions inside the text.
  separadorRun_ = t.mid(largoRun_ - 2, 1);
  digitoRun_ = t.right(1);
  numeroRun_ = NumeroInicial(t.left(largoRun_ - 2));
  if (separadorRun_ != QLatin1String("-")) return false;
  // Checked while the number still has 64 bits, because the digit check takes 32 and the cast
  // would otherwise change a larger number.
  if (numeroRun_ <= 0 || numeroRun_ > std::numeric_limits<qint32>::max()) return false;
  if (!ValidaDigitoRut(qint32(numeroRun_), digitoRun_)) return false;
  TXrutOtraPersona->setMaxLength(12);
  return true;
}

// Tests run in order and the first that fails puts its text in mensaje_, which BOgrabar_Click
// shows; later faults appear on the next attempt. It changes nothing on the form that is stored.
bool FRconstanciaGES::TodoCorrecto() {
  mensaje_.clear();
  const bool conNombre = !TXnombreOtraPersona->text().isEmpty();
  const bool conRun = !TXrutOtraPersona->text().isEmpty();
  auto falla = [this](const QString& m) {
    mensaje_ = m;
    return false;
  };
  // The representative is optional but not by halves: a name needs a valid RUN, and a valid RUN
  // needs a name. With both boxes empty the three tests pass.
  if (conNombre && !ValidaRunOtrapersona())
    return falla(
        QStringLiteral("El Rut de la otra persona notificada tiene un error. Escribiste "
                       "un nombre y se espera un RUT correcto."));
  if (!conNombre && ValidaRunOtrapersona())
    return falla(
        QStringLiteral("Te falta ingresar el nombre de la persona que recibirá la "
                       "notificación, es decir, del representante."));
  // Reached with a RUN but no name when that RUN is wrong, a case the two tests above let through.
  if (conRun && !ValidaRunOtrapersona())
    return falla(
        QStringLiteral("El RUT del representante que recibe la notificación no es válido"));
  if (!OPfonasa->isChecked() && !OPisapre->isChecked())
    return falla(QStringLiteral("Te falta seleccionar previsión."));
  const bool general = !TXproblemaDeSaludGES->text().isEmpty();
  const bool onco = !TXproblemaDeSaludGESoncologico->text().isEmpty();
  if (!general && !onco)
    return falla(QStringLiteral("Revisa el nombre del Problema de Salud GES."));
  bool algunaEtapa = false;
  for (QCheckBox* c : etapas()) algunaEtapa = algunaEtapa || c->isChecked();
  // Stages and the oncological name go together: this test refuses a name without a stage, and the
  // next one a stage without a name.
  if (onco && !algunaEtapa)
    return falla(
        QStringLiteral("Revisa los CheckList del Problema de Salud GES oncológico, no "
                       "tienes ninguno activado"));
  if (!onco && algunaEtapa)
    return falla(QStringLiteral("Revisa el Problema de Salud GES oncológico"));
  // At least one kind of attention is needed; having both marked is accepted.
  if (!CHpresencial->isChecked() && !CHteleconsulta->isChecked())
    return falla(QStringLiteral("Te falta indicar tipo de atención."));
  if (TXfechaYhoraDeNotificacion->text().isEmpty())
    return falla(QStringLiteral("Revisa la fecha y hora de notificación."));
  // One means is enough, and text in the free box counts as one.
  if (!CHcorreoElectronicoNoti->isChecked() && !CHcartaCertificadaNoti->isChecked() &&
      TXotrosNoti->text().isEmpty())
    return falla(
        QStringLiteral("Revisa medio de notificación al paciente, tienes que "
                       "seleccionar al menos uno."));
  // A named representative needs a phone or an e-mail; either one will do.
  if (conNombre && ((TXtelefonoOtraPersona->text().isEmpty() &&
                     TXcorreoElectronicoOtraPersona->text().isEmpty()) ||
                    !conRun))
    return falla(
        QStringLiteral("Has escrito nombre de persona que tomó conocimiento y te falta "
                       "completar información de esta."));
  return true;
}

bool FRconstanciaGES::GrabaConstanciaGES() {
  ConstanciaGES c;
  c.centro = NumeroInicial(LBcodigoCentro->text());
  c.rutNotifica = NumeroInicial(sesion().ingreso.rut);
  const FRfichaMedica2024* f = ficha();
  c.ficha = f ? f->NumeroFicha() : 0;
  c.prevision = OPfonasa->isChecked() ? QStringLiteral("FONASA") : QStringLiteral("ISAPRE");
  c.codigoGES = NumeroInicial(LBidGES->text());
  c.sospecha = CHsospechaOnco->isChecked();
  c.confirmacion = CHconfirmacionOnco->isChecked();
  c.etapificacion = CHetapificacionOnco->isChecked();
  c.tratamiento = CHtratamientoOnco->isChecked();
  c.seguimiento = CHseguimientoOnco->isChecked();
  c.rehabilitacion = CHrehabilitacionOnco->isChecked();
  c.presencial = CHpresencial->isChecked();
  c.teleconsulta = CHteleconsulta->isChecked();
  // Built from notificacion_ and not from the text on screen: 12/03/2026 09:05:00 there is sent as
  // 2026/03/12 09:05:00.
  c.fechaNotificacion = notificacion_.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  c.correo = CHcorreoElectronicoNoti->isChecked();
  c.carta = CHcartaCertificadaNoti->isChecked();
  c.otros = TXotrosNoti->text();
  c.idRepresentante = NumeroInicial(LBidRepresentante->text());
  c.nombreRepresentante = TXnombreOtraPersona->text();
  // The number and check digit the check of this save kept; nothing when the box is empty.
  if (!TXrutOtraPersona->text().isEmpty() && ValidaRunOtrapersona()) {
    // Both come from the check in the condition, which has just filled them. The number is free of
    // dots, so 12.345.678-5 is kept as 12345678 and 5.
    c.rutRepresentante = numeroRun_;
    c.dvRepresentante = digitoRun_;
  }
  c.telefonoRepresentante = TXtelefonoOtraPersona->text();
  c.emailRepresentante = TXcorreoElectronicoOtraPersona->text();
  // The notice and its log entry go in one ConReintento call, without the Transaccion::Ninguna
  // that the reads of this form use. The data is gathered outside it, so running the block again
  // would send the same values.
  return ConReintento([&] {
    GESBD::GrabaConstancia(c);
    GrabaLogFicha(QStringLiteral("GRABA CONSTANCIA GES"));
  });
}

void FRconstanciaGES::FormateaRunOtraPersona() {
  // The check also refreshes largoRun_, numeroRun_, separadorRun_ and digitoRun_, from which the
  // dotted text is built.
  if (TXrutOtraPersona->text().isEmpty() || !ValidaRunOtrapersona()) return;
  const QString n = QString::number(numeroRun_);
  // 1234567-4 has nine characters and seven digits and becomes 1.234.567-4; 12345678-5 has ten and
  // eight and becomes 12.345.678-5. Both sizes are compared because leading zeros vanish in the
  // number: 01234567-4 has ten characters but seven digits, and stays as typed, like other
  // lengths.
  if (largoRun_ == 9 && n.size() == 7)
    TXrutOtraPersona->setText(n.left(1) + QLatin1Char('.') + n.mid(1, 3) + QLatin1Char('.') +
                              n.mid(4, 3) + separadorRun_ + digitoRun_);
  else if (largoRun_ == 10 && n.size() == 8)
    TXrutOtraPersona->setText(n.left(2) + QLatin1Char('.') + n.mid(2, 3) + QLatin1Char('.') +
                              n.mid(5, 3) + separadorRun_ + digitoRun_);
}

void FRconstanciaGES::BOgrabar_Click() {
  if (!TodoCorrecto()) {
    plat::Dialogos::mensaje(mensaje_);
    return;
  }
  // Turned off before storing so that a second click does not store the notice twice. After a
  // successful save it stays off until a problem is clicked again.
  BOgrabar->setEnabled(false);
  // Nothing stored, nothing printed: the error was shown and the form can be saved again.
  if (!GrabaConstanciaGES()) {
    BOgrabar->setEnabled(true);
    return;
  }
  // The dots are added only once the notice is stored; a later save of the same form accepts them,
  // since the check leaves them out.
  FormateaRunOtraPersona();
  // A print window left from an earlier notice is unloaded first, so that one is not shown again
  // for this notice.
  if (auto* antes = plat::Ventanas::existente<FRimprimirGES>()) plat::Ventanas::descarga(antes);
  plat::Ventanas::muestraModal(plat::Ventanas::de<FRimprimirGES>());
}

void FRconstanciaGES::BOhistorial_Click() {
  AbreFormulario(QStringLiteral("FRhistorialGES"), QStringLiteral("FRhistorialGES"));
}

void FRconstanciaGES::BOsalir_Click() { Unload(); }

}  // namespace tv
