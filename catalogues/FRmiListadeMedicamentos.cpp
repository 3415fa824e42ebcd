/*
 * Configures the shared personal-list window for medicines and adds two ways of picking them from
 * a catalogue. The constructor captions the two extra buttons, passes them to the base class
 * through arma together with the list kind, texts and grids, and then connects them. Each button
 * opens its own picking form, so the window itself holds no catalogue query.
 */
#include "catalogues/FRmiListadeMedicamentos.h"

#include "catalogues/FRfiltraYagregaMedicamentos.h"
#include "catalogues/FRfiltraYagregaMedicamentosPorLaboratorio.h"
#include "comunes/AbreFormulario.h"

namespace tv {

FRmiListadeMedicamentos::FRmiListadeMedicamentos(QWidget* parent) : FRlistaPersonal(parent) {
  kit::boton(BOcenabast, QStringLiteral("Cenabast"));
  kit::boton(BOlaboratorio, QStringLiteral("Laboratorio"));
  // Positional values: the list kind comes first and selects the statements used in
  // ListasPersonalesBD. Unlike payment forms, medicines fill both code captions, matching the two
  // codes their insert stores.
  arma({ListaPersonal::Medicamentos,
        QStringLiteral("Mi lista de medicamentos"),
        QStringLiteral("Mi lista de medicamentos:"),
        QStringLiteral("Tecla SUPRIMIR para eliminar"),
        QStringLiteral("Supr: Eliminar medicamento       Doble Click: Editar"),
        QStringLiteral("Crear uno"),
        QStringLiteral("Información del Medicamento:"),
        QStringLiteral("Nombre del medicamento:"),
        QStringLiteral("Código genérico:"),
        QStringLiteral("Código comercial:"),
        QStringLiteral("No olvides que el botón \"Grabar\" hace efectivo los cambios que vas "
                       "efectuando."),
        QStringLiteral("Cantidad total en la lista:"),
        QStringLiteral("MI LISTA DE MEDICAMENTOS"),
        {0, 800, 0, 6000, 2200, 2300, 1500},
        true},
       FGHmedicamentos, FGHmedicamentosI, {BOcenabast, BOlaboratorio});
  connect(BOcenabast, &QPushButton::clicked, this, &FRmiListadeMedicamentos::BOcenabast_Click);
  connect(BOlaboratorio, &QPushButton::clicked, this,
          &FRmiListadeMedicamentos::BOlaboratorio_Click);
}

void FRmiListadeMedicamentos::BOcenabast_Click() {
  AbreFormulario<FRfiltraYagregaMedicamentos>(QStringLiteral("FRfiltraYagregaMedicamentos"));
}

void FRmiListadeMedicamentos::BOlaboratorio_Click() {
  AbreFormulario<FRfiltraYagregaMedicamentosPorLaboratorio>(
      QStringLiteral("FRfiltraYagregaMedicamentosPorLaboratorio"));
}

}  // namespace tv
