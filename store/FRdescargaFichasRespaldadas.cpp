/*
 * Lists a network's backups in a combo whose items carry the backup id, and downloads or deletes
 * the files of the chosen one. Both actions take the same path: the id is read back from the item,
 * the database is asked again for that backup, the row found gives a file pattern, and one FTP
 * command works on the files matching it. Deletion then marks the backup in the database,
 * refreshes the list and has an open FRmenu recalculate the space used. The two check boxes filter
 * the list, which is refilled when the combo receives the focus.
 */
#include "store/FRdescargaFichasRespaldadas.h"

#include <QDir>
#include <QFocusEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "store/Respaldos.h"
#include "store/RespaldosBD.h"

namespace tv {
namespace {

using plat::Dialogos;

}  // namespace

FRdescargaFichasRespaldadas::FRdescargaFichasRespaldadas(QWidget* parent)
    : plat::Ventana(parent),
      carpetaDescargas(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)) {
  setWindowTitle(QStringLiteral("Descargar Fichas respaldadas"));
  kit::marco(FrameRDA, QStringLiteral("Red de atención:"));
  kit::enFila(FrameRDA, {LBrda});
  kit::marco(FrameUsuario, QStringLiteral("Usuario que respaldó:"));
  kit::enFila(FrameUsuario, {LBusuID, LBnombreUsuario})->setStretch(1, 1);
  kit::marco(FrameTipo, QStringLiteral("Tipo de respaldo:"));
  CHmasivo->setText(QStringLiteral("Respaldo de fichas"));
  CHfichaApdf->setText(QStringLiteral("Ficha a PDF"));
  kit::enFila(FrameTipo, {CHmasivo, CHfichaApdf});
  kit::marco(FrameRespaldos, QStringLiteral("Selecciona respaldo:"));
  kit::enFila(FrameRespaldos, {CBrespaldos});
  kit::boton(BOdescargar, QStringLiteral("Descargar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  kit::etiqueta(LBaviso, QStringLiteral("Botón \"Descargar\": Graba fichas en carpeta Descargas."));
  kit::etiqueta(LBaviso1, QStringLiteral("Botón \"Eliminar\": Borra respaldo."));
  auto* v = kit::enColumna(
      this, {FrameRDA, FrameUsuario, FrameTipo, FrameRespaldos, LBletrero, LBaviso, LBaviso1});
  v->addStretch(1);
  v->addLayout(kit::filaDeBotones({BOdescargar, BOeliminar, BOsalir}));
  resize(plat::twips(8000), plat::twips(6000));
  CBrespaldos->installEventFilter(this);

  connect(BOdescargar, &QPushButton::clicked, this,
          &FRdescargaFichasRespaldadas::BOdescargar_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRdescargaFichasRespaldadas::BOeliminar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRdescargaFichasRespaldadas::BOsalir_Click);
}

void FRdescargaFichasRespaldadas::Form_Load() {
  // The server lists the backups the user reaches: his own, and those of the records he may
  // back up.
  const Sesion& s = sesion();
  LBrda->setText(s.ingreso.red);
  LBusuID->setText(s.ingreso.usuId);
  LBnombreUsuario->setText(s.catalogos.gRsUsuario.vacia()
                               ? s.ingreso.gLogin
                               : s.catalogos.gRsUsuario.texto(QStringLiteral("nombre")));
  // Both boxes are set before the first fill; with neither checked, LlenaRespaldos would show a
  // message and list nothing.
  CHmasivo->setChecked(true);
  CHfichaApdf->setChecked(true);
  LlenaRespaldos();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

bool FRdescargaFichasRespaldadas::eventFilter(QObject* o, QEvent* e) {
  // A changed check box takes effect when the user goes to the list; the focus coming back
  // from a message box (the list's own one among them) is no going there.
  if (o == CBrespaldos && e->type() == QEvent::FocusIn) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
    // Closing the drop-down gives the combo its focus back with PopupFocusReason; refilling then
    // would wipe out the choice just made.
    if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason) LlenaRespaldos();
  }
  return plat::Ventana::eventFilter(o, e);
}

void FRdescargaFichasRespaldadas::LlenaRespaldos() {
  // Emptied before anything can fail, so with no type checked or a failed reading no item of the
  // earlier filter is left to act on.
  CBrespaldos->clear();
  QStringList motivos;
  if (CHmasivo->isChecked()) motivos << QStringLiteral("R");
  if (CHfichaApdf->isChecked()) motivos << QStringLiteral("F");
  if (motivos.isEmpty()) {
    Dialogos::mensaje(QStringLiteral("No existe nada que descargar o eliminar."));
    return;
  }
  const QString red = LBrda->text();
  plat::Filas f;
  if (!ConReintento([&] { f = RespaldosBD::Lista(red, motivos); }, Transaccion::Ninguna)) return;
  // With existentes 12 and bytes 34567 the item reads as the date followed by " - (12 Fichas /
  // 34567 bytes)". The id travels as the item's data and is what the buttons use.
  for (int i = 0; i < f.size(); ++i)
    CBrespaldos->agrega(f.valor(i, QStringLiteral("ficgen_fecemi"))
                                .toDate()
                                .toString(QStringLiteral("dd-MM-yyyy")) +
                            QStringLiteral(" - (") + f.texto(i, QStringLiteral("existentes")) +
                            QStringLiteral(" Fichas / ") + f.texto(i, QStringLiteral("bytes")) +
                            QStringLiteral(" bytes)"),
                        f.valor(i, QStringLiteral("ficgen_id")));
}

// Rows from both RespaldosBD::Fichas and RespaldosBD::Disponible come here, so both need these
// three columns: QSqlRecord gives an invalid value for a missing one, which would turn into 0 or a
// null date and so into a wrong pattern.
QString FRdescargaFichasRespaldadas::patronDe(const QSqlRecord& fila) const {
  return Respaldos::Patron(fila.value(QStringLiteral("usu_id")).toLongLong(),
                           fila.value(QStringLiteral("ficgen_fecemi")).toDate(),
                           fila.value(QStringLiteral("ficgen_id")).toLongLong());
}

void FRdescargaFichasRespaldadas::BOdescargar_Click() {
  if (CBrespaldos->currentText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("Te falta seleccionar un respaldo."));
    return;
  }
  // The boxes may have been cleared since the list was filled, as a change in them does not touch
  // the list by itself.
  if (!CHmasivo->isChecked() && !CHfichaApdf->isChecked()) {
    Dialogos::mensaje(QStringLiteral("Te falta seleccionar tipo de respaldo."));
    return;
  }
  BOdescargar->setEnabled(false);
  BOeliminar->setEnabled(false);
  const qint64 id = NumeroInicial(CBrespaldos->codigoTexto());
  plat::Filas f;
  // Asked again, since the backup may have been deleted elsewhere after the list was filled; no
  // rows means it is gone, and the window closes.
  if (!ConReintento([&] { f = RespaldosBD::Fichas(id); }, Transaccion::Ninguna)) return;
  if (f.vacia()) {
    Dialogos::mensaje(QStringLiteral("El respaldo ya no está disponible."));
    Unload();
    return;
  }
  QDir().mkpath(carpetaDescargas);
  // The first row is enough, as one pattern covers the backup's files. The count reported is of
  // the names the transfer returned, not of rows in the database.
  const ResultadoFTP r =
      EjecutaComandoFTP(QStringLiteral("mget \"%1\"").arg(patronDe(f.fila(0))), carpetaDescargas);
  if (r)
    Dialogos::mensaje(QStringLiteral("Se descargaron %1 fichas en la carpeta %2.")
                          .arg(r.nombres.size())
                          .arg(QDir::toNativeSeparators(carpetaDescargas)));
  else
    Dialogos::mensaje(QStringLiteral("No se pudo descargar el respaldo. ") + r.error,
                      QMessageBox::Ok, QMessageBox::Warning);
}

// The files go first and the mark second: if the FTP step fails the backup remains unmarked, while
// the reverse order could leave files on the store that no listed backup points to.
void FRdescargaFichasRespaldadas::BOeliminar_Click() {
  if (CBrespaldos->currentText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("No has seleccionado respaldo."));
    return;
  }
  BOdescargar->setEnabled(false);
  BOeliminar->setEnabled(false);
  const qint64 id = NumeroInicial(CBrespaldos->codigoTexto());
  plat::Filas f;
  if (!ConReintento([&] { f = RespaldosBD::Disponible(id); }, Transaccion::Ninguna)) return;
  if (f.vacia()) {
    Dialogos::mensaje(QStringLiteral("El respaldo ya no está disponible."));
    Unload();
    return;
  }
  const ResultadoFTP r =
      EjecutaComandoFTP(QStringLiteral("mdelete \"%1\"").arg(patronDe(f.fila(0))));
  // The mark follows only files that are really gone.
  if (!r) {
    Dialogos::mensaje(QStringLiteral("No se pudieron eliminar los archivos del respaldo; el "
                                     "respaldo se mantiene. ") +
                          r.error,
                      QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  bool marcado = false;
  // Unlike the readings above, this write does not ask for Transaccion::Ninguna. marcado tells
  // whether a backup was marked; false is reported as a backup no longer available.
  if (!ConReintento([&] { marcado = RespaldosBD::MarcaBorrado(id); })) return;
  if (!marcado) {
    Dialogos::mensaje(QStringLiteral("El respaldo ya no está disponible."));
    return;
  }
  LBletrero->setText(QStringLiteral("Se actualizó la base de datos de respaldo."));
  Dialogos::mensaje(QStringLiteral("Fin de proceso."));
  // Reading the list again takes the deleted backup out of the combo, so it cannot be chosen a
  // second time.
  LlenaRespaldos();
  if (auto* menu = plat::Ventanas::existente<FRmenu>()) menu->CalculaEspacioUsado();
}

void FRdescargaFichasRespaldadas::BOsalir_Click() { Unload(); }

}  // namespace tv
