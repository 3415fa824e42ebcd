/*
 * Edits a login's albums through two grids that run in parallel: the visible one takes the user's
 * changes, the hidden one keeps what was read. Nothing is stored while editing; BOok_Click
 * compares the grids row by row and turns the differences into deletions, insertions and renames.
 * The derived windows hand over their grids through arma and name the store window to reload
 * through recargaAlmacen. Row N of one grid must stay the same album as row N of the other, so
 * rows are added to both together and neither may be sorted on its own.
 */
#include "store/EditorDeAlbumes.h"

#include <QKeyEvent>
#include <QVBoxLayout>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"

namespace tv {
namespace {

const QString kSi = QStringLiteral("Sí");

}  // namespace

EditorDeAlbumes::EditorDeAlbumes(AlbumesBD::Tipo tipo, QWidget* parent)
    : plat::Ventana(parent), tipo_(tipo) {}

// Derived constructors call this from their bodies, because the grids are their members and do not
// exist yet while the base constructor runs.
void EditorDeAlbumes::arma(plat::FlexGrid* visible, plat::FlexGrid* oculta,
                           const QString& tituloNombre) {
  visible_ = visible;
  oculta_ = oculta;
  tituloNombre_ = tituloNombre;
  kit::marco(Frame2, QStringLiteral("Identificación del usuario:"));
  kit::enColumna(Frame2, {LBlogin, LBnombreUsuario});
  visible_->setToolTip(QStringLiteral("Doble click Edita  /  <Supr> para eliminar"));
  visible_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  oculta_->hide();
  // As a child of the viewport, the editor shares the coordinates that visualRect gives in
  // EditaCeldaGrupo.
  TXedicion->setParent(visible_->viewport());
  TXedicion->hide();
  kit::boton(BOnuevo, QStringLiteral("Nuevo"));
  kit::boton(BOok, QStringLiteral("Aceptar"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame2);
  v->addWidget(visible_, 1);
  v->addLayout(kit::filaDeBotones({BOnuevo, BOok, BOsalir}));
  resize(plat::twips(10000), plat::twips(7000));
  visible_->installEventFilter(this);
  TXedicion->installEventFilter(this);
  connect(visible_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int col) {
    if (fila < 1) return;
    visible_->setCurrentCell(fila, col);
    if (col == 1) EditaCeldaGrupo();
  });
  connect(BOnuevo, &QPushButton::clicked, this, &EditorDeAlbumes::BOnuevo_Click);
  connect(BOok, &QPushButton::clicked, this, &EditorDeAlbumes::BOok_Click);
  connect(BOsalir, &QPushButton::clicked, this, &EditorDeAlbumes::BOsalir_Click);
}

void EditorDeAlbumes::Form_Load() {
  LBlogin->setText(sesion().ingreso.gLogin);
  if (auto* ficha = plat::Ventanas::existente<FRfichaMedica2024>())
    LBnombreUsuario->setText(ficha->LBnombreUsuario->text());
  ArmaGrillas();
  LlenaGrillas();
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
}

void EditorDeAlbumes::ArmaGrillas() {
  for (plat::FlexGrid* g : {visible_, oculta_}) {
    g->setRows(1);
    g->setCols(3);
    g->setTexto(0, 0, QStringLiteral("ID"));
    g->setTitulos({tituloNombre_, QStringLiteral("ELIMINAR")});
    g->setColWidth(0, 0);
    g->setColWidth(1, 7000);
    g->setColWidth(2, 1200);
  }
}

void EditorDeAlbumes::LlenaGrillas() {
  const QString login = sesion().ingreso.gLogin;
  plat::Filas f;
  if (!ConReintento([&] { f = AlbumesBD::Lista(tipo_, login); }, Transaccion::Ninguna)) return;
  // The grids are emptied only after a successful reading, so a failed one leaves the rows in
  // place; both then receive the same rows in the same order.
  ArmaGrillas();
  for (int i = 0; i < f.size(); ++i)
    for (plat::FlexGrid* g : {visible_, oculta_})
      g->agregaFila({f.texto(i, QStringLiteral("id")), f.texto(i, QStringLiteral("nombre")), {}});
}

void EditorDeAlbumes::BOnuevo_Click() {
  // With no albums the last row is the title row; its text is not empty, so the first album can
  // still be added.
  const int ultima = visible_->Rows() - 1;
  // At most one unnamed row waits at the end.
  if (visible_->texto(ultima, 1).isEmpty()) return;
  for (plat::FlexGrid* g : {visible_, oculta_}) {
    g->agregaFila({QString(), QString(), QString()});
    g->setCurrentCell(g->Rows() - 1, 1);
  }
  // The new row is there to be named: its editor opens at once.
  EditaCeldaGrupo();
}

void EditorDeAlbumes::EditaCeldaGrupo() {
  const int fila = visible_->currentRow();
  if (fila < 1 || visible_->currentColumn() != 1) return;
  TXedicion->setText(visible_->texto(fila, 1));
  // Over the cell as it lies now, also on a scrolled grid.
  TXedicion->setGeometry(visible_->visualRect(visible_->model()->index(fila, 1)));
  TXedicion->show();
  TXedicion->setFocus();
}

// With five rows counting the titles, Enter on row 2 stores the name and opens row 3; on row 4,
// the last, the editor closes and the focus returns to the grid.
void EditorDeAlbumes::TXedicion_Enter() {
  const int fila = visible_->currentRow();
  if (fila >= 1) visible_->setTexto(fila, visible_->currentColumn(), TXedicion->text());
  TXedicion->clear();
  TXedicion->hide();
  if (visible_->currentColumn() == 1 && fila < visible_->Rows() - 1) {
    visible_->setCurrentCell(fila + 1, 1);
    EditaCeldaGrupo();
  } else {
    visible_->setFocus();
  }
}

void EditorDeAlbumes::FGgrupos_Suprimir() {
  const int fila = visible_->currentRow();
  if (fila < 1) return;
  visible_->setColWidth(2, 1200);
  // Pressing Delete again clears the mark. The album itself is deleted in BOok_Click, if it holds
  // no files.
  visible_->setTexto(fila, 2, visible_->texto(fila, 2).isEmpty() ? kSi : QString());
}

// Returning true consumes the key. Delete is caught in the grid alone, so within the editor it
// still erases characters.
bool EditorDeAlbumes::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (o == TXedicion && enter) {
      TXedicion_Enter();
      return true;
    }
    if (o == visible_ && enter) {
      if (visible_->currentColumn() == 1) EditaCeldaGrupo();
      return true;
    }
    if (o == visible_ && tecla == Qt::Key_Delete) {
      FGgrupos_Suprimir();
      return true;
    }
  }
  return plat::Ventana::eventFilter(o, e);
}

QString EditorDeAlbumes::mensajeRefusa(bool renombrar, const QString& nombre,
                                       qint64 cantidad) const {
  if (renombrar)
    return QStringLiteral("No es posible alterar el Album de imágenes ") + nombre +
           QStringLiteral(" porque tiene ") + QString::number(cantidad) +
           QStringLiteral(" imágen(es) asociada(s).");
  return QStringLiteral("No es posible eliminar el Album ") + nombre +
         QStringLiteral(" porque tiene ") + QString::number(cantidad) +
         QStringLiteral(" imágen(es) asociada(s)");
}

QString EditorDeAlbumes::mensajeChoque(const QString& nombre) const {
  return (tipo_ == AlbumesBD::Tipo::Imagenes ? QStringLiteral("Ya existe un Album de imágenes ")
                                             : QStringLiteral("Ya existe un Album de PDF's ")) +
         nombre + QStringLiteral(" el cambio no se hará ");
}

void EditorDeAlbumes::BOok_Click() {
  BOok->setEnabled(false);
  const QString login = sesion().ingreso.gLogin;
  QStringList avisos;
  // Every row in one transaction: a failure leaves the albums as they were, and a retry after
  // a reconnection starts from the same rows.
  const bool hecho = ConReintento([&] {
    // A retry runs this whole block again; without the clearing, the notices of the broken attempt
    // would show twice.
    avisos.clear();
    for (int i = 1; i < visible_->Rows(); ++i) {
      const QString guardado = oculta_->texto(i, 1);
      const QString nuevo = visible_->texto(i, 1);
      const qint64 id = NumeroInicial(oculta_->texto(i, 0));
      // An empty stored id is what tells a row added in this visit; the number in id is not used
      // for such a row.
      const bool agregada = oculta_->texto(i, 0).isEmpty();
      // The mark is tested before the name: a row both renamed and marked is deleted, and its
      // files are counted under the stored name.
      if (visible_->texto(i, 2) == kSi) {
        if (agregada) continue;  // added and dropped in the same visit: nothing stored
        const qint64 n = AlbumesBD::Archivos(tipo_, guardado, login);
        if (n > 0)
          avisos << mensajeRefusa(false, guardado, n);
        else
          AlbumesBD::Elimina(tipo_, id);
      } else if (nuevo != guardado) {
        // A new row left unnamed does not get here, since both its texts are empty. A stored album
        // is renamed only when no file belongs to its old name.
        if (!agregada) {
          const qint64 n = AlbumesBD::Archivos(tipo_, guardado, login);
          if (n > 0) {
            avisos << mensajeRefusa(true, guardado, n);
            continue;
          }
        }
        // Rows apply top to bottom: with A renamed to B in row 1 and B to C in row 2, the first is
        // refused because B still exists at that point.
        if (AlbumesBD::Existe(tipo_, nuevo, login))
          avisos << mensajeChoque(nuevo);
        else if (agregada)
          AlbumesBD::Inserta(tipo_, login, nuevo);
        else
          AlbumesBD::Renombra(tipo_, id, nuevo);
      }
    }
  });
  if (!hecho) {
    BOok->setEnabled(true);
    return;
  }
  // Notices wait until the transaction is over, so no message box holds it open. A refused row
  // does not stop the others.
  for (const QString& a : avisos) plat::Dialogos::mensaje(a);
  recargaAlmacen();
  Unload();
}

void EditorDeAlbumes::BOsalir_Click() { Unload(); }

FRgruposImagenes::FRgruposImagenes(QWidget* parent)
    : EditorDeAlbumes(AlbumesBD::Tipo::Imagenes, parent) {
  setWindowTitle(QStringLiteral("ALBUMES DE IMÁGENES"));
  arma(FGgruposImagenes, FGgruposImagenesI, QStringLiteral("NOMBRE DEL ALBUM DE IMÁGENES"));
}

void FRgruposImagenes::recargaAlmacen() {
  // Without an open store window there is nothing to reload.
  if (auto* w = plat::Ventanas::existente<FRdigitalizacionImagenes>()) w->SeccionImagenes();
}

FRgruposPDFs::FRgruposPDFs(QWidget* parent) : EditorDeAlbumes(AlbumesBD::Tipo::Pdfs, parent) {
  setWindowTitle(QStringLiteral("Album de archivos PDF"));
  arma(FGgruposPDFs, FGgruposPDFsI, QStringLiteral("NOMBRE DEL ALBUM DE PDFS"));
}

void FRgruposPDFs::recargaAlmacen() {
  if (auto* w = plat::Ventanas::existente<FRdigitalizacionPDFs>()) w->SeccionPDFs();
}

}  // namespace tv
