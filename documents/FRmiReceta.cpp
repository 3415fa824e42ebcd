/*
 * Shows a prescription sheet whose elements can be dragged, omitted and saved as a personal
 * layout, and prints it with the patient's data when it is opened from the clinical record. The
 * map twips_ holds the place of each element and is the source for the screen: the stored layout,
 * dragging and the logo's arrows change the map, and Coloca turns it into pixels. Form_Load
 * settles the mode, applies the stored layout, fills the texts and places everything last, because
 * label sizes follow their texts. The logo lives as a full picture in logo_ and as the label's
 * pixmap, and logoCambiado_ tells a save whether to upload it.
 */
#include "documents/FRmiReceta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Ftp.h"
#include "comunes/Imagenes.h"
#include "comunes/ImprimeVentana.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Pantalla.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

// The origin that puts the sheet in print mode; Form_Load compares the session's value with it.
const QString kOrigenFicha = QStringLiteral("FRfichaMedica2024");
const QString kAyudaArrastre = QStringLiteral("Arrástrame con el Mouse para ajustar la impresipn");

// The sheet's design: each element's place and size in twips within its container.
struct Diseno {
  // Also the key under which twips_ keeps the place.
  QWidget* w;
  QRect twips;
};

// A column of the user's row as text; a missing column or a null value is empty.
QString columna(const plat::Filas& u, const QString& c) {
  // The row must be tested first: without one there is no fila(0) to look the column up in.
  if (u.vacia() || u.fila(0).indexOf(c) < 0) return {};
  return u.valor(c).toString();
}

// The logo the sheet shows until the professional's own is loaded: a plain frame that says
// where it goes.
QImage logoPredeterminado() {
  // The size matches the logo's design box at 15 twips a pixel: 2265 / 15 = 151 and 2040 / 15 =
  // 136, so it is shown without distortion.
  QImage img(151, 136, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setPen(QPen(QColor(170, 170, 170), 2, Qt::DashLine));
  // The inset keeps the whole 2-pixel dashed line inside the picture.
  p.drawRect(img.rect().adjusted(2, 2, -3, -3));
  p.setPen(QColor(140, 140, 140));
  QFont f = p.font();
  f.setPointSize(14);
  p.setFont(f);
  p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("LOGO"));
  return img;
}

}  // namespace

// In twips, 1440 to the inch: about 15.3 by 22.6 cm. The screen and the printer both take the size
// from here, so they keep the same proportions.
QSize FRmiReceta::TamanoHoja() { return {8670, 12810}; }

// The controls already exist as members; construye gives them parents, texts and places, and the
// handlers are connected after it.
FRmiReceta::FRmiReceta(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("MI Receta"));
  construye();
  connect(BOimprimir, &QPushButton::clicked, this, &FRmiReceta::BOimprimir_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRmiReceta::BOsalir_Click);
  connect(BOgrabar, &QPushButton::clicked, this, &FRmiReceta::BOgrabar_Click);
  connect(BOlogo, &QPushButton::clicked, this, &FRmiReceta::BOlogo_Click);
  connect(BOsinLogo, &QPushButton::clicked, this, &FRmiReceta::BOsinLogo_Click);
  // The arrows hand over a signed step, of which the handlers use only the sign.
  UpDownAncho->alPaso = [this](int p) { UpDownAncho_Change(p); };
  UpDownAlto->alPaso = [this](int p) { UpDownAlto_Change(p); };
  // "clicked" answers the user only: setChecked does not emit it. Loading the stored boxes
  // therefore changes nothing on the sheet by itself, and Form_Load has to call these same
  // methods.
  connect(CHomitirLogo, &QCheckBox::clicked, this, &FRmiReceta::AplicaOmitirLogo);
  connect(CHomitirMembrete, &QCheckBox::clicked, this, &FRmiReceta::AplicaOmitirMembrete);
  connect(CHomitirTitulosPaciente, &QCheckBox::clicked, this,
          &FRmiReceta::AplicaOmitirTitulosPaciente);
  connect(CHomitirRp, &QCheckBox::clicked, this, &FRmiReceta::AplicaOmitirRp);
  connect(CHomitirFecha, &QCheckBox::clicked, this, &FRmiReceta::AplicaOmitirFecha);
  connect(CHomitirFirmante, &QCheckBox::clicked, this, &FRmiReceta::AplicaOmitirFirmante);
}

// The order matters: elements get their parents first, because their twips count from the
// container's corner; then texts and event filters; then the design map and the first placement,
// which fixes the size of the paper that the window's layout measures.
void FRmiReceta::construye() {
  // The paper: white, Arial 9.75 pt, every element placed by its twips.
  Hoja->setAutoFillBackground(true);
  // White and black are set by hand so that the paper does not take its colours from the desktop's
  // theme.
  QPalette blanco = Hoja->palette();
  blanco.setColor(QPalette::Window, Qt::white);
  blanco.setColor(QPalette::Base, Qt::white);
  blanco.setColor(QPalette::WindowText, Qt::black);
  blanco.setColor(QPalette::Text, Qt::black);
  Hoja->setPalette(blanco);
  // Arial, or a face as narrow where it is missing, so that the design's places still hold.
  QFont arial(QStringLiteral("Arial"));
  arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans Condensed")});
  // 9.75 points are 13 pixels at 96 dpi.
  arial.setPointSizeF(9.75);
  Hoja->setFont(arial);

  for (QFrame* f : {FrameMembrete, FrameMedicamentos, FrameFirma}) {
    f->setParent(Hoja);
    f->setFrameShape(QFrame::Box);
  }
  for (QWidget* w : {LBheader1, LBheader2, LBheader3, LBheader4, LBheader5})
    w->setParent(FrameMembrete);
  LBmedicamentos->setParent(FrameMedicamentos);
  for (QWidget* w : {LBfirma1, LBfirma2}) w->setParent(FrameFirma);
  // The casts give the list a single type; the loop could not deduce one from labels and text
  // boxes mixed.
  for (QWidget* w : {static_cast<QWidget*>(ImagenActual), static_cast<QWidget*>(LBpacienteNombre),
                     static_cast<QWidget*>(LBnombre), static_cast<QWidget*>(LBpacienteRut),
                     static_cast<QWidget*>(LBrut), static_cast<QWidget*>(LBpacienteEdad),
                     static_cast<QWidget*>(LBedad), static_cast<QWidget*>(LBpacienteDomicilio),
                     static_cast<QWidget*>(LBdomicilio), static_cast<QWidget*>(LBrp),
                     static_cast<QWidget*>(LBfecha)})
    w->setParent(Hoja);

  // The picture fills whatever box the label has, so changing the box's twips is enough to resize
  // the logo.
  ImagenActual->setScaledContents(true);
  logo_ = logoPredeterminado();
  // Kept so that its cacheKey can later tell whether the label still shows this mark or a real
  // logo. Form_Load and BOimprimir_Click both compare it.
  muestraLogo_ = QPixmap::fromImage(logo_);
  ImagenActual->setPixmap(muestraLogo_);
  kit::etiqueta(LBpacienteNombre, QStringLiteral("NOMBRE:"));
  kit::etiqueta(LBpacienteRut, QStringLiteral("RUT:"));
  kit::etiqueta(LBpacienteEdad, QStringLiteral("EDAD:"));
  kit::etiqueta(LBpacienteDomicilio, QStringLiteral("DOMICILIO:"));
  kit::etiqueta(LBrp, QStringLiteral("Rp.:"));
  // Sample texts of the arrangement; print mode writes the patient's.
  LBnombre->setText(QStringLiteral("NOMBRE DEL PACIENTE"));
  LBrut->setText(QStringLiteral("11111111-1"));
  LBedad->setText(QStringLiteral("40 AÑOS"));
  LBdomicilio->setText(QStringLiteral("DOMICILIO DEL PACIENTE, COMUNA"));
  // Today's date in Chilean Spanish; print mode replaces it with the document's date.
  LBfecha->setText(QLocale(QLocale::Spanish, QLocale::Chile)
                       .toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd yyyy")));
  LBmedicamentos->setFrameShape(QFrame::NoFrame);
  // Paper cannot scroll, so the box has no bars; text that does not fit is caught by
  // CuerpoDesborda before printing.
  LBmedicamentos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBmedicamentos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  LBmedicamentos->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  kit::boton(BOsalir, QStringLiteral("Salir"));

  // Must come after the elements have their parents, since the search walks down from the paper.
  // Coloca counts on this alignment when it shrinks a label to its text: the text's corner stays
  // in place.
  for (QLabel* l : Hoja->findChildren<QLabel*>())
    if (l != ImagenActual) l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (QWidget* w : elementosDeLaHoja())
    if (w != LBpacienteEdad && w != LBnombre && w != LBmedicamentos) w->setToolTip(kAyudaArrastre);
  // With tracking on, movements arrive without a button held too, and ArrastraControl uses them to
  // keep the grip point up to date.
  for (QWidget* w : arrastrables()) {
    w->setMouseTracking(true);
    w->installEventFilter(this);
  }
  // A QPlainTextEdit receives the mouse in its viewport, not in itself, so the filter is needed
  // there as well; eventFilter translates back to the box.
  LBmedicamentos->viewport()->setMouseTracking(true);
  LBmedicamentos->viewport()->installEventFilter(this);

  construyePanel();

  // The design of every element placed by twips. The RUT title keeps the height of its line,
  // so that it does not reach over the address title below it.
  const QList<Diseno> diseno = {
      {ImagenActual, {240, 120, 2265, 2040}},
      {FrameMembrete, {2760, 0, 5055, 2175}},
      {LBheader1, {120, 240, 3975, 255}},
      {LBheader2, {120, 480, 3495, 255}},
      {LBheader3, {120, 720, 4335, 255}},
      {LBheader4, {120, 1080, 4335, 255}},
      {LBheader5, {120, 1440, 4335, 255}},
      {LBpacienteNombre, {480, 2520, 975, 225}},
      {LBnombre, {1440, 2520, 5655, 240}},
      {LBpacienteRut, {960, 2760, 495, 225}},
      {LBrut, {1440, 2760, 1215, 225}},
      {LBpacienteEdad, {3000, 2760, 615, 225}},
      {LBedad, {3600, 2760, 4095, 225}},
      {LBpacienteDomicilio, {360, 3000, 1095, 225}},
      {LBdomicilio, {1440, 3000, 6855, 225}},
      {LBrp, {360, 3360, 375, 360}},
      {FrameMedicamentos, {840, 3480, 7575, 4695}},
      {LBmedicamentos, {120, 240, 7335, 4335}},
      {LBfecha, {1800, 10800, 2415, 225}},
      {FrameFirma, {3120, 8760, 5295, 1095}},
      {LBfirma1, {120, 240, 4335, 230}},
      {LBfirma2, {720, 480, 3015, 230}},
      {BOsalir, {7920, 120, 615, 375}},
      {FrameMandosPrincipales, {120, 11640, 8415, 1095}},
  };
  // Being in this map is what makes an element placeable: ponTwips, eventFilter and the loading of
  // the stored layout pass over a widget that is not in it.
  for (const Diseno& d : diseno) twips_.insert(d.w, d.twips);
  // Also fixes the size of the paper, which the minimum width below is worked out from.
  ColocaTodo();

  // The paper is taller than a laptop screen: it scrolls on its own, while "Salir" and the
  // settings with "Imprimir" stay in sight beside it.
  auto* papel = new QWidget;
  papel->setObjectName(QStringLiteral("ZonaHoja"));
  QWidget* contenido = plat::contenidoDesplazable(papel);
  auto* v = new QVBoxLayout(contenido);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(Hoja, 0, Qt::AlignLeft | Qt::AlignTop);
  // Its whole width in view, beside the bar that scrolls it.
  papel->setMinimumWidth(Hoja->width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
  // These two have an entry in the design map, but this layout places them; Coloca leaves them
  // alone.
  auto* lado = new QVBoxLayout;
  lado->addWidget(BOsalir, 0, Qt::AlignRight);
  lado->addWidget(FrameMandosPrincipales);
  lado->addStretch();
  auto* h = new QHBoxLayout(this);
  h->setContentsMargins(0, 0, 6, 6);
  h->addWidget(papel, 1);
  h->addLayout(lado);
  // Done last, when the layouts know what their contents need.
  resize(sizeHint());
}

void FRmiReceta::construyePanel() {
  // The settings: not on the paper, laid out so that their Spanish texts show whole.
  kit::marco(FrameMandosPrincipales, QStringLiteral("Personalización:"));
  QFont panel(QStringLiteral("Arial"));
  panel.setPointSize(9);
  panel.setBold(false);  // said, so that the caption's bold does not reach the contents
  QFont titulo = panel;
  titulo.setBold(true);
  // The group's title takes its own font, and its children would inherit the bold; the loop at the
  // end of the method gives them the plain one.
  FrameMandosPrincipales->setFont(titulo);
  CHomitirLogo->setText(QStringLiteral("Omitir Logo"));
  CHomitirFirmante->setText(QStringLiteral("Omitir firmante"));
  CHomitirRp->setText(QStringLiteral("Omitir \"Rp\""));
  CHomitirMembrete->setText(QStringLiteral("Omitir membrete"));
  CHomitirFecha->setText(QStringLiteral("Omitir fecha"));
  CHomitirTitulosPaciente->setText(QStringLiteral("Omitir títulos"));
  kit::etiqueta(Label1, QStringLiteral("Mouse arrastra elementos"));
  QPalette rojo = Label1->palette();
  rojo.setColor(QPalette::WindowText, Qt::red);
  Label1->setPalette(rojo);
  kit::marco(FrameLogo, QStringLiteral("Logo:"));
  kit::boton(BOlogo, QStringLiteral("Cambiar"));
  kit::boton(BOsinLogo, QStringLiteral("Borrar"));
  kit::etiqueta(Label2, QStringLiteral("Ancho:"));
  kit::etiqueta(Label3, QStringLiteral("Alto:"));
  kit::etiqueta(Label4, QStringLiteral("ID:"));
  // Read-only: the size changes through the arrows, whose handlers keep it positive.
  for (FlechasTwips* f : {UpDownAncho, UpDownAlto}) {
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight);
    f->setMinimumWidth(plat::twips(900));
  }
  kit::boton(BOgrabar, QStringLiteral("Grabar"));
  kit::boton(BOimprimir, QStringLiteral("Imprimir"));

  auto* logo = new QGridLayout(FrameLogo);
  logo->setContentsMargins(4, 2, 4, 2);
  logo->addWidget(BOlogo, 0, 0, 1, 2);
  logo->addWidget(BOsinLogo, 0, 2, 1, 2);
  logo->addWidget(Label2, 1, 0);
  logo->addWidget(UpDownAncho, 1, 1);
  logo->addWidget(Label3, 1, 2);
  logo->addWidget(UpDownAlto, 1, 3);
  // Kept by the sheet, below what the frame shows.
  auto* ocultos = new QHBoxLayout;
  // Hidden but in use: LBidLogo carries the stored logo's id from loading to saving, and
  // LBnombreImagen the name of its file. Removing them would lose that state.
  for (QLabel* l : {Label4, LBidLogo, LBnombreImagen, LBcarga}) {
    ocultos->addWidget(l);
    l->hide();
  }
  logo->addLayout(ocultos, 2, 0, 1, 4);

  auto* g = new QGridLayout(FrameMandosPrincipales);
  g->setContentsMargins(4, 2, 4, 2);
  g->addWidget(CHomitirFirmante, 0, 0);
  g->addWidget(CHomitirLogo, 0, 1);
  g->addWidget(CHomitirMembrete, 1, 0);
  g->addWidget(CHomitirFecha, 1, 1);
  g->addWidget(CHomitirRp, 2, 0);
  g->addWidget(CHomitirTitulosPaciente, 2, 1);
  g->addWidget(Label1, 3, 0, 1, 2);
  g->addWidget(FrameLogo, 0, 2, 4, 1);
  g->addWidget(BOgrabar, 0, 3, 2, 1, Qt::AlignTop);
  g->addWidget(BOimprimir, 2, 3, 2, 1, Qt::AlignTop);
  g->setColumnStretch(2, 1);
  // Set on each control so that it overrides the bold of the frame around it. The controls inside
  // FrameLogo inherit from FrameLogo.
  for (QWidget* w :
       {static_cast<QWidget*>(CHomitirLogo), static_cast<QWidget*>(CHomitirFirmante),
        static_cast<QWidget*>(CHomitirRp), static_cast<QWidget*>(CHomitirMembrete),
        static_cast<QWidget*>(CHomitirFecha), static_cast<QWidget*>(CHomitirTitulosPaciente),
        static_cast<QWidget*>(Label1), static_cast<QWidget*>(FrameLogo),
        static_cast<QWidget*>(BOgrabar), static_cast<QWidget*>(BOimprimir)})
    w->setFont(panel);
}

// One list serves the tooltips, the dragging and the saving. A new element must be added here and
// to the design map in construye; with only one of them it would not be both movable and stored.
QList<QWidget*> FRmiReceta::elementosDeLaHoja() const {
  return {ImagenActual,
          FrameMembrete,
          LBheader1,
          LBheader2,
          LBheader3,
          LBheader4,
          LBheader5,
          LBpacienteNombre,
          LBnombre,
          LBpacienteRut,
          LBrut,
          LBpacienteEdad,
          LBedad,
          LBpacienteDomicilio,
          LBdomicilio,
          LBrp,
          FrameMedicamentos,
          LBmedicamentos,
          LBfecha,
          FrameFirma,
          LBfirma1,
          LBfirma2};
}

// Each element of the paper can be dragged, the frames with their contents and the lines within
// them on their own.
QList<QWidget*> FRmiReceta::arrastrables() const { return elementosDeLaHoja(); }

// The stored twips win over the geometry, because pixels lose the fraction: at 15 twips a pixel, a
// height of 230 is 15.33 pixels and would come back as 225. Repeated saves would then slowly shift
// the layout.
QRect FRmiReceta::twipsDe(const QWidget* w) const {
  if (twips_.contains(w)) return twips_.value(w);
  // A control the panel lays out: where it is now.
  const QRect g = w->geometry();
  return {plat::aTwips(g.x()), plat::aTwips(g.y()), plat::aTwips(g.width()),
          plat::aTwips(g.height())};
}

// Changes the map and the screen together, for one element. The contents of a frame follow it
// without a call of their own, since their places count from its corner.
void FRmiReceta::ponTwips(QWidget* w, const QRect& t) {
  if (!twips_.contains(w)) return;  // laid out by the panel
  twips_[w] = t;
  Coloca(w);
}

// On screen an element stands where its twips say. The logo and the frames take exactly their
// size; a label takes the size of its text (drawn from its top left corner, as on paper, so
// that lines set one under another never cover each other); the name's box and the settings
// are never smaller than their content.
void FRmiReceta::Coloca(QWidget* w) {
  // Beside the paper, laid out by the window; their design places are still stored.
  if (w == BOsalir || w == FrameMandosPrincipales) return;
  const QRect t = twips_.value(w);
  QSize tamano(plat::twips(t.width()), plat::twips(t.height()));
  // The order of these tests matters. The logo is a QLabel too and would shrink to its text if it
  // were not set apart first. QLabel and QPlainTextEdit are both QFrames, so the last test, which
  // spares the frames, has to come after the others.
  if (w == ImagenActual || w == LBmedicamentos) {
    // their own size
  } else if (qobject_cast<QLabel*>(w)) {
    tamano = plat::tamanoNecesario(w);
  } else if (w == LBnombre) {
    // The name's box keeps at least its design width and takes its height from the font.
    const QSize necesita = plat::tamanoNecesario(w);
    tamano = QSize(qMax(tamano.width(), necesita.width()), necesita.height());
  } else if (!qobject_cast<QFrame*>(w)) {
    tamano = tamano.expandedTo(plat::tamanoNecesario(w));
  }
  w->setGeometry(QRect(QPoint(plat::twips(t.x()), plat::twips(t.y())), tamano));
}

// Places the elements in whatever order the map gives them: each place depends only on the
// element's own twips. It ends by bringing the arrows in line with the logo.
void FRmiReceta::ColocaTodo() {
  for (auto it = twips_.cbegin(); it != twips_.cend(); ++it) Coloca(const_cast<QWidget*>(it.key()));
  const QSize hoja(plat::twips(TamanoHoja().width()), plat::twips(TamanoHoja().height()));
  Hoja->setFixedSize(hoja);
  actualizaFlechas();
}

// Reads from the map and not from the label, so the figures shown are the exact twips that a save
// stores.
void FRmiReceta::actualizaFlechas() {
  const QRect t = twips_.value(ImagenActual);
  UpDownAncho->muestra(t.width());
  UpDownAlto->muestra(t.height());
}

// ---- Loading --------------------------------------------------------------------------------

void FRmiReceta::Form_Load() {
  const Sesion& s = sesion();
  // Print mode brings the patient's data, the document's date and the log row; otherwise the sheet
  // opens for arranging, with sample texts.
  impresion_ = s.documento.gFormularioOrigenReceta == kOrigenFicha;
  plat::Filas receta;
  QList<ElementoHoja> detalle;
  // The details are asked for only when a layout exists. Without one, the design places set by
  // construye stay.
  ConReintento(
      [&] {
        receta = HojaBD::MiReceta();
        detalle = receta.vacia() ? QList<ElementoHoja>() : HojaBD::DetalleMiReceta();
      },
      Transaccion::Ninguna);
  if (!receta.vacia()) {
    // Before the loop, which looks at the logo's box to decide whether to fetch the picture.
    AplicaOmisiones(receta);
    for (const ElementoHoja& e : detalle) {
      // Stored elements are matched by object name. LeeElementos also stores controls of the
      // panel; those are not on the paper, so the search misses them and the loop goes on.
      QWidget* w = Hoja->findChild<QWidget*>(e.nombre);
      if (!w || !twips_.contains(w)) continue;
      // Only the map changes here; ColocaTodo moves the widgets at the end.
      twips_[w] = e.twips;
      // The logo's id is kept also while the logo is omitted: a save then writes it back
      // instead of losing it.
      if (e.nombre.startsWith(QLatin1String("Im"))) {
        LBidLogo->setText(e.valor);
        // An omitted logo is not downloaded, and an id of 0 means that none is stored.
        if (!CHomitirLogo->isChecked() && NumeroInicial(e.valor) > 0)
          CargaLogo(NumeroInicial(e.valor));
      }
    }
  }
  LlenaMembrete();
  // Called whether or not a layout was stored, so that what is seen agrees with the boxes in both
  // cases.
  AplicaOmitirLogo();
  AplicaOmitirMembrete();
  AplicaOmitirTitulosPaciente();
  AplicaOmitirRp();
  AplicaOmitirFecha();
  AplicaOmitirFirmante();
  // The picture that marks the logo's place helps arranging the sheet; a document printed
  // without a logo of the professional's shows none.
  if (impresion_ && ImagenActual->pixmap().cacheKey() == muestraLogo_.cacheKey())
    ImagenActual->clear();
  if (impresion_) LlenaDatosPacienteReceta();
  LlenaFirmante();
  if (impresion_) {
    // A document without a valid date of its own is dated today.
    const QDate fecha = s.documento.fecha.isValid() ? s.documento.fecha : QDate::currentDate();
    LBfecha->setText(QLocale(QLocale::Spanish, QLocale::Chile)
                         .toString(fecha, QStringLiteral("dddd, MMMM dd yyyy")));
    PreparaVistaImpresion();
  }
  // Has to follow the texts: a label takes the size of its text, so placing it earlier would leave
  // the size of the sample.
  ColocaTodo();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Only a 1 omits the element. A null converts to 0, so the element is shown.
void FRmiReceta::AplicaOmisiones(const plat::Filas& r) {
  auto marca = [&r](QCheckBox* c, const char* col) {
    c->setChecked(r.valor(QString::fromLatin1(col)).toInt() == 1);
  };
  marca(CHomitirLogo, "mr_omitir_logo");
  marca(CHomitirMembrete, "mr_omitir_membrete");
  marca(CHomitirTitulosPaciente, "mr_omitir_titulos_paciente");
  marca(CHomitirRp, "mr_omitir_rp");
  marca(CHomitirFecha, "mr_omitir_fecha");
  marca(CHomitirFirmante, "mr_omitir_firmante");
}

// Builds the letterhead from the user's row. A missing value becomes an empty part, and "une"
// drops empty parts before it puts the separators in.
void FRmiReceta::LlenaMembrete() {
  const plat::Filas& u = sesion().catalogos.gRsUsuario;
  // Each line shows the data the professional has, separated only between two of them: a
  // missing phone leaves no " | M: " at the start, a login without a RUT (stored as 0) no
  // "RUT: 0-".
  const auto une = [](const QStringList& partes, const QString& entre = QStringLiteral(" | ")) {
    QStringList llenas;
    for (const QString& p : partes)
      if (!p.isEmpty()) llenas << p;
    return llenas.join(entre);
  };
  const auto con = [](const QString& titulo, const QString& dato) {
    return dato.trimmed().isEmpty() ? QString() : titulo + dato.trimmed();
  };
  const QString rut = columna(u, QStringLiteral("rut_profesional")).trimmed();
  const QString vrut = columna(u, QStringLiteral("vrut_profesional")).trimmed();
  const QString partRut =
      ValorNumerico(rut) > 0 ? QStringLiteral("RUT: ") + rut + QLatin1Char('-') + vrut : QString();
  // Treatment and name are joined by a space; when one is missing, the other stands alone.
  LBheader1->setText(une({columna(u, QStringLiteral("tratamiento_profesional")).trimmed(),
                          columna(u, QStringLiteral("nombre_profesional")).trimmed()},
                         QStringLiteral(" ")));
  LBheader2->setText(columna(u, QStringLiteral("especialidad")));
  LBheader3->setText(
      une({partRut, con(QStringLiteral("RCM: "), columna(u, QStringLiteral("rcm")))}));
  LBheader4->setText(columna(u, QStringLiteral("domicilio_profesional")));
  LBheader5->setText(
      une({con(QStringLiteral("T: "), columna(u, QStringLiteral("fono_profesional"))),
           con(QStringLiteral("M: "), columna(u, QStringLiteral("celular_profesional"))),
           columna(u, QStringLiteral("email_profesional")).trimmed()}));
}

// Takes the name and specialty from the same row as the letterhead, in both modes.
void FRmiReceta::LlenaFirmante() {
  const plat::Filas& u = sesion().catalogos.gRsUsuario;
  LBfirma1->setText(columna(u, QStringLiteral("nombre_profesional")));
  LBfirma2->setText(columna(u, QStringLiteral("especialidad")));
}

// Copies what the open record shows at this moment. If no record window is open the sample texts
// stay, while the body still comes from the session.
void FRmiReceta::LlenaDatosPacienteReceta() {
  if (const FRfichaMedica2024* f = plat::Ventanas::existente<FRfichaMedica2024>()) {
    LBnombre->setText(f->TXnombre->text().trimmed().toUpper());
    LBrut->setText(f->TXrut->text());
    LBedad->setText(f->LBedad1->text().toUpper());
    LBdomicilio->setText(f->TXdireccion->text().trimmed().toUpper() + QLatin1Char(' ') +
                         f->TXcomuna->text().trimmed().toUpper());
  }
  QString cuerpo = sesion().documento.gTextoAImprimir;
  // Line ends become a single \n before the text enters the box, where CuerpoDesborda later counts
  // lines by that character.
  cuerpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  LBmedicamentos->setPlainText(cuerpo.toUpper());
}

// Hides the controls that change the layout but leaves "Imprimir" and the hint about dragging.
// Elements can still be moved for this one print; with "Grabar" hidden, the move is not stored.
void FRmiReceta::PreparaVistaImpresion() {
  FrameMandosPrincipales->setTitle(QString());
  for (QWidget* w :
       {static_cast<QWidget*>(CHomitirLogo), static_cast<QWidget*>(CHomitirFirmante),
        static_cast<QWidget*>(CHomitirRp), static_cast<QWidget*>(CHomitirMembrete),
        static_cast<QWidget*>(CHomitirFecha), static_cast<QWidget*>(CHomitirTitulosPaciente),
        static_cast<QWidget*>(FrameLogo), static_cast<QWidget*>(BOgrabar)})
    w->hide();
}

// ---- Omitting -------------------------------------------------------------------------------

void FRmiReceta::AplicaOmitirLogo() { ImagenActual->setVisible(!CHomitirLogo->isChecked()); }

// The five lines are children of the frame and disappear with it.
void FRmiReceta::AplicaOmitirMembrete() {
  FrameMembrete->setVisible(!CHomitirMembrete->isChecked());
}

// Only the titles go; the patient's data beside them stay where they are.
void FRmiReceta::AplicaOmitirTitulosPaciente() {
  for (QLabel* l : {LBpacienteNombre, LBpacienteRut, LBpacienteDomicilio, LBpacienteEdad})
    l->setVisible(!CHomitirTitulosPaciente->isChecked());
}

void FRmiReceta::AplicaOmitirRp() { LBrp->setVisible(!CHomitirRp->isChecked()); }

void FRmiReceta::AplicaOmitirFecha() { LBfecha->setVisible(!CHomitirFecha->isChecked()); }

// Hides both signature lines together with their frame.
void FRmiReceta::AplicaOmitirFirmante() { FrameFirma->setVisible(!CHomitirFirmante->isChecked()); }

// ---- The logo -------------------------------------------------------------------------------

void FRmiReceta::CargaLogo(qint64 id) {
  // The panel is off while the logo is fetched. The destructor turns it on again at whichever
  // return the method leaves by, so a new exit needs no extra line.
  FrameMandosPrincipales->setEnabled(false);
  struct Habilita {
    QWidget* w;
    ~Habilita() { w->setEnabled(true); }
  } habilita{FrameMandosPrincipales};
  plat::Filas r;
  // A failed read or an id without a row leaves the picture as it was.
  if (!ConReintento([&] { r = HojaBD::Imagen(id); }, Transaccion::Ninguna) || r.vacia()) return;
  // The row names a file of the images folder: only its name counts, never a path.
  const QString nombre = QFileInfo(r.texto(QStringLiteral("imv_imagen"))).fileName();
  if (nombre.isEmpty()) return;
  LBnombreImagen->setText(nombre);
  const Sesion& s = sesion();
  const QString remota = UneRutaRemota(
      s.parametros.gRsParametrosSistema.texto(QStringLiteral("par_ruta_imagenes")), nombre);
  // The prefix goes before the bare name: "logo.png" is kept as "tmp_logo.png" in the session's
  // temporary folder.
  const QString local = QDir(s.parametros.gRutaTemporal).filePath(QStringLiteral("tmp_") + nombre);
  // An earlier copy is removed first, so that the picture read below comes from this download.
  if (QFileInfo::exists(local)) QFile::remove(local);
  const ResultadoFTP baja = BajaArchivoFTP(remota, local);
  if (!baja) {
    // The sheet goes on without a picture. LBidLogo still holds the id, so saving the layout does
    // not lose the stored logo.
    ImagenActual->clear();
    plat::Dialogos::mensaje(
        QStringLiteral("No se pudo traer el logo del servidor de archivos. ") + baja.error,
        QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  MuestraLogo(local);
}

// Shows a picture that came from the file store. It is therefore not marked as changed, and a save
// will not upload it again.
void FRmiReceta::MuestraLogo(const QString& archivo) {
  ImagenActual->clear();
  // Emptied before reading, so that an unreadable file cannot leave the previous logo behind in
  // memory.
  logo_ = QImage();
  const QImage img = QImageReader(archivo).read();
  if (img.isNull()) return;  // a file that holds no picture leaves the logo empty
  logo_ = img;
  logoCambiado_ = false;
  ImagenActual->setPixmap(QPixmap::fromImage(img));
}

// Takes a newly chosen picture. It is kept at full size for the upload, since the label only
// scales what it shows, and the flag makes the next save send it. A null picture changes nothing.
void FRmiReceta::PoneLogo(const QImage& imagen) {
  if (imagen.isNull()) return;
  logo_ = imagen;
  logoCambiado_ = true;
  ImagenActual->setPixmap(QPixmap::fromImage(imagen));
  // The name belonged to the previous file; GrabaMiReceta writes the new one once the upload is
  // stored.
  LBnombreImagen->clear();
}

void FRmiReceta::BOlogo_Click() {
  AbreFormulario(QStringLiteral("FRexploraLogo"), QStringLiteral("FRexploraLogo"));
}

// Empties the logo on this sheet only. LBidLogo keeps its id and the flag goes down, so a save
// uploads nothing and writes the same id back.
void FRmiReceta::BOsinLogo_Click() {
  ImagenActual->clear();
  logo_ = QImage();
  logoCambiado_ = false;
}

// Each call moves the width by 10 twips, however large the step: 2265 becomes 2275 or 2255. It
// shrinks only from above 10, so the width stays positive: 11 goes to 1 and stops there. The left
// edge does not move.
void FRmiReceta::UpDownAncho_Change(int pasos) {
  QRect t = twips_.value(ImagenActual);
  if (pasos > 0)
    t.setWidth(t.width() + 10);
  else if (t.width() > 10)
    t.setWidth(t.width() - 10);
  ponTwips(ImagenActual, t);
  actualizaFlechas();
}

// Same rule for the height, with the top edge fixed. Width and height change separately, so the
// logo's proportions are the user's choice.
void FRmiReceta::UpDownAlto_Change(int pasos) {
  QRect t = twips_.value(ImagenActual);
  if (pasos > 0)
    t.setHeight(t.height() + 10);
  else if (t.height() > 10)
    t.setHeight(t.height() - 10);
  ponTwips(ImagenActual, t);
  actualizaFlechas();
}

// ---- Dragging -------------------------------------------------------------------------------

bool FRmiReceta::eventFilter(QObject* o, QEvent* e) {
  // Sees the mouse before the element does. Presses and movements are turned into drags; what it
  // does not consume goes on to the base class.
  const bool movimiento = e->type() == QEvent::MouseMove;
  const bool pulsacion = e->type() == QEvent::MouseButtonPress;
  if (movimiento || pulsacion) {
    QWidget* w = qobject_cast<QWidget*>(o);
    // twips_ knows the text box and not its viewport, so the box stands in for it, and the
    // position is mapped to the box's coordinates below.
    if (w == LBmedicamentos->viewport()) w = LBmedicamentos;
    if (w && twips_.contains(w)) {
      auto* m = static_cast<QMouseEvent*>(e);
      QPoint p = m->position().toPoint();
      if (o != w) p = static_cast<QWidget*>(o)->mapTo(w, p);
      // A press takes hold where the pointer is; only a movement drags.
      ArrastraControl(w, movimiento ? m->buttons() : Qt::NoButton, p);
      // Consumed for the text boxes as well: holding the left button moves them instead of
      // selecting text.
      if (movimiento && m->buttons() == Qt::LeftButton) return true;
      // A label or frame keeps the pointer while the button is held, however fast it moves;
      // the text boxes keep their own press (the cursor).
      if (pulsacion && w != LBnombre && w != LBmedicamentos) return true;
    }
  }
  return plat::Ventana::eventFilter(o, e);
}

// The position is relative to the element, and so is the grip. Gripped at (10, 5) with the pointer
// now at (14, 5), the element moves 4 pixels, 60 twips at 15 a pixel. The pointer is then over
// (10, 5) again, so the grip stays valid for the next movement without being updated.
void FRmiReceta::ArrastraControl(QWidget* elemento, Qt::MouseButtons botones,
                                 const QPoint& posicion) {
  // A press, a movement without a button or another combination of buttons only notes where the
  // pointer is.
  if (botones != Qt::LeftButton) {
    agarre_ = posicion;
    return;
  }
  const QPoint delta = posicion - agarre_;
  // The pointer is still on the grip point, so there is nothing to place again.
  if (delta.isNull()) return;
  ponTwips(elemento,
           twips_.value(elemento).translated(plat::aTwips(delta.x()), plat::aTwips(delta.y())));
}

// ---- Printing and closing -------------------------------------------------------------------

bool FRmiReceta::CuerpoDesborda() const {
  const QString texto = LBmedicamentos->toPlainText();
  if (texto.isEmpty()) return false;
  // The box's own size: known before the sheet is shown.
  const QRect caja = LBmedicamentos->contentsRect();
  const int margen = int(LBmedicamentos->document()->documentMargin());
  // At least 1, so that a very narrow box still gives the layout a valid width.
  const int ancho = qMax(1, caja.width() - 2 * margen);
  const QFontMetrics fm(LBmedicamentos->font());
  int alto = 0;
  // Each paragraph is wrapped on its own. An empty one still yields one line, so blank lines count
  // towards the height.
  for (const QString& parrafo : texto.split(QLatin1Char('\n'))) {
    QTextLayout capa(parrafo, LBmedicamentos->font());
    capa.beginLayout();
    for (QTextLine l = capa.createLine(); l.isValid(); l = capa.createLine()) {
      // The width decides where the line breaks, so it must be set before the next line is
      // created.
      l.setLineWidth(ancho);
      alto += fm.lineSpacing();
    }
    capa.endLayout();
  }
  return alto > caja.height() - 2 * margen;
}

// The same three frames that construye draws with a box; a frame added there needs its place here
// too.
void FRmiReceta::bordes(bool con) {
  for (QFrame* f : {FrameMembrete, FrameMedicamentos, FrameFirma})
    f->setFrameShape(con ? QFrame::Box : QFrame::NoFrame);
}

// Asks first when the text would be cut, then strips the sheet for the paper, prints it and logs
// it. The two local structs undo the stripping in their destructors, so the screen recovers after
// a print, a cancelled one or an error.
void FRmiReceta::BOimprimir_Click() {
  if (CuerpoDesborda() &&
      plat::Dialogos::mensaje(
          QStringLiteral("El texto del documento es más largo que el espacio de la hoja y se "
                         "imprimiría cortado. ¿Desea imprimirlo de todos modos?"),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) != QMessageBox::Yes)
    return;
  // The frames' borders and the settings never reach the paper, and always come back.
  struct Bordes {
    FRmiReceta* v;
    ~Bordes() { v->bordes(true); }
  } vuelven{this};
  bordes(false);
  // Nor does a sample sheet print the mark of the logo's place.
  struct Muestra {
    QLabel* logo;
    QPixmap muestra;
    bool quitada;
    ~Muestra() {
      if (quitada) logo->setPixmap(muestra);
    }
  } logo{ImagenActual, muestraLogo_, ImagenActual->pixmap().cacheKey() == muestraLogo_.cacheKey()};
  // Whether the mark was showing was worked out when the struct was built, before this clears it.
  // A real logo is left alone and is not replaced afterwards.
  if (logo.quitada) ImagenActual->clear();
  HojaImpresa hecha;
  try {
    // The size goes in twips, and the two widgets listed are the ones kept off the paper.
    hecha = ImprimeHoja(Hoja, TamanoHoja(), {BOsalir, FrameMandosPrincipales},
                        QStringLiteral("receta.pdf"));
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto(), QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  // Without a finished print nothing is kept or logged.
  if (!hecha) return;
  pdf_ = hecha.pdf;
  // Only a document printed from the record is logged, for that record's patient: one
  // statement, atomic by itself, with no transaction's round trips around it.
  if (impresion_)
    ConReintento([] { GrabaLogFicha(QStringLiteral("IMPRIME ORDEN")); }, Transaccion::Ninguna);
}

void FRmiReceta::BOsalir_Click() { Unload(); }

// ---- Saving the layout ----------------------------------------------------------------------

ElementoHoja FRmiReceta::LeeTipoYValorControl(const QWidget* w, const QString& idLogo) {
  // The type comes from the prefix of the object name and the value from the widget's class,
  // because names with "LB" belong to labels, a line edit and a plain text box alike.
  ElementoHoja e;
  e.nombre = w->objectName();
  if (e.nombre.startsWith(QLatin1String("LB"))) {
    e.tipo = QStringLiteral("Label");
    if (auto* t = qobject_cast<const QLineEdit*>(w))
      e.valor = t->text();
    else if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
      e.valor = t->toPlainText();
    else if (auto* l = qobject_cast<const QLabel*>(w))
      e.valor = l->text();
  } else if (e.nombre.startsWith(QLatin1String("Fr"))) {
    e.tipo = QStringLiteral("Frame");
    // Only a group box has a title; the plain frames of the paper are stored with an empty value.
    if (auto* g = qobject_cast<const QGroupBox*>(w)) e.valor = g->title();
  } else if (e.nombre.startsWith(QLatin1String("Im"))) {
    e.tipo = QStringLiteral("Image");
    // For the logo the value is its id, which Form_Load reads back to fetch the picture.
    e.valor = QString::number(NumeroInicial(idLogo));
  } else {
    // The comparison minds the case, so "Label1" does not count as "LB" and falls here together
    // with the check boxes.
    e.tipo = QStringLiteral("No informado");
  }
  return e;
}

// Gathers what a save stores: the elements of the paper with their exact twips, and the panel's
// controls with the place they have now.
QList<ElementoHoja> FRmiReceta::LeeElementos() const {
  QList<ElementoHoja> r;
  QList<QWidget*> controles = elementosDeLaHoja();
  controles << FrameMandosPrincipales << CHomitirLogo << CHomitirFirmante << CHomitirRp
            << CHomitirMembrete << CHomitirFecha << CHomitirTitulosPaciente << Label1 << FrameLogo
            << Label2 << Label3 << Label4 << LBidLogo << LBnombreImagen << LBcarga;
  for (const QWidget* w : controles) {
    ElementoHoja e = LeeTipoYValorControl(w, LBidLogo->text());
    e.twips = twipsDe(w);
    r << e;
  }
  return r;
}

void FRmiReceta::BOgrabar_Click() {
  // Off until the save and its message are over, so that a second click cannot start another save.
  BOgrabar->setEnabled(false);
  GrabaMiReceta();
  BOgrabar->setEnabled(true);
}

// Uploads a new logo first and then stores the layout in the database. The upload stays outside
// ConReintento, so a repeated attempt does not send the file again. If the upload fails the layout
// is saved all the same, without a new logo, and the last message says so.
void FRmiReceta::GrabaMiReceta() {
  const Sesion& s = sesion();
  OmisionesHoja o;
  o.logo = CHomitirLogo->isChecked();
  o.membrete = CHomitirMembrete->isChecked();
  o.titulosPaciente = CHomitirTitulosPaciente->isChecked();
  o.rp = CHomitirRp->isChecked();
  o.fecha = CHomitirFecha->isChecked();
  o.firmante = CHomitirFirmante->isChecked();
  // Only a picture chosen since the sheet opened goes to the file store; the one loaded from
  // it, an emptied logo and the default picture stay where they are.
  ImagenGrabada subida;
  bool logoFallido = false;
  // An omitted logo is not sent either; its flag stays up, so it goes with a later save that shows
  // it.
  if (!o.logo && logoCambiado_ && !logo_.isNull()) {
    subida = GrabaImagen(logo_);
    logoFallido = !subida;
  }
  LogoHoja logo;
  // The id now on the sheet travels with the new file; the one that the save returns replaces it
  // below.
  logo.id = NumeroInicial(LBidLogo->text());
  logo.archivo = subida.nombre;
  logo.bytes = subida.bytes;
  logo.descripcion = QStringLiteral("Logo de ") +
                     columna(s.catalogos.gRsUsuario, QStringLiteral("nombre")) +
                     QStringLiteral(" - ") + s.ingreso.gLogin;
  const QList<ElementoHoja> elementos = LeeElementos();
  qint64 id = -1;
  if (!ConReintento([&] {
        // A null pointer tells the save that there is no new logo file; the current id still goes
        // among the elements.
        id = HojaBD::GrabaMiReceta(o, elementos, ImagenActual->objectName(),
                                   subida ? &logo : nullptr);
      }))
    return;  // told once by the handler; the sheet keeps what is on screen
  // Only after the database has accepted it. Had the save failed, the flag would still be up and
  // the next try would upload the picture again; lowering it here keeps later saves from repeating
  // the upload.
  if (subida) {
    LBidLogo->setText(QString::number(id));
    LBnombreImagen->setText(subida.nombre);
    logoCambiado_ = false;
  }
  plat::Dialogos::mensaje(logoFallido
                              ? QStringLiteral("Se grabó la disposición de la hoja, pero no el "
                                               "logo.")
                              : QStringLiteral("Grabación exitosa"));
}

}  // namespace tv
