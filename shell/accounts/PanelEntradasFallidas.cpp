/*
 * Shows a network's failed logins in a read-only table inside a group box. The constructor builds
 * the table and leaves the box hidden; Llena reads the rows through EntradasFallidasBD, sizes the
 * table to them and only then shows the box. Each call to Llena replaces the whole content, so it
 * can be repeated to refresh the list.
 */
#include "shell/accounts/PanelEntradasFallidas.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/windows/Pantalla.h"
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
  // Result columns in the order of the titles set in the constructor. This list, those titles,
  // setColumnCount and the 6 in the loop must change together.
  static const char* const kColumnas[] = {"momento",   "login",    "nombre",
                                          "direccion", "intentos", "motivo"};
  tabla_->setRowCount(f.size());
  for (int i = 0; i < f.size(); ++i)
    for (int c = 0; c < 6; ++c)
      tabla_->setItem(i, c, new QTableWidgetItem(f.texto(i, QString::fromLatin1(kColumnas[c]))));
  // Must run before the widths are added up below, or the sum would use the old column widths.
  tabla_->resizeColumnsToContents();
  // The administrator reads whole rows: the window widens with them, up to a laptop's screen.
  // Room for both scroll bars' widths: the last column stretches into what is left.
  int ancho = 2 * tabla_->frameWidth() + 2 * tabla_->verticalScrollBar()->sizeHint().width() + 28;
  for (int c = 0; c < tabla_->columnCount(); ++c) ancho += tabla_->columnWidth(c);
  tabla_->setMinimumWidth(std::min(ancho, plat::twips(18000)));
  // Its titles and three rows at the least, even while the list is short.
  const int alto = 2 * tabla_->frameWidth() + tabla_->horizontalHeader()->sizeHint().height() +
                   3 * tabla_->verticalHeader()->defaultSectionSize() +
                   tabla_->horizontalScrollBar()->sizeHint().height();
  tabla_->setMinimumHeight(std::max(plat::twips(1800), alto));
  show();
  // A window not yet on screen takes the new minimum sizes in its first layout. One already
  // visible needs its layout activated first, so that ajustaAPantalla works with the new sizes.
  if (window()->isVisible()) {
    plat::creceParaGrilla(tabla_);
    if (window()->layout()) window()->layout()->activate();
    plat::ajustaAPantalla(window());
  }
}

}  // namespace tv
