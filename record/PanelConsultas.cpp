#include "record/PanelConsultas.h"

#include <QVBoxLayout>

#include "platform/windows/Twips.h"

namespace tv {

PanelConsultas::PanelConsultas(QWidget* parent) : QWidget(parent) {
  kit::marco(FrameFechas, QStringLiteral("Historial Consultas: (Click sobre la fecha)"));
  auto* v0 = new QVBoxLayout(FrameFechas);
  v0->setContentsMargins(4, 2, 4, 4);
  v0->addWidget(FGHfechas);
  // A professional's long name ends in "…" rather than widening the window's left column.
  FGHfechas->setColumnaQueCede(2);
  // Wide enough for the list's date and professional columns beside its scroll bar.
  plat::fijaAncho(FrameFechas, 5100);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(FrameFechas);
}

}  // namespace tv
