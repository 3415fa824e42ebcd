#include "platform/grid/FlexGrid.h"

#include "platform/grid/AnchosDeTextos.h"

#include <QApplication>
#include <QCache>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QProxyStyle>
#include <QSqlField>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <array>
#include <optional>
#include <vector>

#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"

namespace plat {

namespace {

// A cell's text as the platform's style lays it out, kept for its text, font, size and
// alignment where every line of it shows whole: the style lays a cell's text out three times at
// every paint (its place, its eliding, its drawing), and the grids repaint the same dates,
// names, states and calendar days over and over. Only where the layout is the style's own: its
// Fusion, without style sheets.
class DelegadoDeGrilla final : public QStyledItemDelegate {
  // No Q_OBJECT: it measures cells as the standard delegate does, and the grid's column
  // measuring knows that one.
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect area = o.rect.adjusted(margen, 0, -margen, 0);
    const Linea* l = sencilla(o, estilo) ? lineaDe(o, area.width(), area.height()) : nullptr;
    if (!l) {
      estilo->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
      return;
    }
    // What the style's item drawing does for a cell with only a text, its text from the layout
    // kept.
    p->save();
    p->setClipRect(o.rect);
    // The panel is the cell's own background or its selection; a cell with neither has none
    // to draw, and the style works out its frame colours at every call before it knows that.
    if ((o.state & QStyle::State_Selected) || o.backgroundBrush.style() != Qt::NoBrush)
      estilo->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, p, w);
    QPalette::ColorGroup grupo =
        o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active)) grupo = QPalette::Inactive;
    p->setPen(o.palette.color(
        grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect donde = QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment,
                                            l->limites.size().toSize(), area);
    l->texto.draw(p, QPointF(area.x(), donde.top()));
    p->restore();
  }

 private:
  struct Linea {
    QTextLayout texto;
    QRectF limites;
    bool cabe = false;  // every line whole within the cell: else the style draws it (elided)
  };
  struct Clave {
    QString texto;
    QFont fuente;
    int ancho;
    int alto;
    int opciones;
    bool operator==(const Clave&) const = default;
    friend size_t qHash(const Clave& c, size_t semilla) {
      return qHashMulti(semilla, c.texto, c.fuente, c.ancho, c.alto, c.opciones);
    }
  };

  // A cell the style draws as background and text only, left to right, the text taking the
  // whole cell (as a table shows it), in the platform's Fusion style without style sheets.
  static bool sencilla(const QStyleOptionViewItem& o, const QStyle* estilo) {
    constexpr auto kOtros =
        QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if ((o.features & kOtros) || o.text.isEmpty() || !o.showDecorationSelected ||
        o.direction != Qt::LeftToRight ||
        (o.state & (QStyle::State_Editing | QStyle::State_HasFocus)))
      return false;
    if (estilo != QApplication::style() || !qApp->styleSheet().isEmpty() ||
        (o.widget && !o.widget->styleSheet().isEmpty()))
      return false;
    const auto* proxy = qobject_cast<const QProxyStyle*>(estilo);
    const QStyle* base = proxy ? proxy->baseStyle() : estilo;
    return base->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
  }

  // The text laid out as the style lays it out, or none where the style would not draw every
  // line of it whole: a line wider than the cell, or lines beyond its height (elided or left
  // out), which the style works out again at each paint.
  static const Linea* lineaDe(const QStyleOptionViewItem& o, int ancho, int alto) {
    static QCache<Clave, Linea> lineas(4096);
    const bool envuelve = o.features & QStyleOptionViewItem::WrapText;
    Clave clave{o.text, o.font, ancho, alto, int(o.displayAlignment) | (envuelve ? 1 << 24 : 0)};
    if (const Linea* l = lineas.object(clave)) return l->cabe ? l : nullptr;
    auto* l = new Linea;
    QTextOption opcion;
    opcion.setWrapMode(envuelve ? QTextOption::WordWrap : QTextOption::ManualWrap);
    opcion.setTextDirection(o.direction);
    opcion.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
    l->texto.setText(o.text);
    l->texto.setFont(o.font);
    // Else every drawing frees the glyphs and shapes the text again.
    l->texto.setCacheEnabled(true);
    l->texto.setTextOption(opcion);
    l->texto.beginLayout();
    qreal total = 0;
    bool anchas = false;
    for (QTextLine linea = l->texto.createLine(); linea.isValid(); linea = l->texto.createLine()) {
      linea.setLineWidth(ancho);
      linea.setPosition(QPointF(0, total));
      total += linea.height();
      anchas = anchas || linea.naturalTextWidth() > ancho;
    }
    l->texto.endLayout();
    l->limites = l->texto.boundingRect();
    l->cabe = !anchas && enteras(l->texto, ancho, alto, o.displayAlignment, l->limites);
    const bool cabe = l->cabe;
    // Kept until a later cell's layout pushes it out: none is made before it is drawn.
    lineas.insert(std::move(clave), l);
    return cabe ? l : nullptr;
  }

  // Whether the style, placing the lines in a cell of this size with this alignment, draws
  // every one of them as it is: none above the cell's top, none cut at its bottom, none after
  // a line it would elide because less than half of the next one shows or, centred
  // vertically, because another line as tall would not fit below it.
  static bool enteras(const QTextLayout& texto, int ancho, int alto, Qt::Alignment alineacion,
                      const QRectF& limites) {
    const QRect celda(0, 0, ancho, alto);
    const int arriba =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, alineacion, limites.size().toSize(), celda)
            .top();
    const int n = texto.lineCount();
    qreal hasta = 0;
    for (int i = 0; i < n; ++i) {
      const qreal linea = texto.lineAt(i).height();
      hasta += linea;
      if (hasta + arriba <= celda.top()) return false;
      if (i + 1 == n) break;
      if ((alineacion & Qt::AlignVCenter) && hasta + linea > alto) return false;
      const int siguiente = hasta + texto.lineAt(i + 1).height() / 2;
      if (siguiente + arriba > celda.height() + celda.top()) return false;
      if (hasta + arriba >= celda.bottom()) return false;
    }
    return true;
  }
};

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent) {
  setItemDelegate(new DelegadoDeGrilla(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view's own lines are drawn point by point; the grid draws the same ones as filled
  // strips (paintEvent).
  setGridStyle(Qt::NoPen);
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

void FlexGrid::paintEvent(QPaintEvent* e) {
  QTableWidget::paintEvent(e);
  if (showGrid() && gridStyle() == Qt::NoPen) pintaLineas(e->region());
}

// The lines QTableView draws with a solid pen of the style's grid colour, at the same places
// and over the same stretches of each part of the region, as one-pixel rectangles: a line a
// row wide was a thousand points, each blended on its own. (The grid joins no cells: the view
// draws the lines around joined cells itself.)
void FlexGrid::pintaLineas(const QRegion& region) {
  const QHeaderView* hh = horizontalHeader();
  const QHeaderView* vh = verticalHeader();
  if (hh->count() == 0 || vh->count() == 0 || !itemDelegate()) return;
  QStyleOptionViewItem opcion;
  initViewItemOption(&opcion);
  const QColor color = QColor::fromRgba(
      static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opcion, this)));
  const int x = hh->length() - hh->offset() - (isRightToLeft() ? 0 : 1);
  const int y = vh->length() - vh->offset() - 1;
  QPainter p(viewport());
  for (QRect area : region) {
    area.setBottom(qMin(area.bottom(), y));
    if (isRightToLeft())
      area.setLeft(qMax(area.left(), viewport()->width() - x));
    else
      area.setRight(qMin(area.right(), x));
    if (!area.isValid()) continue;
    int izquierda = hh->visualIndexAt(area.left());
    int derecha = hh->visualIndexAt(area.right());
    if (isRightToLeft()) std::swap(izquierda, derecha);
    if (izquierda == -1) izquierda = 0;
    if (derecha == -1) derecha = hh->count() - 1;
    int abajo = vh->visualIndexAt(area.bottom());
    if (abajo == -1) abajo = vh->count() - 1;
    const int arriba = vh->visualIndexAt(area.top());
    if (arriba == -1 || arriba > abajo) continue;
    for (int v = arriba; v <= abajo; ++v) {
      const int fila = vh->logicalIndex(v);
      if (vh->isSectionHidden(fila)) continue;
      const int alto = rowViewportPosition(fila) + rowHeight(fila) - 1;
      p.fillRect(QRect(area.left(), alto, area.width(), 1), color);
    }
    for (int h = izquierda; h <= derecha; ++h) {
      const int col = hh->logicalIndex(h);
      if (hh->isSectionHidden(col)) continue;
      int donde = columnViewportPosition(col);
      if (!isRightToLeft()) donde += columnWidth(col) - 1;
      p.fillRect(QRect(donde, area.top(), 1, area.height()), color);
    }
  }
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
  return qMax(minimo, anchoDeCeldas(col));
}

namespace {

// A text's width from its characters' advances, without shaping: within a tenth and a few
// pixels of what the item's layout gives, or -1 where it cannot tell (other scripts, controls
// such as tabs and line breaks).
class Estimador {
 public:
  Estimador() { avances_.fill(-1); }
  double ancho(const QString& t, const QFont& f) {
    if (!(f == fuente_)) {
      fuente_ = f;
      avances_.fill(-1);
    }
    double a = 0;
    qsizetype fin = t.size();
    while (fin > 0 && t.at(fin - 1) == QLatin1Char(' ')) --fin;  // trailing blanks take none
    for (qsizetype i = 0; i < fin; ++i) {
      const char16_t c = t.at(i).unicode();
      if (c < 0x20 || c >= avances_.size()) return -1;
      if (avances_[c] < 0) avances_[c] = QFontMetricsF(fuente_).horizontalAdvance(QChar(c));
      a += avances_[c];
    }
    return a;
  }

 private:
  QFont fuente_;
  std::array<double, 0x250> avances_;  // Latin letters with their accents; -1 not yet read
};

// The grid's own cells know whether anything that changes a text's size besides its font was
// ever set on them, and whether a font was: measuring a column then reads one value of most
// cells instead of five (a year's report has tens of thousands of them).
class CeldaDeGrilla final : public QTableWidgetItem {
 public:
  static constexpr int kTipo = QTableWidgetItem::UserType + 0x46;
  CeldaDeGrilla() : QTableWidgetItem(kTipo) {}
  explicit CeldaDeGrilla(const QString& texto)
      : QTableWidgetItem(texto, kTipo), texto_(texto), conTexto_(true) {}
  // Qt's copy of an item forgets its type: the values are assigned to a cell of this one.
  QTableWidgetItem* clone() const override {
    auto* copia = new CeldaDeGrilla;
    *copia = *this;
    return copia;
  }
  void setData(int rol, const QVariant& valor) override {
    if (rol == Qt::DecorationRole || rol == Qt::CheckStateRole || rol == Qt::SizeHintRole)
      otrosRoles_ = true;
    else if (rol == Qt::FontRole)
      conFuente_ = true;
    QTableWidgetItem::setData(rol, valor);
    // The item keeps the edited and the shown text as one.
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
      conTexto_ = valor.typeId() == QMetaType::QString;
      texto_ = conTexto_ ? valor.toString() : QString();
    }
  }
  bool otrosRoles() const { return otrosRoles_; }
  bool conFuente() const { return conFuente_; }
  // The shown text, shared with the item's own value, or null where what it shows is not a
  // text: read without copying the value out.
  const QString* textoMostrado() const { return conTexto_ ? &texto_ : nullptr; }

 private:
  QString texto_;
  bool conTexto_ = false;
  bool otrosRoles_ = false;
  bool conFuente_ = false;
};

}  // namespace

int FlexGrid::anchoDeCeldas(int col) const {
  // What QTableView::sizeHintForColumn gives (over every row, not only a thousand), but the
  // delegate lays out only the cells that may be the widest, and a text in the grid's own font
  // once a session: laying out every cell's text at every change was most of what a refilled
  // grid cost.
  QAbstractItemDelegate* delegado = itemDelegate();
  if (itemDelegateForColumn(col) || !delegado ||
      delegado->metaObject() != &QStyledItemDelegate::staticMetaObject)
    return sizeHintForColumn(col);
  ensurePolished();
  QStyleOptionViewItem opcion;
  initViewItemOption(&opcion);
  // Plain texts as the standard delegate lays them out in grids of the application's own
  // style, by font, wrapping and resolution.
  QHash<QString, int>* conocidos = nullptr;
  if (style() == QApplication::style() && styleSheet().isEmpty() && qApp->styleSheet().isEmpty())
    conocidos = &anchosDeTextos(QStringLiteral("celda|%1|%2|%3|%4")
                                    .arg(opcion.font.key())
                                    .arg(wordWrap())
                                    .arg(logicalDpiX())
                                    .arg(quintptr(style())));
  struct Celda {
    int fila;
    double estimado;  // -1: always laid out
    bool propia;      // in the grid's font: its width is kept
    QString texto;
  };
  std::vector<Celda> celdas;
  Estimador estimador;
  double umbral = 0;
  int ancho = 0;
  QVariant fuenteAnterior;  // the last cell font read, and what it gives
  QFont resueltaAnterior;
  // The last text in the grid's font already counted: a repeated one is not looked up again.
  std::optional<QString> anterior;
  const bool conOcultas = verticalHeader()->hiddenSectionCount() > 0;
  for (int fila = 0; fila < rowCount(); ++fila) {
    if (conOcultas && isRowHidden(fila)) continue;
    const QTableWidgetItem* it = item(fila, col);
    const auto* propiaDeGrilla =
        it && it->type() == CeldaDeGrilla::kTipo ? static_cast<const CeldaDeGrilla*>(it) : nullptr;
    // The grid's own cells give their text without a copy of their value.
    const QString* propio =
        propiaDeGrilla && !propiaDeGrilla->otrosRoles() ? propiaDeGrilla->textoMostrado() : nullptr;
    QVariant mostrado;
    if (!propio) {
      mostrado = it ? it->data(Qt::DisplayRole) : QVariant();
      if (mostrado.typeId() != QMetaType::QString ||
          (propiaDeGrilla
               ? propiaDeGrilla->otrosRoles()
               : it->data(Qt::DecorationRole).isValid() || it->data(Qt::CheckStateRole).isValid() ||
                     it->data(Qt::SizeHintRole).isValid())) {
        celdas.push_back({fila, -1, false, {}});
        continue;
      }
    }
    // Most cells are in the grid's own font: neither it nor their text is copied per cell.
    const QFont* fuente = &opcion.font;
    if (!propiaDeGrilla || propiaDeGrilla->conFuente()) {
      const QVariant f = it->data(Qt::FontRole);
      if (f.isValid()) {
        if (!(f == fuenteAnterior)) {
          fuenteAnterior = f;
          resueltaAnterior = f.value<QFont>().resolve(opcion.font);
        }
        fuente = &resueltaAnterior;
      }
    }
    QString leido;
    const QString& texto = propio ? *propio : (leido = mostrado.toString());
    // A text that cannot be the widest (its estimate below what another one surely needs)
    // is neither looked up nor laid out.
    const double e = estimador.ancho(texto, *fuente);
    if (e >= 0 && e * 1.1 + 8 < umbral) continue;
    const bool propia = conocidos && (fuente == &opcion.font || *fuente == opcion.font);
    if (propia) {
      if (texto == anterior) continue;
      anterior = texto;
      const auto h = conocidos->constFind(texto);
      if (h != conocidos->cend()) {
        ancho = qMax(ancho, *h);
        umbral = qMax(umbral, double(*h));
        continue;
      }
    }
    if (e >= 0) umbral = qMax(umbral, e * 0.9 - 8);
    celdas.push_back({fila, e, propia, texto});
  }
  for (const Celda& c : celdas) {
    if (c.estimado >= 0 && c.estimado * 1.1 + 8 < umbral) continue;
    const int w = delegado->sizeHint(opcion, model()->index(c.fila, col)).width();
    if (c.propia) conocidos->insert(c.texto, w);
    ancho = qMax(ancho, w);
  }
  return showGrid() ? ancho + 1 : ancho;
}

void FlexGrid::marcaFija(int fila, int col) {
  sinAvisar([&] {
    QTableWidgetItem* it = item(fila, col);
    if (!it) {
      it = new CeldaDeGrilla();
      setItem(fila, col, it);
    }
    pintaFija(it, fila);
  });
}

void FlexGrid::pintaFija(QTableWidgetItem* it, int fila) const {
  it->setFlags(Qt::ItemIsEnabled);
  it->setBackground(palette().button());
  QFont f = it->font();
  f.setBold(fila == 0);
  it->setFont(f);
}

template <typename Cambio>
void FlexGrid::sinAvisar(Cambio&& cambio) {
  // A cell's write tells the view nothing by itself: the view repaints and the columns are
  // measured once for all the writes of this turn of the event loop. Told cell by cell, the
  // view's bookkeeping was most of what filling a list of thousands of cells cost.
  {
    const QSignalBlocker silencio(model());
    cambio();
  }
  viewport()->update();
  pideAjusteDeAnchos();
}

QTableWidgetItem* FlexGrid::celda(int fila, int col, const QString& texto) {
  if (QTableWidgetItem* it = item(fila, col)) return it;
  auto* it = new CeldaDeGrilla(texto);
  if (fila == 0 || col == 0) pintaFija(it, fila);
  setItem(fila, col, it);
  return it;
}

void FlexGrid::setRows(int n) {
  const int antes = rowCount();
  setRowCount(qMax(1, n));
  if (rowCount() <= antes) return;
  // The new rows' fixed cells are copies of one: a list of thousands of rows made and painted
  // each one.
  CeldaDeGrilla fija;
  pintaFija(&fija, 1);
  sinAvisar([&] {
    // The rows just added are empty; row 0 is the titles' (bold), made only when the grid had
    // no row at all.
    for (int r = antes; r < rowCount(); ++r) {
      if (r == 0)
        marcaFija(r, 0);
      else
        setItem(r, 0, fija.clone());
    }
  });
}

void FlexGrid::setCols(int n) {
  const int antes = columnCount();
  setColumnCount(qMax(1, n));
  for (int c = antes; c < columnCount(); ++c) marcaFija(0, c);
  // The fixed column's cells already in place keep their look: marked again, each one was
  // searched for among all the grid's cells once the columns changed.
  for (int r = 1; r < rowCount(); ++r)
    if (!item(r, 0)) marcaFija(r, 0);
}

QString FlexGrid::texto(int fila, int col) const {
  const QTableWidgetItem* it = item(fila, col);
  return it ? it->text() : QString();
}

void FlexGrid::setTexto(int fila, int col, const QString& t) {
  QTableWidgetItem* it = item(fila, col);
  if (it) {
    // A refilled list writes mostly the texts its cells already show.
    if (it->type() == CeldaDeGrilla::kTipo) {
      const QString* mostrado = static_cast<const CeldaDeGrilla*>(it)->textoMostrado();
      if (mostrado && *mostrado == t) return;
    } else {
      const QVariant v = it->data(Qt::DisplayRole);
      if (v.typeId() == QMetaType::QString && v.toString() == t) return;
    }
  }
  sinAvisar([&] {
    // A new cell is made with its text: written afterwards, each cell of a filled list was
    // written twice.
    if (it)
      it->setText(t);
    else
      celda(fila, col, t);
  });
}

void FlexGrid::setAlineacion(int fila, int col, Qt::Alignment a) {
  if (QTableWidgetItem* it = item(fila, col)) sinAvisar([&] { it->setTextAlignment(a); });
}

void FlexGrid::setFondo(int fila, int col, const QColor& color) {
  const QBrush fondo(color);
  if (const QTableWidgetItem* it = item(fila, col); it && it->background() == fondo) return;
  sinAvisar([&] { celda(fila, col)->setBackground(fondo); });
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

void FlexGrid::borraTextos() {
  sinAvisar([&] {
    for (int f = 0; f < rowCount(); ++f)
      for (int c = 0; c < columnCount(); ++c)
        if (QTableWidgetItem* it = item(f, c)) it->setText(QString());
  });
}

void FlexGrid::agregaFila(const QStringList& celdas) {
  const int r = rowCount();
  setRows(r + 1);
  if (columnCount() < celdas.size()) setCols(celdas.size());
  for (int c = 0; c < celdas.size(); ++c) setTexto(r, c, celdas[c]);
}

FlexGrid::SinPintar::SinPintar(FlexGrid* g)
    : celdas_(g->viewport()), pintaba_(g->viewport()->updatesEnabled()) {
  // Nested, only the outermost paints again.
  if (pintaba_) celdas_->setUpdatesEnabled(false);
}

FlexGrid::SinPintar::~SinPintar() {
  if (pintaba_) celdas_->setUpdatesEnabled(true);
}

void FlexGrid::llena(const Filas& filas, const QStringList& titulos) {
  const SinPintar sinPintar(this);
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
}

}  // namespace plat
