// Storage statistics: the bytes the logged-in professional's files take on the file store and
// his rows in the database, and their total.
#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Nombrado.h"
#include "shell/FRmenu.h"
#include "shell/FRmenuPanelesBD.h"

namespace tv {
namespace {

const QString kBytes = QStringLiteral(" Bytes");

// Format 'f' with no decimals keeps large sizes in plain digits instead of an exponent: 1610612736
// gives "1610612736 Bytes".
QString bytes(double n) { return QString::number(n, 'f', 0) + kBytes; }

// Gigabytes to two decimals, halves to the even digit, in the workstation's number format
// without trailing zeros ("1.5", not "1.50").
QString gigas(double totalBytes) {
  // Scaling by 100 before rounding and back after it keeps two decimals: 1610612736 bytes are 1.5
  // GB, then 150, then 1.5. A few megabytes or less round to 0.
  const double redondeado = std::nearbyint(totalBytes / 1024.0 / 1024.0 / 1024.0 * 100.0) / 100.0;
  QLocale local;
  local.setNumberOptions(QLocale::OmitGroupSeparator);
  return local.toString(redondeado, 'f', QLocale::FloatingPointShortest);
}

}  // namespace

// Needs FrameEspacio to have its QVBoxLayout already, since the cast is not checked. The detail
// labels are created here, so this must run before CalculaEspacioUsado writes to them.
void FRmenu::construyeEspacio() {
  FrameEspacio->setTitle(QStringLiteral("Uso de almacenamiento:"));
  auto* caja = static_cast<QVBoxLayout*>(FrameEspacio->layout());
  kit::marco(Frame1, QStringLiteral("Detalle:"));
  auto* detalle = new QGridLayout(Frame1);
  // Takes the label pointer by reference, so the new label is stored in the member that
  // CalculaEspacioUsado fills later.
  auto par = [&](int fila, const QString& titulo, QLabel*& valor, const QString& nombre) {
    detalle->addWidget(new QLabel(titulo), fila, 0);
    valor = plat::nombrado(new QLabel, nombre);
    detalle->addWidget(valor, fila, 1);
  };
  par(0, QStringLiteral("Fichas, consultas y login:"), LBbytesFichas,
      QStringLiteral("LBbytesFichas"));
  par(1, QStringLiteral("Respaldo de fichas:"), LBbytesRespaldos,
      QStringLiteral("LBbytesRespaldos"));
  par(2, QStringLiteral("PDFs:"), LBbytesPDFs, QStringLiteral("LBbytesPDFs"));
  par(3, QStringLiteral("Imágenes:"), LBbytesImagenes, QStringLiteral("LBbytesImagenes"));
  auto* total = new QHBoxLayout;
  total->addWidget(new QLabel(QStringLiteral("Total utilizado:")));
  total->addWidget(LBespacioUsado);
  total->addWidget(LBusadoEnGB);
  total->addStretch();
  BOrecalcularEspacio->setText(QStringLiteral("Recalcular espacio"));
  caja->addWidget(Frame1);
  caja->addLayout(total);
  caja->addWidget(BOrecalcularEspacio);
  // The window's eventFilter gives this link its hover look, recognising it by object name.
  BOrecalcularEspacio->installEventFilter(this);
  RestauraEstiloEnlaces();
  connect(BOrecalcularEspacio, &plat::Enlace::clicked, this, &FRmenu::BOrecalcularEspacio_Click);
}

void FRmenu::BOrecalcularEspacio_Click() {
  // Clears the old byte total first, so it does not pass for a new result if the reading fails.
  LBespacioUsado->clear();
  CalculaEspacioUsado();
}

// Serves both the link and completaPaneles after login. In the login case enviaPaneles has already
// sent both statements, so the arguments here must stay the same as there for those answers to be
// used.
void FRmenu::CalculaEspacioUsado() {
  ConReintento(
      [this] {
        gBytesUsados = 0;
        const int codigo = ValorEntero(LBcodigoProfesional->text());
        const int usuId = ValorEntero(LBusuID->text());
        const QString& login = sesion().ingreso.gLogin;
        const plat::Filas f = paneles::EspacioDeAdjuntos(codigo, login, usuId);
        // A null sum converts to 0, so a kind of file with nothing stored adds nothing.
        const double imagenes = f.valor(QStringLiteral("BYTES_USADOS_IMAGENES")).toDouble();
        const double pdfs = f.valor(QStringLiteral("BYTES_USADOS_PDFS")).toDouble();
        const double respaldos = f.valor(QStringLiteral("BYTES_USADOS_RESPALDOS")).toDouble();
        LBbytesImagenes->setText(bytes(imagenes));
        LBbytesPDFs->setText(bytes(pdfs));
        LBbytesRespaldos->setText(bytes(respaldos));
        gBytesUsados = imagenes + pdfs + respaldos;

        const double fichas = paneles::EspacioEnBaseDeDatos(codigo, login, usuId);
        LBbytesFichas->setText(bytes(fichas));
        // The database bytes join the file bytes only now: 3500 of files and 1500 of rows give
        // 5000, which both total labels then show.
        gBytesUsados += fichas;
        LBespacioUsado->setText(bytes(std::nearbyint(gBytesUsados)));
        LBusadoEnGB->setText(QStringLiteral("(") + gigas(gBytesUsados) + QStringLiteral(" GB)"));
      },
      Transaccion::Ninguna);
}

}  // namespace tv
