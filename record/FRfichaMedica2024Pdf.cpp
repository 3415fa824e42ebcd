// "a PDF": the patient's whole record made into a PDF by the program and shown in its own
// viewer; the request is registered, written to the record log and the file kept on the
// network's file store as a backup.
#include <QDate>
#include <QFile>

#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FRvisorPdf.h"
#include "record/FichaPdf.h"
#include "record/FichaPdfBD.h"
#include "store/FRrespaldoFichas.h"

namespace tv {
namespace {

// Thrown inside the transaction so that the registration and the log are undone with it.
struct PdfNoGenerado {
  QString motivo;
};

void avisaFalla(const QString& motivo) {
  plat::Dialogos::mensaje(QStringLiteral("No se pudo generar el PDF de la ficha. ") + motivo,
                          QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace

void FRfichaMedica2024::BOimprimir_Click() {
  const Sesion& s = sesion();
  if (s.ingreso.gNivelUsuario == nivel::kSecretaria) {
    plat::Dialogos::mensaje(
        QStringLiteral("Disculpa, pero sólo el médico o el superusuario pueden traspasar la "
                       "ficha médica a formato PDF."));
    return;
  }
  QString motivo;
  const QString ruta = FichaPdf::ArchivoTemporal(&motivo);
  if (ruta.isEmpty()) {
    avisaFalla(motivo);
    return;
  }
  const qint64 ficha = numeroFicha_;
  bool generada = false;
  QVariant id;
  try {
    ConReintento([&] {
      generada = false;
      id = FichaPdfBD::FichaGenerada(QDate::currentDate(), s.ingreso.red, ficha,
                                     NumeroInicial(s.ingreso.usuId));
      if (id.isNull()) return;
      const FichaPdf::Resultado r = FichaPdf::Genera(ficha, ruta);
      if (!r.hecho) throw PdfNoGenerado{r.motivo};
      GrabaLogFicha(QStringLiteral("GENERA PDF"));
      generada = true;
    });
  } catch (const PdfNoGenerado& e) {
    QFile::remove(ruta);
    avisaFalla(e.motivo);
    return;
  }
  if (!generada) {
    QFile::remove(ruta);
    return;
  }
  // The PDF is also kept on the network's file store, as the backup "Ficha a PDF".
  const QString noGuardada = FRrespaldoFichas::GuardaFichaAPdf(id.toLongLong(), ruta);
  if (!noGuardada.isEmpty())
    plat::Dialogos::mensaje(
        QStringLiteral("La ficha no quedó guardada en el servidor de archivos. ") + noGuardada,
        QMessageBox::Ok, QMessageBox::Warning);
  auto* visor = plat::Ventanas::de<FRvisorPdf>();
  if (!visor->Abre(ruta, QStringLiteral("Ficha clínica de ") + TXnombre->text(), &motivo)) {
    visor->Unload();
    avisaFalla(motivo);
    return;
  }
  plat::Ventanas::muestraModal(visor);
}

}  // namespace tv
