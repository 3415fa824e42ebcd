#pragma once
// What the store tests share: the demo network, the program connected as a demo user's own
// login role (so the server applies his rights), the record open on a demo patient, and the
// file store on the test FTP server or on a local folder (file://).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "record/FRfichaMedica2024.h"
#include "tests/record/FichaDePrueba.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/FtpDePrueba.h"

namespace almacen_prueba {

enum class Destino { Ftp, Archivo };

// The database role of a demo login.
inline QString rolDe(prueba::BaseDePrueba& base, const QString& login) {
  return base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
}

// The program's statements run as that login from here on: it logs in as the login's own role
// with his own password, as "Entrar" leaves it.
inline void comoUsuario(const QString& login) { prueba::entraComo(login); }

inline qint64 fichaDe(prueba::BaseDePrueba& base, int rut) {
  return base
      .valor(QStringLiteral("SELECT ficha_paciente FROM ficha_paciente WHERE rut_paciente = ?"),
             {rut})
      .toLongLong();
}

// The store of the test: the FTP server's folder of the test, or a local folder.
struct Almacen {
  Destino destino;
  prueba::FtpDePrueba ftp;
  QTemporaryDir local;
  QString raiz() const { return destino == Destino::Ftp ? ftp.carpetaLocal() : local.path(); }
  // A file of the store, by its path inside it.
  QString archivo(const QString& ruta) const { return QDir(raiz()).filePath(ruta); }
  QStringList en(const QString& carpeta) const {
    return QDir(QDir(raiz()).filePath(carpeta)).entryList(QDir::Files, QDir::Name);
  }
  void apunta() const {
    tv::Sesion& s = tv::sesion();
    if (destino == Destino::Ftp) {
      s.parametros.gServidorFTP = ftp.urlBase() + ftp.carpeta() + QLatin1Char('/');
      s.parametros.gUsuarioFTP = ftp.usuario();
      s.parametros.gClaveFTP = ftp.clave();
    } else {
      s.parametros.gServidorFTP = QStringLiteral("file://") + local.path();
      s.parametros.gUsuarioFTP.clear();
      s.parametros.gClaveFTP.clear();
    }
  }
};

// The demo doctor logged in, the record open on the demo patient PEDRO SILVA MORALES.
inline tv::FRfichaMedica2024* preparaDoctor(prueba::BaseDePrueba& base, const QString& temporal) {
  agenda_prueba::cargaDemo(base.conexion());
  base.conectaPrograma();
  const QString login = QStringLiteral("medico@demo.cl");
  auto* ficha = ficha_prueba::abreFicha(login, QStringLiteral("MEDICO"));
  tv::Sesion& s = tv::sesion();
  s.ingreso.red = QStringLiteral("Red Demo");
  s.parametros.gRutaTemporal = temporal;
  s.parametros.gRsParametrosSintonia =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM parametros_sintonia"));
  ficha->MuestraNumeroFicha(fichaDe(base, 9876543));
  ficha->TXnombre->setText(QStringLiteral("PEDRO SILVA MORALES"));
  ficha->LBrda->setText(QStringLiteral("Red Demo"));
  s.gPacienteFicha.rut = QStringLiteral("9876543");
  s.gPacienteFicha.vrut = QStringLiteral("3");
  return ficha;
}

// A network of its own with one user and one patient; answers the user's login.
inline QString creaOtraRed(prueba::BaseDePrueba& base) {
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador, rda_activo) "
                     "VALUES ('Otra Red', 'jefe@otra.cl', 1)"));
  base.sql(
      QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, oculta_campos, "
                     "nombre_rol) VALUES ('jefe@otra.cl', 7654321, '6', 'JEFE OTRO', '', 0, "
                     "(SELECT min(nombre_rol) FROM roles))"));
  base.sql(
      QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                     "rda_aceptado, rda_activo) VALUES ('jefe@otra.cl', 'Otra Red', 1, 1, 1)"));
  return QStringLiteral("jefe@otra.cl");
}

// Rows a login's own role reaches with a statement, on a workstation of its own: a connection
// over TCP as that role with his own password (the test's password for an account that is not
// a demo one). The program's connection is left as it was.
inline int filasComo(prueba::BaseDePrueba& base, const QString& login, const QString& sql,
                     const QVariantList& p = {}) {
  const QString clave = prueba::claveDePrueba(login);
  if (clave == QLatin1String("Prueba.2026"))
    base.sql(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
             {plat::BaseDeDatos::verificadorClave(clave, base.conexion()), login});
  plat::AjustesConexion a = base.ajustes();
  a.servidor = QStringLiteral("127.0.0.1");
  a.usuario = rolDe(base, login);
  a.clave = clave;
  const QString nombre = QStringLiteral("puesto-") + login;
  int n = 0;
  {
    QSqlDatabase db = plat::BaseDeDatos::abreConexion(nombre, a);
    n = plat::BaseDeDatos::consulta(db, sql, p).size();
    db.close();
  }
  QSqlDatabase::removeDatabase(nombre);
  return n;
}

}  // namespace almacen_prueba
