/*
 * Offers the health establishments of one chosen comuna, from which the picked ones go to the
 * personal clinics list. The constructor hands the shared base its texts, column widths, grid and
 * single combo; the overrides then supply the combo's entries, the rows that match it and the
 * texts to pass on from a row. The receiving window is looked up at each call and no pointer to it
 * is kept.
 */
#include "catalogues/FRfiltraYagregaClinicasPorComuna.h"

#include "catalogues/CatalogosBD.h"
#include "catalogues/FRmiListaDeClinicas.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRfiltraYagregaClinicasPorComuna::FRfiltraYagregaClinicasPorComuna(QWidget* parent)
    : FRfiltraYagrega(parent) {
  arma({QStringLiteral(
            "Filtra y agrega establecimientos de salud a \"MI lista de Clínicas\" por comuna"),
        QStringLiteral("Establecimientos de salud para agregar a la lista:"),
        QStringLiteral(
            "Un Click sobre el nombre para seleccionar o deseleccionar un establecimiento."),
        {1000, 4000, 3500, 3500, 1500, 1500, 3000},
        QStringLiteral("Comuna"),
        false,
        0,
        false},
       FGHclinicas,
       {{CBcomuna, QStringLiteral("Selecciona Comuna del Establecimiento de Salud:")}});
}

void FRfiltraYagregaClinicasPorComuna::LlenaFiltros() { LlenaComunasClinicas(); }

void FRfiltraYagregaClinicasPorComuna::LlenaComunasClinicas() {
  LlenaFiltro(CBcomuna, CatalogosBD::ComunasClinicas(), 2);
}

plat::FilasConColumnas FRfiltraYagregaClinicasPorComuna::Consulta() {
  // The combo is read at call time, so the rows follow the selection of that moment. The login
  // goes along because the result depends on whose list is left out.
  return CatalogosBD::PorComuna(CBcomuna->currentText(), sesion().ingreso.gLogin);
}

FRfiltraYagrega::Agregado FRfiltraYagregaClinicasPorComuna::fila(int r) const {
  return {grilla()->texto(r, 1), grilla()->texto(r, 4), grilla()->texto(r, 5)};
}

FRlistaPersonal* FRfiltraYagregaClinicasPorComuna::lista() const {
  return plat::Ventanas::existente<FRmiListaDeClinicas>();
}

QPushButton* FRfiltraYagregaClinicasPorComuna::botonFuente() const {
  // With no clinics window there is no button to give, so callers must be ready for null.
  auto* l = plat::Ventanas::existente<FRmiListaDeClinicas>();
  return l ? l->BOcomuna : nullptr;
}

QStringList FRfiltraYagregaClinicasPorComuna::titulosExcel() const {
  return {QStringLiteral("NÓMINA DE CLÍNICAS POR COMUNA"), CBcomuna->currentText(),
          QStringLiteral("(No incluye los de la Lista Mis Clínicas)")};
}

}  // namespace tv
