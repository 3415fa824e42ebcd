/*
 * Shows the colour profiles with painted samples and saves the user's choice along with the
 * dashboard option. Form_Load fills the list, reads the user's parameters and moves the list to
 * the saved profile; each change of index loads that profile's row and repaints the five sample
 * labels. Saving writes both values, reads the parameters again, recolours this window and the
 * main one if it exists, and closes.
 */
#include "shell/accounts/FRcoloresAspectoyMas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/FRmenu.h"
#include "shell/accounts/ColoresBD.h"

namespace tv {
namespace {

QLabel* muestra(QLabel* l, const QString& texto) {
  l->setText(texto);
  // Without this the label would not fill its background, and the Window colour that pinta sets
  // would not show.
  l->setAutoFillBackground(true);
  l->setAlignment(Qt::AlignCenter);
  l->setFrameShape(QFrame::Box);
  return l;
}

QColor rgb(const plat::Filas& f, const QString& grupo) {
  // Builds the column name from group and component: "boton" and "red" read colfor_boton_red. A
  // null value counts as 0.
  auto c = [&](const char* comp) {
    return f.valor(QStringLiteral("colfor_%1_%2").arg(grupo, QLatin1String(comp))).toInt();
  };
  return QColor(c("red"), c("green"), c("blue"));
}

// A whole colour: red + 256 * green + 65536 * blue.
QColor entero(qint64 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void pinta(QLabel* l, QPalette::ColorRole rol, const QColor& c) {
  // Changes one role on a copy of the label's palette, so LBlabel can get its background and its
  // text colour in two calls.
  QPalette p = l->palette();
  p.setColor(rol, c);
  l->setPalette(p);
}

}  // namespace

FRcoloresAspectoyMas::FRcoloresAspectoyMas(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Colores, aspecto y más"));
  kit::marco(FrameColores, QStringLiteral("Selecciona colores:"));
  kit::etiqueta(Label1, QStringLiteral("Colores:"));
  muestra(LBgrilla, QStringLiteral("Tabla o grilla"));
  muestra(LBcomboBox, QStringLiteral("Lista desplegable"));
  muestra(LBboton, QStringLiteral("Botón"));
  muestra(LBtextBox, QStringLiteral("Casillero de ingreso"));
  muestra(LBlabel, QStringLiteral("Casillero sólo lectura"));
  CHdashboard->setText(QStringLiteral("Mostrar dashboard y gráficos automáticamente"));
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* g = new QGridLayout(FrameColores);
  g->addWidget(Label1, 0, 0);
  g->addWidget(CBcolores, 0, 1);
  int fila = 1;
  for (QLabel* l : {LBgrilla, LBcomboBox, LBboton, LBtextBox, LBlabel})
    g->addWidget(l, fila++, 0, 1, 2);
  auto* botones = kit::filaDeBotones({BOgrabar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(FrameColores);
  v->addWidget(CHdashboard);
  v->addLayout(botones);
  resize(plat::twips(5400), plat::twips(5400));

  // This signal also fires when code moves the index, which Form_Load relies on, but not when the
  // index is set to the value it already has.
  connect(CBcolores, &QComboBox::currentIndexChanged, this, [this] { CBcolores_Click(); });
  connect(BOgrabar, &QPushButton::clicked, this, &FRcoloresAspectoyMas::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRcoloresAspectoyMas::BOsalir_Click);
}

void FRcoloresAspectoyMas::Form_Load() {
  LlenaComboColores();
  LeeParametrosUsuario();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  const plat::Filas& p = sesion().parametros.gRsParametrosUsuario;
  CHdashboard->setChecked(
      esFlag(p.valor(QStringLiteral("parusu_mostrar_dashboard_automaticamente"))));
  const QString perfil = p.texto(QStringLiteral("colfor_nombre"));
  // Walk the list to the user's profile, showing each sample on the way (exact comparison).
  if (CBcolores->count() > 0) {
    // Filling the list selected row 0 with signals blocked, so setting index 0 again would emit
    // nothing and the first sample would stay unpainted. Hence the direct call.
    if (CBcolores->currentIndex() == 0)
      CBcolores_Click();
    else
      CBcolores->setCurrentIndex(0);
    // Each step runs CBcolores_Click and so one query. A profile at index 2 shows samples 0, 1 and
    // 2 in turn; a name not in the list stops at the last index, which the test below detects.
    while (CBcolores->currentText() != perfil && CBcolores->currentIndex() < CBcolores->count() - 1)
      CBcolores->setCurrentIndex(CBcolores->currentIndex() + 1);
  }
  // This is the window to choose another profile in: it shows the first one and waits for
  // the choice; only with no profile at all is there nothing to choose, and it closes.
  if (CBcolores->count() == 0 || CBcolores->currentText() != perfil) {
    plat::Dialogos::mensaje(QStringLiteral("Oops !, no está tu perfil de colores"));
    if (CBcolores->count() == 0)
      Unload();
    else
      CBcolores->setCurrentIndex(0);
  }
}

void FRcoloresAspectoyMas::LlenaComboColores() {
  plat::Filas perfiles;
  ConReintento([&] { perfiles = ColoresBD::Perfiles(); }, Transaccion::Ninguna);
  // The first addItem selects row 0; unblocked, it would run CBcolores_Click while the list is
  // still being filled.
  const QSignalBlocker quieto(CBcolores);
  CBcolores->clear();
  for (int i = 0; i < perfiles.size(); ++i)
    CBcolores->addItem(perfiles.texto(i, QStringLiteral("colfor_nombre")));
}

// The sample of the selected profile; a profile without a row leaves the samples as they are.
void FRcoloresAspectoyMas::CBcolores_Click() {
  const QString nombre = CBcolores->currentText();
  plat::Filas f;
  ConReintento([&] { f = ColoresBD::Perfil(nombre); }, Transaccion::Ninguna);
  if (f.vacia()) return;
  pinta(LBcomboBox, QPalette::Window, rgb(f, QStringLiteral("combobox")));
  pinta(LBboton, QPalette::Window, rgb(f, QStringLiteral("boton")));
  pinta(LBgrilla, QPalette::Window, rgb(f, QStringLiteral("flexgrid")));
  pinta(LBtextBox, QPalette::Window, rgb(f, QStringLiteral("textbox")));
  pinta(LBlabel, QPalette::Window, rgb(f, QStringLiteral("label")));
  // The text colour is one packed number, unlike the three-column backgrounds: 33023 is 255 + 256
  // * 128, so red 255, green 128, blue 0.
  pinta(LBlabel, QPalette::WindowText,
        entero(f.valor(QStringLiteral("colfor_fore_label")).toLongLong()));
}

void FRcoloresAspectoyMas::BOgrabar_Click() {
  const QString perfil = CBcolores->currentText();
  const bool dashboard = CHdashboard->isChecked();
  if (!ConReintento(
          [&] { ColoresBD::GrabaPerfilUsuario(sesion().ingreso.gLogin, perfil, dashboard); }))
    return;
  // Read after the save and before the recolouring, so that the session's parameters hold the new
  // profile.
  LeeParametrosUsuario();
  auto* menu = plat::Ventanas::existente<FRmenu>();
  ConReintento(
      [&] {
        AplicaColores(this);
        if (menu) AplicaColores(menu);
      },
      Transaccion::Ninguna);
  // Runs whatever the recolouring returned, since the choice is already saved; without a main
  // window there is nothing to update.
  if (menu) {
    menu->CHdashboard->setChecked(dashboard);
    menu->DashBoard();
  }
  Unload();
}

void FRcoloresAspectoyMas::BOsalir_Click() { Unload(); }

}  // namespace tv
