/*
 * Lays HTML out in a QTextDocument measured in the PDF's own device pixels, then paints it page by
 * page with a footer. Fonts, style sheet, HTML, margins and page size must be in place before the
 * headings are checked, since that check reads final positions and adds page breaks. The page
 * total is taken after those breaks, because every footer prints it. A failed step ends the work
 * with 0 and a reason.
 */
#include "platform/pdf/DocumentoPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <cmath>

namespace plat {
namespace {

constexpr int kResolucion = 300;
// The document's own lengths are in pixels of 96 per inch; the layout scales them.
constexpr qreal kCentimetro = 96 / 2.54;
// The footer is painted straight in device pixels, so its centimetre is 300 / 2.54 = 118.1, while
// the document's 37.8 is scaled by 300 / 96 to the same length.
constexpr qreal kCentimetroImpreso = kResolucion / 2.54;

// One piece of the document's top level: a paragraph or a table.
struct Pieza {
  QTextBlock bloque;
  // Null for a paragraph; when set, bloque is left invalid.
  QTextFrame* marco = nullptr;
};

QList<Pieza> piezas(const QTextDocument& doc) {
  QList<Pieza> l;
  // Walks only the root frame's direct children, so a heading inside a table cell is not listed
  // and gets no page break of its own.
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (it.currentFrame())
      l.append({QTextBlock(), it.currentFrame()});
    else if (it.currentBlock().isValid())
      l.append({it.currentBlock(), nullptr});
  }
  return l;
}

// 0 stands for body text and tables, so a piece with a level above 0 has a valid bloque.
int nivel(const Pieza& p) { return p.marco ? 0 : p.bloque.blockFormat().headingLevel(); }

qreal arriba(QAbstractTextDocumentLayout* layout, const Pieza& p) {
  return p.marco ? layout->frameBoundingRect(p.marco).top()
                 : layout->blockBoundingRect(p.bloque).top();
}

// Where the first line of the piece ends.
qreal finPrimeraLinea(QAbstractTextDocumentLayout* layout, const Pieza& p, qreal linea) {
  // A table has no first line to ask for, so two lines of the default font stand in for its first
  // row and its padding.
  if (p.marco) return layout->frameBoundingRect(p.marco).top() + 2 * linea;
  const QRectF r = layout->blockBoundingRect(p.bloque);
  const QTextLayout* l = p.bloque.layout();
  // A line's position is relative to its block, hence the block's top is added; a block without
  // lines counts whole.
  return l && l->lineCount() > 0 ? r.top() + l->lineAt(0).y() + l->lineAt(0).height() : r.bottom();
}

// Where the group that a heading opens ends: the first line after it, or for a level-3
// heading the first line after its first level-4 heading.
int finDelGrupo(const QList<Pieza>& l, int i) {
  // Answers the index of the last piece to keep with heading i, which is l.size() when nothing
  // follows. For h3, p, h4, p with i = 0 the scan stops at the h4 (k = 2) and the answer is 3; for
  // h3, p, h3 it stays at 1.
  int j = i + 1;
  if (nivel(l[i]) == 3) {
    int k = j;
    while (k < l.size() && nivel(l[k]) != 4 && nivel(l[k]) != 3 && nivel(l[k]) != 2) ++k;
    if (k < l.size() && nivel(l[k]) == 4) j = k + 1;
  }
  return j;
}

void mantieneTitulosConSuTexto(QTextDocument& doc) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  const qreal alto = doc.pageSize().height();
  // Measured on the layout's device, so the height is in the same 300 per inch pixels as the
  // positions.
  const qreal linea = QFontMetricsF(doc.defaultFont(), layout->paintDevice()).height();
  const QList<Pieza> l = piezas(doc);
  for (int i = 0; i < l.size(); ++i) {
    if (nivel(l[i]) < 1 || nivel(l[i]) > 4) continue;
    const int j = finDelGrupo(l, i);
    if (j >= l.size()) continue;
    // Positions are read after the breaks placed before, so they are the final ones.
    const qreal desde = arriba(layout, l[i]);
    const qreal hasta = finPrimeraLinea(layout, l[j], linea);
    // A group taller than half a page is left where it falls, as moving it would leave too much of
    // the page blank.
    if (hasta - desde > alto / 2) continue;
    // Compares the pages of both ends. With a page height of 3508, a group from 3400 to 3600 gives
    // pages 0 and 1 and is moved; the - 1 keeps a line ending exactly at 3508 on page 0.
    if (std::floor(desde / alto) == std::floor((hasta - 1) / alto)) continue;
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Merging changes only the break policy and keeps the heading's other block formatting.
    QTextCursor(l[i].bloque).mergeBlockFormat(f);
  }
}

void dibujaPagina(QPainter& p, QTextDocument& doc, int i) {
  const QSizeF pagina = doc.pageSize();
  p.save();
  // The layout is one tall column of pages, so page i is shifted up to the painter's origin and
  // clipped to its own strip.
  p.translate(0, -i * pagina.height());
  QAbstractTextDocumentLayout::PaintContext ctx;
  ctx.clip = QRectF(0, i * pagina.height(), pagina.width(), pagina.height());
  // Text without a colour of its own takes the palette's, which would otherwise follow the
  // application's theme.
  ctx.palette.setColor(QPalette::Text, Qt::black);
  p.setClipRect(ctx.clip);
  doc.documentLayout()->draw(&p, ctx);
  p.restore();
}

void dibujaPie(QPainter& p, const QSizeF& pagina, const QString& pie, int i, int n) {
  // The strip runs from 1.7 to 0.9 cm above the paper's edge, inside the document's 2.5 cm bottom
  // margin, so it does not meet the text.
  const QRectF zona(2 * kCentimetroImpreso, pagina.height() - 1.7 * kCentimetroImpreso,
                    pagina.width() - 4 * kCentimetroImpreso, 0.8 * kCentimetroImpreso);
  const QString numero = QStringLiteral("Página %1 de %2").arg(i + 1).arg(n);
  const QFontMetricsF m(p.font(), p.device());
  p.setPen(QColor(80, 80, 80));
  p.drawLine(zona.topLeft(), zona.topRight());
  // The left text is cut to leave the page number's width plus 1 cm free, so the two never
  // overlap.
  p.drawText(zona, Qt::AlignLeft | Qt::AlignVCenter,
             m.elidedText(pie, Qt::ElideRight,
                          zona.width() - m.horizontalAdvance(numero) - kCentimetroImpreso));
  p.drawText(zona, Qt::AlignRight | Qt::AlignVCenter, numero);
}

}  // namespace

int escribeDocumentoPdf(QIODevice* destino, const DocumentoPdf& d, QString* error) {
  auto falla = [error](const QString& motivo) {
    if (error) *error = motivo;
    return 0;
  };
  if (!destino || !destino->isWritable())
    return falla(QStringLiteral("El destino del PDF no se puede escribir."));
  QPdfWriter pdf(destino);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  // The writer has no margins, so the painter's origin is the paper's corner; the margins come
  // from the root frame below.
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  pdf.setResolution(kResolucion);
  pdf.setTitle(d.titulo);
  pdf.setCreator(QStringLiteral("Tervalon"));

  QTextDocument doc;
  // Set before any measuring, so that fonts and lengths are laid out at the PDF's resolution and
  // not the screen's.
  doc.documentLayout()->setPaintDevice(&pdf);
  QFont letra(d.fuente);
  letra.setPointSizeF(d.puntos);
  // No ligatures: copied or searched text is the text that was written ("fi", not "ﬁ").
  letra.setStyleStrategy(QFont::PreferNoShaping);
  doc.setDefaultFont(letra);
  // Must precede setHtml: a default style sheet applies only to HTML set after it.
  doc.setDefaultStyleSheet(d.estilo);
  doc.setHtml(d.html);
  QTextFrameFormat marco = doc.rootFrame()->frameFormat();
  marco.setLeftMargin(2 * kCentimetro);
  marco.setRightMargin(2 * kCentimetro);
  marco.setTopMargin(2 * kCentimetro);
  marco.setBottomMargin(2.5 * kCentimetro);
  doc.rootFrame()->setFrameFormat(marco);
  doc.setPageSize(QSizeF(pdf.width(), pdf.height()));
  mantieneTitulosConSuTexto(doc);

  const int n = doc.pageCount();
  QPainter p;
  if (!p.begin(&pdf)) return falla(QStringLiteral("No se pudo empezar a escribir el PDF."));
  QFont letraPie(d.fuente);
  letraPie.setPointSizeF(7.5);
  letraPie.setStyleStrategy(QFont::PreferNoShaping);
  for (int i = 0; i < n; ++i) {
    // Beginning the painter already opens the first page.
    if (i > 0 && !pdf.newPage())
      return falla(QStringLiteral("No se pudo agregar una página al PDF."));
    dibujaPagina(p, doc, i);
    // dibujaPie measures and draws with the painter's current font.
    p.setFont(letraPie);
    dibujaPie(p, doc.pageSize(), d.pie, i, n);
  }
  if (!p.end()) return falla(QStringLiteral("No se pudo terminar el PDF."));
  return n;
}

}  // namespace plat
