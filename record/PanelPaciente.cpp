#include "record/PanelPaciente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/windows/Nombrado.h"
#include "platform/windows/Twips.h"

namespace tv {

PanelPaciente::PanelPaciente(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ZonaPaciente"));
  kit::marco(FrameRUT, QStringLiteral("R.U.T. del paciente:"));
  TXrut->setMaxLength(10);
  kit::etiqueta(LBsinPuntos, QStringLiteral("(Sin puntos ni guión)"));
  kit::boton(BOaceptar, QStringLiteral("Aceptar"));
  kit::boton(BObuscar, QStringLiteral("Buscar"));
  kit::boton(BOsinRUT, QStringLiteral("Sin RUT"));
  kit::etiqueta(LBzoom, QStringLiteral("Zoom %"));
  kit::boton(BOestablecerZoom, QStringLiteral("Aplicar"));
  // Three columns, so that the four columns of the patient part fit a laptop's width.
  auto* gr = new QGridLayout(FrameRUT);
  gr->addWidget(TXrut, 0, 0);
  gr->addWidget(BOaceptar, 0, 1);
  gr->addWidget(BObuscar, 0, 2);
  gr->addWidget(LBsinPuntos, 1, 0);
  gr->addWidget(BOsinRUT, 1, 1);
  auto* zoom = new QHBoxLayout;
  zoom->addWidget(LBzoom);
  zoom->addWidget(CBzoom, 1);
  gr->addLayout(zoom, 2, 0);
  gr->addWidget(BOestablecerZoom, 2, 1);

  kit::enFila(kit::marco(FrameNombre, QStringLiteral("Nombre del paciente:")), {TXnombre});
  kit::marco(FrameContacto, QStringLiteral("Contacto:"));
  auto* gc = new QGridLayout(FrameContacto);
  // One row each: a phone number with its country code is read whole.
  gc->addWidget(kit::etiqueta(QStringLiteral("Email:")), 0, 0);
  gc->addWidget(TXemail, 0, 1);
  gc->addWidget(kit::etiqueta(QStringLiteral("Fono 1:")), 1, 0);
  gc->addWidget(TXtelefono1, 1, 1);
  gc->addWidget(kit::etiqueta(QStringLiteral("Fono 2:")), 2, 0);
  gc->addWidget(TXtelefono2, 2, 1);
  COtiposDeSangre->setEditable(true);
  COtiposDeSangre->setInsertPolicy(QComboBox::NoInsert);
  kit::enFila(kit::marco(FrameGrupoSanguineo, QStringLiteral("Grupo Sangre:")), {COtiposDeSangre});

  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOcancelar, QStringLiteral("Cancelar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOimprimir, QStringLiteral("a PDF"));
  kit::boton(BOalias, QStringLiteral("Alias"));
  kit::boton(BOfotoPerfil, QStringLiteral("Foto"));
  kit::boton(BOpaint, QStringLiteral("Paint"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  kit::marco(FrameBotones, QString());
  auto* gb = new QGridLayout(FrameBotones);
  const QList<QPushButton*> botones = {BOgrabar, BOcancelar,   BOeliminar, BOimprimir,
                                       BOalias,  BOfotoPerfil, BOpaint,    BOsalir};
  // Two a row: the column stays narrow enough for four columns on a laptop's width.
  for (int i = 0; i < botones.size(); ++i) gb->addWidget(botones[i], i / 2, i % 2);

  kit::marco(FrameUsuario, QStringLiteral("Sesión de usuario:"));
  // Two pairs a row: the session's four values take little of the column's height.
  auto* gu = new QGridLayout(FrameUsuario);
  gu->addWidget(kit::etiqueta(QStringLiteral("L:")), 0, 0);
  gu->addWidget(LBlogin, 0, 1, 1, 3);
  gu->addWidget(kit::etiqueta(QStringLiteral("N:")), 1, 0);
  gu->addWidget(LBnombreUsuario, 1, 1, 1, 3);
  gu->addWidget(kit::etiqueta(QStringLiteral("R:")), 2, 0);
  gu->addWidget(LBrol, 2, 1);
  gu->addWidget(kit::etiqueta(QStringLiteral("C:")), 2, 2);
  gu->addWidget(LBcodigoUsuario, 2, 3);
  gu->setColumnStretch(1, 1);

  kit::marco(FrameIdentificacion, QStringLiteral("Identificacion del Paciente:"));
  kit::fecha(TXfecnac);
  // The least date stands for "not given yet" (a new record): the box then shows nothing.
  TXfecnac->setMinimumDate(QDate(1900, 1, 1));
  TXfecnac->setSpecialValueText(QStringLiteral(" "));
  kit::escribible(COsexo);
  kit::escribible(COeCivil);
  kit::escribible(COregiones);
  kit::escribible(COprevisiones);
  kit::fecha(TXfecIng);
  plat::soloDigitos(TXfichaRDA);
  kit::enFila(kit::marco(FrameHistoria, QStringLiteral("Fichas Históricas:")),
              {kit::etiqueta(QStringLiteral("Anterior:")), TXfichaHistorica});
  auto* gi = new QGridLayout(FrameIdentificacion);
  gi->addWidget(kit::etiqueta(QStringLiteral("F.Nac:")), 0, 0);
  gi->addWidget(TXfecnac, 0, 1);
  gi->addWidget(LBedad1, 0, 2, 1, 2);
  gi->addWidget(kit::etiqueta(QStringLiteral("Or. sexual:")), 1, 0);
  gi->addWidget(COsexo, 1, 1);
  gi->addWidget(kit::etiqueta(QStringLiteral("Estado civil:")), 1, 2);
  gi->addWidget(COeCivil, 1, 3);
  gi->addWidget(kit::etiqueta(QStringLiteral("Dirección:")), 2, 0);
  gi->addWidget(TXdireccion, 2, 1, 1, 3);
  // Region and payment form have long names: each gets a whole row.
  gi->addWidget(kit::etiqueta(QStringLiteral("Comuna:")), 3, 0);
  gi->addWidget(TXcomuna, 3, 1);
  gi->addWidget(kit::etiqueta(QStringLiteral("Ocupación:")), 3, 2);
  gi->addWidget(TXocupacion, 3, 3);
  gi->addWidget(kit::etiqueta(QStringLiteral("Reg:")), 4, 0);
  gi->addWidget(COregiones, 4, 1, 1, 3);
  gi->addWidget(kit::etiqueta(QStringLiteral("Forma pago habitual:")), 5, 0);
  gi->addWidget(COprevisiones, 5, 1, 1, 3);
  gi->addWidget(kit::etiqueta(QStringLiteral("F.Ingreso:")), 6, 0);
  gi->addWidget(TXfecIng, 6, 1);
  gi->addWidget(kit::etiqueta(QStringLiteral("Ficha:")), 6, 2);
  gi->addWidget(LBidSistema, 6, 3);
  gi->addWidget(kit::etiqueta(QStringLiteral("Ficha RDA:")), 7, 0);
  gi->addWidget(TXfichaRDA, 7, 1);
  gi->addWidget(FrameHistoria, 7, 2, 1, 2);
  gi->addWidget(kit::etiqueta(QStringLiteral("1er Médico:")), 8, 0);
  gi->addWidget(LBlogin_paciente, 8, 1, 1, 3);

  LBcentroActualC->hide();
  kit::enFila(kit::marco(Frame6, QStringLiteral("Centro de Salud:")),
              {LBcentroActual, LBcentroActualC});
  kit::enFila(kit::marco(FrameRDA, QStringLiteral("Red de atención:")), {LBrda});
  plat::fijaTamano(ImagenActual, 1800, 1800);
  ImagenActual->setScaledContents(true);
  LBnombreImagen->hide();
  kit::enFila(kit::marco(FrameFoto, QStringLiteral("Foto del paciente:")),
              {ImagenActual, LBnombreImagen});
  kit::enFila(kit::marco(Frame8, QStringLiteral("Nombre social:")), {TXnombreSocial});

  kit::marco(FrameAlergias, QStringLiteral("Alergias"));
  kit::boton(BOagregarAlergia, QStringLiteral("+"));
  auto* va = new QHBoxLayout(FrameAlergias);
  va->addWidget(FGHalergias, 1);
  va->addWidget(BOagregarAlergia);
  kit::marco(FrameGES, QStringLiteral("GES:"));
  kit::boton(BOagregarGES, QStringLiteral("+"));
  kit::boton(BOconstanciaGES, QStringLiteral("Constancia"));
  // Title row and three rows in view (and the bar of a column wider than the grid), and the
  // room kept while a grid is hidden (no patient), so that loading one does not move the frames.
  for (plat::FlexGrid* g : {FGHalergias, FGHges}) {
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    g->setMinimumHeight(g->horizontalHeader()->sizeHint().height() +
                        3 * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth() +
                        g->horizontalScrollBar()->sizeHint().height());
    QSizePolicy p = g->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    g->setSizePolicy(p);
  }
  auto* vg = new QHBoxLayout(FrameGES);
  vg->addWidget(FGHges, 1);
  auto* bg = new QVBoxLayout;
  bg->addWidget(BOagregarGES);
  bg->addWidget(BOconstanciaGES);
  vg->addLayout(bg);

  kit::marco(FrameOtros, QStringLiteral("Otros antecedentes:"));
  kit::memo(TXantecedentes);
  kit::escribible(COtabaco);
  kit::escribible(COoh);
  auto* go = new QGridLayout(FrameOtros);
  go->addWidget(TXantecedentes, 0, 0, 1, 4);
  go->addWidget(kit::etiqueta(QStringLiteral("Tabaco:")), 1, 0);
  go->addWidget(COtabaco, 1, 1);
  go->addWidget(kit::etiqueta(QStringLiteral("OH:")), 1, 2);
  go->addWidget(COoh, 1, 3);
  go->setColumnStretch(1, 1);
  go->setColumnStretch(3, 1);
  kit::marco(FrameObstetricos, QStringLiteral("Ant.Obstétricos:"));
  plat::soloDigitos(TXgestaciones);
  plat::soloDigitos(TXpartos);
  plat::soloDigitos(TXabortos);
  auto* gob = new QHBoxLayout(FrameObstetricos);
  gob->addWidget(kit::etiqueta(QStringLiteral("G:")));
  gob->addWidget(TXgestaciones);
  gob->addWidget(kit::etiqueta(QStringLiteral("P:")));
  gob->addWidget(TXpartos);
  gob->addWidget(kit::etiqueta(QStringLiteral("A:")));
  gob->addWidget(TXabortos);
  kit::etiqueta(TXformulario, QStringLiteral("FRfichaMedica2024"));
  TXformulario->hide();

  // Four columns no taller than what leaves the active consultation its room on a laptop
  // screen.
  auto* col1 = new QVBoxLayout;
  col1->addWidget(FrameRUT);
  col1->addWidget(FrameNombre);
  col1->addWidget(Frame8);
  col1->addWidget(FrameContacto);
  auto* filaSangre = new QHBoxLayout;
  filaSangre->addWidget(FrameGrupoSanguineo);
  filaSangre->addWidget(FrameObstetricos);
  col1->addLayout(filaSangre);
  col1->addStretch();
  auto* col2 = new QVBoxLayout;
  col2->addWidget(FrameIdentificacion);
  auto* filaCentro = new QHBoxLayout;
  filaCentro->addWidget(Frame6);
  filaCentro->addWidget(FrameRDA);
  col2->addLayout(filaCentro);
  col2->addStretch();
  auto* col3 = new QVBoxLayout;
  col3->addWidget(FrameBotones);
  col3->addWidget(FrameUsuario);
  col3->addWidget(FrameFoto);
  col3->addWidget(TXformulario);
  col3->addStretch();
  auto* col4 = new QVBoxLayout;
  col4->addWidget(FrameAlergias);
  col4->addWidget(FrameGES);
  col4->addWidget(FrameOtros, 1);
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 0, 0);
  h->addLayout(col1, 3);
  h->addLayout(col2, 4);
  h->addLayout(col3, 2);
  h->addLayout(col4, 4);
  // Close margins: the four columns share a laptop's width.
  for (QGroupBox* g : findChildren<QGroupBox*>())
    if (g->layout()) {
      g->layout()->setContentsMargins(6, 2, 6, 4);
      g->layout()->setSpacing(3);
    }
  for (QBoxLayout* c : {col1, col2, col3, col4}) c->setSpacing(3);
}

}  // namespace tv
