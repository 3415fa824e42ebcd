#include "tools/Generador.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QTime>

#include <stdexcept>

#include "agenda/Calendario.h"
#include "comunes/Validaciones.h"
#include "platform/db/BaseDeDatos.h"

namespace tv::generador {
namespace {

using plat::BaseDeDatos;

const QStringList kNombres = {
    QStringLiteral("ANDREA"), QStringLiteral("BENJAMÍN"), QStringLiteral("CAROLINA"),
    QStringLiteral("DIEGO"),  QStringLiteral("ELENA"),    QStringLiteral("FELIPE"),
    QStringLiteral("GLORIA"), QStringLiteral("HÉCTOR"),   QStringLiteral("IGNACIA"),
    QStringLiteral("JORGE"),  QStringLiteral("KARINA"),   QStringLiteral("LUIS")};
const QStringList kApellidos = {
    QStringLiteral("ARAYA"), QStringLiteral("BRAVO"),    QStringLiteral("CONTRERAS"),
    QStringLiteral("DÍAZ"),  QStringLiteral("ESPINOZA"), QStringLiteral("FUENTES"),
    QStringLiteral("GÓMEZ"), QStringLiteral("HERRERA"),  QStringLiteral("ÍÑIGUEZ"),
    QStringLiteral("JARA"),  QStringLiteral("MUÑOZ"),    QStringLiteral("SILVA")};
const QStringList kEspecialidades = {QStringLiteral("MEDICINA GENERAL"),
                                     QStringLiteral("PEDIATRIA"), QStringLiteral("NUTRICION"),
                                     QStringLiteral("CARDIOLOGIA"), QStringLiteral("GINECOLOGIA")};
// Monday to Saturday: the generated weeks never work on Sundays.
const QStringList kDias = DiasDeLaSemana().mid(0, 6);

QVariant uno(QSqlDatabase db, const QString& sql, const QVariantList& p = {}) {
  const plat::Filas f = BaseDeDatos::consulta(db, sql, p);
  return f.vacia() ? QVariant() : f.fila(0).value(0);
}

void transaccion(QSqlDatabase db, const std::function<void()>& trabajo) {
  if (!db.transaction()) throw BaseDeDatos::errorDe(db.lastError(), QStringLiteral("BEGIN"), db);
  try {
    trabajo();
  } catch (...) {
    db.rollback();
    throw;
  }
  if (!db.commit()) throw BaseDeDatos::errorDe(db.lastError(), QStringLiteral("COMMIT"), db);
}

QString slug(const QString& s) {
  QString r;
  for (QChar c : s.normalized(QString::NormalizationForm_D).toLower())
    if (c.isLetterOrNumber() && c.unicode() < 128) r += c;
  return r.isEmpty() ? QStringLiteral("red") : r;
}

}  // namespace

Red creaRed(QSqlDatabase db, const Opciones& o) {
  if (o.centros < 1 || o.profesionales < 0)
    throw std::invalid_argument("se necesita al menos un centro");
  QRandomGenerator azar(o.semilla);
  Red red;
  red.nombre = o.red;
  const QString dominio = slug(o.red) + QStringLiteral(".generado.cl");
  transaccion(db, [&] {
    // RUTs of the network's professionals in a band of their own, clear of real ones.
    const int baseRut =
        60000000 +
        uno(db, QStringLiteral("SELECT count(*) FROM redes_de_atencion")).toInt() * 20000;
    const QString creador = QStringLiteral("admin@") + dominio;
    BaseDeDatos::consulta(
        db,
        QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, "
                       "nombre_rol) VALUES (?, ?, ?, ?, '!', 'superusuario')"),
        {creador, baseRut, DigitoRut(baseRut), QStringLiteral("ADMINISTRADOR ") + o.red.toUpper()});
    BaseDeDatos::consulta(
        db,
        QStringLiteral("INSERT INTO redes_de_atencion(rda_nombre, login_creador) VALUES (?, ?)"),
        {o.red, creador});
    BaseDeDatos::consulta(
        db,
        QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                       "rda_aceptado, rda_activo, rda_fecha_aceptacion) "
                       "VALUES (?, ?, 1, 1, 1, current_date)"),
        {creador, o.red});
    for (int c = 0; c < o.centros; ++c) {
      red.centros << uno(db,
                         QStringLiteral(
                             "INSERT INTO centros_de_salud(rda_nombre, nombre_centro, "
                             "direccion_centro) VALUES (?, ?, ?) RETURNING codigo_centro"),
                         {o.red, QStringLiteral("CENTRO %1 %2").arg(c + 1).arg(o.red.toUpper()),
                          QStringLiteral("Calle Sintética %1").arg(100 + c)})
                         .toInt();
    }
    for (int p = 0; p < o.profesionales; ++p) {
      const int rut = baseRut + 1 + p;
      const QString nombre = kNombres[azar.bounded(kNombres.size())] + QLatin1Char(' ') +
                             kApellidos[azar.bounded(kApellidos.size())] + QLatin1Char(' ') +
                             kApellidos[azar.bounded(kApellidos.size())] +
                             QStringLiteral(" %1").arg(p + 1);
      const QString login = QStringLiteral("prof%1@").arg(p + 1) + dominio;
      BaseDeDatos::consulta(db,
                            QStringLiteral("INSERT INTO usuarios(login, rut, dv, nombre, clave, "
                                           "nombre_rol) VALUES (?, ?, ?, ?, '!', 'médico')"),
                            {login, rut, DigitoRut(rut), nombre});
      BaseDeDatos::consulta(
          db,
          QStringLiteral("INSERT INTO redes_de_atencion_usuario(login, rda_nombre, codigo_nivel, "
                         "rda_aceptado, rda_activo, rda_fecha_aceptacion) "
                         "VALUES (?, ?, 4, 1, 1, current_date)"),
          {login, o.red});
      const int codigo =
          uno(db,
              QStringLiteral("INSERT INTO profesionales(rut_profesional, vrut_profesional, "
                             "nombre_profesional, tratamiento_profesional, email_profesional, "
                             "celular_profesional, domicilio_profesional, especialidad) VALUES "
                             "(?, ?, ?, 'Dr(a).', ?, '+56 9 5555 0000', 'Consulta', ?) "
                             "RETURNING codigo_profesional"),
              {rut, DigitoRut(rut), nombre, login,
               kEspecialidades[azar.bounded(kEspecialidades.size())]})
              .toInt();
      const int centro = red.centros[p % red.centros.size()];
      red.profesionales << codigo;
      red.centroDe << centro;

      // A week: mornings on weekdays, afternoons on most of them, now and then a Saturday.
      const int minutos = o.dosJornadasDiarias ? 20 : QList<int>{15, 20, 30}[azar.bounded(3)];
      const QTime am(8 + azar.bounded(2), azar.bounded(2) * 30);
      const int amN = 240 / minutos;
      const QTime pm(14 + azar.bounded(2), azar.bounded(2) * 30);
      const int pmN = 180 / minutos;
      for (int d = 0; d < kDias.size(); ++d) {
        const bool sabado = d == 5;
        if (sabado && (o.dosJornadasDiarias || azar.bounded(10) >= 3)) continue;
        const bool tarde = !sabado && (o.dosJornadasDiarias || azar.bounded(10) < 7);
        const auto hhmm = [](const QTime& t) { return t.toString(QStringLiteral("HH:mm")); };
        const QTime pmDesde = tarde ? pm : QTime(0, 0);
        const QTime pmHasta = tarde ? pm.addSecs(pmN * minutos * 60) : QTime(0, 0);
        BaseDeDatos::consulta(
            db,
            QStringLiteral("INSERT INTO horario_profesionales VALUES (?, ?, ?, ?, ?, "
                           "CAST(? AS time), CAST(? AS time), ?, ?, CAST(? AS time), "
                           "CAST(? AS time))"),
            {centro, codigo, kDias[d], amN, minutos, hhmm(am), hhmm(am.addSecs(amN * minutos * 60)),
             tarde ? pmN : 0, tarde ? minutos : 0, hhmm(pmDesde), hhmm(pmHasta)});
      }
    }
  });
  return red;
}

int creaMes(QSqlDatabase db, int centro, int profesional, int mes, int ano) {
  return uno(db, QStringLiteral("SELECT sp_creahorasmedicas(?, ?, ?, ?)"),
             {mes, ano, centro, profesional})
      .toInt();
}

qint64 creaMeses(QSqlDatabase db, const Red& red, const QDate& desde, int meses) {
  qint64 total = 0;
  for (int k = 0; k < meses; ++k) {
    const QDate mes = desde.addMonths(k);
    transaccion(db, [&] {
      for (int i = 0; i < red.profesionales.size(); ++i)
        total += creaMes(db, red.centroDe[i], red.profesionales[i], mes.month(), mes.year());
    });
  }
  return total;
}

int creaPacientes(QSqlDatabase db, const Red& red, int pacientes, quint32 semilla) {
  if (pacientes <= 0) return 0;
  QRandomGenerator azar(semilla ^ 0x9e3779b9u);
  // Generated values only (digits and the names above), so array literals are safe to build.
  QStringList ruts, digitos, nombres;
  int creados = 0;
  transaccion(db, [&] {
    const int baseRut =
        30000000 + uno(db, QStringLiteral("SELECT count(*) FROM ficha_paciente")).toInt();
    for (int i = 0; i < pacientes; ++i) {
      const int rut = baseRut + i;
      ruts << QString::number(rut);
      digitos << DigitoRut(rut);
      nombres << QLatin1Char('"') + kNombres[azar.bounded(kNombres.size())] + QLatin1Char(' ') +
                     kApellidos[azar.bounded(kApellidos.size())] + QLatin1Char(' ') +
                     kApellidos[azar.bounded(kApellidos.size())] + QLatin1Char('"');
    }
    const auto arreglo = [](const QStringList& l) {
      return QLatin1Char('{') + l.join(QLatin1Char(',')) + QLatin1Char('}');
    };
    creados = uno(db,
                  QStringLiteral("WITH n AS (INSERT INTO ficha_paciente(rda_nombre, rut_paciente, "
                                 "vrut_paciente, nombre_paciente) "
                                 "SELECT ?, r, d, nom FROM unnest(CAST(? AS int[]), "
                                 "CAST(? AS text[]), CAST(? AS text[])) AS u(r, d, nom) "
                                 "RETURNING 1) SELECT count(*) FROM n"),
                  {red.nombre, arreglo(ruts), arreglo(digitos), arreglo(nombres)})
                  .toInt();
  });
  return creados;
}

}  // namespace tv::generador
