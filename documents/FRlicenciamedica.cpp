/*
 * Edits the sick-leave certificate of the consultation shown in the clinical record and lists the
 * ones already stored for the patient. The record number and the consultation's date and time are
 * asked of the record window when an action needs them; this window keeps no copy. Loading sends
 * its reads ahead, then fills the list and the fields. Saving and deleting go through
 * LicenciaMedicaBD inside ConReintento, whose result decides whether the method goes on, and end
 * by refreshing this list and the record's own count.
 */
#include "documents/FRlicenciamedica.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <vector>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "documents/LicenciaMedicaBD.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

// A null gives an empty cell, and a plain date is written day first: 5 March 2024 becomes
// "05-03-2024". A value that carries a time is not a QDate, so it takes the last line and
// QVariant's own conversion.
QString comoTexto(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
  return v.toString();
}

}  // namespace

FRlicenciamedica::FRlicenciamedica(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("LICENCIA MÉDICA"));
  // The dates start at today, so a consultation without a certificate opens with a usable
  // proposal.
  for (QDateEdit* d : {TXemision, TXinicio, TXtermino}) {
    fechaGuardable(kit::fecha(d));
    d->setDate(QDate::currentDate());
  }
  kit::memo(TXmotivo);
  plat::fijaAlto(TXmotivo, 900);
  auto* g = new QGridLayout(
      kit::marco(FrameLicencia, QStringLiteral("Licencia Médica asociada a la consulta activa:")));
  g->addWidget(kit::etiqueta(QStringLiteral("N° de licencia:")), 0, 0);
  g->addWidget(TXnumero, 0, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Fecha emisión:")), 0, 2);
  g->addWidget(TXemision, 0, 3);
  g->addWidget(kit::etiqueta(QStringLiteral("Inicio:")), 1, 0);
  g->addWidget(TXinicio, 1, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Días:")), 1, 2);
  g->addWidget(TXdias, 1, 3);
  g->addWidget(kit::etiqueta(QStringLiteral("Término:")), 2, 0);
  g->addWidget(TXtermino, 2, 1);
  g->addWidget(kit::etiqueta(QStringLiteral("Motivo:")), 3, 0, Qt::AlignTop);
  g->addWidget(TXmotivo, 3, 1, 1, 3);
  auto* h = new QVBoxLayout(
      kit::marco(FrameHistorial, QStringLiteral("Historial de Licencias Médicas del paciente:")));
  h->addWidget(FGlicencias);
  // Its designed width is a least: the window grows (as far as the screen lets it) until the
  // history's columns read side by side.
  plat::fijaAlto(FGlicencias, 2400);
  FGlicencias->setMinimumWidth(plat::twips(9000));
  // Certificates are changed through the fields above, never by typing in the list.
  FGlicencias->setEditTriggers(QAbstractItemView::NoEditTriggers);
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(FrameLicencia);
  // The stretch gives spare height to the history; the certificate's frame keeps its own.
  v->addWidget(FrameHistorial, 1);
  v->addLayout(kit::filaDeBotones({BOgrabar, BOeliminar, BOsalir}));
  connect(BOgrabar, &QPushButton::clicked, this, &FRlicenciamedica::BOgrabar_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRlicenciamedica::BOeliminar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRlicenciamedica::BOsalir_Click);
}

// Looks the window up on each call instead of keeping a pointer, so a record closed meanwhile
// gives null and not a dangling address. Callers must test it.
FRfichaMedica2024* FRlicenciamedica::ficha() const {
  return plat::Ventanas::existente<FRfichaMedica2024>();
}

// 0 stands for "no record open".
qint64 FRlicenciamedica::numeroFicha() const {
  const FRfichaMedica2024* f = ficha();
  return f ? f->NumeroFicha() : 0;
}

// Without an open record the result is an invalid QDateTime.
QDateTime FRlicenciamedica::consulta() const {
  const FRfichaMedica2024* f = ficha();
  return f ? f->ConsultaActual() : QDateTime();
}

void FRlicenciamedica::Form_Load() {
  // The colours, the record's sick leaves and the consultation's, in one flight.
  const plat::Anticipadas alcance;
  // Without the user's parameters nothing is sent ahead; the steps below run just the same.
  if (!sesion().parametros.gRsParametrosUsuario.vacia())
    plat::BaseDeDatos::anticipaSinEsperar(
        {LecturaDeColores(this),
         LicenciaMedicaBD::HistorialSql(numeroFicha(), sesion().ingreso.red),
         LicenciaMedicaBD::DeConsultaSql(numeroFicha(), consulta())});
  // Reads need no transaction. The result is ignored, so a failure with the colours does not stop
  // the load.
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  for (QPushButton* b : {BOgrabar, BOeliminar, BOsalir}) b->setEnabled(true);
  // Cleared here too because MuestraLicenciaConsulta leaves the fields untouched when its read
  // fails.
  TXmotivo->clear();
  LlenaHistorialLicencias();
  MuestraLicenciaConsulta();
}

// Rebuilds the grid from nothing, so it can be called again after each change. If the read fails,
// only the row of titles remains.
void FRlicenciamedica::LlenaHistorialLicencias() {
  FGlicencias->clear();
  FGlicencias->setCols(7);
  FGlicencias->setRows(1);
  FGlicencias->setTitulos({QStringLiteral("N°Licencia"), QStringLiteral("F.emisión"),
                           QStringLiteral("F.inicio"), QStringLiteral("F.término"),
                           QStringLiteral("Días"), QStringLiteral("Motivo")});
  int c = 0;
  // Widths go by column, starting at 0. Column 0 holds no data and column 4 holds fecha_hasta;
  // both get width 0.
  for (int a : {0, 2000, 1400, 1400, 0, 700, 10000}) FGlicencias->setColWidth(c++, a);
  plat::Filas f;
  // Taken once, outside the lambda, so that a repeated attempt asks for the same record.
  const qint64 n = numeroFicha();
  if (!ConReintento([&] { f = LicenciaMedicaBD::Historial(n, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  // Same order as the titles: name k fills grid column k + 1.
  const QStringList columnas = {
      QStringLiteral("numero_licencia"),      QStringLiteral("fecha_licencia"),
      QStringLiteral("fecha_desde"),          QStringLiteral("fecha_hasta"),
      QStringLiteral("numero_dias_licencia"), QStringLiteral("motivo_licencia")};
  for (int r = 0; r < f.size(); ++r) {
    // Row 0 holds the titles, so result row r goes to grid row r + 1 and needs r + 2 rows: the
    // first result grows the grid to 2 and lands in row 1.
    FGlicencias->setRows(r + 2);
    for (int k = 0; k < columnas.size(); ++k)
      FGlicencias->setTexto(r + 1, k + 1, comoTexto(f.valor(r, columnas[k])));
  }
}

void FRlicenciamedica::MuestraLicenciaConsulta() {
  plat::Filas f;
  const qint64 n = numeroFicha();
  const QDateTime c = consulta();
  if (!ConReintento([&] { f = LicenciaMedicaBD::DeConsulta(n, c); }, Transaccion::Ninguna)) return;
  // No certificate yet: the text fields are emptied, and the dates keep what they show.
  if (f.vacia()) {
    TXnumero->clear();
    TXdias->clear();
    TXmotivo->clear();
    return;
  }
  TXnumero->setText(f.texto(QStringLiteral("numero_licencia")));
  TXemision->setDate(f.valor(QStringLiteral("fecha_licencia")).toDate());
  TXinicio->setDate(f.valor(QStringLiteral("fecha_desde")).toDate());
  TXtermino->setDate(f.valor(QStringLiteral("fecha_hasta")).toDate());
  TXdias->setText(f.texto(QStringLiteral("numero_dias_licencia")));
  TXmotivo->setPlainText(f.texto(QStringLiteral("motivo_licencia")));
}

void FRlicenciamedica::BOgrabar_Click() {
  LicenciaMedica l;
  // A result of 0 counts as missing, so it is refused before the database is touched.
  l.numero = NumeroInicial(TXnumero->text());
  if (l.numero == 0) {
    plat::Dialogos::mensaje(QStringLiteral("FALTA INDICAR NÚMERO DE LICENCIA MÉDICA"));
    return;
  }
  l.dias = NumeroInicial(TXdias->text());
  if (l.dias == 0) {
    plat::Dialogos::mensaje(QStringLiteral("FALTA INDICAR NÚMERO DE DÍAS"));
    return;
  }
  l.ficha = numeroFicha();
  l.consulta = consulta();
  l.emision = TXemision->date();
  l.desde = TXinicio->date();
  l.hasta = TXtermino->date();
  l.motivo = TXmotivo->toPlainText();
  // Declared outside the lambda because the messages after it depend on what was found inside.
  bool consultaGrabada = false, existia = false;
  // The check, the write and its log row go together: a failure leaves none of them.
  if (!ConReintento([&] {
        // Both checks in one flight.
        const plat::Anticipadas alcance(
            {LicenciaMedicaBD::ConsultaGrabadaSql(l.ficha, l.consulta),
             LicenciaMedicaBD::ExisteSql(l.ficha, l.consulta, l.numero)});
        consultaGrabada = LicenciaMedicaBD::ConsultaGrabada(l.ficha, l.consulta);
        // Leaving here is no failure: ConReintento ends well, and the flag leads to the message
        // below. A certificate is written only for a consultation already stored.
        if (!consultaGrabada) return;
        // The number is part of the key. Saving under another number adds a second certificate
        // instead of renaming the first.
        existia = LicenciaMedicaBD::Existe(l.ficha, l.consulta, l.numero);
        if (existia)
          LicenciaMedicaBD::Actualiza(l);
        else
          LicenciaMedicaBD::Inserta(l);
        GrabaLogFicha(existia ? QStringLiteral("CAMBIA LICENCIA")
                              : QStringLiteral("CREA LICENCIA"));
      }))
    return;
  if (!consultaGrabada) {
    plat::Dialogos::mensaje(
        QStringLiteral("PRIMERO DEBE GRABAR LA CONSULTA ANTES DE AGREGAR UNA LICENCIA MÉDICA"));
    return;
  }
  plat::Dialogos::mensaje(existia ? QStringLiteral("LICENCIA ACTUALIZADA EXITOSAMENTE !")
                                  : QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !"));
  RefrescaLicencias();
}

// Deletes by record, consultation and the number now in the field, which need not be the one
// loaded. The count of deleted rows tells a number that was never saved from a real deletion.
void FRlicenciamedica::BOeliminar_Click() {
  const qint64 n = numeroFicha();
  const QDateTime c = consulta();
  const qint64 numero = NumeroInicial(TXnumero->text());
  int eliminadas = 0;
  if (!ConReintento([&] { eliminadas = LicenciaMedicaBD::Elimina(n, c, numero); })) return;
  if (eliminadas == 0) {
    plat::Dialogos::mensaje(
        QStringLiteral("LA LICENCIA QUE TRATA DE ELIMINAR NO HA SIDO GRABADA !"));
    return;
  }
  plat::Dialogos::mensaje(QStringLiteral("LICENCIA ELIMINADA EXITOSAMENTE !"));
  // Only the list and the count are refreshed. The fields keep the deleted data, so "Grabar" would
  // create the certificate again.
  RefrescaLicencias();
}

void FRlicenciamedica::RefrescaLicencias() {
  // The window's list and the record's count of sick leaves in one round trip.
  const plat::Anticipadas alcance;
  FRfichaMedica2024* f = ficha();
  std::vector<plat::Sentencia> vuelo = {
      LicenciaMedicaBD::HistorialSql(numeroFicha(), sesion().ingreso.red)};
  // The record may have been closed; then only this window's list is read.
  if (f) vuelo.push_back(f->LecturaDeLicencias());
  // The result is ignored: the calls below run either way.
  ConReintento([&] { plat::BaseDeDatos::anticipa(vuelo); }, Transaccion::Ninguna);
  LlenaHistorialLicencias();
  if (f) f->BuscaLicenciasMedicas();
}

void FRlicenciamedica::BOsalir_Click() { Unload(); }

}  // namespace tv
