/*
 * Loads and saves the layout of the printable sheet for the session's login. Reads filter by
 * tv_login(), while writes leave the login out of their columns and rely on the column's default.
 * A save runs in a fixed order, logo first, then flags, then elements, because the logo's element
 * has to carry the id that registering the logo gives. It takes several statements, so without a
 * transaction around it a failure midway could leave half a layout.
 */
#include "documents/HojaBD.h"

namespace tv {

using plat::BaseDeDatos;

// At most one row comes back, since the upsert in GrabaMiReceta needs login to be unique in this
// table.
plat::Filas HojaBD::MiReceta() {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM mi_receta WHERE login = tv_login()"));
}

QList<ElementoHoja> HojaBD::DetalleMiReceta() {
  QList<ElementoHoja> r;
  // Left is selected before top because QRect takes x, y, width, height: left 300, top 120, width
  // 900, height 400 becomes QRect(300, 120, 900, 400). The save lists top first, so the two column
  // orders are not interchangeable.
  for (const QSqlRecord& f : BaseDeDatos::consulta(QStringLiteral(
           "SELECT dmr_control_name, dmr_control_type, dmr_control_left, dmr_control_top, "
           "dmr_control_width, dmr_control_height, dmr_control_value FROM detalle_mi_receta "
           "WHERE login = tv_login() ORDER BY dmr_control_name")))
    r.append({f.value(0).toString(), f.value(1).toString(),
              QRect(f.value(2).toInt(), f.value(3).toInt(), f.value(4).toInt(), f.value(5).toInt()),
              f.value(6).toString()});
  return r;
}

plat::Filas HojaBD::Imagen(qint64 id) {
  return BaseDeDatos::consulta(QStringLiteral("SELECT * FROM imagenes WHERE id = ?"), {id});
}

// The elements are taken by value, so the logo's id can be written into them without changing the
// caller's list.
qint64 HojaBD::GrabaMiReceta(const OmisionesHoja& o, QList<ElementoHoja> elementos,
                             const QString& elementoLogo, const LogoHoja* logo) {
  // -1 means that no logo was registered: the logo's element then keeps the value it came with,
  // and -1 is the answer.
  qint64 idLogo = -1;
  if (logo)
    idLogo = BaseDeDatos::escalar(
                 QStringLiteral("SELECT \"ID\" FROM sp_grabaimagen(?::bigint, ?, ?::bigint, ?, "
                                "'logo')"),
                 {logo->id, logo->archivo, logo->bytes, logo->descripcion})
                 .toLongLong();
  auto b = [](bool v) { return QVariant(v ? 1 : 0); };
  // The first save inserts the row; later ones meet the same login and overwrite its six flags.
  BaseDeDatos::ejecuta(
      QStringLiteral(
          "INSERT INTO mi_receta (mr_omitir_logo, mr_omitir_membrete, "
          "mr_omitir_titulos_paciente, mr_omitir_rp, mr_omitir_fecha, mr_omitir_firmante) "
          "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (login) DO UPDATE SET "
          "mr_omitir_logo = EXCLUDED.mr_omitir_logo, "
          "mr_omitir_membrete = EXCLUDED.mr_omitir_membrete, "
          "mr_omitir_titulos_paciente = EXCLUDED.mr_omitir_titulos_paciente, "
          "mr_omitir_rp = EXCLUDED.mr_omitir_rp, mr_omitir_fecha = EXCLUDED.mr_omitir_fecha, "
          "mr_omitir_firmante = EXCLUDED.mr_omitir_firmante"),
      {b(o.logo), b(o.membrete), b(o.titulosPaciente), b(o.rp), b(o.fecha), b(o.firmante)});
  // Elements are upserted one by one and none is deleted, so a stored element absent from the list
  // keeps its row.
  for (ElementoHoja& e : elementos) {
    if (idLogo >= 0 && e.nombre == elementoLogo) e.valor = QString::number(idLogo);
    // Top goes before left here, as in the column list. A null value is sent as an empty text, so
    // the column does not receive NULL.
    BaseDeDatos::ejecuta(
        QStringLiteral("INSERT INTO detalle_mi_receta (dmr_control_name, dmr_control_type, "
                       "dmr_control_top, dmr_control_left, dmr_control_width, dmr_control_height, "
                       "dmr_control_value) VALUES (?, ?, ?, ?, ?, ?, ?) "
                       "ON CONFLICT (login, dmr_control_name) DO UPDATE SET "
                       "dmr_control_type = EXCLUDED.dmr_control_type, "
                       "dmr_control_top = EXCLUDED.dmr_control_top, "
                       "dmr_control_left = EXCLUDED.dmr_control_left, "
                       "dmr_control_width = EXCLUDED.dmr_control_width, "
                       "dmr_control_height = EXCLUDED.dmr_control_height, "
                       "dmr_control_value = EXCLUDED.dmr_control_value"),
        {e.nombre, e.tipo, e.twips.top(), e.twips.left(), e.twips.width(), e.twips.height(),
         e.valor.isNull() ? QStringLiteral("") : e.valor});
  }
  return idLogo;
}

}  // namespace tv
