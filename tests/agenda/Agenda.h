#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "db/RedDemo.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/seguridad/Claves.h"
#include "shell/Sesion.h"
#include "tests/support/BaseDePrueba.h"

// What the agenda tests share: the demo network in a test database and a logged-in session.
namespace agenda_prueba {

// The demo network as the installer loads it.
inline void cargaDemo(QSqlDatabase db) {
  plat::Claves::setCostoMinimo(true);
  QString error;
  if (tv::CargaRedDemo(db, &error) != tv::RedDemo::Cargada)
    throw std::runtime_error(error.toStdString());
}

inline void cargaDemo(prueba::BaseDePrueba& base) {
  cargaDemo(plat::BaseDeDatos::conexion());
  Q_UNUSED(base);
}

inline int codigoDemo() {
  return plat::BaseDeDatos::escalar(
             QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                            "email_profesional = 'medico@demo.cl'"))
      .toInt();
}

inline int centroDemo() {
  return plat::BaseDeDatos::escalar(
             QStringLiteral("SELECT codigo_centro FROM centros_de_salud "
                            "WHERE nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
      .toInt();
}

// The state a login leaves, as the login window would write it.
inline void entra(const QString& login, const QString& nivel = {}) {
  tv::Sesion& s = tv::sesion();
  s.gLogin = login;
  s.gNivelUsuario = nivel;
  s.red = QStringLiteral("Red Demo");
  s.centroCodigo = QString::number(centroDemo());
  s.centroNombre = QStringLiteral("CENTRO MÉDICO PROVIDENCIA");
  s.codigoProfesional =
      plat::BaseDeDatos::escalar(QStringLiteral("SELECT codigo_profesional FROM "
                                                "vusuariosprofesionales WHERE login = ?"),
                                 {login})
          .toString();
  s.gRsParametrosUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login});
  s.gRsEspecialidades = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT esp_nombre FROM especialidades ORDER BY esp_nombre ASC"));
}

inline int cuenta(const QString& sql, const QVariantList& p = {}) {
  return plat::BaseDeDatos::escalar(sql, p).toInt();
}

}  // namespace agenda_prueba
