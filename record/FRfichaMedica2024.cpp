#include "record/FRfichaMedica2024.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Niveles.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "comunes/Zoom.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Nombrado.h"
#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"
#include "record/FichaMedicaBD.h"

namespace tv {
namespace {

using plat::nombrado;
using plat::twips;

const QString kVentana = QStringLiteral("FRfichaMedica2024");

// The consultations ask for the least height their pages need: a wrapped caption on a page would
// otherwise make the scrolling window size it by the heights it prefers, taller than a laptop
// screen.
class ZonaSinAltoPorAncho : public QWidget {
 public:
  using QWidget::QWidget;
  bool hasHeightForWidth() const override { return false; }
};

}  // namespace

FRfichaMedica2024::FRfichaMedica2024(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Ficha Médica del Paciente"));
  // The patient part as designed, grown to what its frames need (allergies, GES, antecedents).
  plat::fijaAlto(paciente_, 5175);

  SSTab1->setDocumentMode(true);
  SSTab1->addTab(consulta_, QStringLiteral("Consulta Activa"));
  SSTab1->addTab(documentos_, QStringLiteral("Emisión de documentos"));

  // Down the left side the patient's name and contact, then the consultations with their
  // buttons under them; on the right the rest of the patient part above the active
  // consultation and the documents.
  zonaIzquierda_ = nombrado(new ZonaSinAltoPorAncho, QStringLiteral("ZonaConsultasIzquierda"));
  auto* consultas = new QVBoxLayout(zonaIzquierda_);
  consultas->setContentsMargins(0, 0, 0, 0);
  consultas->addWidget(consultas_, 1);
  consultas->addWidget(pie_);
  zonaInferior_ = nombrado(new ZonaSinAltoPorAncho, QStringLiteral("ZonaConsultas"));
  auto* medio = new QVBoxLayout(zonaInferior_);
  medio->setContentsMargins(0, 0, 0, 0);
  medio->addWidget(SSTab1);
  auto* izquierda = new QVBoxLayout;
  izquierda->setSpacing(3);
  izquierda->addWidget(paciente_->izquierda);
  izquierda->addWidget(zonaIzquierda_, 1);
  auto* derecha = new QVBoxLayout;
  derecha->setSpacing(3);
  derecha->addWidget(paciente_);
  derecha->addWidget(zonaInferior_, 1);
  derecha->addStretch();  // the patient part at the top when the consultations are hidden
  // On a screen smaller than a laptop's the content scrolls inside the window.
  auto* h = new QHBoxLayout(plat::contenidoDesplazable(this));
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(3);
  h->addLayout(izquierda);
  h->addLayout(derecha, 1);
  resize(twips(18975), twips(12915));

  construyeEntradaDeTexto();
  conecta();
}

void FRfichaMedica2024::conecta() {
  connect(BOaceptar, &QPushButton::clicked, this, &FRfichaMedica2024::BOaceptar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRfichaMedica2024::BOcancelar_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRfichaMedica2024::BOgrabar_Click);
  connect(BOabortar, &QPushButton::clicked, this, &FRfichaMedica2024::BOabortar_Click);
  connect(BOestablecerZoom, &QPushButton::clicked, this,
          &FRfichaMedica2024::BOestablecerZoom_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRfichaMedica2024::BOsalir_Click);
  connect(BOimprimir, &QPushButton::clicked, this, &FRfichaMedica2024::BOimprimir_Click);
  connect(FGHfechas, &QTableWidget::cellClicked, this, [this] { FGHfechas_Click(); });
  connect(BOagregarAlergia, &QPushButton::clicked, this,
          &FRfichaMedica2024::BOagregarAlergia_Click);
  connect(BOagregarGES, &QPushButton::clicked, this, &FRfichaMedica2024::BOagregarGES_Click);
  for (plat::FlexGrid* g : {FGHalergias, FGHges}) {
    // Several rows may be chosen at once for the Delete key.
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->installEventFilter(this);
    connect(g, &QTableWidget::cellClicked, this, [g] { ColoreaGrilla(g, g->Row()); });
  }
  connect(TXfecnac, &QDateEdit::dateChanged, this, [this] { MuestraEdad(); });
  for (QComboBox* c :
       {static_cast<QComboBox*>(COsexo), static_cast<QComboBox*>(COeCivil),
        static_cast<QComboBox*>(COregiones), static_cast<QComboBox*>(COtabaco),
        static_cast<QComboBox*>(COoh), static_cast<QComboBox*>(COprevisiones), COtiposDeSangre}) {
    c->installEventFilter(this);
  }
  conectaAcciones();
}

FRfichaMedica2024::~FRfichaMedica2024() {
  // A record that is gone shows no patient, unless a newer record window took over already.
  Sesion::PacienteFicha& p = PacienteDeLaFicha();
  if (p.ficha == numeroFicha_ && p.rut == RutPaciente_ && p.vrut == VrutPaciente_)
    p = Sesion::PacienteFicha{};
}

void FRfichaMedica2024::setRutPaciente(const QString& v) {
  RutPaciente_ = v;
  publicaPaciente();
}

void FRfichaMedica2024::setVrutPaciente(const QString& v) {
  VrutPaciente_ = v;
  publicaPaciente();
}

QString FRfichaMedica2024::TextoFicha(qint64 ficha) {
  return ficha == 0 ? QString() : QString::number(ficha);
}

void FRfichaMedica2024::MuestraNumeroFicha(qint64 ficha) {
  numeroFicha_ = ficha;
  LBidSistema->setText(TextoFicha(ficha));
  publicaPaciente();
}

void FRfichaMedica2024::publicaPaciente() {
  PacienteDeLaFicha() = {numeroFicha_, RutPaciente_, VrutPaciente_};
}

void FRfichaMedica2024::Form_Load() {
  ArmaCaracteresValidos();
  IniciaFicha();
  const Sesion& s = sesion();
  // The user's row (first time in the session), the colours and the zoom go in one flight; each
  // is taken in its turn below.
  const plat::Anticipadas alcance;
  {
    std::vector<plat::Sentencia> vuelo;
    if (!GuardadosDeSesion().contains(ClaveUsuarioSesion()))
      vuelo.push_back(FichaMedicaBD::UsuarioSesionSql(s.ingreso.gLogin, s.ingreso.red));
    if (!s.parametros.gRsParametrosUsuario.vacia()) vuelo.push_back(LecturaDeColores(this));
    for (plat::Sentencia& z :
         ComunesBD::LecturaDeZoomSql(s.ingreso.gLogin, kVentana, s.ingreso.gNombreComputador))
      vuelo.push_back(std::move(z));
    plat::BaseDeDatos::anticipa(vuelo);
  }
  if (!CargaUsuarioSesion()) {
    Unload();
    return;
  }
  if (!ConReintento([&] { AplicaColores(this); }, Transaccion::Ninguna)) {
    Unload();
    return;
  }
  LBcentroActual->setText(s.ingreso.centroNombre);
  LBcentroActualC->setText(s.ingreso.centroCodigo);
  LBrda->setText(s.ingreso.red);
  LlenaComboZoom(this);
  if (!ConReintento([&] { LeeZoom(s.ingreso.gLogin, kVentana, s.ingreso.gNombreComputador); },
                    Transaccion::Ninguna))
    return;
  CBzoom->setCurrentText(QString::number(sesion().ingreso.gZoom));
  AplicaZoom(this, CBzoom->currentText().toInt());
}

void FRfichaMedica2024::ArmaCaracteresValidos() {
  CaracteresValidos_ =
      QStringLiteral(
          "abcdefghijklmnñopqrstuvwxyzABCDEFGHIJKLMNÑOPQRSTUVWXYZáéíóúÁÉÍÓÚ!#$%&()*"
          "+,-./0123456789:;<>=?@_[]") +
      QChar(34) + QChar(8) + QChar(32) + QChar(127);
}

QString FRfichaMedica2024::ClaveUsuarioSesion() {
  const Sesion& s = sesion();
  return QStringLiteral("usuario\n") + s.ingreso.gLogin + QLatin1Char('\n') + s.ingreso.red;
}

bool FRfichaMedica2024::CargaUsuarioSesion() {
  const Sesion& s = sesion();
  // The user's own row, kept for the session like the login's other rows: it does not depend
  // on the patient, and a second record window does not read it again.
  const QString clave = ClaveUsuarioSesion();
  QMap<QString, plat::Filas>& guardados = GuardadosDeSesion();
  plat::Filas f = guardados.value(clave);
  if (f.vacia()) {
    if (!ConReintento([&] { f = FichaMedicaBD::UsuarioSesion(s.ingreso.gLogin, s.ingreso.red); },
                      Transaccion::Ninguna))
      return false;
    if (!f.vacia()) guardados.insert(clave, f);
  }
  if (f.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("El usuario ") + s.ingreso.gLogin +
                            QStringLiteral(" no existe !."));
    return false;
  }
  LBlogin->setText(s.ingreso.gLogin);
  LBrol->setText(f.texto(QStringLiteral("Nombre_rol")));
  LBnombreUsuario->setText(f.texto(QStringLiteral("nombre")));
  LBcodigoUsuario->setText(f.texto(QStringLiteral("CODIGO_PROFESIONAL")));
  return true;
}

void FRfichaMedica2024::AplicaParametrosUsuario() {
  const plat::Filas& p = sesion().parametros.gRsParametrosUsuario;
  for (int i = 0; i <= 8; ++i)
    SSset->setTabVisible(i, !flag(p, QStringLiteral("parusu_ocultar_ssset_%1").arg(i)));
  if (flag(p, QStringLiteral("parusu_usar_solo_anamnesis_larga"))) {
    for (QWidget* w : {static_cast<QWidget*>(FrameMotivo), static_cast<QWidget*>(Frame1),
                       static_cast<QWidget*>(FrameIndicaciones), static_cast<QWidget*>(Frame3)})
      w->hide();
    plat::fijaAlto(FrameAnamnesis, 3975);
    plat::fijaAlto(TXanamnesis, 3575);
  }
  // Only the patient part fits: the record's lower half lies below the window's edge.
  if (sesion().ingreso.gNivelUsuario == nivel::kSecretaria) {
    zonaInferior_->hide();
    zonaIzquierda_->hide();
    // As tall as the patient part, which grows with what its frames show.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const QMargins m = zonaInferior_->parentWidget()->layout()->contentsMargins();
    resize(width(), qMax(paciente_->height(), paciente_->izquierda->minimumSizeHint().height()) +
                        m.top() + m.bottom());
  }
}

void FRfichaMedica2024::IniciaFicha() {
  AplicaParametrosUsuario();
  FrameFechas->show();  // "Crear" hides it; "Cancelar" may end that new consultation
  OcultaGrillaFechas();
  documentos_->IniciaDocumentos();
  OcultaGrillaAlergias();
  OcultaGrillaGES();
  for (QWidget* w : {FrameNombre, FrameIdentificacion, FrameContacto, FrameRDA})
    w->setEnabled(false);
  HabilitaBotonesFicha();
  HabilitaBusqueda();
  TXrut->setEnabled(true);
  for (QWidget* w : {FrameGrupoSanguineo, FrameAlergias, FrameGES, FrameOtros, FrameObstetricos,
                     FrameNuevaAtencion, FrameDigitalizacion})
    w->setEnabled(false);
  BOabortar->hide();
  for (QWidget* w : {BOnuevo, BOgrabar, BOeliminar, BOcancelar, BOimprimir, BOalias, BOlicencia,
                     BOimagenes, BOpdfS, BOnuevoSET, BOnuevoSEThoy, BOfotoPerfil, BOpaint})
    w->setEnabled(false);
  SSTab1->setCurrentIndex(0);
  SSset->setCurrentIndex(3);
  ImagenActual->clear();
  LimpiaFechas();
}

void FRfichaMedica2024::LimpiaFechas() {
  TXfecnac->setDate(QDate(1900, 1, 1));
  const QDate hoy = QDate::currentDate();
  for (QDateEdit* d : {TXfecIng, TXfechaConsulta, TXfechaCirugiaSET, TXfechaControlSET})
    d->setDate(hoy);
  TXhoraCirugiaSET->setTime(QTime(0, 0));
  TXhoraConsulta->setTime(QTime(0, 0));
  documentos_->MuestraFechaSET(QDate(1900, 1, 1));
}

void FRfichaMedica2024::LimpiaFicha() {
  BOordenExamenCodificada->hide();
  versionPaciente_.clear();
  LBlogin_paciente->clear();
  TXrut->clear();
  RutPaciente_ = QStringLiteral("0");
  TXrut->setMaxLength(10);
  TXnombre->clear();
  TXnombreSocial->clear();
  if (COtiposDeSangre->count() > 1) COtiposDeSangre->setCurrentIndex(1);
  if (COsexo->count() > 0) COsexo->setCurrentIndex(0);
  TXdireccion->clear();
  TXocupacion->clear();
  for (QComboBox* c : {COeCivil, COregiones, COprevisiones})
    if (c->count() > 0) c->setCurrentIndex(0);
  LimpiaFechas();
  for (QLineEdit* t : {TXcomuna, TXfichaHistorica, TXemail, TXtelefono1, TXtelefono2, TXfichaRDA})
    t->clear();
  MuestraNumeroFicha(0);
  for (QComboBox* c : {COtabaco, COoh})
    if (c->count() > 0) c->setCurrentIndex(0);
  TXantecedentes->clear();
  TXgestaciones->setText(QStringLiteral("0"));
  TXpartos->clear();
  TXabortos->clear();
  // The previous patient's consultations must not count for the next one (a new document
  // set and the active consultation look at how many rows the grid has).
  FGHfechas->limpia();
  OcultaGrillaFechas();
  LimpiaCamposDeConsulta();
  // What the last patient's consultations showed: a patient without consultations does not
  // draw them again.
  LBcentro->clear();
  LBcentroC->clear();
  LimpiaGraficoIMC();
  MuestraLicenciasMedicas(0);
  LBnombreImagen->clear();
  pintaIndicaciones(false);
  SSTab1->setEnabled(false);
  // The document tab back to nothing composed.
  documentos_->LimpiaDocumentos();
  LlenaAlergiasPaciente();
  LlenaGESPaciente();
  publicaPaciente();
  // A reservation handed over belongs to the patient it was opened for: the next patient of
  // this window is not linked to it.
  TXformulario->setText(kVentana);
  sesion().reserva.gIdListaEspera = 0;
}

void FRfichaMedica2024::DeshabilitaBusqueda() {
  for (QWidget* w : {BOaceptar, BObuscar, BOsinRUT}) w->setEnabled(false);
}

void FRfichaMedica2024::HabilitaBusqueda() {
  for (QWidget* w : {static_cast<QWidget*>(TXrut), static_cast<QWidget*>(BOaceptar),
                     static_cast<QWidget*>(BObuscar), static_cast<QWidget*>(BOsinRUT)})
    w->setEnabled(true);
}

void FRfichaMedica2024::HabilitaBotonesFicha() {
  for (QWidget* w : {BOgrabar, BOeliminar, BOcancelar, BOimprimir, BOalias}) w->setEnabled(true);
}

void FRfichaMedica2024::HabilitaBotonesConsulta() {
  for (QWidget* w : {BOlicencia, BOimagenes, BOpdfS}) w->setEnabled(true);
}

void FRfichaMedica2024::DeshabilitaBotonesConsulta() {
  for (QWidget* w : {BOlicencia, BOimagenes, BOpdfS}) w->setEnabled(false);
}

void FRfichaMedica2024::DesbloqueaFichaNueva() {
  for (QWidget* w : {FrameNombre, FrameGrupoSanguineo, FrameAlergias, FrameGES, FrameIdentificacion,
                     FrameContacto, FrameRDA})
    w->setEnabled(true);
  HabilitaBotonesFicha();
  BOeliminar->setEnabled(false);
  for (QWidget* w : {FrameOtros, FrameObstetricos, FrameNuevaAtencion, FrameDigitalizacion})
    w->setEnabled(true);
  BOabortar->hide();
  for (QWidget* w : {static_cast<QWidget*>(BOnuevo), static_cast<QWidget*>(SSTab1),
                     static_cast<QWidget*>(BOnuevoSET), static_cast<QWidget*>(BOnuevoSEThoy),
                     static_cast<QWidget*>(BOfotoPerfil), static_cast<QWidget*>(BOpaint)})
    w->setEnabled(true);
}

void FRfichaMedica2024::DesbloqueaFicha() {
  BOordenExamenCodificada->setVisible(
      flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_ver_boton_examenes_codificados")));
  DesbloqueaFichaNueva();
  BOeliminar->setEnabled(true);
}

void FRfichaMedica2024::OcultaGrillaFechas() { FGHfechas->hide(); }
void FRfichaMedica2024::OcultaGrillaAlergias() { FGHalergias->hide(); }
void FRfichaMedica2024::OcultaGrillaGES() { FGHges->hide(); }

void FRfichaMedica2024::BOcancelar_Click() {
  IniciaFicha();
  HabilitaBusqueda();
  LimpiaFicha();
  TXrut->setFocus();
}

void FRfichaMedica2024::BOabortar_Click() {
  LimpiaConsulta();
  BOnuevo->setEnabled(true);
  BOabortar->hide();
  DeshabilitaBotonesConsulta();
  // "Crear" took the list of past consultations away while the new one was written.
  FrameFechas->show();
  FrameFechas->setEnabled(true);
  FrameConsultaActiva->setEnabled(false);
  if (FilaConsulta >= 0 && FilaConsulta < FGHfechas->Rows()) FGHfechas->setRow(FilaConsulta);
  SeleccionaConsulta();
  HabilitaEdicionConsulta();
  documentos_->LimpiaSET();
  BOnuevoSET->setEnabled(true);
  BOnuevoSEThoy->setEnabled(true);
  documentos_->IniciaSETAutomatico();
}

void FRfichaMedica2024::BOestablecerZoom_Click() {
  const int zoom = CBzoom->currentText().toInt();
  // Only the offered steps: the table refuses any other value.
  if (zoom < 85 || zoom > 100) return;
  AplicaZoom(this, zoom);
  const Sesion& s = sesion();
  ConReintento([&] { GrabaZoom(s.ingreso.gLogin, kVentana, s.ingreso.gNombreComputador, zoom); });
  plat::Dialogos::mensaje(
      QStringLiteral("Para que el cambio tenga efecto debes volver a ingresar al formulario."));
  Unload();
}

void FRfichaMedica2024::BOsalir_Click() { Unload(); }

void FRfichaMedica2024::MuestraEdad() {
  const QDate d = TXfecnac->date();
  LBedad1->setText(d == TXfecnac->minimumDate() ? QString() : CalculaEdad(d));
}

bool FRfichaMedica2024::eventFilter(QObject* o, QEvent* e) {
  // The birth date's calendar costs as much to build as several grids: it is built and watched
  // when a click or a key on the box may open it, before the box handles that event.
  if (o == TXfecnac && !calendarioFecnac_ &&
      (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick ||
       e->type() == QEvent::KeyPress)) {
    calendarioFecnac_ = TXfecnac->calendarWidget();
    if (calendarioFecnac_) calendarioFecnac_->installEventFilter(this);
  }
  // Typing into the empty birth date: the digits fill day, month and year of a date shown
  // from the first one on.
  if (e->type() == QEvent::KeyPress && o == TXfecnac &&
      TXfecnac->date() == TXfecnac->minimumDate()) {
    const QString t = static_cast<QKeyEvent*>(e)->text();
    if (!t.isEmpty() && t.at(0).isDigit()) {
      TXfecnac->setDate(QDate(2000, 1, 1));
      TXfecnac->setSelectedSection(QDateTimeEdit::DaySection);
    }
  }
  // No birth date yet: the calendar opens on this month, not on the box's least date.
  if (e->type() == QEvent::Show && calendarioFecnac_ && o == calendarioFecnac_ &&
      TXfecnac->date() == TXfecnac->minimumDate()) {
    const QDate hoy = QDate::currentDate();
    TXfecnac->calendarWidget()->setCurrentPage(hoy.year(), hoy.month());
  }
  if (e->type() == QEvent::KeyPress && teclaEnCombo(o, static_cast<QKeyEvent*>(e))) return true;
  if (e->type() == QEvent::KeyPress && teclaEnTexto(o, static_cast<QKeyEvent*>(e))) return true;
  if (e->type() == QEvent::FocusOut) {
    // A popup or another window taking the focus is no leaving of the field.
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
    if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason) focoSaleDeTexto(o);
  }
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete &&
      (o == FGHalergias || o == FGHges)) {
    BorraFilasSeleccionadas(static_cast<plat::FlexGrid*>(o));
    return true;
  }
  if (e->type() == QEvent::FocusIn) {
    if (o == COsexo)
      LlenaOrientacionSexual();
    else if (o == COeCivil)
      LlenaEstadoCivil();
    else if (o == COregiones)
      LlenaRegiones();
    else if (o == COtabaco)
      LlenaTabaco();
    else if (o == COoh)
      LlenaOH();
    else if (o == COtiposDeSangre)
      LlenaTiposDeSangre();
    else if (o == COprevisiones)
      COprevisiones_GotFocus();
  } else if (e->type() == QEvent::FocusOut && o == COregiones) {
    auto* fe = static_cast<QFocusEvent*>(e);
    if (fe->reason() != Qt::PopupFocusReason) COregiones_LostFocus();
  }
  return plat::Ventana::eventFilter(o, e);
}

}  // namespace tv
