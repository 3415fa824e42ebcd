#include "record/PanelPaciente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>

#include "comunes/FechasGuardables.h"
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
  kit::enFila(kit::marco(FrameGrupoSanguineo, QStringLiteral("Grupo Sangre:")),
              {kit::escribible(COtiposDeSangre)});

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
  gu->addWidget(LBlogin, 0, 1, 1, 4);
  gu->addWidget(kit::etiqueta(QStringLiteral("N:")), 1, 0);
  gu->addWidget(LBnombreUsuario, 1, 1, 1, 4);
  gu->addWidget(kit::etiqueta(QStringLiteral("R:")), 2, 0);
  gu->addWidget(LBrol, 2, 1);
  gu->addWidget(kit::etiqueta(QStringLiteral("C:")), 2, 2);
  gu->addWidget(LBcodigoUsuario, 2, 3);
  gu->setColumnStretch(1, 1);

  kit::marco(FrameIdentificacion, QStringLiteral("Identificacion del Paciente:"));
  // The least date stands for "not given yet" (a new record): the box then shows nothing.
  fechaDeNacimiento(kit::fecha(TXfecnac));
  TXfecnac->setSpecialValueText(QStringLiteral(" "));
  kit::escribible(COsexo);
  kit::escribible(COeCivil);
  kit::escribible(COregiones);
  kit::escribible(COprevisiones);
  fechaGuardable(kit::fecha(TXfecIng));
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
  // Its long caption beside the box, across the labels' column: that column stays as narrow as
  // the short captions, and the patient's coded boxes keep the room their entries need.
  auto* filaPago = new QHBoxLayout;
  filaPago->addWidget(kit::etiqueta(QStringLiteral("Forma pago habitual:")));
  filaPago->addWidget(COprevisiones, 1);
  gi->addLayout(filaPago, 5, 0, 1, 4);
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
  // The button under the list: the list has the frame's whole width for its columns.
  auto* va = new QVBoxLayout(FrameAlergias);
  va->addWidget(FGHalergias, 1);
  va->addWidget(BOagregarAlergia, 0, Qt::AlignRight);
  kit::marco(FrameGES, QStringLiteral("GES:"));
  kit::boton(BOagregarGES, QStringLiteral("+"));
  kit::boton(BOconstanciaGES, QStringLiteral("Constancia"));
  // Title row and three rows in view: their columns fit side by side, so no bar takes a row's
  // room. The room is kept while a grid is hidden (no patient), so that loading one does not
  // move the frames.
  for (plat::FlexGrid* g : {FGHalergias, FGHges}) {
    // A long allergy or GES problem ends in "…": its description gives way, the grid does not
    // scroll sideways nor widen the window.
    g->setColumnaQueCede(2);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    g->setMinimumHeight(g->horizontalHeader()->sizeHint().height() +
                        3 * g->verticalHeader()->defaultSectionSize() + 2 * g->frameWidth());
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
  // The habits beside the text, one above the other: the frame is no taller than the text.
  auto* go = new QGridLayout(FrameOtros);
  go->addWidget(TXantecedentes, 0, 0, 2, 1);
  go->addWidget(kit::etiqueta(QStringLiteral("Tabaco:")), 0, 1);
  go->addWidget(COtabaco, 0, 2);
  go->addWidget(kit::etiqueta(QStringLiteral("OH:")), 1, 1);
  go->addWidget(COoh, 1, 2);
  go->setColumnStretch(0, 1);
  // Room for a word a line; the text takes whatever the column has beyond the habits' boxes,
  // which ask for what their chosen entries need. Only the longest amounts of tobacco beside
  // the longest civil state give way at their end: the record still fits a laptop's width.
  TXantecedentes->setMinimumWidth(plat::twips(1200));
  COtabaco->ajustaASuEntrada(plat::twips(3150));
  COoh->ajustaASuEntrada(plat::twips(3150));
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

  // Down the window's left side, above the consultations: who the patient is and how to reach
  // him, and who works the record.
  auto* col1 = new QVBoxLayout(izquierda);
  col1->setContentsMargins(0, 0, 0, 0);
  izquierda->setObjectName(QStringLiteral("ZonaPacienteIzquierda"));
  col1->addWidget(FrameRUT);
  col1->addWidget(FrameNombre);
  col1->addWidget(Frame8);
  col1->addWidget(FrameContacto);
  auto* filaSangre = new QHBoxLayout;
  filaSangre->addWidget(FrameGrupoSanguineo);
  filaSangre->addWidget(FrameObstetricos);
  col1->addLayout(filaSangre);
  col1->addWidget(FrameUsuario);
  col1->addStretch();
  // Here, above the active consultation: three columns, and below them the GES problems, whose
  // designed columns need a row of their own.
  auto* col3 = new QVBoxLayout;
  col3->addWidget(FrameBotones);
  col3->addWidget(FrameFoto);
  col3->addWidget(TXformulario);
  col3->addStretch();
  auto* col4 = new QVBoxLayout;
  col4->addWidget(FrameAlergias);
  col4->addWidget(FrameOtros);
  auto* filaCentro = new QHBoxLayout;
  filaCentro->addWidget(Frame6);
  filaCentro->addWidget(FrameRDA);
  col4->addLayout(filaCentro);
  col4->addStretch();
  auto* columnas = new QHBoxLayout;
  columnas->addWidget(FrameIdentificacion, 0, Qt::AlignTop);
  columnas->addLayout(col3);
  columnas->addLayout(col4, 1);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);
  v->addLayout(columnas);
  v->addWidget(FrameGES);
  v->addStretch();
  for (QBoxLayout* c : {col1, col3, col4}) c->setSpacing(3);
  for (QBoxLayout* c : {columnas, filaSangre, filaCentro}) c->setSpacing(3);
  // Close margins: the record's columns share a laptop's screen.
  for (QGroupBox* g : findChildren<QGroupBox*>() + izquierda->findChildren<QGroupBox*>())
    if (g->layout()) {
      g->layout()->setContentsMargins(6, 2, 6, 4);
      g->layout()->setSpacing(3);
    }
}

}  // namespace tv
