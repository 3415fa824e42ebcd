// The export of the day's list to a spreadsheet: the columns the user sees on screen, or the
// summary the database prepares, under three title lines.
#include <algorithm>

#include "comunes/Conexion.h"
#include "comunes/Excel.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"
#include "waitlist/ResumenListaBD.h"

namespace tv {

void FRlistaEspera::BOexcel_Click() {
  if (!TXpaciente->text().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral(
        "TIENE UN PACIENTE SIN GRABAR, DEBE DECIDIR SI LO GRABA O ELIMINA LA RESERVA"));
    return;
  }
  const QString titulo1 = QStringLiteral("L I S T A   D E   E S P E R A");
  const QString titulo2 = QStringLiteral("Centro de Salud: ") + COcentros->currentText() +
                          QStringLiteral(" Profesional: ") + COdoctor->currentText() +
                          QStringLiteral(" Fecha: ") + TXfecha->text();
  const QString titulo3;
  const plat::Filas& p = sesion().parametros.gRsParametrosUsuario;
  plat::FlexGrid* grilla = nullptr;
  if (!p.vacia() && flag(p, QStringLiteral("parusu_lista_de_espera_resumida"))) {
    LlenaResumenListaDeEspera();
    grilla = FGHresumenListaDeEspera;
  } else {
    ArmaListaDeEsperaSelectiva();
    grilla = FGHlistaDeEsperaSelectiva;
  }
  // No patient row leaves the program without its access row.
  const int filas = std::max(grilla->Rows() - 1, 0);
  if (!ConReintento([&] {
        ListaEsperaBD::RegistraExportacion(sesion().ingreso.red,
                                           QStringLiteral("LISTA DE ESPERA ") + titulo2, filas);
      }))
    return;
  // A workbook that cannot be written or handed to the desktop is told, not fatal.
  try {
    ExportaGrillaAExcel(grilla, titulo1, titulo2, titulo3);
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRlistaEspera::ArmaListaDeEsperaSelectiva() {
  plat::FlexGrid* s = FGHlistaDeEsperaSelectiva;
  s->clear();
  s->setCols(0);
  s->setRows(FGHconsultas->Rows());
  QList<int> visibles;
  for (int c = 0; c < FGHconsultas->Cols(); ++c)
    if (FGHconsultas->ColWidth(c) >= 1) visibles << c;
  s->setCols(visibles.size());
  for (int f = 0; f < FGHconsultas->Rows(); ++f)
    for (int i = 0; i < visibles.size(); ++i)
      s->setTexto(f, i, FGHconsultas->texto(f, visibles[i]));
}

void FRlistaEspera::LlenaResumenListaDeEspera() {
  const int centro = codigoCentro();
  const int profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  ResumenListaBD::Resumen r;
  if (!ConReintento([&] { r = ResumenListaBD::ListaDeEsperaResumida(centro, profesional, dia); },
                    Transaccion::Ninguna))
    return;
  FGHresumenListaDeEspera->hide();
  FGHresumenListaDeEspera->llena(r.filas, r.columnas);
  FGHresumenListaDeEspera->setColWidth(0, 0);
}

}  // namespace tv
