/*
 * Fills a read-only card with one waiting-list row's vital signs. The constructor builds two
 * frames, and Form_Load then copies the cells of the row numbered in the session from the open
 * list window into the labels. Nothing is read from the database here, so the card shows what the
 * list's grid held when Form_Load ran.
 */
#include "waitlist/FRmuestraSignosVitales.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Sesion.h"
#include "comunes/SignosVitales.h"
#include "platform/windows/Ventanas.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

// Changes one colour role in a copy of the widget's palette, so the other roles keep their
// colours. Without the automatic fill a plain label would not paint the new background.
void fondo(QWidget* w, const QColor& color, QPalette::ColorRole rol) {
  QPalette p = w->palette();
  p.setColor(rol, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

FRmuestraSignosVitales::FRmuestraSignosVitales(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Signos Vitales a la llegada del paciente:"));
  kit::marco(FramePaciente, QStringLiteral("Nombre del paciente:"));
  auto* p = new QVBoxLayout(FramePaciente);
  p->addWidget(LBpaciente);

  kit::marco(FrameDetalle, QStringLiteral("Detalle de signos vitales"));
  auto* d = new QFormLayout(FrameDetalle);
  // Labels and titles are paired by position, so a label added to the first list needs its title
  // at the same place in the second.
  SignosVitales({LBtemperaturaAxilar, LBhgt, LBpresionArterial, LBpulso, LBsaturometria, Lbpeso,
                 LBtalla, LBimc},
                {QStringLiteral("Temperatura Axilar:"), QStringLiteral("H.G.T.:"),
                 QStringLiteral("Presión Arterial:"), QStringLiteral("Pulso:"),
                 QStringLiteral("Saturometría:"), QStringLiteral("Peso:"), QStringLiteral("Talla:"),
                 QStringLiteral("IMC:")})
      .enFormulario(d);

  kit::boton(BOaceptar, QStringLiteral("&Aceptar"));
  auto* b = kit::filaDeBotones({BOaceptar});
  auto* v = new QVBoxLayout(this);
  v->addWidget(FramePaciente);
  v->addWidget(FrameDetalle);
  v->addLayout(b);
  connect(BOaceptar, &QPushButton::clicked, this, &FRmuestraSignosVitales::BOaceptar_Click);
}

void FRmuestraSignosVitales::Form_Load() {
  // A window that is not found, or is of another type, gives a null pointer here, which hayFila
  // tests below.
  auto* lista =
      qobject_cast<FRlistaEspera*>(plat::Ventanas::busca(QStringLiteral("FRlistaEspera")));
  const std::pair<QLabel*, int> celdas[] = {
      {LBpaciente, FRlistaEspera::colNombre}, {LBtemperaturaAxilar, FRlistaEspera::colTemperatura},
      {LBhgt, FRlistaEspera::colHgt},         {LBpresionArterial, FRlistaEspera::colPresion},
      {LBpulso, FRlistaEspera::colPulso},     {LBsaturometria, FRlistaEspera::colSaturometria},
      {Lbpeso, FRlistaEspera::colPeso},       {LBtalla, FRlistaEspera::colTalla},
      {LBimc, FRlistaEspera::colImc}};
  // Row 0 is refused too: with five rows in the grid, rows 1 to 4 are accepted.
  const int fila = sesion().reserva.gFilaSignosVitales;
  // Without the list, or past its last row, the labels stay empty.
  const bool hayFila = lista && fila > 0 && fila < lista->FGHconsultas->Rows();
  for (const auto& [etiqueta, col] : celdas) {
    etiqueta->setText(hayFila ? lista->FGHconsultas->texto(fila, col) : QString());
    fondo(etiqueta, QColor(46, 49, 146), QPalette::Window);
  }
  fondo(BOaceptar, QColor(237, 30, 121), QPalette::Button);
  AplicaColores(this);
}

void FRmuestraSignosVitales::BOaceptar_Click() { close(); }

}  // namespace tv
