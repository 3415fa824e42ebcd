#pragma once
#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <initializer_list>

// The controls kit. A window declares each control once, in its header:
//
//   CONTROL(QLineEdit, TXpeso);
//
// which makes the member and names the widget after it (colours, zoom, Enter-as-Tab and the
// tests find controls by that name). The window's constructor then gives it its text and puts
// it in a layout:
//
//   kit::boton(BOgrabar, "Grabar");
//
// The member is made without a parent, as a window's controls always were: the layout that
// takes it makes it the window's child, so the tab order still follows the order in which the
// constructor lays the controls out, not the order of the header. One the window never lays
// out is deleted with the window.
#define CONTROL(Tipo, nombre) \
  Tipo* const nombre = ::tv::kit::crea<Tipo>(this, QStringLiteral(#nombre))

// A control the program knows by a name a member cannot carry (an "ñ"):
//
//   CONTROL_NOMBRADO(QComboBox, CBanos, "CBaños");
#define CONTROL_NOMBRADO(Tipo, miembro, nombre) \
  Tipo* const miembro = ::tv::kit::crea<Tipo>(this, QStringLiteral(nombre))

// Several controls of one type, each as CONTROL declares it:
//
//   CONTROLES(QLineEdit, TXpeso, TXtalla);
#define CONTROLES(Tipo, ...) TV_KIT_CADA(Tipo, __VA_ARGS__)

// The loop behind CONTROLES: one CONTROL per name (up to 64 names).
#define TV_KIT_PARENTESIS ()
#define TV_KIT_EXPANDE(...) \
  TV_KIT_EXPANDE3(TV_KIT_EXPANDE3(TV_KIT_EXPANDE3(TV_KIT_EXPANDE3(__VA_ARGS__))))
#define TV_KIT_EXPANDE3(...) \
  TV_KIT_EXPANDE2(TV_KIT_EXPANDE2(TV_KIT_EXPANDE2(TV_KIT_EXPANDE2(__VA_ARGS__))))
#define TV_KIT_EXPANDE2(...) \
  TV_KIT_EXPANDE1(TV_KIT_EXPANDE1(TV_KIT_EXPANDE1(TV_KIT_EXPANDE1(__VA_ARGS__))))
#define TV_KIT_EXPANDE1(...) __VA_ARGS__
#define TV_KIT_CADA(Tipo, ...) __VA_OPT__(TV_KIT_EXPANDE(TV_KIT_UNO(Tipo, __VA_ARGS__)))
#define TV_KIT_UNO(Tipo, nombre, ...) \
  CONTROL(Tipo, nombre) __VA_OPT__(; TV_KIT_OTRO TV_KIT_PARENTESIS(Tipo, __VA_ARGS__))
#define TV_KIT_OTRO() TV_KIT_UNO

namespace tv::kit {

template <class T>
T* crea(QWidget* ventana, const QString& nombre) {
  auto* w = new T;
  w->setObjectName(nombre);
  // Whether or not a layout made it the window's child, it goes when the window goes.
  QObject::connect(ventana, &QObject::destroyed, w, [w] { delete w; });
  return w;
}

// A push button that Enter does not press by itself (Enter moves on in these windows).
inline QPushButton* boton(QPushButton* b, const QString& texto, const QString& ayuda = {}) {
  b->setText(texto);
  b->setAutoDefault(false);
  if (!ayuda.isEmpty()) b->setToolTip(ayuda);
  return b;
}

inline QLabel* etiqueta(QLabel* l, const QString& texto) {
  l->setText(texto);
  return l;
}

// A caption nobody else refers to.
inline QLabel* etiqueta(const QString& texto) { return new QLabel(texto); }

inline QGroupBox* marco(QGroupBox* g, const QString& titulo) {
  g->setTitle(titulo);
  return g;
}

// A multi-line text where Tab leaves the box, as in every other field.
inline QPlainTextEdit* memo(QPlainTextEdit* t) {
  t->setTabChangesFocus(true);
  return t;
}

// A list box where the user may also type, to jump to an entry; what is typed is never added
// to the list. Its line edit is the one setEditable(true) would make, given directly:
// setEditable also built the box's popup list at once (only to set a scroll bar policy the
// list gets anyway when it is built on first opening), a good part of a record window's
// construction.
inline QComboBox* escribible(QComboBox* c) {
  if (!c->isEditable()) {
    auto* edicion = new QLineEdit(c);
    edicion->setPalette(c->palette());
    c->setLineEdit(edicion);
  }
  c->setInsertPolicy(QComboBox::NoInsert);
  return c;
}

// A date typed and shown day first, with the calendar at hand.
inline QDateEdit* fecha(QDateEdit* d) {
  d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  d->setCalendarPopup(true);
  d->setMinimumDate(QDate(1753, 1, 1));
  return d;
}

// Lays widgets out in a row inside a frame (or any widget), with the program's tight margins.
inline QHBoxLayout* enFila(QWidget* dentro, std::initializer_list<QWidget*> ws) {
  auto* h = new QHBoxLayout(dentro);
  h->setContentsMargins(4, 2, 4, 2);
  for (QWidget* w : ws) h->addWidget(w);
  return h;
}

// Lays widgets out in a column inside a frame (or any widget).
inline QVBoxLayout* enColumna(QWidget* dentro, std::initializer_list<QWidget*> ws) {
  auto* v = new QVBoxLayout(dentro);
  v->setContentsMargins(4, 2, 4, 2);
  for (QWidget* w : ws) v->addWidget(w);
  return v;
}

// The row of buttons at the foot of a window or a frame: pushed to the right unless told
// otherwise, in the order given.
inline QHBoxLayout* filaDeBotones(std::initializer_list<QPushButton*> botones,
                                  bool aLaDerecha = true) {
  auto* h = new QHBoxLayout;
  if (aLaDerecha) h->addStretch(1);
  for (QPushButton* b : botones) h->addWidget(b);
  if (!aLaDerecha) h->addStretch(1);
  return h;
}

}  // namespace tv::kit
