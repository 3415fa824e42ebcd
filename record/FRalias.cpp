#include "record/FRalias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QTextCursor>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "record/AliasBD.h"

namespace tv {
namespace {

using plat::Dialogos;

constexpr Qt::Alignment kAlineacion = Qt::AlignLeft | Qt::AlignVCenter;

}  // namespace

FRalias::FRalias(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("ALIAS O ABREVIATURAS"));
  kit::etiqueta(Label1, QStringLiteral("Alias:"));
  TXalias->setMaxLength(kLargoAlias);
  kit::etiqueta(Label2, QStringLiteral("(Máximo 25 caracteres)"));
  kit::marco(Frame1, QStringLiteral("Definición del Alias para texto:"));
  kit::etiqueta(Label3, QStringLiteral("Texto completo:"));
  TXtexto->setTabChangesFocus(true);
  kit::marco(
      Frame2,
      QStringLiteral("Nómina de Alias existentes (Doble click selecciona un Alías para EDITAR)"));
  kit::boton(BOok, QStringLiteral("Grabar"));
  kit::boton(BOeliminar, QStringLiteral("Eliminar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* g1 = new QGridLayout(Frame1);
  g1->addWidget(Label1, 0, 0);
  g1->addWidget(TXalias, 0, 1);
  g1->addWidget(Label2, 0, 2);
  g1->addWidget(Label3, 1, 0, Qt::AlignTop);
  g1->addWidget(TXtexto, 1, 1, 1, 2);
  auto* v2 = new QVBoxLayout(Frame2);
  v2->addWidget(FGalias);
  auto* botones = kit::filaDeBotones({BOok, BOeliminar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(Frame2, 1);
  v->addLayout(botones);
  resize(plat::twips(14000), plat::twips(7500));

  connect(TXtexto, &QPlainTextEdit::textChanged, this, &FRalias::limitaTexto);
  connect(BOok, &QPushButton::clicked, this, &FRalias::BOok_Click);
  connect(BOeliminar, &QPushButton::clicked, this, &FRalias::BOeliminar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRalias::BOsalir_Click);
  connect(FGalias, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
    // The title row is no alias: a double click there acts on the row already chosen.
    if (fila >= 1) FGalias->setRow(fila);
    FGalias_DblClick();
  });
}

void FRalias::Form_Load() {
  ArmaGrillaAlias();
  LlenaGrillaAlias();
}

void FRalias::Form_Activate() {
  TXalias->setFocus();
  TXalias->clear();
  TXtexto->clear();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void FRalias::limitaTexto() {
  const QString t = TXtexto->toPlainText();
  if (t.size() <= kLargoTexto) return;
  const QSignalBlocker bloqueo(TXtexto);
  TXtexto->setPlainText(t.left(kLargoTexto));
  TXtexto->moveCursor(QTextCursor::End);
}

void FRalias::ArmaGrillaAlias() {
  FGalias->setRows(1);
  FGalias->setCols(3);
  FGalias->setTitulos({QStringLiteral("ALIAS"), QStringLiteral("DESCRIPCIÓN DEL ALIAS")});
  FGalias->setColWidth(0, 0);
  FGalias->setColWidth(1, 1000);
  FGalias->setColWidth(2, 12000);
  for (int c = 1; c <= 2; ++c) FGalias->item(0, c)->setTextAlignment(kAlineacion);
}

void FRalias::LlenaGrillaAlias() {
  ArmaGrillaAlias();
  const QString login = sesion().ingreso.gLogin;
  plat::Filas f;
  if (!ConReintento([&] { f = AliasBD::Lista(login); }, Transaccion::Ninguna)) return;
  FGalias->setRows(f.size() + 1);
  for (int i = 0; i < f.size(); ++i) {
    const int fila = i + 1;
    FGalias->setTexto(fila, 1, f.texto(i, QStringLiteral("alias")));
    FGalias->setTexto(fila, 2, f.texto(i, QStringLiteral("texto")));
    for (int c = 1; c <= 2; ++c) FGalias->item(fila, c)->setTextAlignment(kAlineacion);
  }
  // The current row ends on the last alias (the title row when there is none).
  FGalias->setRow(f.size());
}

void FRalias::Reinicia() {
  TXalias->clear();
  TXtexto->clear();
  LlenaGrillaAlias();
  TXalias->setFocus();
}

void FRalias::BOok_Click() {
  // The text is checked first: with both boxes empty only its message shows.
  if (TXtexto->toPlainText().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("EL TEXTO ESTÁ EN BLANCO"), QMessageBox::Ok,
                      QMessageBox::Information);
    return;
  }
  if (TXalias->text().isEmpty()) {
    Dialogos::mensaje(QStringLiteral("DEBE INGRESAR EL ALIAS !"), QMessageBox::Ok,
                      QMessageBox::Information);
    return;
  }
  QString texto = TXtexto->toPlainText();
  texto.replace(QLatin1Char('\''), QLatin1Char('-'))
      .replace(QLatin1Char(','), QLatin1Char('.'))
      .replace(QLatin1Char(';'), QLatin1Char('.'));
  TXtexto->setPlainText(texto);
  // The abbreviation is stored as typed.
  const QString alias = TXalias->text();
  const QString login = sesion().ingreso.gLogin;
  // A save that did not reach the database keeps both boxes as they are.
  if (!ConReintento([&] { AliasBD::Graba(login, alias, texto); }, Transaccion::Una)) return;
  Reinicia();
}

void FRalias::BOeliminar_Click() {
  const QString alias = TXalias->text();
  const QString login = sesion().ingreso.gLogin;
  if (!ConReintento([&] { AliasBD::Elimina(login, alias); }, Transaccion::Una)) return;
  Reinicia();
}

void FRalias::FGalias_DblClick() {
  const QString alias = FGalias->texto(FGalias->Row(), 1);
  const QString login = sesion().ingreso.gLogin;
  QVariant texto;
  if (ConReintento([&] { texto = AliasBD::Texto(alias, login); }, Transaccion::Ninguna)) {
    if (texto.isNull()) {
      Dialogos::mensaje(QStringLiteral("ESE ALIAS YA NO EXISTE !"));
    } else {
      TXalias->setText(alias);
      TXtexto->setPlainText(texto.toString());
    }
  }
  TXalias->setFocus();
}

void FRalias::BOsalir_Click() { Unload(); }

}  // namespace tv
