// The day's list grid of the waiting-list window: its lay-out, headers, fill and refresh.
#include <unordered_map>

#include "comunes/Conexion.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/ListaEsperaBD.h"

namespace tv {
namespace {

// Widths of columns 0 to 23 in twips; 0 hides.
const int kAnchos[] = {700, 0,   700, 1400, 4000, 2400, 2200, 0, 2100, 0,   1500, 0,
                       0,   800, 0,   900,  2500, 1000, 1400, 0, 1300, 250, 0,    0};

// Titles for columns 0 to 32. Their order must match the cells built in LlenaListaDeEspera, and
// the first 24 must match kAnchos: a column inserted in one place alone shifts the data under the
// wrong title or width.
const char* const kTitulos[] = {"Número",
                                "fecha_lista",
                                "HORA",
                                "FICHA",
                                "NOMBRE PACIENTE",
                                "TIPO PACIENTE",
                                "PREVISION",
                                "prevision C",
                                "ESTADO",
                                "Motivo",
                                "REV.MEDICO",
                                "codigo estado",
                                "doctor",
                                "VALOR",
                                "EMAIL",
                                "COD.PRES.",
                                "PRESTACIÓN",
                                "LLEGADA",
                                "BONO/ACLAR/BOL",
                                "TELEFONO",
                                "R.U.T.",
                                "DV",
                                "BONO ELECTRONICO",
                                "REFERIDO POR",
                                "T.AXI",
                                "HGT",
                                "P.A.",
                                "PULSO",
                                "SAT.",
                                "PESO",
                                "TALLA",
                                "IMC",
                                "ID"};

// A state's colour as the table stores it: red in the lowest byte, then green, then blue.
QColor colorDeEstado(qint64 v) {
  // 33023 is 0x80FF: the low byte gives red 255, the next green 128 and the third blue 0, an
  // orange. Bits above the third byte are ignored.
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                static_cast<int>((v >> 16) & 0xFF));
}

// A null or non-numeric value converts to 0 before it is formatted.
QString numero(const QVariant& v) { return TextoNumero(v.toDouble()); }

}  // namespace

void FRlistaEspera::VaciaGrilla() { FGHconsultas->borraTextos(); }

// Leaves the grid with its header row alone. The standard widths go first, because
// ArmaGrillaListaDeEspera then sets some of them to 0 by user parameter; in the reverse order
// kAnchos would show those columns again.
void FRlistaEspera::PreparaGrillaListaDeEspera() {
  FGHconsultas->setCols(kColumnas);
  FGHconsultas->setRows(1);
  for (int c = 0; c < static_cast<int>(std::size(kAnchos)); ++c)
    FGHconsultas->setColWidth(c, kAnchos[c]);
  ArmaGrillaListaDeEspera();
}

void FRlistaEspera::ArmaGrillaListaDeEspera() {
  for (int c = 0; c < static_cast<int>(std::size(kTitulos)); ++c)
    FGHconsultas->setTexto(0, c, QString::fromUtf8(kTitulos[c]));
  const plat::Filas& p = sesion().parametros.gRsParametrosUsuario;
  // It only hides: a parameter that is off, or an empty parameter row, leaves the width as it
  // stands. Hidden columns also drop out of the selective export, which takes those with a width
  // of at least 1.
  auto oculta = [&](const char* parametro, std::initializer_list<int> columnas) {
    if (!p.vacia() && flag(p, QString::fromLatin1(parametro)))
      for (int c : columnas) FGHconsultas->setColWidth(c, 0);
  };
  oculta("parusu_ocultar_revision_medico_lista_de_espera", {colRevision});
  oculta("parusu_ocultar_codigo_prestacion_lista_de_espera", {colCodPres});
  oculta("parusu_ocultar_llegada_lista_de_espera", {colLlegada});
  oculta("parusu_ocultar_bono_lista_de_espera", {colBono, colBonoElectronico});
  oculta("parusu_ocultar_signos_vitales_lista_de_espera",
         {colTemperatura, colHgt, colPresion, colPulso, colSaturometria});
  oculta("parusu_ocultar_peso_talla_imc_lista_de_espera", {colPeso, colTalla, colImc});
  // Hiding the ID affects only the display; the handlers still read the reservation's id from this
  // column.
  oculta("parusu_ocultar_id_lista_de_espera", {colId});
}

// Fills the rows under a header that PreparaGrillaListaDeEspera has just laid out. If the read
// fails or the day has no reservations, the method returns early and the grid stays with the
// header alone.
void FRlistaEspera::LlenaListaDeEspera() {
  const int centro = codigoCentro();
  const int profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  if (!ConReintento([&] { lista_ = ListaEsperaBD::ListaDeEspera(centro, profesional, dia); },
                    Transaccion::Ninguna))
    return;
  if (lista_.vacia()) return;

  const bool colorPorEstado =
      !sesion().parametros.gRsParametrosUsuario.vacia() &&
      flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_color_diferente_en_cada_estado__lista_espera"));
  plat::FlexGrid* g = FGHconsultas;
  const plat::FlexGrid::SinPintar sinPintar(g);
  qint16 fila = 0;
  // One more than the reservations, since row 0 is the header; record i goes to row i + 1.
  g->setRows(lista_.size() + 1);
  // Each column is looked up by its name once for the whole list.
  std::unordered_map<const char*, int> posiciones;
  for (int i = 0; i < lista_.size(); ++i) {
    ++fila;
    // The map compares the address of the name, not its text, so pass string literals: each
    // literal below keeps its address from row to row, while a temporary buffer would not. A name
    // without a position is stored as -1 and is read by name each time.
    auto v = [&](const char* columna) {
      const auto [p, nueva] = posiciones.try_emplace(columna, -1);
      if (nueva) p->second = lista_.columna(QString::fromLatin1(columna));
      return p->second < 0 ? lista_.valor(i, QString::fromLatin1(columna))
                           : lista_.valor(i, p->second);
    };
    auto t = [&](const char* columna) { return v(columna).toString(); };
    // A null or zero record shows as an empty cell, which BOeditar_Click and BOatender_Click read
    // back as 0, meaning no record.
    const QVariant ficha = v("ficha_paciente");
    // One entry per column, in the order of kTitulos. Handlers read these texts back, so their
    // form matters: BOeditar_Click parses the date as dd-MM-yyyy. A third row with zero or null
    // duration is numbered "3 (SC)", and an hour "09:30:00" is cut to "09:30".
    const QStringList celdas = {
        QString::number(fila) +
            (v("minutos_de_duracion").toInt() == 0 ? QStringLiteral(" (SC)") : QStringLiteral(" ")),
        v("fecha_lista").toDate().toString(QStringLiteral("dd-MM-yyyy")),
        t("Hora").left(5),
        (ficha.isNull() || ficha.toLongLong() == 0) ? QString() : ficha.toString(),
        t("nombre_paciente"),
        t("tipo_paciente"),
        t("nombre_prevision"),
        t("CODIGO_PREVISION"),
        t("nombre_estado"),
        t("motivo"),
        t("nombre_revision"),
        t("codigo_estado"),
        t("CODIGO_PROFESIONAL"),
        numero(v("valor")),
        t("Email"),
        t("CODIGO_PRESTACION"),
        t("nombre_prestacion"),
        t("hora_llegada").left(5),
        t("bono"),
        t("fono"),
        t("rut"),
        t("VRUT"),
        QString::number(ValorEntero(t("es_bono_electronico"))),
        t("referido_por"),
        t("temperatura_axilar"),
        numero(v("hgt")),
        t("presion_arterial"),
        numero(v("pulso")),
        t("saturometria"),
        numero(v("PESO")),
        numero(v("talla")),
        t("IMC"),
        t("ID"),
        QString()};
    for (int c = 0; c < celdas.size(); ++c) {
      g->setTexto(fila, c, celdas[c]);
      if (c <= colCodigoEstado) g->setAlineacion(fila, c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Only the state cell is coloured, and only when the user's parameter asks for it.
    if (colorPorEstado)
      g->item(fila, colEstado)->setBackground(colorDeEstado(v("codigo_color").toLongLong()));
  }
}

// The outcome is not passed on: when the statement fails, RefrescaLista still goes on to rebuild
// the list.
void FRlistaEspera::PoneFichaAListaDeEspera() {
  const int centro = codigoCentro();
  const int profesional = codigoProfesional();
  const QDate dia = TXfecha->date();
  const QString red = sesion().ingreso.red;
  // One statement: atomic by itself, no transaction round trips around it.
  ConReintento([&] { ListaEsperaBD::PoneFichaAListaDeEspera(centro, profesional, dia, red); },
               Transaccion::Ninguna);
}

// Empties the booking form but leaves the date, the centre and the doctor, which the refresh needs
// to read the same list again. An empty TXpaciente also matters to BOexcel_Click, which refuses to
// export while a patient is entered.
void FRlistaEspera::LimpiaReserva() {
  LBestado->clear();
  LBimc->clear();
  for (QLineEdit* t : {TXpaciente, TXtipoPaciente, TXficha, TXfilaConsultas, TXfilaControles,
                       TXvalor, TXbono, TXfono, TXrut, TXemail, TXreferido, TXcodPres})
    t->clear();
  for (QLineEdit* t : camposSignosVitales()) t->clear();
  for (QLineEdit* t : {TXllegada, TXprestacion}) t->clear();
  // The default for a new booking; BOeditar_Click replaces it with the value in the row.
  CHelectronico->setChecked(true);
  // The mask takes two digits on each side of the colon. With it set, a cleared field reads as ":"
  // and not as empty text.
  TXhora->setInputMask(QStringLiteral("99:99;_"));
  TXhora->clear();
  EstadoReserva = 0;
}

// The statements a refresh will run, for sending ahead together. The one that puts the records on
// the list comes first, as in RefrescaLista, so the day's reads see its result; ConfirmaReserva
// places its own statement before all of these.
std::vector<plat::Sentencia> FRlistaEspera::LecturasDelRefresco() const {
  std::vector<plat::Sentencia> v = {ListaEsperaBD::PoneFichaAListaDeEsperaSql(
      codigoCentro(), codigoProfesional(), TXfecha->date(), sesion().ingreso.red)};
  for (plat::Sentencia& d : LecturasDelDia(false)) v.push_back(std::move(d));
  return v;
}

void FRlistaEspera::BOrefresh_Click() {
  // It has to be a named variable: a temporary would be destroyed before RefrescaLista runs.
  const plat::Anticipadas alcance(LecturasDelRefresco());
  RefrescaLista();
}

// The order matters: records are put on the reservations before the list is read, and the grid is
// cut back to its header before it is filled, so a failed or empty read shows no rows of the
// previous list. An unsaved booking on screen is lost here.
void FRlistaEspera::RefrescaLista() {
  PoneFichaAListaDeEspera();
  LimpiaReserva();
  VaciaGrilla();
  PreparaGrillaListaDeEspera();
  LlenaListaDeEspera();
  LlenaHoras();
}

// Leaves the header alone without reading the database; with an invalid date the grid stays as it
// was.
void FRlistaEspera::BOdatos_Click() {
  if (!TXfecha->date().isValid()) return;
  VaciaGrilla();
  PreparaGrillaListaDeEspera();
}

}  // namespace tv
