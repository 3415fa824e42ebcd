#pragma once
// What the report tests share: a small fixed set of consultations, reservations and payment
// forms in the demo network, and the program connected as one demo user's own login role, so
// that the server decides what he sees.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"

namespace informes_prueba {

inline const QString kMedico = QStringLiteral("medico@demo.cl");
inline const QString kAdmin = QStringLiteral("admin@demo.cl");
inline const QString kSecretaria = QStringLiteral("secretaria@demo.cl");

struct Datos {
  int centro = 0;
  int medico = 0;  // the demo doctor's professional code
  int otra = 0;    // another professional of the centre, without a login
  int fonasa = 0, isapre = 0, particular = 0;  // payment-form ids
};

// The data every test starts from (the demo's own consultations and reservations removed):
//  payment forms: the doctor's FONASA and ISAPRE BANMÉDICA; PARTICULAR belongs to another
//  login of the network.
//  patients: ANA PÉREZ (FONASA, PROFESOR DE MATEMÁTICAS), BRUNO DÍAZ (ISAPRE BANMÉDICA,
//  INGENIERO 100%), CARLA ROJAS (PARTICULAR, PROFESORA).
//  consultations of the doctor at the demo centre:
//   C1 2025-03-10 09:00 ANA   HIPERTENSIÓN ARTERIAL  anamnesis CEFALEA        indications LOSARTÁN
//   C2 2025-03-20 10:00 BRUNO DIABETES MELLITUS 2  anamnesis SED_INTENSA    indications SE
//                                                  EXTIENDE LICENCIA MÉDICA 5 DÍAS (and a
//                                                  recorded sick leave 1001)
//   C3 2025-04-05 11:00 CARLA HIPERTENSIÓN ARTERIAL  anamnesis CONTROL        indications REPOSO,
//                                                  LM 3 DÍAS
//   C4 2025-04-30 23:30 ANA   LUMBAGO               anamnesis DOLOR 100% LUMBAR indications lic
//                                                  med por 2 días
//   C5 2025-05-02 09:00 ANA   LUMBAGO
//  and of the other professional: C6 2025-03-15 09:00 BRUNO HIPERTENSIÓN ARTERIAL.
//  reservations of the doctor at the demo centre (value, state): 2025-01-10 FONASA 50000 (4),
//  2025-03-05 FONASA 20000 (4), 2025-01-20 ISAPRE BANMÉDICA 10000 (2), 2025-02-11 ISAPRE
//  BANMÉDICA 30000 (1, only booked), 2024-06-01 FONASA 5000 (4).
inline Datos cargaDatos(prueba::BaseDePrueba& base) {
  prueba::cargaRedDemo(base);
  Datos d;
  d.centro = base.valor(QStringLiteral("SELECT codigo_centro FROM centros_de_salud WHERE "
                                       "nombre_centro = 'CENTRO MÉDICO PROVIDENCIA'"))
                 .toInt();
  d.medico = base.valor(QStringLiteral("SELECT codigo_profesional FROM profesionales WHERE "
                                       "email_profesional = 'medico@demo.cl'"))
                 .toInt();
  base.sql(QStringLiteral("DELETE FROM licencias_consulta"));
  base.sql(QStringLiteral("DELETE FROM consultas_paciente"));
  base.sql(QStringLiteral("DELETE FROM lista_de_espera"));
  base.sql(
      QStringLiteral("DELETE FROM set_formasdepago WHERE setfdp_login IN "
                     "('medico@demo.cl', 'admin@demo.cl')"));
  auto forma = [&](const QString& login, const QString& nombre) {
    return base
        .valor(QStringLiteral("INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre) "
                              "VALUES (?, ?) RETURNING id"),
               {login, nombre})
        .toInt();
  };
  d.fonasa = forma(kMedico, QStringLiteral("FONASA"));
  d.isapre = forma(kMedico, QStringLiteral("ISAPRE BANMÉDICA"));
  d.particular = forma(kAdmin, QStringLiteral("PARTICULAR"));
  d.otra = base.valor(QStringLiteral("INSERT INTO profesionales (rut_profesional, "
                                     "vrut_profesional, nombre_profesional, email_profesional) "
                                     "VALUES (17777777, '7', 'DRA. OLGA TORRES', 'otra@demo.cl') "
                                     "RETURNING codigo_profesional"))
               .toInt();
  base.sql(QStringLiteral("INSERT INTO profesionales_de_red (rda_nombre, codigo_profesional) "
                          "VALUES ('Red Demo', ?)"),
           {d.otra});
  base.sql(QStringLiteral("INSERT INTO horario_profesionales (codigo_centro, "
                          "codigo_profesional, dia_atencion) VALUES (?, ?, 'LUNES')"),
           {d.centro, d.otra});
  auto paciente = [&](int rut, const QString& nombre, int prevision, const QString& ocupacion) {
    return base
        .valor(QStringLiteral("INSERT INTO ficha_paciente (rda_nombre, rut_paciente, "
                              "vrut_paciente, nombre_paciente, codigo_prevision, "
                              "telefono1_paciente, email_paciente, ocupacion_paciente) "
                              "VALUES ('Red Demo', ?, '1', ?, ?, '9' || ?, "
                              "lower(split_part(?, ' ', 1)) || '@correo.cl', ?) "
                              "RETURNING ficha_paciente"),
               {rut, nombre, prevision, rut, nombre, ocupacion})
        .toInt();
  };
  const int ana = paciente(11111111, QStringLiteral("ANA PÉREZ"), d.fonasa,
                           QStringLiteral("PROFESOR DE MATEMÁTICAS"));
  const int bruno =
      paciente(22222222, QStringLiteral("BRUNO DÍAZ"), d.isapre, QStringLiteral("INGENIERO 100%"));
  const int carla =
      paciente(33333333, QStringLiteral("CARLA ROJAS"), d.particular, QStringLiteral("PROFESORA"));
  auto consulta = [&](int ficha, const QString& fecha, int profesional, const QString& diag,
                      const QString& anamnesis, const QString& indicaciones) {
    base.sql(QStringLiteral("INSERT INTO consultas_paciente (ficha_paciente, fecha_consulta, "
                            "codigo_profesional, codigo_centro, diagnostico, anamnesis, "
                            "indicaciones) VALUES (?, CAST(? AS timestamp), ?, ?, ?, ?, ?)"),
             {ficha, fecha, profesional, d.centro, diag, anamnesis, indicaciones});
  };
  consulta(ana, QStringLiteral("2025-03-10 09:00"), d.medico,
           QStringLiteral("HIPERTENSIÓN ARTERIAL"), QStringLiteral("CEFALEA"),
           QStringLiteral("LOSARTÁN"));
  consulta(bruno, QStringLiteral("2025-03-20 10:00"), d.medico,
           QStringLiteral("DIABETES MELLITUS 2"), QStringLiteral("SED_INTENSA"),
           QStringLiteral("SE EXTIENDE LICENCIA MÉDICA 5 DÍAS"));
  consulta(carla, QStringLiteral("2025-04-05 11:00"), d.medico,
           QStringLiteral("HIPERTENSIÓN ARTERIAL"), QStringLiteral("CONTROL"),
           QStringLiteral("REPOSO, LM 3 DÍAS"));
  consulta(ana, QStringLiteral("2025-04-30 23:30"), d.medico, QStringLiteral("LUMBAGO"),
           QStringLiteral("DOLOR 100% LUMBAR"), QStringLiteral("lic med por 2 días"));
  consulta(ana, QStringLiteral("2025-05-02 09:00"), d.medico, QStringLiteral("LUMBAGO"),
           QStringLiteral("CONTROL"), QStringLiteral("CONTROL"));
  consulta(bruno, QStringLiteral("2025-03-15 09:00"), d.otra,
           QStringLiteral("HIPERTENSIÓN ARTERIAL"), QStringLiteral("CONTROL"),
           QStringLiteral("CONTROL"));
  base.sql(QStringLiteral("INSERT INTO licencias_consulta (ficha_paciente, fecha_consulta, "
                          "numero_licencia) VALUES (?, '2025-03-20 10:00', 1001)"),
           {bruno});
  auto reserva = [&](const QString& fecha, int prevision, int valor, int estado) {
    base.sql(QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, codigo_profesional, "
                            "fecha_lista, hora, ficha_paciente, nombre_paciente, "
                            "codigo_prevision, codigo_estado, valor) VALUES (?, ?, CAST(? AS "
                            "date), '10:00', ?, 'ANA PÉREZ', ?, ?, ?)"),
             {d.centro, d.medico, fecha, ana, prevision, estado, valor});
  };
  reserva(QStringLiteral("2025-01-10"), d.fonasa, 50000, 4);
  reserva(QStringLiteral("2025-03-05"), d.fonasa, 20000, 4);
  reserva(QStringLiteral("2025-01-20"), d.isapre, 10000, 2);
  reserva(QStringLiteral("2025-02-11"), d.isapre, 30000, 1);
  reserva(QStringLiteral("2024-06-01"), d.fonasa, 5000, 4);
  return d;
}

// The program connected as the user's own login role, with the session a login leaves.
inline void entraComo(prueba::BaseDePrueba& base, const QString& login, const Datos& d) {
  base.escribeAjustesDelPrograma();
  const QHash<QString, QString> claves = {{kMedico, QStringLiteral("Medico.2026")},
                                          {kAdmin, QStringLiteral("Admin.2026")},
                                          {kSecretaria, QStringLiteral("Secretaria.2026")}};
  plat::AjustesConexion a = base.ajustes();
  a.clave = claves.value(login);
  a.usuario =
      base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
  plat::BaseDeDatos::abre(a);
  tv::Sesion& s = tv::sesion();
  s.ingreso.rolBD = a.usuario;
  s.ingreso.claveBD = a.clave;
  s.conexion.gEstadoConexion = QStringLiteral("OK");
  s.ingreso.gLogin = login;
  s.ingreso.red = QStringLiteral("Red Demo");
  s.ingreso.centroCodigo = QString::number(d.centro);
  s.ingreso.centroNombre = QStringLiteral("CENTRO MÉDICO PROVIDENCIA");
  s.ingreso.codigoProfesional =
      base.valor(QStringLiteral("SELECT codigo_profesional FROM vusuariosprofesionales "
                                "WHERE login = ?"),
                 {login})
          .toString();
  s.catalogos.gRsUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM usuarios WHERE login = ?"), {login});
  s.parametros.gRsParametrosUsuario = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM parametros_de_usuarios WHERE login = ?"), {login});
}

}  // namespace informes_prueba
