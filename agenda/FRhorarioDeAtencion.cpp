/*
 * Arranges a form for a working shift beside a frame for the weekly grid, and prepares it on load.
 * The constructor sets the captions and nests the frames. Form_Load then adds the weekday names,
 * shows the user's name from the session's catalogue and applies the colours.
 */
#include "agenda/FRhorarioDeAtencion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"

namespace tv {

FRhorarioDeAtencion::FRhorarioDeAtencion(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Horario de Atención"));
  kit::marco(Frame5, QStringLiteral("Seleccione centro de salud:"));
  // An explicit hide keeps this combo hidden when its frame is shown, so although it shares the
  // layout with CBcentros it takes up no space.
  CBcentrosC->hide();
  kit::marco(Frame4, QStringLiteral("Día:"));
  kit::marco(Frame3, QStringLiteral("Horario:"));
  kit::marco(Frame1, QStringLiteral("Tiempo de atención por paciente:"));
  kit::marco(FrameJornada, QStringLiteral("Nueva jornada de atención:"));
  kit::marco(Frame6, QStringLiteral("Jornadas:"));
  kit::boton(Command1, QStringLiteral("Agregar"));
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::marco(FrameHorario, QStringLiteral("Horario semanal:"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  // When the window has no icon of its own, Qt returns the application's icon here.
  Image1->setPixmap(windowIcon().pixmap(48, 48));

  (new QHBoxLayout(Frame5))->addWidget(CBcentros);
  Frame5->layout()->addWidget(CBcentrosC);
  (new QHBoxLayout(Frame4))->addWidget(CBdias);
  auto* h3 = new QGridLayout(Frame3);
  h3->addWidget(new QLabel(QStringLiteral("Desde:")), 0, 0);
  h3->addWidget(DTPicker1, 0, 1);
  h3->addWidget(new QLabel(QStringLiteral("Hasta:")), 1, 0);
  h3->addWidget(DTPicker2, 1, 1);
  auto* h1 = new QHBoxLayout(Frame1);
  h1->addWidget(Combo1);
  h1->addWidget(new QLabel(QStringLiteral("Minutos")));
  (new QHBoxLayout(Frame6))->addWidget(Command1);
  auto* j = new QVBoxLayout(FrameJornada);
  // The casts give the braced list a single element type, which the loop needs to deduce it. The
  // order of the list is the order of the frames from top to bottom.
  for (QWidget* w :
       {static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame4), static_cast<QWidget*>(Frame3),
        static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame6)})
    j->addWidget(w);
  j->addWidget(BOgrabar);
  (new QVBoxLayout(FrameHorario))->addWidget(MSFlexGrid1);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(Image1);
  arriba->addWidget(LBnombreProfesional, 1);
  auto* centro = new QHBoxLayout;
  centro->addWidget(FrameJornada);
  // The stretch of 1 gives the extra width to the weekly grid, while the shift form keeps its
  // preferred width.
  centro->addWidget(FrameHorario, 1);
  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addLayout(centro, 1);
  v->addWidget(BOsalir, 0, Qt::AlignRight);
  resize(plat::twips(11000), plat::twips(6500));
}

void FRhorarioDeAtencion::Form_Load() {
  // addItems appends to what the combo holds. Monday comes first, so index 0 is Lunes and index 6
  // is Domingo.
  CBdias->addItems({QStringLiteral("Lunes"), QStringLiteral("Martes"), QStringLiteral("Miércoles"),
                    QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sábado"),
                    QStringLiteral("Domingo")});
  const plat::Filas& u = sesion().catalogos.gRsUsuario;
  // With an empty catalogue the name label is left as it was.
  if (!u.vacia()) LBnombreProfesional->setText(u.texto(QStringLiteral("nombre")));
  AplicaColores(this);
}

}  // namespace tv
