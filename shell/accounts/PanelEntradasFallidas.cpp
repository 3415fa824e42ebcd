#include "shell/accounts/PanelEntradasFallidas.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/windows/Twips.h"
#include "shell/accounts/EntradasFallidasBD.h"

namespace tv {

PanelEntradasFallidas::PanelEntradasFallidas(QWidget* parent)
    : QGroupBox(parent), tabla_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("FrameEntradasFallidas"));
  setTitle(QStringLiteral("Entradas fallidas de la red (últimos 30 días):"));
  tabla_->setObjectName(QStringLiteral("GRentradasFallidas"));
  tabla_->setColumnCount(6);
  tabla_->setHorizontalHeaderLabels({QStringLiteral("Fecha y hora"), QStringLiteral("Login"),
                                     QStringLiteral("Nombre"), QStringLiteral("Dirección"),
                                     QStringLiteral("Intentos"), QStringLiteral("Motivo")});
  tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tabla_->verticalHeader()->hide();
  tabla_->horizontalHeader()->setStretchLastSection(true);
  tabla_->setMinimumHeight(plat::twips(1800));
  auto* v = new QVBoxLayout(this);
  v->addWidget(tabla_);
  hide();
}

void PanelEntradasFallidas::Llena(const QString& red) {
  const plat::Filas f = EntradasFallidasBD::DeLaRed(red);
  static const char* const kColumnas[] = {"momento",   "login",    "nombre",
                                          "direccion", "intentos", "motivo"};
  tabla_->setRowCount(f.size());
  for (int i = 0; i < f.size(); ++i)
    for (int c = 0; c < 6; ++c)
      tabla_->setItem(i, c, new QTableWidgetItem(f.texto(i, QString::fromLatin1(kColumnas[c]))));
  tabla_->resizeColumnsToContents();
  // The administrator reads whole rows: the window widens with them, up to a laptop's screen.
  int ancho = 2 * tabla_->frameWidth() + tabla_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < tabla_->columnCount(); ++c) ancho += tabla_->columnWidth(c);
  tabla_->setMinimumWidth(std::min(ancho, plat::twips(18000)));
  show();
}

}  // namespace tv
