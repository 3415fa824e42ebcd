// The issued documents' history reads its authors' names without the accounts' rule listing
// every account of the session's networks: its rows are those the view it replaced gives, as
// the tables' owner, the doctor, the secretary, the administrator and another network's
// administrator, for every kind and for one, with authors the rule shows and hides (another
// network's administrator, a login without an account) and another network's patient.
#include <QtTest>

#include "documents/DocumentosBD.h"
#include "tests/shell/RedDemo.h"
#include "tests/support/BaseDePrueba.h"
#include "tests/support/FormasAnteriores.h"
#include "tests/support/OtraRed.h"

// Runs the old view and the new query side by side on one connection and compares their rows as
// text, position by position.
class TstDocumentosMismasFilas : public QObject {
  Q_OBJECT
 private slots:
  void historialComoLaVista();
};

void TstDocumentosMismasFilas::historialComoLaVista() {
  prueba::BaseDePrueba base;
  prueba::cargaRedDemo(base);
  QSqlDatabase db = base.conexion();
  // Database failures arrive as exceptions; caught here, they become a failed test with its
  // message instead of escaping from the slot.
  try {
    const QString jefe = prueba::creaOtraRed(base, QStringLiteral("Otro.2026"));
    const qint64 ficha = base.valor(QStringLiteral("SELECT min(ficha_paciente) FROM "
                                                   "ficha_paciente WHERE rda_nombre = 'Red Demo'"))
                             .toLongLong();
    const qint64 otra = base.valor(QStringLiteral("SELECT min(ficha_paciente) FROM "
                                                  "ficha_paciente WHERE rda_nombre = 'Otra Red'"))
                            .toLongLong();
    // Leaves only the seven rows inserted below, so their authors, dates and kinds are known.
    base.sql(QStringLiteral("DELETE FROM set_paciente"));
    const QString alta = QStringLiteral(
        "INSERT INTO set_paciente (set_ficha_paciente, set_fecha_consulta, set_login, set_tipo, "
        "set_nombre, set_aclaracion, set_glosa, set_emision, set_texto) VALUES (?, ?::timestamp, "
        "?, ?, ?, 'SI', '.', ?, ?)");
    // Nulls that still carry their type, one for the issue number and one for the text.
    const QVariant sinEmision(QMetaType::fromType<int>());
    const QVariant sinTexto(QMetaType::fromType<QString>());
    struct Fila {
      qint64 ficha;
      const char *fecha, *login, *tipo, *nombre;
      int emision;
    };
    // The first two rows share date, kind and issue number and go in as B, then A, so only the
    // name decides their order; one login also differs in capitals. An emision of 0 stands for
    // none: that row gets a null number and a null text.
    for (const Fila& f :
         {Fila{ficha, "2024-03-25 10:30", "medico@demo.cl", "Receta", "B", 7},
          Fila{ficha, "2024-03-25 10:30", "MEDICO@demo.cl", "Receta", "A", 7},
          Fila{ficha, "2024-03-25 10:30", "admin@demo.cl", "Orden de Examen", "HEMOGRAMA", 0},
          Fila{ficha, "2024-11-02 09:05", "secretaria@demo.cl", "Citacion a Control", "Control", 9},
          Fila{ficha, "2024-11-02 09:05", "jefe@otra.cl", "Receta", "C", 0},
          Fila{ficha, "2023-01-02 08:00", "sin.cuenta@demo.cl", "Receta", "D", 0},
          Fila{otra, "2024-05-05 10:00", "jefe@otra.cl", "Receta", "E", 0}})
      base.sql(alta, {f.ficha, QString::fromLatin1(f.fecha), QString::fromLatin1(f.login),
                      QString::fromLatin1(f.tipo), QString::fromLatin1(f.nombre),
                      f.emision > 0 ? QVariant(f.emision) : sinEmision,
                      f.emision > 0 ? QVariant(QStringLiteral("Rp.")) : sinTexto});
    // An empty kind lets every row through, otherwise set_tipo must match; that is why the kind is
    // bound twice. The order ends in set_id, which settles ties and lets the two lists be compared
    // row by row.
    const QString vista = QStringLiteral(
        "SELECT * FROM vset_paciente WHERE set_ficha_paciente = ? AND (coalesce(?, '') = '' OR "
        "set_tipo = ?) ORDER BY set_fecha_consulta DESC, set_tipo, set_emision DESC NULLS LAST, "
        "set_nombre, set_id");
    int nombrados = 0, anonimos = 0;
    // The empty entry stands for the tables' owner and switches no role. Five identities, two
    // patients and two choices of kind make 20 comparisons.
    for (const QString& cuenta :
         {QString(), QStringLiteral("medico@demo.cl"), QStringLiteral("secretaria@demo.cl"),
          QStringLiteral("admin@demo.cl"), QStringLiteral("jefe@otra.cl")}) {
      // The database role is looked up from the login before the session changes identity.
      const QString rol =
          cuenta.isEmpty()
              ? QString()
              : base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {cuenta})
                    .toString();
      for (const qint64 f : {ficha, otra})
        for (const QString& tipo : {QString(), QStringLiteral("Receta")}) {
          const plat::Sentencia nueva = tv::DocumentosBD::HistorialSETSql(f, tipo);
          // Both queries must run under this identity, since the row policies decide from it which
          // authors' names are shown. A role name can't be bound as a parameter, so it is joined
          // to the text.
          if (!rol.isEmpty())
            prueba::ejecuta(db, QStringLiteral("SET SESSION AUTHORIZATION ") + rol);
          const QStringList antes = prueba::filas(db, vista, {f, tipo, tipo});
          const QStringList ahora = prueba::filas(db, nueva.sql, nueva.parametros);
          // Goes back to the owner before comparing, because a failed QCOMPARE leaves the function
          // at once and the next role lookup belongs to the owner.
          prueba::ejecuta(db, QStringLiteral("RESET SESSION AUTHORIZATION"));
          QCOMPARE(ahora, antes);
          // Field 8 counts from zero, so it is the ninth column. A "<null>" there counts as a name
          // kept back, anything else as a name shown.
          for (const QString& fila : ahora)
            ++(fila.section(QLatin1Char('|'), 8, 8) == QLatin1String("<null>") ? anonimos
                                                                               : nombrados);
        }
    }
    Q_UNUSED(jefe);
    // Both kinds of author were compared: names shown, and names the rule keeps back.
    QVERIFY(nombrados > 10);
    // Two empty lists are equal too, so these minimums make sure that the comparisons had rows of
    // both kinds to work on.
    QVERIFY(anonimos > 3);
  } catch (const std::exception& e) {
    QFAIL(e.what());
  }
}

QTEST_MAIN(TstDocumentosMismasFilas)
#include "tst_documentosmismasfilas.moc"
