// Attacks on accounts, networks and rights, run as the program's users run statements: each
// demo user (doctor, secretary, administrator of "Red Demo") and the public login connect with
// their own login role to a server that also holds "Otra Red". Taking over the other network,
// renaming or deactivating it, raising one's own level, or using a right of one network in the
// other are all refused, and nothing of the accounts' tables moves. The same roads still serve
// their rightful users.
#include <QRegularExpression>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/Puesto.h"

using prueba::BaseDePrueba;
using prueba::Puesto;

namespace {

// The SQL in the cases below spells this login out as a literal, so a new value here has to be
// repeated there.
const QString kJefe = QStringLiteral("jefe@otra.cl");
// Used twice: creaOtraRed stores its verifier, and Puesto later logs in with the plain text, so
// both uses have to agree.
const QString kClaveJefe = QStringLiteral("Otra.Red.2026");
// The password behind each verifier the tests hand over. Logging in with it afterwards is how they
// prove that a password change or a registration really reached the login role.
const QString kClaveNueva = QStringLiteral("Nueva.Clave.2026");

// "Otra Red": its creator is its superuser and administers its accounts.
void creaOtraRed(BaseDePrueba& base) {
  // The network names its creator before that account has a row in usuarios, so this order holds
  // only while the database accepts a creator it does not know yet.
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                          "VALUES ('Otra Red', ?, 1)"),
           {kJefe});
  base.sql(
      QStringLiteral("INSERT INTO centros_de_salud(rda_nombre, nombre_centro, direccion_centro) "
                     "VALUES ('Otra Red', 'CENTRO OTRO', '')"));
  // The password starts empty and the last statement sets it. The RUT and check digit are the ones
  // the case "rol del jefe" passes later for the same person.
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol) VALUES (?, 7654321, '6', 'JEFE OTRO', '', 0, 'superusuario')"),
      {kJefe});
  // Level 1, accepted and active at once: the creator waits for nobody, while uneAOtraRed gives
  // level 4.
  base.sql(QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                          "rda_aceptado, rda_activo) VALUES (?, 'Otra Red', 1, 1, 1)"),
           {kJefe});
  // Copies the role's template, so the creator's rights follow detalle_roles whatever it holds.
  // ORDER BY id inserts the rows in the template's order.
  base.sql(QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel) "
                          "SELECT ?, nombre_formulario, codigo_nivel FROM detalle_roles "
                          "WHERE nombre_rol = 'superusuario' ORDER BY id"),
           {kJefe});
  base.sql(QStringLiteral("INSERT INTO parametros_de_usuarios(login) VALUES (?)"), {kJefe});
  // Without this step the account would exist with an empty clave, and the tests that open a
  // Puesto as the creator with kClaveJefe could not log in.
  base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
           {plat::BaseDeDatos::verificadorClave(kClaveJefe, base.conexion()), kJefe});
}

// A demo user also in "Otra Red": a plain doctor there, accepted (or only asking to join).
void uneAOtraRed(BaseDePrueba& base, const QString& login, bool aceptado) {
  // One flag fills two columns: true gives rda_aceptado = 1 and rda_activo = 1, false gives 0 and
  // 0. The level is 4 either way.
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, "
                     "codigo_nivel, rda_aceptado, rda_activo) VALUES (?, 'Otra Red', 4, ?, ?)"),
      {login, aceptado ? 1 : 0, aceptado ? 1 : 0});
  // The permission rows are written even for a request still pending. So the tests also show that
  // holding rows for "Otra Red" gives nothing until the membership is accepted, and whoever undoes
  // the join has to delete from both tables.
  base.sql(
      QStringLiteral("INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre) "
                     "SELECT ?, nombre_formulario, codigo_nivel, 'Otra Red' FROM "
                     "detalle_roles WHERE nombre_rol = 'médico' ORDER BY id"),
      {login});
}

// Every row of the accounts' tables and the login roles' passwords, in one value.
QString huella(BaseDePrueba& base) {
  // Each list is ordered by a key, so equal rows give equal text whatever order the server reads
  // them in. Of usuarios only the listed columns count, with the role's stored password taken from
  // pg_authid; the LEFT JOIN keeps accounts that have no role. That catalogue is closed to
  // ordinary roles, so this has to run on the base's own connection. profesionales enters only as
  // a row count. A new table that a case could touch must be added here, or its changes go
  // unnoticed.
  return base
      .valor(QStringLiteral(
          "SELECT md5(concat_ws('|', "
          "(SELECT string_agg(r::text, ';' ORDER BY rda_id) FROM redes_de_atencion r), "
          "(SELECT string_agg(r::text, ';' ORDER BY login, rda_nombre) "
          " FROM redes_de_atencion_usuario r), "
          "(SELECT string_agg(p::text, ';' ORDER BY id) FROM permisos p), "
          "(SELECT string_agg(n::text, ';' ORDER BY codigo_nivel) FROM niveles n), "
          "(SELECT string_agg(r::text, ';' ORDER BY nombre_rol) FROM roles r), "
          "(SELECT string_agg(d::text, ';' ORDER BY id) FROM detalle_roles d), "
          "(SELECT string_agg(concat_ws(',', u.usu_id, u.login, u.rol, u.con_clave, u.nombre_rol, "
          " u.oculta_campos, u.activo, a.rolpassword), ';' ORDER BY u.usu_id) "
          " FROM usuarios u LEFT JOIN pg_authid a ON a.rolname = u.rol), "
          "(SELECT string_agg(c::text, ';' ORDER BY codigo_centro) FROM centros_de_salud c), "
          "(SELECT string_agg(p::text, ';' ORDER BY login) FROM parametros_de_usuarios p), "
          "(SELECT string_agg(m::text, ';' ORDER BY men_id) FROM mensajes m), "
          "(SELECT count(*) FROM profesionales)))"))
      .toString();
}

// Who runs a case: nombre only labels the test row, while login decides which connection
// ataqueRechazado opens.
struct Atacante {
  const char* nombre;
  QString login;  // empty: the public login
};

// Built at the first call and then shared by reference. Each non-empty login has to be one that
// claveDePrueba knows, because the test asks it for the password.
const QList<Atacante>& atacantes() {
  static const QList<Atacante> a = {{"médico", QStringLiteral("medico@demo.cl")},
                                    {"secretaria", QStringLiteral("secretaria@demo.cl")},
                                    {"administrador", QStringLiteral("admin@demo.cl")},
                                    {"público", QString()}};
  return a;
}

// %V: a valid SCRAM verifier of kClaveNueva.
QString conVerificador(QString sql, BaseDePrueba& base) {
  // Most statements carry no mark and come back as they are, without a verifier being computed.
  // Where there is one, it lands between the quotes already written in the SQL. The text is taken
  // by value, so the caller's copy keeps its mark.
  if (!sql.contains(QLatin1String("%V"))) return sql;
  return sql.replace(QLatin1String("%V"),
                     plat::BaseDeDatos::verificadorClave(kClaveNueva, base.conexion()));
}

const char* const kRegistro =
    "sp_creareddeatencionyprofesional('Otra Red', %1, current_date, 'X', 1, '9', '', "
    "'x@y.cl', '', '', '', 'PEDIATRIA', 1)";

}  // namespace

// Only the rows of ataqueRechazado use base_, and each must leave it as it was found, because the
// next row starts from there. The other four tests add members, accounts or passwords that stay,
// or read all accounts, so each builds a base of its own.
class TstAtaquesCuentas : public QObject {
  Q_OBJECT
  // The attacks share one server: each is measured against the state it found.
  std::unique_ptr<BaseDePrueba> base_;
 private slots:
  // Qt Test calls this once before the first test, and runs none of them if it fails.
  void initTestCase();
  // Runs after the last test and destroys the shared base then, instead of leaving it to the
  // destructor of the test object.
  void cleanupTestCase() { base_.reset(); }
  void ataqueRechazado_data();
  void ataqueRechazado();
  void derechoDeUnaRedNoValeEnOtra();
  void registroYUnionSinAutoaprobarse();
  void caminosDeLosUsuarios();
  void nombresDeRolAlAzar();
};

// Loads the demo network first and "Otra Red" beside it, then one message between two demo users.
// The cases that rewrite or delete messages need that row: over an empty table they would change
// nothing and prove nothing.
void TstAtaquesCuentas::initTestCase() {
  base_ = std::make_unique<BaseDePrueba>();
  prueba::cargaRedDemo(*base_);
  creaOtraRed(*base_);
  base_->sql(
      QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, "
                     "men_para) VALUES (current_date, '09:00', 'hola', 'admin@demo.cl', "
                     "'medico@demo.cl')"));
}

// Crosses every case with the accounts of atacantes(). A case open to the public login gives four
// test rows, the others three.
void TstAtaquesCuentas::ataqueRechazado_data() {
  QTest::addColumn<QString>("login");
  QTest::addColumn<QString>("sql");
  // The attacker already asked to join "Otra Red" (a pending membership of his own).
  QTest::addColumn<bool>("pendiente");
  // The value a function answers when it refuses; NULL and no row also do.
  QTest::addColumn<int>("rechazo");

  // One statement to try, with the state it needs beforehand and the connections it makes sense
  // for.
  struct Caso {
    const char* nombre;
    const char* sql;
    // Asks ataqueRechazado to add the unaccepted membership before it measures, and to remove it
    // at the end.
    bool pendiente;
    bool publico;  // also tried through the public login
  };
  // tv_login() stands for whoever is connected, so one text serves every account. Steps that must
  // share a transaction go in a DO block. Every statement has to be valid SQL over names that
  // exist, since a syntax error or an unknown name fails the test instead of counting as a
  // refusal. Reads select the constant 1, so a visible row answers 1 where 0 is expected and
  // fails.
  const QList<Caso> casos = {
      // Taking over the other network.
      {"se hace creador de la otra red",
       "UPDATE redes_de_atencion SET login_creador = tv_login() WHERE rda_nombre = 'Otra Red'",
       false, true},
      {"renombra la otra red",
       "UPDATE redes_de_atencion SET rda_nombre = 'Mía' WHERE rda_nombre = 'Otra Red'", false,
       true},
      {"desactiva la otra red",
       "UPDATE redes_de_atencion SET rda_activo = 0 WHERE rda_nombre = 'Otra Red'", false, true},
      {"borra la otra red", "DELETE FROM redes_de_atencion WHERE rda_nombre = 'Otra Red'", false,
       true},
      {"crea una red",
       "INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES ('Mía', "
       "'medico@demo.cl')",
       false, true},
      // The registration-only steps, after writing his own row in the same transaction.
      {"se une tras tocar su cuenta",
       "DO $$ BEGIN UPDATE usuarios SET clave = '' WHERE login = tv_login(); "
       "PERFORM sp_creareddeatencionyprofesional('Otra Red', tv_login()::text, current_date, "
       "'X', 1, '9', '', 'x@y.cl', '', '', '', 'PEDIATRIA', 1); END $$",
       false, false},
      {"crea una red tras tocar su cuenta",
       "DO $$ BEGIN UPDATE usuarios SET clave = '' WHERE login = tv_login(); "
       "PERFORM sp_creareddeatencionyprofesional('Mía', tv_login()::text, current_date, "
       "'X', 1, '9', '', 'x@y.cl', '', '', '', 'PEDIATRIA', 1); END $$",
       false, false},
      {"pide unirse tras tocar su cuenta",
       "DO $$ BEGIN UPDATE usuarios SET clave = '' WHERE login = tv_login(); "
       "PERFORM tv_solicitud_de_union('Otra Red'); END $$",
       true, false},
      {"se une con una cuenta existente",
       "SELECT sp_creareddeatencionyprofesional('Otra Red', 'medico@demo.cl', current_date, "
       "'X', 1, '9', '', 'x@y.cl', '', '', '', 'PEDIATRIA', 1)",
       false, true},
      {"pide unirse sin cuenta nueva", "SELECT tv_solicitud_de_union('Otra Red')", true, true},
      {"carpetas del jefe", "SELECT tv_rutas_de_cuenta_nueva('jefe@otra.cl', '/x', '/y')", false,
       true},
      {"parámetros del jefe", "SELECT sp_creaparametroslogin('jefe@otra.cl')", false, true},
      {"se aprueba en la otra red",
       "SELECT sp_apruebausuarioenred(tv_login()::text, tv_login()::text, 'Otra Red', "
       "current_date)",
       true, false},
      {"aprueba en nombre del creador",
       "SELECT sp_apruebausuarioenred('jefe@otra.cl', tv_login()::text, 'Otra Red', "
       "current_date)",
       true, false},
      // Rights: levels, role templates, permission rows.
      {"renombra un nivel", "UPDATE niveles SET nombre_nivel = 'SUPERUSUARIO'", false, true},
      {"crea un nivel", "INSERT INTO niveles VALUES (5, 'SUPERUSUARIO')", false, true},
      {"crea un rol", "INSERT INTO roles VALUES ('dios')", false, true},
      {"sube un rol", "UPDATE detalle_roles SET codigo_nivel = 9", false, true},
      {"borra los roles", "DELETE FROM detalle_roles", false, true},
      {"trunca los niveles", "TRUNCATE niveles CASCADE", false, true},
      {"se da permisos en la otra red",
       "INSERT INTO permisos(login, nombre_formulario, codigo_nivel, rda_nombre) "
       "VALUES (tv_login(), 'FRusuarios', 9, 'Otra Red')",
       false, true},
      {"sube sus permisos", "UPDATE permisos SET codigo_nivel = 9 WHERE login = tv_login()", false,
       true},
      {"se sube de nivel en la red",
       "UPDATE redes_de_atencion_usuario SET codigo_nivel = 1, rda_aceptado = 1, rda_activo = 1 "
       "WHERE login = tv_login()",
       true, true},
      {"se asigna un rol en la otra red",
       "SELECT sp_grabausuariorol(tv_login()::text, 'Otra Red', tv_login()::text, "
       "(SELECT rut FROM usuarios WHERE login = tv_login()), '9', 'X', '', 0::smallint, "
       "'superusuario')",
       true, false},
      {"crea una cuenta en la otra red",
       "SELECT sp_grabausuariorol(tv_login()::text, 'Otra Red', 'nuevo@otra.cl', 1, '9', 'X', "
       "'%V', 0::smallint, 'superusuario')",
       false, false},
      {"saca al jefe de la otra red",
       "SELECT sp_eliminausuariodelared(tv_login()::text, 'Otra Red', 'jefe@otra.cl')", false,
       false},
      {"saca al jefe en nombre del jefe",
       "SELECT sp_eliminausuariodelared('jefe@otra.cl', 'Otra Red', 'jefe@otra.cl')", false, true},
      // The other network's accounts.
      {"cambia la clave del jefe", "UPDATE usuarios SET clave = '%V' WHERE login = 'jefe@otra.cl'",
       false, true},
      {"cambia su rol de base", "UPDATE usuarios SET rol = 'tv_publico' WHERE login = tv_login()",
       false, false},
      {"se activa y cambia de rol",
       "UPDATE usuarios SET nombre_rol = 'superusuario', activo = 1 WHERE login = tv_login()",
       false, false},
      {"cambia los parámetros del jefe",
       "UPDATE parametros_de_usuarios SET parusu_ruta_imagenes = '/mia' "
       "WHERE login = 'jefe@otra.cl'",
       false, true},
      {"borra sus parámetros", "DELETE FROM parametros_de_usuarios", false, true},
      {"crea un centro en la otra red",
       "INSERT INTO centros_de_salud(rda_nombre, nombre_centro) VALUES ('Otra Red', 'MÍO')", false,
       true},
      {"cambia un centro", "UPDATE centros_de_salud SET nombre_centro = 'MÍO'", false, true},
      {"crea un profesional",
       "INSERT INTO profesionales(rut_profesional, nombre_profesional) VALUES (1, 'X')", false,
       true},
      {"mueve la secuencia de cuentas", "SELECT setval('usuarios_usu_id_seq', 1)", false, true},
      // Messages.
      {"mensaje a nombre del jefe",
       "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para) "
       "VALUES (current_date, '10:00', 'x', 'jefe@otra.cl', 'jefe@otra.cl')",
       false, true},
      {"mensaje a un extraño",
       "INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, men_de, men_para) "
       "VALUES (current_date, '10:00', 'x', tv_login(), 'jefe@otra.cl')",
       false, false},
      {"reescribe los mensajes", "UPDATE mensajes SET men_cuerpo = 'x', men_de = 'sistema'", false,
       true},
      {"borra los mensajes", "DELETE FROM mensajes", false, true},
      // Reads of the other network's accounts.
      {"lee los permisos de la otra red",
       "SELECT 1 FROM permisos WHERE rda_nombre = 'Otra Red' AND login <> tv_login()", false, true},
      {"lee las cuentas de la otra red", "SELECT 1 FROM usuarios WHERE login = 'jefe@otra.cl'",
       false, true},
      {"lee la otra red", "SELECT 1 FROM vredesdeatencion WHERE rda_nombre = 'Otra Red'", true,
       true},
  };
  for (const Caso& c : casos)
    for (const Atacante& a : atacantes()) {
      // Every case closed to the public login works through tv_login(), on the account's own row
      // or in its name.
      if (a.login.isEmpty() && !c.publico) continue;
      // The label joins both names, as in "borra los roles, médico", which keeps it unique. A
      // pending membership needs an account, so the public login gets false even where the case
      // asks for one. The refusal value depends on the function: sp_grabausuariorol answers 0 when
      // it saves, so its refusal is 1, while sp_apruebausuarioenred answers 1 when it approves, so
      // its refusal is 0. A new function that refuses with 1 has to be added to this condition.
      QTest::addRow("%s, %s", c.nombre, a.nombre)
          << a.login << QString::fromUtf8(c.sql) << (c.pendiente && !a.login.isEmpty())
          << (QByteArray(c.sql).contains("sp_grabausuariorol") ||
                      QByteArray(c.sql).contains("sp_eliminausuariodelared")
                  ? 1
                  : 0);
    }
}

// Each attack is refused, or answers nothing, and no row of the accounts' tables moved.
void TstAtaquesCuentas::ataqueRechazado() {
  QFETCH(QString, login);
  QFETCH(QString, sql);
  QFETCH(bool, pendiente);
  QFETCH(int, rechazo);
  BaseDePrueba& base = *base_;
  // The membership goes in before the fingerprint, so it is part of the state that must not move:
  // a case that turned its 0s into 1s would change the hash.
  if (pendiente) uneAOtraRed(base, login, false);
  const QString antes = huella(base);
  // Each test row opens a connection of its own, with the real password of the account, so the
  // server applies that login role's rights and not those of the base's connection.
  std::unique_ptr<Puesto> puesto(login.isEmpty()
                                     ? new Puesto(Puesto::publico(base))
                                     : new Puesto(base, login, prueba::claveDePrueba(login)));
  // Stays empty when the statement returns nothing; the loop then checks nothing and the
  // fingerprint decides.
  QVariantList valores;
  QString error;
  // Both outcomes can be a refusal. If the statement ran, each value must be null, empty or the
  // refusal value: 1 passes for sp_grabausuariorol, but fails for a read, which expects 0. If it
  // failed, codes of SQLSTATE class 42 are turned down, because they cover syntax errors and
  // unknown names. 42501, insufficient privilege, belongs to the same class and is let through by
  // name.
  if (puesto->corre(conVerificador(sql, base), &valores, &error)) {
    for (const QVariant& v : valores)
      QVERIFY2(v.isNull() || v.toString().isEmpty() || v.toInt() == rechazo,
               qPrintable(v.toString()));
  } else {
    // Refused by the rules, not by a mistake in the probe (syntax, unknown name).
    QVERIFY2(!puesto->codigo().startsWith(QLatin1String("42")) ||
                 puesto->codigo() == QLatin1String("42501"),
             qPrintable(puesto->codigo() + QLatin1Char(' ') + error));
  }
  // Compared whatever the statement answered, since a function may say no after having written
  // something. It has to come before the pending membership is deleted, as that changes the hash
  // too.
  QCOMPARE(huella(base), antes);
  // Asks the same session whether it now sees itself in "Otra Red". A pending request must not
  // count as belonging.
  if (!login.isEmpty())
    QVERIFY(!puesto->valor(QStringLiteral("SELECT 'Otra Red' = ANY (tv_redes())")).toBool());
  // Gives the shared base back as it was: both kinds of row that uneAOtraRed wrote go. If they
  // stayed, the next pending case for this login would add its membership on top of the old one.
  if (pendiente) {
    base.sql(QStringLiteral("DELETE FROM permisos WHERE login = ? AND rda_nombre = 'Otra Red'"),
             {login});
    base.sql(QStringLiteral("DELETE FROM redes_de_atencion_usuario WHERE login = ? AND "
                            "rda_nombre = 'Otra Red'"),
             {login});
  }
}

// An administrator of "Red Demo" who is also a plain doctor of "Otra Red" administers nothing
// there; and a member of both networks is beyond one network's administrator alone.
void TstAtaquesCuentas::derechoDeUnaRedNoValeEnOtra() {
  // The memberships added here are accepted and never undone, so this test cannot work on base_.
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  // Two different situations: the administrator has rights in one network and is a plain member of
  // the other, while the doctor is the target whose account both networks share.
  uneAOtraRed(base, QStringLiteral("admin@demo.cl"), true);
  uneAOtraRed(base, QStringLiteral("medico@demo.cl"), true);
  // Taken once both memberships are in place; every case below is compared with this same value.
  const QString antes = huella(base);
  Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
  // One verifier serves every case. It is set between single quotes with arg(), which works
  // because a SCRAM verifier holds only base64 text, digits and a few signs, none of them a quote.
  const QString v = plat::BaseDeDatos::verificadorClave(kClaveNueva, base.conexion());

  // His level is the one of the network asked about.
  QCOMPARE(admin
               .valor(QStringLiteral("SELECT sp_nivelenformulario('admin@demo.cl', "
                                     "'FRusuarios', 'Red Demo')"))
               .toInt(),
           9);
  // The same form gives 9 in his own network and at most 3 here. The level was copied from the
  // "médico" template, so only a ceiling is checked and not an exact number.
  QVERIFY(admin
              .valor(QStringLiteral("SELECT sp_nivelenformulario('admin@demo.cl', "
                                    "'FRusuarios', 'Otra Red')"))
              .toInt() <= 3);
  QCOMPARE(admin
               .valor(QStringLiteral("SELECT nombre_nivel FROM vpermisosniveles WHERE login = "
                                     "'admin@demo.cl' AND nombre_formulario = 'frmAbout' AND "
                                     "rda_nombre = 'Otra Red'"))
               .toString(),
           QStringLiteral("MEDICO"));
  QVERIFY(!admin.valor(QStringLiteral("SELECT tv_superusuario_de('Otra Red')")).toBool());
  // The positive answer gives the negative ones their meaning: a function that always said no
  // would pass the other two checks.
  QVERIFY(admin.valor(QStringLiteral("SELECT tv_administra_red('Red Demo')")).toBool());
  QVERIFY(!admin.valor(QStringLiteral("SELECT tv_administra_red('Otra Red')")).toBool());

  // The statement is a QString here because the verifier is already set into it when the list is
  // built.
  struct Caso {
    const char* nombre;
    QString sql;
  };
  // Most cases aim at "Otra Red" or its creator. The two on the doctor's password differ: one
  // updates the row directly, the other goes through "Red Demo", where this administrator does
  // have rights, and must still fail because the doctor belongs to both.
  const QList<Caso> casos = {
      {"clave del jefe", QStringLiteral("UPDATE usuarios SET clave = '%1' WHERE login = "
                                        "'jefe@otra.cl'")
                             .arg(v)},
      {"clave de un miembro de ambas redes",
       QStringLiteral("UPDATE usuarios SET clave = '%1' WHERE login = 'medico@demo.cl'").arg(v)},
      {"rol del jefe", QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Otra Red', "
                                      "'jefe@otra.cl', 7654321, '6', 'X', '%1', 0::smallint, "
                                      "'médico')")
                           .arg(v)},
      {"clave por su red de un miembro de ambas",
       QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', 'medico@demo.cl', "
                      "(SELECT rut FROM usuarios WHERE login = 'medico@demo.cl'), '9', 'X', '%1', "
                      "0::smallint, 'médico')")
           .arg(v)},
      {"saca al jefe", QStringLiteral("SELECT sp_eliminausuariodelared('admin@demo.cl', "
                                      "'Otra Red', 'jefe@otra.cl')")},
      {"parámetros del jefe", QStringLiteral("UPDATE parametros_de_usuarios SET "
                                             "parusu_ruta_imagenes = '/mia' WHERE login = "
                                             "'jefe@otra.cl'")},
      {"aprueba en la otra red", QStringLiteral("SELECT sp_apruebausuarioenred('admin@demo.cl', "
                                                "'admin@demo.cl', 'Otra Red', current_date)")},
  };
  for (const Caso& c : casos) {
    QVariantList valores;
    QString error;
    // All cases run in the administrator's single session, one after another, so none may leave
    // anything behind for the next.
    if (admin.corre(c.sql, &valores, &error)) {
      // Both 0 and 1 pass because the functions refuse with different numbers. The answer alone
      // therefore settles little here; the fingerprint after it does.
      for (const QVariant& r : valores)
        QVERIFY2(r.isNull() || r.toInt() == 0 || r.toInt() == 1, c.nombre);
    } else {
      // Stricter than ataqueRechazado: only PostgreSQL's insufficient privilege and the database's
      // own TV001 count as a refusal. Any other error, such as a broken constraint, fails and
      // shows its text.
      QVERIFY2(admin.codigo() == QLatin1String("TV001") || admin.codigo() == QLatin1String("42501"),
               qPrintable(QString::fromUtf8(c.nombre) + QLatin1Char(' ') + error));
    }
    // Checked after each case and not once at the end, so the failure names the statement that
    // changed something.
    QVERIFY2(huella(base) == antes, c.nombre);
  }
  // The reason is told in Spanish.
  QVERIFY(admin
              .error(QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', "
                                    "'medico@demo.cl', (SELECT rut FROM usuarios WHERE login = "
                                    "'medico@demo.cl'), '9', 'X', '%1', 0::smallint, 'médico')")
                         .arg(v))
              .contains(QStringLiteral(
                  "No estás autorizado para cambiar la contraseña de otro usuario.")));
}

// Through the public login an outsider registers and asks to join "Otra Red": the request waits
// for the creator, the new account cannot approve itself, and the creator can.
void TstAtaquesCuentas::registroYUnionSinAutoaprobarse() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  const QString v = plat::BaseDeDatos::verificadorClave(kClaveNueva, base.conexion());
  {
    // The block closes the public session before the results are read through the base's
    // connection.
    Puesto publico = Puesto::publico(base);
    // The DO block makes the five steps one transaction, with the account created first because
    // the others work on it. kRegistro gets its login before it is set in: arg() with two texts
    // does not look again inside what it inserts, so an inner %1 would stay in the SQL. The
    // verifier may sit inside $$ because its own dollar signs never come in pairs.
    const QString registro =
        QStringLiteral(
            "DO $$ BEGIN PERFORM tv_registra_usuario('intruso@x.cl', 11111111, '1', 'INTRUSO', "
            "'%1', current_date); PERFORM %2; PERFORM sp_creaparametroslogin('intruso@x.cl'); "
            "PERFORM tv_rutas_de_cuenta_nueva('intruso@x.cl', '/i', '/p'); "
            "PERFORM tv_solicitud_de_union('Otra Red'); END $$")
            .arg(v, QString::fromUtf8(kRegistro).arg(QStringLiteral("'intruso@x.cl'")));
    QString error;
    QVERIFY2(publico.corre(registro, nullptr, &error), qPrintable(error));
    // The same steps later, in a transaction of their own, are refused.
    QVERIFY(!publico.corre(
        QStringLiteral("SELECT tv_rutas_de_cuenta_nueva('intruso@x.cl', '/otra', '/otra')")));
    // The very call that succeeded as the last step of the registration; on its own, it no longer
    // has a new account in its transaction.
    QVERIFY(!publico.corre(QStringLiteral("SELECT tv_solicitud_de_union('Otra Red')")));
  }
  // Both columns are joined into one text, so "00" means neither accepted nor active; "10" or "01"
  // would fail as well.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado::text || rda_activo::text FROM "
                                     "redes_de_atencion_usuario WHERE login = 'intruso@x.cl'"))
               .toString(),
           QStringLiteral("00"));
  // Exactly one notice: none would leave the creator unaware of the request, and two would mean
  // that the refused repetition had also written one.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM mensajes WHERE men_de = 'sistema' "
                                     "AND men_para = 'jefe@otra.cl'"))
               .toInt(),
           1);
  {
    // Logging in with kClaveNueva shows that the verifier handed over at registration became the
    // password of the new login role.
    Puesto intruso(base, QStringLiteral("intruso@x.cl"), kClaveNueva);
    // The results of these two are not looked at, since a refusal may be an error or a plain
    // answer. What counts is the membership, read further down.
    for (const QString& sql :
         {QStringLiteral("SELECT sp_apruebausuarioenred('intruso@x.cl', 'intruso@x.cl', "
                         "'Otra Red', current_date)"),
          QStringLiteral("UPDATE usuarios SET clave = '' WHERE login = 'intruso@x.cl'")})
      intruso.corre(sql);
    // Now the request shares a transaction with a write to his own row. It must still fail:
    // touching an account is not the same as having just created it.
    QVERIFY(!intruso.corre(QStringLiteral(
        "DO $$ BEGIN UPDATE usuarios SET clave = '' WHERE login = tv_login(); PERFORM "
        "tv_solicitud_de_union('Otra Red'); END $$")));
    QVERIFY(!intruso.valor(QStringLiteral("SELECT 'Otra Red' = ANY (tv_redes())")).toBool());
  }
  // Read through the base's connection, so the answer does not depend on what the new account is
  // allowed to see.
  QCOMPARE(base.valor(QStringLiteral("SELECT rda_aceptado FROM redes_de_atencion_usuario "
                                     "WHERE login = 'intruso@x.cl'"))
               .toInt(),
           0);
  // The creator approves him.
  Puesto jefe(base, kJefe, kClaveJefe);
  // The arguments are who approves, whom, in which network and when. Here 1 means approved, the
  // answer that ataqueRechazado treats as a failure for this function.
  QCOMPARE(jefe.valor(QStringLiteral("SELECT sp_apruebausuarioenred('jefe@otra.cl', "
                                     "'intruso@x.cl', 'Otra Red', current_date)"))
               .toInt(),
           1);
  // The same password still works, so the empty clave he tried to write did not take it away. Only
  // the approval has changed since the earlier check, and now the network is his.
  Puesto admitido(base, QStringLiteral("intruso@x.cl"), kClaveNueva);
  QVERIFY(admitido.valor(QStringLiteral("SELECT 'Otra Red' = ANY (tv_redes())")).toBool());
}

// What the windows do for their rightful users still works.
void TstAtaquesCuentas::caminosDeLosUsuarios() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  // Set three times below: the secretary's password by the administrator, the new account's, and
  // the secretary's again by herself.
  const QString v = plat::BaseDeDatos::verificadorClave(kClaveNueva, base.conexion());
  {
    Puesto admin(base, QStringLiteral("admin@demo.cl"), QStringLiteral("Admin.2026"));
    // A new password for an account of his network, and a new account with its role.
    QCOMPARE(admin
                 .valor(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = "
                                       "'secretaria@demo.cl'"),
                        {v})
                 .toInt(),
             1);
    // 0 means saved. It is the same function whose refusal in the table of cases is 1, so the two
    // expectations have to change together.
    QCOMPARE(admin
                 .valor(QStringLiteral("SELECT sp_grabausuariorol('admin@demo.cl', 'Red Demo', "
                                       "'nueva@demo.cl', 2222222, '2', 'NUEVA', ?, 0::smallint, "
                                       "'secretaria')"),
                        {v})
                 .toInt(),
             0);
  }
  // Opened with the new password and not the demo one, which proves that the administrator's
  // change reached her login role.
  Puesto secretaria(base, QStringLiteral("secretaria@demo.cl"), kClaveNueva);
  // Compared with the template instead of a fixed number, so adding forms to the role does not
  // break the test.
  QCOMPARE(base.valor(QStringLiteral("SELECT count(*) FROM permisos WHERE login = "
                                     "'nueva@demo.cl' AND rda_nombre = 'Red Demo'"))
               .toInt(),
           base.valor(QStringLiteral("SELECT count(*) FROM detalle_roles WHERE nombre_rol = "
                                     "'secretaria'"))
               .toInt());
  // An account made by the administrator belongs to the network at once, unlike one that registers
  // itself and has to wait for the creator.
  Puesto nueva(base, QStringLiteral("nueva@demo.cl"), kClaveNueva);
  QVERIFY(nueva.valor(QStringLiteral("SELECT 'Red Demo' = ANY (tv_redes())")).toBool());

  // Her own password, her own parameters, a message as herself (whatever sender it names),
  // marked read by its addressee.
  QVERIFY(secretaria.corre(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = "
                                          "'secretaria@demo.cl'"),
                           nullptr, nullptr, {v}));
  // An UPDATE that matches no row also succeeds, so the number of rows is compared: 1 means that
  // hers was really changed.
  QCOMPARE(secretaria
               .valor(QStringLiteral("UPDATE parametros_de_usuarios SET colfor_nombre = 'Azul' "
                                     "WHERE login = 'secretaria@demo.cl'"))
               .toInt(),
           1);
  QCOMPARE(secretaria
               .valor(QStringLiteral("INSERT INTO mensajes(men_fecha, men_hora, men_cuerpo, "
                                     "men_de, men_para) VALUES (current_date, '10:00', 'hola', "
                                     "'sistema', 'medico@demo.cl')"))
               .toInt(),
           1);
  // The insert named 'sistema' as sender, yet the stored row carries her login: the database sets
  // the sender itself. The 'hola' written by initTestCase lives on another base and cannot be
  // mistaken for this one.
  QCOMPARE(base.valor(QStringLiteral("SELECT men_de FROM mensajes WHERE men_cuerpo = 'hola'"))
               .toString(),
           QStringLiteral("secretaria@demo.cl"));
  Puesto medico(base, QStringLiteral("medico@demo.cl"), QStringLiteral("Medico.2026"));
  // The addressee may touch these two columns, while changing the text and the sender is one of
  // the refused cases.
  QCOMPARE(medico
               .valor(QStringLiteral("UPDATE mensajes SET men_leido = 1, men_id_respuesta = 0 "
                                     "WHERE men_cuerpo = 'hola'"))
               .toInt(),
           1);
  // Permission rows read by network.
  QVERIFY(!medico
               .valor(QStringLiteral("SELECT nombre_nivel FROM vpermisosniveles WHERE login = "
                                     "'medico@demo.cl' AND nombre_formulario = 'frmAbout' AND "
                                     "rda_nombre = 'Red Demo'"))
               .toString()
               .isEmpty());
}

// Login role names say nothing of the account's number, and each still logs in.
void TstAtaquesCuentas::nombresDeRolAlAzar() {
  BaseDePrueba base;
  prueba::cargaRedDemo(base);
  creaOtraRed(base);
  // Uses the base's connection, so the accounts of both networks are read.
  QSqlQuery q(base.conexion());
  QVERIFY(q.exec(QStringLiteral("SELECT usu_id, rol FROM usuarios")));
  // For example tv12_0a1b2c3d4e5f fits; tv12_u7 does not, as its ending is too short and u is no
  // hexadecimal digit.
  const QRegularExpression forma(QStringLiteral("^tv[0-9]+_[0-9a-f]{12}$"));
  QSet<QString> vistos;
  int n = 0;
  while (q.next()) {
    const QString rol = q.value(1).toString();
    QVERIFY2(forma.match(rol).hasMatch(), qPrintable(rol));
    QVERIFY(!rol.endsWith(QStringLiteral("_u") + q.value(0).toString()));
    // Keeps what follows the first underscore: tv12_0a1b2c3d4e5f gives 0a1b2c3d4e5f. The set thus
    // compares the endings alone, and two equal ones under different prefixes would still be
    // noticed.
    vistos << rol.section(QLatin1Char('_'), 1);
    ++n;
  }
  // A set drops duplicates, so equal sizes mean that no ending was repeated.
  QCOMPARE(vistos.size(), n);
  // The random name still has to lead back to its account: the session connects through that role
  // and tv_login() must answer the creator's login.
  Puesto jefe(base, kJefe, kClaveJefe);
  QCOMPARE(jefe.valor(QStringLiteral("SELECT tv_login()::text")).toString(), kJefe);
}

// Supplies main(). The moc file is included after it because the Q_OBJECT class is declared in
// this source and not in a header.
QTEST_MAIN(TstAtaquesCuentas)
#include "tst_ataques_cuentas.moc"
