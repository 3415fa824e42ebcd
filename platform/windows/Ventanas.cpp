#include "platform/windows/Ventanas.h"
#include "platform/windows/Pantalla.h"

#include <QHash>
#include <QList>

namespace plat {
namespace {

struct Entrada {
  QPointer<QWidget> widget;
  Formulario* formulario = nullptr;
  bool porCargar = false;  // created by creaSinCargar, its load still to run
};

struct Registro {
  QHash<QString, Entrada> ventanas;
  QList<QPointer<QDialog>> pila;
  QPointer<QWidget> principal;
  Formulario* formularioPrincipal = nullptr;
  Ventanas::HookModal hook;
};

Registro& registro() {
  static Registro r;
  return r;
}

Formulario* formularioDe(QWidget* w) {
  for (auto it = registro().ventanas.cbegin(); it != registro().ventanas.cend(); ++it)
    if (it->widget == w) return it->formulario;
  if (w == registro().principal) return registro().formularioPrincipal;
  return dynamic_cast<Formulario*>(w);
}

}  // namespace

QString Ventanas::nombreDe(const char* clase) {
  const QString c = QString::fromLatin1(clase);
  const qsizetype i = c.lastIndexOf(QLatin1String("::"));
  return i < 0 ? c : c.mid(i + 2);
}

QWidget* Ventanas::busca(const QString& nombre) {
  auto it = registro().ventanas.find(nombre);
  if (it == registro().ventanas.end()) return nullptr;
  if (!it->widget || it->formulario->descargado()) {
    registro().ventanas.erase(it);
    return nullptr;
  }
  return it->widget;
}

void Ventanas::registra(const QString& nombre, QWidget* w, Formulario* f, bool porCargar) {
  w->setObjectName(nombre);
  registro().ventanas.insert(nombre, Entrada{w, f, porCargar});
}

void Ventanas::carga(QWidget*, Formulario* f) { f->Form_Load(); }

bool Ventanas::porCargar(const QString& nombre) {
  const auto it = registro().ventanas.constFind(nombre);
  return it != registro().ventanas.cend() && it->porCargar;
}

void Ventanas::cargaSiFalta(const QString& nombre) {
  const auto it = registro().ventanas.find(nombre);
  if (it == registro().ventanas.end() || !it->porCargar) return;
  it->porCargar = false;
  carga(it->widget, it->formulario);
}

void Ventanas::descartaSinCargar(QWidget* w) {
  if (!w) return;
  for (const Entrada& e : std::as_const(registro().ventanas))
    if (e.widget == w) {
      if (e.porCargar) descarga(w);
      return;
    }
}

void Ventanas::descarga(QWidget* w) {
  if (!w) return;
  Formulario* f = formularioDe(w);
  if (f) {
    if (f->descargado_) return;
    f->descargado_ = true;
  }
  for (auto it = registro().ventanas.begin(); it != registro().ventanas.end();) {
    if (it->widget == w)
      it = registro().ventanas.erase(it);
    else
      ++it;
  }
  w->hide();
  w->deleteLater();
}

void Ventanas::descargaTodas() {
  const auto copia = registro().ventanas;
  for (const Entrada& e : copia) descarga(e.widget);
  registro().ventanas.clear();
}

int Ventanas::muestraModal(QDialog* d) {
  if (!d) return QDialog::Rejected;
  Formulario* f = formularioDe(d);
  if (f && f->descargado()) return QDialog::Rejected;
  registro().pila.append(d);
  int r = QDialog::Rejected;
  {
    struct Saca {
      QDialog* d;
      ~Saca() { registro().pila.removeAll(d); }
    } saca{d};
    if (registro().hook) {
      if (f) f->Form_Activate();
      if (!(f && f->descargado())) r = registro().hook(d);
    } else {
      muestraAjustada(d);
      if (f) f->Form_Activate();
      if (!(f && f->descargado()) && d->isVisible()) r = d->exec();
    }
  }
  // The window below becomes active again.
  if (!registro().pila.isEmpty()) {
    QDialog* arriba = registro().pila.last();
    if (Formulario* fa = formularioDe(arriba); fa && !fa->descargado()) fa->Form_Activate();
  } else {
    activaPrincipal();
  }
  return r;
}

void Ventanas::muestraAjustada(QDialog* d) {
  d->setModal(true);
  ajustaAPantalla(d);
  d->show();
  // Showing places a dialog over its parent, which may push a wide one off the screen.
  ajustaAPantalla(d);
}

QList<QDialog*> Ventanas::pilaModal() {
  QList<QDialog*> l;
  for (const auto& p : registro().pila)
    if (p) l << p;
  return l;
}

void Ventanas::setPrincipal(QWidget* w, Formulario* f) {
  registro().principal = w;
  registro().formularioPrincipal = f;
}

void Ventanas::activaPrincipal() {
  if (registro().principal && registro().formularioPrincipal &&
      !registro().formularioPrincipal->descargado())
    registro().formularioPrincipal->Form_Activate();
}

void Ventanas::setHookModal(HookModal h) { registro().hook = std::move(h); }

}  // namespace plat
