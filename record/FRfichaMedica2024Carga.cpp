// Loading a patient into the record: the RUT check, the patient row of the current network
// (or the master register for a new record), the catalogue choices by code, the photo from the
// file store, the sick-leave count and the access log.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>

#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {

const QString FRfichaMedica2024::kCampoVacio =
    QStringLiteral(" La ficha se carga con ese campo vacío: elígelo antes de grabar.");

namespace {

bool soloDigitos(const QString& t) {
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

void FRfichaMedica2024::BOaceptar_Click() {
  const QString texto = TXrut->text();
  const int largo = static_cast<int>(texto.size());
  if (largo < 7) {
    plat::Dialogos::mensaje(QStringLiteral("El RUT ingresado es muy corto, mínimo 7 dígitos"));
    return;
  }
  const QChar separador = texto.at(largo - 2);
  QString vrut = texto.right(1);
  const QString numero = texto.left(largo - 2);
  // Only a string of digits may become the RUT that the statements receive.
  if (separador != QLatin1Char('-') || !soloDigitos(numero)) {
    plat::Dialogos::mensaje(
        QStringLiteral("El RUT está mal ingresado, la forma correcta es por ejemplo: 12345678-K, "
                       "sin puntos y con un guión antes del digito verificador"));
    TXrut->setFocus();
    return;
  }
  const qint32 rut = numero.toInt();
  if (!ValidaDigitoRut(rut, vrut)) {
    plat::Dialogos::mensaje(QStringLiteral("RUT erróneo"), QMessageBox::Ok, QMessageBox::Critical);
    TXrut->setFocus();
    return;
  }
  RutPaciente_ = QString::number(rut);
  VrutPaciente_ = vrut;
  TXrut->setMaxLength(12);
  const QString& r = RutPaciente_;
  if (largo == 9)
    TXrut->setText(r.mid(0, 1) + QLatin1Char('.') + r.mid(1, 3) + QLatin1Char('.') + r.mid(4, 3) +
                   separador + vrut);
  else if (largo == 10)
    TXrut->setText(r.mid(0, 2) + QLatin1Char('.') + r.mid(2, 3) + QLatin1Char('.') + r.mid(5, 3) +
                   separador + vrut);

  PanelDocumentos::UnaLecturaDeParametros unaLectura(documentos_);
  consultaLeida_.reset();
  plat::Filas f;
  if (!ConReintento([&] { f = FichaMedicaBD::FichaDelPaciente(rut, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  rsPaciente_ = f;
  versionPaciente_ = f.vacia() ? QVariant() : f.valor(QStringLiteral("version"));
  DeshabilitaBusqueda();
  TXrut->setEnabled(false);

  if (f.vacia()) {
    publicaPaciente();
    DesbloqueaFichaNueva();
    BuscaEnMaestro();
    ConReintento([this] { AsignaPrimerMedico(); }, Transaccion::Ninguna);
    return;
  }

  DesbloqueaFicha();
  const plat::Anticipadas alcance;
  {
    // What the record shows next, all known from the patient, goes in one flight (the coded
    // lists only the first time in the session); whatever is left unread goes before the
    // payment window opens.
    const QString& red = sesion().ingreso.red;
    const qint64 ficha = NumeroInicial(f.texto(QStringLiteral("ficha_paciente")));
    const qint64 rutPaciente = NumeroInicial(RutPaciente_);
    // The newest consultation, which the list shows first, comes first: the answers are taken
    // in the order the record shows them, each as it comes, while the server reads the rest.
    const plat::Sentencia ultima = FichaMedicaBD::UltimaConsultaSql(ficha, red);
    std::vector<plat::Sentencia> vuelo = {
        ultima,
        FichaMedicaBD::PrevisionesSql(sesion().ingreso.gLogin,
                                      f.texto(QStringLiteral("LOGIN_PACIENTE"))),
        FichaMedicaBD::ConsultasPacienteSql(ficha, red),
        FichaMedicaBD::ImcConsultasSql(ficha, red),
        PanelDocumentos::LecturaDeParametros(),
        FichaMedicaBD::AlergiasPacienteSql(rutPaciente, red),
        FichaMedicaBD::GESPacienteSql(rutPaciente, red)};
    for (plat::Sentencia& c : CatalogosSinLeer()) vuelo.push_back(std::move(c));
    plat::BaseDeDatos::anticipaSinEsperar(vuelo);
    plat::Filas u;
    if (ConReintento([&] { u = plat::BaseDeDatos::consulta(ultima); }, Transaccion::Ninguna) &&
        !u.vacia())
      consultaLeida_ =
          ConsultaLeida{ficha, u.valor(QStringLiteral("fecha_consulta")).toDateTime(), u};
  }
  MuestraDatosPaciente();
  publicaPaciente();
  OcultaGrillaFechas();
  LlenaConsultasPaciente();
  MuestraLicenciasMedicas(f.valor(QStringLiteral("licencias")).toInt());
  HabilitaConsultaActiva();
  if (FGHfechas->Rows() > 1) {
    FGHfechas->setRow(1);
    // The first consultation came with the flight above (LeeConsulta takes it by its key).
    EligeConsulta();
    GraficaIMC();
  }
  consultaLeida_.reset();
  documentos_->IniciaSETAutomatico();
  LlenaAlergiasPaciente();
  LlenaGESPaciente();
  plat::BaseDeDatos::olvidaAnticipadas();
  const QVariant foto = f.valor(QStringLiteral("foto"));
  if (!foto.isNull() && !foto.toString().isEmpty()) MuestraFotoPaciente(foto);
  // The access line and the payment forms the dialog starts from travel while the record
  // shows itself; their answers are taken as they come. The line runs exactly once: taken from
  // the flight, or run in its turn where nothing could go ahead; one statement, atomic by
  // itself, written even when the window has closed meanwhile.
  const Sesion& s = sesion();
  QDateTime ahora = QDateTime::currentDateTime();
  ahora.setTime(QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
  const plat::Sentencia acceso = FichaMedicaBD::LogFichaSql(
      s.ingreso.gLogin, ahora, s.ingreso.gNombreComputador, numeroFicha_,
      QStringLiteral("ACCESO ") + QString::number(NumeroInicial(RutPaciente_)) + QLatin1Char('-') +
          VrutPaciente_);
  const plat::Sentencia pagos = FichaMedicaBD::FormasDePagoUsadasSql(
      NumeroInicial(RutPaciente_), numeroFicha_, NumeroInicial(LBcodigoProfesional->text()));
  // The payment forms are this patient's: offered only while the window still shows him.
  plat::BaseDeDatos::anticipaConAviso(
      {acceso, pagos}, [ventana = QPointer<FRfichaMedica2024>(this), acceso, pagos,
                        ficha = numeroFicha_, rut = RutPaciente_] {
        ConReintento([&] { plat::BaseDeDatos::consulta(acceso); }, Transaccion::Ninguna);
        if (ventana && ventana->numeroFicha_ == ficha && ventana->RutPaciente_ == rut)
          ventana->OfreceFormasDePago(pagos);
      });
}

void FRfichaMedica2024::OfreceFormasDePago(const plat::Sentencia& pagos) {
  plat::Filas formas;
  if (!ConReintento([&] { formas = plat::BaseDeDatos::consulta(pagos); }, Transaccion::Ninguna))
    return;
  // The dialog closes by itself without a reservation newer than the record's payment form:
  // then it is not opened at all.
  if (formas.vacia() || formas.valor(QStringLiteral("FECHA")).toDate() <=
                            formas.valor(QStringLiteral("Actualizacion_prevision")).toDate())
    return;
  // Nor when the newest reservation's payment form is the record's own: the dialog would read
  // them again and close itself as it became active.
  if (formas.texto(QStringLiteral("FORMA DE PAGO")) == COprevisiones->currentText()) return;
  MuestraComoHaPagadoElCliente();
}

void FRfichaMedica2024::MuestraDatosPaciente() {
  const plat::Filas& f = rsPaciente_;
  const QList<QWidget*> marcos = {
      FrameIdentificacion, FrameOtros,          FrameNombre,  FrameContacto, Frame6, FrameRDA,
      FrameAlergias,       FrameGrupoSanguineo, FrameUsuario, FrameFoto,     Frame8, FrameBotones};
  // A NULL column gives an empty field.
  const auto t = [&f](const char* columna) {
    const QVariant v = f.valor(QLatin1String(columna));
    return v.isNull() ? QString() : v.toString();
  };
  LBlogin_paciente->setText(t("LOGIN_PACIENTE"));
  TXnombre->setText(t("nombre_paciente"));
  TXnombreSocial->setText(t("nombre_social"));
  TXfecnac->setDate(f.valor(QStringLiteral("fecnac_paciente")).toDate());
  MuestraEdad();
  TXdireccion->setText(t("direccion_paciente"));
  TXcomuna->setText(t("nombre_comuna"));
  TXocupacion->setText(t("nombre_ocupacion"));
  TXfichaHistorica->setText(t("ficha_historica"));
  TXemail->setText(t("email_paciente"));
  TXtelefono1->setText(t("telefono1_paciente"));
  TXtelefono2->setText(t("telefono2_paciente"));
  MuestraNumeroFicha(f.valor(QStringLiteral("ficha_paciente")).toLongLong());
  TXfecIng->setDate(f.valor(QStringLiteral("fecing_paciente")).toDate());
  TXfichaRDA->setText(t("rda_ficha"));
  TXantecedentes->setPlainText(t("antecedentes"));
  TXgestaciones->setText(t("gestaciones"));
  TXpartos->setText(t("partos"));
  TXabortos->setText(t("abortos"));
  LBnombreImagen->setText(t("foto"));
  // Filled in place: nothing is painted before the window's turn ends, and a frame hidden and
  // shown again laid the whole record out twice.
  for (QWidget* w : marcos) w->show();

  LlenaTiposDeSangre();
  const QString sangre = t("tipo_de_sangre");
  const int i = COtiposDeSangre->findText(sangre);
  if (i >= 0)
    COtiposDeSangre->setCurrentIndex(i);
  else
    COtiposDeSangre->setEditText(sangre);

  LlenaPrevisionPaciente(NumeroInicial(t("CODIGO_PREVISION")), t("LOGIN_PACIENTE"));

  LlenaOrientacionSexual();
  const QString sexo = t("SEXO");
  const qint64 ficha = numeroFicha_;
  // The catalogue the combo was filled from tells whether the code is known.
  const plat::Filas* orientaciones = CatalogoDeSesion(QStringLiteral("codigo_orientacion_sexual"),
                                                      &FichaMedicaBD::OrientacionSexual);
  if (!orientaciones) return;
  bool conocido = false;
  for (const QSqlRecord& r : *orientaciones)
    if (r.value(QStringLiteral("codigo_orientacion_sexual")).toString() == sexo) conocido = true;
  if (!conocido) {
    int version = 0;
    if (!ConReintento([&] { version = FichaMedicaBD::OrientacionDesconocida(ficha); },
                      Transaccion::Ninguna))
      return;
    AdoptaVersionPaciente(version);
  }
  CodigoOrientacionSexual = conocido ? sexo : QStringLiteral("X");
  BuscaOrientacionSexual();

  LlenaEstadoCivil();
  eligeCodigoOAvisa(COeCivil, NumeroInicial(t("codigo_ecivil")),
                    QStringLiteral("No fue posible encontrar el código de estado civil "));

  const qint64 region = NumeroInicial(t("reg_numero"));
  // A new record's prefill leaves a single region in the list; a stored region outside it
  // brings the whole catalogue back rather than showing the wrong one.
  if (region != 0 && !SeleccionaPorCodigo(COregiones, region)) COregiones->clear();
  LlenaRegiones();
  if (region != 0 && !SeleccionaPorCodigo(COregiones, region) && COregiones->count() > 0)
    COregiones->setCurrentIndex(COregiones->count() - 1);

  LlenaTabaco();
  eligeCodigoOAvisa(COtabaco, NumeroInicial(t("codigo_tabaco")),
                    QStringLiteral("No fue posible encontrar el código de consumo de tabaco "));
  LlenaOH();
  eligeCodigoOAvisa(COoh, NumeroInicial(t("codigo_oh")),
                    QStringLiteral("No fue posible encontrar el código de OH "));
}

void FRfichaMedica2024::eligeCodigoOAvisa(plat::ComboCodigo* combo, qint64 codigo,
                                          const QString& queCodigo) {
  if (SeleccionaPorCodigo(combo, codigo)) return;
  // A code missing from its catalogue costs only that field: the user may have unsaved work in
  // other windows, and the save asks for the field before it writes.
  combo->setCurrentIndex(-1);
  plat::Dialogos::mensaje(queCodigo + QString::number(codigo) +
                          QStringLiteral(", informa a soporte.") + kCampoVacio);
}

void FRfichaMedica2024::BuscaOrientacionSexual() {
  if (SeleccionaPorCodigoTexto(COsexo, CodigoOrientacionSexual)) return;
  COsexo->setCurrentIndex(-1);
  plat::Dialogos::mensaje(
      QStringLiteral("No fue posible encontrar el código de orientación sexual ") +
      CodigoOrientacionSexual + QStringLiteral(", informa a soporte.") + kCampoVacio);
}

void FRfichaMedica2024::BuscaEnMaestro() {
  plat::Filas m, centro;
  const Sesion& s = sesion();
  if (!ConReintento(
          [&] {
            m = FichaMedicaBD::Maestro(NumeroInicial(RutPaciente_));
            centro = FichaMedicaBD::ComunaYRegionDelCentro(NumeroInicial(s.ingreso.centroCodigo));
          },
          Transaccion::Ninguna))
    return;
  const QString comunaCentro = centro.texto(QStringLiteral("nombre_comuna"));
  if (m.vacia()) {
    TXcomuna->setText(comunaCentro);
    COregiones->clear();
    COregiones->agrega(centro.texto(QStringLiteral("reg_nombre")),
                       centro.valor(QStringLiteral("reg_numero")));
    COregiones->setCurrentIndex(0);
    return;
  }
  TXnombre->setText(m.texto(QStringLiteral("mae_nombre")));
  TXdireccion->setText(m.texto(QStringLiteral("mae_direccion")));
  CodigoOrientacionSexual = m.texto(QStringLiteral("mae_sexo"));
  COregiones->clear();
  COregiones->agrega(m.texto(QStringLiteral("reg_nombre")), m.valor(QStringLiteral("reg_numero")));
  COregiones->setCurrentIndex(0);
  if (NumeroInicial(m.texto(QStringLiteral("reg_numero"))) ==
      NumeroInicial(centro.texto(QStringLiteral("reg_numero"))))
    TXcomuna->setText(comunaCentro);
  LlenaOrientacionSexual();
  // A register entry without the code leaves the choice to the user (the save asks for it);
  // ending the program over a blank in the register would only lose the user's work.
  if (CodigoOrientacionSexual.trimmed().isEmpty()) {
    COsexo->setCurrentIndex(-1);
    return;
  }
  BuscaOrientacionSexual();
}

void FRfichaMedica2024::MuestraFotoPaciente(const QVariant& nombreArchivo) {
  const QList<QWidget*> botones = {BOcancelar, BOgrabar, BOfotoPerfil, BOpaint, BOimagenes, BOpdfS};
  for (QWidget* b : botones) b->setEnabled(false);
  Sesion& s = sesion();
  const QString nombre = nombreArchivo.toString();
  // The name comes from the database: only its last part may name a file here or there.
  const QString base = QFileInfo(nombre).fileName();
  const QString rutaServidor = UneRutaRemota(
      s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_ruta_imagenes")), base);
  LBnombreImagen->setText(nombre);
  archivoTemporalFoto_ =
      base.isEmpty() || base == QLatin1String("..")
          ? QString()
          : QDir(s.parametros.gRutaTemporal).filePath(QStringLiteral("tmp_") + base);
  if (!archivoTemporalFoto_.isEmpty()) {
    QFile::remove(archivoTemporalFoto_);
    const ResultadoFTP hay = ExisteArchivoFTP(rutaServidor);
    if (hay.ok && hay.existe) BajaArchivoFTP(rutaServidor, archivoTemporalFoto_);
  }
  CargaImagenFoto();
  for (QWidget* b : botones) b->setEnabled(true);
}

void FRfichaMedica2024::CargaImagenFoto() {
  ImagenActual->clear();
  // The download has finished when the transfer returns, so one reading is enough; a file
  // that is missing or is no picture leaves the photo empty.
  QPixmap foto;
  if (!archivoTemporalFoto_.isEmpty() && foto.load(archivoTemporalFoto_))
    ImagenActual->setPixmap(foto);
}

void FRfichaMedica2024::HabilitaConsultaActiva() {
  const bool hay = FGHfechas->Rows() >= 2;
  FrameConsultaActiva->setEnabled(hay);
  BOnuevoSET->setEnabled(hay);
  SSset->setEnabled(hay);
}

plat::Sentencia FRfichaMedica2024::LecturaDeLicencias() const {
  return FichaMedicaBD::LicenciasConsultaSql(numeroFicha_);
}

void FRfichaMedica2024::BuscaLicenciasMedicas() {
  plat::Filas f;
  if (!ConReintento([&] { f = plat::BaseDeDatos::consulta(LecturaDeLicencias()); },
                    Transaccion::Ninguna))
    return;
  MuestraLicenciasMedicas(f.size());
}

void FRfichaMedica2024::MuestraLicenciasMedicas(int cuantas) {
  BOlicencia->setText(cuantas == 0
                          ? QStringLiteral("LM")
                          : QStringLiteral("LM (") + QString::number(cuantas) + QLatin1Char(')'));
}

void FRfichaMedica2024::BuscaNumeroFicha() {
  plat::Filas f;
  if (!ConReintento(
          [&] {
            f = FichaMedicaBD::NumeroFicha(NumeroInicial(RutPaciente_), sesion().ingreso.red);
          },
          Transaccion::Ninguna))
    return;
  MuestraNumerosDeFicha(f);
}

void FRfichaMedica2024::MuestraNumerosDeFicha(const plat::Filas& f) {
  if (f.vacia()) return;
  TXfichaHistorica->setText(f.texto(QStringLiteral("ficha_historica")));
  TXfichaRDA->setText(f.texto(QStringLiteral("rda_ficha")));
  MuestraNumeroFicha(f.valor(QStringLiteral("ficha_paciente")).toLongLong());
}

}  // namespace tv
