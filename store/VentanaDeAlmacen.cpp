/*
 * Builds and fills the parts common to the store windows, working on controls that each window
 * owns and passes in. A window lays out its heading with ArmaCabecera, stacks it with
 * ApilaVentanaDeAlmacen and fills it with LlenaCabecera. Database reads go through ConReintento,
 * whose false answer ends the filling early. File transfers report their failures to the user
 * here, so callers need no message of their own.
 */
#include "store/VentanaDeAlmacen.h"

#include "comunes/Conexion.h"
#include "comunes/Controles.h"
#include "comunes/FechasGuardables.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/Almacen.h"

namespace tv {
namespace {

using plat::Dialogos;

const QColor kColorCelda(237, 30, 121);
const QColor kColorActiva(192, 192, 255);

}  // namespace

// Outside the unnamed namespace because the header declares it extern; inside, other files could
// not link to it.
const QString kFilaActiva = QStringLiteral("ACTIVO");

QHBoxLayout* ArmaCabecera(const CabeceraDeAlmacen& c) {
  kit::marco(c.Frame3, QStringLiteral("Nombre del Paciente:"));
  kit::etiqueta(c.Label13, QStringLiteral("Ficha:"));
  c.TXnombre->setReadOnly(true);
  kit::enFila(c.Frame3, {c.TXnombre, c.Label13, c.LBidSistema});
  kit::marco(c.Frame5, QStringLiteral("Usuario:"));
  kit::enColumna(c.Frame5, {c.LBnombreUsuario, c.LBlogin});
  kit::marco(c.FrameRDA, QStringLiteral("Antecedentes Red de atención:"));
  kit::enFila(c.FrameRDA, {c.LBrda});
  kit::marco(c.Frame1, QStringLiteral("Fecha ingreso:"));
  fechaGuardable(kit::fecha(c.TXfecIng));
  kit::enFila(c.Frame1, {c.TXfecIng});
  auto* arriba = new QHBoxLayout;
  for (QWidget* w : {c.Frame3, c.Frame5, c.FrameRDA, c.Frame1}) arriba->addWidget(w);
  // Index 0 is Frame3, the patient's name; the other frames have no stretch, so spare width goes
  // first to it.
  arriba->setStretch(0, 2);
  return arriba;
}

void ApilaVentanaDeAlmacen(QWidget* ventana, QLayout* arriba, QLayout* medio, QLayout* abajo) {
  auto* v = new QVBoxLayout(ventana);
  v->addLayout(arriba);
  // The middle row alone has a stretch factor, so it takes the extra height when the window grows.
  v->addLayout(medio, 1);
  v->addLayout(abajo);
  ventana->resize(plat::twips(18500), plat::twips(10000));
}

qint64 LlenaCabecera(const CabeceraDeAlmacen& c) {
  c.LBlogin->setText(sesion().ingreso.gLogin);
  c.TXfecIng->setDate(QDate::currentDate());
  // The patient is copied from the open record window's controls, not read from the database.
  // Without that window these fields keep what they had and the answer is 0.
  if (auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>()) {
    c.LBnombreUsuario->setText(ficha->LBnombreUsuario->text());
    c.TXnombre->setText(ficha->TXnombre->text());
    c.LBrda->setText(ficha->LBrda->text());
    c.LBidSistema->setText(FRfichaMedica2024::TextoFicha(ficha->NumeroFicha()));
    return ficha->NumeroFicha();
  }
  return 0;
}

void LlenaAlbumes(QComboBox* combo, const std::function<plat::Filas(const QString&)>& albumes,
                  const QString& columna) {
  const QString login = sesion().ingreso.gLogin;
  plat::Filas f;
  combo->clear();
  // Added before the reading, so a failed one still leaves this choice. After a good reading it
  // stays selected at index 0 ahead of the albums; with no albums the index becomes -1.
  combo->addItem(QString());
  if (!ConReintento([&] { f = albumes(login); }, Transaccion::Ninguna)) return;
  for (int i = 0; i < f.size(); ++i) combo->addItem(f.texto(i, columna));
  combo->setCurrentIndex(f.vacia() ? -1 : 0);
}

bool LlenaListaDeArchivos(plat::FlexGrid* g, const ListaDeArchivos& lista,
                          const std::function<plat::Filas()>& lee, plat::Filas* filas) {
  if (!ConReintento([&] { *filas = lee(); }, Transaccion::Ninguna)) return false;
  // Row 0 holds the titles, so this drops the previous files. When nothing was read the list ends
  // with titles alone, and the return comes before painting is turned off.
  g->setRows(1);
  g->setCols(int(lista.anchos.size()));
  g->setTitulos(lista.titulos);
  for (int c = 0; c < lista.anchos.size(); ++c) g->setColWidth(c, lista.anchos[c]);
  if (filas->vacia()) return false;
  g->setUpdatesEnabled(false);
  LlenaFilasDeArchivos(g, *filas, lista.campos);
  return true;
}

bool TraeParaVer(const QString& rutaRemota, const QString& nombre, const QString& copia) {
  QString error;
  // A missing file gets a plain message; a failed transfer gets a warning that adds the store's
  // error text. Both end in false.
  switch (TraeDelAlmacen(rutaRemota, copia, &error)) {
    case Traida::Lista:
      return true;
    case Traida::Falta:
      Dialogos::mensaje(QStringLiteral("Falta el archivo ") + nombre);
      break;
    case Traida::Fallo:
      Dialogos::mensaje(QStringLiteral("No se pudo traer el archivo ") + nombre +
                            QStringLiteral(" del servidor de archivos. ") + error,
                        QMessageBox::Ok, QMessageBox::Warning);
      break;
  }
  return false;
}

void BorraArchivoDeFila(const QString& rutaRemota, const QString& nombre) {
  QString error;
  if (!BorraDelAlmacen(rutaRemota, &error))
    Dialogos::mensaje(QStringLiteral("No se pudo eliminar el archivo ") + nombre +
                          QStringLiteral(" del servidor de archivos. ") + error,
                      QMessageBox::Ok, QMessageBox::Warning);
}

// The frame and the button are turned back on once paso has returned. The title is then left
// empty, not restored to its earlier text.
void MientrasProcesa(QGroupBox* mandos, QPushButton* boton, const QString& aviso,
                     const std::function<void()>& paso) {
  mandos->setTitle(aviso);
  mandos->setEnabled(false);
  boton->setEnabled(false);
  paso();
  boton->setEnabled(true);
  mandos->setTitle(QString());
  mandos->setEnabled(true);
}

// Clears the mark from all file rows before setting the new one, so at most one row is marked.
// With 4 rows, titles included, fila 2 leaves rows 1 and 3 plain, while fila 0 or 4 just clears.
// Turning updates on at the end also resumes the painting that LlenaListaDeArchivos left off.
void MarcaFilaDeArchivo(plat::FlexGrid* g, int fila) {
  if (g->Rows() < 2) return;
  g->setUpdatesEnabled(false);
  for (int f = 1; f < g->Rows(); ++f) {
    g->setTexto(f, 0, QString());
    for (int c = 0; c < g->Cols(); ++c)
      if (auto* it = g->item(f, c)) it->setBackground(kColorCelda);
  }
  if (fila >= 1 && fila < g->Rows()) {
    g->setTexto(fila, 0, kFilaActiva);
    for (int c = 0; c < g->Cols(); ++c)
      if (auto* it = g->item(fila, c)) it->setBackground(kColorActiva);
    g->setRow(fila);
  }
  g->setUpdatesEnabled(true);
}

}  // namespace tv
