// The print-defaults tab of the SET editor: one row per login, edited in place.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "catalogues/FRfichaCirugia.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {

// Only arranges controls the window already holds. The page is created without a parent, so
// whoever calls this has to place it in a container that takes ownership.
QWidget* FRfichaCirugia::armaPestanaImpresion() {
  auto* pagina = new QWidget;
  kit::boton(BOeditarIM, QStringLiteral("Editar"));
  kit::boton(BOgrabarIM, QStringLiteral("Grabar"));
  kit::boton(BOsalirIM, QStringLiteral("Salir"));
  kit::escribible(CBnuevoSet);
  CBnuevoSet->setMinimumWidth(plat::twips(1800));
  auto* nuevo = new QHBoxLayout;
  nuevo->addWidget(kit::etiqueta(QStringLiteral("Nuevo Set sin presionar Botón:")));
  nuevo->addWidget(CBnuevoSet);
  nuevo->addStretch(1);
  auto* v = new QVBoxLayout;
  v->addLayout(nuevo);
  // Frame, caption and text box travel together, so one loop builds the three blocks. Each gets
  // stretch 1, so they share the spare height equally.
  const QList<QPair<QGroupBox*, QPair<QString, QPlainTextEdit*>>> textos = {
      {FrameImagenologia,
       {QStringLiteral("Texto Predeterminado para Imagenología:"), TXimagenologia}},
      {FrameCirugia, {QStringLiteral("Texto Predeterminado para Indicaciones CX:"), TXcirugia}},
      {FrameControl,
       {QStringLiteral("Texto Predeterminado para Indicaciones Control:"), TXcontrol}}};
  for (const auto& [marco, texto] : textos) {
    kit::memo(texto.second)->setMinimumHeight(plat::twips(1100));
    kit::enColumna(kit::marco(marco, texto.first), {texto.second});
    v->addWidget(marco, 1);
  }
  v->addLayout(kit::filaDeBotones({BOeditarIM, BOgrabarIM, BOsalirIM}));
  pagina->setLayout(v);
  return pagina;
}

// Reads first and touches the controls afterwards, so a failed read leaves the tab as it was. A
// successful one always ends in the locked state, with Editar on and Grabar off.
void FRfichaCirugia::CargaImpresion() {
  std::optional<ParametrosSet> p;
  if (!ConReintento([&] { p = SetBD::Parametros(sesion().ingreso.gLogin); }, Transaccion::Ninguna))
    return;
  // A login without a row yet sees empty defaults; the first save makes the row.
  const ParametrosSet v = p.value_or(ParametrosSet{});
  CBnuevoSet->clear();
  CBnuevoSet->addItems({QStringLiteral("SI"), QStringLiteral("NO")});
  TXimagenologia->setPlainText(v.textoEvaluacion);
  TXcirugia->setPlainText(v.indicacionesCirugia);
  TXcontrol->setPlainText(v.indicacionesControl);
  // A stored value that is neither "SI" nor "NO" gives index -1, which blanks the combo. The text
  // has to be set last, because changing the index rewrites it; in this order the stored value is
  // shown as it is.
  const int i = CBnuevoSet->findText(v.nuevoSetAutomatico);
  CBnuevoSet->setCurrentIndex(i);
  CBnuevoSet->setEditText(v.nuevoSetAutomatico);
  for (QPlainTextEdit* t : {TXimagenologia, TXcontrol, TXcirugia}) t->setEnabled(false);
  BOeditarIM->setEnabled(true);
  BOgrabarIM->setEnabled(false);
}

void FRfichaCirugia::BOeditarIM_Click() {
  BOgrabarIM->setEnabled(true);
  BOeditarIM->setEnabled(false);
  for (QPlainTextEdit* t : {TXimagenologia, TXcontrol, TXcirugia}) t->setEnabled(true);
}

// The combo must hold some text, while the three default texts may be saved empty.
void FRfichaCirugia::BOgrabarIM_Click() {
  if (CBnuevoSet->currentText().isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Falta indicar que hará con el Botón Nuevo SET"));
    return;
  }
  // The values are matched to the fields by position and all are text, so swapping two would still
  // compile. Copying them before the call means that a repeated attempt writes the same values.
  const ParametrosSet p{TXimagenologia->toPlainText(), TXcirugia->toPlainText(),
                        TXcontrol->toPlainText(), CBnuevoSet->currentText()};
  if (!ConReintento([&] { SetBD::GrabaParametros(sesion().ingreso.gLogin, p); })) return;
  // The record reads the defaults again whether or not a set is in progress; a record not
  // open yet reads them when it opens.
  if (auto* f = plat::Ventanas::existente<FRfichaMedica2024>()) {
    f->AjustaImpresion();
    f->AjustaPlantillas();
  }
}

}  // namespace tv
