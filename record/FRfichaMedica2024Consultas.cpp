// The patient's past consultations: the list, the one chosen with its texts and vital signs,
// who may change it, and the sick-leave hint on its indications.
#include <QPalette>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Sesion.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {
namespace {

const QString kIndicaciones = QStringLiteral("Indicaciones (máx. 1024 caractéres):");

}  // namespace

void FRfichaMedica2024::LlenaConsultasPaciente() {
  plat::Filas f;
  const qint64 ficha = numeroFicha_;
  if (!ConReintento([&] { f = FichaMedicaBD::ConsultasPaciente(ficha, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  FGHfechas->hide();
  // The columns and their designed widths once, while the grid is empty: every fill then has
  // the grid fit its columns to the new texts by itself, before it paints, without measuring
  // every row once per column here as well.
  if (FGHfechas->Cols() != 7) {
    FGHfechas->setCols(7);
    const int anchos[] = {0, 1900, 2600, 0, 0, 0, 0};
    for (int c = 0; c < 7; ++c) FGHfechas->setColWidth(c, anchos[c]);
  }
  FGHfechas->llena(f, {QStringLiteral("Fecha"), QStringLiteral("Profesional"),
                       QStringLiteral("codigo_profesional"), QStringLiteral("fecha_consulta"),
                       QStringLiteral("codigo_centro"), QStringLiteral("Centro")});
  FGHfechas->show();
}

void FRfichaMedica2024::EligeConsulta() {
  SeleccionaConsulta();
  HabilitaEdicionConsulta();
  MarcaPosibleLicencia();
}

void FRfichaMedica2024::SeleccionaConsulta() {
  const int fila = FGHfechas->Row();
  if (fila < 1) return;
  FilaConsulta = fila;
  ColoreaGrilla(FGHfechas, fila);
  if (!FGHfechas->texto(fila, 1).isEmpty()) MuestraConsulta();
}

void FRfichaMedica2024::MuestraConsulta() {
  const int r = FilaConsulta;
  // "dd/mm/yyyy hh:mm:ss": the date from character 1, the time from character 12.
  const QString fechaHora = FGHfechas->texto(r, 1);
  TXfechaConsulta->setDate(QDate::fromString(fechaHora.left(10), QStringLiteral("dd/MM/yyyy")));
  LBnombreProfesional->setText(FGHfechas->texto(r, 2));
  LBcodigoProfesional->setText(FGHfechas->texto(r, 3));
  TXhoraConsulta->setTime(QTime::fromString(fechaHora.mid(11, 8), QStringLiteral("HH:mm:ss")));
  LBcentroC->setText(FGHfechas->texto(r, 5));
  LBcentro->setText(FGHfechas->texto(r, 6));
  FechaConsultaSQL = TXfechaConsulta->date().toString(QStringLiteral("yyyy/MM/dd"));
  LeeConsulta();
  documentos_->MuestraFechaSET(TXfechaConsulta->date(), QStringLiteral("dd/MM/yyyy"));
  LBhoraSet->setText(TXhoraConsulta->time().toString(QStringLiteral("HH:mm:ss")));
  // Filled in place (nothing is painted before the window's turn ends); hidden meanwhile, the
  // frame was laid out again twice.
  FrameConsultaActiva->show();
}

QDateTime FRfichaMedica2024::ConsultaActual() const {
  const QTime t = TXhoraConsulta->time();
  return QDateTime(TXfechaConsulta->date(), QTime(t.hour(), t.minute(), t.second()));
}

void FRfichaMedica2024::LeeConsulta() {
  plat::Filas f;
  const qint64 ficha = numeroFicha_;
  const QDateTime clave = ConsultaActual();
  const auto texto = [](const QDateTime& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  };
  // The consultation the opening read with the rest, when it is the one asked for.
  if (consultaLeida_ && consultaLeida_->ficha == ficha &&
      texto(consultaLeida_->clave) == texto(clave)) {
    f = consultaLeida_->filas;
    consultaLeida_.reset();
  } else if (!ConReintento(
                 [&] { f = FichaMedicaBD::ConsultaDeLaFicha(ficha, clave, sesion().ingreso.red); },
                 Transaccion::Ninguna)) {
    return;
  }
  // A NULL column (no text written, no vital signs under the key) gives an empty field.
  const auto t = [&f](const char* columna) {
    const QVariant v = f.valor(QLatin1String(columna));
    return v.isNull() ? QString() : v.toString();
  };
  const QList<QPair<const char*, QPlainTextEdit*>> textos = {{"anamnesis", TXanamnesis},
                                                             {"examen_fisico", TXexamenFisico},
                                                             {"indicaciones", TXindicaciones},
                                                             {"diagnostico", TXdiagnostico},
                                                             {"motivo", TXmotivoConsulta}};
  for (const auto& [columna, campo] : textos) campo->setPlainText(t(columna));
  const QList<QPair<const char*, QLineEdit*>> campos = {{"temperatura_axilar", TXtemperaturaAxilar},
                                                        {"presion_arterial", TXpresion},
                                                        {"hgt", TXhgt},
                                                        {"pulso", TXpulso},
                                                        {"saturometria", TXsaturometria},
                                                        {"peso", TXpeso},
                                                        {"talla", TXtalla}};
  for (const auto& [columna, campo] : campos) campo->setText(t(columna));
  LBimc->setText(t("imc"));
  versionConsulta_ = f.valor(QStringLiteral("version"));
  claveVersionConsulta_ = clave;
  licenciaLeida_ = f.valor(QStringLiteral("con_licencia")).toBool();
}

void FRfichaMedica2024::RecargaConsulta(const QDateTime& clave) {
  LlenaConsultasPaciente();
  const QString texto = clave.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  for (int r = 1; r < FGHfechas->Rows(); ++r)
    if (FGHfechas->texto(r, 1) == texto) FilaConsulta = r;
  // A new consultation whose key another workstation took gives way to the stored one.
  if (!BOabortar->isHidden()) {
    BOabortar_Click();
    return;
  }
  if (FilaConsulta >= 1 && FilaConsulta < FGHfechas->Rows()) {
    FGHfechas->setRow(FilaConsulta);
    EligeConsulta();
  }
}

void FRfichaMedica2024::HabilitaEdicionConsulta() {
  // Only the doctor who wrote a consultation changes it; the codes compare as texts.
  const bool bloqueada = sesion().ingreso.gNivelUsuario == nivel::kMedico &&
                         LBcodigoProfesional->text() != LBcodigoUsuario->text();
  BOgrabar->setEnabled(!bloqueada);
  BOeliminar->setEnabled(!bloqueada);
  FrameConsultaActiva->setEnabled(!bloqueada);
  if (bloqueada)
    DeshabilitaBotonesConsulta();
  else
    HabilitaBotonesConsulta();
}

void FRfichaMedica2024::MarcaPosibleLicencia() {
  FechaConsultaSQL = TXfechaConsulta->date().toString(QStringLiteral("yyyy/MM/dd"));
  // The consultation just read brought its hint along.
  if (!claveVersionConsulta_.isNull() && claveVersionConsulta_ == ConsultaActual()) {
    pintaIndicaciones(licenciaLeida_);
    return;
  }
  bool licencia = false;
  const qint64 ficha = numeroFicha_;
  if (!ConReintento(
          [&] {
            licencia = FichaMedicaBD::IndicacionesConLicencia(ficha, ConsultaActual(),
                                                              sesion().ingreso.red);
          },
          Transaccion::Ninguna))
    return;
  pintaIndicaciones(licencia);
}

void FRfichaMedica2024::pintaIndicaciones(bool conLicencia) {
  FrameIndicaciones->setTitle(conLicencia ? kIndicaciones +
                                                QStringLiteral(" (con posible Licencia Médica):")
                                          : kIndicaciones);
  QPalette p = FrameIndicaciones->palette();
  p.setColor(QPalette::WindowText, conLicencia ? QColor(255, 0, 0) : QColor(0, 0, 0));
  FrameIndicaciones->setPalette(p);
}

// The author, vital signs and texts of the consultation shown.
void FRfichaMedica2024::LimpiaCamposDeConsulta() {
  versionConsulta_.clear();
  claveVersionConsulta_ = QDateTime();
  licenciaLeida_ = false;
  LBnombreProfesional->clear();
  LBcodigoProfesional->clear();
  for (QLineEdit* t :
       {TXtemperaturaAxilar, TXpresion, TXhgt, TXpulso, TXsaturometria, TXpeso, TXtalla})
    t->clear();
  LBimc->clear();
  for (QPlainTextEdit* t :
       {TXmotivoConsulta, TXanamnesis, TXexamenFisico, TXindicaciones, TXdiagnostico})
    t->clear();
}

void FRfichaMedica2024::LimpiaConsulta() {
  TXfechaConsulta->setDate(QDate::currentDate());
  TXhoraConsulta->setTime(QTime(0, 0));
  LimpiaCamposDeConsulta();
}

}  // namespace tv
