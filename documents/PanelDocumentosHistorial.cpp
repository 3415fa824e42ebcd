// The tab "Historial": the documents issued to the patient, filtered by kind, and the viewer
// that shows, steps through and reprints one of them.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "documents/DocumentosBD.h"
#include "documents/FReditarHistorial.h"
#include "documents/PanelDocumentos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

QWidget* PanelDocumentos::construyeHistorial() {
  kit::boton(BOhistorial, QStringLiteral("Ver"));
  FGhistorialSET->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGhistorialSET->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* p = new QWidget;
  auto* filtro = new QHBoxLayout;
  filtro->addWidget(kit::etiqueta(QStringLiteral("Filtro:")));
  filtro->addWidget(CBhistorialSET, 1);
  filtro->addWidget(BOhistorial);
  auto* v = new QVBoxLayout(p);
  v->setContentsMargins(4, 4, 4, 4);
  v->addLayout(filtro);
  v->addWidget(FGhistorialSET, 1);
  v->addWidget(
      kit::etiqueta(QStringLiteral("Doble Click, sobre fila, selecciona para ver o Imprimir")));
  // Only the user's choice of an entry filters; filling the list does not.
  connect(CBhistorialSET, &QComboBox::activated, this, [this] { CBhistorialSET_Click(); });
  connect(FGhistorialSET, &QTableWidget::cellDoubleClicked, this,
          [this] { FGhistorialSET_DblClick(); });
  return p;
}

void PanelDocumentos::BOhistorial_Click() {
  BOhistorial->setEnabled(false);
  // The kinds and the history of every kind (the list starts on its blank entry) go in one
  // flight; each is still read in its turn below.
  const plat::Anticipadas alcance;
  const qint64 ficha = ficha_.NumeroFicha();
  plat::BaseDeDatos::anticipa(
      {DocumentosBD::TiposSETPacienteSql(ficha), DocumentosBD::HistorialSETSql(ficha, QString())});
  LlenaTiposSETPaciente();
  ArmaGrillaHistorialSET();
  LlenaHistorialSET();
  BOhistorial->setEnabled(true);
}

void PanelDocumentos::CBhistorialSET_Click() {
  ArmaGrillaHistorialSET();
  LlenaHistorialSET();
}

void PanelDocumentos::ArmaGrillaHistorialSET() {
  FGhistorialSET->setCols(7);
  FGhistorialSET->limpia();
  FGhistorialSET->setTexto(0, 0, QString());
  FGhistorialSET->setTitulos({QStringLiteral("FECHA"), QStringLiteral("TIPO"),
                              QStringLiteral("NOMBRE"), QStringLiteral("ACLARACION"),
                              QStringLiteral("EMISOR"), QStringLiteral("GLOSA")});
  int c = 0;
  for (int ancho : {0, 1200, 1850, 3500, 4000, 2500, 8000}) FGhistorialSET->setColWidth(c++, ancho);
}

void PanelDocumentos::LlenaTiposSETPaciente() {
  plat::Filas tipos;
  const qint64 ficha = ficha_.NumeroFicha();
  if (!ConReintento([&] { tipos = DocumentosBD::TiposSETPaciente(ficha); }, Transaccion::Ninguna))
    return;
  CBhistorialSET->clear();
  CBhistorialSET->addItem(QString());
  const QString tipo = QStringLiteral("set_tipo");
  for (int i = 0; i < tipos.size(); ++i)
    if (!tipos.valor(i, tipo).isNull()) CBhistorialSET->addItem(tipos.texto(i, tipo));
}

void PanelDocumentos::LlenaHistorialSET() {
  plat::Filas f;
  const qint64 ficha = ficha_.NumeroFicha();
  const QString tipo = CBhistorialSET->currentText();
  if (!ConReintento([&] { f = DocumentosBD::HistorialSET(ficha, tipo); }, Transaccion::Ninguna))
    return;
  for (int i = 0; i < f.size(); ++i) {
    const QDate fecha = f.valor(i, QStringLiteral("set_fecha_consulta")).toDateTime().date();
    FGhistorialSET->agregaFila(
        {f.texto(i, QStringLiteral("set_id")), fecha.toString(QStringLiteral("dd-MM-yyyy")),
         f.texto(i, QStringLiteral("set_tipo")), f.texto(i, QStringLiteral("set_nombre")),
         f.texto(i, QStringLiteral("set_aclaracion")),
         f.texto(i, QStringLiteral("nombre_profesional")),
         f.texto(i, QStringLiteral("set_glosa"))});
    // The viewer reprints with the date stored and the text issued, kept beside what it shows
    // (no text for an item stored before issues kept theirs).
    const int r = FGhistorialSET->Rows() - 1;
    FGhistorialSET->item(r, 1)->setData(Qt::UserRole, fecha);
    FGhistorialSET->item(r, 6)->setData(Qt::UserRole, f.valor(i, QStringLiteral("set_texto")));
  }
}

void PanelDocumentos::FGhistorialSET_DblClick() {
  if (FGhistorialSET->Rows() < 2 || FGhistorialSET->Cols() <= 2) return;
  // Always a fresh viewer, on the row double-clicked.
  if (auto* antes = plat::Ventanas::existente<FReditarHistorial>()) antes->BOaceptar_Click();
  AbreFormulario<FReditarHistorial>(QStringLiteral("FReditarHistorial"));
}

}  // namespace tv
