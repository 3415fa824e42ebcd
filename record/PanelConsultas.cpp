#include "record/PanelConsultas.h"

#include <QVBoxLayout>

#include "platform/windows/Twips.h"

namespace tv {

PanelConsultas::PanelConsultas(QWidget* parent) : QWidget(parent) {
  kit::marco(FrameFechas, QStringLiteral("Historial Consultas: (Click sobre la fecha)"));
  (new QVBoxLayout(FrameFechas))->addWidget(FGHfechas);
  plat::fijaAncho(FrameFechas, 4200);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(FrameFechas);
}

}  // namespace tv
