/*
 * Lets the user pick a centre, a professional, a month and a year, and has CrearAgendaBD create
 * the hours for them. Loading checks the user's level, reads the centres and professionals into
 * centros_ and profesionales_, and then fills the combos from those two results. A failed check, a
 * failed read or an empty list of professionals leaves BOprocesar disabled. Processing reads the
 * choices back from the combos, so it depends on the load having filled them.
 */
#include "agenda/FRcrearAgenda.h"
#include "agenda/Calendario.h"
#include "agenda/CrearAgendaBD.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

using nivel::kMedico;

}  // namespace

FRcrearAgenda::FRcrearAgenda(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("CREACIÓN DE HORAS MÉDICAS PARA LA AGENDA"));
  kit::etiqueta(Label4, QStringLiteral("Centro:"));
  kit::etiqueta(Label1, QStringLiteral("Prestador:"));
  kit::etiqueta(Label3, QStringLiteral("Mes:"));
  kit::etiqueta(Label2, QStringLiteral("Año:"));
  kit::boton(BOprocesar, QStringLiteral("&Procesar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));
  Image1->setPixmap(
      style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(plat::twips(720)));

  auto* g = new QGridLayout;
  g->addWidget(Label4, 0, 0);
  g->addWidget(CBcentros, 0, 1, 1, 3);
  g->addWidget(Label1, 1, 0);
  g->addWidget(CBprestadores, 1, 1, 1, 3);
  g->addWidget(Label3, 2, 0);
  g->addWidget(CBmeses, 2, 1);
  g->addWidget(Label2, 2, 2);
  g->addWidget(CBanos, 2, 3);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addLayout(g, 1);
  auto* botones = kit::filaDeBotones({BOprocesar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addLayout(botones);
  resize(plat::twips(7500), plat::twips(3000));

  connect(BOprocesar, &QPushButton::clicked, this, &FRcrearAgenda::BOprocesar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRcrearAgenda::BOsalir_Click);
}

// The colours are applied even when Pasos stopped early, and the result of that call is ignored,
// so failing to colour the window does not undo the load.
void FRcrearAgenda::Form_Load() {
  Pasos();
  ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna);
}

// The steps depend on their order: the level is checked before any query, the current month and
// year are stored before LlenaMesesYAnos needs them, and the combos are filled last.
void FRcrearAgenda::Pasos() {
  const Sesion& s = sesion();
  if (s.ingreso.gNivelUsuario.isEmpty()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Usted no está autorizado para ejecutar este proceso !"));
    BOprocesar->setEnabled(false);
    return;
  }
  const QDate hoy = QDate::currentDate();
  mesActual_ = hoy.month();
  anoActual_ = hoy.year();
  // A user at level kMedico gets the centres and the schedule of his own code. Other levels get
  // the centres for their network, login and level, and the professionals of the session's centre.
  const bool medico = s.ingreso.gNivelUsuario == kMedico;
  const int propio = ValorEntero(s.ingreso.codigoProfesional);
  // Both lists are read in one block that touches no control. A repeated run assigns both results
  // again, and the combos are filled once, after the block has succeeded.
  if (!ConReintento(
          [&] {
            centros_ = medico ? CrearAgendaBD::CentrosDelProfesional(propio)
                              : CrearAgendaBD::CentrosDeLaRed(s.ingreso.red, s.ingreso.gLogin,
                                                              s.ingreso.gNivelUsuario);
            // The login's centre, not the one chosen here, names the professionals offered.
            profesionales_ =
                medico ? CrearAgendaBD::ProfesionalConHorario(propio)
                       : CrearAgendaBD::ProfesionalesDelCentro(ValorEntero(s.ingreso.centroCodigo));
          },
          Transaccion::Ninguna)) {
    // Without the lists there is nothing valid to process, so the button stays off and the combos
    // are left unfilled.
    BOprocesar->setEnabled(false);
    return;
  }
  LlenaCentros();
  LeeProfesionalesConHorario();
}

void FRcrearAgenda::LlenaCentros() {
  CBcentros->clear();
  for (int i = 0; i < centros_.size(); ++i)
    CBcentros->agrega(centros_.texto(i, QStringLiteral("nombre_centro")),
                      centros_.valor(i, QStringLiteral("codigo_centro")));
  // With no centres the combo is left without a selection.
  if (CBcentros->count() > 0) CBcentros->setCurrentIndex(0);
}

// The months and years are filled only when there is at least one professional; otherwise the user
// is told and processing is blocked.
void FRcrearAgenda::LeeProfesionalesConHorario() {
  if (profesionales_.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("NO EXISTEN PROFESIONALES ACTIVOS EN EL SISTEMA !"));
    BOprocesar->setEnabled(false);
    return;
  }
  LlenaComboProfesionales();
  LlenaMesesYAnos();
}

void FRcrearAgenda::LlenaComboProfesionales() {
  CBprestadores->clear();
  for (int i = 0; i < profesionales_.size(); ++i)
    CBprestadores->agrega(profesionales_.texto(i, QStringLiteral("Nombre_profesional")),
                          profesionales_.valor(i, QStringLiteral("CODIGO_PROFESIONAL")));
  // Index 0 exists because LeeProfesionalesConHorario returns before this call when the list is
  // empty.
  CBprestadores->setCurrentIndex(0);
}

void FRcrearAgenda::LlenaMesesYAnos() {
  CBmeses->clear();
  CBmeses->addItems(MesesDelAno());
  // Combo indexes start at 0 and months at 1, so March (3) selects index 2. CreaHorasMedicas adds
  // the 1 back.
  CBmeses->setCurrentIndex(mesActual_ - 1);
  CBanos->clear();
  for (int a = 2013; a <= anoActual_ + 1; ++a) CBanos->addItem(QString::number(a));
  // The list ends one year after the current one, so the current year is next to last. In 2024 it
  // runs from 2013 to 2025, 13 entries, and index 11 is 2024.
  CBanos->setCurrentIndex(CBanos->count() - 2);
}

void FRcrearAgenda::BOprocesar_Click() { CreaHorasMedicas(); }

void FRcrearAgenda::CreaHorasMedicas() {
  // The month comes from the position in the list, the year from the visible text, and the centre
  // and professional from the codes stored with their entries.
  const int mes = CBmeses->currentIndex() + 1;
  const int ano = ValorEntero(CBanos->currentText());
  const int centro = ValorEntero(CBcentros->codigoTexto());
  const int profesional = ValorEntero(CBprestadores->codigoTexto());
  // One transaction: a run cut short leaves nothing, and its repetition makes the same hours.
  const bool hecho = ConReintento(
      [&] { CrearAgendaBD::CreaHorasMedicas(mes, ano, centro, profesional); }, Transaccion::Una);
  if (hecho) {
    plat::Dialogos::mensaje(QStringLiteral("PROCESO TERMINADO EXITOSAMENTE !!"));
  } else {
    plat::Dialogos::mensaje(
        QStringLiteral("No se pudieron crear las horas médicas: se perdió la conexión con la base "
                       "de datos. Inténtalo nuevamente."),
        QMessageBox::Ok, QMessageBox::Warning);
  }
}

void FRcrearAgenda::BOsalir_Click() { Unload(); }

}  // namespace tv
