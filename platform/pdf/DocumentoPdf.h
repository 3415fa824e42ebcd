#pragma once
#include <QIODevice>
#include <QString>

namespace plat {

// An HTML text to lay out as an A4 PDF with selectable text: 2 cm margins, a footer on every
// page (a left text and "Página i de n"), and no heading (h1 to h4) left alone at the foot of
// a page: it moves to the next page with the start of what follows it. A level-3 heading
// takes along everything up to the first line after the next level-4 heading, so a section's
// head stays whole.
struct DocumentoPdf {
  QString html;
  QString estilo;  // the default style sheet
  QString titulo;  // the PDF's title
  QString pie;     // the footer's left text
  QString fuente = QStringLiteral("DejaVu Sans");
  double puntos = 9.5;
};

// Writes the document into the open device. Answers the number of pages, 0 with the reason
// in *error when nothing could be written.
int escribeDocumentoPdf(QIODevice* destino, const DocumentoPdf& documento, QString* error);

}  // namespace plat
