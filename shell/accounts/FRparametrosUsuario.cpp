/*
 * Shows the signed-in user two default folders and saves them on request. Form_Load puts the login
 * and name from the session in the labels, then LeeRutasDeUsuario fills both path boxes from the
 * user's parameter row. The browse buttons go through Explorar, which opens the folder explorer
 * with a word for the folder wanted. Edits stay in the boxes until BOgrabar_Click writes both
 * paths together and renews the program-wide copy; leaving with BOsalir drops them.
 */
#include "shell/accounts/FRparametrosUsuario.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/FRexplorador.h"
#include "shell/accounts/ParametrosUsuarioBD.h"

namespace tv {
namespace {

// A frame with a folder box and the button that browses for it.
void marcoCarpeta(QGroupBox* marco, const QString& titulo, QLabel* etiqueta, QLineEdit* texto,
                  QPushButton* b) {
  kit::marco(marco, titulo);
  kit::etiqueta(etiqueta, QStringLiteral("Carpeta:"));
  kit::boton(b, QStringLiteral("Explorar"));
  auto* h = new QHBoxLayout(marco);
  h->addWidget(etiqueta);
  // The stretch of 1 gives the path box all the spare width, so long paths stay readable while the
  // label and button keep their size.
  h->addWidget(texto, 1);
  h->addWidget(b);
}

}  // namespace

FRparametrosUsuario::FRparametrosUsuario(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Parámetros de usuario"));
  kit::marco(Frame3, QStringLiteral("Identificación del usuario:"));
  auto* id = new QVBoxLayout(Frame3);
  id->addWidget(LBlogin);
  id->addWidget(LBnombreUsuario);

  marcoCarpeta(Frame1, QStringLiteral("Unidad y carpeta predeterminada donde buscar imágenes:"),
               Label2, TXrutaImagenes, BOexplorarImagenes);
  marcoCarpeta(Frame2, QStringLiteral("Unidad y carpeta predeterminada donde buscar archivos PDF:"),
               Label6, TXrutaPDFs, BOexplorarPDFs);

  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(plat::twips(720)));

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addWidget(Frame3, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(kit::filaDeBotones({BOgrabar, BOsalir}));
  resize(plat::twips(8400), plat::twips(4800));

  connect(BOexplorarImagenes, &QPushButton::clicked, this,
          &FRparametrosUsuario::BOexplorarImagenes_Click);
  connect(BOexplorarPDFs, &QPushButton::clicked, this, &FRparametrosUsuario::BOexplorarPDFs_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRparametrosUsuario::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRparametrosUsuario::BOsalir_Click);
}

void FRparametrosUsuario::Form_Load() {
  const Sesion& s = sesion();
  LBlogin->setText(s.ingreso.gLogin);
  // The user's name as the login read it; the clinical record is not opened just for it.
  LBnombreUsuario->setText(s.catalogos.gRsUsuario.vacia()
                               ? QString()
                               : s.catalogos.gRsUsuario.texto(QStringLiteral("nombre")));
  LeeRutasDeUsuario();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Fills both boxes from the row kept in rsUsuario_. The home folder stands in only when there is
// no row at all; a row with a blank path shows a blank box.
void FRparametrosUsuario::LeeRutasDeUsuario() {
  ConReintento([this] { rsUsuario_ = ParametrosUsuarioBD::ParametrosDe(sesion().ingreso.gLogin); },
               Transaccion::Ninguna);
  if (rsUsuario_.vacia()) {
    TXrutaImagenes->setText(QDir::homePath());
    TXrutaPDFs->setText(QDir::homePath());
    return;
  }
  TXrutaImagenes->setText(rsUsuario_.texto(QStringLiteral("parusu_ruta_imagenes")));
  TXrutaPDFs->setText(rsUsuario_.texto(QStringLiteral("parusu_ruta_pdfs")));
}

// Both browse buttons come here and differ only in the word passed. It goes into LBobjetivo before
// AbreFormulario, so the explorer already has its target when it opens.
void FRparametrosUsuario::Explorar(const QString& objetivo) {
  auto* explorador = plat::Ventanas::de<FRexplorador>();
  explorador->LBobjetivo->setText(objetivo);
  AbreFormulario(explorador, QStringLiteral("FRexplorador"));
}

void FRparametrosUsuario::BOexplorarImagenes_Click() { Explorar(QStringLiteral("IMÁGENES")); }

void FRparametrosUsuario::BOexplorarPDFs_Click() { Explorar(QStringLiteral("ARCHIVOS PDF")); }

// Both paths are copied out of the boxes first, so a repeated attempt writes the same values. They
// are saved as typed, with no test that the folders exist. If the save fails the window stays open
// with the text still in it, and the program-wide copy is left alone.
void FRparametrosUsuario::BOgrabar_Click() {
  const QString imagenes = TXrutaImagenes->text();
  const QString pdfs = TXrutaPDFs->text();
  if (!ConReintento(
          [&] { ParametrosUsuarioBD::GrabaRutas(sesion().ingreso.gLogin, imagenes, pdfs); }))
    return;
  // The choosers of this run start from the program-wide copy: it must hold what was saved.
  LeeParametrosUsuario();
  // Closing comes last, after the row and the program-wide copy agree.
  Unload();
}

void FRparametrosUsuario::BOsalir_Click() { Unload(); }

}  // namespace tv
