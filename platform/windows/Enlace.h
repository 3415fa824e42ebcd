#pragma once
#include <QLabel>
#include <QMouseEvent>

namespace plat {

// A text used as a link: a label that reacts to a click.
class Enlace : public QLabel {
  Q_OBJECT
 public:
  explicit Enlace(const QString& texto = {}, QWidget* parent = nullptr) : QLabel(texto, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
  }
  explicit Enlace(QWidget* parent) : Enlace(QString(), parent) {}
  // Runs the click's action, also from code and while disabled.
  void click() { emit clicked(); }

 signals:
  void clicked();
  void hoverCambiado(bool dentro);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Space) {
      emit clicked();
      return;
    }
    QLabel::keyPressEvent(e);
  }
  void enterEvent(QEnterEvent* e) override {
    emit hoverCambiado(true);
    QLabel::enterEvent(e);
  }
  void leaveEvent(QEvent* e) override {
    emit hoverCambiado(false);
    QLabel::leaveEvent(e);
  }
};

}  // namespace plat
