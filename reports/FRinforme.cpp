/*
 * Gives the report windows their common frame: filters and buttons built from a Forma, lists
 * filled according to the login's permission level, queries run and the grid exported. Form_Load
 * and "Otra" both go through PreparaNuevaConsulta, which reads the level before the professionals
 * because the level decides which ones are read. Once it is known, leeAdelante sends the remaining
 * reads together and the later steps take their answers. nivel_ and adelante_ carry this state
 * between the steps. A refusal unloads the window, so callers test descargado() before going on.
 * The free functions at the end turn query rows into grid text.
 */
#include "reports/FRinforme.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "comunes/Colores.h"
#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/ConsultaLarga.h"
#include "comunes/Excel.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

using Lista = FRinforme::Forma::Lista;
using Previsiones = FRinforme::Forma::Previsiones;
using Fechas = FRinforme::Forma::Fechas;

QGroupBox* marcoCon(const QString& titulo, QWidget* dentro) {
  auto* g = new QGroupBox(titulo);
  kit::enFila(g, {dentro});
  return g;
}

// A combo selects its first item when filled from empty; the final -1 undoes that, so nothing is
// chosen until the user or the caller chooses.
void llena(plat::ComboCodigo* c, const plat::Filas& filas, const QString& nombre,
           const QString& codigo) {
  c->clear();
  c->agregaFilas(filas, nombre, codigo);
  c->setCurrentIndex(-1);
}

}  // namespace

// The two layouts exist before the body runs, and derived constructors run after it, so they can
// add their own widgets to a frame already in place.
FRinforme::FRinforme(Forma forma, QWidget* parent)
    : plat::Ventana(parent),
      filtrosPropios(new QVBoxLayout),
      resultado(new QVBoxLayout),
      forma_(std::move(forma)) {
  setWindowTitle(forma_.titulo);
  // The hidden label carries the centre's code as text; the list reads and filtro() take it from
  // here, while LBcentro shows the name.
  LBcentroC->hide();
  kit::marco(FRparametros, forma_.marcoFiltros);
  kit::boton(BOprocesar, QStringLiteral("Procesar"));
  kit::boton(BOotraConsulta, QStringLiteral("Otra"));
  kit::boton(BOexcel, QStringLiteral("Excel"));
  kit::boton(BOsalir, QStringLiteral("Salir"));
  kit::fecha(TXfechaDesde);
  kit::fecha(TXfechaHasta);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(marcoCon(QStringLiteral("Red de atención:"), LBrda), 1);
  arriba->addWidget(marcoCon(QStringLiteral("Centro de salud:"), LBcentro), 1);

  auto* filtros = new QVBoxLayout(FRparametros);
  filtros->setContentsMargins(4, 2, 4, 2);
  auto* fila = new QHBoxLayout;
  // Filters a window does not use are hidden, not removed: filtro() and PreparaNuevaConsulta still
  // touch them in every window.
  if (forma_.profesionales != Lista::Ninguna)
    fila->addWidget(CBprofesionales, 2);
  else
    CBprofesionales->hide();
  if (forma_.previsiones != Previsiones::Ninguna)
    fila->addWidget(CBprevisiones, 1);
  else
    CBprevisiones->hide();
  if (forma_.fechas != Fechas::Ninguna) {
    fila->addWidget(kit::etiqueta(QStringLiteral("Desde:")));
    fila->addWidget(TXfechaDesde);
    fila->addWidget(kit::etiqueta(QStringLiteral("Hasta:")));
    fila->addWidget(TXfechaHasta);
  } else {
    TXfechaDesde->hide();
    TXfechaHasta->hide();
  }
  fila->addStretch(1);
  filtros->addLayout(fila);
  filtros->addLayout(filtrosPropios);

  auto* pie = new QHBoxLayout;
  pie->addWidget(LBregistros, 1);
  pie->addWidget(LBanuncios);

  auto* v = new QVBoxLayout(this);
  v->addLayout(arriba);
  v->addWidget(FRparametros);
  v->addLayout(resultado, 1);
  v->addLayout(pie);
  v->addLayout(kit::filaDeBotones({BOprocesar, BOotraConsulta, BOexcel, BOsalir}));

  connect(BOprocesar, &QPushButton::clicked, this, [this] { BOprocesar_Click(); });
  connect(BOotraConsulta, &QPushButton::clicked, this, &FRinforme::BOotraConsulta_Click);
  connect(BOexcel, &QPushButton::clicked, this, &FRinforme::BOexcel_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRinforme::BOsalir_Click);
}

void FRinforme::copiaEtiquetas() {
  const Sesion& s = sesion();
  LBrda->setText(s.ingreso.red);
  LBcentro->setText(s.ingreso.centroNombre);
  LBcentroC->setText(s.ingreso.centroCodigo);
}

void FRinforme::Form_Load() {
  // While the window reads its lists and the user sets the filters.
  PreparaConsultaLarga();
  // This calls grilla(), which is pure virtual in this class, so it has to wait for the load;
  // during the constructor the derived window does not exist yet.
  muestraElResultadoEntero();
  copiaEtiquetas();
  const QDate hoy = QDate::currentDate();
  if (forma_.fechas == Fechas::HoyAmbas) {
    TXfechaDesde->setDate(hoy);
    TXfechaHasta->setDate(hoy);
  } else if (forma_.fechas == Fechas::Desde2021) {
    TXfechaDesde->setDate(QDate(2021, 1, 1));
    TXfechaHasta->setDate(hoy);
  }
  // The colours and the window's own lists are read with the others.
  const plat::Anticipadas alcance;
  // The scope declared above lasts until Form_Load returns, so the answers read ahead are still
  // there for AplicaColores and cargaPropia, after adelante_ has gone back to No.
  adelante_ = Adelante::Carga;
  // Zero stands for "no level read yet" and is tested after the preparation.
  nivel_ = 0;
  PreparaNuevaConsulta();
  adelante_ = Adelante::No;
  // A refused login has already had its window unloaded; the colours and own lists must not be
  // read for it.
  if (descargado()) return;
  // A window with no professional list and no P1 reads no level on the way, so nivel_ is still 0
  // and the first activation makes the check. With an L1 list the level was read, and that
  // activation skips it.
  nivelDeLaCarga_ = nivel_ != 0;
  ConReintento([this] { AplicaColores(this); }, Transaccion::Ninguna);
  cargaPropia();
}

void FRinforme::muestraElResultadoEntero() {
  // The window grows to its result's rows as far as the screen allows.
  grilla()->setFilasVisibles(std::numeric_limits<int>::max());
}

// The exchange clears the flag as it is tested, so only one activation is spared; later ones read
// the level again and notice a permission changed meanwhile.
void FRinforme::Form_Activate() {
  // Shown right after its load, the level it read is the one the row holds.
  if (std::exchange(nivelDeLaCarga_, false)) return;
  if (!descargado()) VerificaPermisoFormulario();
}

// leido separates two failures. A read that finished without a row means no permission and shows
// the message; a read that did not finish closes the window with no message from here. nivel_
// changes only on success.
bool FRinforme::VerificaPermisoFormulario() {
  std::optional<int> n;
  bool leido = false;
  if (!ConReintento(
          [&] {
            n = ComunesBD::NivelEnFormulario(sesion().ingreso.gLogin, forma_.nombre,
                                             sesion().ingreso.red);
            leido = true;
          },
          Transaccion::Ninguna) ||
      !leido || !n) {
    if (leido)
      plat::Dialogos::mensaje(QStringLiteral("Usted no está autorizado para utilizar esta opción"));
    Unload();
    return false;
  }
  nivel_ = *n;
  return true;
}

plat::Sentencia FRinforme::NivelDelFormularioSql() const {
  return ComunesBD::NivelEnFormularioSql(sesion().ingreso.gLogin, forma_.nombre,
                                         sesion().ingreso.red);
}

bool FRinforme::veLaRed() const { return nivel_ == 1 || nivel_ == 3 || nivel_ == 9; }

void FRinforme::rehusa() {
  plat::Dialogos::mensaje(QStringLiteral("Usted no está autorizado para utilizar esta opción"));
  Unload();
}

std::optional<plat::Sentencia> FRinforme::LecturaDeProfesionales() const {
  // Levels 1 and 9, and the secretary (3), who works for the professionals of her centre: the
  // network's professionals of the centre, as the database lets each of them see.
  if (veLaRed())
    return InformesBD::ProfesionalesDeRedYCentroSql(LBrda->text(), ValorEntero(LBcentroC->text()));
  // Any other level: the logged-in user alone, as the main window shows him (no read).
  if (forma_.profesionales == Lista::L2) return std::nullopt;
  // Level 4, and any level the table does not name: the login's own professionals only.
  return InformesBD::ProfesionalesDelLoginSql();
}

// nullopt means there is nothing to read, which lets leeAdelante and LlenaComboPrevisiones skip
// the statement alike. Both must get the same one from here, or the answer read ahead would not be
// the one asked for.
std::optional<plat::Sentencia> FRinforme::LecturaDePrevisiones() const {
  switch (forma_.previsiones) {
    case Previsiones::P1:
      return InformesBD::FormasDePagoDelLoginSql(true);
    case Previsiones::P2:
      return InformesBD::FormasDePagoDelLoginSql(false);
    case Previsiones::P3:
      return InformesBD::PrevisionesDeLaRedSql(LBrda->text(), ValorEntero(LBcentroC->text()));
    case Previsiones::Ninguna:
      break;
  }
  return std::nullopt;
}

void FRinforme::LlenaProfesionales() {
  if (forma_.profesionales == Lista::L2) CBprofesionales->clear();
  if (!VerificaPermisoFormulario()) return;
  // Not before the level's check: LecturaDeProfesionales picks its statement by nivel_, and an
  // older level could send the wrong one ahead.
  leeAdelante();
  const bool todos = veLaRed();
  if (const auto lectura = LecturaDeProfesionales()) {
    plat::Filas filas;
    ConReintento([&] { filas = plat::BaseDeDatos::consulta(*lectura); }, Transaccion::Ninguna);
    llena(CBprofesionales, filas, QStringLiteral("nombre_profesional"),
          QStringLiteral("codigo_profesional"));
  } else {
    CBprofesionales->clear();
    // A code of 0 adds nothing, so the count below stays 0 and the login is refused. With an empty
    // user row the code is still added, under a blank name.
    const int propio = ValorEntero(sesion().ingreso.codigoProfesional);
    if (propio != 0)
      CBprofesionales->agrega(sesion().catalogos.gRsUsuario.vacia()
                                  ? QString()
                                  : sesion().catalogos.gRsUsuario.texto(QStringLiteral("nombre")),
                              propio);
  }
  // A login that sees only his own professionals and has none could only ever get nothing.
  if (!todos && CBprofesionales->count() == 0) {
    rehusa();
    return;
  }
  // With L1, level 9 starts with no professional chosen and level 4 with its first one; with L2
  // the first is chosen at either level.
  const bool seleccionaPrimero = forma_.profesionales == Lista::L2 || !todos;
  if (seleccionaPrimero && CBprofesionales->count() > 0) CBprofesionales->setCurrentIndex(0);
}

// llena runs even when nothing was read, so an earlier list never stays behind. Both reads of P1
// share one retry, and its fallback depends on veLaRed(), so the level must have been read before
// this is called.
void FRinforme::LlenaComboPrevisiones() {
  plat::Filas filas;
  if (const auto lectura = LecturaDePrevisiones())
    ConReintento(
        [&] {
          filas = plat::BaseDeDatos::consulta(*lectura);
          // Who reports on the network's professionals without payment forms of his own
          // chooses among theirs.
          if (forma_.previsiones == Previsiones::P1 && filas.vacia() && veLaRed())
            filas = InformesBD::PrevisionesDeLaRed(LBrda->text(), ValorEntero(LBcentroC->text()));
        },
        Transaccion::Ninguna);
  llena(CBprevisiones, filas, QStringLiteral("nombre_prevision"),
        QStringLiteral("codigo_prevision"));
}

void FRinforme::PreparaNuevaConsulta() {
  BOprocesar->setEnabled(true);
  BOotraConsulta->setEnabled(false);
  BOexcel->setEnabled(false);
  copiaEtiquetas();
  // Only the end date returns to today on "Otra"; the start keeps what the user set. HoyAmbas
  // windows keep both dates.
  if (forma_.fechas == Fechas::Desde2021) TXfechaHasta->setDate(QDate::currentDate());
  if (forma_.profesionales != Lista::Ninguna) {
    LlenaProfesionales();
    // LlenaProfesionales returns nothing, so a refusal inside it shows only through descargado().
    if (descargado()) return;
  }
  // The window without a professional list reads the level before its payment forms.
  if (forma_.profesionales == Lista::Ninguna) {
    // P1 alone needs the level here, for its fallback to the network's payment forms. P2 and P3
    // choose their statement without it and leave the check to the activation.
    if (forma_.previsiones == Previsiones::P1 && !VerificaPermisoFormulario()) return;
    leeAdelante();
  }
  if (forma_.previsiones != Previsiones::Ninguna) LlenaComboPrevisiones();
  // The casts give the braced list a single element type, without which the loop would not
  // compile. These filters are enabled whether or not the window lists them in bloqueables.
  for (QWidget* w : {static_cast<QWidget*>(FRparametros), static_cast<QWidget*>(CBprofesionales),
                     static_cast<QWidget*>(CBprevisiones), static_cast<QWidget*>(TXfechaDesde),
                     static_cast<QWidget*>(TXfechaHasta)})
    w->setEnabled(true);
  for (QWidget* w : std::as_const(bloqueables)) w->setEnabled(true);
  reiniciaPropio();
  ArmaGrillaReporte();
  LBregistros->clear();
  LBanuncios->clear();
}

// "Procesar" and "Excel" are never enabled together after this or after PreparaNuevaConsulta. A
// filter left out of bloqueables stays editable, so one that terceraLinea quotes belongs in that
// list; otherwise the export could name a value the query did not use.
void FRinforme::BloqueaParametros() {
  BOprocesar->setEnabled(false);
  BOotraConsulta->setEnabled(true);
  BOexcel->setEnabled(true);
  for (QWidget* w : std::as_const(bloqueables)) w->setEnabled(false);
}

void FRinforme::BOotraConsulta_Click() {
  // Must outlive the preparation, whose steps consume what leeAdelante sent.
  const plat::Anticipadas alcance;
  adelante_ = Adelante::Otra;
  PreparaNuevaConsulta();
  adelante_ = Adelante::No;
}

void FRinforme::leeAdelante() {
  if (adelante_ == Adelante::No) return;
  // Filled in the order the later steps ask. A load with an L1 list, no payment forms, one own
  // read and one load read sends four statements: professionals, own read, colours, load read. The
  // same window sends two on "Otra".
  std::vector<plat::Sentencia> vuelo;
  if (forma_.profesionales != Lista::Ninguna)
    if (auto l = LecturaDeProfesionales()) vuelo.push_back(std::move(*l));
  // The payment forms' first read (P1's fallback to the network's comes only when empty).
  if (auto l = LecturaDePrevisiones()) vuelo.push_back(std::move(*l));
  for (plat::Sentencia& l : LecturasPropias()) vuelo.push_back(std::move(l));
  // The load reads the colours next, then its own lists.
  if (adelante_ == Adelante::Carga) {
    vuelo.push_back(LecturaDeColores(this));
    for (plat::Sentencia& l : LecturasDeLaCarga()) vuelo.push_back(std::move(l));
  }
  // A single statement gains nothing by going ahead, as the step that needs it comes next anyway.
  if (vuelo.size() > 1) plat::BaseDeDatos::anticipaSinEsperar(vuelo);
}

void FRinforme::BOexcel_Click() {
  const QString segunda = QStringLiteral("Red de Atención: ") + LBrda->text() +
                          QStringLiteral("    Centro de Salud: ") + LBcentro->text();
  // A workbook that cannot be written or handed to the desktop is told, not fatal.
  try {
    ExportaGrillaAExcel(grilla(), forma_.titulo, segunda, terceraLinea());
  } catch (const plat::ErrorPrograma& e) {
    plat::Dialogos::mensaje(e.texto());
  }
}

void FRinforme::BOsalir_Click() { Unload(); }

// toInt turns a code that is not a number into 0, so a report that requires a choice has to check
// it before querying. Hidden filters are copied too: a window without dates still gets those its
// hidden editors hold.
InformesBD::Filtro FRinforme::filtro() const {
  InformesBD::Filtro f;
  f.red = LBrda->text();
  f.centro = ValorEntero(LBcentroC->text());
  f.profesional = CBprofesionales->codigo().toInt();
  f.prevision = CBprevisiones->codigo().toInt();
  f.desde = TXfechaDesde->date();
  f.hasta = TXfechaHasta->date();
  return f;
}

// Equal dates pass, so a range of one day is valid.
bool FRinforme::rangoValido(const QString& mensaje) {
  if (TXfechaHasta->date() >= TXfechaDesde->date()) return true;
  plat::Dialogos::mensaje(mensaje);
  return false;
}

std::optional<plat::FilasConColumnas> FRinforme::corre(const InformesBD::Sentencia& s,
                                                       const std::function<void()>& mientras) {
  return ConsultaLarga(this, s.sql, s.parametros, mientras);
}

QString FRinforme::periodo() const {
  return QStringLiteral(" Período: ") + TXfechaDesde->text() + QStringLiteral(" a ") +
         TXfechaHasta->text();
}

// A plan of three pairs gives columns 0 to 2 and one row; the rows of an earlier result go with
// the change to a single row.
void PlanDeColumnas(plat::FlexGrid* g, const QList<std::pair<QString, int>>& plan) {
  g->clear();
  g->setRows(1);
  g->setCols(plan.size());
  for (int c = 0; c < plan.size(); ++c) {
    g->setTexto(0, c, plan[c].first);
    g->setColWidth(c, plan[c].second);
  }
}

namespace {

// "dd-MM-yyyy", and " HH:mm" after it when a time is given, written digit by digit: a year's
// report wrote thousands of them through the locale's general formatting. Only years of four
// digits; the caller formats any other as before.
QString fechaDeCelda(QDate d, std::optional<QTime> hora = std::nullopt) {
  // Holds for 0 to 99 only: 7 gives "07", while 120 would give 12 as its first digit, which is no
  // digit character.
  const auto dos = [](QChar* p, int n) {
    p[0] = QChar(u'0' + n / 10);
    p[1] = QChar(u'0' + n % 10);
  };
  // The text starts uninitialized, so each of its 10 or 16 positions has to be written below. 7
  // March 2024 at 09:05 gives "07-03-2024 09:05", the year written as 20 and 24.
  QString t(hora ? 16 : 10, Qt::Uninitialized);
  QChar* p = t.data();
  dos(p, d.day());
  p[2] = u'-';
  dos(p + 3, d.month());
  p[5] = u'-';
  dos(p + 6, d.year() / 100);
  dos(p + 8, d.year() % 100);
  if (hora) {
    p[10] = u' ';
    dos(p + 11, hora->hour());
    p[13] = u':';
    dos(p + 14, hora->minute());
  }
  return t;
}

// Keeps both halves of the year within two digits: 12024 / 100 is 120, too large for dos.
bool anoDeCuatroCifras(QDate d) { return d.year() >= 1000 && d.year() <= 9999; }

}  // namespace

// Null gives an empty cell, and seconds are dropped from a moment. Types other than dates use the
// variant's own text.
QString TextoCelda(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime m = v.toDateTime();
      // A local moment works its date out of its count of milliseconds: once.
      if (const QDate d = m.date(); m.isValid() && anoDeCuatroCifras(d))
        return fechaDeCelda(d, m.time());
      return m.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
    }
    case QMetaType::QDate: {
      const QDate d = v.toDate();
      if (d.isValid() && anoDeCuatroCifras(d)) return fechaDeCelda(d);
      return d.toString(QStringLiteral("dd-MM-yyyy"));
    }
    default:
      return v.toString();
  }
}

void LlenaFilas(plat::FlexGrid* g, const plat::Filas& filas) {
  const plat::FlexGrid::SinPintar sinPintar(g);
  g->setRows(filas.size() + 1);
  for (int r = 0; r < filas.size(); ++r) {
    const QSqlRecord& rec = filas.fila(r);
    // Field k goes to column k + 1, as column 0 is left alone. With five fields and a grid of four
    // columns, fields 0 to 2 fill columns 1 to 3 and the others are dropped.
    for (int k = 0; k < rec.count() && k + 1 < g->Cols(); ++k)
      g->setTexto(r + 1, k + 1, TextoCelda(rec.value(k)));
  }
}

}  // namespace tv
