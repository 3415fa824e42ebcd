/*
 * Shows the conversation with one user of the network, polls for new messages and sends the typed
 * ones. Clicking a user sets loginElegido, and TraeMensajes then rebuilds the view from the
 * database, on each tick of Timer1 and after each send. Because a rebuild drops any selection,
 * selecting rows stops Timer1, and Timer2 starts it again later. LBvisorC is a hidden list kept
 * row for row with LBvisor, holding the message ids. ultimoControlActivo records whether Copiar
 * takes its text from the list or from the writing box.
 */
#include "shell/accounts/FRmensajes.h"

#include <QClipboard>
#include <QDate>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "shell/accounts/MensajesBD.h"

namespace tv {
namespace {

const QString kLBvisor = QStringLiteral("LBvisor");
const QString kTXmensaje = QStringLiteral("TXmensaje");

// Headings are written in the program's language, whatever the machine's locale.
QString encabezado(const QDate& d) {
  return QStringLiteral("\t\tFecha: ") +
         QLocale(QLocale::Spanish, QLocale::Chile).toString(d, QStringLiteral("dddd, MMM d yyyy"));
}

}  // namespace

FRmensajes::FRmensajes(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Servicio de Mensajería interna"));

  kit::marco(Frame1, QStringLiteral("Usuarios de la Red de Atención:"));
  auto* usuarios = new QVBoxLayout(Frame1);
  usuarios->addWidget(FGHusuarios);

  Image4->setPixmap(
      style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(plat::twips(480)));

  LBvisor->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Tracking delivers mouse moves with no button pressed, which is how RevisaModoSeleccion gets
  // called. The filter sits on the viewport because that is the widget receiving the list's mouse
  // events.
  LBvisor->setMouseTracking(true);
  LBvisor->viewport()->setMouseTracking(true);
  LBvisor->viewport()->installEventFilter(this);
  LBvisorC->hide();

  kit::marco(Frame2, QStringLiteral("Escribe aquí:"));
  TXmensaje->setTabChangesFocus(true);
  plat::fijaAlto(TXmensaje, 900);
  TXmensaje->installEventFilter(this);
  (new QVBoxLayout(Frame2))->addWidget(TXmensaje);

  CHseleccionar->setText(QStringLiteral("Seleccionar todos los mensajes"));
  kit::boton(BOcopiar, QStringLiteral("Copiar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));

  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(Image4);
  izquierda->addWidget(Frame1, 1);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(LBvisor, 1);
  derecha->addWidget(LBvisorC);
  derecha->addWidget(Frame2);
  auto* pie = new QHBoxLayout;
  pie->addWidget(CHseleccionar);
  pie->addWidget(LBaviso, 1);
  pie->addWidget(BOcopiar);
  pie->addWidget(BOsalir);
  derecha->addLayout(pie);
  auto* raiz = new QHBoxLayout(this);
  raiz->addLayout(izquierda);
  raiz->addLayout(derecha, 1);
  resize(plat::twips(11000), plat::twips(7000));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // A zero interval would fire on every pass of the event loop, so Form_Load sets the real one
  // before starting the timer.
  Timer1->setInterval(0);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kIntervaloSeleccion);

  connect(Timer1, &QTimer::timeout, this, &FRmensajes::Timer1_Timer);
  connect(Timer2, &QTimer::timeout, this, &FRmensajes::Timer2_Timer);
  connect(FGHusuarios, &QTableWidget::cellClicked, this, [this] { FGHusuarios_Click(); });
  connect(CHseleccionar, &QCheckBox::toggled, this, [this] { CHseleccionar_Click(); });
  connect(LBvisor, &QListWidget::itemClicked, this, [this] { LBvisor_Click(); });
  connect(BOcopiar, &QPushButton::clicked, this, &FRmensajes::BOcopiar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRmensajes::BOsalir_Click);
  connect(TXmensaje, &QPlainTextEdit::textChanged, this, &FRmensajes::limitaLargo);
}

void FRmensajes::Form_Load() {
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  loginElegido.clear();
  ultimoControlActivo.clear();
  LlenaUsuarios();
  // The interval must be set before start. Until a user is chosen, the ticks do nothing.
  Timer1->setInterval(kIntervaloConversacion);
  Timer1->start();
  Timer2->start();
}

void FRmensajes::reject() {
  // Both timers stop before closing, so no poll runs behind a closed window; BOsalir comes through
  // here too.
  Timer1->stop();
  Timer2->stop();
  plat::Ventana::reject();
}

void FRmensajes::LlenaUsuarios() {
  ConReintento(
      [this] {
        const Sesion& s = sesion();
        const plat::Filas f = MensajesBD::UsuariosMensajeria(s.ingreso.gLogin, s.ingreso.red);
        if (f.vacia()) {
          FGHusuarios->limpia();
          return;
        }
        FGHusuarios->hide();
        FGHusuarios->llena(f, {QStringLiteral("Login"), QStringLiteral("Nombre")});
        FGHusuarios->show();
        // The first two columns get no width but keep their data: FGHusuarios_Click reads the
        // login from column 1.
        FGHusuarios->setColWidth(0, 0);
        FGHusuarios->setColWidth(1, 0);
        FGHusuarios->setColWidth(2, 3500);
      },
      Transaccion::Ninguna);
}

void FRmensajes::FGHusuarios_Click() {
  const int fila = FGHusuarios->currentRow();
  if (fila < 1) return;  // the title row is no user
  ColoreaGrilla(FGHusuarios, fila);
  loginElegido = FGHusuarios->texto(FGHusuarios->Row(), 1);
  // The poll is stopped during this direct read and then started afresh, so the next tick comes a
  // full interval later.
  Timer1->stop();
  TraeMensajes();
  Timer1->start();
}

void FRmensajes::Timer1_Timer() {
  if (!loginElegido.isEmpty()) TraeMensajes();
}

void FRmensajes::TraeMensajes() {
  if (loginElegido.isEmpty()) return;
  // A connection error shows a box whose event loop lets the timer tick again: one poll at a
  // time.
  if (trayendo_) return;
  trayendo_ = true;
  // The destructor clears the flag on every way out, including the early returns below; a flag
  // left set would block all later polls.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{trayendo_};
  plat::Filas f;
  // On failure the conversation already on screen stays, because the lists are cleared only after
  // a successful read.
  if (!ConReintento([&] { f = MensajesBD::TraeMensajes(sesion().ingreso.gLogin, loginElegido); },
                    Transaccion::Ninguna))
    return;
  LBvisor->clear();
  LBvisorC->clear();
  if (f.vacia()) return;
  // Emptied so that the first dated message gets a heading again after each rebuild.
  ultimaFecha_.clear();
  for (int i = 0; i < f.size(); ++i) {
    const QDate fecha = f.valor(i, QStringLiteral("men_fecha")).toDate();
    const QString textoFecha = fecha.toString(Qt::ISODate);
    // A heading goes in when the date changes, with "0" as its partner in LBvisorC to keep the
    // rows level. Two messages on one day and one on the next give five rows, with ids 0, a, b, 0,
    // c. This relies on the rows arriving grouped by date.
    if (textoFecha != ultimaFecha_) {
      LBvisor->addItem(encabezado(fecha));
      LBvisorC->addItem(QStringLiteral("0"));
      ultimaFecha_ = textoFecha;
    }
    LBvisor->addItem(f.texto(i, QStringLiteral("MEN_DE")) + QStringLiteral(": ") +
                     f.texto(i, QStringLiteral("MEN_CUERPO")) + QStringLiteral("\r\n"));
    LBvisorC->addItem(f.texto(i, QStringLiteral("men_id")));
  }
  // The end of the conversation in view, without selecting anything (a selection would stop
  // the poll).
  LBvisor->setCurrentRow(LBvisor->count() - 1, QItemSelectionModel::NoUpdate);
  LBvisor->scrollToBottom();
  LBvisorC->setCurrentRow(LBvisorC->count() - 1);
}

void FRmensajes::TXmensaje_KeyPress(int tecla) {
  ultimoControlActivo = kTXmensaje;
  // 13 is the Enter key's code; any other key only marks the writing box as the active control.
  if (tecla != 13) return;
  if (loginElegido.isEmpty()) {
    plat::Dialogos::mensaje(QStringLiteral("Selecciona un usuario de destino !"));
    return;
  }
  EnviaMensaje();
}

void FRmensajes::EnviaMensaje() {
  const Sesion& s = sesion();
  // Text and time are taken once, outside the lambda, so running it again would write the same
  // message with the same moment.
  const QString texto = TXmensaje->toPlainText();
  const QDateTime ahora = QDateTime::currentDateTime();
  int grabados = 0;
  // On failure the typed text stays in the box, ready to be sent again.
  if (!ConReintento([&] {
        grabados = MensajesBD::EnviaMensaje(ahora.date(), ahora.time(), texto, s.ingreso.gLogin,
                                            loginElegido, s.ingreso.red);
      }))
    return;
  if (grabados == 0) {
    // The addressee left the network (or never was in it): the text stays to be sent elsewhere.
    plat::Dialogos::mensaje(
        QStringLiteral("El usuario de destino no pertenece a tu red de atención."));
    return;
  }
  TXmensaje->clear();
  // Shown at once rather than at the next poll.
  TraeMensajes();
}

bool FRmensajes::EstaSeleccionando() const {
  for (int i = 0; i < LBvisor->count(); ++i)
    if (LBvisor->item(i)->isSelected()) return true;
  return false;
}

void FRmensajes::RevisaModoSeleccion() {
  // Called on each mouse move over the list and on each change of the checkbox. While rows are
  // selected, every call starts Timer2 from zero, so polling resumes only after
  // kIntervaloSeleccion without such activity.
  if (!EstaSeleccionando()) {
    LBaviso->clear();
    Timer1->start();
  } else {
    LBaviso->setText(QStringLiteral("Modo Seleccionar activado, no se están buscando mensajes"));
    Timer1->stop();
    Timer2->start();
  }
}

void FRmensajes::SeleccionaTodos() {
  // Date headings are rows like the others, so they are selected and copied as well.
  for (int i = 0; i < LBvisor->count(); ++i) LBvisor->item(i)->setSelected(true);
}

void FRmensajes::DeseleccionaTodos() {
  for (int i = 0; i < LBvisor->count(); ++i) LBvisor->item(i)->setSelected(false);
}

void FRmensajes::CHseleccionar_Click() {
  if (CHseleccionar->isChecked()) {
    // Set here because ticking the box need not move the mouse over the list, and Copiar would
    // otherwise use the control recorded before.
    ultimoControlActivo = kLBvisor;
    SeleccionaTodos();
  } else {
    DeseleccionaTodos();
    LBaviso->clear();
  }
  RevisaModoSeleccion();
}

void FRmensajes::Timer2_Timer() {
  // Ends the selection pause. Unticking the box clears the selection through CHseleccionar_Click,
  // but only if it was ticked; rows selected by hand stay so until the next poll rebuilds the
  // list.
  Timer1->start();
  Timer2->start();
  CHseleccionar->setChecked(false);
  LBaviso->clear();
}

void FRmensajes::LBvisor_MouseMove() {
  RevisaModoSeleccion();
  ultimoControlActivo = kLBvisor;
}

// Keeps the hidden list on the same row, so its current item is the id of the clicked message.
void FRmensajes::LBvisor_Click() { LBvisorC->setCurrentRow(LBvisor->currentRow()); }

void FRmensajes::BOcopiar_Click() {
  QString texto;
  if (ultimoControlActivo == kLBvisor) {
    // Message rows already end in a line break, so the one added here leaves a blank line after
    // each copied message.
    for (int i = 0; i < LBvisor->count(); ++i)
      if (LBvisor->item(i)->isSelected())
        texto += LBvisor->item(i)->text() + QStringLiteral("\r\n");
  } else if (ultimoControlActivo == kTXmensaje) {
    // selectedText separates lines with the Unicode paragraph separator, which is turned into
    // ordinary line breaks for other programs.
    texto = TXmensaje->textCursor().selectedText().replace(QChar::ParagraphSeparator,
                                                           QStringLiteral("\r\n"));
  }
  QClipboard* portapapeles = QGuiApplication::clipboard();
  // The clipboard is replaced even when nothing is selected, and then ends up without text.
  portapapeles->clear();
  portapapeles->setText(texto);
}

void FRmensajes::BOsalir_Click() { reject(); }

void FRmensajes::limitaLargo() {
  const QString t = TXmensaje->toPlainText();
  if (t.size() <= kLargoMaximo) return;
  // setPlainText would emit textChanged and call this method again from inside itself.
  const QSignalBlocker bloqueo(TXmensaje);
  // The excess is cut from the end, wherever the typing or pasting took place. Setting the text
  // sends the cursor to the start, so it is moved back to the end below.
  TXmensaje->setPlainText(t.left(kLargoMaximo));
  QTextCursor c = TXmensaje->textCursor();
  c.movePosition(QTextCursor::End);
  TXmensaje->setTextCursor(c);
}

bool FRmensajes::eventFilter(QObject* o, QEvent* e) {
  if (o == TXmensaje) {
    // Losing the focus counts too: clicking Copiar straight after selecting in the box still
    // copies from the box.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      ultimoControlActivo = kTXmensaje;
    } else if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        // The Enter that sends is not typed into the box.
        TXmensaje_KeyPress(13);
        // Returning true stops the event here, so no line break enters the text; the other events
        // go on to the base class.
        return true;
      }
      ultimoControlActivo = kTXmensaje;
    }
  } else if (o == LBvisor->viewport() && e->type() == QEvent::MouseMove) {
    LBvisor_MouseMove();
  }
  return plat::Ventana::eventFilter(o, e);
}

}  // namespace tv
