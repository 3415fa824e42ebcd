/*
 * Lets the user narrow the CENABAST catalogue with five combos and supplies the chosen medicines
 * to the personal medicines list. The constructor registers the combos with the shared base,
 * LlenaFiltros loads each from its own catalogue query, and Consulta sends the five current texts
 * together with the login. The Excel titles are built from the same combos, so they show the
 * selection at the moment of export.
 */
#include "catalogues/FRfiltraYagregaMedicamentos.h"

#include "catalogues/CatalogosBD.h"
#include "catalogues/FRmiListadeMedicamentos.h"
#include "comunes/Sesion.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRfiltraYagregaMedicamentos::FRfiltraYagregaMedicamentos(QWidget* parent)
    : FRfiltraYagrega(parent) {
  arma({QStringLiteral(
            "Filtra y agrega medicamentos a \"Mi Lista de Medicamentos\" desde fuentes externas"),
        QStringLiteral("Medicamentos CENABAST para agregar a la lista:"),
        QStringLiteral("Un Click sobre el nombre para seleccionar o deseleccionar un medicamento."),
        {1000, 1200, 5000, 1500, 4000, 2500, 3500},
        QStringLiteral("Cenabast"),
        false,
        1,
        true},
       FGHmedicamentos,
       {{CBtipo, QStringLiteral("Tipo:")},
        {CBclasificacion, QStringLiteral("Clasificación interna:")},
        {CBonu, QStringLiteral("Clasificación ONU")},
        {CBcanasta, QStringLiteral("Tipo de canasta:")},
        {CBprogramaMinisterial, QStringLiteral("Programa Ministerial:")}});
}

// Each combo has its own loader, and none reads another's selection, so the order of these calls
// does not affect the contents.
void FRfiltraYagregaMedicamentos::LlenaFiltros() {
  LlenaTiposProducto();
  LlenaClasificaciones();
  LlenaClasifOnu();
  LlenaCanastas();
  LlenaProgramasMinisteriales();
}

void FRfiltraYagregaMedicamentos::LlenaTiposProducto() {
  LlenaFiltro(CBtipo, CatalogosBD::TiposProducto());
}

void FRfiltraYagregaMedicamentos::LlenaClasificaciones() {
  LlenaFiltro(CBclasificacion, CatalogosBD::Clasificaciones());
}

void FRfiltraYagregaMedicamentos::LlenaClasifOnu() { LlenaFiltro(CBonu, CatalogosBD::ClasifOnu()); }

void FRfiltraYagregaMedicamentos::LlenaCanastas() {
  LlenaFiltro(CBcanasta, CatalogosBD::Canastas(), 2);
}

void FRfiltraYagregaMedicamentos::LlenaProgramasMinisteriales() {
  LlenaFiltro(CBprogramaMinisterial, CatalogosBD::ProgramasMinisteriales());
}

plat::FilasConColumnas FRfiltraYagregaMedicamentos::Consulta() {
  // The login comes first here, while CatalogosBD::PorProveedor and CatalogosBD::PorComuna take it
  // last. The combo texts must keep this order: type, internal classification, ONU, basket,
  // programme.
  return CatalogosBD::Cenabast(sesion().ingreso.gLogin, CBtipo->currentText(),
                               CBclasificacion->currentText(), CBonu->currentText(),
                               CBcanasta->currentText(), CBprogramaMinisterial->currentText());
}

FRfiltraYagrega::Agregado FRfiltraYagregaMedicamentos::fila(int r) const {
  // This source gives no second value, so a fixed "0" takes its place, the same text
  // FRlistaPersonal writes for a row typed by hand.
  return {grilla()->texto(r, 2), grilla()->texto(r, 1), QStringLiteral("0")};
}

FRlistaPersonal* FRfiltraYagregaMedicamentos::lista() const {
  return plat::Ventanas::existente<FRmiListadeMedicamentos>();
}

QPushButton* FRfiltraYagregaMedicamentos::botonFuente() const {
  auto* l = plat::Ventanas::existente<FRmiListadeMedicamentos>();
  return l ? l->BOcenabast : nullptr;
}

QStringList FRfiltraYagregaMedicamentos::titulosExcel() const {
  // Five texts are joined with four separators whatever they hold, so a blank combo still keeps
  // its position between two dashes.
  return {QStringLiteral("NÓMINA DE MEDICAMENTOS CENABAST"),
          QStringLiteral("Filtros: ") + QStringList{CBtipo->currentText(),
                                                    CBclasificacion->currentText(),
                                                    CBonu->currentText(), CBcanasta->currentText(),
                                                    CBprogramaMinisterial->currentText()}
                                            .join(QStringLiteral(" - ")),
          QStringLiteral("(No incluye los de la Lista Mis Medicamentos)")};
}

}  // namespace tv
