/*
 * Lays out the GES notice as a printable sheet, fills it from the open FRconstanciaGES form and
 * prints it. The constructor builds the whole page once, with empty value labels placed beside
 * fixed captions. Form_Load then copies the form's texts and turns its check boxes into "X" marks.
 * Printing takes the Hoja widget as it stands on screen, so what the labels show is what reaches
 * the paper, and a successful print is entered in the record's log.
 */
#include "documents/FRimprimirGES.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comunes/Conexion.h"
#include "comunes/ImprimeVentana.h"
#include "comunes/LogFicha.h"
#include "documents/FRconstanciaGES.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"

namespace tv {
namespace {

// Makes a wrapping label. A size of 0 keeps the default font size; the label has no parent until a
// layout takes it in.
QLabel* texto(const QString& t, bool negrita = false, int puntos = 0) {
  auto* l = new QLabel(t);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setBold(negrita);
  if (puntos > 0) f.setPointSize(puntos);
  l->setFont(f);
  return l;
}

QLabel* seccion(const QString& t) { return texto(t, true, 11); }

// A caption and its value in one row.
QHBoxLayout* par(std::initializer_list<std::pair<QString, QLabel*>> pares) {
  // The row starts without a parent, so the caller must add it to another layout, which then owns
  // it.
  auto* h = new QHBoxLayout;
  for (const auto& [titulo, valor] : pares) {
    // The caption on one line; the value takes the rest and wraps.
    QLabel* t = texto(titulo, true);
    t->setWordWrap(false);
    h->addWidget(t);
    // A small fixed minimum lets a long value shrink and wrap instead of widening the sheet, and
    // keeps some room for an empty one.
    valor->setMinimumWidth(20);
    h->addWidget(valor, 1);
  }
  return h;
}

// A ticked box becomes "X" and an unticked one an empty text, so loading again also clears old
// marks.
QString marca(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("X") : QString(); }

// Serves both as the rule between sections and as the line to sign on.
QFrame* linea() {
  auto* l = new QFrame;
  l->setFrameShape(QFrame::HLine);
  return l;
}

}  // namespace

QString FRimprimirGES::TextoConstancia() {
  return QStringLiteral(
      "Tomo conocimiento que tengo derecho a acceder a las garantías Explícitas en Salud, en la "
      "medida que me atienda en la red de Prestadores que asigne el Fonasa o la Isapre, según  "
      "corresponda.");
}

QString FRimprimirGES::TextoImportante() {
  return QStringLiteral(
      "Importante: Tenga presente que si no cumplen las garantías usted puede reclamar ante "
      "Fonasa o la Isapre, según corresponda.  Si la respuesta no es satisfactoria, usted puede "
      "recurrir en segunda instancia a la Superintendencia de Salud.");
}

FRimprimirGES::FRimprimirGES(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Formulario de constancia información paciente GES"));
  construye();
  connect(BOimprimir, &QPushButton::clicked, this, &FRimprimirGES::BOimprimir_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRimprimirGES::BOsalir_Click);
}

// Builds the page from top to bottom in one vertical layout on Hoja, then puts Hoja in a scroll
// area that fills the window. Sizes are taken last, because they depend on the finished layout.
void FRimprimirGES::construye() {
  // A sheet of paper: black on white, whatever the user's colours.
  Hoja->setAutoFillBackground(true);
  QPalette p = Hoja->palette();
  p.setColor(QPalette::Window, Qt::white);
  p.setColor(QPalette::WindowText, Qt::black);
  Hoja->setPalette(p);
  kit::boton(BOimprimir, QStringLiteral("Imprimir"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  // This runs before the captions are created, so it reaches only the labels the window already
  // has. Moved to the end, it would also wrap the captions that must stay on one line.
  for (QLabel* l : findChildren<QLabel*>()) l->setWordWrap(true);

  auto* titulo = new QVBoxLayout;
  titulo->addWidget(
      texto(QStringLiteral("Formulario de constancia información paciente GES"), true, 14));
  titulo->addWidget(texto(QStringLiteral("(Artículo 24°, Ley 19.966)")));
  auto* cabecera = new QHBoxLayout;
  cabecera->addLayout(titulo, 1);
  // The buttons sit on the sheet itself, so printing has to be told to leave them out.
  cabecera->addWidget(BOimprimir, 0, Qt::AlignTop);
  cabecera->addWidget(BOsalir, 0, Qt::AlignTop);

  auto* area = new QScrollArea;
  // The sheet follows the window's width when it is enlarged, but never goes below its own
  // minimum.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto* fuera = new QVBoxLayout(this);
  fuera->setContentsMargins(0, 0, 0, 0);
  fuera->addWidget(area);
  auto* v = new QVBoxLayout(Hoja);
  v->setSpacing(4);
  v->addLayout(cabecera);
  v->addWidget(seccion(QStringLiteral("Datos del prestador")));
  v->addLayout(par(
      {{QStringLiteral("Institución (Hospital, Clínica, Consultorio, etc.):"), LBnombreCentro}}));
  v->addLayout(par({{QStringLiteral("Dirección:"), LBdireccionCentro},
                    {QStringLiteral("Ciudad:"), LBciudadCentro}}));
  v->addLayout(par({{QStringLiteral("Nombre persona que notifica:"), LBnombreProfesional}}));
  v->addLayout(par({{QStringLiteral("RUN:"), LBrutProfesional}}));
  v->addWidget(linea());
  v->addWidget(seccion(QStringLiteral("Antecedentes del/la paciente")));
  v->addLayout(par({{QStringLiteral("Nombre legal:"), LBnombrePaciente}}));
  v->addLayout(par({{QStringLiteral("Nombre social:"), LBnombreSocial}}));
  // This row is put together by hand because "Previsión:" is a heading with no value of its own,
  // followed by two pairs. The row built by par is extended with that heading and a nested row.
  auto* run = par({{QStringLiteral("RUN:"), LBrutPaciente}});
  run->addWidget(texto(QStringLiteral("Previsión:"), true));
  run->addLayout(
      par({{QStringLiteral("Fonasa:"), LBfonasa}, {QStringLiteral("Isapre:"), LBisapre}}));
  v->addLayout(run);
  v->addLayout(par({{QStringLiteral("Dirección:"), LBdireccionPaciente},
                    {QStringLiteral("Comuna:"), LBcomunaPaciente}}));
  v->addLayout(par({{QStringLiteral("Región:"), LBregionPaciente},
                    {QStringLiteral("Teléfono:"), LBtelefonoPaciente},
                    {QStringLiteral("Correo electrónico:"), LBemailPaciente}}));
  v->addWidget(linea());
  v->addWidget(seccion(QStringLiteral("Información Médica")));
  v->addLayout(par({{QStringLiteral("Problema de Salud GES:"), LBproblemaDeSaludGES}}));
  v->addLayout(par({{QStringLiteral("Confirmación:"), LBconfirmacionGES}}));
  v->addLayout(par(
      {{QStringLiteral("Problema de salud GES Oncológico:"), LBproblemaDeSaludGESoncologiico}}));
  v->addLayout(par({{QStringLiteral("Sospecha"), LBsospechaGESoncologico},
                    {QStringLiteral("Confirmación"), LBconfirmacionGESoncologico},
                    {QStringLiteral("Etapificación"), LBetapificacionGESoncologico},
                    {QStringLiteral("Tratamiento"), LBtratamientoGESoncologico},
                    {QStringLiteral("Seguimiento"), LBseguimientoGESoncologico},
                    {QStringLiteral("Rehabilitación"), LBrehabilitacionGESoncologico}}));
  // "Tipo de atención" has no value, but par uses each value pointer without a check, so an empty
  // label stands in and a null would crash.
  v->addLayout(par({{QStringLiteral("Tipo de atención"), new QLabel},
                    {QStringLiteral("Presencial"), LBatencionPresencial},
                    {QStringLiteral("Teleconsulta"), LBteleconsulta}}));
  auto* constancia = new QHBoxLayout;
  constancia->addWidget(texto(QStringLiteral("Constancia:"), true), 0, Qt::AlignTop);
  constancia->addWidget(texto(TextoConstancia()), 1);
  v->addLayout(constancia);
  v->addLayout(
      par({{QStringLiteral("Fecha y hora de notificación:"), LBfechaYhoraDeNotificacion}}));
  // Blank height above the lines, for the signatures.
  v->addSpacing(36);
  // Columns 0 and 2 hold the two signatures and share the width equally; column 1 is an empty gap
  // at least 40 pixels wide.
  auto* firmas = new QGridLayout;
  firmas->addWidget(linea(), 0, 0);
  firmas->addWidget(linea(), 0, 2);
  // Each caption on one line under its signature.
  firmas->addWidget(new QLabel(QStringLiteral("Informé Problema Salud GES")), 1, 0,
                    Qt::AlignHCenter);
  firmas->addWidget(new QLabel(QStringLiteral("Tomé conocimiento*")), 1, 2, Qt::AlignHCenter);
  firmas->setColumnStretch(0, 1);
  firmas->setColumnStretch(2, 1);
  firmas->setColumnMinimumWidth(1, 40);
  v->addLayout(firmas);
  v->addWidget(texto(QStringLiteral(
      "En la modalidad de TELECONSULTA, en ausencia de la firma o huella, se registrará el medio "
      "a través del cual el/la paciente o su representante tomó conocimiento:")));
  // These two marks record how the patient was told when there is no signature.
  v->addLayout(par({{QStringLiteral("Correo electrónico"), LBnotificoXcorreoElectronico},
                    {QStringLiteral("Carta certificada"), LBnotificoXcartaCertificada}}));
  v->addWidget(texto(QStringLiteral(
      "En caso que la persona que tomó conocimiento no sea el/la paciente, identificar:")));
  v->addLayout(par({{QStringLiteral("Nombre"), LBnombreOtraPersona},
                    {QStringLiteral("RUN"), LBrunOtraPersona}}));
  v->addLayout(par({{QStringLiteral("Teléfono"), LBtelefonoOtraPersona},
                    {QStringLiteral("Correo electrónico"), LBcorreoElectronicoOtraPersona}}));
  v->addWidget(linea());
  v->addWidget(texto(TextoImportante()));
  // Takes up spare height at the bottom, so the rows stay together when the window is taller than
  // the page.
  v->addStretch(1);
  // The layout is complete before the sheet is handed over; the scroll area becomes its parent.
  area->setWidget(Hoja);
  // The sheet's whole width, with room for the vertical scroll bar; its height scrolls.
  Hoja->setMinimumWidth(Hoja->sizeHint().width());
  area->setMinimumWidth(Hoja->minimumWidth() + area->verticalScrollBar()->sizeHint().width() +
                        2 * area->frameWidth());
  // The window opens at the height of the sheet but at most 700 pixels: a sheet of 1100 opens at
  // 700 and scrolls, one of 600 opens at 600.
  resize(area->minimumWidth(), qMin(Hoja->sizeHint().height(), 700));
}

void FRimprimirGES::Form_Load() {
  // The values are copied once, at loading. Later edits in the form do not reach this sheet until
  // it is loaded again. With no form open, the method leaves the labels untouched.
  const FRconstanciaGES* c = plat::Ventanas::existente<FRconstanciaGES>();
  if (!c) return;
  LBnombreCentro->setText(c->LBnombreCentro->text());
  LBdireccionCentro->setText(c->LBdireccionCentro->text());
  LBciudadCentro->setText(c->LBciudadCentro->text());
  // The person who notifies in the form is the one printed under the provider's details, with the
  // RUN taken from the same place.
  LBnombreProfesional->setText(c->LBnombrePersonaNotifica->text());
  LBrutProfesional->setText(c->LBrunNotifica->text());
  LBnombrePaciente->setText(c->LBnombrePaciente->text());
  LBnombreSocial->setText(c->LBnombreSocial->text());
  LBrutPaciente->setText(c->LBrunPaciente->text());
  // One option button decides both marks, so exactly one of the two is set: whatever is not Fonasa
  // is marked as Isapre.
  const bool fonasa = c->OPfonasa->isChecked();
  LBfonasa->setText(fonasa ? QStringLiteral("X") : QString());
  LBisapre->setText(fonasa ? QString() : QStringLiteral("X"));
  LBdireccionPaciente->setText(c->LBdireccionPaciente->text());
  LBcomunaPaciente->setText(c->LBcomunaPaciente->text());
  LBregionPaciente->setText(c->LBregion->text());
  LBtelefonoPaciente->setText(c->LBtelefonoPaciente->text());
  LBemailPaciente->setText(c->LBcorreoElectronicoPaciente->text());
  LBproblemaDeSaludGES->setText(c->TXproblemaDeSaludGES->text());
  // From here on, check boxes pass through marca, while written fields are copied as they are.
  LBconfirmacionGES->setText(marca(c->CHconfirmacion));
  LBproblemaDeSaludGESoncologiico->setText(c->TXproblemaDeSaludGESoncologico->text());
  LBsospechaGESoncologico->setText(marca(c->CHsospechaOnco));
  LBconfirmacionGESoncologico->setText(marca(c->CHconfirmacionOnco));
  LBetapificacionGESoncologico->setText(marca(c->CHetapificacionOnco));
  LBtratamientoGESoncologico->setText(marca(c->CHtratamientoOnco));
  LBseguimientoGESoncologico->setText(marca(c->CHseguimientoOnco));
  LBrehabilitacionGESoncologico->setText(marca(c->CHrehabilitacionOnco));
  LBatencionPresencial->setText(marca(c->CHpresencial));
  LBteleconsulta->setText(marca(c->CHteleconsulta));
  LBfechaYhoraDeNotificacion->setText(c->TXfechaYhoraDeNotificacion->text());
  LBnotificoXcorreoElectronico->setText(marca(c->CHcorreoElectronicoNoti));
  LBnotificoXcartaCertificada->setText(marca(c->CHcartaCertificadaNoti));
  // The other person's details are copied even when blank, which leaves empty spaces on the paper.
  LBnombreOtraPersona->setText(c->TXnombreOtraPersona->text());
  LBtelefonoOtraPersona->setText(c->TXtelefonoOtraPersona->text());
  LBcorreoElectronicoOtraPersona->setText(c->TXcorreoElectronicoOtraPersona->text());
  LBrunOtraPersona->setText(c->TXrutOtraPersona->text());
}

void FRimprimirGES::BOimprimir_Click() {
  // The buttons never reach the paper and always come back.
  try {
    // pdf_ takes the result only when printing succeeds; after an error it keeps its earlier
    // value.
    pdf_ = ImprimeVentana(Hoja, {BOimprimir, BOsalir});
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
    // Leaving here keeps a failed print out of the log.
    return;
  }
  // The log entry is written after printing and apart from it, so trouble with the database at
  // this point does not undo the print.
  ConReintento([] { GrabaLogFicha(QStringLiteral("IMPRIME CONSTANCIA GES")); });
}

void FRimprimirGES::BOsalir_Click() { Unload(); }

}  // namespace tv
