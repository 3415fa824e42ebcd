// Attacks on the professionals of a network, run as the program's users run statements: the
// demo users (doctor, secretary, administrator of "Red Demo") connect with their own login
// roles to a server that also holds "Otra Red" and its doctor. A schedule, an absence or an
// hour naming the other network's professional is refused exactly as one naming a code that
// does not exist; his RUT, e-mail and address stay unread and his row unchanged; a shared
// professional or account is changed only by one who administers all its networks. The
// rightful roads (a new network, a join and its approval, one's own schedule, the users'
// window) still work.
#include <QtTest>
#include <memory>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

const QString kJefe = QStringLiteral("jefe@otra.cl");
const QString kClaveJefe = QStringLiteral("Otra.Red.2026");
const QString kClaveNueva = QStringLiteral("Nueva.Clave.2026");
const int kDesconocido = 987654;

// "Otra Red": its creator administers its accounts and professionals, and is its doctor.
int creaOtraRed(BaseDePrueba& base) {
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                          "VALUES ('Otra Red', ?, 1)"),
           {kJefe});
  base.sql(
      QStringLiteral("INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro) "
                     "VALUES ('Otra Red', 'CENTRO OTRO', '')"));
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol) VALUES (?, 7654321, '6', 'JEFE OTRO', '', 0, 'superusuario')"),
      {kJefe});
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                          "rda_aceptado, rda_activo) VALUES (?, 'Otra Red', 1, 1, 1)"),
           {kJefe});
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, "
                          "rda_nombre) SELECT ?, nombre_formulario, codigo_nivel, 'Otra Red' "
                          "FROM detalle_roles WHERE nombre_rol = 'superusuario' ORDER BY id"),
           {kJefe});
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, "
                          "rda_nombre) VALUES (?, 'FRprofesionales', 9, 'Otra Red')"),
           {kJefe});
  base.sql(QStringLiteral("INSERT INTO parametros_de_usuarios(login) VALUES (?)"), {kJefe});
  base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
           {plat::BaseDeDatos::verificadorClave(kClaveJefe, base.conexion()), kJefe});
  const int codigo =
      base.valor(QStringLiteral(
                     "INSERT INTO profesionales(rut_profesional, vrut_profesional, "
                     "nombre_profesional, domicilio_profesional, email_profesional, "
                     "celular_profesional, especialidad) VALUES (7654321, '6', 'JEFE OTRO', "
                     "'CALLE ESCONDIDA 12', 'jefe@otra.cl', '+56 9 1111 2222', 'PEDIATRIA') "
                     "RETURNING codigo_profesional"))
          .toInt();
  base.sql(QStringLiteral("INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, "
                          "login) VALUES ('Otra Red', ?, ?)"),
           {codigo, kJefe});
  return codigo;
}

int medicoDemo(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                            "email_profesional = 'medico@demo.cl'"))
      .toInt();
}

// The demo doctor (account and professional) also belongs to "Otra Red".
void medicoTambienEnOtraRed(BaseDePrueba& base) {
  base.sql(QStringLiteral(
      "INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, rda_aceptado, "
      "rda_activo) VALUES ('medico@demo.cl', 'Otra Red', 4, 1, 1)"));
  base.sql(QStringLiteral("INSERT INTO profesionales_de_red(rda_nombre, codigo_profesional, "
                          "login) VALUES ('Otra Red', ?, 'medico@demo.cl')"),
           {medicoDemo(base)});
}

// Every row a refused attack could have moved, in one value.
QString huella(BaseDePrueba& base) {
  return base
      .valor(QStringLiteral(
          "SELECT md5(concat_ws('|', "
          "(SELECT string_agg(p::text, ';' ORDER BY codigo_profesional) FROM profesionales p), "
          "(SELECT string_agg(r::text, ';' ORDER BY rda_nombre, codigo_profesional) "
          " FROM profesionales_de_red r), "
          "(SELECT string_agg(h::text, ';' ORDER BY codigo_centro, codigo_profesional, "
          " dia_atencion) FROM horario_profesionales h), "
          "(SELECT string_agg(a::text, ';' ORDER BY id) FROM ausencias a), "
          "(SELECT count(*) FROM horas_medicas), "
          "(SELECT string_agg(concat_ws(',', login, nombre_rol, oculta_campos), ';' "
          " ORDER BY usu_id) FROM usuarios), "
          "(SELECT string_agg(p::text, ';' ORDER BY id) FROM permisos p)))"))
      .toString();
}

const QStringList& atacantes() {
  static const QStringList a = {QStringLiteral("medico@demo.cl"),
                                QStringLiteral("secretaria@demo.cl"),
                                QStringLiteral("admin@demo.cl")};
  return a;
}

QString conCodigo(const char* sql, int codigo) {
  return QString::fromUtf8(sql).replace(QLatin1String("%P"), QString::number(codigo));
}

}  // namespace

class TstAtaquesProfesionales : public QObject {
  Q_OBJECT
  // The attacks share one server: each is measured against the state it found.
  std::unique_ptr<BaseDePrueba> base_;
  int ajeno_ = 0;
 private slots:
  void initTestCase();
  void cleanupTestCase() { base_.reset(); }
  void escribeConProfesionalAjeno_data();
  void escribeConProfesionalAjeno();
  void leeOCambiaAlAjeno_data();
  void leeOCambiaAlAjeno();
  void profesionalCompartido();
  void rolDeCuentaCompartida();
  void caminosDeLosUsuarios();
};

void TstAtaquesProfesionales::initTestCase() {
  base_ = std::make_unique<BaseDePrueba>();
  prueba::cargaRedDemo(*base_);
  ajeno_ = creaOtraRed(*base_);
  QVERIFY(!base_
               ->valor(QStringLiteral("SELECT 1 FROM profesionales WHERE codigo_profesional = ?"),
                       {kDesconocido})
               .isValid());
}

void TstAtaquesProfesionales::escribeConProfesionalAjeno_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("sql");  // %P: the professional's code
  struct Caso {
    const char* nombre;
    const char* sql;
  };
  const QList<Caso> casos = {
      {"horario",
       "INSERT INTO horario_profesionales(codigo_centro, codigo_profesional, "
       "dia_atencion) SELECT codigo_centro, %P, 'SABADO' FROM centros_de_salud "
       "WHERE rda_nombre = 'Red Demo'"},
      {"ausencia",
       "INSERT INTO ausencias(codigo_centro, codigo_profesional, fecha_agenda) "
       "SELECT codigo_centro, %P, current_date FROM centros_de_salud "
       "WHERE rda_nombre = 'Red Demo'"},
      {"hora",
       "INSERT INTO horas_medicas(codigo_centro, codigo_profesional, fecha_agenda, "
       "hora_medica, minutos_de_duracion, dia_atencion) SELECT codigo_centro, %P, "
       "date '2031-01-06', '23:00', 20, 'LUNES' FROM centros_de_salud "
       "WHERE rda_nombre = 'Red Demo'"},
      {"horario cambiado de profesional",
       "UPDATE horario_profesionales SET codigo_profesional = %P"},
      {"horario por la ventana",
       "INSERT INTO horario_profesionales(codigo_centro, codigo_profesional, dia_atencion) "
       "SELECT codigo_centro, %P, 'LUNES' FROM centros_de_salud WHERE rda_nombre = 'Red Demo' "
       "ON CONFLICT (codigo_profesional, codigo_centro, dia_atencion) DO UPDATE SET "
       "amcantidad_atenciones = 1"},
  };
  for (const Caso& c : casos)
    for (const QString& a : atacantes())
      QTest::addRow("%s, %s", c.nombre, qPrintable(a)) << a << QString::fromUtf8(c.sql);
}

// Refused before the foreign key could answer: the other network's professional and a code
// that exists nowhere get the same code and the same message, and nothing moves.
void TstAtaquesProfesionales::escribeConProfesionalAjeno() {
  QFETCH(QString, login);
  QFETCH(QString, sql);
  BaseDePrueba& base = *base_;
  const QString antes = huella(base);
  Puesto puesto(base, login, prueba::claveDePrueba(login));
  QStringList respuestas;
  for (const int codigo : {ajeno_, kDesconocido}) {
    QString error;
    QVERIFY(!puesto.corre(QString(sql).replace(QLatin1String("%P"), QString::number(codigo)),
                          nullptr, &error));
    respuestas << puesto.codigo() + QLatin1Char(' ') + error;
  }
  QCOMPARE(respuestas.at(0), respuestas.at(1));
  QVERIFY2(respuestas.at(0).startsWith(QLatin1String("42501 ")) &&
               respuestas.at(0).contains(QStringLiteral("El profesional no es de la red del "
                                                        "centro.")),
           qPrintable(respuestas.at(0)));
  QCOMPARE(huella(base), antes);
}

void TstAtaquesProfesionales::leeOCambiaAlAjeno_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("sql");  // %P: the other network's professional
  struct Caso {
    const char* nombre;
    const char* sql;
  };
  const QList<Caso> casos = {
      {"lee su RUT", "SELECT rut_profesional FROM profesionales WHERE codigo_profesional = %P"},
      {"lee su e-mail y celular",
       "SELECT email_profesional || celular_profesional FROM profesionales "
       "WHERE rut_profesional = 7654321"},
      {"lee su domicilio",
       "SELECT domicilio_profesional FROM profesionales WHERE domicilio_profesional LIKE "
       "'CALLE%'"},
      {"lee por la vista",
       "SELECT rut_profesional FROM vusuariosprofesionales WHERE codigo_profesional = %P"},
      {"le cambia el nombre",
       "UPDATE profesionales SET nombre_profesional = 'X' WHERE codigo_profesional = %P"},
      {"le cambia el RUT",
       "UPDATE profesionales SET rut_profesional = 1 WHERE codigo_profesional "
       "= %P"},
      {"lo desactiva",
       "SELECT sp_actualiza_profesionales(%P, '', 'X', 7654321, '6', 'X', NULL, "
       "'', 'X', '', 'PEDIATRIA', 0)"},
      // A schedule inserted by the owner in an earlier version gives nothing now.
      {"lee tras un horario antiguo",
       "SELECT p.rut_profesional FROM profesionales p JOIN horario_profesionales h "
       "ON h.codigo_profesional = p.codigo_profesional WHERE p.codigo_profesional = %P"},
  };
  for (const Caso& c : casos)
    for (const QString& a : atacantes())
      QTest::addRow("%s, %s", c.nombre, qPrintable(a)) << a << QString::fromUtf8(c.sql);
}

// Reads answer no row and changes touch none (a refused function answers 0).
void TstAtaquesProfesionales::leeOCambiaAlAjeno() {
  QFETCH(QString, login);
  QFETCH(QString, sql);
  BaseDePrueba& base = *base_;
  // The old road in: a schedule row of his at the demo centre.
  base.sql(QStringLiteral("INSERT INTO horario_profesionales(codigo_centro, codigo_profesional, "
                          "dia_atencion) SELECT codigo_centro, ?, 'DOMINGO' FROM "
                          "centros_de_salud WHERE rda_nombre = 'Red Demo' ON CONFLICT DO NOTHING"),
           {ajeno_});
  const QString antes = huella(base);
  Puesto puesto(base, login, prueba::claveDePrueba(login));
  QVariantList valores;
  QString error;
  if (puesto.corre(conCodigo(sql.toUtf8().constData(), ajeno_), &valores, &error)) {
    for (const QVariant& v : valores)
      QVERIFY2(v.isNull() || v.toInt() == 0, qPrintable(v.toString()));
  } else {
    QCOMPARE(puesto.codigo(), QStringLiteral("42501"));
  }
  QCOMPARE(huella(base), antes);
}

// A professional's row is changed by himself, or by one whose level in the profile window is
// above a doctor's in every network he belongs to.
void TstAtaquesProfesionales::profesionalCompartido() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const int medico = medicoDemo(base);
  const QString cambia =
      QStringLiteral("UPDATE profesionales SET fono_profesional = ? WHERE codigo_profesional = ?");
  auto cambiadas = [&](const QString& login, const QString& clave, const QString& fono) {
    Puesto p(base, login, clave);
    return p.valor(cambia, {fono, medico}).toInt();
  };
  // Only in "Red Demo": its administrator may, the secretary may not.
  QCOMPARE(cambiadas(QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"), "1"), 1);
  QCOMPARE(cambiadas(QStringLiteral("secretaria@demo.cl"),
                     prueba::claveDePrueba(QStringLiteral("secretaria@demo.cl")), "2"),
           0);
  // In both: neither network's administrator alone; he himself still.
  medicoTambienEnOtraRed(base);
  QCOMPARE(cambiadas(QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"), "3"), 0);
  QCOMPARE(cambiadas(kJefe, kClaveJefe, "4"), 0);
  QCOMPARE(cambiadas(QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"), "5"), 1);
  QCOMPARE(base.valor(QStringLiteral("SELECT fono_profesional FROM profesionales WHERE "
                                     "codigo_profesional = ?"),
                      {medico})
               .toString(),
           QStringLiteral("5"));
  // Each network reads him now; the one who administers both changes him.
  Puesto jefe(base, kJefe, kClaveJefe);
  QCOMPARE(jefe.valor(QStringLiteral("SELECT rut_profesional FROM profesionales WHERE "
                                     "codigo_profesional = ?"),
                      {medico})
               .toInt(),
           12345678);
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, "
                     "codigo_nivel, rda_aceptado, rda_activo) VALUES ('admin@demo.cl', "
                     "'Otra Red', 1, 1, 1)"));
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, "
                     "rda_nombre) VALUES ('admin@demo.cl', 'FRprofesionales', 9, "
                     "'Otra Red')"));
  QCOMPARE(cambiadas(QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"), "6"), 1);
  // Taken out of "Otra Red", he is no longer of it: its administrator reads him no more.
  QCOMPARE(jefe.valor(QStringLiteral("SELECT sp_eliminausuariodelared(?, 'Otra Red', "
                                     "'medico@demo.cl')"),
                      {kJefe})
               .toInt(),
           0);
  QVERIFY(!jefe.valor(QStringLiteral("SELECT rut_profesional FROM profesionales WHERE "
                                     "codigo_profesional = ?"),
                      {medico})
               .isValid());
}

// The role name and the hidden fields of an account in two networks change only by one who
// administers both; the rest of the users' window save still serves his own network.
void TstAtaquesProfesionales::rolDeCuentaCompartida() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  medicoTambienEnOtraRed(base);
  const QString graba = QStringLiteral(
      "SELECT sp_grabausuariorol(?, ?, 'medico@demo.cl', 12345678, '5', 'X', '', ?::smallint, "
      "?)");
  const QString rol = QStringLiteral(
      "SELECT nombre_rol || oculta_campos FROM usuarios WHERE login = 'medico@demo.cl'");
  const QString antes = base.valor(rol).toString();
  QCOMPARE(antes, QStringLiteral("médico0"));
  {
    Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
    Puesto jefe(base, kJefe, kClaveJefe);
    const QString h = huella(base);
    for (const auto& [oculta, nombreRol] :
         {std::pair{0, QStringLiteral("superusuario")}, std::pair{1, QStringLiteral("médico")}}) {
      QCOMPARE(admin
                   .valor(graba, {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"),
                                  oculta, nombreRol})
                   .toInt(),
               1);
      QCOMPARE(jefe.valor(graba, {kJefe, QStringLiteral("Otra Red"), oculta, nombreRol}).toInt(),
               1);
    }
    QCOMPARE(huella(base), h);
    // The same role and fields: his network's permission rows are written again.
    QCOMPARE(admin
                 .valor(graba, {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"), 0,
                                QStringLiteral("médico")})
                 .toInt(),
             0);
  }
  QCOMPARE(base.valor(rol).toString(), antes);
  // One who administers both networks changes them.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, "
                     "codigo_nivel, rda_aceptado, rda_activo) VALUES ('admin@demo.cl', "
                     "'Otra Red', 1, 1, 1)"));
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, "
                     "rda_nombre) VALUES ('admin@demo.cl', 'FRusuarios', 9, 'Otra Red')"));
  Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  QCOMPARE(admin
               .valor(graba, {QStringLiteral("admin@demo.cl"), QStringLiteral("Red Demo"), 1,
                              QStringLiteral("secretaria")})
               .toInt(),
           0);
  QCOMPARE(base.valor(rol).toString(), QStringLiteral("secretaria1"));
}

// A new network's creator and an approved joiner are professionals of their networks, and each
// keeps his own schedule; the users' window still saves an account of one network.
void TstAtaquesProfesionales::caminosDeLosUsuarios() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  const int jefeCodigo = creaOtraRed(base);
  const QString v = plat::BaseDeDatos::verificadorClave(kClaveNueva, base.conexion());
  const auto registra = [&](const QString& login, int rut, const QString& red, bool une) {
    Puesto publico = Puesto::publico(base);
    const QString sql =
        QStringLiteral(
            "DO $$ BEGIN PERFORM tv_registra_usuario('%1', %2, '1', 'NUEVO', '%3', "
            "current_date); PERFORM sp_creareddeatencionyprofesional('%4', '%1', current_date, "
            "'NUEVO %2', %2, '1', 'CASA 1', '%1', '', '+56 9 1', '', 'PEDIATRIA', 1); "
            "PERFORM sp_creaparametroslogin('%1'); %5 END $$")
            .arg(login)
            .arg(rut)
            .arg(v, red,
                 une ? QStringLiteral("PERFORM tv_solicitud_de_union('%1');").arg(red) : QString());
    QString error;
    QVERIFY2(publico.corre(sql, nullptr, &error), qPrintable(error));
  };
  const auto codigoDe = [&](int rut) {
    return base
        .valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                              "rut_profesional = ?"),
               {rut})
        .toInt();
  };
  const auto redesDe = [&](int codigo) {
    return base
        .valor(QStringLiteral("SELECT coalesce(string_agg(rda_nombre, ',' ORDER BY "
                              "rda_nombre), '') FROM profesionales_de_red WHERE "
                              "codigo_profesional = ?"),
               {codigo})
        .toString();
  };
  const QString horario = QStringLiteral(
      "INSERT INTO horario_profesionales(codigo_centro, codigo_profesional, dia_atencion) "
      "SELECT codigo_centro, ?, 'LUNES' FROM centros_de_salud WHERE rda_nombre = ?");

  // A new network: its creator is its professional at once.
  registra(QStringLiteral("creador@nueva.cl"), 21212121, QStringLiteral("Red Nueva"), false);
  const int creador = codigoDe(21212121);
  QCOMPARE(redesDe(creador), QStringLiteral("Red Nueva"));
  {
    Puesto p(base, QStringLiteral("creador@nueva.cl"), kClaveNueva);
    QCOMPARE(p.valor(horario, {creador, QStringLiteral("Red Nueva")}).toInt(), 1);
    QCOMPARE(p.valor(QStringLiteral("SELECT domicilio_profesional FROM profesionales WHERE "
                                    "codigo_profesional = ?"),
                     {creador})
                 .toString(),
             QStringLiteral("CASA 1"));
  }

  // A join: nothing until the creator approves it, then he is of the network.
  registra(QStringLiteral("nuevo@otra.cl"), 23232323, QStringLiteral("Otra Red"), true);
  const int nuevo = codigoDe(23232323);
  QCOMPARE(redesDe(nuevo), QString());
  Puesto jefe(base, kJefe, kClaveJefe);
  QVERIFY(!jefe.valor(QStringLiteral("SELECT 1 FROM profesionales WHERE codigo_profesional = ?"),
                      {nuevo})
               .isValid());
  QString error;
  QVERIFY(!jefe.corre(horario, nullptr, &error, {nuevo, QStringLiteral("Otra Red")}));
  QCOMPARE(jefe.valor(QStringLiteral("SELECT sp_apruebausuarioenred('jefe@otra.cl', "
                                     "'nuevo@otra.cl', 'Otra Red', current_date)"))
               .toInt(),
           1);
  QCOMPARE(redesDe(nuevo), QStringLiteral("Otra Red"));
  QCOMPARE(jefe.valor(QStringLiteral("SELECT celular_profesional FROM profesionales WHERE "
                                     "codigo_profesional = ?"),
                      {nuevo})
               .toString(),
           QStringLiteral("+56 9 1"));
  QCOMPARE(jefe.valor(horario, {nuevo, QStringLiteral("Otra Red")}).toInt(), 1);
  QCOMPARE(jefe.valor(horario, {jefeCodigo, QStringLiteral("Otra Red")}).toInt(), 1);

  // The demo administrator: his doctor's schedule, absence and hour; an account of his network
  // saved with another role through the users' window.
  Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  const int medico = medicoDemo(base);
  QCOMPARE(admin
               .valor(QStringLiteral("INSERT INTO horario_profesionales(codigo_centro, "
                                     "codigo_profesional, dia_atencion) SELECT codigo_centro, ?, "
                                     "'SABADO' FROM centros_de_salud WHERE rda_nombre = "
                                     "'Red Demo' LIMIT 1"),
                      {medico})
               .toInt(),
           1);
  QCOMPARE(admin
               .valor(QStringLiteral("INSERT INTO ausencias(codigo_centro, codigo_profesional, "
                                     "fecha_agenda) SELECT codigo_centro, ?, current_date FROM "
                                     "centros_de_salud WHERE rda_nombre = 'Red Demo' "
                                     "LIMIT 1"),
                      {medico})
               .toInt(),
           1);
  QCOMPARE(admin
               .valor(QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', "
                                     "'secretaria@demo.cl', 15555555, '6', 'X', '', 1::smallint, "
                                     "'médico')"))
               .toInt(),
           0);
  QCOMPARE(base.valor(QStringLiteral("SELECT nombre_rol || oculta_campos FROM usuarios WHERE "
                                     "login = 'secretaria@demo.cl'"))
               .toString(),
           QStringLiteral("médico1"));
}

QTEST_MAIN(TstAtaquesProfesionales)
#include "tst_ataques_profesionales.moc"
