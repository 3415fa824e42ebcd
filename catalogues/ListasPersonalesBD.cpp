/*
 * Reads and saves the three personal lists through one table of SQL statements per list kind.
 * Lista runs the chosen query, while Graba walks the pending changes in order and binds their
 * values to the matching insert, update or delete. Statement text and the order of the bound
 * values form a pair: changing the placeholders in sentencias requires the same change in Graba.
 * The last two methods are separate lookups that turn a code into its catalogue text.
 */
#include "catalogues/ListasPersonalesBD.h"

namespace tv {

using plat::BaseDeDatos;

namespace {

// The fixed statements of each list; nothing of them comes from what a user typed.
struct Sentencias {
  const char* lista;
  const char* agrega;
  const char* cambia;
  const char* elimina;
};

// The pointers refer to string literals, so they stay valid after the struct is returned. The
// login and the name appear twice in each insert: once as values to store and once in the NOT
// EXISTS test.
Sentencias sentencias(ListaPersonal l) {
  switch (l) {
    case ListaPersonal::Medicamentos:
      return {"SELECT * FROM sp_mis_medicamentos(?)",
              "INSERT INTO set_medicamentos (setmed_login, setmed_nombre, "
              "\"Código genérico (ZGEN)\", \"Código comercial (ZCEN)\") "
              "SELECT tv_login_de_sesion(?), ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
              "set_medicamentos WHERE setmed_login = tv_login_de_sesion(?) AND setmed_nombre = ?)",
              "UPDATE set_medicamentos SET setmed_nombre = ? WHERE id = ? "
              "AND setmed_login = tv_login_de_sesion(?)",
              "DELETE FROM set_medicamentos WHERE id = ? AND setmed_login = tv_login_de_sesion(?)"};
    case ListaPersonal::Clinicas:
      return {"SELECT * FROM sp_mis_clinicas(?)",
              "INSERT INTO set_clinicas (setcli_login, setcli_nombre, EstablecimientoCodigo, "
              "EstablecimientoCodigoAntiguo) "
              "SELECT tv_login_de_sesion(?), ?, ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
              "set_clinicas WHERE setcli_login = tv_login_de_sesion(?) AND setcli_nombre = ?)",
              "UPDATE set_clinicas SET setcli_nombre = ? WHERE id = ? "
              "AND setcli_login = tv_login_de_sesion(?)",
              "DELETE FROM set_clinicas WHERE id = ? AND setcli_login = tv_login_de_sesion(?)"};
    // Payment forms leave the switch and use the return below, which also gives the function a
    // result for every path.
    case ListaPersonal::FormasDePago:
      break;
  }
  return {"SELECT * FROM sp_mis_formasdepago(?)",
          "INSERT INTO set_formasdepago (setfdp_login, setfdp_nombre, setfdp_codigo) "
          "SELECT tv_login_de_sesion(?), ?, ? WHERE NOT EXISTS (SELECT 1 FROM "
          "set_formasdepago WHERE setfdp_login = tv_login_de_sesion(?) AND setfdp_nombre = ?)",
          "UPDATE set_formasdepago SET setfdp_nombre = ? WHERE id = ? "
          "AND setfdp_login = tv_login_de_sesion(?)",
          "DELETE FROM set_formasdepago WHERE id = ? AND setfdp_login = tv_login_de_sesion(?)"};
}

}  // namespace

// Works on a copy because replace changes the string in place: "O'Higgins" is stored as
// "O.Higgins".
QString NombreParaGrabar(const QString& nombre) {
  QString n = nombre;
  return n.replace(QLatin1Char('\''), QLatin1Char('.'));
}

plat::FilasConColumnas ListasPersonalesBD::Lista(ListaPersonal l, const QString& login) {
  return BaseDeDatos::consultaConColumnas(BaseDeDatos::conexion(),
                                          QString::fromUtf8(sentencias(l).lista), {login});
}

void ListasPersonalesBD::Graba(ListaPersonal l, const QList<CambioDeLista>& cambios,
                               const QString& login) {
  const Sentencias s = sentencias(l);
  const QString agrega = QString::fromUtf8(s.agrega);
  const QString cambia = QString::fromUtf8(s.cambia);
  const QString elimina = QString::fromUtf8(s.elimina);
  for (const CambioDeLista& c : cambios) {
    // Converted once, before the insert's duplicate test, so the test compares names as they are
    // stored: "D'Or" is not added when the login already has "D.Or".
    const QString nombre = NombreParaGrabar(c.nombre);
    switch (c.tipo) {
      case CambioDeLista::Tipo::Agregar:
        // The payment insert has a single code column and takes five values; the other two lists
        // have two codes and take six. Binding the wrong number would not fit the placeholders.
        if (l == ListaPersonal::FormasDePago)
          BaseDeDatos::ejecuta(agrega, {login, nombre, c.codigo1, login, nombre});
        else
          BaseDeDatos::ejecuta(agrega, {login, nombre, c.codigo1, c.codigo2, login, nombre});
        break;
      case CambioDeLista::Tipo::Actualizar:
        // Only the name is updated, so changed codes in a pending rename are not written. Here the
        // name comes first and the login last, unlike in the insert.
        BaseDeDatos::ejecuta(cambia, {nombre, c.id, login});
        break;
      case CambioDeLista::Tipo::Eliminar:
        BaseDeDatos::ejecuta(elimina, {c.id, login});
        break;
    }
  }
}

// The null description is replaced before the text is cut, and the alias gives the computed column
// the name that is read below. An empty result therefore means an unknown code, not a missing
// description.
std::optional<QString> ListasPersonalesBD::DescripcionGenerico(qint64 codigo) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT substring(coalesce(\"Descripción producto genérico\", "
                     "'No informada') FROM 1 FOR 1024) AS \"Descripción producto genérico\" "
                     "FROM cenabast_medicamentos_descripcion WHERE \"Código genérico (ZGEN)\" = ?"),
      {codigo});
  if (f.vacia()) return std::nullopt;
  return f.texto(QStringLiteral("Descripción producto genérico"));
}

// An unknown code gives no value, whereas a known one with a null name gives the substitute text,
// so callers can tell the two apart.
std::optional<QString> ListasPersonalesBD::GlosaEstablecimiento(qint64 codigo) {
  const plat::Filas f = BaseDeDatos::consulta(
      QStringLiteral("SELECT coalesce(EstablecimientoGlosa, 'No informada') AS "
                     "EstablecimientoGlosa FROM minsal_establecimientos_de_salud "
                     "WHERE EstablecimientoCodigo = ?"),
      {codigo});
  if (f.vacia()) return std::nullopt;
  return f.texto(QStringLiteral("EstablecimientoGlosa"));
}

}  // namespace tv
