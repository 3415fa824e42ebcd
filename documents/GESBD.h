#pragma once
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// One GES notice as the notice form stores it: the 24 values of sp_grabaconstanciaGES, in
// that order.
struct ConstanciaGES {
  qint64 id = 0;
  qint64 centro = 0;
  qint64 rutNotifica = 0;
  qint64 ficha = 0;
  QString prevision;  // "FONASA" or "ISAPRE"
  qint64 codigoGES = 0;
  bool sospecha = false, confirmacion = false, etapificacion = false, tratamiento = false,
       seguimiento = false, rehabilitacion = false;
  bool presencial = false, teleconsulta = false;
  QString fechaNotificacion;  // "yyyy/MM/dd HH:mm:ss"
  bool correo = false, carta = false;
  QString otros;
  qint64 idRepresentante = 0;
  QString nombreRepresentante;
  qint64 rutRepresentante = 0;
  QString dvRepresentante;
  QString telefonoRepresentante;
  QString emailRepresentante;
};

// What the GES windows send: the catalogue search, a patient's problems, the notice and the
// notice history.
class GESBD {
 public:
  // Problems whose name holds the text (taken literally): id, name, oncological marker.
  static plat::FilasConColumnas BuscaGES(const QString& texto);
  // The GES problems of the record of a RUT in a network.
  static plat::FilasConColumnas GESPaciente(qint64 rut, const QString& red);
  // Address and comuna of a centre.
  static plat::Filas DireccionCentro(qint64 centro);
  // The two reads above, to be read ahead together.
  static plat::Sentencia GESPacienteSql(qint64 rut, const QString& red);
  static plat::Sentencia DireccionCentroSql(qint64 centro);
  // Stores a notice; answers its id.
  static qint64 GrabaConstancia(const ConstanciaGES& c);
  // The notices of a record, newest first.
  static plat::FilasConColumnas HistorialGES(qint64 ficha);
};

}  // namespace tv
