/*
 * Pairs each vital-sign control with its caption and adds the pairs, in the order given, to a row,
 * grid or form layout the window supplies.
 */
#include "comunes/SignosVitales.h"

#include <QLabel>

namespace tv {

SignosVitales::SignosVitales(std::initializer_list<QWidget*> controles,
                             std::initializer_list<QString> titulos) {
  // Captions are matched by position, so both lists need the same length.
  Q_ASSERT(controles.size() == titulos.size());
  auto t = titulos.begin();
  for (QWidget* c : controles) campos_.push_back({*t++, c});
}

void SignosVitales::enFila(QHBoxLayout* fila) const {
  for (const Campo& c : campos_) {
    fila->addWidget(new QLabel(c.titulo));
    fila->addWidget(c.control);
  }
}

void SignosVitales::enRejilla(QGridLayout* rejilla, int primeraFila, int porFila) const {
  for (int i = 0; i < int(campos_.size()); ++i) {
    // With porFila 3, index 4 lands one row down, caption in column 2 and control in 3.
    const int fila = primeraFila + i / porFila;
    const int columna = (i % porFila) * 2;
    rejilla->addWidget(new QLabel(campos_[i].titulo), fila, columna);
    rejilla->addWidget(campos_[i].control, fila, columna + 1);
  }
}

void SignosVitales::enFormulario(QFormLayout* formulario) const {
  for (const Campo& c : campos_) formulario->addRow(c.titulo, c.control);
}

}  // namespace tv
