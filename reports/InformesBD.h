#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the report windows: each a call of a fixed function of the database with
// every filter bound as a value. The database decides which professionals the session's
// login may see in each report.
namespace InformesBD {

// A statement to run later (off the window thread), with its values.
struct Sentencia {
  QString sql;
  QVariantList parametros;
};

// The filters most reports share.
struct Filtro {
  QString red;
  int centro = 0;
  int profesional = 0;
  int prevision = 0;  // 0: every payment form
  QDate desde;
  QDate hasta;
};

plat::Sentencia ProfesionalesDeRedYCentroSql(const QString& red, int centro);
plat::Sentencia ProfesionalesDelLoginSql();
// The login's payment forms (codigo_prevision, nombre_prevision), by name or as stored.
plat::Sentencia FormasDePagoDelLoginSql(bool porNombre);
plat::Sentencia PrevisionesDeLaRedSql(const QString& red, int centro);
plat::Filas PrevisionesDeLaRed(const QString& red, int centro);

// Income.
plat::Filas ProfesionalDelUsuario();
plat::Filas AnosConReservas(const QString& red, int profesional);
Sentencia MisIngresos(const QString& red, int centro, int ano, int profesional, bool ignoraEstado);

// Consultations.
Sentencia ResumenDeAtenciones(const Filtro& f);
Sentencia AtencionesDeSalud(const Filtro& f);
Sentencia PacientesPorPrevision(const Filtro& f);
plat::Sentencia AnosConConsultasSql(const QString& red, int centro, int profesional);
plat::Sentencia DiagnosticosDelMedicoSql(const QString& red, int profesional, int ano);
plat::Filas DiagnosticosDelMedico(const QString& red, int profesional, int ano);
// A null list (nothing chosen) puts no condition on the texts.
Sentencia CuadroDeDiagnosticos(const QString& red, int centro, int profesional, int ano,
                               const std::optional<QStringList>& diagnosticos);
Sentencia PacientesPorDiagnostico(const Filtro& f, const std::optional<QStringList>& diagnosticos);
plat::Sentencia OcupacionesSql(const QString& red);
plat::Filas Ocupaciones(const QString& red);
Sentencia PacientesPorOcupacion(const Filtro& f, const std::optional<QStringList>& ocupaciones);
Sentencia ConsultasPorAnamnesis(const Filtro& f, const QString& texto);
Sentencia LicenciasRegistradas(const Filtro& f);
Sentencia LicenciasEnAnamnesis(const Filtro& f, const QStringList& abreviaturas);

}  // namespace InformesBD
}  // namespace tv
