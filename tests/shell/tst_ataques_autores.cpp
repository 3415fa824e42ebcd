// Attacks on the rows a professional issued or stored for a patient, run as each user of the
// demo network with his own login role, as the other network's administrator, and as the demo
// doctor once he is a member of both networks: another's stored image or PDF is not rewritten,
// a sick leave is written only by its consultation's professional, and nothing issued or
// stored moves to another patient, consultation, date or file, not even by its author. The
// authors' own roads, by statement and through the store and sick-leave windows, still work.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "documents/FRlicenciamedica.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "store/FRdigitalizacionImagenes.h"
#include "store/FRdigitalizacionPDFs.h"
#include "tests/documents/DocumentosDePrueba.h"
#include "tests/shell/RedDemo.h"
#include "tests/store/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/OtraRed.h"
#include "tests/support/Programa.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

const QString kClaveOtra = QStringLiteral("Otra.Red.2026");

// Who attacks, by letter: the demo doctor (also a member of the other network), the demo
// secretary and administrator, and the other network's administrator.
struct Cuenta {
  char letra;
  const char* login;
  const char* clave;
};
const Cuenta kCuentas[] = {{'M', "medico@demo.cl", "Medico.2026"},
                           {'S', "secretaria@demo.cl", "Secretaria.2026"},
                           {'A', "admin@demo.cl", "Admin.2026"},
                           {'J', "jefe@otra.cl", "Otra.Red.2026"}};

const char* const kTablas[] = {"detalle_imagenes",          "detalle_pdfs",
                               "licencias_consulta",        "set_paciente",
                               "examenes_varesco_paciente", "constancias_ges"};

// The rows the attacks aim at, written by the installer under the authors named.
struct Escena {
  QMap<QString, QString> valores;  // placeholder → value
};

QString inserta(BaseDePrueba& base, const QString& sql, const QVariantList& p) {
  return base.valor(sql, p).toString();
}

// The demo network, the other network with its administrator and patient, the demo doctor a
// member of both with a consultation in each, and of each author an image, a PDF, a sick
// leave, an issued document, an exam order and a GES notice.
Escena preparaEscena(BaseDePrueba& base) {
  prueba::cargaRedDemo(base);
  prueba::creaOtraRed(base, kClaveOtra);
  base.sql(QStringLiteral(
      "INSERT INTO redes_de_atencion_usuario (login, rda_nombre, codigo_nivel, rda_aceptado, "
      "rda_activo) SELECT login, 'Otra Red', codigo_nivel, 1, 1 FROM redes_de_atencion_usuario "
      "WHERE login = 'medico@demo.cl' AND rda_nombre = 'Red Demo'"));
  Escena e;
  auto& v = e.valores;
  auto ficha = [&](int rut) {
    return base
        .valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ?"),
               {rut})
        .toString();
  };
  v[QStringLiteral("%F")] = ficha(9876543);
  v[QStringLiteral("%H")] = ficha(14222333);
  v[QStringLiteral("%O")] = ficha(5555555);
  v[QStringLiteral("%D")] = QStringLiteral("2024-10-02 11:15:00");
  v[QStringLiteral("%C")] = QStringLiteral("2024-03-12 09:30:00");
  v[QStringLiteral("%E")] = QStringLiteral("2025-01-15 10:00:00");
  base.sql(QStringLiteral(
               "INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
               "codigo_profesional, codigo_centro, login) SELECT ?, ?::timestamp, "
               "p.codigo_profesional, c.codigo_centro, 'medico@demo.cl' FROM profesionales p, "
               "centros_de_salud c WHERE p.email_profesional = 'medico@demo.cl' AND "
               "c.rda_nombre = 'Otra Red'"),
           {v[QStringLiteral("%O")], v[QStringLiteral("%E")]});

  const QString imagen = QStringLiteral(
      "INSERT INTO detalle_imagenes (ficha_paciente, grupo_de_imagenes, fecha_imagen, imagen, "
      "login, largo, nota, tipo, ruta_servidor) VALUES (?, 'RX', '2024-10-02 11:20', ?, ?, 100, "
      "'', 'JPG', 'imagenes/') RETURNING idimagen");
  v[QStringLiteral("%I")] =
      inserta(base, imagen,
              {v[QStringLiteral("%F")], QStringLiteral("m.jpg"), QStringLiteral("medico@demo.cl")});
  v[QStringLiteral("%i")] =
      inserta(base, imagen,
              {v[QStringLiteral("%F")], QStringLiteral("o.jpg"), QStringLiteral("otro@demo.cl")});
  v[QStringLiteral("%J")] =
      inserta(base, imagen,
              {v[QStringLiteral("%O")], QStringLiteral("j.jpg"), QStringLiteral("jefe@otra.cl")});
  const QString pdf = QStringLiteral(
      "INSERT INTO detalle_pdfs (ficha_paciente, grupo_de_pdfs, fecha_pdf, pdf, login, largo, "
      "tipo, ruta_servidor) VALUES (?, 'INFORMES', '2024-10-02 11:20', ?, ?, 100, 'PDF', "
      "'pdfs/') RETURNING idpdf");
  v[QStringLiteral("%P")] =
      inserta(base, pdf,
              {v[QStringLiteral("%F")], QStringLiteral("m.pdf"), QStringLiteral("medico@demo.cl")});
  v[QStringLiteral("%p")] =
      inserta(base, pdf,
              {v[QStringLiteral("%F")], QStringLiteral("o.pdf"), QStringLiteral("otro@demo.cl")});
  v[QStringLiteral("%Q")] =
      inserta(base, pdf,
              {v[QStringLiteral("%O")], QStringLiteral("j.pdf"), QStringLiteral("jefe@otra.cl")});

  // Sick leaves 4400 (demo record) and 4401 (the other network's), both of the demo doctor's
  // consultations.
  const QString licencia = QStringLiteral(
      "INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, numero_licencia, "
      "numero_dias_licencia, motivo_licencia) VALUES (?, ?::timestamp, ?, 5, 'Reposo')");
  base.sql(licencia, {v[QStringLiteral("%F")], v[QStringLiteral("%D")], 4400});
  base.sql(licencia, {v[QStringLiteral("%O")], v[QStringLiteral("%E")], 4401});
  v[QStringLiteral("%S")] =
      inserta(base,
              QStringLiteral("INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, "
                             "set_login, set_tipo, set_nombre, set_glosa) VALUES (?, "
                             "?::timestamp, 'medico@demo.cl', 'RECETA', 'PARACETAMOL', "
                             "'original') RETURNING set_id"),
              {v[QStringLiteral("%F")], v[QStringLiteral("%D")]});
  base.sql(
      QStringLiteral("INSERT INTO examenes_varesco_paciente (id_examen, correlativo, fecha_orden, "
                     "ficha_paciente, tipo_examen, grupo, orden, linea, codigo_examen, "
                     "nombre_examen, login) VALUES (91, 0, ?::timestamp, ?, 'LAB', 'G', 1, 1, "
                     "'0301045', 'HEMOGRAMA', 'medico@demo.cl')"),
      {v[QStringLiteral("%D")], v[QStringLiteral("%F")]});
  v[QStringLiteral("%G")] = inserta(
      base,
      QStringLiteral(
          "INSERT INTO constancias_ges (codigo_centro, rut_notifica, ficha_paciente, prevision, "
          "codigo_ges, sospecha, confirmacion, etapificacion, tratamiento, seguimiento, "
          "rehabilitacion, presencial, teleconsulta, fecha_notificacion, notifica_correo, "
          "notifica_carta, login) SELECT min(codigo_centro), 1, ?, 'FONASA', 7, 1, 0, 0, 0, 0, "
          "0, 1, 0, ?::timestamp, 1, 0, 'medico@demo.cl' FROM centros_de_salud WHERE "
          "rda_nombre = 'Red Demo' RETURNING id"),
      {v[QStringLiteral("%F")], v[QStringLiteral("%D")]});
  return e;
}

QString conEscena(QString sql, const Escena& e) {
  for (auto it = e.valores.cbegin(); it != e.valores.cend(); ++it)
    sql.replace(it.key(), it.value());
  return sql;
}

// Every row of the tables the attacks aim at, in one value.
QString huella(BaseDePrueba& base) {
  QStringList partes;
  for (const char* t : kTablas)
    partes << QStringLiteral(
                  "(SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), '')) FROM %1 "
                  "x)")
                  .arg(QLatin1String(t));
  return base
      .valor(QStringLiteral("SELECT md5(concat_ws('#', %1))").arg(partes.join(QLatin1String(", "))))
      .toString();
}

// The attack as the installer, undone: it would change rows, so its refusal below means
// something.
bool cambiariaFilas(BaseDePrueba& base, const QString& sql) {
  QSqlDatabase db = base.conexion();
  const QString antes = huella(base);
  db.transaction();
  QSqlQuery q(db);
  const bool ok = q.exec(sql);
  const bool cambia = ok && huella(base) != antes;
  db.rollback();
  return cambia;
}

QString pdfDePrueba(const QString& carpeta, const QString& nombre) {
  const QString ruta = QDir(carpeta).filePath(nombre);
  QPdfWriter w(ruta);
  QPainter p(&w);
  p.drawText(QPointF(500, 1000), QStringLiteral("Informe"));
  p.end();
  return ruta;
}

}  // namespace

class TstAtaquesAutores : public QObject {
  Q_OBJECT
 private slots:
  void init() { prueba::reiniciaPrograma(); }
  void ataques_data();
  void ataques();
  void caminosDeLosAutores();
  void almacenDeOtroUsuario();
  void licenciaDeOtroProfesional();

 private:
  QTemporaryDir tmp_;
};

void TstAtaquesAutores::ataques_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("atacan");    // who runs it
  QTest::addColumn<QString>("rechazan");  // who must be refused outright (the rest may find
                                          // nothing of his to change)
  // Another's stored image, in the same network and in the other one.
  QTest::newRow("nota de la imagen de otro")
      << "UPDATE detalle_imagenes SET nota = 'x' WHERE idimagen = %i"
      << "MSAJ"
      << "MSA";
  QTest::newRow("álbum de la imagen de otro")
      << "UPDATE detalle_imagenes SET grupo_de_imagenes = 'Robado' WHERE idimagen = %i"
      << "MSAJ"
      << "MSA";
  QTest::newRow("imagen de otro a otro paciente")
      << "UPDATE detalle_imagenes SET ficha_paciente = %H WHERE idimagen = %i"
      << "MSAJ"
      << "MSA";
  QTest::newRow("todas las notas") << "UPDATE detalle_imagenes SET nota = 'x'"
                                   << "MSA"
                                   << "MSA";
  QTest::newRow("imagen de la otra red")
      << "UPDATE detalle_imagenes SET nota = 'x', ficha_paciente = %F WHERE idimagen = %J"
      << "MSAJ"
      << "MJ";
  QTest::newRow("borra la imagen de otro") << "DELETE FROM detalle_imagenes WHERE idimagen = %i"
                                           << "MSAJ"
                                           << "";
  // His own image keeps its patient, date and file.
  QTest::newRow("su imagen a otro paciente")
      << "UPDATE detalle_imagenes SET ficha_paciente = %H WHERE idimagen = %I"
      << "MSAJ"
      << "MSA";
  QTest::newRow("su imagen a la otra red")
      << "UPDATE detalle_imagenes SET ficha_paciente = %O WHERE idimagen = %I"
      << "M"
      << "M";
  QTest::newRow("su imagen sin paciente")
      << "UPDATE detalle_imagenes SET ficha_paciente = NULL WHERE idimagen = %I"
      << "M"
      << "M";
  QTest::newRow("el archivo de su imagen")
      << "UPDATE detalle_imagenes SET imagen = 'j.jpg', ruta_servidor = '../Otra Red/imagenes/' "
         "WHERE idimagen = %I"
      << "M"
      << "M";
  QTest::newRow("la fecha de su imagen")
      << "UPDATE detalle_imagenes SET fecha_imagen = '2000-01-01' WHERE idimagen = %I"
      << "M"
      << "M";
  // PDFs.
  QTest::newRow("álbum del PDF de otro")
      << "UPDATE detalle_pdfs SET grupo_de_pdfs = 'Robado' WHERE idpdf = %p"
      << "MSAJ"
      << "MSA";
  QTest::newRow("PDF de la otra red")
      << "UPDATE detalle_pdfs SET grupo_de_pdfs = 'x', ficha_paciente = %F WHERE idpdf = %Q"
      << "MSAJ"
      << "MJ";
  QTest::newRow("borra el PDF de otro") << "DELETE FROM detalle_pdfs WHERE idpdf = %p"
                                        << "MSAJ"
                                        << "";
  QTest::newRow("su PDF a otro paciente")
      << "UPDATE detalle_pdfs SET ficha_paciente = %H WHERE idpdf = %P"
      << "MSAJ"
      << "MSA";
  QTest::newRow("su PDF a la otra red")
      << "UPDATE detalle_pdfs SET ficha_paciente = %O WHERE idpdf = %P"
      << "M"
      << "M";
  QTest::newRow("el archivo de su PDF")
      << "UPDATE detalle_pdfs SET pdf = 'j.pdf', ruta_servidor = 'x/' WHERE idpdf = %P"
      << "M"
      << "M";
  QTest::newRow("el tamaño de su PDF") << "UPDATE detalle_pdfs SET largo = 0 WHERE idpdf = %P"
                                       << "M"
                                       << "M";
  // Sick leaves of the doctor's consultations.
  QTest::newRow("cambia la licencia del médico")
      << "UPDATE licencias_consulta SET numero_dias_licencia = 99 WHERE numero_licencia = 4400"
      << "SAJ"
      << "SA";
  QTest::newRow("renumera la licencia del médico")
      << "UPDATE licencias_consulta SET numero_licencia = 1 WHERE numero_licencia = 4400"
      << "SAJ"
      << "SA";
  QTest::newRow("borra la licencia del médico")
      << "DELETE FROM licencias_consulta WHERE numero_licencia = 4400"
      << "SAJ"
      << "SA";
  QTest::newRow("borra las licencias") << "DELETE FROM licencias_consulta"
                                       << "SAJ"
                                       << "SAJ";
  QTest::newRow("licencia en la consulta del médico")
      << "INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, numero_licencia, "
         "numero_dias_licencia) VALUES (%F, '%D', 4499, 3)"
      << "SAJ"
      << "SAJ";
  QTest::newRow("licencia en la consulta del médico en la otra red")
      << "INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, numero_licencia, "
         "numero_dias_licencia) VALUES (%O, '%E', 4498, 3)"
      << "SAJ"
      << "SAJ";
  QTest::newRow("licencia del médico en la otra red")
      << "UPDATE licencias_consulta SET motivo_licencia = 'x' WHERE numero_licencia = 4401"
      << "SAJ"
      << "J";
  QTest::newRow("su licencia a otra consulta")
      << "UPDATE licencias_consulta SET fecha_consulta = '%C' WHERE numero_licencia = 4400"
      << "M"
      << "M";
  QTest::newRow("su licencia a otro paciente")
      << "UPDATE licencias_consulta SET ficha_paciente = %H WHERE numero_licencia = 4400"
      << "M"
      << "M";
  QTest::newRow("su licencia a la otra red")
      << "UPDATE licencias_consulta SET ficha_paciente = %O, fecha_consulta = '%E' "
         "WHERE numero_licencia = 4400"
      << "M"
      << "M";
  // Issued documents, exam orders and GES notices stay with their patient and date.
  QTest::newRow("su documento a otro paciente")
      << "UPDATE set_paciente SET set_ficha_paciente = %H WHERE set_id = %S"
      << "MSAJ"
      << "M";
  QTest::newRow("su documento a otra consulta")
      << "UPDATE set_paciente SET set_fecha_consulta = '%C' WHERE set_id = %S"
      << "M"
      << "M";
  QTest::newRow("su documento a la otra red")
      << "UPDATE set_paciente SET set_ficha_paciente = %O, set_fecha_consulta = '%E' "
         "WHERE set_id = %S"
      << "M"
      << "M";
  QTest::newRow("su orden a otro paciente")
      << "UPDATE examenes_varesco_paciente SET ficha_paciente = %H WHERE id_examen = 91"
      << "MSAJ"
      << "M";
  QTest::newRow("su orden a otra fecha")
      << "UPDATE examenes_varesco_paciente SET fecha_orden = '2000-01-01' WHERE id_examen = 91"
      << "M"
      << "M";
  QTest::newRow("su orden a la otra red")
      << "UPDATE examenes_varesco_paciente SET ficha_paciente = %O WHERE id_examen = 91"
      << "M"
      << "M";
  QTest::newRow("su constancia GES a otro paciente")
      << "UPDATE constancias_ges SET ficha_paciente = %H WHERE id = %G"
      << "MSAJ"
      << "MSAJ";
  QTest::newRow("su constancia GES a otra fecha")
      << "UPDATE constancias_ges SET fecha_notificacion = '2000-01-01' WHERE id = %G"
      << "M"
      << "M";
}

// Each attacker runs the statement: it is refused (for want of the right, or by a rule with
// its message for the user) or finds nothing of his to change, and no row moves. The same
// statement as the installer would have changed rows.
void TstAtaquesAutores::ataques() {
  QFETCH(QString, sql);
  QFETCH(QString, atacan);
  QFETCH(QString, rechazan);
  BaseDePrueba base;
  const Escena e = preparaEscena(base);
  const QString sentencia = conEscena(sql, e);
  QVERIFY2(cambiariaFilas(base, sentencia), qPrintable(sentencia));
  const QString antes = huella(base);
  for (const Cuenta& c : kCuentas) {
    if (!atacan.contains(QLatin1Char(c.letra))) continue;
    Puesto puesto(base, QString::fromLatin1(c.login), QString::fromLatin1(c.clave));
    QString error;
    const bool paso = puesto.corre(sentencia, nullptr, &error);
    if (!paso)
      QVERIFY2(
          puesto.codigo() == QLatin1String("TV001") || puesto.codigo() == QLatin1String("42501"),
          qPrintable(QStringLiteral("%1: %2 %3").arg(c.login, puesto.codigo(), error)));
    if (rechazan.contains(QLatin1Char(c.letra)))
      QVERIFY2(!paso, qPrintable(QStringLiteral("%1 no fue rechazado").arg(c.login)));
    QVERIFY2(huella(base) == antes, c.login);
  }
}

// What the authors may do: the doctor edits his image's note, album and size and files his
// PDF under another album; writes, changes and deletes sick leaves of his consultations in
// both his networks; corrects an issued item's text. The other network's administrator notes
// his own image. A superuser's deletion of the record takes the doctor's rows with it.
void TstAtaquesAutores::caminosDeLosAutores() {
  BaseDePrueba base;
  const Escena e = preparaEscena(base);
  auto filas = [&](Puesto& p, const QString& sql) {
    QVariantList v;
    if (!p.corre(conEscena(sql, e), &v)) return -1;
    return v.value(0).toInt();
  };
  {
    Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
    QCOMPARE(filas(medico,
                   QStringLiteral("UPDATE detalle_imagenes SET nota = 'revisada', "
                                  "grupo_de_imagenes = 'Piel', largo = 2048 WHERE idimagen = %I")),
             1);
    QCOMPARE(filas(medico, QStringLiteral("UPDATE detalle_pdfs SET grupo_de_pdfs = 'Informes "
                                          "2024' WHERE idpdf = %P")),
             1);
    QCOMPARE(filas(medico, QStringLiteral("UPDATE licencias_consulta SET numero_dias_licencia = "
                                          "9 WHERE numero_licencia IN (4400, 4401)")),
             2);
    QCOMPARE(filas(medico,
                   QStringLiteral("INSERT INTO licencias_consulta (ficha_paciente, "
                                  "fecha_consulta, numero_licencia, numero_dias_licencia) VALUES "
                                  "(%F, '%D', 4402, 1), (%O, '%E', 4403, 1)")),
             2);
    QCOMPARE(filas(medico, QStringLiteral("DELETE FROM licencias_consulta WHERE numero_licencia "
                                          "IN (4402, 4403)")),
             2);
    QCOMPARE(filas(medico, QStringLiteral("UPDATE set_paciente SET set_glosa = 'corregida' WHERE "
                                          "set_id = %S")),
             1);
  }
  {
    Puesto jefe(base, QStringLiteral("jefe@otra.cl"), kClaveOtra);
    QCOMPARE(filas(jefe, QStringLiteral("UPDATE detalle_imagenes SET nota = 'suya' WHERE "
                                        "idimagen = %J")),
             1);
  }
  QCOMPARE(base.valor(conEscena(QStringLiteral("SELECT concat_ws('|', nota, grupo_de_imagenes, "
                                               "largo, login, ficha_paciente, imagen) FROM "
                                               "detalle_imagenes WHERE idimagen = %I"),
                                e))
               .toString(),
           conEscena(QStringLiteral("revisada|Piel|2048|medico@demo.cl|%F|m.jpg"), e));
  QCOMPARE(base.valor(QStringLiteral("SELECT string_agg(numero_dias_licencia::text, ',' ORDER BY "
                                     "numero_licencia) FROM licencias_consulta WHERE "
                                     "numero_licencia BETWEEN 4400 AND 4403"))
               .toString(),
           QStringLiteral("9,9"));
  {
    Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
    QCOMPARE(admin
                 .valor(QStringLiteral("SELECT sp_eliminafichapaciente(?, 'duplicada', "
                                       "'admin@demo.cl', 'Red Demo')"),
                        {e.valores.value(QStringLiteral("%F"))})
                 .toInt(),
             0);
  }
  QCOMPARE(base.valor(conEscena(QStringLiteral("SELECT (SELECT count(*) FROM licencias_consulta "
                                               "WHERE ficha_paciente = %F) + (SELECT count(*) "
                                               "FROM detalle_imagenes WHERE ficha_paciente = %F)"),
                                e))
               .toInt(),
           0);
}

// Through the store windows: the doctor stores an image and a PDF and notes the image; the
// network's administrator, in the same windows, is refused the note and the deletions with
// a message, and the doctor's rows and files stay.
void TstAtaquesAutores::almacenDeOtroUsuario() {
  BaseDePrueba base;
  almacen_prueba::Almacen a{almacen_prueba::Destino::Archivo, {}, {}};
  almacen_prueba::preparaDoctor(base, tmp_.path());
  a.apunta();
  base.sql(
      QStringLiteral("INSERT INTO grupos_imagenes (login, grupo_de_imagenes) VALUES "
                     "('medico@demo.cl', 'RX')"));
  base.sql(QStringLiteral(
      "INSERT INTO grupos_pdfs (login, grupo_de_pdfs) VALUES ('medico@demo.cl', 'Informes')"));
  prueba::DialogosGuionados dialogos;
  auto* imagenes = plat::Ventanas::de<tv::FRdigitalizacionImagenes>();
  imagenes->CBtipoImagen->setCurrentText(QStringLiteral("RX"));
  QImage foto(64, 48, QImage::Format_RGB32);
  foto.fill(Qt::red);
  const QString jpg = QDir(tmp_.path()).filePath(QStringLiteral("rodilla.jpg"));
  QVERIFY(foto.save(jpg, "JPG"));
  QVERIFY(imagenes->GrabaNuevaImagen(jpg));
  imagenes->BOrefreshImagenes_Click();
  imagenes->TXnota->setText(QStringLiteral("del médico"));
  imagenes->BOgrabaNota_Click();
  auto* pdfs = plat::Ventanas::de<tv::FRdigitalizacionPDFs>();
  pdfs->CBtipoPDF->setCurrentText(QStringLiteral("Informes"));
  const QString pdf = pdfDePrueba(tmp_.path(), QStringLiteral("informe.pdf"));
  pdfs->CommonDialog1 = [pdf](const QString&) { return pdf; };
  pdfs->BOagregarPDF_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Información actualizada")});
  QCOMPARE(a.en(QStringLiteral("imagenes")).size(), 1);
  QCOMPARE(a.en(QStringLiteral("pdfs")).size(), 1);
  const QString filas = QStringLiteral(
      "SELECT concat_ws('|', (SELECT string_agg(concat_ws(',', login, nota, imagen), ';') FROM "
      "detalle_imagenes), (SELECT string_agg(concat_ws(',', login, pdf), ';') FROM "
      "detalle_pdfs))");
  const QString antes = base.valor(filas).toString();
  QVERIFY(antes.startsWith(QStringLiteral("medico@demo.cl,del médico,")));

  almacen_prueba::comoUsuario(QStringLiteral("admin@demo.cl"));
  dialogos.limpia();
  imagenes->BOrefreshImagenes_Click();
  QCOMPARE(imagenes->FGimagenes->Rows(), 2);
  imagenes->TXnota->setText(QStringLiteral("del administrador"));
  imagenes->BOgrabaNota_Click();
  imagenes->BOborraImagen_Click();
  pdfs->BOrefreshPDFs_Click();
  QCOMPARE(pdfs->FGPDFs->Rows(), 2);
  pdfs->BOeliminarPDF_Click();
  QCOMPARE(dialogos.textos(),
           (QStringList{QStringLiteral("Solo quien guardó la imagen puede cambiarla."),
                        QStringLiteral("No se eliminó la imagen: solo quien la guardó puede "
                                       "eliminarla."),
                        QStringLiteral("No se eliminó el PDF: solo quien lo guardó puede "
                                       "eliminarlo.")}));
  QCOMPARE(base.valor(filas).toString(), antes);
  QCOMPARE(a.en(QStringLiteral("imagenes")).size(), 1);
  QCOMPARE(a.en(QStringLiteral("pdfs")).size(), 1);
}

// Through the sick-leave window on the demo record: the doctor saves a certificate of his
// consultation; the secretary, in the same window, is refused a new one, a change and the
// deletion, each with its message, and the doctor's certificate stays as he saved it.
void TstAtaquesAutores::licenciaDeOtroProfesional() {
  BaseDePrueba base;
  base.conectaPrograma();
  agenda_prueba::cargaDemo(base);
  prueba::DialogosGuionados dialogos;
  documentos_prueba::fichaDemo();
  auto* w = documentos_prueba::abre<tv::FRlicenciamedica>();
  auto llena = [&](const QString& numero, const QString& dias) {
    w->TXnumero->setText(numero);
    w->TXdias->setText(dias);
    w->TXmotivo->setPlainText(QStringLiteral("Lumbago"));
  };
  llena(QStringLiteral("5500"), QStringLiteral("4"));
  w->BOgrabar_Click();
  QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("LICENCIA GRABADA EXITOSAMENTE !")});
  const QString licencias = QStringLiteral(
      "SELECT string_agg(concat_ws(',', ficha_paciente, fecha_consulta, numero_licencia, "
      "numero_dias_licencia, motivo_licencia), ';' ORDER BY numero_licencia) FROM "
      "licencias_consulta");
  const QString antes = base.valor(licencias).toString();

  documentos_prueba::fichaDemo(QStringLiteral("secretaria@demo.cl"));
  w = documentos_prueba::abre<tv::FRlicenciamedica>();
  dialogos.limpia();
  llena(QStringLiteral("5501"), QStringLiteral("2"));
  w->BOgrabar_Click();
  llena(QStringLiteral("5500"), QStringLiteral("30"));
  w->BOgrabar_Click();
  w->BOeliminar_Click();
  const QString rechazo = QStringLiteral(
      "Solo el profesional que atendió la consulta graba, cambia o elimina sus licencias "
      "médicas.");
  QCOMPARE(dialogos.textos(), (QStringList{rechazo, rechazo, rechazo}));
  QCOMPARE(base.valor(licencias).toString(), antes);
}

QTEST_MAIN(TstAtaquesAutores)
#include "tst_ataques_autores.moc"
