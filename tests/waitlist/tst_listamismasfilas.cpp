// The waiting list's faster reads answer exactly what the forms they replaced answered: the
// day's professionals and the day's free hours, each earlier form loaded from its own schema
// file under schema "antes", on a small generated network with the odd rows a real one has
// (a reservation on an hour the agenda no longer offers, a cancelled one, an inactive
// professional with hours, a professional of another network), as the owner, as a secretary,
// as a doctor and as a member of another network.
#include <QtTest>

#include "tests/support/BaseDePrueba.h"
#include "tests/support/FormasAnteriores.h"
#include "tools/Generador.h"

using prueba::BaseDePrueba;
using prueba::cargaAnterior;
using prueba::ejecuta;
using prueba::filas;
namespace gen = tv::generador;

class TstListaMismasFilas : public QObject {
  Q_OBJECT

  BaseDePrueba* base_ = nullptr;
  gen::Red uno_;
  gen::Red dos_;
  QDate hoy_ = QDate::currentDate();
  QDate dia_;
  // The sessions compared: the owner (empty) and the login roles of a secretary and a
  // doctor of the first network and of a secretary of the second.
  QStringList roles_;

  QSqlDatabase db() { return base_->conexion(); }

  QString rolDe(const QString& login) {
    return base_->valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login})
        .toString();
  }

  // Same rows from the earlier ("%1" = "antes.") and the present form, in every session;
  // counts in *conFilas the cases where the owner got some rows.
  void compara(const QString& sql, const QVariantList& p, int* conFilas) {
    for (const QString& rol : roles_) {
      if (!rol.isEmpty()) ejecuta(db(), QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
      const QStringList antes = filas(db(), sql.arg(QStringLiteral("antes.")), p);
      const QStringList ahora = filas(db(), sql.arg(QString()), p);
      if (!rol.isEmpty()) ejecuta(db(), QStringLiteral("RESET SESSION AUTHORIZATION"));
      if (antes != ahora)
        qWarning().noquote() << sql << p << rol << "\nantes:" << antes.mid(0, 5)
                             << "\nahora:" << ahora.mid(0, 5);
      QCOMPARE(ahora, antes);
      if (rol.isEmpty() && !ahora.isEmpty()) ++*conFilas;
    }
  }

 private slots:
  void initTestCase() {
    base_ = new BaseDePrueba();
    try {
      gen::Opciones o;
      o.red = QStringLiteral("Red Uno");
      o.centros = 2;
      o.profesionales = 5;
      o.desde = QDate(hoy_.year(), hoy_.month(), 1);
      o.meses = 2;
      uno_ = gen::creaRed(db(), o);
      gen::creaPacientes(db(), uno_, 300, 5);
      gen::creaMeses(db(), uno_, o.desde, o.meses);
      gen::Actividad a;
      a.reservas = 400;
      a.consultas = 0;
      gen::creaActividad(db(), uno_, a);

      gen::Opciones o2 = o;
      o2.red = QStringLiteral("Red Dos");
      o2.centros = 1;
      o2.profesionales = 2;
      dos_ = gen::creaRed(db(), o2);
      gen::creaMeses(db(), dos_, o2.desde, o2.meses);

      const int prof = uno_.profesionales[0];
      const int centro = uno_.centroDe[0];
      // The first day from today with hours of the first professional.
      dia_ = base_
                 ->valor(QStringLiteral("SELECT min(fecha_agenda) FROM horas_medicas WHERE "
                                        "codigo_profesional = ? AND fecha_agenda >= ?"),
                         {prof, hoy_})
                 .toDate();
      QVERIFY(dia_.isValid());
      const QString dia = dia_.toString(Qt::ISODate);
      // Reservations on that day's first hours; then one whose hour the agenda no longer
      // offers, a cancelled one on an offered hour, and an inactive professional who still
      // has hours that day.
      ejecuta(db(), QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, "
                                   "codigo_profesional, fecha_lista, hora, nombre_paciente, "
                                   "tipo_paciente, codigo_estado, rut, vrut) SELECT "
                                   "h.codigo_centro, h.codigo_profesional, h.fecha_agenda, "
                                   "h.hora_medica, 'RESERVADA', 'PACIENTE', 1, 0, '' FROM "
                                   "horas_medicas h WHERE h.codigo_profesional = %1 AND "
                                   "h.fecha_agenda = '%2' AND NOT EXISTS (SELECT 1 FROM "
                                   "lista_de_espera l WHERE l.codigo_centro = h.codigo_centro AND "
                                   "l.codigo_profesional = h.codigo_profesional AND l.fecha_lista "
                                   "= h.fecha_agenda AND l.hora = h.hora_medica) ORDER BY "
                                   "h.hora_medica LIMIT 3")
                        .arg(prof)
                        .arg(dia));
      ejecuta(db(), QStringLiteral("INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
                                   "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) "
                                   "VALUES (%1, %2, '%3', '23:50', 10, nombre_dia_atencion('%3'))")
                        .arg(centro)
                        .arg(prof)
                        .arg(dia));
      ejecuta(db(), QStringLiteral("INSERT INTO lista_de_espera (codigo_centro, "
                                   "codigo_profesional, fecha_lista, hora, nombre_paciente, "
                                   "tipo_paciente, codigo_estado, rut, vrut) VALUES "
                                   "(%1, %2, '%3', '23:50', 'ANULADA', 'PACIENTE', 9, 0, '')")
                        .arg(centro)
                        .arg(prof)
                        .arg(dia));
      ejecuta(db(), QStringLiteral("DELETE FROM horas_medicas WHERE id = (SELECT h.id FROM "
                                   "horas_medicas h JOIN lista_de_espera l ON l.codigo_centro = "
                                   "h.codigo_centro AND l.codigo_profesional = "
                                   "h.codigo_profesional AND l.fecha_lista = h.fecha_agenda AND "
                                   "l.hora = h.hora_medica WHERE h.codigo_profesional = %1 AND "
                                   "h.fecha_agenda = '%2' ORDER BY h.hora_medica LIMIT 1)")
                        .arg(prof)
                        .arg(dia));
      ejecuta(db(), QStringLiteral("UPDATE profesionales SET profesional_activo = 0 WHERE "
                                   "codigo_profesional = %1")
                        .arg(uno_.profesionales[1]));
      ejecuta(db(), QStringLiteral("ANALYZE"));

      ejecuta(db(), QStringLiteral("CREATE SCHEMA antes"));
      cargaAnterior(db(), QStringLiteral("0110_valores_de_la_sesion.sql"),
                    QStringLiteral("sp_traeleeprofesionales2"));
      cargaAnterior(db(), QStringLiteral("0060_lista_de_espera.sql"),
                    QStringLiteral("sp_traehorasmedicasversuslistadeespera"));
      cargaAnterior(db(), QStringLiteral("0061_reserva_de_horas.sql"),
                    QStringLiteral("sp_traehorasdisponibles"));
      ejecuta(db(), QStringLiteral("GRANT USAGE ON SCHEMA antes TO tv_usuarios"));
      ejecuta(db(), QStringLiteral("GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA antes TO "
                                   "tv_usuarios"));
      roles_ = {QString(), rolDe(uno_.secretarias.value(0)), rolDe(uno_.logins.value(0)),
                rolDe(dos_.secretarias.value(0))};
    } catch (const std::exception& e) {
      QFAIL(e.what());
    }
    for (const QString& r : roles_.mid(1)) QVERIFY(!r.isEmpty());
  }

  void cleanupTestCase() {
    delete base_;
    base_ = nullptr;
  }

  // Every level, login and network a window can send, on days with and without hours. The
  // owner's session takes the level and login given; a user's, its own.
  void profesionalesDelDia() {
    const QString sql = QStringLiteral("SELECT * FROM %1sp_traeleeprofesionales2(?, ?, ?, ?)");
    const QStringList logins = {uno_.secretarias.value(0), uno_.logins.value(0),
                                uno_.logins.value(1), dos_.secretarias.value(0),
                                QStringLiteral("nadie@x.cl")};
    const QList<QVariant> niveles = {QStringLiteral("SECRETARIA"), QStringLiteral("MEDICO"),
                                     QStringLiteral("ADMINISTRADOR"),
                                     QVariant(QMetaType(QMetaType::QString))};
    const QStringList redes = {uno_.nombre, uno_.nombre.toLower(), dos_.nombre,
                               QStringLiteral("Ninguna")};
    int conFilas = 0;
    for (const QDate& dia : {dia_, dia_.addDays(1), hoy_, hoy_.addDays(-400)})
      for (const QString& login : logins)
        for (const QVariant& nivel : niveles)
          for (const QString& red : redes) {
            compara(sql, {nivel, login, dia, red}, &conFilas);
            if (QTest::currentTestFailed()) return;
          }
    QVERIFY(conFilas > 0);
  }

  // Every professional's hours in every centre, on the fixture's day, the next, today and a
  // day without agenda.
  void horasLibres() {
    int conFilas = 0;
    QList<int> profesionales = uno_.profesionales + dos_.profesionales;
    QList<int> centros = uno_.centros + dos_.centros;
    for (const QDate& dia : {dia_, dia_.addDays(1), hoy_, hoy_.addDays(-400)})
      for (const int prof : profesionales)
        for (const int centro : centros) {
          const QVariantList p = {centro, prof, dia};
          compara(QStringLiteral("SELECT * FROM %1sp_traehorasmedicasversuslistadeespera(?, ?, ?)"),
                  p, &conFilas);
          compara(QStringLiteral("SELECT * FROM %1sp_traehorasdisponibles(?, ?, ?)"), p, &conFilas);
          if (QTest::currentTestFailed()) return;
        }
    QVERIFY(conFilas > 0);
  }
};

QTEST_MAIN(TstListaMismasFilas)
#include "tst_listamismasfilas.moc"
