/*
 * Shows a record's stored images: a list filtered by album on one side, the picture of the
 * selected row on the other. A fill or a click ends in MuestraImagenActiva, which takes the row
 * from the grid, fetches the file into a local copy, loads it and sizes the label that displays
 * it. The picture passes from imagenActual_, where it is loaded, to imagen2_, which is on display.
 * Because the local copy can be edited outside the window, the handlers that change the row, the
 * list or the window call SubeImagenModificada first, while rutaArchivo_ and archivoTemporal_
 * still refer to the old image.
 */
#include "store/FRdigitalizacionImagenes.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QSettings>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Ftp.h"
#include "comunes/Imagenes.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/AjustesConexion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/escaner/Escaner.h"
#include "platform/ftp/FueraDelHilo.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/Almacen.h"
#include "store/ImagenesBD.h"
#include "store/VentanaDeAlmacen.h"

namespace tv {

QString FRdigitalizacionImagenes::rutaImagenes() {
  return ParametroDelSistema(QStringLiteral("par_ruta_imagenes"));
}

// To the millisecond: a save within the same second as the load still counts as a change.
QString FRdigitalizacionImagenes::horaDeArchivo(const QString& archivo) {
  const QFileInfo f(archivo);
  if (!f.exists()) return {};
  return f.lastModified().toString(QStringLiteral("dd-MM-yyyy HH:mm:ss.zzz"));
}

// HScroll1 and VScroll1 are the scroll area's own bars, so ImagenActual has to be declared before
// them in the class: members are initialised in that order.
FRdigitalizacionImagenes::FRdigitalizacionImagenes(QWidget* parent)
    : plat::Ventana(parent),
      HScroll1(ImagenActual->horizontalScrollBar()),
      VScroll1(ImagenActual->verticalScrollBar()) {
  setWindowTitle(QStringLiteral("Digitalización de Imágenes"));
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  kit::marco(FrameCategoria, QStringLiteral("Filtro por albumes de imágenes:"));
  kit::boton(BOver, QStringLiteral("Ver"));
  kit::enFila(FrameCategoria, {CBtipoImagen, BOver})->setStretch(0, 1);
  kit::marco(FrameDetalle, QStringLiteral("Detalle de Imágenes:"));
  FGimagenes->setToolTip(QStringLiteral("Doble Click para Mostrar imágen"));
  kit::enColumna(FrameDetalle, {FGimagenes});
  kit::marco(FrameNota, QStringLiteral("Nota de la imagen activa:"));
  kit::boton(BOgrabaNota, QStringLiteral("Graba nota"));
  kit::enFila(FrameNota, {TXnota, BOgrabaNota});
  kit::marco(Frame2, QStringLiteral("Imágen / Carga / Cambio:"));
  kit::enFila(Frame2, {LBnombreImagen, LBcarga, LBcambio});
  kit::marco(FrameImagenActual, QStringLiteral("Imágen Activa:"));
  // A picture is scaled by resizing the label, and the pixmap stretches to fill it. This is also
  // why the scroll area below may not resize its widget: it would set the label's size itself.
  Image2->setScaledContents(true);
  Image2->setMouseTracking(true);
  Image2->installEventFilter(this);
  ImagenActual->setWidget(Image2);
  ImagenActual->setWidgetResizable(false);
  ImagenActual->setBackgroundRole(QPalette::Dark);
  kit::enColumna(FrameImagenActual, {ImagenActual});
  kit::marco(Frame4, QStringLiteral("Zoom:"));
  kit::boton(BOmenos, QStringLiteral("--"));
  kit::boton(BOmas, QStringLiteral("+"));
  kit::enFila(Frame4, {BOmenos, BOmas});
  kit::boton(BOacordeon, QStringLiteral("<"));
  kit::boton(BOborraImagen, QStringLiteral("Eliminar"));
  kit::boton(BOimprimir, QStringLiteral("Paint"),
             QStringLiteral("Paint: Mejora Vista y permite IMPRIMIR"));
  kit::boton(BOescaner, QStringLiteral("Escanear"));
  kit::boton(BOgrupos, QStringLiteral("Albumes"));
  kit::boton(BOrefreshImagenes, QStringLiteral("Refresh"));
  kit::boton(BOagregarImagen, QStringLiteral("&Agregar"));
  kit::enFila(FrameMandosPrincipales,
              {BOborraImagen, BOimprimir, BOescaner, BOgrupos, BOrefreshImagenes, BOagregarImagen});
  kit::boton(BOsalir, QStringLiteral("Salir"));

  QHBoxLayout* arriba = ArmaCabecera(cabecera());
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(FrameCategoria);
  izquierda->addWidget(FrameDetalle, 1);
  izquierda->addWidget(FrameNota);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(Frame2);
  derecha->addWidget(FrameImagenActual, 1);
  auto* medio = new QHBoxLayout;
  medio->addLayout(izquierda, 2);
  medio->addWidget(BOacordeon, 0, Qt::AlignTop);
  medio->addLayout(derecha, 3);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(Frame4);
  abajo->addWidget(FrameMandosPrincipales, 1);
  abajo->addWidget(BOsalir, 0, Qt::AlignBottom);
  ApilaVentanaDeAlmacen(this, arriba, medio, abajo);
  setMouseTracking(true);

  connect(BOrefreshImagenes, &QPushButton::clicked, this,
          &FRdigitalizacionImagenes::BOrefreshImagenes_Click);
  connect(BOver, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOver_Click);
  // A click on the titles does not set the row; one below them does, because MuestraImagenActiva
  // reads the selection back from the grid.
  connect(FGimagenes, &QTableWidget::cellClicked, this, [this](int fila, int) {
    if (fila >= 1) FGimagenes->setRow(fila);
    FGimagenes_Click();
  });
  connect(BOsalir, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOsalir_Click);
  connect(BOgrupos, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOgrupos_Click);
  connect(BOagregarImagen, &QPushButton::clicked, this,
          &FRdigitalizacionImagenes::BOagregarImagen_Click);
  connect(BOescaner, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOescaner_Click);
  connect(BOmas, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOmas_Click);
  connect(BOmenos, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOmenos_Click);
  connect(BOacordeon, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOacordeon_Click);
  connect(BOgrabaNota, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOgrabaNota_Click);
  connect(BOimprimir, &QPushButton::clicked, this, &FRdigitalizacionImagenes::BOimprimir_Click);
  connect(BOborraImagen, &QPushButton::clicked, this,
          &FRdigitalizacionImagenes::BOborraImagen_Click);
}

// The order is that of the fields of CabeceraDeAlmacen, as nothing names them here. The
// constructor lays these controls out and Form_Load fills them.
CabeceraDeAlmacen FRdigitalizacionImagenes::cabecera() const {
  return {Frame3,      Frame5,          FrameRDA, Frame1, TXnombre, Label13,
          LBidSistema, LBnombreUsuario, LBlogin,  LBrda,  TXfecIng};
}

// ficha_ and the albums must be ready before the list, whose query takes the record from one and
// the album from the combo.
void FRdigitalizacionImagenes::Form_Load() {
  ficha_ = LlenaCabecera(cabecera());
  TXnota->clear();
  SeccionImagenes();
  LlenaGrillaImagenes();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Refills the combo alone, leaving the list and the picture on display; the album editor also
// calls it once its changes are stored.
void FRdigitalizacionImagenes::SeccionImagenes() {
  imagenActual_ = QImage();
  LlenaAlbumes(CBtipoImagen, &ImagenesBD::Albumes, QStringLiteral("grupo_de_imagenes"));
}

void FRdigitalizacionImagenes::LlenaGrillaImagenes() {
  // Widths start at column 0 and titles at column 1: date, album and uploader show, while size,
  // id, name and note have width 0. Name and note are still read from there for the selected row.
  static const ListaDeArchivos lista{
      {QStringLiteral("Fecha de subida"), QStringLiteral("Grupo de Imágenes"),
       QStringLiteral("KBytes"), QStringLiteral("Subida por:"), QStringLiteral("id Sistema"),
       QStringLiteral("Imágen"), QStringLiteral("Nota")},
      {0, 1800, 2100, 0, 2100, 0, 0, 0},
      {QStringLiteral("fecha_imagen"), QStringLiteral("grupo_de_imagenes"),
       QStringLiteral("idimagen"), QStringLiteral("imagen")}};
  const qint64 ficha = ficha_;
  const QString album = CBtipoImagen->currentText();
  plat::Filas f;
  if (!LlenaListaDeArchivos(
          FGimagenes, lista, [&] { return ImagenesBD::Lista(ficha, album); }, &f))
    return;
  for (int i = 0; i < f.size(); ++i) {
    const QVariant nota = f.valor(i, QStringLiteral("nota"));
    // Result 0 goes to row 1, below the titles. A NULL note becomes ".", whereas a stored empty
    // one stays empty.
    FGimagenes->setTexto(i + 1, kColNota, nota.isNull() ? QStringLiteral(".") : nota.toString());
  }
  // The newest image is the one shown after a fill.
  filaSeleccionada_ = 1;
  FGimagenes->setRow(1);
  MuestraImagenActiva();
  FGimagenes->setUpdatesEnabled(true);
}

void FRdigitalizacionImagenes::muestraMandos(bool visibles) {
  FrameMandosPrincipales->setVisible(visibles);
  BOsalir->setVisible(visibles);
}

// Hides the main commands and blocks the list and the filter while the file is fetched; mostrando_
// is true for that whole time. FrameCategoria is enabled again at the end of
// TraeImagenSeleccionada, not here.
void FRdigitalizacionImagenes::MuestraImagenActiva() {
  muestraMandos(false);
  mostrando_ = true;
  FrameCategoria->setEnabled(false);
  // Emptied first, so a failed fetch leaves a blank view rather than the former picture beside the
  // new name.
  vaciaVista();
  filaSeleccionada_ = FGimagenes->Row();
  FGimagenes->setEnabled(false);
  FGimagenes->hide();
  TraeImagenSeleccionada();
  // Row 0 counts as row 1 for the mark; with the titles alone, filaMarcada_ keeps its value.
  if (FGimagenes->Rows() > 1) filaMarcada_ = filaSeleccionada_ == 0 ? 1 : filaSeleccionada_;
  MarcaFilaActiva();
  FGimagenes->setEnabled(true);
  FGimagenes->show();
  mostrando_ = false;
  muestraMandos(true);
}

void FRdigitalizacionImagenes::TraeImagenSeleccionada() {
  if (filaSeleccionada_ < 1) {
    vaciaVista();
    TXnota->clear();
  } else {
    TXnota->setText(FGimagenes->texto(filaSeleccionada_, kColNota));
    const QString nombre = FGimagenes->texto(filaSeleccionada_, kColImagen);
    rutaArchivo_ = UneRutaRemota(rutaImagenes(), nombre);
    LBnombreImagen->setText(nombre);
    archivoTemporal_ = CopiaDeVista(nombre);
    if (TraeParaVer(rutaArchivo_, nombre, archivoTemporal_)) CargaImagen();
  }
  AjustaVistaImagen();
  FrameCategoria->setEnabled(true);
  FrameMandosPrincipales->setEnabled(true);
}

void FRdigitalizacionImagenes::CargaImagen() {
  // The copy is whole once the transfer has returned: it is read once, not polled.
  imagenActual_ = QImage();
  LBcarga->clear();
  // A file that QImage cannot read leaves a null image, which AjustaVistaImagen turns into an
  // empty view. The copy's time goes into LBcarga as the reference for later changes.
  imagenActual_.load(archivoTemporal_);
  LBcarga->setText(horaDeArchivo(archivoTemporal_));
}

void FRdigitalizacionImagenes::AjustaVistaImagen() {
  imagen2_ = imagenActual_;
  Image2->setPixmap(QPixmap::fromImage(imagen2_));
  // The picture's own size, one zoom step in.
  Image2->move(0, 0);
  // A 1000 x 800 picture gets a label of 1100 x 880; a null one gets 0 x 0.
  Image2->resize(imagen2_.isNull() ? QSize(0, 0) : imagen2_.size() * 1.1);
  // imagen2_ holds the picture from here on, and imagenMostrada falls back to it. Reescala comes
  // last because it measures the resized label.
  imagenActual_ = QImage();
  Reescala();
}

void FRdigitalizacionImagenes::Reescala() {
  // Scrolled past the edges by the picture's excess over the viewport (none when smaller).
  const QSize dentro = ImagenActual->viewport()->size();
  // A label of 1100 x 880 in a viewport of 600 x 500 gives 0 to 380 down and 0 to 500 across.
  VScroll1->setRange(0, qMax(0, Image2->height() - dentro.height()));
  HScroll1->setRange(0, qMax(0, Image2->width() - dentro.width()));
}

void FRdigitalizacionImagenes::MarcaFilaActiva() { MarcaFilaDeArchivo(FGimagenes, filaMarcada_); }

// Both images go, or imagenMostrada would still return the one left.
void FRdigitalizacionImagenes::vaciaVista() {
  imagenActual_ = QImage();
  imagen2_ = QImage();
  Image2->clear();
}

QImage FRdigitalizacionImagenes::imagenMostrada() const {
  return imagenActual_.isNull() ? imagen2_ : imagenActual_;
}

void FRdigitalizacionImagenes::BOrefreshImagenes_Click() {
  // The upload must precede the fill, which fetches the first row's file, possibly into the very
  // copy that holds the changes.
  SubeImagenModificada();
  BOrefreshImagenes->setEnabled(false);
  LlenaGrillaImagenes();
  BOrefreshImagenes->setEnabled(true);
}

void FRdigitalizacionImagenes::BOver_Click() {
  SubeImagenModificada();
  vaciaVista();
  // The refill reads the album from the combo, so a new choice there takes effect with this call.
  BOrefreshImagenes_Click();
}

void FRdigitalizacionImagenes::FGimagenes_Click() {
  FGimagenes->hide();
  muestraMandos(false);
  BOver->hide();
  SubeImagenModificada();
  MuestraImagenActiva();
  FGimagenes->show();
  muestraMandos(true);
  BOver->show();
}

void FRdigitalizacionImagenes::BOsalir_Click() {
  // Changes made to the local copy are uploaded before the window closes.
  SubeImagenModificada();
  Unload();
}

void FRdigitalizacionImagenes::BOgrupos_Click() {
  SubeImagenModificada();
  AbreFormulario(QStringLiteral("FRgruposImagenes"), QStringLiteral("FRgruposImagenes"));
}

}  // namespace tv
