#pragma once
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "platform/db/BaseDeDatos.h"
#include "platform/grid/FlexGrid.h"
#include "store/Almacen.h"

namespace tv {

// What the image and PDF store windows share on screen: the patient heading, the album filter
// and the marking of the shown row. Each window keeps its own controls; these take them.

// The heading controls both windows carry under the same names.
struct CabeceraDeAlmacen {
  QGroupBox *Frame3, *Frame5, *FrameRDA, *Frame1;
  QLineEdit* TXnombre;
  QLabel *Label13, *LBidSistema, *LBnombreUsuario, *LBlogin, *LBrda;
  QDateEdit* TXfecIng;
};
// Titles and lays out the heading frames; answers the row that holds them, for the window's
// own layout.
QHBoxLayout* ArmaCabecera(const CabeceraDeAlmacen& c);
// Stacks the heading, the middle and the bottom row of a store window and gives it its size.
void ApilaVentanaDeAlmacen(QWidget* ventana, QLayout* arriba, QLayout* medio, QLayout* abajo);
// The login, today as the filing date, and the patient as the open record shows it; answers
// the record's number (0 without a record), which the window keeps to work on.
qint64 LlenaCabecera(const CabeceraDeAlmacen& c);

// Fills the album filter with an empty choice and the login's albums (named in `columna`),
// the first of them chosen; left with the empty choice alone when the reading failed.
void LlenaAlbumes(QComboBox* combo, const std::function<plat::Filas(const QString&)>& albumes,
                  const QString& columna);

// How a window lists its files: titles from column 1, every column's width in twips, and the
// row columns of the shared list columns.
struct ListaDeArchivos {
  QStringList titulos;
  QList<int> anchos;
  CamposDeArchivo campos;
};
// Reads the rows with `lee`; once read, sizes the list for them and fills the shared columns.
// False when the reading failed (the list left as it was) or there are no rows. When true the
// list's painting stays off for the caller's own columns; the caller turns it on again.
bool LlenaListaDeArchivos(plat::FlexGrid* g, const ListaDeArchivos& lista,
                          const std::function<plat::Filas()>& lee, plat::Filas* filas);

// Fetches a stored file into its viewing copy; true when it came, otherwise the reason shown.
bool TraeParaVer(const QString& rutaRemota, const QString& nombre, const QString& copia);

// Removes the stored file of a row just deleted; a failure is shown, naming the file.
void BorraArchivoDeFila(const QString& rutaRemota, const QString& nombre);

// While `paso` runs, the main buttons' frame says `aviso` and it and `boton` are off.
void MientrasProcesa(QGroupBox* mandos, QPushButton* boton, const QString& aviso,
                     const std::function<void()>& paso);

// The mark of the shown row: its column 0 and colour; the other rows plain. No mark without
// rows or with `fila` out of them.
extern const QString kFilaActiva;
void MarcaFilaDeArchivo(plat::FlexGrid* g, int fila);

}  // namespace tv
