/*
 * Fits the shared filter-and-add dialog to health establishments. The constructor hands the base
 * its texts, column widths, grid and three filter combos; the overrides then supply the filter
 * values, the query and the conversion of a grid row into a list entry. The receiving
 * FRmiListaDeClinicas window is looked up each time it is needed, not stored, so it may be absent.
 */
#include "catalogues/FRfiltraYagregaClinicas.h"

#include "catalogues/CatalogosBD.h"
#include "catalogues/FRmiListaDeClinicas.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRfiltraYagregaClinicas::FRfiltraYagregaClinicas(QWidget* parent) : FRfiltraYagrega(parent) {
  // The fields go by position. The last three demand a selection, take the code to look up from
  // column 1, and choose the establishment description over the medicine one.
  arma({QStringLiteral("Filtra y agrega clínicas y hospitales a \"Mi Lista de Clínicas\" desde "
                       "fuentes externas"),
        QStringLiteral("Establecimientos de Salud con registro MINSAL para agregar a la lista:"),
        QStringLiteral(
            "Un Click sobre el nombre para seleccionar o deseleccionar un Establecimiento"),
        {1000, 1200, 5000, 2500, 4000, 2500, 2500},
        QStringLiteral("Minsal"),
        true,
        1,
        false},
       FGHclinicas,
       {{CBtipo, QStringLiteral("Tipo:")},
        {CBseremi, QStringLiteral("SEREMI / Servicio de Salud:")},
        {CBtipoSistemaSalud, QStringLiteral("Tipo de Sistema de Salud:")}});
}

// Runs inside Form_Load's ConReintento. LlenaFiltro clears each combo first, so running this again
// duplicates nothing.
void FRfiltraYagregaClinicas::LlenaFiltros() {
  LlenaTiposEstablecimiento();
  LlenaSeremis();
  LlenaTiposSistemaSalud();
}

void FRfiltraYagregaClinicas::LlenaTiposEstablecimiento() {
  LlenaFiltro(CBtipo, CatalogosBD::TiposEstablecimiento(), 0);
}

// Starts on the 18th value, as the blank entry is 0. The choice depends on the catalogue's order,
// and a list of fewer than 18 values starts blank.
void FRfiltraYagregaClinicas::LlenaSeremis() { LlenaFiltro(CBseremi, CatalogosBD::Seremis(), 18); }

void FRfiltraYagregaClinicas::LlenaTiposSistemaSalud() {
  LlenaFiltro(CBtipoSistemaSalud, CatalogosBD::TiposSistemaSalud());
}

plat::FilasConColumnas FRfiltraYagregaClinicas::Consulta() {
  return CatalogosBD::Minsal(sesion().ingreso.gLogin, CBtipo->currentText(),
                             CBseremi->currentText(), CBtipoSistemaSalud->currentText());
}

FRfiltraYagrega::Agregado FRfiltraYagregaClinicas::fila(int r) const {
  // Column 1 must stay the code and column 2 the name, in step with the query; the second value is
  // always "0".
  return {grilla()->texto(r, 2), grilla()->texto(r, 1), QStringLiteral("0")};
}

FRlistaPersonal* FRfiltraYagregaClinicas::lista() const {
  return plat::Ventanas::existente<FRmiListaDeClinicas>();
}

QPushButton* FRfiltraYagregaClinicas::botonFuente() const {
  auto* l = plat::Ventanas::existente<FRmiListaDeClinicas>();
  // Null when the list window isn't open, which the base checks before disabling the button.
  return l ? l->BOminsal : nullptr;
}

QStringList FRfiltraYagregaClinicas::titulosExcel() const {
  // Blank filters still keep their separators in the subtitle.
  return {QStringLiteral("NÓMINA DE ESTABLECIMIENTOS CON REGISTRO MINSAL"),
          QStringLiteral("Filtros: ") + QStringList{CBtipo->currentText(), CBseremi->currentText(),
                                                    CBtipoSistemaSalud->currentText()}
                                            .join(QStringLiteral(" - ")),
          QString()};
}

}  // namespace tv
