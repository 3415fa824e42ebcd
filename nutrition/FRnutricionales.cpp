/*
 * Lays out, loads, shows and saves the nutritional measurements of the patient whose record window
 * is open. The constructor builds the frames and connects the buttons; Form_Load fills the lists,
 * reads the stored measurements into RsMediciones_ and shows the first. The arrows and the date
 * grid only move posicion_ and leave the display to MuestraMedicion, while the two new-measurement
 * buttons empty the boxes. BOgrabar_Click gathers the boxes into one EvaluacionNutricional. The
 * orders of medidas() and codificados() tie each box to its stored column, and fecha_ holds the
 * day that a save is filed under.
 */
#include "nutrition/FRnutricionales.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include <tuple>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "nutrition/FRtablas.h"
#include "nutrition/NutricionBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/graficos/VistaDeGrafico.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

const QString kFaltanValores =
    QStringLiteral("REVISE LA INFORMACIÓN !, FALTAN VALORES POR INDICAR");

using Fila = std::tuple<QString, QComboBox*, QString>;

// Rows of caption, box and unit inside a frame, with its "Comparar" button at the foot. The
// unit captions are kept in the arrays the window names them by.
void llenaMarco(QGroupBox* marco, const QList<Fila>& filas, QPushButton* comparar,
                QVector<QLabel*>& unidades, QLabel** litros) {
  auto* g = new QGridLayout(marco);
  g->setContentsMargins(4, 2, 4, 2);
  g->setVerticalSpacing(2);
  for (int i = 0; i < filas.size(); ++i) {
    // The accessible name drops the last character of the caption, its colon: "Peso:" is announced
    // as "Peso". A caption without a closing colon would lose a letter.
    const auto& [titulo, caja, unidad] = filas[i];
    g->addWidget(kit::etiqueta(titulo), i, 0);
    // The box's name for screen readers.
    caja->setAccessibleName(titulo.chopped(1));
    g->addWidget(caja, i, 1);
    if (unidad.isEmpty()) continue;
    auto* l =
        kit::crea<QLabel>(marco, unidad == QLatin1String("(Litros)") ? QStringLiteral("Label28")
                                                                     : QStringLiteral("Label29"));
    l->setText(unidad);
    g->addWidget(l, i, 2);
    // The litres caption goes to its own pointer and the others are appended to the shared array.
    // A frame with no litres row leaves the pointer as it was, so the later calls do not disturb
    // it.
    if (unidad == QLatin1String("(Litros)"))
      *litros = l;
    else
      unidades << l;
  }
  g->setColumnStretch(1, 1);
  // The empty row after the last box takes the spare height, which packs the boxes at the top and
  // pushes the button to the foot. With seven boxes in rows 0 to 6, row 7 stretches and row 8
  // holds the button.
  g->setRowStretch(filas.size(), 1);
  g->addWidget(kit::boton(comparar, QStringLiteral("Comparar")), filas.size() + 1, 0, 1, 3,
               Qt::AlignRight);
}

}  // namespace

FRnutricionales::FRnutricionales(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("ANTECEDENTES NUTRICIONALES DE LA CONSULTA"));
  construye();
  conecta();
}

// The order is a contract: box i is read from column i of NutricionBD::ColumnasMedidas() and saved
// as medidas[i]. Moving or inserting a box here without the same change there would put values
// under the wrong measurement. CBagua comes last although it is shown among the habits, because it
// takes a typed value and not a code.
QVector<QComboBox*> FRnutricionales::medidas() const {
  return {CBpeso,
          CBestatura,
          CBimc,
          CBpesoHabitual,
          CBpesoMinimoAceptable,
          CBpesoIdeal,
          CBpesoMaximoAceptable,
          CBcircunferenciaDeCintura,
          CBcircunferenciaBraquial,
          CBpliegueBicipital,
          CBpliegueTricipital,
          CBpliegueSubEscapular,
          CBpliegueSuprailiaco,
          CBagua};
}

// The counterpart of medidas() for boxes that store a code, under the same rule: position i
// matches NutricionBD::ColumnasCodigos()[i] on reading and codigos[i] on saving.
QVector<plat::ComboCodigo*> FRnutricionales::codificados() const {
  return {CBalcohol,  CBtabaco,  CBalergia,   CBdigestion, CBactividad, CBfrutas,
          CBverduras, CBlacteos, CBlegumbres, CBcarnes,    CBembutidos, CBazucar};
}

// Only builds widgets; the lists stay empty until Form_Load. The order of the llenaMarco calls
// fixes the indexes that each call adds to Label29: first the six units of "Datos", then the six
// of "Antropometría". The other two frames add none.
void FRnutricionales::construye() {
  // Measurements are picked from their list or typed over it; habits and food groups are
  // picked only, since what they store is the code of a list entry.
  for (QComboBox* c : medidas()) {
    kit::escribible(c);
    plat::fijaAncho(c, 1300);
  }
  const QString kilos = QStringLiteral("(Kilos)"), cms = QStringLiteral("(cms.)");
  llenaMarco(kit::marco(Frame1, QStringLiteral("Datos:")),
             {{QStringLiteral("Peso:"), CBpeso, kilos},
              {QStringLiteral("Estatura:"), CBestatura, cms},
              {QStringLiteral("IMC:"), CBimc, {}},
              {QStringLiteral("Peso habitual:"), CBpesoHabitual, kilos},
              {QStringLiteral("Peso mínimo aceptable:"), CBpesoMinimoAceptable, kilos},
              {QStringLiteral("Peso ideal:"), CBpesoIdeal, kilos},
              {QStringLiteral("Peso máximo aceptable:"), CBpesoMaximoAceptable, kilos}},
             BOcompararDatos, Label29, &Label28);
  llenaMarco(kit::marco(Frame3, QStringLiteral("Antropometría:")),
             {{QStringLiteral("Circunferencia de Cintura:"), CBcircunferenciaDeCintura, cms},
              {QStringLiteral("Circunferencia Braquial:"), CBcircunferenciaBraquial, cms},
              {QStringLiteral("Pliegue Bicipital:"), CBpliegueBicipital, cms},
              {QStringLiteral("Pliegue Tricipital:"), CBpliegueTricipital, cms},
              {QStringLiteral("Pliegue SubEscapular:"), CBpliegueSubEscapular, cms},
              {QStringLiteral("Pliegue Suprailiaco:"), CBpliegueSuprailiaco, cms}},
             BOcompararAntropometria, Label29, &Label28);
  llenaMarco(kit::marco(Frame2, QStringLiteral("Hábitos:")),
             {{QStringLiteral("Alcohol:"), CBalcohol, {}},
              {QStringLiteral("Tabaco:"), CBtabaco, {}},
              {QStringLiteral("Agua:"), CBagua, QStringLiteral("(Litros)")},
              {QStringLiteral("Alergia:"), CBalergia, {}},
              {QStringLiteral("Digestión:"), CBdigestion, {}},
              {QStringLiteral("Actividad:"), CBactividad, {}}},
             BOcompararHabitos, Label29, &Label28);
  llenaMarco(kit::marco(Frame4, QStringLiteral("Alimentación:")),
             {{QStringLiteral("Frutas:"), CBfrutas, {}},
              {QStringLiteral("Verduras:"), CBverduras, {}},
              {QStringLiteral("Lácteos:"), CBlacteos, {}},
              {QStringLiteral("Legumbres:"), CBlegumbres, {}},
              {QStringLiteral("Carnes:"), CBcarnes, {}},
              {QStringLiteral("Embutidos:"), CBembutidos, {}},
              {QStringLiteral("Azúcar:"), CBazucar, {}}},
             BOcompararAlimentacion, Label29, &Label28);

  kit::etiqueta(LBnombre, QStringLiteral("Nombre Paciente:"));
  kit::etiqueta(LBfechaConsulta, QStringLiteral("Fecha y Hora Consulta:"));
  auto* cabecera = new QHBoxLayout;
  cabecera->addWidget(kit::etiqueta(QStringLiteral("Paciente:")));
  cabecera->addWidget(LBnombre, 1);
  cabecera->addWidget(LBrda);
  cabecera->addSpacing(12);
  cabecera->addWidget(kit::etiqueta(QStringLiteral("Fecha medición:")));
  cabecera->addWidget(LBfechaConsulta);

  BOizquierda->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  // In a dialog Qt makes push buttons auto-default, so Enter could press a focused arrow and step
  // to another measurement. Both arrows give that up.
  BOizquierda->setAutoDefault(false);
  BOizquierda->setToolTip(QStringLiteral("Medición más reciente"));
  BOderecha->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  BOderecha->setAutoDefault(false);
  BOderecha->setToolTip(QStringLiteral("Medición anterior"));
  kit::boton(BOnuevo, QStringLiteral("Nueva Medición del Día"));
  kit::boton(BOnuevo1, QStringLiteral("Nueva Medición Consulta"));
  auto* fechas = new QGridLayout(kit::marco(FrameFechas, QStringLiteral("Mediciones:")));
  fechas->setContentsMargins(4, 2, 4, 2);
  // The date grid spans four rows beside the buttons. The fourth row holds no button and takes the
  // spare height, so the arrows and the two buttons stay together at the top.
  fechas->addWidget(FGfechas, 0, 0, 4, 1);
  fechas->addLayout(kit::filaDeBotones({BOizquierda, BOderecha}, false), 0, 1);
  fechas->addWidget(BOnuevo, 1, 1);
  fechas->addWidget(BOnuevo1, 2, 1);
  fechas->setRowStretch(3, 1);
  plat::fijaAlto(FGfechas, 2200);

  MSChart1->setRenderHint(QPainter::Antialiasing);
  plat::sinActivacion(MSChart1);
  MSChart1->chart()->setAnimationOptions(QChart::NoAnimation);
  // A twip is 1/1440 of an inch: at 96 dots per inch, 7800 by 4200 twips come to 520 by 280
  // pixels.
  MSChart1->setMinimumSize(plat::twips(7800), plat::twips(4200));

  auto* izquierda = new QGridLayout;
  izquierda->addWidget(Frame1, 0, 0);
  izquierda->addWidget(Frame2, 0, 1);
  izquierda->addWidget(Frame3, 1, 0);
  izquierda->addWidget(Frame4, 1, 1);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(FrameFechas);
  derecha->addWidget(MSChart1, 1);
  auto* medio = new QHBoxLayout;
  medio->addLayout(izquierda);
  medio->addLayout(derecha, 1);

  kit::boton(BOparametros, QStringLiteral("Parámetros"));
  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOcancelar, QStringLiteral("&Cancelar"));
  auto* pie = kit::filaDeBotones({BOgrabar, BOcancelar});
  pie->insertWidget(0, BOparametros);

  auto* v = new QVBoxLayout(this);
  v->addLayout(cabecera);
  v->addLayout(medio, 1);
  v->addLayout(pie);
}

// Each button is paired with a member function that takes no arguments; Qt drops the checked flag
// that clicked carries. A new button needs only a new pair here.
void FRnutricionales::conecta() {
  const QList<QPair<QPushButton*, void (FRnutricionales::*)()>> acciones = {
      {BOnuevo, &FRnutricionales::BOnuevo_Click},
      {BOnuevo1, &FRnutricionales::BOnuevo1_Click},
      {BOizquierda, &FRnutricionales::BOizquierda_Click},
      {BOderecha, &FRnutricionales::BOderecha_Click},
      {BOcompararDatos, &FRnutricionales::BOcompararDatos_Click},
      {BOcompararHabitos, &FRnutricionales::BOcompararHabitos_Click},
      {BOcompararAntropometria, &FRnutricionales::BOcompararAntropometria_Click},
      {BOcompararAlimentacion, &FRnutricionales::BOcompararAlimentacion_Click},
      {BOparametros, &FRnutricionales::BOparametros_Click},
      {BOgrabar, &FRnutricionales::BOgrabar_Click},
      {BOcancelar, &FRnutricionales::BOcancelar_Click},
  };
  for (const auto& [boton, accion] : acciones) connect(boton, &QPushButton::clicked, this, accion);
  connect(FGfechas, &QTableWidget::cellClicked, this, [this] { FGfechas_Click(); });
}

// Looked up at each use and not kept, since the record window can be closed while this one is
// open. The result may be null, and callers test it before use.
FRfichaMedica2024* FRnutricionales::ficha() const {
  return plat::Ventanas::existente<FRfichaMedica2024>();
}

// The order matters: the lists must be filled before MuestraMedicion searches them, and the
// measurements must be read before the date grid is written. A read that fails ends the load
// there, leaving the later parts unfilled.
void FRnutricionales::Form_Load() {
  if (!ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  const Sesion& s = sesion();
  LBrda->setText(s.ingreso.red);
  plat::Filas valores, frecuencias, oh, tabaco, alergias, digestion, actividad;
  // The block assigns each result, so running it again replaces what was read and adds no
  // duplicates. The boxes are filled only once all seven reads have succeeded.
  if (!ConReintento(
          [&] {
            valores = NutricionBD::ValoresDeMedidas(s.ingreso.red);
            frecuencias = NutricionBD::FrecuenciasDeConsumo(s.ingreso.red);
            oh = NutricionBD::ConsumoOH();
            tabaco = NutricionBD::Tabaco();
            alergias = NutricionBD::Alergias();
            digestion = NutricionBD::Digestion(s.ingreso.red);
            actividad = NutricionBD::Actividad(s.ingreso.red);
          },
          Transaccion::Ninguna))
    return;
  LlenaMedidas(valores);
  auto llena = [](plat::ComboCodigo* c, const plat::Filas& filas) {
    for (const QSqlRecord& f : filas)
      c->agrega(f.value(QStringLiteral("nombre")).toString(), f.value(QStringLiteral("codigo")));
    // Adding to an empty combo box normally selects its first entry. Going back to no selection
    // keeps that entry from passing for an answer in the blank check of BOgrabar_Click.
    c->setCurrentIndex(-1);
  };
  for (plat::ComboCodigo* c :
       {CBfrutas, CBverduras, CBlacteos, CBlegumbres, CBcarnes, CBembutidos, CBazucar})
    llena(c, frecuencias);
  llena(CBalcohol, oh);
  llena(CBtabaco, tabaco);
  llena(CBalergia, alergias);
  llena(CBdigestion, digestion);
  llena(CBactividad, actividad);
  // Room for the longest entry from the start: choosing one never widens the window.
  for (plat::ComboCodigo* c : codificados()) {
    int ancho = plat::tamanoParaTexto(c, QString()).width();
    for (int i = 0; i < c->count(); ++i)
      ancho = qMax(ancho, plat::tamanoParaTexto(c, c->itemText(i)).width());
    c->setMinimumWidth(ancho);
  }

  FRfichaMedica2024* f = ficha();
  LBnombre->setText(f ? f->TXnombre->text() : QString());
  const QDateTime consulta = f ? f->ConsultaActual() : QDateTime();
  // This is the starting date, with the time of the consultation if the record is open. When there
  // are stored measurements, MuestraMedicion below replaces it with the date of the first one.
  if (f)
    muestraFecha(consulta.date(), consulta.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  else
    muestraFecha(QDate::currentDate(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
  const qint64 numeroFicha = f ? f->NumeroFicha() : 0;
  if (!ConReintento([&] { RsMediciones_ = NutricionBD::Mediciones(numeroFicha); },
                    Transaccion::Ninguna))
    return;
  PreparaFechas();
  // The result counts from 0 and the grid's dates from 1, under the heading. Each pass adds a row
  // to the two set by PreparaFechas, so three measurements give five rows: the heading, the dates
  // in rows 1 to 3 and an empty row 4.
  for (int n = 1; n <= RsMediciones_.size(); ++n) {
    FGfechas->setRows(FGfechas->Rows() + 1);
    FGfechas->setTexto(n, 1,
                       RsMediciones_.valor(n - 1, QStringLiteral("fecha_consulta"))
                           .toDate()
                           .toString(QStringLiteral("dd-MM-yyyy")));
  }
  posicion_ = 0;
  if (!RsMediciones_.vacia()) MuestraMedicion();
}

void FRnutricionales::PreparaFechas() {
  FGfechas->limpia();
  FGfechas->setCols(2);
  // The grid keeps one empty row under the dates, as it was designed.
  FGfechas->setRows(2);
  FGfechas->setColWidth(0, 0);
  FGfechas->setColWidth(1, 3000);
  FGfechas->setTexto(0, 1, QStringLiteral("FECHA MEDICIÓN"));
}

// Shares one list of values among all the measurement boxes, each taking those within its own
// limits, which are exclusive. "62,5" is rewritten as "62.5" and goes to the weights, height, IMC,
// circumferences and skinfolds but not to water, which stops below 26. "170" goes only to the
// weights, height and circumferences.
void FRnutricionales::LlenaMedidas(const plat::Filas& valores) {
  const QVector<QComboBox*> pesos = {CBpeso, CBpesoHabitual, CBpesoMinimoAceptable, CBpesoIdeal,
                                     CBpesoMaximoAceptable};
  const QVector<QComboBox*> pliegues = {CBpliegueBicipital, CBpliegueTricipital,
                                        CBpliegueSubEscapular, CBpliegueSuprailiaco};
  for (const QSqlRecord& fila : valores) {
    const QString s = fila.value(0).toString().replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = ValorNumerico(s);
    if (v > 0 && v < 301)
      for (QComboBox* c : pesos) c->addItem(s);
    if (v > 20 && v < 250) CBestatura->addItem(s);
    if (v > 5 && v < 151) CBimc->addItem(s);
    if (v > 10 && v < 400) {
      CBcircunferenciaDeCintura->addItem(s);
      CBcircunferenciaBraquial->addItem(s);
    }
    if (v < 100)
      for (QComboBox* c : pliegues) c->addItem(s);
    if (v < 26) CBagua->addItem(s);
  }
  for (QComboBox* c : medidas()) c->setCurrentIndex(-1);
}

// Shows the measurement at posicion_ and moves fecha_ to its day, so a save made afterwards is
// filed under that day. A position outside the result changes nothing on screen.
void FRnutricionales::MuestraMedicion() {
  if (posicion_ < 0 || posicion_ >= RsMediciones_.size()) return;
  const int r = posicion_;
  muestraFecha(RsMediciones_.valor(r, QStringLiteral("fecha_consulta")).toDate());
  // A stored value no longer in its list (changed in the lists' editor, or typed) is shown
  // as stored; the search ends at the list's end.
  const QVector<QComboBox*> cajas = medidas();
  for (int i = 0; i < cajas.size(); ++i) {
    const QString valor = RsMediciones_.texto(r, NutricionBD::ColumnasMedidas()[i]);
    const int k = cajas[i]->findText(valor, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The index is set before the text, because selecting no entry empties an editable box. The
    // match is exact: a stored "62,5" does not find the list's "62.5" and is written in as it
    // stands.
    cajas[i]->setCurrentIndex(k);
    if (k < 0) cajas[i]->setEditText(valor);
  }
  const QVector<plat::ComboCodigo*> codigos = codificados();
  for (int i = 0; i < codigos.size(); ++i) {
    const QVariant codigo = RsMediciones_.valor(r, NutricionBD::ColumnasCodigos()[i]);
    // The previous measurement may have left its own code as the placeholder, so it is cleared
    // before the search.
    codigos[i]->setPlaceholderText(QString());
    if (!codigos[i]->seleccionaCodigo(codigo)) {
      codigos[i]->setCurrentIndex(-1);
      // An unlisted code is visible only as a placeholder, which does not count as the box's text.
      // BOgrabar_Click therefore finds the box blank and refuses to save until an entry is chosen.
      codigos[i]->setPlaceholderText(codigo.toString());
    }
  }
}

// Empties all the boxes and disables whatever could show another measurement, since that would
// overwrite the new values and fecha_ with stored ones. No method here enables those controls
// again.
void FRnutricionales::HabilitaMedicion() {
  for (QComboBox* c : medidas()) {
    c->setCurrentIndex(-1);
    c->clearEditText();
  }
  for (plat::ComboCodigo* c : codificados()) {
    c->setPlaceholderText(QString());
    c->setCurrentIndex(-1);
  }
  for (QWidget* w :
       std::initializer_list<QWidget*>{BOnuevo, BOnuevo1, BOizquierda, BOderecha, FGfechas})
    w->setEnabled(false);
}

// Changes the label and fecha_ together, so the day shown is the day saved. A null text means none
// was given and the day is written by itself, as in 05-03-2024.
void FRnutricionales::muestraFecha(const QDate& dia, const QString& texto) {
  fecha_ = dia;
  LBfechaConsulta->setText(texto.isNull() ? dia.toString(QStringLiteral("dd-MM-yyyy")) : texto);
}

void FRnutricionales::BOnuevo_Click() {
  muestraFecha(QDate::currentDate());
  HabilitaMedicion();
}

// Takes the day from the record's consultation field, not from today. Without the record window
// the date stays as it was, and BOgrabar_Click will not save either.
void FRnutricionales::BOnuevo1_Click() {
  FRfichaMedica2024* f = ficha();
  if (f) muestraFecha(f->TXfechaConsulta->date());
  HabilitaMedicion();
}

// A higher position is an older measurement. The position may rest one step past either end while
// the display stays put: with three measurements it can go from 2 to 3, and the left arrow then
// returns to 2.
void FRnutricionales::BOderecha_Click() {
  if (posicion_ >= RsMediciones_.size()) return;
  ++posicion_;
  MuestraMedicion();
}

void FRnutricionales::BOizquierda_Click() {
  if (posicion_ < 0) return;
  --posicion_;
  MuestraMedicion();
}

void FRnutricionales::FGfechas_Click() {
  // Grid row n holds the date of the n-th evaluation, newest first.
  const int fila = FGfechas->Row();
  // An empty first row means that there are no measurements, and an empty clicked row is the spare
  // one under the dates. The heading has text, so it is the range check below that rejects it.
  if (FGfechas->texto(1, 1).isEmpty() || FGfechas->texto(fila, 1).isEmpty()) return;
  if (fila < 1 || fila > RsMediciones_.size()) return;
  posicion_ = fila - 1;
  MuestraMedicion();
}

void FRnutricionales::BOparametros_Click() { AbreFormulario<FRtablas>(QStringLiteral("FRtablas")); }

void FRnutricionales::BOcancelar_Click() { Unload(); }

void FRnutricionales::BOgrabar_Click() {
  // Measurements and coded boxes go through one check: a single box that is blank or holds only
  // spaces stops the save with the message, before anything is written.
  QVector<QComboBox*> todas = medidas();
  for (plat::ComboCodigo* c : codificados()) todas << c;
  for (QComboBox* c : todas)
    if (c->currentText().trimmed().isEmpty()) {
      plat::Dialogos::mensaje(kFaltanValores);
      return;
    }
  // The evaluation belongs to a consultation with an anamnesis: without one the save waits,
  // the window open, until the record has it.
  FRfichaMedica2024* f = ficha();
  if (!f || f->TXanamnesis->toPlainText().trimmed().isEmpty()) return;
  // The day shown is the key; a time shown after it is not part of it.
  EvaluacionNutricional e;
  e.fecha = fecha_;
  e.ficha = f->NumeroFicha();
  e.centro = NumeroInicial(f->LBcentroActualC->text());
  const QVector<QComboBox*> cajas = medidas();
  for (int i = 0; i < cajas.size(); ++i) e.medidas[i] = cajas[i]->currentText();
  const QVector<plat::ComboCodigo*> codigos = codificados();
  // The check above leaves no coded box without a selected entry, so each has a code to convert.
  for (int i = 0; i < codigos.size(); ++i) e.codigos[i] = codigos[i]->codigo().toLongLong();
  // The window closes only after the write succeeds; on failure it stays open with the values
  // entered. Unlike the reads, this call does not ask for Transaccion::Ninguna and takes the
  // default.
  if (!ConReintento([&] { NutricionBD::Graba(e, sesion().ingreso.gLogin); })) return;
  Unload();
}

}  // namespace tv
