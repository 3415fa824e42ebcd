/*
 * Shows one row of the record window's history list in labels, lets the user step to the row above
 * or below, and sends the document shown to be printed again. The current row of that list is the
 * window's position: the step buttons move it and MuestraFilaHistorial then copies its cells into
 * the labels, so the selection in the record window moves too. The stored date and issued text are
 * kept beside the labels and go into the session's document before the printing form is opened.
 */
#include "documents/FReditarHistorial.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/grid/FlexGrid.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

QString finDelHistorial() { return QStringLiteral("No queda más que mostrar del historial"); }

}  // namespace

FReditarHistorial::FReditarHistorial(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Vista de Historial SET del profesional"));
  kit::marco(FrameHistorial, QStringLiteral("Información detallada del Historial del SET:"));
  auto* f = new QFormLayout(FrameHistorial);
  const std::pair<QLabel*, const char*> filas[] = {{LBficha, "Ficha :"},
                                                   {LBfechaConsulta, "Fecha consulta:"},
                                                   {LBprofesional, "Profesional:"},
                                                   {LBtipo, "Tipo:"},
                                                   {LBnombre, "Nombre:"},
                                                   {LBaclaracion, "Aclaración:"},
                                                   {LBglosa, "Glosa:"}};
  for (const auto& [etiqueta, titulo] : filas) {
    etiqueta->setWordWrap(true);
    etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
    f->addRow(kit::etiqueta(QString::fromUtf8(titulo)), etiqueta);
  }
  // A long glosa wraps inside the window instead of widening it past a laptop screen.
  plat::fijaAncho(LBglosa, 7500);
  LBglosa->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  kit::boton(BOanterior, QStringLiteral("Anterior"));
  kit::boton(BOsiguiente, QStringLiteral("Siguiente"));
  kit::boton(BOimprimeCopia, QStringLiteral("Imprimir"));
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(FrameHistorial, 1);
  v->addLayout(kit::filaDeBotones({BOanterior, BOsiguiente, BOimprimeCopia, BOaceptar}));
  connect(BOanterior, &QPushButton::clicked, this, &FReditarHistorial::BOanterior_Click);
  connect(BOsiguiente, &QPushButton::clicked, this, &FReditarHistorial::BOsiguiente_Click);
  connect(BOimprimeCopia, &QPushButton::clicked, this, &FReditarHistorial::BOimprimeCopia_Click);
  connect(BOaceptar, &QPushButton::clicked, this, &FReditarHistorial::BOaceptar_Click);
}

void FReditarHistorial::Form_Load() {
  // Filled before the colours are applied, so the row is on the labels whatever becomes of that
  // database read.
  MuestraFilaHistorial();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Looked up again at each use, because the record window can be closed while this one is open;
// callers must handle nullptr.
plat::FlexGrid* FReditarHistorial::grilla() {
  auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>();
  return ficha ? ficha->FGhistorialSET : nullptr;
}

void FReditarHistorial::MuestraFilaHistorial() {
  auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>();
  plat::FlexGrid* g = grilla();
  // Row 0 is the heading row and also stands for "no list", so r > 0 both picks a real document
  // and guarantees that g is not null below.
  const int r = g ? g->Row() : 0;
  LBficha->setText(ficha ? ficha->TXfichaRDA->text() : QString());
  const std::pair<QLabel*, int> celdas[] = {{LBfechaConsulta, 1}, {LBtipo, 2},
                                            {LBprofesional, 5},   {LBnombre, 3},
                                            {LBaclaracion, 4},    {LBglosa, 6}};
  // With no row to show the labels are emptied, and the date and issued text below become null
  // too, so nothing of the document shown before stays behind.
  for (const auto& [etiqueta, col] : celdas)
    etiqueta->setText(r > 0 ? g->texto(r, col) : QString());
  // The history list keeps the stored date with its shown text, so that a reprint carries
  // the document's own date.
  const QTableWidgetItem* fecha = r > 0 ? g->item(r, 1) : nullptr;
  fechaMostrada_ = fecha ? fecha->data(Qt::UserRole).toDate() : QDate();
  const QTableWidgetItem* glosa = r > 0 ? g->item(r, 6) : nullptr;
  textoEmitido_ = glosa ? glosa->data(Qt::UserRole) : QVariant();
}

void FReditarHistorial::BOanterior_Click() {
  plat::FlexGrid* g = grilla();
  // Row 1 is the first document, so the step up needs row 2 or more; from row 1 it would land on
  // the headings.
  if (!g || g->Row() < 2) {
    plat::Dialogos::mensaje(finDelHistorial());
    return;
  }
  g->setRow(g->Row() - 1);
  MuestraFilaHistorial();
}

void FReditarHistorial::BOsiguiente_Click() {
  plat::FlexGrid* g = grilla();
  // Rows() counts the heading row: with three documents it is 4, and row 3 is the last one that
  // can be shown.
  if (!g || g->Row() >= g->Rows() - 1) {
    plat::Dialogos::mensaje(finDelHistorial());
    return;
  }
  g->setRow(g->Row() + 1);
  MuestraFilaHistorial();
}

QString FReditarHistorial::TextoReimpresion(const QVariant& emitido, const QString& nombre,
                                            const QString& aclaracion, const QString& glosa) {
  // An issued document prints again exactly as it was issued.
  if (!emitido.isNull()) return emitido.toString();
  const QString crlf = QStringLiteral("\r\n");
  // Rebuilds the text from the cells. With the name "Control", the clarification "ID Tervalon 5"
  // and the glosa "Reposo", the result is "Control", a line break and "Reposo"; the marker is
  // dropped together with its blank line.
  QString texto;
  if (!nombre.startsWith(QStringLiteral("Ficha Tervalon:"))) texto += nombre + crlf;
  if (!aclaracion.startsWith(QStringLiteral("ID Tervalon"))) texto += aclaracion + crlf + crlf;
  return texto + glosa;
}

void FReditarHistorial::BOimprimeCopia_Click() {
  // The session's document is shared state, so its type, text and date are all set before
  // AbreFormulario runs.
  Sesion::Documento& d = sesion().documento;
  d.gFormularioOrigenReceta = QStringLiteral("FRfichaMedica2024");
  d.gTipoDocumento = LBtipo->text();
  d.gTextoAImprimir =
      TextoReimpresion(textoEmitido_, LBnombre->text(), LBaclaracion->text(), LBglosa->text());
  // The copy is dated as the document was issued, not as the set now open in the record.
  d.fecha = fechaMostrada_;
  AbreFormulario(QStringLiteral("FRmiReceta"), QStringLiteral("FRmiReceta"));
}

void FReditarHistorial::BOaceptar_Click() { Unload(); }

}  // namespace tv
