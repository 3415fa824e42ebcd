/*
 * Lists the payment forms that the logged-in professional can still take and supplies what the
 * shared base needs to add them to the personal list. The login alone decides the rows, as there
 * is nothing to filter by.
 */
#include "catalogues/FRfiltraYagregaFormasDePago.h"

#include "catalogues/CatalogosBD.h"
#include "catalogues/FRmiListadeFormasDePago.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRfiltraYagregaFormasDePago::FRfiltraYagregaFormasDePago(QWidget* parent)
    : FRfiltraYagrega(parent) {
  // The empty list at the end means no combos, which is why this dialog does not override
  // LlenaFiltros.
  arma({QStringLiteral("Filtra y agrega formas de pago"),
        QStringLiteral("Formas de pago para agregar a la lista:"),
        QStringLiteral(
            "Un Click sobre el nombre para seleccionar o deseleccionar una forma de pago."),
        {1000, 800, 5000, 800, 0, 0, 0},
        QStringLiteral("Sistema"),
        true,
        0,
        false},
       FGHformasDePago, {});
}

plat::FilasConColumnas FRfiltraYagregaFormasDePago::Consulta() {
  return CatalogosBD::FormasDePago(sesion().ingreso.gLogin);
}

FRfiltraYagrega::Agregado FRfiltraYagregaFormasDePago::fila(int r) const {
  // The order is positional: column 2 goes first, then 1, then 3. All three are texts, so a swap
  // would still compile.
  return {grilla()->texto(r, 2), grilla()->texto(r, 1), grilla()->texto(r, 3)};
}

FRlistaPersonal* FRfiltraYagregaFormasDePago::lista() const {
  return plat::Ventanas::existente<FRmiListadeFormasDePago>();
}

QPushButton* FRfiltraYagregaFormasDePago::botonFuente() const {
  auto* l = plat::Ventanas::existente<FRmiListadeFormasDePago>();
  return l ? l->BOagregar : nullptr;
}

QStringList FRfiltraYagregaFormasDePago::titulosExcel() const {
  // The second title stays empty because there is no filter to name; the note keeps its third
  // place, as in the sibling dialogs.
  return {QStringLiteral("NÓMINA DE FORMAS DE PAGO"), QString(),
          QStringLiteral("(No incluye los de la Lista Mis Formas de Pago)")};
}

}  // namespace tv
