/*
 * Lists the PDFs of one patient filtered by album, shows the selected one from a local copy, and
 * adds, prints and deletes documents. Selecting a row leads from the grid to the database for the
 * file name, then to the file store for the copy, and finally to the viewer. Adding runs the other
 * way: temporary copy, upload, then row. filaActiva_ holds the row being worked on and
 * archivoMostrado_ the copy in the viewer, which is empty when no document is loaded. The patient
 * and the albums must be loaded before the grid is filled, since both select its rows.
 */
#include "store/FRdigitalizacionPDFs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPdfDocument>
#include <QPdfPageNavigator>

#include "comunes/AbreFormulario.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Ftp.h"
#include "comunes/ImprimeVentana.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/dialogs/ListaDeArchivos.h"
#include "platform/pdf/ImpresionPdf.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/Almacen.h"
#include "store/PdfsBD.h"
#include "store/VentanaDeAlmacen.h"

namespace tv {
namespace {

using plat::Dialogos;

QString rutaPdfs() { return ParametroDelSistema(QStringLiteral("par_ruta_pdfs")); }

// A size as plain decimal text with every fraction digit, in the workstation's notation.
QString decimal(double v) {
  // Grouping is switched off on a local QLocale, so 1234.5 reads "1234.5" or "1234,5" depending on
  // the workstation, without a thousands separator.
  QLocale l;
  l.setNumberOptions(QLocale::OmitGroupSeparator);
  return l.toString(v, 'f', QLocale::FloatingPointShortest);
}

// Uses the user's own folder only if the setting is neither null nor blank and the folder exists
// at this moment; otherwise the home folder, so the chooser opens somewhere real.
QString carpetaInicial() {
  const plat::Filas& u = sesion().parametros.gRsParametrosUsuario;
  const QVariant v = u.vacia() ? QVariant() : u.valor(QStringLiteral("parusu_ruta_pdfs"));
  const QString c = v.toString().trimmed();
  if (!v.isNull() && !c.isEmpty() && QFileInfo(c).isDir()) return c;
  return QDir::homePath();
}

}  // namespace

// Builds the layout and connects the buttons but touches no data; the patient, the albums and the
// list arrive in Form_Load.
FRdigitalizacionPDFs::FRdigitalizacionPDFs(QWidget* parent)
    : plat::Ventana(parent), documento_(new QPdfDocument(this)) {
  setWindowTitle(QStringLiteral("Digitalización de archivos PDF"));
  kit::marco(FrameCategoria, QStringLiteral("Filtro por album de archivos:"));
  kit::boton(BOver, QStringLiteral("Ver"));
  kit::enFila(FrameCategoria, {CBtipoPDF, BOver})->setStretch(0, 1);
  kit::marco(FrameDetalle, QStringLiteral("Detalle de documentos PDF:"));
  kit::enColumna(FrameDetalle, {FGPDFs});
  kit::marco(FramePDF, QStringLiteral("Documento activo:"));
  AcroPDF1->setDocument(documento_);
  AcroPDF1->setPageMode(QPdfView::PageMode::MultiPage);
  AcroPDF1->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  kit::enColumna(FramePDF, {AcroPDF1});
  kit::boton(BOagregarPDF, QStringLiteral("&Agregar"));
  kit::boton(BOrefreshPDFs, QStringLiteral("Refresh"));
  kit::boton(BOeliminarPDF, QStringLiteral("Eliminar"));
  kit::boton(BOimprimirPDF, QStringLiteral("Imprimir"));
  kit::boton(BOgruposPDF, QStringLiteral("Albumes"));
  kit::enFila(FrameMandosPrincipales,
              {BOagregarPDF, BOrefreshPDFs, BOeliminarPDF, BOimprimirPDF, BOgruposPDF});
  kit::boton(BOsalir, QStringLiteral("Salir"));
  // The chooser is held as a callable, so AgregaPDF depends only on getting a path back, with an
  // empty one meaning that nothing was chosen.
  CommonDialog1 = [this](const QString& carpeta) {
    return plat::EligeArchivoParaAbrir(this, {}, carpeta,
                                       QStringLiteral("Sólo Archivos PDF (*.PDF *.pdf)"));
  };

  QHBoxLayout* arriba = ArmaCabecera(cabecera());
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(FrameCategoria);
  izquierda->addWidget(FrameDetalle, 1);
  auto* medio = new QHBoxLayout;
  medio->addLayout(izquierda, 2);
  medio->addWidget(FramePDF, 3);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(FrameMandosPrincipales, 1);
  abajo->addWidget(BOsalir, 0, Qt::AlignBottom);
  ApilaVentanaDeAlmacen(this, arriba, medio, abajo);

  connect(BOver, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOver_Click);
  connect(BOrefreshPDFs, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOrefreshPDFs_Click);
  // The clicked row is made current before the handler runs, because FGPDFs_Click reads it from
  // the grid. A click on row 0, the headings, leaves the current row as it was.
  connect(FGPDFs, &QTableWidget::cellClicked, this, [this](int fila, int) {
    if (fila >= 1) FGPDFs->setRow(fila);
    FGPDFs_Click();
  });
  connect(BOimprimirPDF, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOimprimirPDF_Click);
  connect(BOeliminarPDF, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOeliminarPDF_Click);
  connect(BOgruposPDF, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOgruposPDF_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOsalir_Click);
  connect(BOagregarPDF, &QPushButton::clicked, this, &FRdigitalizacionPDFs::BOagregarPDF_Click);
}

// The controls are matched by position, so their order here must follow the fields of
// CabeceraDeAlmacen.
CabeceraDeAlmacen FRdigitalizacionPDFs::cabecera() const {
  return {Frame3,      Frame5,          FrameRDA, Frame1, TXnombre, Label13,
          LBidSistema, LBnombreUsuario, LBlogin,  LBrda,  TXfecIng};
}

// The order matters: LlenaGrillaPDFs reads ficha_, set by the first call, and the album text,
// filled by the second.
void FRdigitalizacionPDFs::Form_Load() {
  ficha_ = LlenaCabecera(cabecera());
  SeccionPDFs();
  LlenaGrillaPDFs();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

// Closes the document and forgets its path together. CargaPDF sets the path only after a
// successful load, so a non-empty archivoMostrado_ means that there is a document to print.
void FRdigitalizacionPDFs::vaciaVisor() {
  documento_->close();
  archivoMostrado_.clear();
}

void FRdigitalizacionPDFs::SeccionPDFs() {
  vaciaVisor();
  LlenaAlbumes(CBtipoPDF, &PdfsBD::Albumes, QStringLiteral("grupo_de_pdfs"));
}

// Fills the grid for the patient and the chosen album, then selects the first row and shows its
// document. If the list helper answers false, nothing is selected or fetched.
void FRdigitalizacionPDFs::LlenaGrillaPDFs() {
  static const ListaDeArchivos lista{
      {QStringLiteral("Fecha de subida"), QStringLiteral("Grupo de PDFs"), QStringLiteral("Bytes"),
       QStringLiteral("Subida por:"), QStringLiteral("id Sistema"), QStringLiteral("PDF")},
      {0, 2000, 2100, 0, 2100, 0, 0},
      {QStringLiteral("fecha_pdf"), QStringLiteral("grupo_de_pdfs"), QStringLiteral("idpdf"),
       QStringLiteral("pdf")}};
  // Patient and album are copied before the query, so a repeated attempt asks for the same list
  // even if the controls change meanwhile.
  const qint64 ficha = ficha_;
  const QString album = CBtipoPDF->currentText();
  plat::Filas f;
  if (!LlenaListaDeArchivos(
          FGPDFs, lista, [&] { return PdfsBD::Lista(ficha, album); }, &f))
    return;
  // Row 0 holds the headings, so the first document is row 1.
  FGPDFs->setRow(1);
  MuestraPDFActivo();
  FGPDFs->setUpdatesEnabled(true);
}

// Empties the viewer before fetching, so a failed fetch leaves it blank rather than showing a
// document from the earlier list.
void FRdigitalizacionPDFs::MuestraPDFActivo() {
  vaciaVisor();
  filaActiva_ = FGPDFs->Row();
  // The grid is disabled and hidden while the document is fetched, so no click can change the row
  // until it is marked.
  FGPDFs->setEnabled(false);
  FGPDFs->hide();
  TraePDFSeleccionado();
  MarcaFilaActivaPDF();
  FGPDFs->setEnabled(true);
  FGPDFs->show();
}

void FRdigitalizacionPDFs::FGPDFs_Click() {
  FGPDFs->hide();
  if (FGPDFs->Rows() >= 2) {
    filaActiva_ = FGPDFs->Row();
    TraePDFSeleccionado();
    MarcaFilaActivaPDF();
  }
  FGPDFs->show();
}

// Looks up the file name by the row's id, brings the file from the store to a local copy and loads
// it. The command buttons are hidden meanwhile, and with no return in between they come back after
// a failure too.
void FRdigitalizacionPDFs::TraePDFSeleccionado() {
  FrameMandosPrincipales->hide();
  BOsalir->hide();
  BOver->hide();
  const qint64 id = NumeroInicial(FGPDFs->texto(filaActiva_, kColId));
  plat::Filas f;
  if (ConReintento([&] { f = PdfsBD::Detalle(id); }, Transaccion::Ninguna)) {
    // The row can be gone although the grid still lists it; the viewer is then emptied.
    if (f.vacia()) {
      vaciaVisor();
    } else {
      const QString nombre = f.texto(QStringLiteral("pdf"));
      const QString copia = CopiaDeVista(nombre);
      // The load happens only if the transfer succeeded, so a partial or stale copy is not opened
      // from here.
      if (TraeParaVer(UneRutaRemota(rutaPdfs(), nombre), nombre, copia)) CargaPDF(copia);
    }
  }
  FrameMandosPrincipales->show();
  BOsalir->show();
  BOver->show();
}

// Lets go of the previous document first, then records the path only if the new one opens. A file
// that fails to load therefore leaves the viewer empty and printing refused.
void FRdigitalizacionPDFs::CargaPDF(const QString& archivo) {
  vaciaVisor();
  // The copy is whole once the transfer has returned: it is read once, not polled.
  if (documento_->load(archivo) == QPdfDocument::Error::None) {
    archivoMostrado_ = archivo;
    // Page numbers start at 0, so this returns the view to the first page.
    AcroPDF1->pageNavigator()->jump(0, {});
  } else {
    // mid(4) drops the first four characters of the local copy's name, so the message shows the
    // rest.
    Dialogos::mensaje(
        QStringLiteral("No se pudo abrir el documento ") + QFileInfo(archivo).fileName().mid(4),
        QMessageBox::Ok, QMessageBox::Warning);
  }
}

void FRdigitalizacionPDFs::MarcaFilaActivaPDF() { MarcaFilaDeArchivo(FGPDFs, filaActiva_); }

// Clearing first matters when the chosen album gives no list: LlenaGrillaPDFs then stops early and
// would otherwise leave the previous document in view.
void FRdigitalizacionPDFs::BOver_Click() {
  vaciaVisor();
  BOrefreshPDFs_Click();
}

void FRdigitalizacionPDFs::BOrefreshPDFs_Click() {
  BOrefreshPDFs->setEnabled(false);
  LlenaGrillaPDFs();
  BOrefreshPDFs->setEnabled(true);
}

// Prints the document already loaded in the viewer, without fetching it again.
void FRdigitalizacionPDFs::BOimprimirPDF_Click() {
  if (archivoMostrado_.isEmpty()) {
    Dialogos::mensaje(QStringLiteral("No hay un documento activo para imprimir."));
    return;
  }
  // The output name replaces the copy's first four characters: a name of four characters followed
  // by "pdf_125.pdf" gives "impreso_pdf_125.pdf".
  const QString salida =
      QDir(sesion().parametros.gRutaTemporal)
          .filePath(QStringLiteral("impreso_") + QFileInfo(archivoMostrado_).fileName().mid(4));
  // There are three outcomes: an error is shown, a print that produced a file is handed on, and a
  // print without a file or one not carried out ends quietly.
  const plat::ResultadoImpresion r = plat::ImprimePdf(*documento_, salida, this);
  if (!r.error.isEmpty())
    Dialogos::mensaje(r.error, QMessageBox::Ok, QMessageBox::Warning);
  else if (r.impreso && !r.archivo.isEmpty())
    EntregaPdfImpreso(r.archivo);
}

// Deletes the row before the file, so an interruption cannot leave a row naming a missing file.
// The row must carry the active mark in column 0, which ties the deletion to the document the user
// selected.
void FRdigitalizacionPDFs::BOeliminarPDF_Click() {
  BOeliminarPDF->setEnabled(false);
  if (FGPDFs->Rows() == 1) {
    Dialogos::mensaje(QStringLiteral("No puedes eliminar porque NO existen PDFs !!!"));
  } else if (filaActiva_ >= 1 && filaActiva_ < FGPDFs->Rows() &&
             FGPDFs->texto(filaActiva_, 0) == kFilaActiva) {
    const qint64 id = NumeroInicial(FGPDFs->texto(filaActiva_, kColId));
    // Id and name are taken from the grid before the refresh below replaces its rows.
    const QString nombre = FGPDFs->texto(filaActiva_, kColPdf);
    bool eliminado = false;
    const bool hecho = ConReintento([&] {
      // eliminado is assigned on each attempt, so it reflects the last one. The log line shares
      // the deletion's database work and is written only if a row was removed.
      eliminado = PdfsBD::Elimina(id);
      if (eliminado) GrabaLogFicha(QStringLiteral("ELIMINA PDF ID ") + QString::number(id));
    });
    if (hecho && !eliminado) {
      // Another user's PDF: its row stays, so its file stays on the store too.
      Dialogos::mensaje(QStringLiteral("No se eliminó el PDF: solo quien lo guardó puede "
                                       "eliminarlo."),
                        QMessageBox::Ok, QMessageBox::Warning);
    } else if (hecho) {
      ActualizaEspacioUsado();
      vaciaVisor();
      BOrefreshPDFs_Click();
      BorraArchivoDeFila(UneRutaRemota(rutaPdfs(), nombre), nombre);
    }
  } else {
    Dialogos::mensaje(QStringLiteral(
        "Algo raro sucede, el PDF que intentas eliminar no está marcado como ACTIVO."));
  }
  BOeliminarPDF->setEnabled(true);
  BOrefreshPDFs_Click();
}

void FRdigitalizacionPDFs::BOgruposPDF_Click() {
  AbreFormulario(QStringLiteral("FRgruposPDFs"), QStringLiteral("FRgruposPDFs"));
}

void FRdigitalizacionPDFs::BOsalir_Click() { Unload(); }

// The album is required before the chooser opens because GrabaNuevoPDF files the document under
// that text.
void FRdigitalizacionPDFs::BOagregarPDF_Click() {
  if (CBtipoPDF->currentText().isEmpty()) {
    Dialogos::mensaje(
        QStringLiteral("Primero debes seleccionar un grupo de PDF's para que quede clasificado."));
    return;
  }
  MientrasProcesa(FrameMandosPrincipales, BOagregarPDF, QStringLiteral("Procesando ....."),
                  [this] { AgregaPDF(); });
}

// Chooses a file and turns it away early if it is missing or too big, before any copy is made. The
// list is refreshed only when the document was really stored.
void FRdigitalizacionPDFs::AgregaPDF() {
  const QString elegido = CommonDialog1 ? CommonDialog1(carpetaInicial()) : QString();
  if (elegido.isEmpty()) return;
  if (!QFileInfo::exists(elegido)) {
    Dialogos::mensaje(QStringLiteral("El archivo ya no existe !!!"));
    return;
  }
  QVariant maximo;
  if (!ConReintento([&] { maximo = PdfsBD::TamanoMaximo(); }, Transaccion::Ninguna)) return;
  const double kb = QFileInfo(elegido).size() / 1024.0;
  // A null maximum converts to 0, so any file that is not empty would then be refused.
  const double limite = maximo.toDouble() / 1024.0;
  // A file of exactly the limit passes. With a limit of 2097152 bytes, 2048 KB, one byte more
  // gives 2048.0009765625 and is refused; decimal keeps those digits so that the two figures in
  // the message differ.
  if (kb > limite) {
    Dialogos::mensaje(QStringLiteral("El archivo PDF mide ") + decimal(kb) +
                      QStringLiteral(" KiloBytes y excede el tamaño máximo de: ") +
                      decimal(limite) + QStringLiteral(" KiloBytes."));
    return;
  }
  if (GrabaNuevoPDF(elegido)) BOrefreshPDFs_Click();
}

// Copies the file, checks the copy, uploads it and then writes the row. The copy is what gets
// measured and sent, so a later change to the chosen file cannot affect what is stored.
bool FRdigitalizacionPDFs::GrabaNuevoPDF(const QString& elegido) {
  // Stays 0 unless this call succeeds, so an id from an earlier document is not taken for this
  // one.
  ultimoGrabado_ = 0;
  Sesion& s = sesion();
  // Commas are removed because the id becomes part of file names: "12,5" gives pdf_pass_125.pdf
  // locally and pdf_125.pdf on the store.
  const QString id = GeneraIdUnico().remove(QLatin1Char(','));
  const QString copia = QDir(s.parametros.gRutaTemporal)
                            .filePath(QStringLiteral("pdf_pass_") + id + QStringLiteral(".pdf"));
  // An existing copy counts as a failure, so another document's temporary file is neither
  // overwritten nor uploaded.
  if (QFileInfo::exists(copia) || !QFile::copy(elegido, copia)) {
    Dialogos::mensaje(QStringLiteral("No se pudo copiar el archivo a la carpeta temporal: ") +
                          QDir::toNativeSeparators(copia),
                      QMessageBox::Ok, QMessageBox::Warning);
    return false;
  }
  // The limit is read and applied again here because this method can be given a path that did not
  // go through AgregaPDF, and because the copy's size is the one recorded.
  QVariant maximo;
  if (!ConReintento([&] { maximo = PdfsBD::TamanoMaximo(); }, Transaccion::Ninguna)) return false;
  const qint64 bytes = QFileInfo(copia).size();
  const double kb = bytes / 1024.0;
  const double limite = maximo.toDouble() / 1024.0;
  if (kb > limite) {
    Dialogos::mensaje(QStringLiteral("El archivo mide ") + decimal(kb) +
                      QStringLiteral(" KiloBytes y excede el tamaño máximo de ") + decimal(limite) +
                      QStringLiteral(" KiloBytes."));
    return false;
  }
  const QString nombre = QStringLiteral("pdf_") + id + QStringLiteral(".pdf");
  const QString remoto = UneRutaRemota(rutaPdfs(), nombre);
  QString error;
  // The upload comes before the row, so a failure here needs no database cleanup.
  if (!SubeAlAlmacen(copia, remoto, &error)) {
    Dialogos::mensaje(
        QStringLiteral("No se pudo guardar el PDF en el servidor de archivos. ") + error,
        QMessageBox::Ok, QMessageBox::Warning);
    return false;
  }
  const QDateTime ahora = QDateTime::currentDateTime();
  const QTime hora(ahora.time().hour(), ahora.time().minute(), ahora.time().second());
  PdfsBD::NuevoPdf p;
  p.ficha = ficha_;
  p.grupo = CBtipoPDF->currentText();
  // The user's chosen day is joined to the current time in whole seconds; momento keeps the real
  // date and time of storing.
  p.fecha = QDateTime(TXfecIng->date(), hora);
  p.pdf = nombre;
  p.login = s.ingreso.gLogin;
  p.largo = bytes;
  p.origen = elegido;
  p.copiaLocal = copia;
  p.momento = ahora.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
  p.carpeta = rutaPdfs();
  qint64 nuevo = 0;
  // The row and its log line together: a retry after a reconnection writes neither twice.
  if (ConReintento([&] {
        nuevo = PdfsBD::Graba(p);
        GrabaLogFicha(QStringLiteral("GRABA PDF ID ") + QString::number(nuevo));
      })) {
    // Published only once the whole database step has succeeded, since nuevo may hold the id of an
    // attempt that was not kept.
    ultimoGrabado_ = nuevo;
    ActualizaEspacioUsado();
    return true;
  }
  // No row names the file: it does not stay on the store.
  if (!BorraDelAlmacen(remoto, &error))
    Dialogos::mensaje(
        QStringLiteral("No se pudo retirar del servidor de archivos el PDF no registrado ") +
            remoto + QStringLiteral(". ") + error,
        QMessageBox::Ok, QMessageBox::Warning);
  return false;
}

}  // namespace tv
