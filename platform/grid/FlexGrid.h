#pragma once
#include <QHash>
#include <QStringList>
#include <QTableWidget>

#include "platform/db/BaseDeDatos.h"

namespace plat {

// The program's grid: row 0 holds the titles and column 0 is the fixed column, both part of
// the grid's own cells and addressed like the rest; column widths are in twips and a width of
// 0 hides the column. Data rows start at 1. A width in twips is the column's least width: a
// column is never narrower than its title and its cells need.
// Whenever its content changes in a shown window, the window grows (as far as the screen
// allows) so that the grid shows its columns side by side and filasVisibles rows below its
// titles.
class FlexGrid : public QTableWidget {
  Q_OBJECT
  // Rows the window grows to show below the titles; 3 unless the window asks for more.
  Q_PROPERTY(int filasVisibles READ filasVisibles WRITE setFilasVisibles)
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  int Rows() const { return rowCount(); }
  int Cols() const { return columnCount(); }
  void setRows(int n);
  void setCols(int n);

  QString texto(int fila, int col) const;
  void setTexto(int fila, int col, const QString& t);
  // The alignment of a cell that holds a text.
  void setAlineacion(int fila, int col, Qt::Alignment a);
  // A cell's background colour; an empty cell is made for it where there is none.
  void setFondo(int fila, int col, const QColor& color);

  // Current row (0 when no data row is selected).
  int Row() const;
  void setRow(int fila);

  int filasVisibles() const { return filasVisibles_; }
  void setFilasVisibles(int n) { filasVisibles_ = n; }

  int ColWidth(int col) const;  // twips
  void setColWidth(int col, int twipsAncho);

  // The column that gives way (-1, the default: none). When the shown columns are wider than
  // the grid, it narrows (down to its designed width and its title) so that the columns read
  // side by side and its longer texts end in "…", instead of the grid scrolling sideways or
  // asking its window for more than the screen has.
  void setColumnaQueCede(int col);

  // Titles for columns 1..n (column 0 keeps its own title).
  void setTitulos(const QStringList& titulos);
  // Removes every data row, keeping the titles.
  void limpia();
  // Blanks every cell's text, keeping the rows, the columns and their look.
  void borraTextos();
  void agregaFila(const QStringList& celdas);  // cells from column 0

  // Bound mode: the rows of a query, result column k in grid column k + 1; the titles are the
  // column names unless titles are given.
  void llena(const Filas& filas, const QStringList& titulos = {});

  // Holds the grid's cells from painting while they are refilled, and paints them again however
  // the work ends. Only the cells' area is held: held as a whole, the grid painted its titles,
  // frame and scroll bars, and the window beneath them, again after every refill.
  class SinPintar {
   public:
    explicit SinPintar(FlexGrid* g);
    ~SinPintar();
    SinPintar(const SinPintar&) = delete;
    SinPintar& operator=(const SinPintar&) = delete;

   private:
    QWidget* celdas_;
    bool pintaba_;
  };

 signals:
  void filaCambiada(int fila);

 protected:
  // The viewport's: the column that gives way follows the room the grid has.
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void marcaFija(int fila, int col);
  void pintaLineas(const QRegion& region);
  // The fixed row's and column's look: not selectable, the button's colour, titles in bold.
  void pintaFija(QTableWidgetItem* it, int fila) const;
  // Runs a change of cells with the model's signals held, then tells the view once.
  template <typename Cambio>
  void sinAvisar(Cambio&& cambio);
  // The cell, made where there is none (with the text given, and the fixed look in row 0 and
  // column 0).
  QTableWidgetItem* celda(int fila, int col, const QString& texto = QString());
  // Each shown column gets at least what its title and cells need, once the changes of this
  // turn of the event loop are in.
  void pideAjusteDeAnchos();
  void ajustaAnchos();
  int anchoDeColumna(int col) const;
  // What the column's cells need, as the table view's own size hint for the column.
  int anchoDeCeldas(int col) const;
  void ajustaColumnaQueCede();

  QHash<int, int> anchosDeDiseno_;  // twips, by column
  bool ajustePendiente_ = false;
  int filasVisibles_ = 3;
  int columnaQueCede_ = -1;
};

}  // namespace plat
