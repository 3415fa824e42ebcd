// The document tab's layout, how a set starts and is cleared, the SET lists it is filled from
// and the print defaults.
#include "documents/PanelDocumentos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "documents/DocumentosBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Nombrado.h"
#include "platform/windows/Twips.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

using plat::nombrado;

// Starting texts for two boxes, put in by the constructor. They stay only until AjustaImpresion
// finds a parameter row for the user and writes that row's texts over them; a user without a row
// keeps these.
const QString kIndicacionesCirugia =
    QStringLiteral("Llevar exámenes preoperatorios y Documentos de Identificación\n");
const QString kIndicacionesControl = QStringLiteral(
    "Este documento lo faculta a usted a Control Médico, libre de honorarios. Esto es valido "
    "sólo para el día \nseñalado; debe usted antes asegurarse de haber reservado la hora "
    "correspondiente.\n");
const QString kSinCirugias = QStringLiteral(
    "No has llenado tu Lista de Cirugías, usa el botón parámetros del SET para crearlos uno a uno. "
    "Si deseas seleccionar desde lista MINSAL, elige la opción en el MENÚ");
const QString kSinClinicas = QStringLiteral(
    "No has llenado tu Lista de Clínicas, usa el botón parámetros del SET para crearlos uno a uno. "
    "Si deseas seleccionar desde lista MINSAL, elige la opción en el MENÚ");
const QString kSinMedicamentos = QStringLiteral(
    "No has llenado tu Lista de Medicamentos, usa el botón parámetros del SET para crearlos uno a "
    "uno. Si deseas seleccionar desde lista MINSAL o por laboratorio, elige la opción en el MENÚ");
// Shared by the budget and the surgery detail pages, whose grids are filled from the surgery
// chosen on the hospitalisation page and not by IniciaNuevoSET.
const QString kLlenadoAutomatico = QStringLiteral(
    "Esta sección se llena automáticamente al seleccionar cirugía en Orden de Hospitalización");

// Asked of the session at each call instead of being kept, so every list is read for the user who
// is logged in at that moment.
QString login() { return sesion().ingreso.gLogin; }

void aviso(const QString& texto) { plat::Dialogos::mensaje(texto); }

// A page of the tab: its controls one under the other, the print button at the bottom right.
QWidget* pagina(std::initializer_list<QWidget*> ws, QPushButton* imprimir) {
  // The page has no parent yet; the tab widget takes it over in addTab, and the layout makes the
  // controls its children. A null button simply leaves out the bottom row.
  auto* p = new QWidget;
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(4, 4, 4, 4);
  for (QWidget* w : ws) v->addWidget(w);
  if (imprimir) v->addLayout(kit::filaDeBotones({imprimir}));
  return p;
}

}  // namespace

plat::Sentencia PanelDocumentos::LecturaDeParametros() {
  return DocumentosBD::ParametrosSql(login());
}

// The repeated controls are created first because the page builders index into their vectors. The
// pages come next, then the idle state and the empty grids, and the signals are connected last, so
// none of this setup can reach a handler.
PanelDocumentos::PanelDocumentos(FRfichaMedica2024& ficha, QWidget* parent)
    : QWidget(parent), ficha_(ficha) {
  setObjectName(QStringLiteral("ZonaDocumentos"));
  // Eight buttons for tabs 0 to 7; the history tab, number 8, has none. The position in this
  // vector is the document index used all through the issuing code.
  for (int i = 0; i < 8; ++i)
    BOimprimirSET << kit::boton(
        nombrado(new QPushButton, QStringLiteral("BOimprimirSET_%1").arg(i)),
        QStringLiteral("Imprimir esta hoja"));
  // Entry k of the four vectors forms line k of the prescription. LineaRecetaCompleta reads them
  // together by that index, so they must keep the same length and order.
  for (int i = 0; i < 3; ++i) {
    CBmedSET << nombrado(new QComboBox, QStringLiteral("CBmedSET_%1").arg(i));
    CBposologiaSET << nombrado(new QComboBox, QStringLiteral("CBposologiaSET_%1").arg(i));
    CBplazoSET << nombrado(new QComboBox, QStringLiteral("CBplazoSET_%1").arg(i));
    TXglosaRecetaSET << nombrado(new QLineEdit, QStringLiteral("TXglosaRecetaSET_%1").arg(i));
  }

  kit::etiqueta(LBfechaSET, QStringLiteral("01-01-1900"));
  kit::etiqueta(LBhoraSet, QStringLiteral("00:00"));
  kit::enFila(kit::marco(Frame4, QStringLiteral("Fecha de Consulta:")), {LBfechaSET, LBhoraSet});
  kit::boton(BOnuevoSET, QStringLiteral("Consulta"));
  kit::boton(BOnuevoSEThoy, QStringLiteral("Hoy"));
  kit::enFila(kit::marco(Frame2, QStringLiteral("Nuevo Set por Fecha de:")),
              {BOnuevoSET, BOnuevoSEThoy});
  kit::boton(BOparamSET, QStringLiteral("Parámetros"));
  kit::etiqueta(LBavisoSET,
                QStringLiteral("Para comenzar No olvide presionar el Botón: Nuevo SET"));
  LBavisoSET->setWordWrap(true);
  FGvacia->hide();

  // The order of the tabs is a contract: tab i goes with BOimprimirSET[i], with entry i of the
  // kind tables and with case i of the checks and texts. Moving a page means moving all of those
  // too.
  SSset->addTab(construyeExamenes(), QStringLiteral("Exámenes"));
  SSset->addTab(construyeEcg(), QStringLiteral("ECG"));
  SSset->addTab(construyeHospitalizacion(), QStringLiteral("Hospitalizac."));
  SSset->addTab(construyeReceta(), QStringLiteral("Receta"));
  SSset->addTab(construyeControl(), QStringLiteral("Control"));
  SSset->addTab(construyePresupuesto(), QStringLiteral("Presupuesto"));
  SSset->addTab(construyeEvaluacion(), QStringLiteral("Imageno."));
  SSset->addTab(construyeDetalleCirugia(), QStringLiteral("Detalle CX"));
  SSset->addTab(construyeHistorial(), QStringLiteral("Historial"));

  // Close rows: the pages share the record's lower half with the active consultation.
  for (int i = 0; i < SSset->count(); ++i)
    if (QLayout* l = SSset->widget(i)->layout()) {
      l->setContentsMargins(4, 3, 4, 3);
      l->setSpacing(3);
    }
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Frame4);
  arriba->addWidget(Frame2);
  arriba->addWidget(BOparamSET);
  arriba->addWidget(LBavisoSET, 1);
  arriba->addStretch();  // the notice hides during a set; the button keeps its width
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(3);
  v->addLayout(arriba);
  v->addWidget(SSset, 1);
  v->addWidget(FGvacia);

  // The cell editor floats over the grid being edited; hidden while no cell is edited.
  TXedicion->setParent(FGcirugiaSET->viewport());
  TXedicion->hide();

  // As the record window opens: nothing to issue until a set starts.
  for (QPushButton* b : BOimprimirSET) b->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(CHbancariosSET), static_cast<QWidget*>(CHcontrolSET),
                     static_cast<QWidget*>(CHecgSET), static_cast<QWidget*>(TXglosaECG),
                     static_cast<QWidget*>(TXindCirSET), static_cast<QWidget*>(TXcontrolSET),
                     static_cast<QWidget*>(TXobsEvalSET)})
    w->setEnabled(false);
  for (QLineEdit* t : TXglosaRecetaSET) t->setEnabled(false);
  TXindCirSET->setPlainText(kIndicacionesCirugia);
  TXcontrolSET->setPlainText(kIndicacionesControl);
  ArmaGrillaExaSET();
  ArmaGrillaEvalSET();
  ArmaGrillaCirugiaSET();
  ArmaGrillaHistorialSET();
  // Last, once every control exists and holds its starting value.
  conecta();
}

QWidget* PanelDocumentos::construyeExamenes() { return pagina({FGexaSET}, BOimprimirSET[0]); }

QWidget* PanelDocumentos::construyeEcg() {
  CHecgSET->setText(QStringLiteral("Solicitar Electrocardiograma"));
  kit::memo(TXglosaECG);
  return pagina({CHecgSET, TXglosaECG}, BOimprimirSET[1]);
}

QWidget* PanelDocumentos::construyeHospitalizacion() {
  kit::fecha(TXfechaCirugiaSET);
  TXhoraCirugiaSET->setDisplayFormat(QStringLiteral("HH:mm"));
  // A clinic may also be typed; the other lists offer only their entries.
  kit::escribible(CBclinicaSET);
  kit::memo(TXindCirSET);
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  g->addWidget(kit::etiqueta(QStringLiteral("Fecha y Hora:")), 0, 0);
  auto* fechaHora = new QHBoxLayout;
  fechaHora->addWidget(TXfechaCirugiaSET);
  fechaHora->addWidget(TXhoraCirugiaSET);
  fechaHora->addStretch();
  g->addLayout(fechaHora, 0, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Tipo de Cirugía:")), 1, 0);
  g->addWidget(CBcirugiaSET, 1, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Clínica / Hospital:")), 2, 0);
  g->addWidget(CBclinicaSET, 2, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Ayuno:")), 3, 0);
  g->addWidget(TXayunoSET, 3, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Indicaciones Generales:")), 4, 0, Qt::AlignTop);
  g->addWidget(TXindCirSET, 4, 1);
  g->setColumnStretch(1, 1);
  g->setRowStretch(4, 1);
  g->addLayout(kit::filaDeBotones({BOimprimirSET[2]}), 5, 0, 1, 2);
  return p;
}

QWidget* PanelDocumentos::construyeReceta() {
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  g->addWidget(kit::etiqueta(QStringLiteral("Medicamento")), 0, 0);
  g->addWidget(kit::etiqueta(QStringLiteral("Posología")), 0, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Plazo")), 0, 2);
  for (int i = 0; i < 3; ++i) {
    g->addWidget(CBmedSET[i], 1 + 2 * i, 0);
    g->addWidget(CBposologiaSET[i], 1 + 2 * i, 1);
    g->addWidget(CBplazoSET[i], 1 + 2 * i, 2);
    g->addWidget(TXglosaRecetaSET[i], 2 + 2 * i, 0, 1, 3);
  }
  g->setColumnStretch(0, 2);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(2, 1);
  auto* nota = kit::etiqueta(
      QStringLiteral("Puede seleccionar hasta 3 medicamentos codificados o imprimir un texto "
                     "libre, el que se ajustará al ancho de la receta automáticamente."));
  nota->setWordWrap(true);
  g->addWidget(nota, 7, 0, 1, 3);
  g->setRowStretch(8, 1);
  g->addLayout(kit::filaDeBotones({BOimprimirSET[3]}), 9, 0, 1, 3);
  return p;
}

QWidget* PanelDocumentos::construyeControl() {
  CHcontrolSET->setText(QStringLiteral("Citar a Control el día"));
  kit::fecha(TXfechaControlSET);
  kit::memo(TXcontrolSET);
  auto* fila = new QWidget;
  kit::enFila(fila, {CHcontrolSET, TXfechaControlSET})->addStretch();
  return pagina({fila, TXcontrolSET}, BOimprimirSET[4]);
}

QWidget* PanelDocumentos::construyePresupuesto() {
  CHbancariosSET->setText(QStringLiteral("Imprimir Datos Bancarios"));
  auto* nota = kit::etiqueta(kLlenadoAutomatico);
  nota->setWordWrap(true);
  auto* p = new QWidget;
  auto* g = new QGridLayout(p);
  g->addWidget(FGccSET, 0, 0);
  g->addWidget(FGcuentaSET, 0, 1);
  g->addWidget(CHbancariosSET, 1, 1);
  g->addWidget(nota, 2, 0, 1, 2);
  g->setRowStretch(0, 1);
  g->addLayout(kit::filaDeBotones({BOimprimirSET[5]}), 3, 0, 1, 2);
  return p;
}

QWidget* PanelDocumentos::construyeEvaluacion() {
  kit::memo(TXobsEvalSET);
  plat::fijaAlto(TXobsEvalSET, 900);
  return pagina({FGevalSET, TXobsEvalSET}, BOimprimirSET[6]);
}

QWidget* PanelDocumentos::construyeDetalleCirugia() {
  auto* nota = kit::etiqueta(kLlenadoAutomatico);
  nota->setWordWrap(true);
  return pagina({FGcirugiaSET, nota}, BOimprimirSET[7]);
}

// The signals used here are emitted by the user's own actions: clicked does not follow setChecked,
// nor activated follow setCurrentIndex or a refill. Clearing and filling a set therefore runs no
// handler. Changing to toggled or currentIndexChanged would make LimpiaSET and the list loaders
// trigger them.
void PanelDocumentos::conecta() {
  connect(BOnuevoSET, &QPushButton::clicked, this, [this] { BOnuevoSET_Click(); });
  connect(BOnuevoSEThoy, &QPushButton::clicked, this, [this] { BOnuevoSEThoy_Click(); });
  connect(BOparamSET, &QPushButton::clicked, this, [this] { BOparamSET_Click(); });
  connect(BOhistorial, &QPushButton::clicked, this, [this] { BOhistorial_Click(); });
  // The index is captured by value, so each button keeps its own number after the loop has ended.
  for (int i = 0; i < BOimprimirSET.size(); ++i)
    connect(BOimprimirSET[i], &QPushButton::clicked, this, [this, i] { BOimprimirSET_Click(i); });
  connect(CBcirugiaSET, &QComboBox::activated, this, [this] { CBcirugiaSET_Click(); });
  connect(FGexaSET, &QTableWidget::cellClicked, this, [this] { FGexaSET_Click(); });
  connect(FGevalSET, &QTableWidget::cellClicked, this, [this] { FGevalSET_Click(); });
  connect(FGcirugiaSET, &QTableWidget::cellClicked, this, [this] { FGcirugiaSET_Click(); });
  connect(FGccSET, &QTableWidget::cellClicked, this, [this] { FGccSET_Click(); });
  connect(FGcuentaSET, &QTableWidget::cellClicked, this, [this] { FGcuentaSET_Click(); });
  connect(CHcontrolSET, &QCheckBox::clicked, this, [this] { CHcontrolSET_Click(); });
  connect(CHecgSET, &QCheckBox::clicked, this, [this] { CHecgSET_Click(); });
  // The editor is watched for Enter and for losing the focus, the surgery grid for Enter alone;
  // both arrive in eventFilter.
  TXedicion->installEventFilter(this);
  FGcirugiaSET->installEventFilter(this);
}

bool PanelDocumentos::eventFilter(QObject* o, QEvent* e) {
  // The event may be cast to a key event only after its type is checked; for other events k stays
  // null and enter is false. Return and the keypad's Enter are two different keys in Qt, so both
  // are tested. A handled Enter returns true and goes no further, while the loss of focus is
  // passed on so that the editor still processes it itself.
  const bool tecla = e->type() == QEvent::KeyPress;
  const auto* k = tecla ? static_cast<QKeyEvent*>(e) : nullptr;
  const bool enter = k && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter);
  if (o == TXedicion && enter) {
    EditaCeldaSET();
    return true;
  }
  if (o == TXedicion && e->type() == QEvent::FocusOut) {
    // A popup or another window taking the focus is no leaving of the cell.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) EditaCeldaSET();
  }
  // Enter on the grid acts as a click on its current cell, so the surgery detail can be edited
  // from the keyboard.
  if (o == FGcirugiaSET && enter) {
    FGcirugiaSET_Click();
    return true;
  }
  return QWidget::eventFilter(o, e);
}

// Turns the box's line ends into those of the documents: "a\nb" comes out as "a\r\nb". Whatever is
// stored, compared or printed from a multi-line box must pass through here, or an unchanged text
// would compare as different.
QString PanelDocumentos::lineasDe(const QPlainTextEdit* caja) {
  return caja->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The reverse of lineasDe, which also accepts a lone CR. The pair is replaced first: "a\r\nb\rc"
// becomes "a\nb\nc". With the lone CR first, each CR LF would turn into two line breaks.
void PanelDocumentos::ponLineas(QPlainTextEdit* caja, const QString& texto) {
  QString t = texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  caja->setPlainText(t);
}

// ---- The record window's states ------------------------------------------------------------

void PanelDocumentos::IniciaDocumentos() {
  ArmaGrillaHistorialSET();
  ArmaGrillaExaSET();
  ArmaGrillaCirugiaSET();
  // SETenCurso reads this button, so disabling it also makes IniciaSETAutomatico return at once
  // while the record is empty.
  BOnuevoSET->setEnabled(false);
  BOnuevoSEThoy->setEnabled(false);
}

// Puts the tab in its state between two patients. Unlike LimpiaSET it reads no parameters and
// starts nothing; it also empties the history filter and the clinic list, and it locks the check
// boxes and texts that IniciaNuevoSET unlocks again.
void PanelDocumentos::LimpiaDocumentos() {
  ArmaGrillaHistorialSET();
  ArmaGrillaCirugiaSET();
  ArmaGrillaExaSET();
  ArmaGrillaEvalSET();
  CBhistorialSET->clear();
  for (auto* lista : {&CBmedSET, &CBposologiaSET, &CBplazoSET})
    for (QComboBox* c : *lista) c->clear();
  CBcirugiaSET->clear();
  CBclinicaSET->clear();
  TXobsEvalSET->clear();
  TXayunoSET->clear();
  TXglosaECG->clear();
  for (QCheckBox* c : {CHbancariosSET, CHcontrolSET, CHecgSET}) {
    c->setChecked(false);
    c->setEnabled(false);
  }
  TXobsEvalSET->setEnabled(false);
  TXcontrolSET->setEnabled(false);
  for (QLineEdit* t : TXglosaRecetaSET) t->setEnabled(false);
  TXindCirSET->setEnabled(false);
  // With both start buttons off, a new set has to wait until AjustaImpresion or other code enables
  // them.
  BOnuevoSET->setEnabled(false);
  BOnuevoSEThoy->setEnabled(false);
}

// ---- Starting and clearing a set -------------------------------------------------------------

void PanelDocumentos::BOnuevoSET_Click() {
  // The date must be in place before IniciaNuevoSET, since what is issued later is keyed by it.
  // The label shows the consultation's time, but ClaveDocumentoSET does not read the label: it
  // asks the record window for the time.
  MuestraFechaSET(ficha_.TXfechaConsulta->date());
  LBhoraSet->setText(ficha_.TXhoraConsulta->time().toString(QStringLiteral("HH:mm:ss")));
  IniciaNuevoSET();
}

void PanelDocumentos::BOnuevoSEThoy_Click() {
  // The clock is read once, so the date and the time belong to the same instant even at midnight.
  const QDateTime ahora = QDateTime::currentDateTime();
  MuestraFechaSET(ahora.date());
  LBhoraSet->setText(ahora.time().toString(QStringLiteral("HH:mm:ss")));
  IniciaNuevoSET();
}

void PanelDocumentos::MuestraFechaSET(const QDate& dia, const QString& formato) {
  // Kept as a date beside the label, so the key of the documents never depends on parsing a text
  // whose format the caller may choose. The two must change together, so other code should set the
  // date through this method.
  fechaSET_ = dia;
  LBfechaSET->setText(dia.toString(formato));
}

void PanelDocumentos::BOparamSET_Click() {
  // The form is opened and nothing is reloaded here; the lists of a set in progress are read again
  // when the next set starts.
  AbreFormulario(QStringLiteral("FRfichaCirugia"), QStringLiteral("FRfichaCirugia"));
}

void PanelDocumentos::IniciaNuevoSET() {
  // Documents hang from a stored consultation (the header row counts as one row).
  if (ficha_.FGHfechas->Rows() < 2) {
    aviso(QStringLiteral("Primero debes grabar al menos una consulta médica."));
    return;
  }
  // Must come before everything below. LimpiaSET shows the notice again, and through
  // AjustaImpresion it may enable the two start buttons; the later lines undo both. Called at the
  // end, it would empty the lists just filled and leave the set looking as if it had not begun.
  LimpiaSET();
  // Bank data are the one option a new set begins with switched on; the ECG and the control
  // citation have to be asked for.
  CHbancariosSET->setChecked(true);
  CHbancariosSET->setEnabled(true);
  for (QCheckBox* c : {CHecgSET, CHcontrolSET}) {
    c->setChecked(false);
    c->setEnabled(true);
  }
  ArmaGrillaExaSET();
  ArmaGrillaEvalSET();
  ArmaGrillaCirugiaSET();
  // Each loader does its own reading. One that fails leaves its own control as it was, and the
  // rest still run, so a set can start with some of its lists missing.
  LlenaGrillaExaSET();
  LlenaGrillaEvalSET();
  LlenaCirugias();
  LlenaClinicas();
  LlenaMedicamentos();
  Llenaposologia();
  LlenaPlazo();
  // The exam, prescription and imaging pages can be printed from the start of a set. Pressing the
  // button still goes through RequisitoDocumentoSET, which refuses a page with nothing chosen.
  for (int i : {0, 3, 6}) BOimprimirSET[i]->setEnabled(true);
  // From here on SETenCurso answers true, so the automatic start will not replace this set.
  BOnuevoSET->setEnabled(false);
  BOnuevoSEThoy->setEnabled(false);
  LBavisoSET->hide();
  TXobsEvalSET->setEnabled(true);
  TXcontrolSET->setEnabled(true);
  for (QLineEdit* t : TXglosaRecetaSET) t->setEnabled(true);
  TXindCirSET->setEnabled(true);
}

void PanelDocumentos::LimpiaSET() {
  // Keeps AjustaImpresion, called below, from starting a set. Without it a user with "SI" would go
  // from IniciaNuevoSET to LimpiaSET, AjustaImpresion, IniciaSETAutomatico and back to
  // IniciaNuevoSET without end, because "Consulta" is not disabled until after this method
  // returns.
  limpiando_ = true;
  LBavisoSET->show();
  for (QCheckBox* c : {CHbancariosSET, CHecgSET, CHcontrolSET}) c->setChecked(false);
  ArmaGrillaExaSET();
  ArmaGrillaEvalSET();
  ArmaGrillaCirugiaSET();
  CBcirugiaSET->clear();
  for (auto* lista : {&CBmedSET, &CBposologiaSET, &CBplazoSET})
    for (QComboBox* c : *lista) c->clear();
  BOimprimirSET[0]->setEnabled(false);
  BOimprimirSET[3]->setEnabled(false);
  TXglosaECG->clear();
  TXayunoSET->clear();
  for (QLineEdit* t : TXglosaRecetaSET) t->clear();
  // Restores the three default texts after the clearing, so the changes made for the previous set
  // do not carry over. It has to run while limpiando_ is still true.
  AjustaImpresion();
  limpiando_ = false;
}

// Gives the user's parameter row from the remembered copy or from the database. A copy is kept
// only while an UnaLecturaDeParametros lives; with two of them nested, the count goes 2, 1, 0 and
// the copy is dropped at 0. An empty result is remembered as well, but a failed reading is not, so
// the next call tries again.
bool PanelDocumentos::leeParametros(plat::Filas& f) {
  if (recordados_) {
    f = *recordados_;
    return true;
  }
  if (!ConReintento([&] { f = DocumentosBD::Parametros(login()); }, Transaccion::Ninguna))
    return false;
  if (recordando_ > 0) recordados_ = f;
  return true;
}

void PanelDocumentos::AjustaImpresion() {
  plat::Filas f;
  // Without a reading, or without a parameter row, the boxes and the start buttons stay exactly as
  // they were.
  if (!leeParametros(f)) return;
  if (f.vacia()) return;
  ponLineas(TXobsEvalSET, f.texto(QStringLiteral("setpar_textoevaluacion")));
  ponLineas(TXindCirSET, f.texto(QStringLiteral("setpar_indicacionescirugia")));
  ponLineas(TXcontrolSET, f.texto(QStringLiteral("setpar_indicacionescontrol")));
  // Only the exact text "SI" asks for the automatic start. An empty value or "si" in small letters
  // counts as no, and leaves the doctor to press one of the two buttons.
  if (f.texto(QStringLiteral("setpar_nuevo_set_automatico")) != QLatin1String("SI")) {
    BOnuevoSET->setEnabled(true);
    BOnuevoSEThoy->setEnabled(true);
    return;
  }
  // "SI" starts a set rather than leaving the tab without one and its buttons disabled. While
  // a set is being cleared its caller sets the buttons and then starts the next one.
  if (!limpiando_) IniciaSETAutomatico();
}

void PanelDocumentos::IniciaSETAutomatico() {
  // The number of stored consultations is tested here too, although IniciaNuevoSET does it again:
  // there a missing one brings up a message, which would be out of place when nobody pressed a
  // button. A set in progress is left untouched.
  if (SETenCurso() || ficha_.FGHfechas->Rows() < 2) return;
  plat::Filas f;
  if (!leeParametros(f)) return;
  // The setting is checked again because this method is public and can be called without passing
  // through AjustaImpresion.
  if (f.vacia() || f.texto(QStringLiteral("setpar_nuevo_set_automatico")) != QLatin1String("SI"))
    return;
  // The same path as pressing "Consulta", so an automatic set is dated by the consultation shown,
  // not by today.
  BOnuevoSET_Click();
}

// ---- Exam and imaging grids, and the lists ---------------------------------------------------

namespace {

// Cutting down to one row drops the old exams and keeps the header. Column 0 has no width; the
// name goes in column 1 and the mark in column 2, which are the columns the issuing code reads, so
// they cannot be rearranged here alone.
void armaGrillaExamenes(plat::FlexGrid* g) {
  g->setRows(1);
  g->setCols(3);
  g->setColWidth(0, 0);
  g->setColWidth(1, 7000);
  g->setColWidth(2, 1200);
  g->setTitulos({QStringLiteral("NOMBRE DEL EXÁMEN"), QStringLiteral("SI/NO")});
}

// Row k of the list into row k of the grid (the grid grows one row per name).
void llenaGrillaExamenes(plat::FlexGrid* g, const plat::Filas& f, const QString& columna) {
  // Expects a grid with just its header, as left by armaGrillaExamenes. With three names it grows
  // from 1 to 4 rows, record 0 going to row 1 and record 2 to row 3; on a grid still holding rows,
  // the names would overwrite the first ones and leave empty rows at the end. Each begins as "NO",
  // so nothing is issued until it is marked.
  for (int k = 1; k <= f.size(); ++k) {
    g->setRows(g->Rows() + 1);
    g->setTexto(k, 1, f.texto(k - 1, columna));
    g->setTexto(k, 2, QStringLiteral("NO"));
  }
}

}  // namespace

void PanelDocumentos::ArmaGrillaExaSET() { armaGrillaExamenes(FGexaSET); }

void PanelDocumentos::ArmaGrillaEvalSET() { armaGrillaExamenes(FGevalSET); }

// When the reading fails the grid is left as it was, which within IniciaNuevoSET means with its
// header alone.
void PanelDocumentos::LlenaGrillaExaSET() {
  plat::Filas f;
  if (!ConReintento([&] { f = DocumentosBD::Examenes(login()); }, Transaccion::Ninguna)) return;
  llenaGrillaExamenes(FGexaSET, f, QStringLiteral("setexa_nombre"));
}

void PanelDocumentos::LlenaGrillaEvalSET() {
  plat::Filas f;
  if (!ConReintento([&] { f = DocumentosBD::Evaluaciones(login()); }, Transaccion::Ninguna)) return;
  llenaGrillaExamenes(FGevalSET, f, QStringLiteral("seteva_nombre"));
}

// Refills each list and leaves it without a choice, which the issuing code recognises by an empty
// currentText. With the blank entry first, that entry becomes the current one, and the doctor can
// go back to it to undo a choice; without it, the index is set to -1.
void PanelDocumentos::llenaLista(const QVector<QComboBox*>& destinos, const QStringList& nombres,
                                 bool vacioPrimero) {
  for (QComboBox* c : destinos) {
    c->clear();
    if (vacioPrimero) c->addItem(QString());
    c->addItems(nombres);
    // Nothing is chosen until the doctor chooses (a filled list picks no entry by itself).
    if (!vacioPrimero) c->setCurrentIndex(-1);
  }
}

namespace {

// The names of a list, a null one as an empty entry; the message when there are none.
QStringList nombres(plat::Filas (*lectura)(const QString&), const QString& columna,
                    const QString& mensajeSiVacia, bool* leida) {
  plat::Filas f;
  *leida = ConReintento([&] { f = lectura(login()); }, Transaccion::Ninguna);
  // A failed reading and a list without entries both return no names, so leida tells them apart:
  // after a failure the caller keeps its boxes as they are, while an empty list still clears them.
  if (!*leida) return {};
  // Posologies and deadlines pass no message, so an empty list of either goes unannounced.
  if (f.vacia() && !mensajeSiVacia.isEmpty()) aviso(mensajeSiVacia);
  QStringList r;
  for (int i = 0; i < f.size(); ++i) r << f.texto(i, columna);
  return r;
}

}  // namespace

// The surgery and clinic lists have no blank entry, so once a surgery is picked the list itself
// offers no way back to none.
void PanelDocumentos::LlenaCirugias() {
  bool leida = false;
  const QStringList n =
      nombres(&DocumentosBD::Cirugias, QStringLiteral("setcir_nombre"), kSinCirugias, &leida);
  if (leida) llenaLista({CBcirugiaSET}, n, false);
}

void PanelDocumentos::LlenaClinicas() {
  bool leida = false;
  const QStringList n =
      nombres(&DocumentosBD::Clinicas, QStringLiteral("setcli_nombre"), kSinClinicas, &leida);
  if (leida) llenaLista({CBclinicaSET}, n, false);
}

// One reading serves the three prescription lines, all offering the same names.
void PanelDocumentos::LlenaMedicamentos() {
  bool leida = false;
  const QStringList n = nombres(&DocumentosBD::Medicamentos, QStringLiteral("setmed_nombre"),
                                kSinMedicamentos, &leida);
  if (leida) llenaLista(CBmedSET, n, true);
}

void PanelDocumentos::Llenaposologia() {
  bool leida = false;
  const QStringList n =
      nombres(&DocumentosBD::Posologias, QStringLiteral("setpos_nombre"), QString(), &leida);
  if (leida) llenaLista(CBposologiaSET, n, true);
}

void PanelDocumentos::LlenaPlazo() {
  bool leida = false;
  const QStringList n =
      nombres(&DocumentosBD::Plazos, QStringLiteral("setpla_plazo"), QString(), &leida);
  if (leida) llenaLista(CBplazoSET, n, true);
}

}  // namespace tv
