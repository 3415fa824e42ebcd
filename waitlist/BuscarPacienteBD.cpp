#include "waitlist/BuscarPacienteBD.h"

#include <QStringList>

#include "platform/db/PatronLike.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// A search that lists patients leaves an access row with what was searched, written by the
// search's own function when it listed anyone; the function's statement is planned once on
// the session, not at every key.
//
// A search by name, asked only for the columns its window shows, listed by name and record.
// The payment form's name is read only where it is shown.
plat::Filas PorNombre(const QStringList& columnas, int limite, const QString& texto,
                      const QString& red) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT %1 FROM tv_busca_pacientes_registrada(?, ?, ?, ?, ?)")
          .arg(columnas.join(QStringLiteral(", "))),
      {plat::PatronContiene(texto), red, limite, texto,
       columnas.contains(QStringLiteral("nombre_prevision"))});
}

}  // namespace

plat::Filas BuscarPacienteBD::PorPalabra(const QString& palabra, const QString& red) {
  return PorNombre(
      {QStringLiteral("nombre_paciente"), QStringLiteral("codigo_prevision"),
       QStringLiteral("rut_paciente"), QStringLiteral("vrut_paciente"), QStringLiteral("fic_id"),
       QStringLiteral("telefono1_paciente"), QStringLiteral("telefono2_paciente"),
       QStringLiteral("email_paciente"), QStringLiteral("direccion_paciente")},
      100, palabra, red);
}

plat::Filas BuscarPacienteBD::PorApellidos(const QString& apellidos, const QString& red) {
  return PorNombre(
      {QStringLiteral("nombre_paciente"), QStringLiteral("codigo_prevision"),
       QStringLiteral("nombre_prevision"), QStringLiteral("rut_paciente"),
       QStringLiteral("vrut_paciente"), QStringLiteral("fic_id"), QStringLiteral("ficha_paciente"),
       QStringLiteral("telefono1_paciente"), QStringLiteral("telefono2_paciente"),
       QStringLiteral("email_paciente"), QStringLiteral("direccion_paciente")},
      120, apellidos, red);
}

plat::Filas BuscarPacienteBD::PorRut(int rut, const QString& red) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM tv_busca_rut_registrada(?, ?, ?)"),
                               {rut, red, QStringLiteral("RUT ") + QString::number(rut)});
}

}  // namespace tv
