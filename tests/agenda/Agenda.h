#pragma once
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "comunes/Sesion.h"
#include "db/RedDemo.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "tests/support/BaseDePrueba.h"
#include "waitlist/FRlistaEspera.h"

// What the agenda tests share: the demo network in a test database and a logged-in session.
namespace agenda_prueba {

// The demo network as the installer loads it.
inline void cargaDemo(QSqlDatabase db) {
  QString error;
  if (tv::CargaRedDemo(db, &error) != tv::RedDemo::Cargada)
    throw std::runtime_error(error.toStdString());
}

// Loaded through the test's own connection: the program's is a user's.
inline void cargaDemo(prueba::BaseDePrueba& base) {
  cargaDemo(base.conexion());
  base.entraComoMedicoDemo();
}

// The demo network without what it gives the day it is loaded (on the days the demo doctor
// works: his hours, reservations and note of today): tests that list the day's professionals
// or count reservations set their own, whatever day they run on.
inline void cargaDemoSinLaListaDeHoy(prueba::BaseDePrueba& base) {
  cargaDemo(base);
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM lista_de_espera"));
  prueba::ejecutaPrueba(QStringLiteral("DELETE FROM notas_agenda"));
  prueba::ejecutaPrueba(
      QStringLiteral("DELETE FROM horas_medicas WHERE fecha_agenda = current_date"));
}

// Read with the test's own rights, whoever the program is logged in as.
inline int codigoDemo() {
  return prueba::escalarPrueba(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                                              "email_profesional = 'medico@demo.cl'"))
      .toInt();
}

inline int centroDemo() {
  return prueba::escalarPrueba(QStringLiteral("SELECT codigo_centro FROM centros_de_salud "
                                              "WHERE nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
      .toInt();
}

// The state a login leaves, as the login window would write it.
// The program's connection becomes the login's own role, as "Entrar" leaves it.
inline void entra(const QString& login, const QString& nivel = {}) {
  prueba::entraComo(login);
  tv::Sesion& s = tv::sesion();
  s.ingreso.gLogin = login;
  s.ingreso.gNivelUsuario = nivel;
  s.ingreso.red = QStringLiteral("Red Demo");
  s.ingreso.centroCodigo = QString::number(centroDemo());
  s.ingreso.centroNombre = QStringLiteral("CENTRO MÉDICO PROVIDENCIA");
  s.ingreso.codigoProfesional =
      plat::BaseDeDatos::escalar(QStringLiteral("SELECT codigo_profesional FROM "
                                                "vusuariosprofesionales WHERE login = ?"),
                                 {login})
          .toString();
  s.parametros.gRsParametrosUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login});
  s.catalogos.gRsEspecialidades = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT esp_nombre FROM especialidades ORDER BY esp_nombre ASC"));
}

inline int cuenta(const QString& sql, const QVariantList& p = {}) {
  return plat::BaseDeDatos::escalar(sql, p).toInt();
}

// A booked hour of the demo doctor with a whole patient row; answers its id.
inline int reservaConPaciente(const QDate& dia, const QString& hora, const QString& nombre) {
  return prueba::escalarPrueba(
             QStringLiteral(
                 "INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, fecha_lista, "
                 "hora, ficha_paciente, nombre_paciente, tipo_paciente, codigo_prevision, "
                 "codigo_estado, motivo, revision_medico, valor, email, codigo_prestacion, bono, "
                 "fono, rut, vrut, es_bono_electronico, referido_por) VALUES (?, ?, ?, "
                 "CAST(? AS time), 77, ?, 'PACIENTE NUEVO', 0, 1, 'Control', '2', 25000, "
                 "'ana@correo.cl', '101001', 'B-1', '221234567', 16111222, '3', 1, 'DR. X') "
                 "RETURNING id"),
             {centroDemo(), codigoDemo(), dia, hora, nombre})
      .toInt();
}

// The session values the login leaves and the waiting list reads, for a user of the demo
// network.
inline void sesionDeLaLista(const QString& login, const QString& nivel) {
  entra(login, nivel);
  tv::Sesion& s = tv::sesion();
  s.catalogos.gRsCentros = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT nombre_centro, codigo_centro FROM centros_de_salud "
                     "WHERE rda_nombre = 'Red Demo' ORDER BY codigo_centro"));
  s.parametros.gRsParametrosSintonia =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sintonia"));
  s.catalogos.gRsUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM usuarios WHERE login = ?"), {login});
  s.ingreso.gNombreComputador = QStringLiteral("pc1");
}

// The waiting list of a secretary on a day, showing the demo doctor.
inline tv::FRlistaEspera* abreListaDeEspera(const QDate& dia) {
  sesionDeLaLista(QStringLiteral("secretaria@demo.cl"), QStringLiteral("SECRETARIA"));
  auto* w = plat::Ventanas::de<tv::FRlistaEspera>();
  w->TXfecha->setDate(dia);
  w->COdoctor->seleccionaCodigo(codigoDemo());
  w->BOrefresh_Click();
  return w;
}

}  // namespace agenda_prueba
