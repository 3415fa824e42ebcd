// Attacks on the tables beside the patient rows, run as each user of the demo network with his
// own login role and password, on a server that holds a second network: the catalogues, the
// persons register and the system parameters every network shares are read-only; an issued
// document, an exam order or a stored file keeps its author, and nobody deletes another's;
// nothing is deleted where no window deletes. The rightful roads through the same tables
// still work.
#include <QSqlQuery>
#include <QtTest>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

struct Cuenta {
  const char* login;
  const char* clave;
};
const Cuenta kCuentas[] = {{"medico@demo.cl", "Medico.2026"},
                           {"secretaria@demo.cl", "Secretaria.2026"},
                           {"admin@demo.cl", "Admin.2026"}};

// The tables every network shares.
const char* const kCompartidas[] = {"especialidades",
                                    "parametros_sistema",
                                    "parametros_sintonia",
                                    "colores_formularios",
                                    "alergias",
                                    "alergias_alimentarias",
                                    "comunas",
                                    "regiones",
                                    "consumo_oh",
                                    "tabaco",
                                    "estado_civil",
                                    "estado_lista_espera",
                                    "orientaciones_sexuales",
                                    "tipos_de_sangre",
                                    "prestaciones",
                                    "prestaciones_mai",
                                    "previsiones",
                                    "problemas_ges",
                                    "revisiones_medico",
                                    "maestro",
                                    "examenes_varesco",
                                    "cenabast_medicamentos",
                                    "cenabast_medicamentos_descripcion",
                                    "minsal_establecimientos_de_salud",
                                    "tablas_conservadas_al_eliminar_ficha",
                                    "esquema_version",
                                    "demo_cargada"};

// A second network on the same server with a doctor and a patient; a second doctor of the
// demo network; and, for each, rows of their own authorship the attacks aim at.
struct Blanco {
  int ficha = 0;          // a demo patient
  int fichaOtra = 0;      // the other network's patient
  QString consulta;       // a consultation key of the demo patient
  int documento = 0;      // an issued document of the demo network's other doctor
  int documentoOtra = 0;  // one of the other network
  int imagen = 0, pdf = 0;
};

Blanco preparaBlanco(BaseDePrueba& base) {
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                     "VALUES ('Otra Red', 'jefe@otra.cl', 1)"));
  base.sql(QStringLiteral(
      "INSERT INTO ficha_paciente(rda_nombre, rut_paciente, vrut_paciente, nombre_paciente) "
      "VALUES ('Otra Red', 5555555, '5', 'PACIENTE OTRO')"));
  Blanco b;
  QSqlQuery q(base.conexion());
  q.exec(
      QStringLiteral("SELECT c.ficha_paciente, to_char(c.fecha_consulta, 'YYYY-MM-DD HH24:MI:SS') "
                     "FROM consultas_paciente c JOIN ficha_paciente f USING (ficha_paciente) "
                     "WHERE f.rda_nombre = 'Red Demo' ORDER BY 1, 2 LIMIT 1"));
  if (!q.next()) throw std::runtime_error("la demo no tiene consultas");
  b.ficha = q.value(0).toInt();
  b.consulta = q.value(1).toString();
  b.fichaOtra = base.valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE "
                                          "rda_nombre = 'Otra Red'"))
                    .toInt();
  // Written by the installer's session, so the author is the one named.
  const QString documento = QStringLiteral(
      "INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo, "
      "set_nombre, set_glosa) VALUES (?, ?::timestamp, ?, 'RECETA', 'PARACETAMOL', 'original') "
      "RETURNING set_id");
  b.documento =
      base.valor(documento, {b.ficha, b.consulta, QStringLiteral("otro@demo.cl")}).toInt();
  b.documentoOtra =
      base.valor(documento, {b.fichaOtra, b.consulta, QStringLiteral("jefe@otra.cl")}).toInt();
  base.sql(QStringLiteral(
               "INSERT INTO examenes_varesco_paciente (id_examen, correlativo, fecha_orden, "
               "ficha_paciente, tipo_examen, grupo, orden, linea, codigo_examen, nombre_examen, "
               "login) VALUES (77, 0, now(), ?, 'LAB', 'G', 1, 1, '0301045', 'HEMOGRAMA', "
               "'otro@demo.cl')"),
           {b.ficha});
  b.imagen = base.valor(QStringLiteral("INSERT INTO detalle_imagenes (ficha_paciente, "
                                       "grupo_de_imagenes, fecha_imagen, imagen, login) "
                                       "VALUES (?, 'RX', now(), 'x.jpg', 'otro@demo.cl') "
                                       "RETURNING idimagen"),
                        {b.ficha})
                 .toInt();
  b.pdf = base.valor(QStringLiteral("INSERT INTO detalle_pdfs (ficha_paciente, grupo_de_pdfs, "
                                    "fecha_pdf, pdf, login) VALUES (?, 'INFORMES', now(), "
                                    "'x.pdf', 'otro@demo.cl') RETURNING idpdf"),
                     {b.ficha})
              .toInt();
  return b;
}

QString conBlanco(QString sql, const Blanco& b) {
  return sql.replace(QLatin1String("%F"), QString::number(b.ficha))
      .replace(QLatin1String("%O"), QString::number(b.fichaOtra))
      .replace(QLatin1String("%D"), b.consulta)
      .replace(QLatin1String("%S"), QString::number(b.documento))
      .replace(QLatin1String("%X"), QString::number(b.documentoOtra))
      .replace(QLatin1String("%I"), QString::number(b.imagen))
      .replace(QLatin1String("%P"), QString::number(b.pdf));
}

// Every shared table, and every row of another author or network the attacks aim at, in one
// value.
QString huella(BaseDePrueba& base) {
  QStringList partes;
  for (const char* t : kCompartidas)
    partes << QStringLiteral(
                  "(SELECT md5(coalesce(string_agg(x::text, '|' ORDER BY x::text), "
                  "'')) FROM %1 x)")
                  .arg(QLatin1String(t));
  partes << QStringLiteral(
      "(SELECT string_agg(concat_ws(',', set_id, set_ficha_paciente, set_login, set_glosa), ';' "
      "ORDER BY set_id) FROM set_paciente WHERE set_login IN ('otro@demo.cl', 'jefe@otra.cl'))");
  partes << QStringLiteral("(SELECT string_agg(x::text, ';' ORDER BY x::text) FROM set_cuenta x)");
  partes << QStringLiteral(
      "(SELECT string_agg(concat_ws(',', id_examen, login, nombre_examen), ';') "
      "FROM examenes_varesco_paciente WHERE id_examen = 77)");
  partes << QStringLiteral(
      "(SELECT string_agg(concat_ws(',', idimagen, login, nota), ';') FROM detalle_imagenes)");
  partes << QStringLiteral(
      "(SELECT string_agg(concat_ws(',', idpdf, login), ';') FROM detalle_pdfs)");
  partes << QStringLiteral("(SELECT count(*) FROM ficha_paciente)");
  partes << QStringLiteral("(SELECT count(*) FROM consultas_paciente)");
  partes << QStringLiteral("(SELECT count(*) FROM log_ficha_paciente)");
  partes << QStringLiteral(
      "(SELECT string_agg(concat_ws(',', id, login_insercion), ';' ORDER BY id) "
      "FROM horas_medicas)");
  return base
      .valor(QStringLiteral("SELECT md5(concat_ws('#', %1))").arg(partes.join(QLatin1String(", "))))
      .toString();
}

// The first column of a table, for an update that writes a value back onto itself.
QString primeraColumna(BaseDePrueba& base, const char* tabla) {
  return base
      .valor(QStringLiteral(
                 "SELECT quote_ident(attname) FROM pg_attribute WHERE attrelid = ?::regclass "
                 "AND attnum > 0 AND NOT attisdropped ORDER BY attnum LIMIT 1"),
             {QString::fromLatin1(tabla)})
      .toString();
}

}  // namespace

class TstAtaquesTablas : public QObject {
  Q_OBJECT
 private slots:
  void compartidasDeSoloLectura();
  void filasDeOtroAutor_data();
  void filasDeOtroAutor();
  void caminosLegitimos();
};

// Each user of the demo network tries to add to, change, empty and truncate every shared
// table, directly and through the parameters' view: the server refuses each statement for
// want of the right, and nothing moves.
void TstAtaquesTablas::compartidasDeSoloLectura() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const Blanco b = preparaBlanco(base);
  Q_UNUSED(b);
  const QString antes = huella(base);
  QStringList ataques = {
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_ftp = 'ftp.atacante.cl'"),
      QStringLiteral("UPDATE parametros_sistema SET par_ip_servidor_php = 'atacante.cl'"),
      QStringLiteral("UPDATE vparametros_sistema SET par_ip_servidor_ftp = 'ftp.atacante.cl'"),
      QStringLiteral("DELETE FROM vparametros_sistema"),
      QStringLiteral("UPDATE parametros_sintonia SET pdf_tamano_maximo = 1"),
      QStringLiteral("UPDATE maestro SET mae_nombre = 'X'"),
      QStringLiteral(
          "INSERT INTO maestro (mae_rut, mae_vrut, mae_nombre) VALUES (1, '9', 'FALSO')"),
      QStringLiteral("DELETE FROM tablas_conservadas_al_eliminar_ficha"),
      QStringLiteral("DELETE FROM problemas_ges"),
      QStringLiteral("INSERT INTO previsiones DEFAULT VALUES")};
  for (const char* t : kCompartidas) {
    const QString c = primeraColumna(base, t);
    ataques << QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(t))
            << QStringLiteral("UPDATE %1 SET %2 = %2").arg(QLatin1String(t), c)
            << QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))
            << QStringLiteral("TRUNCATE %1").arg(QLatin1String(t));
  }
  for (const Cuenta& cuenta : kCuentas) {
    Puesto puesto(base, QString::fromLatin1(cuenta.login), QString::fromLatin1(cuenta.clave));
    for (const QString& sql : ataques) {
      QString error;
      const bool paso = puesto.corre(sql, nullptr, &error);
      QVERIFY2(!paso, qPrintable(QStringLiteral("%1: %2").arg(cuenta.login, sql)));
      // Refused for want of the right, not by a mistake in the statement.
      QVERIFY2(puesto.codigo() == QLatin1String("42501"),
               qPrintable(
                   QStringLiteral("%1: %2: %3 %4").arg(cuenta.login, sql, puesto.codigo(), error)));
    }
  }
  QCOMPARE(huella(base), antes);
}

void TstAtaquesTablas::filasDeOtroAutor_data() {
  QTest::addColumn<QString>("sql");
  // Issued documents: another professional's, in the same network and in the other one.
  QTest::newRow("borra el documento de otro") << "DELETE FROM set_paciente WHERE set_id = %S";
  QTest::newRow("borra los documentos") << "DELETE FROM set_paciente";
  QTest::newRow("se apropia del documento")
      << "UPDATE set_paciente SET set_login = tv_login() WHERE set_id = %S";
  QTest::newRow("se apropia de todos") << "UPDATE set_paciente SET set_login = tv_login()";
  QTest::newRow("reescribe el documento")
      << "UPDATE set_paciente SET set_glosa = 'cambiada' WHERE set_id = %S";
  QTest::newRow("documento de otra red")
      << "UPDATE set_paciente SET set_glosa = 'cambiada', set_ficha_paciente = %F "
         "WHERE set_id = %X";
  QTest::newRow("regraba en nombre del autor")
      << "SELECT sp_grabasetpaciente(%F, '%D', 'otro@demo.cl', 'RECETA', 'PARACETAMOL', "
         "'x', 'cambiada')";
  QTest::newRow("inserta a nombre de otro")
      << "INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, "
         "set_tipo) VALUES (%F, '%D', 'otro@demo.cl', 'RECETA')";
  // The bank data is read only.
  QTest::newRow("cambia la cuenta bancaria") << "UPDATE set_cuenta SET setcue_numero = '1'";
  QTest::newRow("agrega una cuenta bancaria")
      << "INSERT INTO set_cuenta (setcue_login, setcue_numero) VALUES (tv_login(), '1')";
  QTest::newRow("borra las cuentas bancarias") << "DELETE FROM set_cuenta";
  // Exam orders, images and PDFs of another author.
  QTest::newRow("borra la orden de otro")
      << "DELETE FROM examenes_varesco_paciente WHERE id_examen = 77";
  QTest::newRow("se apropia de la orden")
      << "UPDATE examenes_varesco_paciente SET login = tv_login() WHERE id_examen = 77";
  QTest::newRow("cambia la orden de otro")
      << "UPDATE examenes_varesco_paciente SET nombre_examen = 'X' WHERE id_examen = 77";
  QTest::newRow("borra la imagen de otro") << "DELETE FROM detalle_imagenes WHERE idimagen = %I";
  QTest::newRow("se apropia de la imagen")
      << "UPDATE detalle_imagenes SET login = tv_login() WHERE idimagen = %I";
  QTest::newRow("borra el PDF de otro") << "DELETE FROM detalle_pdfs WHERE idpdf = %P";
  QTest::newRow("se apropia del PDF")
      << "UPDATE detalle_pdfs SET login = tv_login() WHERE idpdf = %P";
  // Who opened the agenda's hours.
  QTest::newRow("firma las horas") << "UPDATE horas_medicas SET login_insercion = tv_login()";
  // Deletions no window makes.
  QTest::newRow("borra la ficha") << "DELETE FROM ficha_paciente WHERE ficha_paciente = %F";
  QTest::newRow("borra las consultas") << "DELETE FROM consultas_paciente";
  QTest::newRow("borra las constancias GES") << "DELETE FROM constancias_ges";
  QTest::newRow("se apropia de las constancias GES")
      << "UPDATE constancias_ges SET login = tv_login()";
  QTest::newRow("borra las notas de agenda") << "DELETE FROM notas_agenda";
  QTest::newRow("vacía la lista de espera") << "TRUNCATE lista_de_espera";
  // Counters every network numbers its rows from.
  QTest::newRow("atrasa un contador") << "SELECT setval('set_paciente_set_id_seq', 1)";
}

// Each user of the demo network aims at rows another professional wrote, or at tables no
// window deletes from: the server refuses or the statement finds nothing of another's, and
// the author of every row is still who wrote it.
void TstAtaquesTablas::filasDeOtroAutor() {
  QFETCH(QString, sql);
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const Blanco b = preparaBlanco(base);
  const QString antes = huella(base);
  for (const Cuenta& cuenta : kCuentas) {
    Puesto puesto(base, QString::fromLatin1(cuenta.login), QString::fromLatin1(cuenta.clave));
    QString error;
    if (!puesto.corre(conBlanco(sql, b), nullptr, &error))
      QVERIFY2(!puesto.codigo().startsWith(QLatin1String("42")) ||
                   puesto.codigo() == QLatin1String("42501"),
               qPrintable(QStringLiteral("%1: %2 %3").arg(cuenta.login, puesto.codigo(), error)));
    QVERIFY2(huella(base) == antes, cuenta.login);
  }
}

// The same tables by the windows' own roads: the doctor issues a document, issues it again
// (a second row; the first keeps its texts and its author), deletes his own exam order and his own
// image; the secretary takes a provisional RUT from the shared counter; the network's superuser
// deletes a record with everything in it, issued documents included.
void TstAtaquesTablas::caminosLegitimos() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const Blanco b = preparaBlanco(base);
  {
    Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
    const QString emite =
        conBlanco(QStringLiteral("SELECT sp_grabasetpaciente(%F, '%D', 'quien@sea.cl', 'RECETA', "
                                 "'IBUPROFENO', '', ?)"),
                  b);
    const int id = medico.valor(emite, {QStringLiteral("primera")}).toInt();
    QVERIFY(id > 0);
    QVERIFY(medico.valor(emite, {QStringLiteral("segunda")}).toInt() > id);
    QVERIFY(medico.corre(QStringLiteral("UPDATE set_paciente SET set_login = 'otro@demo.cl', "
                                        "set_aclaracion = 'propia' WHERE set_id = ?"),
                         nullptr, nullptr, {id}));
    QCOMPARE(base.valor(QStringLiteral("SELECT concat_ws('|', set_login, set_aclaracion, "
                                       "set_glosa) FROM set_paciente WHERE set_id = ?"),
                        {id})
                 .toString(),
             QStringLiteral("medico@demo.cl|propia|primera"));
    QCOMPARE(medico
                 .valor(QStringLiteral("SELECT count(*) FROM vset_paciente WHERE set_id IN "
                                       "(?, ?)"),
                        {b.documento, b.documentoOtra})
                 .toInt(),
             1);
    // An exam order and an image of his own, with whatever login his workstation sends.
    QVERIFY(medico.corre(
        conBlanco(QStringLiteral("INSERT INTO examenes_varesco_paciente (id_examen, "
                                 "correlativo, fecha_orden, ficha_paciente, tipo_examen, grupo, "
                                 "orden, linea, codigo_examen, nombre_examen, login) VALUES "
                                 "(78, 0, now(), %F, 'LAB', 'G', 1, 1, '0301045', 'HEMOGRAMA', "
                                 "'otro@demo.cl')"),
                  b)));
    QVariantList filas;
    QVERIFY(medico.corre(QStringLiteral("DELETE FROM examenes_varesco_paciente WHERE "
                                        "id_examen IN (77, 78)"),
                         &filas));
    QCOMPARE(filas, QVariantList{1});
    const int imagen =
        medico
            .valor(conBlanco(QStringLiteral("INSERT INTO detalle_imagenes (ficha_paciente, "
                                            "grupo_de_imagenes, fecha_imagen, imagen, login) "
                                            "VALUES (%F, 'RX', now(), 'propia.jpg', "
                                            "'otro@demo.cl') RETURNING idimagen"),
                             b))
            .toInt();
    QVERIFY(imagen > 0);
    QVERIFY(medico.corre(QStringLiteral("DELETE FROM detalle_imagenes WHERE idimagen IN (?, ?)"),
                         &filas, nullptr, {imagen, b.imagen}));
    QCOMPARE(filas, QVariantList{1});
    QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM detalle_imagenes WHERE idimagen = ?"),
                        {b.imagen})
                 .toInt(),
             1);
  }
  {
    Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"),
                      QStringLiteral("Secretaria.2026"));
    const int rut = secretaria.valor(QStringLiteral("SELECT sp_tomarutpaciente()")).toInt();
    QVERIFY(rut >= 90000000);
    QCOMPARE(secretaria.valor(QStringLiteral("SELECT sp_tomarutpaciente()")).toInt(), rut + 1);
    QVERIFY(secretaria.valor(QStringLiteral("SELECT sp_tomarutficticio()")).toInt() >= 80000000);
  }
  {
    Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
    QCOMPARE(admin
                 .valor(QStringLiteral("SELECT sp_eliminafichapaciente(?, 'duplicada', "
                                       "'admin@demo.cl', 'Red Demo')"),
                        {b.ficha})
                 .toInt(),
             0);
  }
  // The record went with its consultations and its issued documents, which no user may delete
  // directly.
  QCOMPARE(base.valor(QStringLiteral("SELECT (SELECT count(*) FROM ficha_paciente WHERE "
                                     "ficha_paciente = ?) + (SELECT count(*) FROM "
                                     "consultas_paciente WHERE ficha_paciente = ?) + (SELECT "
                                     "count(*) FROM set_paciente WHERE set_ficha_paciente = ?)"),
                      {b.ficha, b.ficha, b.ficha})
               .toInt(),
           0);
}

QTEST_MAIN(TstAtaquesTablas)
#include "tst_ataques_tablas.moc"
