#include "waitlist/FRbuscarpaciente.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <iterator>
#include <numeric>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/db/Errores.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/BuscarPacienteBD.h"
#include "waitlist/FRlistaEspera.h"

namespace tv {
namespace {

// The columns of the search by RUT, in twips, and what the window takes beside them (its
// margins, the grid's frame and scroll bar).
constexpr int kAnchosB[] = {0, 4000, 1000, 600, 1000, 2000, 0, 2000, 2000, 4000, 8000};
constexpr int kMargenesB = 48;

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

QWidget* pestana(const QList<QPair<QString, QWidget*>>& filas, QPushButton* b = nullptr) {
  auto* p = new QWidget;
  auto* v = new QVBoxLayout(p);
  for (const auto& [etiqueta, w] : filas) {
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(etiqueta));
    h->addWidget(w, 1);
    v->addLayout(h);
  }
  if (b) v->addWidget(b, 0, Qt::AlignRight);
  v->addStretch();
  return p;
}

}  // namespace

FRbuscarpaciente::FRbuscarpaciente(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Listado de Pacientes"));
  construye();
}

void FRbuscarpaciente::construye() {
  kit::boton(BObuscaApellidos, QStringLiteral("Buscar"));
  kit::boton(BObuscaRUT, QStringLiteral("Buscar"));
  TXformulario->hide();
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* lenta = pestana({{QStringLiteral("Paciente :"), new QWidget},
                         {QStringLiteral("Parte de Apellido o Nombre:"), TXpalabra}});
  SSTab1->addTab(lenta, QStringLiteral("Búsqueda Lenta"));
  SSTab1->addTab(
      pestana({{QStringLiteral("Paterno:"), TXpaterno}, {QStringLiteral("Materno:"), TXmaterno}},
              BObuscaApellidos),
      QStringLiteral("Por Apellidos"));
  SSTab1->addTab(
      pestana({{QStringLiteral("RUT (sin guion ni digito verificador):"), TXrut}}, BObuscaRUT),
      QStringLiteral("Por RUT"));

  auto* pie = new QHBoxLayout;
  pie->addWidget(LBrda, 1);
  pie->addWidget(TXformulario);
  pie->addWidget(BOsalir);
  auto* v = new QVBoxLayout(this);
  v->addWidget(SSTab1);
  v->addWidget(FGpaciente, 1);
  v->addLayout(pie);
  resize(plat::twips(12000), plat::twips(7000));

  connect(TXpalabra, &QLineEdit::textChanged, this, [this] { TXpalabra_Change(); });
  connect(BObuscaApellidos, &QPushButton::clicked, this, &FRbuscarpaciente::BObuscaApellidos_Click);
  connect(BObuscaRUT, &QPushButton::clicked, this, &FRbuscarpaciente::BObuscaRUT_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRbuscarpaciente::BOsalir_Click);
  connect(FGpaciente, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
    // The title row is no patient: it never becomes the chosen row.
    if (fila < 1) return;
    FGpaciente->setRow(fila);
    FGpaciente_DblClick();
  });
  TXpaterno->installEventFilter(this);
  TXmaterno->installEventFilter(this);
}

void FRbuscarpaciente::Form_Load() {
  AplicaColores(this);
  LBrda->setText(sesion().ingreso.red);
  // Opened as wide as its wider layout, the RUT's, asks (as far as the screen allows): a search
  // by RUT does not widen the window on view, which laid it out and repainted it whole again
  // after the answer.
  resize(qMax(width(), plat::twips(std::accumulate(std::begin(kAnchosB), std::end(kAnchosB), 0)) +
                           kMargenesB),
         height());
  ArmaGrillaPacientes();
  SSTab1->setCurrentIndex(0);
  // The name is typed as soon as the window opens, not after a click on its field.
  TXpalabra->setFocus();
}

bool FRbuscarpaciente::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && esEnter(static_cast<QKeyEvent*>(e)->key())) {
    if (o == TXpaterno) {
      TXmaterno->setFocus();
      return true;
    }
    if (o == TXmaterno) {
      BuscaPorPalabra();
      return true;
    }
  }
  return plat::Ventana::eventFilter(o, e);
}

void FRbuscarpaciente::ArmaGrillaPacientes(int filas) {
  // Every key refills layout A: its titles and widths are set once, and the grid measures
  // the new cells on its own once they are in (measuring here would read the cells being
  // replaced, a whole column at a time).
  if (columnasA_) {
    FGpaciente->setRows(filas);
    FGpaciente->setRow(0);
    return;
  }
  columnasA_ = true;
  FGpaciente->setCols(8);
  FGpaciente->setRows(filas);
  FGpaciente->setTexto(0, 0, QStringLiteral("Nro."));
  FGpaciente->setTitulos({QStringLiteral("Nombre del paciente"), QStringLiteral("RUT"),
                          QStringLiteral("Dv"), QStringLiteral("Ficha"),
                          QStringLiteral("Teléfono 1"), QStringLiteral("Teléfono 2"),
                          QStringLiteral("E-mail")});
  const int anchos[] = {0, 6000, 1000, 350, 1200, 1700, 1700, 4000};
  for (int c = 0; c < 8; ++c) FGpaciente->setColWidth(c, anchos[c]);
  FGpaciente->setRow(0);
}

void FRbuscarpaciente::ArmaGrillaB(int filas) {
  columnasA_ = false;
  FGpaciente->setCols(11);
  FGpaciente->setRows(filas);
  FGpaciente->setTexto(0, 0, QStringLiteral("NUM"));
  FGpaciente->setTitulos(
      {QStringLiteral("NOMBRE DEL PACIENTE"), QStringLiteral("R.U.T."), QStringLiteral("DV"),
       QStringLiteral("FICHA"), QStringLiteral("PREVISION"), QStringLiteral("COD. PREVISION "),
       QStringLiteral("FONO FIJO"), QStringLiteral("CELULAR"), QStringLiteral("EMAIL_PACIENTE"),
       QStringLiteral("DIRECCION DEL PACIENTE")});
  for (int c = 0; c < 11; ++c) FGpaciente->setColWidth(c, kAnchosB[c]);
  FGpaciente->setRow(0);
}

// Columns 3 and 4 left and bottom, column 5 left and centred, in both layouts.
void FRbuscarpaciente::Alinea() {
  for (int f = 1; f < FGpaciente->Rows(); ++f)
    for (int c = 3; c <= 5; ++c)
      if (QTableWidgetItem* i = FGpaciente->item(f, c))
        i->setTextAlignment(Qt::AlignLeft | (c == 5 ? Qt::AlignVCenter : Qt::AlignBottom));
}

void FRbuscarpaciente::TXpalabra_Change() {
  if (TXpalabra->text().size() >= 3) BuscaPorPalabra();
}

bool FRbuscarpaciente::ErrorDeBusqueda(const plat::ErrorPrograma& e, int* intentos) {
  // A search the server refuses with the connection up would be refused again: told once.
  if (e.numero() == plat::kErrorBaseDeDatos && !e.conexionPerdida()) {
    ManejaErrorDeConexion(e);
    return false;
  }
  Sesion& s = sesion();
  s.conexion.gEstadoConexion = QStringLiteral("OUT");
  s.conexion.gNumeroError = QString::number(e.numero());
  if (e.numero() != plat::kErrorBaseDeDatos) {
    plat::Dialogos::mensaje(
        QStringLiteral("SE HA PRODUCIDO UN PROBLEMA DE CONECTIVIDAD CON SU BASE DE DATOS, ERROR "
                       "NRO.: ") +
        s.conexion.gNumeroError);
    Unload();
    return false;
  }
  plat::Dialogos::mensaje(QStringLiteral(
      "ERROR DE RED O INTERNET: HA DESCONECTADO TEMPORALMENTE LA BASE DE DATOS CON EL "
      "SISTEMA....PRESIONE EL BOTÓN ACEPTAR Y ESPERE... A QUE SE RESTABLEZCA."));
  s.conexion.gEstadoConexion = QStringLiteral("OUT");
  while (s.conexion.gEstadoConexion == QLatin1String("OUT")) ConectaBaseDeDatos();
  // A statement that fails on every run must not keep the user in this loop for ever.
  return s.conexion.gEstadoConexion == QLatin1String("OK") && ++*intentos <= kReintentos;
}

void FRbuscarpaciente::BuscaPorPalabra() {
  int intentos = 0;
  for (;;) {
    plat::Filas f;
    try {
      f = BuscarPacienteBD::PorPalabra(TXpalabra->text(), sesion().ingreso.red);
    } catch (const plat::ErrorPrograma& e) {
      if (ErrorDeBusqueda(e, &intentos)) continue;
      return;
    }
    // No match empties the list, so no patient of an earlier search can be handed over.
    const plat::FlexGrid::SinPintar sinPintar(FGpaciente);
    ArmaGrillaPacientes(f.size() + 1);
    for (int i = 0; i < f.size(); ++i) {
      const int r = i + 1;
      FGpaciente->setTexto(r, 0, QString::number(r));
      FGpaciente->setTexto(r, 1, f.texto(i, QStringLiteral("nombre_paciente")));
      FGpaciente->setTexto(r, 2, f.texto(i, QStringLiteral("rut_paciente")));
      FGpaciente->setTexto(r, 3, f.texto(i, QStringLiteral("vrut_paciente")));
      FGpaciente->setTexto(r, 4, f.texto(i, QStringLiteral("fic_id")));
      FGpaciente->setTexto(r, 5, f.texto(i, QStringLiteral("telefono1_paciente")));
      FGpaciente->setTexto(r, 6, f.texto(i, QStringLiteral("telefono2_paciente")));
      FGpaciente->setTexto(r, 7, f.texto(i, QStringLiteral("email_paciente")));
    }
    Alinea();
    return;
  }
}

void FRbuscarpaciente::LlenaB(const plat::Filas& f) {
  static const char* const kColumnas[] = {
      "nombre_paciente",  "rut_paciente",      "vrut_paciente",      "ficha_paciente",
      "nombre_prevision", "CODIGO_PREVISION",  "telefono1_paciente", "telefono2_paciente",
      "email_paciente",   "direccion_paciente"};
  ArmaGrillaB(f.size() + 1);
  for (int i = 0; i < f.size(); ++i) {
    const int r = i + 1;
    FGpaciente->setTexto(r, 0, QString::number(r));
    for (int c = 0; c < 10; ++c)
      FGpaciente->setTexto(r, c + 1, f.texto(i, QString::fromLatin1(kColumnas[c])));
  }
  Alinea();
}

void FRbuscarpaciente::BuscaPorApellidos() {
  int intentos = 0;
  for (;;) {
    plat::Filas f;
    try {
      f = BuscarPacienteBD::PorApellidos(TXpalabra->text(), sesion().ingreso.red);
    } catch (const plat::ErrorPrograma& e) {
      if (ErrorDeBusqueda(e, &intentos)) continue;
      return;
    }
    LlenaB(f);
    return;
  }
}

void FRbuscarpaciente::BuscaPorRut() {
  // Unlike the name searches, a failure here goes to the shared connection-error routine.
  plat::Filas f;
  if (!ConReintento(
          [&] { f = BuscarPacienteBD::PorRut(ValorEntero(TXrut->text()), sesion().ingreso.red); },
          Transaccion::Ninguna))
    return;
  if (f.vacia()) {
    ArmaGrillaB(1);
    return;
  }
  LlenaB(f);
}

void FRbuscarpaciente::BObuscaApellidos_Click() {
  TXpalabra->setText(TXpaterno->text() + QLatin1Char(' ') + TXmaterno->text());
  if (descargado()) return;
  BuscaPorApellidos();
}

void FRbuscarpaciente::BObuscaRUT_Click() { BuscaPorRut(); }

void FRbuscarpaciente::FGpaciente_DblClick() {
  const int fila = FGpaciente->Row();
  if (FGpaciente->Rows() < 2 || FGpaciente->texto(1, 1).isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("No hay pacientes para seleccionar"));
  } else if (fila >= 1) {
    const QString nombre = FGpaciente->texto(fila, 1);
    const QString rut = FGpaciente->texto(fila, 2);
    const QString dv = FGpaciente->texto(fila, 3);
    const QString formulario = TXformulario->text();
    if (formulario == QLatin1String("FRlistaEspera")) {
      auto* w = plat::Ventanas::de<FRlistaEspera>();
      w->TXrut->setText(rut + dv);
      w->TXpaciente->setText(nombre);
      w->TXficha->setText(QString::number(ValorEntero(FGpaciente->texto(fila, 4))));
      // Pressing runs the button's action even while it is disabled.
      emit w->BOaceptar->clicked(false);
    } else if (formulario == QLatin1String("FRfichaMedica2024")) {
      hide();
      auto* w = plat::Ventanas::de<FRfichaMedica2024>();
      w->TXnombre->setText(nombre);
      w->TXrut->setText(rut + QLatin1Char('-') + dv);
      emit w->BOaceptar->clicked(false);
    }
  }
  Unload();
}

void FRbuscarpaciente::BOsalir_Click() { Unload(); }

}  // namespace tv
