/*
 * Loads a CSV file into one of a fixed set of catalogue tables. A static description of each table
 * drives the work: the header is matched to its columns by name, then every record is checked and
 * converted to values in the table's column order. Faulty rows are set aside with a reason while
 * the rest go on, whereas a missing column, an unreadable file or a database failure ends the load
 * with an error. The database is touched only after the whole file has been parsed, and the
 * replacement runs inside one transaction.
 */
#include "catalogues/CargaCatalogo.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "catalogues/CatalogosBD.h"
#include "platform/db/Errores.h"

namespace tv {

namespace {

struct Columna {
  QString encabezado;     // as the publisher's header names it
  // Names with spaces, accents or capitals carry their own double quotes here, since SQL needs
  // them quoted.
  QString identificador;  // as the statement names it
  bool numero;
  // Concerns the value in a row, not the header: an optional column must still appear in the file,
  // but its cells may be empty.
  bool requerida;
};

struct Catalogo {
  QString tabla;
  QList<Columna> columnas;  // the first `claves` make the key
  // With 3, as in prestaciones_mai, rows 1/2/0 and 1/2/5 are distinct although they share grupo
  // and sub_grupo. Key columns must therefore come first in `columnas`.
  int claves = 1;
};

// Built once and kept for the life of the program, so pointers to its elements stay valid.
const QList<Catalogo>& catalogos() {
  static const QList<Catalogo> c = {
      {QStringLiteral("cenabast_medicamentos"),
       {{QStringLiteral("Código comercial (ZCEN)"), QStringLiteral("\"Código comercial (ZCEN)\""),
         true, true},
        {QStringLiteral("Nombre comercial"), QStringLiteral("\"Nombre comercial\""), false, true},
        {QStringLiteral("Código genérico (ZGEN)"), QStringLiteral("\"Código genérico (ZGEN)\""),
         true, true},
        {QStringLiteral("Nombre genérico"), QStringLiteral("\"Nombre genérico\""), false, true},
        {QStringLiteral("Nombre proveedor"), QStringLiteral("\"Nombre proveedor\""), false, false},
        {QStringLiteral("Tipo producto"), QStringLiteral("\"Tipo producto\""), false, false},
        {QStringLiteral("Clasificación interna"), QStringLiteral("\"Clasificación interna\""),
         false, false},
        {QStringLiteral("Clasif ONU"), QStringLiteral("\"Clasif ONU\""), false, false},
        {QStringLiteral("Tipo de canasta"), QStringLiteral("\"Tipo de canasta\""), false, false},
        {QStringLiteral("Detalle Programas Ministeriales"),
         QStringLiteral("\"Detalle Programas Ministeriales\""), false, false}}},
      {QStringLiteral("cenabast_medicamentos_descripcion"),
       {{QStringLiteral("Código genérico (ZGEN)"), QStringLiteral("\"Código genérico (ZGEN)\""),
         true, true},
        {QStringLiteral("Descripción producto genérico"),
         QStringLiteral("\"Descripción producto genérico\""), false, false}}},
      {QStringLiteral("minsal_establecimientos_de_salud"),
       {{QStringLiteral("EstablecimientoCodigo"), QStringLiteral("establecimientocodigo"), true,
         true},
        {QStringLiteral("EstablecimientoCodigoAntiguo"),
         QStringLiteral("establecimientocodigoantiguo"), true, false},
        {QStringLiteral("EstablecimientoGlosa"), QStringLiteral("establecimientoglosa"), false,
         true},
        {QStringLiteral("TipoEstablecimientoGlosa"), QStringLiteral("tipoestablecimientoglosa"),
         false, false},
        {QStringLiteral("SeremiSaludGlosa_ServicioDeSaludGlosa"),
         QStringLiteral("seremisaludglosa_serviciodesaludglosa"), false, false},
        {QStringLiteral("TipoSistemaSaludGlosa"), QStringLiteral("tiposistemasaludglosa"), false,
         false},
        {QStringLiteral("ComunaGlosa"), QStringLiteral("comunaglosa"), false, false},
        {QStringLiteral("RegionGlosa"), QStringLiteral("regionglosa"), false, false}}},
      // MAI: a group's own row has sub_grupo 0 and presta 0, a subgroup's presta 0.
      {QStringLiteral("prestaciones_mai"),
       {{QStringLiteral("grupo"), QStringLiteral("grupo"), true, true},
        {QStringLiteral("sub_grupo"), QStringLiteral("sub_grupo"), true, true},
        {QStringLiteral("presta"), QStringLiteral("presta"), true, true},
        {QStringLiteral("Glosa"), QStringLiteral("glosa"), false, true}},
       3}};
  return c;
}

// The fields of one CSV record starting at pos; pos ends after the record's line break. A
// quoted field may hold the separator, doubled quotes and line breaks.
QStringList leeRegistro(const QString& t, qsizetype& pos, QChar sep) {
  QStringList campos;
  QString campo;
  // Lives across characters, so separators and line breaks are plain text while it is true. With
  // ';' as separator, a;"b;""c""" gives two fields: a and b;"c".
  bool comillas = false;
  for (; pos < t.size(); ++pos) {
    const QChar c = t[pos];
    if (comillas) {
      if (c == QLatin1Char('"')) {
        if (pos + 1 < t.size() && t[pos + 1] == QLatin1Char('"')) {
          campo += c;
          ++pos;
        } else {
          comillas = false;
        }
      } else {
        campo += c;
      }
    } else if (c == QLatin1Char('"')) {
      comillas = true;
    } else if (c == sep) {
      campos << campo;
      campo.clear();
    } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
      // CRLF counts as one break; otherwise its LF would be read as an extra blank record and
      // shift the row numbers.
      if (c == QLatin1Char('\r') && pos + 1 < t.size() && t[pos + 1] == QLatin1Char('\n')) ++pos;
      ++pos;
      break;
    } else {
      campo += c;
    }
  }
  // The last field has no separator after it, so it is added here. A blank line thus yields one
  // empty field, which the caller relies on to skip it.
  campos << campo;
  return campos;
}

// Lets headers match despite case and outer spaces; accents still count.
QString normaliza(const QString& s) { return s.trimmed().toCaseFolded(); }

}  // namespace

QStringList CatalogosCargables() {
  QStringList t;
  for (const Catalogo& c : catalogos()) t << c.tabla;
  return t;
}

ResultadoCarga CargaCatalogo(QSqlDatabase db, const QString& tabla, const QString& archivo) {
  ResultadoCarga r;
  const Catalogo* cat = nullptr;
  for (const Catalogo& c : catalogos())
    if (c.tabla == tabla) cat = &c;
  if (!cat) {
    r.error = QStringLiteral("No hay un catálogo llamado %1.").arg(tabla);
    return r;
  }
  QFile f(archivo);
  if (!f.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("No se pudo leer el archivo %1.").arg(archivo);
    return r;
  }
  QString texto = QString::fromUtf8(f.readAll());
  // A byte order mark left in place would stick to the first header name and keep it from
  // matching.
  if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
  const qsizetype finCabecera = texto.indexOf(QLatin1Char('\n'));
  const QString primera = texto.left(finCabecera < 0 ? texto.size() : finCabecera);
  // The more frequent character in the header line wins, and a tie goes to the semicolon:
  // "a;b,c;d" has two against one, so ';' is used.
  const QChar sep = primera.count(QLatin1Char(';')) >= primera.count(QLatin1Char(','))
                        ? QLatin1Char(';')
                        : QLatin1Char(',');
  qsizetype pos = 0;
  const QStringList cabecera = leeRegistro(texto, pos, sep);
  QHash<QString, int> posicion;
  // Maps names to positions, so the file may order its columns freely and carry extra ones, which
  // are ignored. If a name repeats, the last position wins.
  for (int i = 0; i < cabecera.size(); ++i) posicion.insert(normaliza(cabecera[i]), i);
  QList<int> indices;
  QStringList faltan, identificadores;
  for (const Columna& c : cat->columnas) {
    indices << posicion.value(normaliza(c.encabezado), -1);
    if (indices.last() < 0) faltan << c.encabezado;
    identificadores << c.identificador;
  }
  if (!faltan.isEmpty()) {
    r.error = QStringLiteral("Al archivo le faltan las columnas: %1.")
                  .arg(faltan.join(QStringLiteral(", ")));
    return r;
  }
  QList<QVariantList> filas;
  QSet<QString> claves;
  // Counts records, with the header as 1. Blank ones count too, but a quoted field spanning
  // several lines does not add to it.
  int linea = 1;
  while (pos < texto.size()) {
    const QStringList campos = leeRegistro(texto, pos, sep);
    ++linea;
    if (campos.size() == 1 && campos[0].trimmed().isEmpty()) continue;  // a blank line
    // Includes rows rejected later, but neither the header nor blank lines.
    ++r.leidas;
    QString motivo;
    QVariantList valores;
    // This check must precede the column loop, which indexes `campos` by header positions and
    // would run past the end of a short row.
    if (campos.size() != cabecera.size())
      motivo = QStringLiteral("tiene %1 campos y la cabecera %2")
                   .arg(campos.size())
                   .arg(cabecera.size());
    for (int i = 0; motivo.isEmpty() && i < cat->columnas.size(); ++i) {
      const Columna& c = cat->columnas[i];
      const QString v = campos[indices[i]].trimmed();
      if (v.isEmpty()) {
        if (c.requerida) motivo = QStringLiteral("%1 vacío").arg(c.encabezado);
        // An empty cell becomes a null value, not an empty string or zero.
        valores << QVariant();
      } else if (c.numero) {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok) motivo = QStringLiteral("%1 no es un número: %2").arg(c.encabezado, v);
        valores << n;
      } else {
        valores << v;
      }
    }
    QStringList clave, nombresClave;
    // A rejected row may have stopped before all key values were read, hence the bound on
    // `valores`.
    for (int i = 0; i < cat->claves && i < valores.size(); ++i) {
      // Built from converted values, so for a numeric key 007 and 7 are the same.
      clave << valores[i].toString();
      nombresClave << cat->columnas[i].encabezado;
    }
    const QString claveFila = clave.join(QLatin1Char('/'));
    if (motivo.isEmpty() && claves.contains(claveFila))
      motivo =
          QStringLiteral("%1 repetido: %2").arg(nombresClave.join(QLatin1Char('/')), claveFila);
    if (!motivo.isEmpty()) {
      ++r.rechazadas;
      r.rechazos << QStringLiteral("fila %1: %2").arg(linea).arg(motivo);
      continue;
    }
    // Only accepted rows claim their key: the first valid row wins, and a rejected one does not
    // block a later row with the same key.
    claves.insert(claveFila);
    filas << valores;
  }
  if (!db.transaction()) {
    r.error = QStringLiteral("No se pudo iniciar la transacción.");
    return r;
  }
  try {
    // `identificadores` and each row of `filas` follow the order of `cat->columnas`, so names and
    // values line up by position.
    CatalogosBD::Reemplaza(db, cat->tabla, identificadores, filas);
  } catch (const plat::ErrorPrograma& e) {
    db.rollback();
    r.error = e.texto();
    return r;
  }
  if (!db.commit()) {
    db.rollback();
    // The row counts stay filled in even when this fails, so success is told by `error`, not by
    // them.
    r.error = QStringLiteral("No se pudo confirmar la carga.");
  }
  return r;
}

}  // namespace tv
