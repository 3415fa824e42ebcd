// "Grabar": the patient, then the active consultation with its vital signs and texts under
// its key, the documents of the set, the waiting list's reservation marked attended, and the
// record refreshed.
#include <QRegularExpression>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

// Thrown inside the consultation's transaction when the database refuses the row, so that
// nothing of the save is kept: another professional's, or changed since it was loaded.
struct ConsultaAjena {};
struct ConsultaCambiada {};

QString textoClave(const QDateTime& d) { return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The leading number of a measurement, with "." or "," as its decimal point; null when the
// text starts with none (no weight is invented for an empty box).
QVariant numeroOpcional(const QString& texto) {
  static const QRegularExpression numero(QStringLiteral("\\A\\s*([0-9]+(?:[.,][0-9]*)?)"));
  const auto m = numero.match(texto);
  if (!m.hasMatch()) return {};
  QString t = m.captured(1);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t.toDouble();
}

}  // namespace

QDateTime FRfichaMedica2024::claveGrabacion() {
  FechaConsultaSQL = TXfechaConsulta->date().toString(QStringLiteral("yyyy/MM/dd"));
  return ConsultaActual();
}

void FRfichaMedica2024::BOgrabar_Click() {
  // Rows read ahead for the record's refresh go with the click.
  const plat::Anticipadas alcance;
  FichaGrabada = 0;
  PanelDocumentos::UnaLecturaDeParametros unaLectura(documentos_);
  const QString nivel = sesion().ingreso.gNivelUsuario;
  const QString marcador = TXformulario->text();
  const bool conConsulta = nivel == nivel::kMedico || nivel == nivel::kSuperusuario;
  if (conConsulta || nivel == nivel::kSecretaria) {
    // The allergies and GES problems of a doctor or superuser go in the patient's own
    // transaction.
    GrabaFichaPaciente();
    GrabaFotoPaciente();
    bool seguir = FichaGrabada == 1;
    if (seguir && conConsulta && NumeroInicial(LBcodigoProfesional->text()) > 0) {
      if (GrabaConsultaCompleta()) {
        // The list open below shows the reservation attended, also one linked by "Crear".
        if ((marcador == FRfichaMedica2024::OrigenListaEspera() ||
             marcador == FRfichaMedica2024::OrigenReservasHoy()) &&
            plat::Ventanas::cargada<FRlistaEspera>())
          plat::Ventanas::de<FRlistaEspera>()->BOrefresh_Click();
        LlenaAlergiasPaciente();
        LlenaGESPaciente();
        FGHfechas->hide();
        LlenaConsultasPaciente();
        HabilitaConsultaActiva();
        BOabortar_Click();
        if (FGHfechas->Rows() > 1) {
          FGHfechas->setRow(1);
          ColoreaGrilla(FGHfechas, FGHfechas->Row());
        }
        BOnuevoSET->setEnabled(true);
        BOnuevoSEThoy->setEnabled(true);
        documentos_->IniciaSETAutomatico();
      } else {
        // What was typed stays on screen for another try; no success is reported.
        seguir = false;
      }
    }
    if (seguir) {
      if (marcador == FRfichaMedica2024::OrigenListaEspera()) {
        // The record waits cleared for its "Salir"; the list goes on after it closes.
        BOcancelar_Click();
      } else {
        plat::Dialogos::mensaje(QStringLiteral("La grabación fue un éxito!"));
      }
    }
  }
  FrameFechas->setEnabled(true);
  consultaLeida_.reset();
}

bool FRfichaMedica2024::GrabaConsultaCompleta() {
  const QString marcador = TXformulario->text();
  const bool marcaLista = marcador == FRfichaMedica2024::OrigenListaEspera() ||
                          marcador == FRfichaMedica2024::OrigenReservasHoy();
  const QDateTime clave = claveGrabacion();
  // A consultation loaded from the list is changed in place: the record log says so, and the
  // database keeps the texts it had.
  const bool edicion = !versionParaGrabar(clave).isNull();
  const QString& red = sesion().ingreso.red;
  const qint64 ficha = numeroFicha_;
  const qint64 rut = NumeroInicial(RutPaciente_);
  // What the record shows again after the save.
  const std::vector<plat::Sentencia> refresco = {
      FichaMedicaBD::ImcConsultasSql(ficha, red), FichaMedicaBD::AlergiasPacienteSql(rut, red),
      FichaMedicaBD::GESPacienteSql(rut, red), FichaMedicaBD::ConsultasPacienteSql(ficha, red),
      PanelDocumentos::LecturaDeParametros()};
  // With nothing else to write, the consultation is one statement, atomic by itself, and goes
  // in one flight with what the record reads after it.
  const bool sola = !edicion && !marcaLista && !HayDocumentosQueGrabar();
  // The newest consultation, which the record shows again after the save, comes with them.
  const plat::Sentencia ultima = FichaMedicaBD::UltimaConsultaSql(ficha, red);
  plat::Filas u;
  bool grabada = false;
  try {
    if (sola) {
      const plat::Sentencia graba = SentenciaConsulta();
      grabada = ConReintento(
          [&] {
            std::vector<plat::Sentencia> vuelo = {graba};
            vuelo.insert(vuelo.end(), refresco.begin(), refresco.end());
            vuelo.push_back(ultima);
            plat::BaseDeDatos::anticipa(vuelo);
            GrabaConsulta(graba);
            u = plat::BaseDeDatos::consulta(ultima);
          },
          Transaccion::Ninguna);
    } else {
      grabada = ConReintento([&] {
        GrabaConsulta(SentenciaConsulta());
        // The set's documents are kept with the consultation they belong to.
        documentos_->GrabaDocumentosDeLaConsulta();
        if (edicion)
          GrabaLogFicha(QStringLiteral("MODIFICA CONSULTA ") +
                        clave.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
        if (marcaLista) {
          // The id is cleared only once the whole save is kept.
          int id = ReservaDeOrigen();
          ActualizaListaDeEsperaComoAtendida(id);
        }
      });
    }
  } catch (const ConsultaAjena&) {
    plat::BaseDeDatos::olvidaAnticipadas();
    plat::Dialogos::mensaje(
        QStringLiteral("Solo el profesional que registró esta consulta puede modificarla."));
    return false;
  } catch (const ConsultaCambiada&) {
    plat::BaseDeDatos::olvidaAnticipadas();
    if (plat::Dialogos::mensaje(
            QStringLiteral("Otro usuario modificó esta consulta mientras la tenías abierta. "
                           "¿Deseas volver a cargarla? Tus cambios no se han grabado."),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Question) == QMessageBox::Yes)
      RecargaConsulta(clave);
    return false;
  }
  if (!grabada) {
    plat::BaseDeDatos::olvidaAnticipadas();
    return false;
  }
  if (marcaLista) sesion().reserva.gIdListaEspera = 0;
  if (!u.vacia())
    consultaLeida_ =
        ConsultaLeida{ficha, u.valor(QStringLiteral("fecha_consulta")).toDateTime(), u};
  // What the record shows again after the save, read in one flight.
  if (!sola) plat::BaseDeDatos::anticipaSinEsperar(refresco);
  CalculaIMC();
  return true;
}

bool FRfichaMedica2024::HayDocumentosQueGrabar() const {
  for (int i = 0;; ++i) {
    const auto tipos = documentos_->TiposDocumentoSET(i);
    if (tipos.isEmpty()) return false;
    for (const auto& [tipo, grilla] : tipos)
      if (!documentos_->ItemsDocumentoSET(tipo, grilla).isEmpty()) return true;
  }
}

void FRfichaMedica2024::ActualizaListaDeEsperaComoAtendida(int& idListaEspera) {
  // Inside another save this joins its transaction.
  const int id = idListaEspera;
  // Only a reservation of this patient, network and centre is marked; the database refuses
  // any other.
  const qint64 centro = centroDeLaReserva();
  if (!ConReintento([&] {
        FichaMedicaBD::ListaEsperaComoAtendida(sesion().reserva.gHoraListaEspera, id,
                                               sesion().ingreso.red, centro,
                                               NumeroInicial(RutPaciente_), numeroFicha_);
      }))
    return;
  idListaEspera = 0;
}

plat::Sentencia FRfichaMedica2024::SentenciaConsulta() {
  const qint64 ficha = numeroFicha_;
  const QString profesional = LBcodigoProfesional->text().trimmed();
  const QString centro = LBcentroC->text().trimmed();
  const QDateTime clave = claveGrabacion();
  const QVariant version = versionParaGrabar(clave);
  FichaMedicaBD::Signos sv;
  // Kept as typed: a blood pressure "120/80" or a temperature "36,5" stays whole.
  sv.temperatura = TXtemperaturaAxilar->text().trimmed();
  sv.hgt = TXhgt->text().trimmed();
  sv.presion = TXpresion->text().trimmed();
  sv.pulso = TXpulso->text().trimmed();
  sv.saturometria = TXsaturometria->text().trimmed();
  sv.peso = numeroOpcional(TXpeso->text());
  sv.talla = numeroOpcional(TXtalla->text());
  sv.imc = numeroOpcional(LBimc->text());
  // In the order of FichaMedicaBD::Memo.
  const QStringList textos = {TXanamnesis->toPlainText(), TXexamenFisico->toPlainText(),
                              TXindicaciones->toPlainText(), TXdiagnostico->toPlainText(),
                              TXmotivoConsulta->toPlainText()};
  return FichaMedicaBD::GrabaConsultaCompletaSql(
      ficha, clave, profesional.isEmpty() ? QVariant() : QVariant(profesional),
      centro.isEmpty() ? QVariant() : QVariant(centro), NumeroInicial(RutPaciente_), VrutPaciente_,
      TXnombre->text(), LBlogin->text(), version, sv, LBrda->text(), textos);
}

void FRfichaMedica2024::GrabaConsulta(const plat::Sentencia& graba) {
  switch (FichaMedicaBD::GrabaConsultaCompleta(graba)) {
    case FichaMedicaBD::Consulta::Grabada:
      return;
    case FichaMedicaBD::Consulta::Ajena:
      throw ConsultaAjena{};
    case FichaMedicaBD::Consulta::Cambiada:
      throw ConsultaCambiada{};
  }
}

QVariant FRfichaMedica2024::versionParaGrabar(const QDateTime& clave) const {
  // The version belongs to the consultation it was read for; under another key the
  // consultation is a new one.
  return textoClave(claveVersionConsulta_) == textoClave(clave) ? versionConsulta_ : QVariant();
}

}  // namespace tv
