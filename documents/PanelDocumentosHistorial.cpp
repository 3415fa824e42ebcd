// The tab "Historial": the documents issued to the patient, filtered by kind.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/PanelDocumentos.h"

namespace tv {

QWidget* PanelDocumentos::construyeHistorial() {
  kit::boton(BOhistorial, QStringLiteral("Ver"));
  auto* p = new QWidget;
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(kit::etiqueta(QStringLiteral("Filtro:")));
  filtro->addWidget(CBhistorialSET, 1);
  filtro->addWidget(BOhistorial);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(4, 4, 4, 4);
  v->addLayout(filtro);
  v->addWidget(FGhistorialSET, 1);
  v->addWidget(
      kit::etiqueta(QStringLiteral("Doble Click, sobre fila, selecciona para ver o Imprimir")));
  return p;
}

void PanelDocumentos::BOhistorial_Click() {
  BOhistorial->setEnabled(false);
  LlenaTiposSETPaciente();
  ArmaGrillaHistorialSET();
  LlenaHistorialSET();
  BOhistorial->setEnabled(true);
}

void PanelDocumentos::ArmaGrillaHistorialSET() { FGhistorialSET->limpia(); }

// Issued documents are not listed yet: the filter and the grid are left empty.
void PanelDocumentos::LlenaTiposSETPaciente() { CBhistorialSET->clear(); }

void PanelDocumentos::LlenaHistorialSET() { FGhistorialSET->limpia(); }

}  // namespace tv
