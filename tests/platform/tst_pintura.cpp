// The program's painting set-up draws the same pixels as the platform's style: a group box
// drawn in strips, with opaque controls inside it leaving holes in what it paints, as the
// record's coloured labels do.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPixmapCache>
#include <QStyle>
#include <QtTest>

#include "platform/windows/Pintura.h"

class TstPintura : public QObject {
  Q_OBJECT
 private slots:
  void mismosPixelesQueElEstiloDeLaPlataforma();
};

namespace {

struct Caja {
  QString titulo;
  bool marcable;
  QSize tamano;
  QPoint donde = {3, 5};
};

QImage pinta(const Caja& c) {
  QWidget ventana;
  auto* caja = new QGroupBox(c.titulo, &ventana);
  caja->setCheckable(c.marcable);
  caja->setGeometry(QRect(c.donde, c.tamano));
  for (int i = 0; i < 12; ++i) {
    auto* l = new QLabel(QStringLiteral("Etiqueta %1").arg(i), caja);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 200));
    l->setPalette(p);
    l->setGeometry(8 + (i % 3) * 130, 24 + (i / 3) * 37, 120, 22);
  }
  ventana.resize(c.tamano + QSize(10, 14) + QSize(c.donde.x(), c.donde.y()));
  return ventana.grab().toImage();
}

}  // namespace

void TstPintura::mismosPixelesQueElEstiloDeLaPlataforma() {
  QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
  // Taller and shorter than a strip's rows, heights that end mid-strip, with and without title
  // and check mark (they move the frame down); a frame drawn once for its size serves a box of
  // that size elsewhere, and one of that size whose title moves its frame gets its own.
  const QList<Caja> cajas = {{QStringLiteral("Identificación"), false, {420, 361}},
                             {QString(), false, {400, 200}},
                             {QStringLiteral("Con marca"), true, {390, 97}},
                             {QStringLiteral("Baja"), false, {300, 60}},
                             {QStringLiteral("Otra"), false, {420, 361}, {17, 40}},
                             {QString(), false, {420, 361}, {17, 40}}};
  QList<QImage> antes;
  for (const Caja& c : cajas) antes << pinta(c);
  plat::PreparaPintura();
  QVERIFY(QApplication::style()->inherits("QProxyStyle"));
  for (qsizetype i = 0; i < cajas.size(); ++i) {
    const QImage despues = pinta(cajas[i]);
    QCOMPARE(despues.size(), antes[i].size());
    QVERIFY2(despues == antes[i], qPrintable(QStringLiteral("caja %1").arg(i)));
  }
  // Frames too big for the pixmap cache to keep are drawn as before, with the same pixels.
  QPixmapCache::clear();
  const int limite = QPixmapCache::cacheLimit();
  QPixmapCache::setCacheLimit(1);
  for (qsizetype i = 0; i < cajas.size(); ++i)
    QVERIFY2(pinta(cajas[i]) == antes[i], qPrintable(QStringLiteral("sin caché, caja %1").arg(i)));
  QPixmapCache::setCacheLimit(limite);
}

QTEST_MAIN(TstPintura)
#include "tst_pintura.moc"
