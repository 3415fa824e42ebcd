// The image store: images stored through the real FTP server and through file://, the row
// written only for a file the store holds, a page scanned from SANE's test device, the note,
// the edit check's re-upload and the deletion of row and file.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRexploraFotoPerfil.h"
#include "store/FRexploraImagenes.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"

using namespace prueba;
using almacen_prueba::Almacen;
using almacen_prueba::Destino;

// addColumn and QFETCH carry the value in a QVariant, which needs the type declared. The macro
// must stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(almacen_prueba::Destino)

namespace {

// The 320 x 200 size is what later checks look for in the window and in the patient's record. The
// data is JPEG whatever the name's extension, so "d.png" also holds a JPEG. Answers the full path,
// ready for GrabaNuevaImagen.
QString fotoDePrueba(const QString& carpeta, const QString& nombre, QColor color) {
  QImage img(320, 200, QImage::Format_RGB32);
  img.fill(color);
  const QString ruta = QDir(carpeta).filePath(nombre);
  img.save(ruta, "JPG");
  return ruta;
}

int cuenta(BaseDePrueba& base, const QString& sql, const QVariantList& p = {}) {
  return base.valor(sql, p).toInt();
}

// Call it after preparaDoctor, which connects the program and opens the record. The albums go in
// before the window is created so that its list already has them, and the chosen album is the one
// a new image is stored under.
tv::FRdigitalizacionImagenes* abreAlmacen(BaseDePrueba& base) {
  base.sql(
      QStringLiteral("INSERT INTO grupos_imagenes (login, grupo_de_imagenes) VALUES "
                     "('medico@demo.cl', 'Radiografías'), ('medico@demo.cl', 'Piel')"));
  auto* w = plat::Ventanas::de<tv::FRdigitalizacionImagenes>();
  w->CBtipoImagen->setCurrentText(QStringLiteral("Radiografías"));
  return w;
}

}  // namespace

class TstAlmacenImagenes : public QObject {
  Q_OBJECT
 private slots:
  void init() { reiniciaPrograma(); }
  void guardaFilaYArchivo_data();
  void guardaFilaYArchivo();
  void subidaRechazadaNoDejaFila();
  void escaneaDelDispositivoDePrueba();
  void notaEdicionYEliminacion();
  void exploradorGuardaVariosConUnaNota();
  void fotoDePerfilSeGuardaConLaFicha();
  void paintAbreElEditorDeLaConfiguracion();

 private:
  // One folder for the whole run: preparaDoctor sets it as the program's temporary folder, so
  // local copies of stored images land beside the source photos. The copies start with "tmp_",
  // which keeps the two apart.
  QTemporaryDir tmp_;
};

// QtTest pairs this with the test by its name and runs the test once per row, with init() before
// each run.
void TstAlmacenImagenes::guardaFilaYArchivo_data() {
  QTest::addColumn<Destino>("destino");
  QTest::newRow("ftp") << Destino::Ftp;
  QTest::newRow("file") << Destino::Archivo;
}

void TstAlmacenImagenes::guardaFilaYArchivo() {
  QFETCH(Destino, destino);
  BaseDePrueba base;
  Almacen a{destino, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  // Sets the store's address, user and password in the session, so it must come before the first
  // upload.
  a.apunta();
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base);
  QCOMPARE(w->CBtipoImagen->count(), 3);  // the empty item lists every album
  w->TXnota->setText(QStringLiteral("  control de rodilla "));
  QVERIFY(w->GrabaNuevaImagen(fotoDePrueba(tmp_.path(), QStringLiteral("rodilla.jpg"), Qt::red)));
  QCOMPARE(dialogos.textos(), QStringList{});

  // Read from the disk folder behind the store, for FTP as well, so the result does not depend on
  // the program's own transfer code.
  const QStringList archivos = a.en(QStringLiteral("imagenes"));
  QCOMPARE(archivos.size(), 1);
  const QString nombre = archivos.first();
  QVERIFY(nombre.startsWith(QStringLiteral("imagen_")) && nombre.endsWith(QStringLiteral(".jpg")));
  // Measured on the file in the store and not on the source photo, so the row's largo has to agree
  // with what the store really holds.
  const qint64 bytes = QFileInfo(a.archivo(QStringLiteral("imagenes/") + nombre)).size();
  QCOMPARE(cuenta(base,
                  QStringLiteral("SELECT count(*) FROM detalle_imagenes WHERE imagen = ? AND "
                                 "largo = ? AND login = 'medico@demo.cl' AND nota = ? AND "
                                 "grupo_de_imagenes = 'Radiografías' AND ficha_paciente = ?"),
                  {nombre, bytes, QStringLiteral("  control de rodilla "),
                   almacen_prueba::fichaDe(base, 9876543)}),
           1);

  // Listed newest first and shown from a fresh local copy.
  w->BOrefreshImagenes_Click();
  // Row 0 is the heading, so 2 means one image and the 1 further down means an empty list.
  QCOMPARE(w->FGimagenes->Rows(), 2);
  QCOMPARE(w->FGimagenes->texto(1, 0), QStringLiteral("ACTIVO"));
  QCOMPARE(w->FGimagenes->texto(1, tv::FRdigitalizacionImagenes::kColImagen), nombre);
  QCOMPARE(w->archivoTemporal(), QDir(tmp_.path()).filePath(QStringLiteral("tmp_") + nombre));
  QVERIFY(QFileInfo::exists(w->archivoTemporal()));
  QCOMPARE(w->imagenMostrada().size(), QSize(320, 200));
  // Another album filters it out.
  w->CBtipoImagen->setCurrentText(QStringLiteral("Piel"));
  w->BOver_Click();
  QCOMPARE(w->FGimagenes->Rows(), 1);
}

void TstAlmacenImagenes::subidaRechazadaNoDejaFila() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  // After apunta(), which would otherwise put the right password back.
  tv::sesion().parametros.gClaveFTP = QStringLiteral("equivocada");
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base);
  QVERIFY(!w->GrabaNuevaImagen(fotoDePrueba(tmp_.path(), QStringLiteral("x.jpg"), Qt::blue)));
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_imagenes")), 0);
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(
      QStringLiteral("No se pudo guardar la imagen en el servidor de archivos.")));

  // A file that is no picture is told and stores nothing either.
  dialogos.limpia();
  // The name ends in .jpg but the content is text, so the refusal must come from reading the
  // picture, not from its extension. The password is still wrong here: getting only the format
  // message shows that the picture is checked before an upload is tried.
  const QString texto = QDir(tmp_.path()).filePath(QStringLiteral("nota.jpg"));
  QFile f(texto);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("no soy una imagen");
  f.close();
  QVERIFY(!w->GrabaNuevaImagen(texto));
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("Formato de imagen incorrecta en archivo ") + texto});
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_imagenes")), 0);
}

void TstAlmacenImagenes::escaneaDelDispositivoDePrueba() {
  // SANE sees only its test backend.
  QTemporaryDir sane;
  // SANE loads the backends listed in dll.conf, and SANE_CONFIG_DIR tells it where to find that
  // file. With "test" as the only line, a real scanner on the machine cannot change the result.
  // The file is closed, and so written, before the variable points to it.
  QFile dll(sane.filePath(QStringLiteral("dll.conf")));
  QVERIFY(dll.open(QIODevice::WriteOnly));
  dll.write("test\n");
  dll.close();
  qputenv("SANE_CONFIG_DIR", sane.path().toLocal8Bit());

  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  // Queued before the click, because the question is asked while BOescaner_Click is running.
  // Questions are recorded apart from messages, which is why textos() stays empty while
  // preguntas() has one entry. The answer "test" is accepted although the question lists the
  // device as "test:0".
  dialogos.respondeEntrada(QStringLiteral("test"));
  auto* w = abreAlmacen(base);
  w->BOescaner_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(dialogos.preguntas().size(), 1);  // two test devices: the user names one
  QVERIFY(dialogos.preguntas().first().contains(QStringLiteral("test:0")));
  QCOMPARE(a.en(QStringLiteral("imagenes")).size(), 1);
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_imagenes WHERE imagen = ?"),
                  {a.en(QStringLiteral("imagenes")).first()}),
           1);
  QVERIFY(!w->imagenMostrada().isNull());
  // Listed only at the next refresh.
  QCOMPARE(w->FGimagenes->Rows(), 1);
  w->BOrefreshImagenes_Click();
  QCOMPARE(w->FGimagenes->Rows(), 2);

  // An unknown device is told and stores nothing.
  dialogos.limpia();
  dialogos.respondeEntrada(QStringLiteral("noexiste"));
  w->BOescaner_Click();
  QCOMPARE(dialogos.textos().size(), 1);
  QVERIFY(dialogos.textos().first().startsWith(
      QStringLiteral("No se pudo pasar la imagen al portapapeles.")));
  // Still the one file from the first scan.
  QCOMPARE(a.en(QStringLiteral("imagenes")).size(), 1);
  qunsetenv("SANE_CONFIG_DIR");
}

void TstAlmacenImagenes::notaEdicionYEliminacion() {
  BaseDePrueba base;
  Almacen a{Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base);
  QVERIFY(w->GrabaNuevaImagen(fotoDePrueba(tmp_.path(), QStringLiteral("a.jpg"), Qt::green)));
  w->BOrefreshImagenes_Click();
  // The refresh leaves the new image selected; its name in the store is generated, so it has to be
  // read from the window.
  const QString nombre = w->LBnombreImagen->text();

  w->TXnota->setText(QStringLiteral("lesión en dorso"));
  w->BOgrabaNota_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Información actualizada")});
  QCOMPARE(base.valor(QStringLiteral("SELECT nota FROM detalle_imagenes")).toString(),
           QStringLiteral("lesión en dorso"));

  // The editor saves the local copy: the next check sends it to the store once.
  QImage editada(640, 400, QImage::Format_RGB32);
  editada.fill(Qt::black);
  // Keeps the edit's file time apart from that of the copy just written, which could otherwise
  // fall in the same instant.
  QTest::qWait(5);
  QVERIFY(editada.save(w->archivoTemporal(), "JPG"));
  w->SubeImagenModificada();
  const QString servidor = a.archivo(QStringLiteral("imagenes/") + nombre);
  QCOMPARE(QImage(servidor).size(), QSize(640, 400));
  QCOMPARE(base.valor(QStringLiteral("SELECT largo FROM detalle_imagenes")).toLongLong(),
           QFileInfo(servidor).size());
  const QDateTime subida = QFileInfo(servidor).lastModified();
  // Without the pause, a second upload could leave the same modification time and pass unnoticed.
  // With it, an equal time means that the unchanged copy was not sent again.
  QTest::qWait(20);
  w->SubeImagenModificada();
  QCOMPARE(QFileInfo(servidor).lastModified(), subida);

  // Deleting takes the row, the file and leaves its id in the record log.
  dialogos.limpia();
  // Read before the deletion, because the log entry checked below contains the id and the row will
  // be gone by then.
  const qint64 id =
      base.valor(QStringLiteral("SELECT idimagen FROM detalle_imagenes")).toLongLong();
  w->BOborraImagen_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_imagenes")), 0);
  QVERIFY(a.en(QStringLiteral("imagenes")).isEmpty());
  QCOMPARE(cuenta(base, QStringLiteral("SELECT count(*) FROM log_ficha_paciente WHERE accion = ?"),
                  {QStringLiteral("ELIMINA IMAGEN ID %1 9876543-3").arg(id)}),
           1);
  // Nothing left: the deleted image's copy is no longer watched, and a second delete is told.
  QVERIFY(editada.save(w->archivoTemporal(), "JPG"));
  w->SubeImagenModificada();
  QVERIFY(a.en(QStringLiteral("imagenes")).isEmpty());
  w->BOborraImagen_Click();
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No puedes eliminar porque NO existen imágenes !!!")});
}

void TstAlmacenImagenes::exploradorGuardaVariosConUnaNota() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  QTemporaryDir fotos;
  // The three names cover the long extension, the short one and the upper-case one. "d.png" holds
  // JPEG data too, so the count of 3 below shows that the list goes by the name.
  for (const char* n : {"b.jpeg", "a.jpg", "c.JPG"})
    fotoDePrueba(fotos.path(), QString::fromLatin1(n), Qt::yellow);
  fotoDePrueba(fotos.path(), QStringLiteral("d.png"), Qt::yellow);
  base.sql(QStringLiteral("UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = ? "
                          "WHERE login = 'medico@demo.cl'"),
           {fotos.path()});
  // The session holds the parameters as a result already fetched, so the UPDATE alone would not
  // reach the program. They are read again before the explorer opens, as it takes its starting
  // folder from them.
  tv::sesion().parametros.gRsParametrosUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = 'medico@demo.cl'"));
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base);
  auto* e = plat::Ventanas::de<tv::FRexploraImagenes>();
  QCOMPARE(e->Explorador->carpeta(), fotos.path());
  QCOMPARE(e->File1->count(), 3);  // the JPEG files only
  QVERIFY(e->Explorador->elige(QStringLiteral("a.jpg")));
  QVERIFY(e->Explorador->elige(QStringLiteral("c.JPG")));
  e->File1_Click();
  QCOMPARE(e->LBimagenes->text(), QStringLiteral("2 Imágen(es) seleccionadas"));
  // Removed after being chosen, so the file is missed only at saving time. The expected result is
  // one message for it, with "a.jpg" still stored under the shared note and the window closed.
  QFile::remove(fotos.filePath(QStringLiteral("c.JPG")));
  e->TXnota->setText(QStringLiteral("control"));
  e->BOagregarImagen_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("La imágen c.JPG ya no existe !!!")});
  QCOMPARE(
      cuenta(base, QStringLiteral("SELECT count(*) FROM detalle_imagenes WHERE nota = 'control'")),
      1);
  QCOMPARE(w->FGimagenes->Rows(), 2);  // the store's list refreshed
  QVERIFY(!plat::Ventanas::cargada<tv::FRexploraImagenes>());
}

void TstAlmacenImagenes::fotoDePerfilSeGuardaConLaFicha() {
  BaseDePrueba base;
  Almacen a{Destino::Ftp, {}, {}};
  auto* ficha = almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  QTemporaryDir fotos;
  fotoDePrueba(fotos.path(), QStringLiteral("retrato.jpg"), Qt::cyan);
  // A name the explorer accepts with content that is no picture, so it can be chosen and must be
  // refused on adding.
  QFile roto(fotos.filePath(QStringLiteral("roto.jpg")));
  QVERIFY(roto.open(QIODevice::WriteOnly));
  roto.write("no es una foto");
  roto.close();
  // A folder parameter that names no folder: the home folder.
  base.sql(
      QStringLiteral("UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = '/no/existe' "
                     "WHERE login = 'medico@demo.cl'"));
  tv::sesion().parametros.gRsParametrosUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = 'medico@demo.cl'"));
  // A known earlier name in the record: it must survive the refused file, and it becomes empty
  // once a new photo is taken.
  ficha->LBnombreImagen->setText(QStringLiteral("foto_anterior.jpg"));
  DialogosGuionados dialogos;

  // A file that is no picture changes nothing in the record.
  auto* e = plat::Ventanas::de<tv::FRexploraFotoPerfil>();
  QCOMPARE(e->Explorador->carpeta(), QDir::homePath());
  e->Explorador->setCarpeta(fotos.path());
  QVERIFY(e->Explorador->elige(QStringLiteral("roto.jpg")));
  e->BOagregarImagen_Click();
  QCOMPARE(ficha->LBnombreImagen->text(), QStringLiteral("foto_anterior.jpg"));

  // Asked for again instead of reusing the old pointer, since adding a photo can close this
  // window, as the check after the second click shows.
  e = plat::Ventanas::de<tv::FRexploraFotoPerfil>();
  e->Explorador->setCarpeta(fotos.path());
  QVERIFY(e->Explorador->elige(QStringLiteral("retrato.jpg")));
  e->File1_Click();
  QCOMPARE(e->LBimagenes->text(), QStringLiteral("1 Imágen(es) seleccionadas"));
  QVERIFY(!e->ImagenPaciente->pixmap().isNull());
  e->BOagregarImagen_Click();
  QVERIFY(!plat::Ventanas::cargada<tv::FRexploraFotoPerfil>());
  // Until the save, the new photo exists only as the record's pixmap: its name is empty and the
  // store has no file.
  QCOMPARE(ficha->ImagenActual->pixmap().size(), QSize(320, 200));
  QVERIFY(ficha->LBnombreImagen->text().isEmpty());
  QVERIFY(a.en(QStringLiteral("imagenes")).isEmpty());  // nothing stored until the save

  // The record's save stores it and names it in the patient's row.
  ficha->FichaGrabada = 1;
  ficha->GrabaFotoPaciente();
  QCOMPARE(dialogos.textos(), QStringList{});
  QCOMPARE(a.en(QStringLiteral("imagenes")).size(), 1);
  // The patient's row keeps the bare file name, without the "imagenes/" folder.
  QCOMPARE(
      base.valor(QStringLiteral("SELECT foto FROM ficha_paciente WHERE rut_paciente = 9876543"))
          .toString(),
      a.en(QStringLiteral("imagenes")).first());
}

void TstAlmacenImagenes::paintAbreElEditorDeLaConfiguracion() {
  BaseDePrueba base;
  Almacen a{Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  DialogosGuionados dialogos;
  auto* w = abreAlmacen(base);
  QVERIFY(w->GrabaNuevaImagen(fotoDePrueba(tmp_.path(), QStringLiteral("p.jpg"), Qt::gray)));
  w->BOrefreshImagenes_Click();
  // An editor that notes the file it was given.
  QTemporaryDir editor;
  const QString marca = editor.filePath(QStringLiteral("abierto.txt"));
  const QString programa = editor.filePath(QStringLiteral("editor.sh"));
  QFile script(programa);
  QVERIFY(script.open(QIODevice::WriteOnly));
  // arg() replaces only %1 and leaves the shell's %s and $1 as they are. printf adds no line end,
  // so the file holds exactly the path the editor received.
  script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(marca).toUtf8());
  script.close();
  // A new file is not executable, and the program could not start it without the owner's execute
  // permission.
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  {
    // The block matters: QSettings writes its changes to the file at the latest when it is
    // destroyed, so the setting is on disk before the click that depends on it.
    QSettings ajustes(base.escribeAjustesDelPrograma(), QSettings::IniFormat);
    ajustes.setValue(QStringLiteral("editor_imagenes/programa"), programa);
  }
  w->BOimprimir_Click();
  QCOMPARE(dialogos.textos(), QStringList{});
  // Answers an empty string while the file does not exist yet. The editor is a separate process
  // that may finish after the click returns, so QTRY_COMPARE keeps asking until the path appears
  // or its time runs out.
  const auto contenido = [&] {
    QFile leida(marca);
    return leida.open(QIODevice::ReadOnly) ? QString::fromUtf8(leida.readAll()) : QString();
  };
  QTRY_COMPARE(contenido(), QFileInfo(w->archivoTemporal()).absoluteFilePath());

  {
    QSettings ajustes(base.escribeAjustesDelPrograma(), QSettings::IniFormat);
    ajustes.setValue(QStringLiteral("editor_imagenes/programa"), QStringLiteral("/no/existe"));
  }
  w->BOimprimir_Click();
  // The earlier launch left no message, so the list holds just this one, with the configured
  // program quoted in it.
  QCOMPARE(dialogos.textos(),
           QStringList{QStringLiteral("No fue posible abrir el editor de imágenes \"/no/existe\". "
                                      "Revisa el programa indicado en la sección [editor_imagenes] "
                                      "del archivo de configuración.")});
}

QTEST_MAIN(TstAlmacenImagenes)
#include "tst_almacenimagenes.moc"
