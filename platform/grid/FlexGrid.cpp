#include "platform/grid/FlexGrid.h"

#include <QHeaderView>
#include <QSqlField>

#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"

namespace plat {

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setRowCount(1);
  setColumnCount(2);
  marcaFija(0, 0);
  marcaFija(0, 1);
  connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
    if (fila != anterior) emit filaCambiada(fila);
  });
  QAbstractItemModel* m = model();
  connect(m, &QAbstractItemModel::dataChanged, this, &FlexGrid::pideAjusteDeAnchos);
  connect(m, &QAbstractItemModel::rowsInserted, this, &FlexGrid::pideAjusteDeAnchos);
  connect(m, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::pideAjusteDeAnchos);
  connect(m, &QAbstractItemModel::modelReset, this, &FlexGrid::pideAjusteDeAnchos);
  connect(m, &QAbstractItemModel::columnsInserted, this, &FlexGrid::pideAjusteDeAnchos);
  connect(m, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int desde) {
    for (auto it = anchosDeDiseno_.begin(); it != anchosDeDiseno_.end();)
      it = it.key() >= desde ? anchosDeDiseno_.erase(it) : std::next(it);
  });
}

void FlexGrid::pideAjusteDeAnchos() {
  if (ajustePendiente_) return;
  ajustePendiente_ = true;
  QMetaObject::invokeMethod(this, &FlexGrid::ajustaAnchos, Qt::QueuedConnection);
}

void FlexGrid::ajustaAnchos() {
  ajustePendiente_ = false;
  for (int col = 0; col < columnCount(); ++col) {
    if (isColumnHidden(col)) continue;
    const int ancho = anchoDeColumna(col);
    if (columnWidth(col) != ancho) setColumnWidth(col, ancho);
  }
  // The window grows for the columns' whole texts where the screen lets it; what is still
  // missing is taken from the column that gives way.
  if (window()->isVisible() && isVisible()) creceParaGrilla(this, filasVisibles_);
  ajustaColumnaQueCede();
}

void FlexGrid::setColumnaQueCede(int col) {
  columnaQueCede_ = col;
  // A text cut short stays on its line, as tall as its row.
  if (col >= 0) setWordWrap(false);
  pideAjusteDeAnchos();
}

void FlexGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  ajustaColumnaQueCede();
}

void FlexGrid::ajustaColumnaQueCede() {
  const int col = columnaQueCede_;
  if (col < 0 || col >= columnCount() || isColumnHidden(col) || ajustePendiente_) return;
  int otras = 0;
  for (int c = 0; c < columnCount(); ++c)
    if (c != col && !isColumnHidden(c)) otras += columnWidth(c);
  // Never below its designed width nor its title.
  const int titulo = sizeHintForIndex(model()->index(0, col)).width() + (showGrid() ? 1 : 0);
  const auto d = anchosDeDiseno_.constFind(col);
  const int piso = qMax(titulo, d == anchosDeDiseno_.cend() ? 0 : twips(*d));
  const int ancho = qMax(piso, qMin(anchoDeColumna(col), viewport()->width() - otras));
  if (columnWidth(col) != ancho) setColumnWidth(col, ancho);
}

int FlexGrid::anchoDeColumna(int col) const {
  // A column the program never sized keeps the grid's usual width as its least.
  const auto d = anchosDeDiseno_.constFind(col);
  const int minimo =
      d == anchosDeDiseno_.cend() ? horizontalHeader()->defaultSectionSize() : twips(*d);
  return qMax(minimo, sizeHintForColumn(col));
}

void FlexGrid::marcaFija(int fila, int col) {
  QTableWidgetItem* it = item(fila, col);
  if (!it) {
    it = new QTableWidgetItem();
    setItem(fila, col, it);
  }
  it->setFlags(Qt::ItemIsEnabled);
  it->setBackground(palette().button());
  QFont f = it->font();
  f.setBold(fila == 0);
  it->setFont(f);
}

void FlexGrid::setRows(int n) {
  const int antes = rowCount();
  setRowCount(qMax(1, n));
  for (int r = antes; r < rowCount(); ++r) marcaFija(r, 0);
}

void FlexGrid::setCols(int n) {
  const int antes = columnCount();
  setColumnCount(qMax(1, n));
  for (int c = antes; c < columnCount(); ++c) marcaFija(0, c);
  for (int r = 1; r < rowCount(); ++r) marcaFija(r, 0);
}

QString FlexGrid::texto(int fila, int col) const {
  const QTableWidgetItem* it = item(fila, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTexto(int fila, int col, const QString& t) {
  QTableWidgetItem* it = item(fila, col);
  if (!it) {
    it = new QTableWidgetItem();
    setItem(fila, col, it);
    if (fila == 0 || col == 0) marcaFija(fila, col);
  }
  it->setText(t);
}

int FlexGrid::Row() const { return qMax(0, currentRow()); }

void FlexGrid::setRow(int fila) {
  if (fila >= 1 && fila < rowCount()) setCurrentCell(fila, qMin(1, columnCount() - 1));
}

int FlexGrid::ColWidth(int col) const { return isColumnHidden(col) ? 0 : aTwips(columnWidth(col)); }

void FlexGrid::setColWidth(int col, int ancho) {
  if (ancho <= 0) {
    setColumnHidden(col, true);
    return;
  }
  setColumnHidden(col, false);
  anchosDeDiseno_.insert(col, ancho);
  setColumnWidth(col, anchoDeColumna(col));
  ajustaColumnaQueCede();
}

void FlexGrid::setTitulos(const QStringList& titulos) {
  if (columnCount() < titulos.size() + 1) setCols(titulos.size() + 1);
  for (int i = 0; i < titulos.size(); ++i) setTexto(0, i + 1, titulos[i]);
}

void FlexGrid::limpia() { setRows(1); }

void FlexGrid::agregaFila(const QStringList& celdas) {
  const int r = rowCount();
  setRows(r + 1);
  if (columnCount() < celdas.size()) setCols(celdas.size());
  for (int c = 0; c < celdas.size(); ++c) setTexto(r, c, celdas[c]);
}

void FlexGrid::llena(const Filas& filas, const QStringList& titulos) {
  setUpdatesEnabled(false);
  limpia();
  int columnas = titulos.size();
  if (!filas.vacia()) columnas = qMax(columnas, filas.fila(0).count());
  setCols(columnas + 1);
  if (!titulos.isEmpty()) {
    setTitulos(titulos);
  } else if (!filas.vacia()) {
    QStringList nombres;
    for (int i = 0; i < filas.fila(0).count(); ++i) nombres << filas.fila(0).fieldName(i);
    setTitulos(nombres);
  }
  setRows(filas.size() + 1);
  for (int r = 0; r < filas.size(); ++r) {
    const QSqlRecord& rec = filas.fila(r);
    for (int k = 0; k < rec.count(); ++k) setTexto(r + 1, k + 1, rec.value(k).toString());
  }
  setUpdatesEnabled(true);
}

}  // namespace plat
