// The album editors: a batch of new, renamed and deleted albums applied by "Aceptar", the
// refusals for albums that hold files and for names taken, and "Salir" storing nothing.
#include <QTemporaryDir>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "store/EditorDeAlbumes.h"
#include "store/FRdigitalizacionImagenes.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;

namespace {

QStringList albumes(BaseDePrueba& base, const QString& tabla, const QString& columna) {
  QStringList r;
  QSqlQuery q(base.conexion());
  q.exec(QStringLiteral("SELECT %1 FROM %2 WHERE login = 'medico@demo.cl' ORDER BY 1")
             .arg(columna, tabla));
  while (q.next()) r << q.value(0).toString();
  return r;
}

int fila(plat::FlexGrid* g, const QString& nombre) {
  for (int i = 1; i < g->Rows(); ++i)
    if (g->texto(i, 1) == nombre) return i;
  return -1;
}

// Types a name into the current row's name cell, confirmed with Enter.
void escribe(tv::EditorDeAlbumes* w, plat::FlexGrid* g, int f, const QString& nombre) {
  g->setCurrentCell(f, 1);
  w->EditaCeldaGrupo();
  QVERIFY(w->TXedicion->isVisible() || !w->isVisible());
  w->TXedicion->setText(nombre);
  QTest::keyClick(w->TXedicion, Qt::Key_Return);
}

}  // namespace

class TstAlbumes : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void lotesDeImagenes();
  void pdfsChoqueYFilasNuevas();

 private:
  QTemporaryDir tmp_;
};

void TstAlbumes::lotesDeImagenes() {
  BaseDePrueba base;
  almacen_prueba::preparaDoctor(base, tmp_.path());
  base.sql(
      QStringLiteral("INSERT INTO grupos_imagenes (login, grupo_de_imagenes) VALUES "
                     "('medico@demo.cl', 'Con foto'), ('medico@demo.cl', 'Piel'), "
                     "('medico@demo.cl', 'Vacío')"));
  // The store open under the editor (before the image, which it would try to show).
  auto* almacen = plat::Ventanas::de<tv::FRdigitalizacionImagenes>();
  base.sql(QStringLiteral("INSERT INTO detalle_imagenes (ficha_paciente, grupo_de_imagenes, "
                          "fecha_imagen, imagen, login, largo) VALUES (?, 'Con foto', now(), "
                          "'imagen_1.jpg', 'medico@demo.cl', 10)"),
           {almacen_prueba::fichaDe(base, 9876543)});
  DialogosGuionados dialogos;
  QCOMPARE(almacen->CBtipoImagen->count(), 4);
  auto* w = plat::Ventanas::de<tv::FRgruposImagenes>();
  auto* g = w->FGgruposImagenes;
  QCOMPARE(g->Rows(), 4);

  // A new album, a renamed one, one marked for deletion and one that holds an image.
  w->BOnuevo_Click();
  w->BOnuevo_Click();  // one unnamed row at most
  QCOMPARE(g->Rows(), 5);
  escribe(w, g, 4, QStringLiteral("Radiografías"));
  escribe(w, g, fila(g, QStringLiteral("Piel")), QStringLiteral("Dermatología"));
  g->setCurrentCell(fila(g, QStringLiteral("Vacío")), 1);
  QTest::keyClick(g, Qt::Key_Delete);
  g->setCurrentCell(fila(g, QStringLiteral("Con foto")), 1);
  QTest::keyClick(g, Qt::Key_Delete);
  QTest::keyClick(g, Qt::Key_Delete);
  QCOMPARE(g->texto(fila(g, QStringLiteral("Con foto")), 2), QString());
  QTest::keyClick(g, Qt::Key_Delete);
  QCOMPARE(g->texto(fila(g, QStringLiteral("Con foto")), 2), QStringLiteral("Sí"));
  // A name typed but not confirmed is not taken.
  g->setCurrentCell(fila(g, QStringLiteral("Dermatología")), 1);
  w->EditaCeldaGrupo();
  w->TXedicion->setText(QStringLiteral("no confirmado"));
  QCOMPARE(
      albumes(base, QStringLiteral("grupos_imagenes"), QStringLiteral("grupo_de_imagenes")).size(),
      3);  // nothing stored before "Aceptar"

  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral(
               "No es posible eliminar el Album Con foto porque tiene 1 imágen(es) asociada(s)")});
  QCOMPARE(albumes(base, QStringLiteral("grupos_imagenes"), QStringLiteral("grupo_de_imagenes")),
           (QStringList{QStringLiteral("Con foto"), QStringLiteral("Dermatología"),
                        QStringLiteral("Radiografías")}));
  QVERIFY(!plat::Ventanas::cargada<tv::FRgruposImagenes>());
  QCOMPARE(almacen->CBtipoImagen->count(), 4);  // the store read its albums again
  QCOMPARE(almacen->CBtipoImagen->itemText(3), QStringLiteral("Radiografías"));

  // Renaming the album with an image is refused; "Salir" stores nothing.
  dialogos.limpia();
  w = plat::Ventanas::de<tv::FRgruposImagenes>();
  g = w->FGgruposImagenes;
  escribe(w, g, fila(g, QStringLiteral("Con foto")), QStringLiteral("Otro nombre"));
  w->BOok_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No es posible alterar el Album de imágenes Con foto porque "
                                      "tiene 1 imágen(es) asociada(s).")});
  w = plat::Ventanas::de<tv::FRgruposImagenes>();
  w->BOnuevo_Click();
  escribe(w, w->FGgruposImagenes, w->FGgruposImagenes->Rows() - 1, QStringLiteral("Nuevo"));
  w->BOsalir_Click();
  QCOMPARE(
      albumes(base, QStringLiteral("grupos_imagenes"), QStringLiteral("grupo_de_imagenes")).size(),
      3);
}

void TstAlbumes::pdfsChoqueYFilasNuevas() {
  BaseDePrueba base;
  almacen_prueba::preparaDoctor(base, tmp_.path());
  base.sql(
      QStringLiteral("INSERT INTO grupos_pdfs (login, grupo_de_pdfs) VALUES "
                     "('medico@demo.cl', 'Exámenes'), ('medico@demo.cl', 'Informes')"));
  DialogosGuionados dialogos;
  auto* w = plat::Ventanas::de<tv::FRgruposPDFs>();
  auto* g = w->FGgruposPDFs;
  escribe(w, g, fila(g, QStringLiteral("Informes")), QStringLiteral("Exámenes"));
  // Added and marked in the same visit: nothing is stored for it.
  w->BOnuevo_Click();
  escribe(w, g, g->Rows() - 1, QStringLiteral("Efímero"));
  QTest::keyClick(g, Qt::Key_Delete);
  w->BOnuevo_Click();
  escribe(w, g, g->Rows() - 1, QStringLiteral("Ecografías"));
  w->BOok_Click();
  QCOMPARE(
      dialogos.textos(),
      QStringList{QStringLiteral("Ya existe un Album de PDF's Exámenes el cambio no se hará ")});
  QCOMPARE(albumes(base, QStringLiteral("grupos_pdfs"), QStringLiteral("grupo_de_pdfs")),
           (QStringList{QStringLiteral("Ecografías"), QStringLiteral("Exámenes"),
                        QStringLiteral("Informes")}));
}

QTEST_MAIN(TstAlbumes)
#include "tst_albumes.moc"
