/*
 * Backs up the clinical records of one professional as PDF files, or finishes today's backup if it
 * stopped halfway. Loading checks the user's level and fills the network, then its centres, then
 * the professionals, each list depending on the previous step. Processing either takes up an
 * unfinished backup or requests a new one; both paths leave its id in respaldo_, from which
 * ProduceRespaldo works. Respaldos writes and uploads the files, RespaldosBD holds the queries,
 * and this window shows the progress and the messages.
 */
#include "store/FRrespaldoFichas.h"

#include <QApplication>
#include <QProgressDialog>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "store/Respaldos.h"
#include "store/RespaldosBD.h"

namespace tv {
namespace {

using plat::Dialogos;

// The levels that back up any professional of the network.
bool deLaRed(const QString& nivel) {
  // MEDICO is not in this set: LlenaProfesionales finds a doctor's own entry by login instead.
  return nivel == QLatin1String("SUPERUSUARIO") || nivel == QLatin1String("SECRETARIA") ||
         nivel == QLatin1String("SUPERUSUARIO TOTAL");
}

qint64 codigoDe(const plat::ComboCodigo* c) {
  // With nothing selected the index is -1 and the code is 0, so 0 stands for "none chosen" in the
  // calls below.
  return c->currentIndex() < 0 ? 0 : NumeroInicial(c->codigoTexto());
}

}  // namespace

FRrespaldoFichas::FRrespaldoFichas(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("RESPALDO DE FICHAS CLINICAS"));
  kit::marco(FrameRDA, QStringLiteral("Red de atención:"));
  kit::enFila(FrameRDA, {LBrda});
  kit::marco(FrameCentros, QStringLiteral("Centro de salud:"));
  kit::enFila(FrameCentros, {CBcentros});
  kit::marco(FrameProfesionales, QStringLiteral("Profesional:"));
  kit::enFila(FrameProfesionales, {CBprofesionales});
  kit::boton(BOprocesar, QStringLiteral("Procesar"));
  kit::boton(BOdescargar, QStringLiteral("Descargar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* v = kit::enColumna(this, {FrameRDA, FrameCentros, FrameProfesionales});
  v->addStretch(1);
  v->addLayout(kit::filaDeBotones({BOprocesar, BOdescargar, BOsalir}));
  resize(plat::twips(7500), plat::twips(4500));

  // activated fires only when the user picks an item, so filling the list or selecting by code in
  // LlenaCentros does not reload the professionals; MuestraRedDeAtencion does that itself.
  connect(CBcentros, &QComboBox::activated, this, [this] { CBcentros_Click(); });
  connect(BOprocesar, &QPushButton::clicked, this, &FRrespaldoFichas::BOprocesar_Click);
  connect(BOdescargar, &QPushButton::clicked, this, &FRrespaldoFichas::BOdescargar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRrespaldoFichas::BOsalir_Click);
}

void FRrespaldoFichas::Form_Load() {
  // A doctor backs up his own records; a secretary and a superuser any professional of the
  // network. Nobody else has records to back up.
  const QString nivel = sesion().ingreso.gNivelUsuario;
  if (nivel != QLatin1String("MEDICO") && !deLaRed(nivel)) {
    Dialogos::mensaje(
        QStringLiteral("Disculpa, pero sólo el médico, la secretaria o el superusuario pueden "
                       "respaldar las fichas clínicas."));
    Unload();
    return;
  }
  MuestraRedDeAtencion();
  // This can be tested only after the lists are filled. A doctor with no professional in this
  // network has nothing to back up, so the window closes.
  if (nivel == QLatin1String("MEDICO") && CBprofesionales->count() == 0) {
    Dialogos::mensaje(
        QStringLiteral("No tienes fichas que respaldar: tu usuario no está "
                       "asociado a un profesional de esta red de atención."));
    Unload();
    return;
  }
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRrespaldoFichas::MuestraRedDeAtencion() {
  // The order matters: both fillers read the network from this label, and LlenaProfesionales also
  // reads the centre that LlenaCentros left selected.
  LBrda->setText(sesion().ingreso.red);
  LlenaCentros();
  LlenaProfesionales();
}

void FRrespaldoFichas::LlenaCentros() {
  const QString red = LBrda->text();
  plat::Filas f;
  // The list is cleared only after the query succeeds, so a failed read leaves the earlier centres
  // in place.
  if (!ConReintento([&] { f = RespaldosBD::Centros(red); }, Transaccion::Ninguna)) return;
  CBcentros->clear();
  for (int i = 0; i < f.size(); ++i)
    CBcentros->agrega(f.texto(i, QStringLiteral("nombre_centro")),
                      f.valor(i, QStringLiteral("codigo_centro")));
  // A doctor starts at the centre he entered (his first one when it is not listed).
  if (sesion().ingreso.gNivelUsuario == QLatin1String("MEDICO") && !f.vacia()) {
    if (!CBcentros->seleccionaCodigo(NumeroInicial(sesion().ingreso.centroCodigo)))
      CBcentros->setCurrentIndex(0);
  } else {
    // Secretaries and superusers start with no centre, which codigoDe turns into 0 for the
    // professionals' query.
    CBcentros->setCurrentIndex(-1);
  }
}

void FRrespaldoFichas::CBcentros_Click() { LlenaProfesionales(); }

void FRrespaldoFichas::LlenaProfesionales() {
  const Sesion& s = sesion();
  const QString nivel = s.ingreso.gNivelUsuario;
  const QString red = LBrda->text();
  const qint64 centro = codigoDe(CBcentros);
  plat::Filas f;
  const bool medico = nivel == QLatin1String("MEDICO");
  const bool todos = deLaRed(nivel);
  // Cleared before the level check and the query, so a refusal or a failed read leaves an empty
  // list and never the professionals of another centre.
  CBprofesionales->clear();
  // Other levels get no professional to choose.
  if (!medico && !todos) return;
  if (!ConReintento(
          [&] {
            // A doctor's query ignores the centre, so changing it gives him the same entry; for
            // the other levels the centre is passed on.
            f = medico ? RespaldosBD::ProfesionalPropio(s.ingreso.gLogin, red)
                       : RespaldosBD::ProfesionalesDeLaRed(red, centro);
          },
          Transaccion::Ninguna))
    return;
  for (int i = 0; i < f.size(); ++i)
    CBprofesionales->agrega(f.texto(i, QStringLiteral("Nombre_profesional")),
                            f.valor(i, QStringLiteral("CODIGO_PROFESIONAL")));
  // A doctor's first entry is preselected; the others must choose, and until then the index stays
  // at -1.
  CBprofesionales->setCurrentIndex(medico && !f.vacia() ? 0 : -1);
}

void FRrespaldoFichas::DeshabilitaBotones() {
  BOprocesar->setEnabled(false);
  BOsalir->setEnabled(false);
}

void FRrespaldoFichas::BOprocesar_Click() {
  const qint64 usuario = NumeroInicial(sesion().ingreso.usuId);
  bool hoy = false;
  plat::Filas inconcluso;
  if (!ConReintento(
          [&] {
            // The unfinished backup is looked up first, and hoy can be true only when there is
            // none. That leaves three cases: unfinished (resume it), finished today (refuse), and
            // neither (request a new one).
            inconcluso = RespaldosBD::InconclusoDeHoy(usuario);
            hoy = inconcluso.vacia() && RespaldosBD::RespaldoDeHoy(usuario);
          },
          Transaccion::Ninguna))
    return;
  // Today's backup stopped halfway is finished, not asked for again.
  if (!inconcluso.vacia()) {
    Dialogos::mensaje(QStringLiteral("Tu respaldo de hoy quedó incompleto: se respaldarán ahora "
                                     "las %1 fichas pendientes.")
                          .arg(inconcluso.texto(QStringLiteral("pendientes"))));
    // Disabled apart because DeshabilitaBotones covers only the other two buttons. None is enabled
    // again, since the window closes after the run whatever its result.
    BOdescargar->setEnabled(false);
    DeshabilitaBotones();
    // The existing id is reused and no new request is made, so only the records still pending in
    // that backup are written.
    respaldo_ = inconcluso.valor(QStringLiteral("ficgen_id")).toLongLong();
    ProduceRespaldo();
    Unload();
    return;
  }
  if (hoy) {
    Dialogos::mensaje(QStringLiteral("Ya tienes un respaldo con fecha de hoy."));
    return;
  }
  Dialogos::mensaje(QStringLiteral(
      "Advertencia: el proceso de respaldo es lento. Considere que estará varios minutos o quizás "
      "horas sin poder utilizar el sistema cuando presione el botón Procesar."));
  BOdescargar->setEnabled(false);
  // Reset before the request, so an id left from an earlier run cannot be taken for the new one.
  respaldo_ = 0;
  DeshabilitaBotones();
  if (!GeneraRespaldo() || respaldo_ == 0) {
    if (respaldo_ == 0) Dialogos::mensaje(QStringLiteral("No se pudo generar el respaldo."));
    Unload();
    return;
  }
  ProduceRespaldo();
  Unload();
}

bool FRrespaldoFichas::GeneraRespaldo() {
  const Sesion& s = sesion();
  const QString red = s.ingreso.red;
  const qint64 usuario = NumeroInicial(s.ingreso.usuId);
  const qint64 centro = codigoDe(CBcentros);
  const qint64 profesional = codigoDe(CBprofesionales);
  QVariant id;
  if (!ConReintento([&] { id = RespaldosBD::Solicita(red, usuario, centro, profesional); }))
    return false;
  // The call can succeed and still yield no id; that null becomes 0, which BOprocesar_Click treats
  // as a backup not generated.
  respaldo_ = id.isNull() ? 0 : id.toLongLong();
  return true;
}

bool FRrespaldoFichas::ProduceRespaldo() {
  // Minimum and maximum are both 0 until the first report, so the bar shows activity without a
  // percentage. The total is known only once the pending records have been read.
  QProgressDialog progreso(QStringLiteral("Respaldando fichas en PDF..."),
                           QStringLiteral("Detener"), 0, 0, this);
  progreso.setWindowModality(Qt::WindowModal);
  // Without this the dialog would wait before appearing, and the first record could be under way
  // with nothing on screen.
  progreso.setMinimumDuration(0);
  progreso.setValue(0);
  // Called after each record is uploaded and marked. With 40 pending, the second call gets (2, 40)
  // and shows "2 de 40". Returning false makes Produce stop there, leaving 38 pending for a later
  // run.
  const Respaldos::Resultado r = Respaldos::Produce(respaldo_, [&](int hechas, int total) {
    progreso.setMaximum(total);
    progreso.setValue(hechas);
    progreso.setLabelText(
        QStringLiteral("Respaldando fichas en PDF: %1 de %2").arg(hechas).arg(total));
    // Produce runs on this thread, so events are handled here to repaint the bar and to notice a
    // click on "Detener".
    QApplication::processEvents();
    return !progreso.wasCanceled();
  });
  progreso.close();
  if (r.completo) return true;
  Dialogos::mensaje(QStringLiteral("El respaldo quedó incompleto (%1 de %2 fichas). ")
                            .arg(r.hechas)
                            .arg(r.total) +
                        r.error,
                    QMessageBox::Ok, QMessageBox::Warning);
  return false;
}

QString FRrespaldoFichas::GuardaFichaAPdf(qint64 respaldo, const QString& local) {
  // Static and independent of respaldo_: the caller names the backup, which must have exactly one
  // pending record.
  const Respaldos::Resultado r = Respaldos::GuardaFicha(respaldo, local);
  return r.completo ? QString() : r.error;
}

void FRrespaldoFichas::BOdescargar_Click() {
  AbreFormulario(QStringLiteral("FRdescargaFichasRespaldadas"),
                 QStringLiteral("FRdescargaFichasRespaldadas"));
}

void FRrespaldoFichas::BOsalir_Click() { Unload(); }

}  // namespace tv
