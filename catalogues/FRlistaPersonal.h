#pragma once
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>

#include "catalogues/ListasPersonalesBD.h"
#include "comunes/Controles.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Ventana.h"

namespace tv {

// What the three personal-list windows share: the login's list in a grid and an invisible twin
// grid of the same rows, each change marked in column 6 ("Agregar", "Actualizar", "Eliminar";
// "No" for a stored row as it was) and counted, nothing written until "Grabar" sends every
// marked row in one transaction. Column 6 of the twin keeps the marker each row had when it
// was loaded or added, so that a second Delete gives it back.
class FRlistaPersonal : public plat::Ventana {
  Q_OBJECT
 public:
  void Form_Load() override;

  // Reloads both grids from the stored list and sets the total; the counters keep their texts.
  void Llena();
  void SumaPendienteFila(int fila);
  void RestauraEstadoFila(int fila);

  void BOcrearUno_Click();
  void BOeditar_Click();
  void BOaceptar_Click();
  void BOcancelar_Click();
  void BOanterior_Click();
  void BOsiguiente_Click();
  void BOexcel_Click();
  void BOgrabar_Click();
  void BOsalir_Click();
  void Grilla_Click();
  void Grilla_KeyDown(int tecla);

  // What a catalogue dialog appends: a row at the end of both grids with the name, the code,
  // the second value, the marker "Agregar" and the origin word, counted as added.
  void AgregaDesdeCatalogo(const QString& nombre, const QString& codigo, const QString& codigo2,
                           const QString& origen);
  // Sets the total to the number of list rows.
  void ActualizaTotal();

  plat::FlexGrid* grilla() const { return grilla_; }
  plat::FlexGrid* gemela() const { return gemela_; }
  int filaEdicion() const { return filaEdicion_; }

  CONTROLES(QGroupBox, Frame1, FrameAgregarDesde, FrameAgregarUno, Frame3);
  CONTROLES(QLabel, LBleyenda, LBid, LBlogin, LBcodigo, LBcodigoComercial, Label9, LBagregados,
            LBeliminados, LBactualizados, LBtotal);
  CONTROLES(QLineEdit, TXleyenda, TXnombre);
  CONTROLES(QPushButton, BOcrearUno, BOanterior, BOsiguiente, BOaceptar, BOcancelar, BOeditar,
            BOexcel, BOgrabar, BOsalir);

 protected:
  // What tells one list window from another.
  struct Diseno {
    ListaPersonal lista;
    QString titulo;
    QString marcoLista;
    QString ayudaGrilla;
    QString leyenda;
    QString crearUno;
    QString marcoEdicion;
    QString etiquetaNombre;
    QString etiquetaCodigo;  // empty: the window shows no codes
    QString etiquetaCodigo2;
    QString aviso;  // Label9
    QString etiquetaTotal;
    QString tituloExcel;
    QList<int> anchos;  // columns 0 to 6, twips
    bool conLeyenda;    // the catalogue text of the clicked row
  };

  explicit FRlistaPersonal(QWidget* parent = nullptr);
  // Builds the window; the derived window owns the grids and its source buttons, which a
  // catalogue dialog disables and a save enables again.
  void arma(const Diseno& d, plat::FlexGrid* grilla, plat::FlexGrid* gemela,
            const QList<QPushButton*>& fuentes);
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void cuenta(QLabel* contador, int cambio);
  QLabel* contadorDe(const QString& marca) const;
  void MuestraLeyenda();

  Diseno d_;
  plat::FlexGrid* grilla_ = nullptr;
  plat::FlexGrid* gemela_ = nullptr;
  QList<QPushButton*> fuentes_;
  int filaEdicion_ = 0;
};

}  // namespace tv
