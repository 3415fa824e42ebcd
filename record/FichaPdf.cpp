/*
 * Turns one patient record into a PDF file. Genera runs the four FichaPdfBD queries for the
 * session's network, stops when the patient has no row, lets contenido join the HTML fragments,
 * and passes them with stylesheet, title and page footer to escribe, which creates the file and
 * checks that it holds something. The fragment functions only build strings; text from the
 * database goes through html() on its way into the markup, so markup is added after escaping and
 * not before. ArchivoTemporal stands apart: it creates an empty file whose path a caller can give
 * to Genera.
 */
#include "record/FichaPdf.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/pdf/DocumentoPdf.h"
#include "record/FichaPdfBD.h"

namespace tv {
namespace {

// Shared by escribe and ArchivoTemporal, so the file has the same rights whichever of them created
// it. Group and others get none.
constexpr auto kPermisosPropios = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The result sets of one record. They are filled together in Genera's retried block and read by
// contenido afterwards.
struct Datos {
  plat::Filas paciente, alergias, ges, consultas;
};

// The class names etiqueta, subtitulo and emision are written by hand in the fragments below, so
// renaming one here means renaming it there too.
const char* const kEstilo =
    "h1 { font-size: 16pt; margin-bottom: 2px; }"
    "h2 { font-size: 13pt; margin-top: 14px; margin-bottom: 4px; color: #1f3f6e; }"
    "h3 { font-size: 11pt; margin-top: 12px; margin-bottom: 2px; color: #1f3f6e; }"
    "h4 { font-size: 9.5pt; margin-top: 6px; margin-bottom: 0px; }"
    "p.subtitulo { font-weight: bold; margin-top: 6px; }"
    "p { margin-top: 0px; margin-bottom: 2px; }"
    "td { padding: 2px 4px; vertical-align: top; }"
    ".etiqueta { font-weight: bold; color: #333333; }"
    "p.emision { color: #555555; font-size: 9pt; }";

// A value of the database as the reader should see it: escaped, its lines kept, "—" when
// there is nothing to show.
QString html(const QString& texto) {
  // Only the test uses the trimmed text: a value of three spaces gives the dash, while " abc"
  // keeps its leading space in the output.
  if (texto.trimmed().isEmpty()) return QStringLiteral("—");
  // Escaping has to come before the breaks are inserted, otherwise the <br/> tags would be escaped
  // too. "a<b", a line end and "c" come out as "a&lt;b<br/>c".
  QString t = texto.toHtmlEscaped();
  // Pairs are reduced first, so that a CR LF line end gives one break and leaves no stray carriage
  // return.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
  return t;
}

// Gives an empty string for a null or invalid date and for any year up to 1900, which fila then
// shows as a dash: 01/01/1900 is not printed, 01/01/1901 is.
QString fecha(const QVariant& v) {
  const QDate d = v.toDate();
  return d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A measurement stored as a number, with the decimal comma of the country.
QString medida(const QVariant& v) {
  // The empty answer matters to signosVitales, which uses it to decide whether to add a unit.
  if (v.isNull() || v.toString().trimmed().isEmpty()) return {};
  bool ok = false;
  const double d = v.toString().toDouble(&ok);
  return ok ? QLocale(QLocale::Spanish, QLocale::Chile).toString(d, 'g', 8) : v.toString();
}

// One label and value row. The value must arrive as plain text: it is escaped here, so markup or
// text already escaped would show its codes to the reader. An empty value keeps its row, with a
// dash.
QString fila(const QString& etiqueta, const QString& valor) {
  return QStringLiteral("<tr><td class=\"etiqueta\" width=\"32%\">") + etiqueta.toHtmlEscaped() +
         QStringLiteral("</td><td>") + html(valor) + QStringLiteral("</td></tr>");
}

// Takes rows already built by fila and inserts them unescaped.
QString tabla(const QString& filas) {
  return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">") + filas +
         QStringLiteral("</table>");
}

// The title block. It reads the patient row without checking that there is one, so Genera rules
// out an empty result first. Two numbers are printed: rda_ficha as the record's number, and
// ficha_paciente, the key that Genera was called with. The time of issue comes from this
// computer's clock.
QString encabezado(const plat::Filas& p) {
  const QString rut = p.texto(QStringLiteral("rut_paciente")) + QLatin1Char('-') +
                      p.texto(QStringLiteral("vrut_paciente"));
  return QStringLiteral("<h1>Ficha clínica</h1><p><b>") +
         html(p.texto(QStringLiteral("nombre_paciente"))) + QStringLiteral("</b> — RUT ") +
         html(rut) + QStringLiteral("</p><p class=\"emision\">Red de atención: ") +
         html(sesion().ingreso.red) + QStringLiteral(" — Ficha N° ") +
         html(p.texto(QStringLiteral("rda_ficha"))) + QStringLiteral(" (número del sistema ") +
         html(p.texto(QStringLiteral("ficha_paciente"))) + QStringLiteral(") — Emitida el ") +
         QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
         QStringLiteral(" por ") + html(sesion().ingreso.gLogin) + QStringLiteral("</p>");
}

QString datosPaciente(const plat::Filas& p) {
  auto t = [&p](const char* c) { return p.texto(QLatin1String(c)); };
  // Keeps the numbers with at least one visible character, so a lone telephone carries no slash.
  // With both blank the join is empty and the row shows a dash.
  const QString telefonos = QStringList{t("telefono1"), t("telefono2")}
                                .filter(QRegularExpression(QStringLiteral("\\S")))
                                .join(QStringLiteral(" / "));
  // The three values go in through a single arg call, so a percent sign inside one is not taken
  // for a later placeholder. The fixed words keep this row from ever falling back to the dash.
  const QString obstetricos = QStringLiteral("Gestaciones: %1 — Partos: %2 — Abortos: %3")
                                  .arg(t("gestaciones"), t("partos"), t("abortos"));
  return QStringLiteral("<h2>Datos del paciente</h2>") +
         tabla(fila(QStringLiteral("Nombre"), t("nombre_paciente")) +
               fila(QStringLiteral("Nombre social"), t("nombre_social")) +
               fila(QStringLiteral("RUT"),
                    t("rut_paciente") + QLatin1Char('-') + t("vrut_paciente")) +
               fila(QStringLiteral("Fecha de nacimiento"),
                    fecha(p.valor(QStringLiteral("fecnac_paciente")))) +
               fila(QStringLiteral("Orientación sexual"), t("sexo")) +
               fila(QStringLiteral("Estado civil"), t("estado_civil")) +
               fila(QStringLiteral("Dirección"), t("direccion")) +
               fila(QStringLiteral("Comuna"), t("comuna")) +
               fila(QStringLiteral("Región"), t("region")) +
               fila(QStringLiteral("Teléfonos"), telefonos) +
               fila(QStringLiteral("Correo electrónico"), t("email")) +
               fila(QStringLiteral("Ocupación"), t("ocupacion")) +
               fila(QStringLiteral("Forma de pago habitual"), t("prevision")) +
               fila(QStringLiteral("Grupo sanguíneo"), t("grupo_sanguineo")) +
               fila(QStringLiteral("Fecha de ingreso"),
                    fecha(p.valor(QStringLiteral("fecha_ingreso")))) +
               fila(QStringLiteral("Ficha histórica"), t("ficha_historica")) +
               fila(QStringLiteral("Tabaco"), t("tabaco")) +
               fila(QStringLiteral("Alcohol"), t("oh")) +
               fila(QStringLiteral("Antecedentes obstétricos"), obstetricos) +
               fila(QStringLiteral("Otros antecedentes"), t("antecedentes")));
}

// A heading with a bulleted list, or with the sentence vacio when there are no entries. The
// entries are inserted as markup, so callers must have passed them through html() already.
QString listado(const QString& titulo, const QStringList& entradas, const QString& vacio) {
  QString h = QStringLiteral("<h2>") + titulo + QStringLiteral("</h2>");
  if (entradas.isEmpty()) return h + QStringLiteral("<p>") + vacio + QStringLiteral("</p>");
  h += QStringLiteral("<ul>");
  for (const QString& e : entradas) h += QStringLiteral("<li>") + e + QStringLiteral("</li>");
  return h + QStringLiteral("</ul>");
}

QString alergias(const plat::Filas& f) {
  QStringList l;
  // An entry with a blank description still gets its bullet, with a dash, so the list has as many
  // items as the query has rows.
  for (int i = 0; i < f.size(); ++i) l << html(f.texto(i, QStringLiteral("descripcion")));
  return listado(QStringLiteral("Alergias"), l, QStringLiteral("Sin alergias registradas."));
}

QString problemasGES(const plat::Filas& f) {
  QStringList l;
  for (int i = 0; i < f.size(); ++i) {
    QString e = html(f.texto(i, QStringLiteral("nombre_ges")));
    // An exact comparison: only the value "Sí", with its capital and accent, adds the note. It is
    // appended after html(), as fixed text.
    if (f.texto(i, QStringLiteral("oncologico")) == QLatin1String("Sí"))
      e += QStringLiteral(" (oncológico)");
    l << e;
  }
  return listado(QStringLiteral("Problemas de salud GES"), l,
                 QStringLiteral("Sin problemas de salud GES registrados."));
}

// Builds the vital signs table of row i of the consultations. Missing values keep their cell with
// a dash, so the table has the same shape in each consultation.
QString signosVitales(const plat::Filas& c, int i) {
  auto t = [&](const char* col) { return c.texto(i, QLatin1String(col)); };
  // The unit is added only to an existing value; otherwise a missing weight would print as " kg"
  // instead of the dash.
  auto m = [&](const char* col, const char* unidad) {
    const QString v = medida(c.valor(i, QLatin1String(col)));
    return v.isEmpty() ? v : v + QLatin1String(unidad);
  };
  // The first five are shown as the text that was stored; weight, height and BMI go through medida
  // for the decimal comma. The order here decides the cell each one gets.
  const QList<QPair<QString, QString>> signos = {
      {QStringLiteral("T° axilar"), t("temperatura_axilar")},
      {QStringLiteral("Presión arterial"), t("presion_arterial")},
      {QStringLiteral("HGT"), t("hgt")},
      {QStringLiteral("Pulso"), t("pulso")},
      {QStringLiteral("Saturación"), t("saturometria")},
      {QStringLiteral("Peso"), m("peso", " kg")},
      {QStringLiteral("Talla"), m("talla", " cm")},
      {QStringLiteral("IMC"), m("imc", "")}};
  // Four to a row, each name with its value, so a value never strays from its name.
  const int anchos[] = {22, 30, 24, 24};
  QString h = QStringLiteral(
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
      "style=\"border-collapse: collapse; border-color: #999999;\">");
  // Entries 0 to 3 fill the first row and 4 to 7 the second. The closing tag is written at the
  // fourth cell, so the number of entries must stay a multiple of four. The widths add up to 100,
  // with the widest column holding the blood pressure (k = 1) and the weight (k = 5).
  for (int k = 0; k < signos.size(); ++k) {
    if (k % 4 == 0) h += QStringLiteral("<tr>");
    // In "%1%" the first part is the placeholder and the last sign stays, giving "22%". The arg
    // call covers only this literal, so percent signs in the values are left alone.
    h += QStringLiteral("<td width=\"%1%\"><span class=\"etiqueta\">").arg(anchos[k % 4]) +
         signos[k].first + QStringLiteral(":</span> ") + html(signos[k].second) +
         QStringLiteral("</td>");
    if (k % 4 == 3) h += QStringLiteral("</tr>");
  }
  return h + QStringLiteral("</table>");
}

QString consulta(const plat::Filas& c, int i) {
  // The seconds are printed because the full date and time is the consultation's key within the
  // record.
  const QString cuando = c.valor(i, QStringLiteral("fecha_consulta"))
                             .toDateTime()
                             .toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  QString h = QStringLiteral("<h3>Consulta del ") + cuando +
              QStringLiteral("</h3><p>Profesional: ") +
              html(c.texto(i, QStringLiteral("profesional"))) + QStringLiteral(" — Centro: ") +
              html(c.texto(i, QStringLiteral("centro"))) +
              QStringLiteral("</p><p class=\"subtitulo\">Signos vitales</p>") + signosVitales(c, i);
  // Pairs of printed heading and column name, in printing order. Each column must exist in the
  // SELECT of FichaPdfBD::Consultas.
  const QList<QPair<QString, const char*>> textos = {
      {QStringLiteral("Motivo de consulta"), "motivo"},
      {QStringLiteral("Anamnesis"), "anamnesis"},
      {QStringLiteral("Examen físico"), "examen_fisico"},
      {QStringLiteral("Diagnóstico"), "diagnostico"},
      {QStringLiteral("Indicaciones"), "indicaciones"}};
  // A text that was never written keeps its heading and gets a dash, so the reader can tell it is
  // empty and not left out.
  for (const auto& [titulo, columna] : textos)
    h += QStringLiteral("<h4>") + titulo + QStringLiteral("</h4><p>") +
         html(c.texto(i, QLatin1String(columna))) + QStringLiteral("</p>");
  return h + QStringLiteral("<hr/>");
}

// The heading promises newest first, but nothing is sorted here: the order is that of the query's
// ORDER BY.
QString consultas(const plat::Filas& c) {
  if (c.vacia())
    return QStringLiteral("<h2>Consultas</h2><p>El paciente no tiene consultas registradas.</p>");
  QString h =
      QStringLiteral("<h2>Consultas (%1), de la más reciente a la más antigua</h2>").arg(c.size());
  for (int i = 0; i < c.size(); ++i) h += consulta(c, i);
  return h;
}

QString contenido(const Datos& d) {
  return QStringLiteral("<html><body>") + encabezado(d.paciente) + datosPaciente(d.paciente) +
         alergias(d.alergias) + problemasGES(d.ges) + consultas(d.consultas) +
         QStringLiteral("</body></html>");
}

// Writes the document to ruta and reports how it went. Each failure leaves through falla, which
// puts the path and the reason in motivo while hecho remains false.
FichaPdf::Resultado escribe(const plat::DocumentoPdf& documento, const QString& ruta) {
  FichaPdf::Resultado r;
  auto falla = [&](const QString& porque) {
    r.motivo = QStringLiteral("No se pudo escribir el archivo %1: %2")
                   .arg(QDir::toNativeSeparators(ruta), porque);
    return r;
  };
  QFile archivo(ruta);
  // Truncate empties an existing file at once, so its former content is gone even when a later
  // step fails.
  if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return falla(archivo.errorString());
  // Patient data: only the owner reads the file, whoever made it.
  archivo.setPermissions(kPermisosPropios);
  QString error;
  // An answer of 0 is treated as failure, with the reason taken from error.
  if (plat::escribeDocumentoPdf(&archivo, documento, &error) == 0) return falla(error);
  // Closing writes out what is still buffered, and a full disk may show only then; that is why the
  // error is checked after it.
  archivo.close();
  if (archivo.error() != QFileDevice::NoError) return falla(archivo.errorString());
  // The size is asked of the file system once the file is closed, and a size of 0 counts as
  // failure.
  r.bytes = QFileInfo(ruta).size();
  r.hecho = r.bytes > 0;
  if (!r.hecho) return falla(QStringLiteral("el archivo quedó vacío."));
  return r;
}

}  // namespace

FichaPdf::Resultado FichaPdf::Genera(qint64 ficha, const QString& ruta) {
  Datos d;
  const QString red = sesion().ingreso.red;
  // The reads are repeatable: each run assigns all four results anew, so a second attempt leaves
  // no rows of the first. No file has been touched yet when this fails.
  if (!ConReintento(
          [&] {
            d.paciente = FichaPdfBD::Paciente(ficha, red);
            d.alergias = FichaPdfBD::Alergias(ficha, red);
            d.ges = FichaPdfBD::GES(ficha, red);
            d.consultas = FichaPdfBD::Consultas(ficha, red);
          },
          Transaccion::Ninguna))
    return {false, QStringLiteral("No se pudo leer la ficha en la base de datos."), 0};
  // No row also means that the record exists but belongs to another network, since the query
  // filters on both. It must be checked before contenido, which takes the patient row for granted.
  if (d.paciente.vacia())
    return {
        false,
        QStringLiteral("La ficha N° %1 no existe en la red de atención %2.").arg(ficha).arg(red),
        0};
  const plat::Filas& p = d.paciente;
  plat::DocumentoPdf documento;
  documento.html = contenido(d);
  documento.estilo = QString::fromUtf8(kEstilo);
  documento.titulo =
      QStringLiteral("Ficha clínica de ") + p.texto(QStringLiteral("nombre_paciente"));
  // Every page says whose record it is.
  documento.pie = p.texto(QStringLiteral("nombre_paciente")) + QStringLiteral(" — RUT ") +
                  p.texto(QStringLiteral("rut_paciente")) + QLatin1Char('-') +
                  p.texto(QStringLiteral("vrut_paciente")) + QStringLiteral(" — Ficha N° ") +
                  p.texto(QStringLiteral("rda_ficha"));
  return escribe(documento, ruta);
}

QString FichaPdf::ArchivoTemporal(QString* motivo) {
  QString carpeta = sesion().parametros.gRutaTemporal;
  // The session's folder is used only if it exists as a directory; otherwise the system's
  // temporary folder takes its place.
  if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
    carpeta = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  // Made at once with an unpredictable name and owner-only rights, so nobody else can read it
  // or put a file of his own in its place.
  QTemporaryFile t(QDir(carpeta).filePath(QStringLiteral("ficha_XXXXXXXXXXXXXXXX.pdf")));
  // Without this the file would be deleted when t goes out of scope at the return.
  t.setAutoRemove(false);
  // The name is chosen and the file created by open(), so fileName() gives the real path only
  // after it succeeds. The run of X is what Qt replaces; the .pdf ending stays.
  if (!t.open()) {
    if (motivo)
      *motivo = QStringLiteral("No se pudo crear un archivo en la carpeta temporal %1: %2")
                    .arg(QDir::toNativeSeparators(carpeta), t.errorString());
    return {};
  }
  // The destructor of t closes the file but leaves it on disk, empty. From here on the caller owns
  // it and has to delete it when done.
  t.setPermissions(kPermisosPropios);
  return t.fileName();
}

}  // namespace tv
