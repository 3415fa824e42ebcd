#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "comunes/Controles.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

class FRlistaPersonal;

// What the five filter-and-add dialogs share: a catalogue listed by its filters, rows marked
// "Sí" in the fixed column one click at a time or all at once, and "Agregar" appending the
// marked rows, in the grid's order, to both grids of the list window that opened the dialog
// as rows to be added. The dialogs write nothing to the database.
class FRfiltraYagrega : public plat::Ventana {
  Q_OBJECT
 public:
  void Form_Load() override;

  // Lists the catalogue rows of the current filters; drops every mark. Nothing while the
  // dialog loads.
  void LlenaGrilla();
  void Grilla_Click();
  void CHseleccion_Click();
  void BOagregar_Click();
  void BOexcel_Click();
  void BOsalir_Click();

  plat::FlexGrid* grilla() const { return grilla_; }

  CONTROLES(QGroupBox, FrameFiltros, FrameGrilla);
  CONTROL(QCheckBox, CHseleccion);
  CONTROLES(QLabel, LBseleccionados, LBtotal, LBayuda);
  CONTROL(QLineEdit, TXleyenda);
  CONTROLES(QPushButton, BOagregar, BOexcel, BOsalir);

 protected:
  // A row appended to the list: name, code and second value.
  struct Agregado {
    QString nombre, codigo, codigo2;
  };
  struct Diseno {
    QString titulo;
    QString marcoGrilla;
    QString ayuda;
    QList<int> anchos;            // grid columns 0, 1, ... (twips)
    QString origen;               // the list's column 7
    bool exigeSeleccion;          // "No has seleccionado !" with nothing marked
    int columnaDescripcion;       // grid column whose code is looked up, 0 for none
    bool descripcionMedicamento;  // the look-up: a generic medicine, or an establishment
  };

  explicit FRfiltraYagrega(QWidget* parent = nullptr);
  // Builds the dialog with its grid and filter combos (each with its frame caption).
  void arma(const Diseno& d, plat::FlexGrid* grilla,
            const QList<QPair<QComboBox*, QString>>& filtros);
  // Fills a filter list: the empty entry first, then the values; the entry at the position
  // given (when the list is that long) is selected.
  static void LlenaFiltro(QComboBox* c, const QStringList& valores,
                          std::optional<int> posicion = std::nullopt);

  virtual void LlenaFiltros() {}
  virtual plat::FilasConColumnas Consulta() = 0;
  virtual Agregado fila(int r) const = 0;
  virtual FRlistaPersonal* lista() const = 0;
  virtual QPushButton* botonFuente() const = 0;
  virtual QStringList titulosExcel() const = 0;

 private:
  void cuentaSeleccion(int cambio);

  Diseno d_;
  plat::FlexGrid* grilla_ = nullptr;
  bool listo_ = false;
};

}  // namespace tv
