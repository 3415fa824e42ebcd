#pragma once
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tv {

// The vital signs of a visit (axillary temperature, HGT, blood pressure, pulse, saturation,
// weight, height and the BMI worked out from the last two), laid out with their captions.
// The waiting list takes them on arrival, the record keeps them with each consultation and the
// vital-signs window shows the list's; each window declares the fields as its own controls,
// under its own names, and words the captions its own way, so the panel takes both, in the
// order the window shows them, and lays them out in the window's shape.
class SignosVitales {
 public:
  struct Campo {
    QString titulo;
    QWidget* control;
  };
  // The fields and their captions, in the order the window shows them.
  SignosVitales(std::initializer_list<QWidget*> controles, std::initializer_list<QString> titulos);

  // Caption and field side by side, every field in one row.
  void enFila(QHBoxLayout* fila) const;
  // Caption and field side by side, porFila fields a row, from row primeraFila of the grid.
  void enRejilla(QGridLayout* rejilla, int primeraFila, int porFila) const;
  // One field a row, the caption on its left.
  void enFormulario(QFormLayout* formulario) const;

 private:
  std::vector<Campo> campos_;
};

}  // namespace tv
