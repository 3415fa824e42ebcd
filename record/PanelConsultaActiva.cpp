#include "record/PanelConsultaActiva.h"

#include <QChart>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/SignosVitales.h"
#include "platform/windows/Twips.h"

namespace tv {

PanelConsultaActiva::PanelConsultaActiva(QWidget* parent) : QWidget(parent) {
  kit::marco(FrameConsultaActiva, QStringLiteral("Consulta activa:"));
  kit::fecha(TXfechaConsulta);
  TXhoraConsulta->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  kit::boton(BOordenExamenCodificada, QStringLiteral("Exámen codificado"));
  LBcentroC->hide();
  kit::enFila(kit::marco(FrameCentroConsulta, QStringLiteral("Centro salud de la consulta:")),
              {LBcentro, LBcentroC});

  QChart* grafico = GRimc->chart();
  grafico->setTitle(QStringLiteral("Evolución del IMC"));
  grafico->legend()->hide();
  GRimc->setRenderHint(QPainter::Antialiasing);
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
  plat::fijaAlto(FrameAnamnesis, 1455);
  plat::fijaAlto(TXanamnesis, 1055);
  plat::fijaAlto(FrameMotivo, 1035);
  plat::fijaAlto(Frame1, 1035);
  plat::fijaAlto(FrameIndicaciones, 795);
  plat::fijaAlto(Frame3, 615);

  auto* signos = new QGridLayout;
  signos->addWidget(kit::etiqueta(QStringLiteral("Fecha:")), 0, 0);
  signos->addWidget(TXfechaConsulta, 0, 1);
  signos->addWidget(kit::etiqueta(QStringLiteral("Hora:")), 0, 2);
  signos->addWidget(TXhoraConsulta, 0, 3);
  signos->addWidget(LBnombreProfesional, 0, 4, 1, 2);
  signos->addWidget(kit::etiqueta(QStringLiteral("ID pro:")), 0, 6);
  signos->addWidget(LBcodigoProfesional, 0, 7);
  SignosVitales(
      {TXtemperaturaAxilar, TXpresion, TXhgt, TXpulso, TXsaturometria, TXpeso, TXtalla, LBimc},
      {QStringLiteral("Temperatura axilar:"), QStringLiteral("Presión arterial:"),
       QStringLiteral("HGT:"), QStringLiteral("Pulso:"), QStringLiteral("Saturometría:"),
       QStringLiteral("Peso:"), QStringLiteral("Talla:"), QStringLiteral("IMC:")})
      .enRejilla(signos, 1, 4);
  signos->addWidget(FrameCentroConsulta, 3, 0, 1, 8);
  auto* izquierda = new QVBoxLayout;
  izquierda->addLayout(signos);
  izquierda->addWidget(FrameAnamnesis);
  auto* filaMotivo = new QHBoxLayout;
  filaMotivo->addWidget(FrameMotivo);
  filaMotivo->addWidget(Frame1);
  izquierda->addLayout(filaMotivo);
  izquierda->addWidget(FrameIndicaciones);
  izquierda->addWidget(Frame3);
  izquierda->addStretch();
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(GRimc, 1);
  derecha->addWidget(BOordenExamenCodificada);
  derecha->addWidget(kit::boton(BOnutricion, QStringLiteral("Nutrición")));
  auto* h = new QHBoxLayout(FrameConsultaActiva);
  h->addLayout(izquierda, 1);
  h->addLayout(derecha);
  FrameConsultaActiva->setEnabled(false);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(2, 2, 2, 2);
  v->addWidget(FrameConsultaActiva);
}

}  // namespace tv
