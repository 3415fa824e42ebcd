#include "platform/grid/ComboCodigo.h"

#include "platform/grid/AnchosDeTextos.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace plat {

ComboCodigo::ComboCodigo(QWidget* parent) : QComboBox(parent) {
  // Room for the longest entry, asked for again whenever the entries change (sizeHint and
  // sigueAlModelo). Not by Qt's AdjustToContents: besides asking again, that resizes the box
  // itself to the room 20 ms after each change, over what its layout gave it, and the layout
  // then sets it back: each box filled cost two repaints and a relayout of its whole window,
  // done under whatever the user did next. The box's own policy is Qt's default: setting any
  // other builds the box's list and its popup at once, for every box of a window that opens.
  setSizeAdjustPolicy(kTamanoPropio);
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    updateGeometry();
    // A box that may be cut short shows its entry's start, unless the user is typing in it.
    if (topeMinimo_ > 0 && lineEdit() && !lineEdit()->hasFocus()) lineEdit()->setCursorPosition(0);
  });
  sigueAlModelo();
}

void ComboCodigo::sigueAlModelo() const {
  if (modelo_ == model()) return;
  for (const auto& c : std::as_const(conexiones_)) disconnect(c);
  conexiones_.clear();
  modelo_ = model();
  olvidaTamano();
  if (!modelo_) return;
  // Whatever changes the entries changes the room they need, and the layout hears of it.
  auto* caja = const_cast<ComboCodigo*>(this);
  const auto olvida = [caja] {
    caja->olvidaTamano();
    caja->updateGeometry();
  };
  const QAbstractItemModel* m = modelo_;
  conexiones_ = {connect(m, &QAbstractItemModel::rowsInserted, this, olvida),
                 connect(m, &QAbstractItemModel::rowsRemoved, this, olvida),
                 connect(m, &QAbstractItemModel::rowsMoved, this, olvida),
                 connect(m, &QAbstractItemModel::dataChanged, this, olvida),
                 connect(m, &QAbstractItemModel::layoutChanged, this, olvida),
                 connect(m, &QAbstractItemModel::modelReset, this, olvida)};
}

QSize ComboCodigo::sizeHint() const {
  if (topeMinimo_ > 0) return tamanoDeSuEntrada();
  if (!tamanoPropio()) return QComboBox::sizeHint();
  sigueAlModelo();
  if (tamano_.isValid() && tamanoEditable_ == isEditable() && tamanoIcono_ == iconSize())
    return tamano_;
  const QFontMetrics fm = fontMetrics();
  // Measured once for the run by font: every window builds its boxes anew each time it opens,
  // and the same professionals, centres and payment forms would be shaped again each time.
  QHash<QString, int>& anchos = anchosDeTextos(QStringLiteral("entrada|") + font().key() +
                                               QLatin1Char('|') + QString::number(logicalDpiY()));
  int ancho = 0;
  bool conIcono = false;
  const int n = count();
  if (n == 0) ancho = 7 * fm.horizontalAdvance(QLatin1Char('x'));
  for (int i = 0; i < n; ++i) {
    const QString texto = itemText(i);
    auto a = anchos.constFind(texto);
    if (a == anchos.cend()) a = anchos.insert(texto, fm.boundingRect(texto).width());
    // An entry with an icon also needs the icon's room, as Qt measures it.
    const bool icono = !itemIcon(i).isNull();
    conIcono = conIcono || icono;
    ancho = qMax(ancho, *a + (icono ? iconSize().width() + 4 : 0));
  }
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  int alto = qMax(qCeil(QFontMetricsF(fm).height()), 14) + 2;
  if (conIcono) alto = qMax(alto, iconSize().height() + 2);
  const QSize contenido(ancho, alto);
  tamano_ = style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenido, this);
  tamanoEditable_ = isEditable();
  tamanoIcono_ = iconSize();
  return tamano_;
}

void ComboCodigo::showEvent(QShowEvent* e) {
  // Qt's first show drops the size it asked for and asks its layout again, so that the whole
  // window is laid out once more after it opens: this box's room is always up to date.
  if (tamanoPropio())
    QWidget::showEvent(e);  // NOLINT(bugprone-parent-virtual-call)
  else
    QComboBox::showEvent(e);
}

void ComboCodigo::changeEvent(QEvent* e) {
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) olvidaTamano();
  QComboBox::changeEvent(e);
}

void ComboCodigo::agregaVarias(const QList<std::pair<QString, QVariant>>& entradas) {
  auto* m = qobject_cast<QStandardItemModel*>(model());
  if (!m || rootModelIndex().isValid() || modelColumn() != 0) {
    for (const auto& [texto, codigo] : entradas) agrega(texto, codigo);
    return;
  }
  const qsizetype caben = qBound(qsizetype(0), qsizetype(maxCount()) - count(), entradas.size());
  if (caben == 0) return;
  QList<QStandardItem*> filas;
  filas.reserve(caben);
  for (qsizetype i = 0; i < caben; ++i) {
    auto* it = new QStandardItem(entradas[i].first);
    if (entradas[i].second.isValid()) it->setData(entradas[i].second, Qt::UserRole);
    filas.append(it);
  }
  m->invisibleRootItem()->appendRows(filas);
}

void ComboCodigo::agregaFilas(const Filas& filas, const QString& nombre, const QString& codigo) {
  const int n = filas.columna(nombre), k = filas.columna(codigo);
  QList<std::pair<QString, QVariant>> entradas;
  entradas.reserve(filas.size());
  for (int i = 0; i < filas.size(); ++i)
    entradas.append({filas.valor(i, n).toString(), filas.valor(i, k)});
  agregaVarias(entradas);
}

bool ComboCodigo::seleccionaCodigo(const QVariant& c) {
  for (int i = 0; i < count(); ++i) {
    if (itemData(i).toString() == c.toString()) {
      setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

QSize ComboCodigo::tamanoDeSuEntrada() const {
  QSize s = tamanoParaTexto(this, currentText());
  // An entry longer than a quarter of the screen does not widen the window further: the box
  // shows its start, the open list shows it whole.
  if (const QScreen* p = screen()) s.setWidth(qMin(s.width(), p->availableGeometry().width() / 4));
  return s;
}

QSize ComboCodigo::minimumSizeHint() const {
  QSize s = tamanoDeSuEntrada();
  if (topeMinimo_ > 0) s.setWidth(qMin(s.width(), topeMinimo_));
  return s;
}

void ComboCodigo::showPopup() {
  QAbstractItemView* lista = view();
  // Room for the item's margins and a vertical scroll bar besides the longest text.
  const int ancho = lista->sizeHintForColumn(0) + 2 * lista->frameWidth() +
                    lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista);
  lista->setMinimumWidth(qMax(ancho, width()));
  QComboBox::showPopup();
}

QSize tamanoParaTexto(const QComboBox* c, const QString& texto) {
  const QFontMetrics fm = c->fontMetrics();
  // An empty box keeps room for a few characters, as Qt gives it.
  int ancho = qMax(fm.horizontalAdvance(texto), 7 * fm.horizontalAdvance(QLatin1Char('x')));
  // The editor of an editable box keeps a margin on each side of its text and room for the
  // cursor.
  if (const QLineEdit* e = c->lineEdit()) {
    const QMargins m = e->textMargins();
    ancho += 2 * 2 + m.left() + m.right() + 1;
  }
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.frame = c->hasFrame();
  opt.currentText = texto;
  const QSize contenido(ancho, qMax(fm.height(), 14) + 2);
  return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenido, c);
}

}  // namespace plat
