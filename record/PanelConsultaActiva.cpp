/*
 * Builds the panel of the active consultation: its date, time and professional, the vital signs,
 * the five texts, the BMI chart, the centre and two buttons. The constructor first prepares each
 * frame and its content, then arranges them in two columns inside FrameConsultaActiva. It only
 * builds: no consultation is loaded and no signal connected here.
 */
#include "record/PanelConsultaActiva.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/FechasGuardables.h"
#include "comunes/SignosVitales.h"
#include "platform/graficos/VistaDeGrafico.h"
#include "platform/windows/Twips.h"

namespace tv {

PanelConsultaActiva::PanelConsultaActiva(QWidget* parent) : QWidget(parent) {
  kit::marco(FrameConsultaActiva, QStringLiteral("Consulta activa:"));
  fechaGuardable(kit::fecha(TXfechaConsulta));
  TXhoraConsulta->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  kit::boton(BOordenExamenCodificada, QStringLiteral("Exámen codificado"));
  // Qt keeps a child that was hidden explicitly hidden when its parent is shown, so LBcentroC can
  // share the row with LBcentro without appearing.
  LBcentroC->hide();
  kit::enFila(kit::marco(FrameCentroConsulta, QStringLiteral("Centro salud de la consulta:")),
              {LBcentro, LBcentroC});

  QChart* grafico = GRimc->chart();
  grafico->setTitle(QStringLiteral("Evolución del IMC"));
  grafico->legend()->hide();
  // Little room around the plot, so that the twelve positions along the bottom read whole.
  grafico->setMargins(QMargins(2, 2, 2, 2));
  GRimc->setRenderHint(QPainter::Antialiasing);
  plat::sinActivacion(GRimc);
  plat::fijaAncho(GRimc, 5200);

  kit::memo(TXanamnesis);
  kit::enColumna(
      kit::marco(FrameAnamnesis, QStringLiteral("Anamnesis (sin límite de caractéres):")),
      {TXanamnesis});
  kit::memo(TXmotivoConsulta);
  kit::enColumna(
      kit::marco(FrameMotivo, QStringLiteral("Motivo de consulta (máx. 1024 caractéres):")),
      {TXmotivoConsulta});
  kit::memo(TXexamenFisico);
  kit::enColumna(kit::marco(Frame1, QStringLiteral("Exámen físico:")), {TXexamenFisico});
  kit::memo(TXindicaciones);
  kit::enColumna(
      kit::marco(FrameIndicaciones, QStringLiteral("Indicaciones (máx. 1024 caractéres):")),
      {TXindicaciones});
  kit::memo(TXdiagnostico);
  kit::enColumna(kit::marco(Frame3, QStringLiteral("Diagnóstico:")), {TXdiagnostico});
  // Only the anamnesis has both its frame and its text box fixed: 1455 less 1055 leaves 400 for
  // the frame's title and margins. The other four fix the frame alone.
  plat::fijaAlto(FrameAnamnesis, 1455);
  plat::fijaAlto(TXanamnesis, 1055);
  plat::fijaAlto(FrameMotivo, 1035);
  plat::fijaAlto(Frame1, 1035);
  plat::fijaAlto(FrameIndicaciones, 795);
  plat::fijaAlto(Frame3, 615);

  // The vital signs over the five texts; the consultation's date, professional, chart and
  // centre beside them, so that the record reads whole on a laptop screen.
  auto* signos = new QGridLayout;
  signos->setVerticalSpacing(3);
  signos->addWidget(kit::etiqueta(QStringLiteral("Fecha:")), 0, 0);
  signos->addWidget(TXfechaConsulta, 0, 1);
  signos->addWidget(kit::etiqueta(QStringLiteral("Hora:")), 0, 2);
  signos->addWidget(TXhoraConsulta, 0, 3);
  // The name spans columns 4 and 5, so this first row takes up columns 0 to 7. The vital signs are
  // added to the same grid after it.
  signos->addWidget(LBnombreProfesional, 0, 4, 1, 2);
  signos->addWidget(kit::etiqueta(QStringLiteral("ID pro:")), 0, 6);
  signos->addWidget(LBcodigoProfesional, 0, 7);
  // Fields and captions are matched by position: TXpeso is sixth in its list, as "Peso:" is in the
  // other. A change to one list needs the same change in the other.
  SignosVitales(
      {TXtemperaturaAxilar, TXpresion, TXhgt, TXpulso, TXsaturometria, TXpeso, TXtalla, LBimc},
      {QStringLiteral("Temperatura axilar:"), QStringLiteral("Presión arterial:"),
       QStringLiteral("HGT:"), QStringLiteral("Pulso:"), QStringLiteral("Saturometría:"),
       QStringLiteral("Peso:"), QStringLiteral("Talla:"), QStringLiteral("IMC:")})
      .enRejilla(signos, 1, 4);
  // Each text keeps at least its designed height.
  auto* textos = new QGridLayout;
  textos->setSpacing(3);
  // Six columns let both rows share one grid: two frames of three columns above, three frames of
  // two below. With equal stretch these come out as halves and thirds of the width.
  textos->addWidget(FrameAnamnesis, 0, 0, 1, 3, Qt::AlignTop);
  textos->addWidget(FrameMotivo, 0, 3, 1, 3, Qt::AlignTop);
  textos->addWidget(Frame1, 1, 0, 1, 2, Qt::AlignTop);
  textos->addWidget(FrameIndicaciones, 1, 2, 1, 2, Qt::AlignTop);
  textos->addWidget(Frame3, 1, 4, 1, 2, Qt::AlignTop);
  for (int c = 0; c < 6; ++c) textos->setColumnStretch(c, 1);
  auto* izquierda = new QVBoxLayout;
  izquierda->setSpacing(3);
  izquierda->addLayout(signos);
  izquierda->addLayout(textos);
  // Takes up the spare height at the bottom, so the rows above are not pulled apart in a tall
  // window.
  izquierda->addStretch();
  auto* derecha = new QVBoxLayout;
  derecha->setSpacing(3);
  derecha->addWidget(GRimc, 1);
  derecha->addWidget(FrameCentroConsulta);
  auto* botones = new QHBoxLayout;
  botones->addWidget(BOordenExamenCodificada);
  botones->addWidget(kit::boton(BOnutricion, QStringLiteral("Nutrición")));
  derecha->addLayout(botones);
  auto* h = new QHBoxLayout(FrameConsultaActiva);
  h->setContentsMargins(4, 2, 4, 2);
  // The left column receives the extra width when the window grows, since the right one is added
  // without stretch.
  h->addLayout(izquierda, 1);
  h->addLayout(derecha);
  // Disabling the frame disables everything inside it, the buttons included. The panel therefore
  // starts locked, and stays so until the frame is enabled.
  FrameConsultaActiva->setEnabled(false);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  v->addWidget(FrameConsultaActiva);
}

}  // namespace tv
