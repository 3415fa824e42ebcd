#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the record's PDF: what the renderer reads of one record of a network, and
// the registration of a request.
class FichaPdfBD {
 public:
  // The patient of the record in the network, with the names of his coded data (no row when
  // the network has no such record).
  static plat::Filas Paciente(qint64 ficha, const QString& red);
  // The record's allergies (alergia, descripcion) and GES problems (nombre_ges, oncologico),
  // in the order they were added.
  static plat::Filas Alergias(qint64 ficha, const QString& red);
  static plat::Filas GES(qint64 ficha, const QString& red);
  // The record's consultations, newest first: date and time, professional, centre, vital
  // signs and the five texts.
  static plat::Filas Consultas(qint64 ficha, const QString& red);

  // sp_ficha_generada_f: the id of the registered request (null when nothing was registered).
  static QVariant FichaGenerada(const QDate& hoy, const QString& red, qint64 ficha, qint64 usuario);
};

}  // namespace tv
