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
#include "platform/windows/Nombrado.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "shell/accounts/FRexplorador.h"
#include "shell/accounts/ParametrosUsuarioBD.h"

namespace tv {
namespace {

using plat::nombrado;

QGroupBox* marcoCarpeta(QGroupBox* marco, QLabel* etiqueta, QLineEdit* texto, QPushButton* b) {
  auto* h = new QHBoxLayout(marco);
  h->addWidget(etiqueta);
  h->addWidget(texto, 1);
  h->addWidget(b);
  b->setAutoDefault(false);
  return marco;
}

}  // namespace

FRparametrosUsuario::FRparametrosUsuario(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Parámetros de usuario"));
  Frame3 = nombrado(new QGroupBox(QStringLiteral("Identificación del usuario:")),
                    QStringLiteral("Frame3"));
  LBlogin = nombrado(new QLabel, QStringLiteral("LBlogin"));
  LBnombreUsuario = nombrado(new QLabel, QStringLiteral("LBnombreUsuario"));
  auto* id = new QVBoxLayout(Frame3);
  id->addWidget(LBlogin);
  id->addWidget(LBnombreUsuario);

  Label2 = nombrado(new QLabel(QStringLiteral("Carpeta:")), QStringLiteral("Label2"));
  TXrutaImagenes = nombrado(new QLineEdit, QStringLiteral("TXrutaImagenes"));
  BOexplorarImagenes =
      nombrado(new QPushButton(QStringLiteral("Explorar")), QStringLiteral("BOexplorarImagenes"));
  Frame1 = marcoCarpeta(
      nombrado(
          new QGroupBox(QStringLiteral("Unidad y carpeta predeterminada donde buscar imágenes:")),
          QStringLiteral("Frame1")),
      Label2, TXrutaImagenes, BOexplorarImagenes);
  Label6 = nombrado(new QLabel(QStringLiteral("Carpeta:")), QStringLiteral("Label6"));
  TXrutaPDFs = nombrado(new QLineEdit, QStringLiteral("TXrutaPDFs"));
  BOexplorarPDFs =
      nombrado(new QPushButton(QStringLiteral("Explorar")), QStringLiteral("BOexplorarPDFs"));
  Frame2 = marcoCarpeta(nombrado(new QGroupBox(QStringLiteral(
                                     "Unidad y carpeta predeterminada donde buscar archivos PDF:")),
                                 QStringLiteral("Frame2")),
                        Label6, TXrutaPDFs, BOexplorarPDFs);

  BOgrabar = nombrado(new QPushButton(QStringLiteral("Grabar")), QStringLiteral("BOgrabar"));
  BOsalir = nombrado(new QPushButton(QStringLiteral("Salir")), QStringLiteral("BOsalir"));
  BOgrabar->setAutoDefault(false);
  BOsalir->setAutoDefault(false);
  Image1 = nombrado(new QLabel, QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(plat::twips(720)));

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1, 0, Qt::AlignTop);
  arriba->addWidget(Frame3, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(BOgrabar);
  botones->addWidget(BOsalir);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(Frame1);
  v->addWidget(Frame2);
  v->addLayout(botones);
  resize(plat::twips(8400), plat::twips(4800));

  connect(BOexplorarImagenes, &QPushButton::clicked, this,
          &FRparametrosUsuario::BOexplorarImagenes_Click);
  connect(BOexplorarPDFs, &QPushButton::clicked, this, &FRparametrosUsuario::BOexplorarPDFs_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRparametrosUsuario::BOgrabar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRparametrosUsuario::BOsalir_Click);
}

void FRparametrosUsuario::Form_Load() {
  const Sesion& s = sesion();
  LBlogin->setText(s.gLogin);
  // The user's name as the login read it; the clinical record is not opened just for it.
  LBnombreUsuario->setText(s.gRsUsuario.vacia() ? QString()
                                                : s.gRsUsuario.texto(QStringLiteral("nombre")));
  LeeRutasDeUsuario();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRparametrosUsuario::LeeRutasDeUsuario() {
  ConReintento([this] { rsUsuario_ = ParametrosUsuarioBD::ParametrosDe(sesion().gLogin); },
               Transaccion::Ninguna);
  if (rsUsuario_.vacia()) {
    TXrutaImagenes->setText(QDir::homePath());
    TXrutaPDFs->setText(QDir::homePath());
    return;
  }
  TXrutaImagenes->setText(rsUsuario_.texto(QStringLiteral("parusu_ruta_imagenes")));
  TXrutaPDFs->setText(rsUsuario_.texto(QStringLiteral("parusu_ruta_pdfs")));
}

void FRparametrosUsuario::Explorar(const QString& objetivo) {
  auto* explorador = plat::Ventanas::de<FRexplorador>();
  explorador->LBobjetivo->setText(objetivo);
  AbreFormulario(explorador, QStringLiteral("FRexplorador"));
}

void FRparametrosUsuario::BOexplorarImagenes_Click() { Explorar(QStringLiteral("IMÁGENES")); }

void FRparametrosUsuario::BOexplorarPDFs_Click() { Explorar(QStringLiteral("ARCHIVOS PDF")); }

void FRparametrosUsuario::BOgrabar_Click() {
  const QString imagenes = TXrutaImagenes->text();
  const QString pdfs = TXrutaPDFs->text();
  if (!ConReintento([&] { ParametrosUsuarioBD::GrabaRutas(sesion().gLogin, imagenes, pdfs); }))
    return;
  // The choosers of this run start from the program-wide copy: it must hold what was saved.
  LeeParametrosUsuario();
  Unload();
}

void FRparametrosUsuario::BOsalir_Click() { Unload(); }

}  // namespace tv
