/*
 * Configures the shared personal-list window for payment forms: the constructor hands the base
 * class the list kind, its texts, the column widths, both grids and the extra button through arma.
 * The one action added here opens the form that picks from the system's payment forms.
 */
#include "catalogues/FRmiListadeFormasDePago.h"

#include "catalogues/FRfiltraYagregaFormasDePago.h"
#include "comunes/AbreFormulario.h"

namespace tv {

FRmiListadeFormasDePago::FRmiListadeFormasDePago(QWidget* parent) : FRlistaPersonal(parent) {
  kit::boton(BOagregar, QStringLiteral("Sistema"));
  // The values are positional, so a text added or dropped shifts the rest. The two empty strings
  // stand where the medicines list passes its two code captions.
  arma({ListaPersonal::FormasDePago,
        QStringLiteral("Mis formas de pago y sistemas de salud en convenio:"),
        QStringLiteral("Mi lista de formas de pago permitidas:"),
        QStringLiteral("Tecla SUPRIMIR para eliminar"),
        QStringLiteral("Supr: Eliminar        Doble Click: Editar"),
        QStringLiteral("Crear uno"),
        QStringLiteral("Información de la forma de pago:"),
        QStringLiteral("Forma de pago:"),
        QString(),
        QString(),
        QStringLiteral("No olvides que el botón \"Grabar\" hace efectivo los cambios que has "
                       "efectuando."),
        QStringLiteral("Total en la lista:"),
        QStringLiteral("MI LISTA DE FORMAS DE PAGO ACEPTADAS"),
        {0, 600, 0, 7000, 0, 700, 900, 900},
        false},
       FGHformasDePago, FGHformasDePagoI, {BOagregar});
  connect(BOagregar, &QPushButton::clicked, this, &FRmiListadeFormasDePago::BOagregar_Click);
}

void FRmiListadeFormasDePago::BOagregar_Click() {
  AbreFormulario<FRfiltraYagregaFormasDePago>(QStringLiteral("FRfiltraYagregaFormasDePago"));
}

}  // namespace tv
