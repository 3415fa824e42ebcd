/*
 * Shows the products of one laboratory or supplier and supplies the chosen ones to the personal
 * medicines list. It feeds the same list window as the dialog with five classifications, but has a
 * single combo, its own query and another column layout, and it answers with a different source
 * button of that window.
 */
#include "catalogues/FRfiltraYagregaMedicamentosPorLaboratorio.h"

#include "catalogues/CatalogosBD.h"
#include "catalogues/FRmiListadeMedicamentos.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRfiltraYagregaMedicamentosPorLaboratorio::FRfiltraYagregaMedicamentosPorLaboratorio(
    QWidget* parent)
    : FRfiltraYagrega(parent) {
  arma({QStringLiteral(
            "Filtra y agrega medicamentos a \"Mi Lista de Medicamentos\"  por Laboratorio"),
        QStringLiteral("Medicamentos del laboratorio para agregar a la lista:"),
        QStringLiteral("Un Click sobre el nombre para seleccionar o deseleccionar un medicamento."),
        {1000, 4000, 5000, 5000, 1500, 1500},
        QStringLiteral("Laboratorio"),
        false,
        4,
        true},
       FGHmedicamentos, {{CBlaboratorio, QStringLiteral("Selecciona Laboratorio o Proveedor:")}});
}

void FRfiltraYagregaMedicamentosPorLaboratorio::LlenaFiltros() { LlenaLaboratorios(); }

void FRfiltraYagregaMedicamentosPorLaboratorio::LlenaLaboratorios() {
  LlenaFiltro(CBlaboratorio, CatalogosBD::Laboratorios(), 2);
}

plat::FilasConColumnas FRfiltraYagregaMedicamentosPorLaboratorio::Consulta() {
  // The supplier's text comes before the login. The combo is read at call time, so a changed
  // selection has effect at the next query.
  return CatalogosBD::PorProveedor(CBlaboratorio->currentText(), sesion().ingreso.gLogin);
}

FRfiltraYagrega::Agregado FRfiltraYagregaMedicamentosPorLaboratorio::fila(int r) const {
  // The columns differ from those of the five-filter dialog: the second text comes from column 4
  // here and from column 1 there. A change in the query's column order has to be matched here.
  return {grilla()->texto(r, 2), grilla()->texto(r, 4), grilla()->texto(r, 5)};
}

FRlistaPersonal* FRfiltraYagregaMedicamentosPorLaboratorio::lista() const {
  return plat::Ventanas::existente<FRmiListadeMedicamentos>();
}

QPushButton* FRfiltraYagregaMedicamentosPorLaboratorio::botonFuente() const {
  // The window is looked up again on each call; if there is none, the answer is null.
  auto* l = plat::Ventanas::existente<FRmiListadeMedicamentos>();
  return l ? l->BOlaboratorio : nullptr;
}

QStringList FRfiltraYagregaMedicamentosPorLaboratorio::titulosExcel() const {
  return {QStringLiteral("NÓMINA DE MEDICAMENTOS POR LABORATORIO / PROVEEDOR"),
          CBlaboratorio->currentText(),
          QStringLiteral("(No incluye los de la Lista Mis Medicamentos)")};
}

}  // namespace tv
