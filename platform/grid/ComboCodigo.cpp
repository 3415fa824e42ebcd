#include "platform/grid/ComboCodigo.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace plat {

ComboCodigo::ComboCodigo(QWidget* parent) : QComboBox(parent) {
  // The longest entry is asked for again whenever the entries change.
  setSizeAdjustPolicy(QComboBox::AdjustToContents);
  connect(this, &QComboBox::currentIndexChanged, this, [this] { updateGeometry(); });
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

QSize ComboCodigo::minimumSizeHint() const {
  QSize s = tamanoParaTexto(this, currentText());
  // An entry longer than a quarter of the screen does not widen the window further: the box
  // shows its start, the open list shows it whole.
  if (const QScreen* p = screen()) s.setWidth(qMin(s.width(), p->availableGeometry().width() / 4));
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
