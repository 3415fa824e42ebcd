#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the MAI exam search and the exam-results window send. Results are the session's
// login's only; every value travels bound.
class ExamenesSetBD {
 public:
  // MAI groups ("grupo", "glosa") in name order.
  static plat::Filas GruposMAI();
  // The subgroups of a group ("sub_grupo", "glosa") in name order.
  static plat::Filas SubgruposMAI(qint64 grupo);
  // The services offered in a subgroup (presta above 0): their names, in code order.
  static QStringList PrestacionesMAI(qint64 grupo, qint64 subgrupo);
  // Adds to the login's SET exams each name it lacks; answers how many it added.
  static int AgregaExamenes(const QString& login, const QStringList& nombres);

  // The login's results for a patient record: "set_id", "set_fecha_examen", "set_examen",
  // "set_resultado", in date and number order.
  static plat::Filas Resultados(const QString& login, qint64 ficha);
  static void AgregaResultado(const QString& login, qint64 ficha, const QDate& fecha,
                              const QString& examen, const QString& resultado);
  // Change or delete the login's result of that number; another login's is never touched.
  static int ActualizaResultado(const QString& login, qint64 id, const QDate& fecha,
                                const QString& examen, const QString& resultado);
  static int EliminaResultado(const QString& login, qint64 id);
};

}  // namespace tv
