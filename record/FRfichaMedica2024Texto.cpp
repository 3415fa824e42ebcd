// Text entry in the record: Enter moves on, each field keeps to its own characters, a space
// after an abbreviation brings the user's alias text, typing a comuna offers the matching
// ones and leaving it sets the region, the RUT gets its hyphen, the consultation time is
// checked while "Grabar" is being pressed, and the surgery grid's cell editor writes back.
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QTextCursor>

#include "comunes/Conexion.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Nombrado.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {
namespace {

enum class Enter { NoSeToca, Siguiente, NuevaLinea };

struct Regla {
  Enter enter = Enter::NoSeToca;
  QString aceptados;  // empty: any character
  bool alias = false;
  int maximo = 0;  // for multi-line boxes (0: no limit)
};

const QString kDigitos = QStringLiteral("0123456789");

// A box's text and caret, whichever kind of box it is.
QString textoDe(QWidget* caja) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) return l->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(caja)) return p->toPlainText();
  return {};
}

int cursorDe(QWidget* caja) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) return l->cursorPosition();
  if (auto* p = qobject_cast<QPlainTextEdit*>(caja)) return p->textCursor().position();
  return 0;
}

void poneTexto(QWidget* caja, const QString& texto, int cursor) {
  if (auto* l = qobject_cast<QLineEdit*>(caja)) {
    l->setText(texto);
    l->setCursorPosition(cursor);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(caja)) {
    p->setPlainText(texto);
    QTextCursor c = p->textCursor();
    c.setPosition(cursor);
    p->setTextCursor(c);
  }
}

}  // namespace

void FRfichaMedica2024::construyeEntradaDeTexto() {
  CHalias->setText(QStringLiteral("Usar alias"));
  CHalias->setChecked(true);
  // A preference of the user's, beside the session's role.
  if (auto* g = qobject_cast<QGridLayout*>(FrameUsuario->layout())) g->addWidget(CHalias, 2, 4);

  // The list floats under the comuna box and never takes the focus, so a click on it reaches
  // it while the box still has the focus.
  ListComunas->setParent(this);
  ListComunas->setFocusPolicy(Qt::NoFocus);
  ListComunas->hide();
  connect(ListComunas, &QListWidget::itemClicked, this, &FRfichaMedica2024::ListComunas_Click);

  // Typed and pasted text alike: the list and the BMI follow the text as it now stands.
  connect(TXcomuna, &QLineEdit::textEdited, this, [this] { LlenaListaComunas(); });
  connect(TXpeso, &QLineEdit::textEdited, this, [this] { CalculaIMC(); });
  connect(TXtalla, &QLineEdit::textEdited, this, [this] { CalculaIMC(); });

  QList<QWidget*> campos = {TXmotivoConsulta,
                            TXanamnesis,
                            TXexamenFisico,
                            TXindicaciones,
                            TXdiagnostico,
                            TXantecedentes,
                            TXnombre,
                            TXocupacion,
                            TXdireccion,
                            TXcomuna,
                            TXemail,
                            TXtelefono1,
                            TXtelefono2,
                            TXfichaHistorica,
                            TXgestaciones,
                            TXpartos,
                            TXabortos,
                            TXrut,
                            TXtemperaturaAxilar,
                            TXpresion,
                            TXhgt,
                            TXpulso,
                            TXsaturometria,
                            TXpeso,
                            TXtalla,
                            TXhoraConsulta,
                            TXfechaConsulta,
                            TXfecIng,
                            TXfecnac,
                            TXcontrolSET,
                            TXglosaECG,
                            TXindCirSET,
                            TXobsEvalSET};
  for (QLineEdit* t : TXglosaRecetaSET) campos << t;
  for (QWidget* w : campos) w->installEventFilter(this);
}

bool FRfichaMedica2024::teclaEnTexto(QObject* o, QKeyEvent* k) {
  Regla r;
  const QString& validos = CaracteresValidos_;
  if (o == TXmotivoConsulta || o == TXanamnesis) {
    r = {Enter::NuevaLinea, validos, true, 0};
  } else if (o == TXexamenFisico || o == TXindicaciones) {
    r = {Enter::NuevaLinea, validos, true, 1024};
  } else if (o == TXdiagnostico) {
    r = {Enter::Siguiente, validos, true, 1024};
  } else if (o == TXantecedentes) {
    r = {Enter::Siguiente, validos, true, 255};
  } else if (o == TXnombre) {
    // Names such as O'Higgins keep their apostrophe: the values are bound, never pasted into
    // a statement.
    r = {Enter::Siguiente, validos + QLatin1Char('\''), false, 50};
  } else if (o == TXocupacion || o == TXdireccion || o == TXcomuna) {
    r = {Enter::Siguiente, validos, false, 0};
  } else if (o == TXemail || o == TXtelefono1 || o == TXtelefono2 || o == TXfichaHistorica ||
             o == TXgestaciones || o == TXpartos || o == TXabortos || o == TXfechaConsulta ||
             o == TXfecIng || o == TXfecnac) {
    r = {Enter::Siguiente, QString(), false, 0};
  } else if (o == TXrut) {
    r = {Enter::Siguiente, kDigitos + QLatin1Char('K'), false, 0};
  } else if (o == TXtemperaturaAxilar) {
    r = {Enter::Siguiente, kDigitos + QStringLiteral(".,"), false, 5};
  } else if (o == TXpresion) {
    r = {Enter::Siguiente, kDigitos + QStringLiteral(".,/-"), false, 10};
  } else if (o == TXhgt || o == TXpulso || o == TXpeso || o == TXtalla) {
    r = {Enter::Siguiente, kDigitos, false, 3};
  } else if (o == TXsaturometria) {
    r = {Enter::Siguiente, kDigitos + QStringLiteral("-%/"), false, 10};
  } else if (o == TXhoraConsulta) {
    r = {Enter::Siguiente, kDigitos + QLatin1Char(':'), false, 0};
  } else if (o == TXcontrolSET || o == TXglosaECG || o == TXindCirSET) {
    r = {Enter::NoSeToca, QString(), true, 255};
  } else if (o == TXobsEvalSET) {
    r = {Enter::NoSeToca, QString(), true, 0};
  } else if (TXglosaRecetaSET.contains(static_cast<QLineEdit*>(o))) {
    r = {Enter::NoSeToca, QString(), true, 255};
  } else {
    return false;
  }

  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (enter && r.enter == Enter::Siguiente) {
    PasaAlSiguienteControl(this);
    return true;
  }
  if (enter && r.enter == Enter::NuevaLinea) return false;

  if (k->key() == Qt::Key_Space && r.alias && CHalias->isChecked())
    ExpandeAlias(static_cast<QWidget*>(o));

  // Keys that type no character (moving, Tab, Delete) are not the filters' business.
  const QString t = k->text();
  if (t.isEmpty() || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ||
      k->key() == Qt::Key_Delete)
    return false;
  const QChar c = t.at(0);
  if (c == QChar(8)) return false;
  if (!r.aceptados.isEmpty() && !r.aceptados.contains(c)) return true;
  // Control characters (the copy and paste shortcuts among them) belong to no set.
  if (c.category() == QChar::Other_Control && c != QChar(127)) return true;
  // The maximum lengths hold for typing only: a text written by the program (a handed-over
  // weight with decimals, a long name from the master register) is kept whole.
  if (r.maximo > 0) {
    qsizetype quedan = -1;
    if (auto* p = qobject_cast<QPlainTextEdit*>(o)) {
      const QTextCursor cur = p->textCursor();
      quedan = p->toPlainText().size() - (cur.selectionEnd() - cur.selectionStart());
    } else if (auto* l = qobject_cast<QLineEdit*>(o)) {
      quedan = l->text().size() - l->selectedText().size();
    }
    if (quedan >= r.maximo) return true;
  }
  return false;
}

bool FRfichaMedica2024::focoSaleDeTexto(QObject* o) {
  if (o == TXrut) {
    TXrut_LostFocus();
  } else if (o == TXcomuna) {
    TXcomuna_LostFocus();
  } else if (o == TXhoraConsulta) {
    TXhoraConsulta_LostFocus();
  } else if (o == TXpeso || o == TXtalla) {
    CalculaIMC();
  } else if (o == TXfecnac) {
    MuestraEdad();
  } else {
    return false;
  }
  return true;
}

void FRfichaMedica2024::ExpandeAlias(QWidget* caja) {
  const QString texto = textoDe(caja);
  const int pos = std::min<int>(cursorDe(caja), static_cast<int>(texto.size()));
  // The word runs back from the caret to a space or a line break (a carriage return and any
  // punctuation belong to the word).
  int inicio = pos;
  while (inicio > 0 && texto.at(inicio - 1) != QLatin1Char(' ') &&
         texto.at(inicio - 1) != QLatin1Char('\n'))
    --inicio;
  const QString palabra = texto.mid(inicio, pos - inicio);
  QVariant expansion;
  if (!ConReintento(
          [&] { expansion = FichaMedicaBD::TextoAlias(palabra, sesion().ingreso.gLogin); },
          Transaccion::Ninguna))
    return;
  if (expansion.isNull()) return;
  // The word gives way to its text and the caret stands right after it, so the space being
  // typed and whatever follows come after the expansion.
  const QString nuevo = texto.left(inicio) + expansion.toString();
  poneTexto(caja, nuevo + texto.mid(pos), static_cast<int>(nuevo.size()));
}

void FRfichaMedica2024::LlenaListaComunas() {
  plat::Filas f;
  if (!ConReintento([&] { f = FichaMedicaBD::ComunasQueContienen(TXcomuna->text()); },
                    Transaccion::Ninguna))
    return;
  ListComunas->clear();
  for (const QSqlRecord& r : f) {
    auto* item = new QListWidgetItem(r.value(QStringLiteral("nombre_comuna")).toString());
    item->setData(Qt::UserRole, r.value(QStringLiteral("codigo_comuna")));
    ListComunas->addItem(item);
  }
  // Under the comuna box, over whatever lies below it.
  const QPoint abajo = TXcomuna->mapTo(this, QPoint(0, TXcomuna->height()));
  ListComunas->setGeometry(abajo.x(), abajo.y(), std::max(TXcomuna->width(), 200), 120);
  ListComunas->show();
  ListComunas->raise();
}

void FRfichaMedica2024::ListComunas_Click(QListWidgetItem* item) {
  if (item == nullptr) return;
  TXcomuna->setText(item->text());
  ListComunas->hide();
  BuscaRegionDeComuna();
}

void FRfichaMedica2024::TXcomuna_LostFocus() {
  ListComunas->hide();
  BuscaRegionDeComuna();
}

bool FRfichaMedica2024::BuscaRegionDeComuna() {
  // The comunas change only through the installer: a name found once keeps its region for
  // the session (leaving the field and saving do not both ask).
  const QString comuna = TXcomuna->text();
  const QString clave = QStringLiteral("comuna\n") + comuna;
  QMap<QString, plat::Filas>& guardadas = GuardadosDeSesion();
  plat::Filas f = guardadas.value(clave);
  if (f.vacia()) {
    if (!ConReintento([&] { f = FichaMedicaBD::RegionDeComuna(comuna); }, Transaccion::Ninguna))
      return false;
    if (f.vacia()) return false;
    guardadas.insert(clave, f);
  }
  COregiones->clear();
  COregiones->agrega(f.texto(QStringLiteral("reg_nombre")), f.valor(QStringLiteral("reg_numero")));
  COregiones->setCurrentIndex(0);
  return true;
}

void FRfichaMedica2024::COregiones_LostFocus() { LlenaListaComunas(); }

void FRfichaMedica2024::TXrut_LostFocus() {
  QString t = TXrut->text();
  if (t.size() <= 1) return;
  t.remove(QLatin1Char('-'));
  if (t.isEmpty()) {
    TXrut->clear();
    return;
  }
  TXrut->setText(t.left(t.size() - 1) + QLatin1Char('-') + t.right(1));
}

bool FRfichaMedica2024::TXhoraConsulta_LostFocus() {
  // "Grabar" being pressed: held down, or taking the focus from the time with a click.
  const bool grabando = BOgrabar->isDown() || QApplication::focusWidget() == BOgrabar;
  if (!grabando) return true;
  if (ValidaHora(TXhoraConsulta->text())) return true;
  plat::Dialogos::mensaje(
      QStringLiteral("EL formato de Hora es 00:00:00, ejemplo: 15:30:00, ningún otro formato es "
                     "permitido"),
      QMessageBox::Ok, QMessageBox::Information);
  TXhoraConsulta->setFocus();
  return false;
}

}  // namespace tv
