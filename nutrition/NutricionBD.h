#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// One nutrition evaluation as the window saves it: the patient's record, the measurement date
// and the centre, the measurements as shown and the codes of the habits and food groups, each
// in the order of kColumnasMedidas and kColumnasCodigos.
struct EvaluacionNutricional {
  qint64 ficha = 0;
  QDate fecha;
  qint64 centro = 0;
  std::array<QString, 14> medidas;
  std::array<qint64, 12> codigos{};
};

// What the nutrition record window sends: the lookup lists of the session's network, the
// patient's evaluations and the save of one.
class NutricionBD {
 public:
  // The columns of the evaluation row, in the order of EvaluacionNutricional.
  static const QStringList& ColumnasMedidas();
  static const QStringList& ColumnasCodigos();

  // nombre_medida of the network's measurement values, in text order.
  static plat::Filas ValoresDeMedidas(const QString& red);
  // Coded lists, each as (codigo, nombre) in name order: the network's consumption
  // frequencies, digestion kinds and activity levels, and the shared alcohol, tobacco and
  // food-allergy catalogues.
  static plat::Filas FrecuenciasDeConsumo(const QString& red);
  static plat::Filas Digestion(const QString& red);
  static plat::Filas Actividad(const QString& red);
  static plat::Filas ConsumoOH();
  static plat::Filas Tabaco();
  static plat::Filas Alergias();

  // The patient's evaluations, newest first (every column of the row).
  static plat::Filas Mediciones(qint64 ficha);
  // Inserts the evaluation, or rewrites the one of the same patient, date and professional;
  // the professional is the session's (the login counts only for a role that is no program
  // user). The database refuses a login that is no professional of the patient's network.
  static void Graba(const EvaluacionNutricional& e, const QString& login);
};

}  // namespace tv
