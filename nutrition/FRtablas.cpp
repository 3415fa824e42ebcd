/*
 * Lists, adds, renames and deletes the entries of the nutrition code tables kept per network.
 * Llena loads one table into FGinformacion and records it in tablaActual_; picking a row or
 * starting a new entry copies that into tablaFicha_, the table that saving and deleting act on. An
 * entry held by a stored evaluation is refused both operations. After a write the list is read
 * again and the record box emptied, so the next change begins with a new choice.
 */
#include "nutrition/FRtablas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"

namespace tv {
namespace {

const QString kCompletarNombre = QStringLiteral("DEBE COMPLETAR NOMBRE PARA GRABAR !!!");
const QString kEnUso = QStringLiteral(
    "Este valor está registrado en evaluaciones nutricionales grabadas: no se "
    "puede modificar ni eliminar.");

// The table list as the window shows it, row 1 to 4.
const QList<QPair<QString, TablaNutricional>>& tablas() {
  // The order fixes the rows of FGtablas. FGtablas_Click compares these same texts, so renaming an
  // entry means changing its branch there too.
  static const QList<QPair<QString, TablaNutricional>> t = {
      {QStringLiteral("ACTIVIDAD"), TablaNutricional::Actividad},
      {QStringLiteral("DIGESTIÓN"), TablaNutricional::Digestion},
      {QStringLiteral("FRECUENCIAS CONSUMO"), TablaNutricional::Frecuencias},
      {QStringLiteral("VALORES DE MEDIDAS"), TablaNutricional::ValoresMedida}};
  return t;
}

QString nombreDe(TablaNutricional t) {
  for (const auto& [nombre, tabla] : tablas())
    if (tabla == t) return nombre;
  return {};
}

}  // namespace

FRtablas::FRtablas(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("PARÁMETROS NUTRICIONALES"));
  kit::enColumna(kit::marco(FrameTablas, QStringLiteral("Seleccione Parámetro:")), {FGtablas});
  kit::enColumna(
      kit::marco(FrameInformacion, QStringLiteral("Valores para el parámetro seleccionado")),
      {LBtabla, FGinformacion});
  // TXcodigo is a QLabel, so the code can be read here but not typed.
  TXcodigo->setMinimumWidth(plat::twips(800));
  TXcodigo->setFrameShape(QFrame::StyledPanel);
  auto* ficha = new QGridLayout(kit::marco(FrameFicha, QStringLiteral("Ficha del Parámetro:")));
  ficha->addWidget(kit::etiqueta(QStringLiteral("Código:")), 0, 0);
  ficha->addWidget(TXcodigo, 0, 1);
  ficha->addWidget(
      kit::etiqueta(QStringLiteral("<-- Código Asignado por el Sistema para los Registros Nuevos")),
      0, 2);
  ficha->addWidget(kit::etiqueta(QStringLiteral("Nombre:")), 1, 0);
  ficha->addWidget(TXnombre, 1, 1, 1, 2);
  ficha->setColumnStretch(2, 1);
  kit::boton(BOnuevo, QStringLiteral("&Nuevo"));
  kit::boton(BOgrabar, QStringLiteral("&Grabar"));
  kit::boton(BOeliminar, QStringLiteral("&Eliminar"));
  kit::boton(BOcancelar, QStringLiteral("&Cancelar"));
  plat::fijaAncho(FGtablas, 3300);
  auto* arriba = new QHBoxLayout;
  arriba->addWidget(FrameTablas);
  arriba->addWidget(FrameInformacion, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba, 1);
  v->addWidget(FrameFicha);
  v->addLayout(kit::filaDeBotones({BOnuevo, BOgrabar, BOeliminar, BOcancelar}));
  resize(plat::twips(12000), plat::twips(7500));

  connect(FGtablas, &QTableWidget::cellClicked, this, [this] { FGtablas_Click(); });
  connect(FGinformacion, &QTableWidget::cellClicked, this, [this] { FGinformacion_Click(); });
  connect(BOnuevo, &QPushButton::clicked, this, &FRtablas::BOnuevo_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRtablas::BOgrabar_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRtablas::BOeliminar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRtablas::BOcancelar_Click);
}

void FRtablas::Form_Load() {
  if (!ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna)) return;
  FGtablas->setCols(2);
  // One heading row plus four tables: entry 0 of tablas(), ACTIVIDAD, lands in row 1.
  FGtablas->setRows(5);
  FGtablas->setColWidth(0, 0);
  FGtablas->setColWidth(1, 3000);
  FGtablas->setTexto(0, 1, QStringLiteral("SELECCION TABLA"));
  for (int i = 0; i < tablas().size(); ++i) FGtablas->setTexto(i + 1, 1, tablas()[i].first);
  // No table is chosen yet: BOnuevo waits for FGtablas_Click, the other two for a picked row or a
  // new entry.
  for (QWidget* w : {BOgrabar, BOeliminar, BOnuevo}) w->setEnabled(false);
}

void FRtablas::FGtablas_Click() {
  // A text that matches no branch, such as the heading, returns before VaciaFicha, so an entry
  // being edited stays in the box.
  const QString elegida = FGtablas->texto(FGtablas->Row(), 1);
  if (elegida == QLatin1String("ACTIVIDAD"))
    LlenaActividad();
  else if (elegida == QLatin1String("DIGESTIÓN"))
    LlenaDigestion();
  else if (elegida == QLatin1String("FRECUENCIAS CONSUMO"))
    LlenaFrecuencias();
  else if (elegida == QLatin1String("VALORES DE MEDIDAS"))
    LlenaValoresMedida();
  else
    return;
  // What the record box held belonged to the table before.
  VaciaFicha();
  BOnuevo->setEnabled(true);
}

void FRtablas::LlenaActividad() { Llena(TablaNutricional::Actividad); }
void FRtablas::LlenaDigestion() { Llena(TablaNutricional::Digestion); }
void FRtablas::LlenaFrecuencias() { Llena(TablaNutricional::Frecuencias); }
void FRtablas::LlenaValoresMedida() { Llena(TablaNutricional::ValoresMedida); }

void FRtablas::Llena(TablaNutricional t) {
  tablaActual_ = t;
  LBtabla->setText(nombreDe(t));
  plat::FilasConColumnas filas;
  if (!ConReintento([&] { filas = TablasNutricionalesBD::Lista(t, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  ArmaGrillaValores(filas);
}

// FGinformacion_Click reads the code from column 1 and the name from column 2, so the query's
// columns must keep these places; column 0 gets no width.
void FRtablas::ArmaGrillaValores(const plat::FilasConColumnas& filas) {
  FGinformacion->llena(filas.filas, filas.columnas);
  FGinformacion->setColWidth(0, 0);
  FGinformacion->setColWidth(1, 800);
  FGinformacion->setColWidth(2, 7000);
}

void FRtablas::FGinformacion_Click() {
  const int fila = FGinformacion->Row();
  // Row 0 is the heading, and a row without a code has no entry to edit.
  if (fila < 1 || FGinformacion->texto(fila, 1).isEmpty()) return;
  TXcodigo->setText(FGinformacion->texto(fila, 1));
  TXnombre->setText(FGinformacion->texto(fila, 2));
  tablaFicha_ = tablaActual_;
  BOgrabar->setEnabled(true);
  BOeliminar->setEnabled(true);
}

void FRtablas::BOnuevo_Click() {
  // The empty code is what tells BOgrabar_Click that the entry is new; with nothing stored yet,
  // BOeliminar stays disabled.
  TXcodigo->clear();
  TXnombre->clear();
  tablaFicha_ = tablaActual_;
  BOgrabar->setEnabled(true);
  BOeliminar->setEnabled(false);
  TXnombre->setFocus();
}

// Ends the editing of a record. tablaActual_ and BOnuevo are left alone, so a new entry can be
// started in the same table at once.
void FRtablas::VaciaFicha() {
  BOgrabar->setEnabled(false);
  BOeliminar->setEnabled(false);
  TXcodigo->clear();
  TXnombre->clear();
  tablaFicha_.reset();
}

void FRtablas::BOgrabar_Click() {
  const QString nombre = TXnombre->text().trimmed();
  if (nombre.isEmpty()) {
    plat::Dialogos::mensaje(kCompletarNombre, QMessageBox::Ok);
    // The code is dropped along with the name, so a row must be picked again, or BOnuevo pressed,
    // before another save.
    VaciaFicha();
    return;
  }
  if (!tablaFicha_) return;
  const TablaNutricional t = *tablaFicha_;
  // A shown code "12" goes on as the number 12; an empty one becomes a null QVariant, which skips
  // the EnUso check, since no evaluation can hold an entry not yet stored.
  const QVariant codigo =
      TXcodigo->text().isEmpty() ? QVariant() : QVariant(NumeroInicial(TXcodigo->text()));
  bool enUso = false;
  qint64 grabado = 0;
  if (!ConReintento([&] {
        // Check and write share one block, and enUso is set anew whenever it runs, so the write
        // rests on the check of the same run.
        enUso = !codigo.isNull() && TablasNutricionalesBD::EnUso(t, codigo.toLongLong());
        if (!enUso) grabado = TablasNutricionalesBD::Graba(t, codigo, nombre, sesion().ingreso.red);
      }))
    return;
  if (enUso) {
    plat::Dialogos::mensaje(kEnUso);
    return;
  }
  TXcodigo->setText(QString::number(grabado));
  Llena(t);
  VaciaFicha();
}

void FRtablas::BOeliminar_Click() {
  // Deleting needs a stored code, which an entry begun with BOnuevo lacks.
  if (!tablaFicha_ || TXcodigo->text().isEmpty()) return;
  const TablaNutricional t = *tablaFicha_;
  const qint64 codigo = NumeroInicial(TXcodigo->text());
  bool enUso = false;
  if (!ConReintento([&] {
        enUso = TablasNutricionalesBD::EnUso(t, codigo);
        if (!enUso) TablasNutricionalesBD::Elimina(t, codigo, sesion().ingreso.red);
      }))
    return;
  if (enUso) {
    plat::Dialogos::mensaje(kEnUso);
    return;
  }
  Llena(t);
  VaciaFicha();
}

void FRtablas::BOcancelar_Click() { Unload(); }

}  // namespace tv
