/*
 * Lets a label shrink below its text and draws the text shortened when it does not fit. The size
 * hint permits the narrowing, and painting decides from the actual width whether to shorten and
 * what the tooltip holds.
 */
#include "platform/windows/EtiquetaRecortable.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

namespace plat {
namespace {

// Characters a shortened value keeps at the least, besides its "…".
constexpr int kCaracteresMinimos = 8;

}  // namespace

QSize EtiquetaRecortable::minimumSizeHint() const {
  QSize s = QLabel::minimumSizeHint();
  const QMargins m = contentsMargins();
  const int poco = fontMetrics().horizontalAdvance(QLatin1Char('x')) * kCaracteresMinimos +
                   fontMetrics().horizontalAdvance(QChar(0x2026)) + 2 * margin() + m.left() +
                   m.right();
  // With an x of 7 pixels, a "…" of 10 and no margins the limit is 66: a 200-pixel text may shrink
  // to 66, a 40-pixel one keeps 40.
  s.setWidth(qMin(s.width(), poco));
  return s;
}

void EtiquetaRecortable::paintEvent(QPaintEvent* e) {
  const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const QString t = text();
  const bool rico =
      textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
  const bool cabe =
      wordWrap() || rico || !pixmap().isNull() || fontMetrics().horizontalAdvance(t) <= r.width();
  const QString ayuda = cabe ? QString() : t;
  // Set only on a change, as setting it sends the widget an event; a tooltip set elsewhere is
  // replaced here.
  if (toolTip() != ayuda) setToolTip(ayuda);
  if (cabe) {
    QLabel::paintEvent(e);
    return;
  }
  QPainter p(this);
  // QLabel's own painting is bypassed on this path, so the frame is drawn here.
  drawFrame(&p);
  style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), fontMetrics().elidedText(t, Qt::ElideRight, r.width()),
                        foregroundRole());
}

}  // namespace plat
