/*
 * Sets up the personal list window for clinics and hospitals and opens its two catalogue dialogs.
 * Loading, editing, marking and saving are done by FRlistaPersonal; this class supplies the texts,
 * the grids and the source buttons. The comuna dialog finds this window by its type and adds to it
 * from there.
 */
#include "catalogues/FRmiListaDeClinicas.h"

#include "catalogues/FRfiltraYagregaClinicas.h"
#include "catalogues/FRfiltraYagregaClinicasPorComuna.h"
#include "comunes/AbreFormulario.h"

namespace tv {

FRmiListaDeClinicas::FRmiListaDeClinicas(QWidget* parent) : FRlistaPersonal(parent) {
  kit::boton(BOminsal, QStringLiteral("Minsal"));
  kit::boton(BOcomuna, QStringLiteral("Comunal"));
  // Columns 0 and 2 get width 0, so the login is kept in the grid without being shown. Passing
  // both buttons as sources places them under "Crear una" and has them enabled again after a save.
  arma({ListaPersonal::Clinicas,
        QStringLiteral("Mi lista de Clínicas"),
        QStringLiteral("Mi lista de Clínicas:"),
        QString(),
        QStringLiteral("Supr: Eliminar Clínica        Doble Click: Editar"),
        QStringLiteral("Crear una"),
        QStringLiteral("Información de la Clínica:"),
        QStringLiteral("Nombre de Clínica/Hospital:"),
        QStringLiteral("Código:"),
        QStringLiteral("Código antiguo:"),
        QStringLiteral("No olvides que el botón \"Grabar\" hace efectivo los cambios que has "
                       "efectuando."),
        QStringLiteral("Cantidad total en la lista:"),
        QStringLiteral("MI LISTA DE CLÍNICAS Y HOSPITALES"),
        {0, 800, 0, 6000, 2200, 2300, 1500},
        true},
       FGHclinicas, FGHclinicasI, {BOminsal, BOcomuna});
  connect(BOminsal, &QPushButton::clicked, this, &FRmiListaDeClinicas::BOminsal_Click);
  connect(BOcomuna, &QPushButton::clicked, this, &FRmiListaDeClinicas::BOcomuna_Click);
}

void FRmiListaDeClinicas::BOminsal_Click() {
  AbreFormulario<FRfiltraYagregaClinicas>(QStringLiteral("FRfiltraYagregaClinicas"));
}

void FRmiListaDeClinicas::BOcomuna_Click() {
  AbreFormulario<FRfiltraYagregaClinicasPorComuna>(
      QStringLiteral("FRfiltraYagregaClinicasPorComuna"));
}

}  // namespace tv
