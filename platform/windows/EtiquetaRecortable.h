#pragma once
#include <QLabel>

namespace plat {

// A one-line label that shows data (a name, a login, a centre): it asks for its whole text
// when there is room, but its least width is a few characters, so a long value never widens
// its window; with less room than its text needs it ends the text in "…" and offers the whole
// value as its tooltip.
class EtiquetaRecortable : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace plat
