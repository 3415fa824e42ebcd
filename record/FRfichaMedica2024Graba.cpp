// Saving the patient: the checks of the patient part (full, or light with defaults), the row
// stored with its allergies, GES problems and the record log in one transaction, the record
// numbers read back, and the profile photo stored once the patient is.
#include <QDateTime>

#include "comunes/Conexion.h"
#include "comunes/Imagenes.h"
#include "comunes/Niveles.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

void informa(const QString& texto) {
  plat::Dialogos::mensaje(texto, QMessageBox::Ok, QMessageBox::Information);
}

QString parametro(const char* columna) {
  return sesion().parametros.gRsParametrosSistema.texto(QLatin1String(columna));
}

// Thrown inside the save's transaction when the row is no longer the one loaded.
struct FichaCambiada {};

}  // namespace

void FRfichaMedica2024::eligePorOmision(QComboBox* combo, const QString& porOmision,
                                        bool porCodigo) {
  if (combo->count() > 0 && combo->currentIndex() >= 0) return;
  if (combo == COtiposDeSangre)
    LlenaTiposDeSangre();
  else if (combo == COsexo)
    LlenaOrientacionSexual();
  else if (combo == COregiones)
    LlenaRegiones();
  else if (combo == COtabaco)
    LlenaTabaco();
  else if (combo == COoh)
    LlenaOH();
  // Forward from the current item; a default the list lacks leaves the combo without a
  // choice, which the full checks then report.
  for (int i = std::max(combo->currentIndex(), 0); i < combo->count(); ++i) {
    const QString t = porCodigo ? combo->itemData(i).toString() : combo->itemText(i);
    if (t == porOmision) {
      combo->setCurrentIndex(i);
      return;
    }
  }
  combo->setCurrentIndex(-1);
}

bool FRfichaMedica2024::GrabaFichaPaciente() {
  const Sesion& s = sesion();
  if (flag(s.parametros.gRsParametrosUsuario, QStringLiteral("parusu_validaciones_light"))) {
    eligePorOmision(COtiposDeSangre, parametro("par_id_default_grupo_sanguineo"), false);
    eligePorOmision(COsexo, parametro("par_id_default_orientacion_sexual"), true);
    eligePorOmision(COregiones, parametro("par_id_default_region"), true);
    eligePorOmision(COtabaco, parametro("par_id_default_tabaco"), true);
    eligePorOmision(COoh, parametro("par_id_default_oh"), true);
  }
  // Under light validation these only fail for a default that its list lacks.
  {
    struct Chequeo {
      bool falla;
      const char* mensaje;
    };
    for (const Chequeo& c :
         {Chequeo{COtiposDeSangre->currentText().isEmpty(),
                  "Indica grupo sanguíneo, sino lo sabe elija 'No informado'"},
          Chequeo{COsexo->currentIndex() < 0, "Indica orientación sexual del paciente"},
          Chequeo{COregiones->currentIndex() < 0,
                  "Indica región del paciente, la vas a requerir cuando certifiques patología "
                  "GES"},
          Chequeo{COtabaco->currentIndex() < 0,
                  "Indique la cantidad de tabaco que consume el paciente"},
          Chequeo{COoh->currentIndex() < 0,
                  "Indique la cantidad de alcohol que consume el paciente"}}) {
      if (c.falla) {
        informa(QString::fromUtf8(c.mensaje));
        return false;
      }
    }
  }
  if (COeCivil->currentIndex() < 0) {
    informa(QStringLiteral("Indica estado civil del paciente"));
    return false;
  }
  if (COprevisiones->currentIndex() < 0) {
    informa(QStringLiteral("Indica previsión del paciente"));
    return false;
  }
  if (TXcomuna->text().isEmpty()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Te falta la comuna asociada al domicilio del paciente."));
    return false;
  }
  if (!BuscaRegionDeComuna()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Laa comuna asociada al domicilio del paciente es incorrecta."));
    return false;
  }
  if (TXdireccion->text().isEmpty()) TXdireccion->setText(QStringLiteral("NO INFORMADA"));
  if (TXocupacion->text().isEmpty()) TXocupacion->setText(QStringLiteral("NO INFORMADA"));
  if (TXfecnac->date().year() == 1900) {
    plat::Dialogos::mensaje(QStringLiteral("Te falta ingresar una fecha de nacimiento válida."));
    return false;
  }

  FichaMedicaBD::Paciente p;
  p.rut = NumeroInicial(RutPaciente_);
  p.vrut = VrutPaciente_;
  p.nombre = TXnombre->text();
  // The code, which is what the record reads back when it loads the patient.
  p.orientacion = COsexo->codigoTexto();
  p.fecnac = TXfecnac->date();
  p.direccion = TXdireccion->text();
  p.comuna = TXcomuna->text();
  p.telefono1 = TXtelefono1->text();
  p.telefono2 = TXtelefono2->text();
  p.prevision = NumeroInicial(COprevisiones->codigoTexto());
  p.estadoCivil = NumeroInicial(COeCivil->codigoTexto());
  p.ocupacion = TXocupacion->text();
  p.email = TXemail->text();
  p.fecIng = TXfecIng->date();
  p.tabaco = NumeroInicial(COtabaco->codigoTexto());
  p.gestaciones = NumeroInicial(TXgestaciones->text());
  p.partos = NumeroInicial(TXpartos->text());
  p.abortos = NumeroInicial(TXabortos->text());
  p.oh = NumeroInicial(COoh->codigoTexto());
  p.loginPaciente = LBlogin_paciente->text();
  p.foto = LBnombreImagen->text();
  p.antecedentes = TXantecedentes->toPlainText();
  p.red = s.ingreso.red;
  const qint64 fichaAntes = numeroFicha_;
  p.ficha = fichaAntes;
  p.fichaHistorica = TXfichaHistorica->text();
  p.fichaRDA = NumeroInicial(TXfichaRDA->text());
  p.tipoDeSangre = COtiposDeSangre->currentText();
  p.nombreSocial = TXnombreSocial->text();
  p.usuario = NumeroInicial(s.ingreso.usuId);
  p.hoy = QDate::currentDate();
  p.region = NumeroInicial(COregiones->codigoTexto());
  p.version = versionPaciente_;
  // A record without a number in the network is created by this save.
  const QString accion = p.ficha == 0 ? QStringLiteral("CREA") : QStringLiteral("GRABA");
  const bool conListas =
      s.ingreso.gNivelUsuario == nivel::kMedico || s.ingreso.gNivelUsuario == nivel::kSuperusuario;

  // Sent from the waiting list, or today's reservation linked by "Crear" before the patient
  // had a record: the reservation is linked to the record in the same save.
  const QString marcador = TXformulario->text();
  const bool desdeLista = marcador == OrigenListaEspera() ||
                          (marcador == OrigenReservasHoy() && ReservaDeOrigen() != 0);
  const qint64 centroReserva = desdeLista ? centroDeLaReserva() : 0;
  // The row, the log's line and the lists go as one statement, built once: read ahead with
  // the record's numbers when nothing else joins it, it is the same statement that runs.
  FichaMedicaBD::Listas listas;
  if (conListas) listas = ListasParaGrabar();
  QDateTime ahora = QDateTime::currentDateTime();
  ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  const plat::Sentencia graba = FichaMedicaBD::GrabaFichaCompletaSql(
      p, s.ingreso.gLogin, ahora, s.ingreso.gNombreComputador,
      accion + QLatin1Char(' ') + QString::number(p.rut) + QLatin1Char('-') + p.vrut, listas);
  const plat::Sentencia numeros = FichaMedicaBD::NumeroFichaSql(p.rut, p.red);
  bool grabado = false;
  int version = 0;
  plat::Filas leidos;
  try {
    if (desdeLista) {
      grabado = ConReintento([&] {
        // A run cut short and run again starts from the numbers shown before the save.
        MuestraNumeroFicha(fichaAntes);
        const FichaMedicaBD::Grabacion g = FichaMedicaBD::GrabaFichaCompleta(graba);
        if (g.cambiada) throw FichaCambiada{};
        version = g.version;
        MuestraNumeroFicha(g.ficha);
        FichaMedicaBD::ListaEsperaSinAtencion(ReservaDeOrigen(), p.red, centroReserva, p.rut,
                                              g.ficha, p.nombre);
      });
    } else {
      // One statement, atomic by itself; the numbers read back go in its flight.
      grabado = ConReintento(
          [&] {
            MuestraNumeroFicha(fichaAntes);
            plat::BaseDeDatos::anticipa({graba, numeros});
            const FichaMedicaBD::Grabacion g = FichaMedicaBD::GrabaFichaCompleta(graba);
            if (g.cambiada) throw FichaCambiada{};
            version = g.version;
            MuestraNumeroFicha(g.ficha);
            leidos = plat::BaseDeDatos::consulta(numeros);
          },
          Transaccion::Ninguna);
    }
  } catch (const FichaCambiada&) {
    plat::BaseDeDatos::olvidaAnticipadas();
    MuestraNumeroFicha(fichaAntes);
    if (plat::Dialogos::mensaje(
            QStringLiteral("Otro usuario modificó esta ficha mientras la tenías abierta. ¿Deseas "
                           "volver a cargarla? Tus cambios no se han grabado."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) == QMessageBox::Yes)
      RecargaPaciente();
    return false;
  } catch (...) {
    plat::BaseDeDatos::olvidaAnticipadas();
    MuestraNumeroFicha(fichaAntes);
    throw;
  }
  if (!grabado) {
    // Nothing of it was kept: the screen shows what was typed, under the number it had.
    plat::BaseDeDatos::olvidaAnticipadas();
    MuestraNumeroFicha(fichaAntes);
    return false;
  }
  versionPaciente_ = version;
  if (desdeLista)
    BuscaNumeroFicha();
  else
    MuestraNumerosDeFicha(leidos);
  if (desdeLista && plat::Ventanas::cargada<FRlistaEspera>())
    plat::Ventanas::de<FRlistaEspera>()->BOrefresh_Click();
  FichaGrabada = 1;
  return true;
}

void FRfichaMedica2024::GrabaFotoPaciente() {
  if (!LBnombreImagen->text().isEmpty()) return;
  // Only a stored patient has a row to keep the photo's name, and an unsaved one would leave
  // a file on the store that nothing names.
  const qint64 ficha = numeroFicha_;
  if (FichaGrabada != 1 || ficha <= 0) return;
  if (ImagenActual->pixmap().isNull()) return;
  const QList<QWidget*> botones = {BOfotoPerfil, BOpaint, BOimagenes, BOpdfS};
  for (QWidget* b : botones) b->setEnabled(false);
  const ImagenGrabada imagen = GrabaImagen(ImagenActual);
  for (QWidget* b : botones) b->setEnabled(true);
  if (!imagen) return;
  const QString nombre = imagen.nombre;
  int version = 0;
  if (!ConReintento([&] { version = FichaMedicaBD::GrabaFoto(ficha, nombre); })) return;
  AdoptaVersionPaciente(version);
  MuestraFotoPaciente(nombre);
}

void FRfichaMedica2024::AdoptaVersionPaciente(int nueva) {
  // One more than the version kept: no other change came between it and this window's own.
  if (!versionPaciente_.isNull() && nueva == versionPaciente_.toInt() + 1) versionPaciente_ = nueva;
}

void FRfichaMedica2024::RecargaPaciente() {
  // The reservation the record was opened for stays handed over.
  const QString marcador = TXformulario->text();
  const int reserva = sesion().reserva.gIdListaEspera;
  const QString rut = RutPaciente_ + QLatin1Char('-') + VrutPaciente_;
  BOcancelar_Click();
  TXformulario->setText(marcador);
  sesion().reserva.gIdListaEspera = reserva;
  TXrut->setText(rut);
  BOaceptar_Click();
}

}  // namespace tv
