/*
 * Shows a professional's income of one year as a table of payment forms by month, with totals by
 * row and by column. It replaces the frame's load: it finds the professional tied to the user,
 * fills the years and computes the last one at once, so there is no "Procesar" step. Changing the
 * year or the box computes again. LlenaMisIngresos adds up in a matrix of numbers and writes the
 * cells at the end, while a delegate formats the amounts only as they are painted.
 */
#include "reports/FRmisIngresos.h"

#include <QLocale>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

const QStringList& meses() {
  static const QStringList m = {
      QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
      QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
      QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
      QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
  return m;
}

// Amounts as "##,###,###" on screen: thousands separators of the locale, no decimals, a zero
// or empty amount shown empty. Headings and names pass as they are. The view hands its
// delegate a locale told to omit the separators, so they are asked for again here.
class Montos : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& v, const QLocale& l) const override {
    QLocale conMiles = l;
    conMiles.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return FRmisIngresos::FormatoMonto(v, conMiles);
  }
};

}  // namespace

// The text is parsed with a decimal point whatever the locale, and l only shapes the output.
// 1234567.4 becomes 1234567 with separators, 0.4 rounds to 0 and shows empty, and "FORMA DE PAGO"
// is no number and passes unchanged.
QString FRmisIngresos::FormatoMonto(const QVariant& v, const QLocale& l) {
  bool numero = false;
  const double d = v.toString().toDouble(&numero);
  if (!numero) return v.toString();
  const qint64 n = qRound64(d);
  return n == 0 ? QString() : l.toString(n);
}

FRmisIngresos::FRmisIngresos(QWidget* parent)
    : FRinforme({QStringLiteral("FRmisIngresos"), QStringLiteral("MIS INGRESOS"),
                 QStringLiteral("Período:"), Forma::Lista::Ninguna, Forma::Previsiones::Ninguna,
                 Forma::Fechas::Ninguna},
                parent) {
  BOprocesar->hide();
  BOotraConsulta->hide();
  BOsalir->setText(QStringLiteral("&Salir"));
  LBcodigo->hide();
  CHestado->setText(QStringLiteral("Ignorar estado de la Lista de espera"));
  filtrosPropios->addWidget(LBnombre);
  filtrosPropios->addWidget(COperiodos);
  filtrosPropios->addWidget(CHestado);
  auto* marco = new QGroupBox(QStringLiteral("Mis Ingresos:"));
  kit::enFila(marco, {FGrecaudaciones});
  resultado->addWidget(marco, 1);
  // The grid is the delegate's parent and deletes it; setting a delegate for a column does not
  // transfer ownership. Columns 2 to 13 are the months and 14 the year.
  auto* montos = new Montos(FGrecaudaciones);
  for (int c = 2; c <= 14; ++c) FGrecaudaciones->setItemDelegateForColumn(c, montos);
  connect(COperiodos, &QComboBox::activated, this, [this] { LlenaMisIngresos(); });
  // Unlike the combo's activated, toggled also fires when code changes the box, so each setChecked
  // that changes it runs a query unless signals are blocked.
  connect(CHestado, &QCheckBox::toggled, this, [this] { LlenaMisIngresos(); });
}

void FRmisIngresos::Form_Load() {
  muestraElResultadoEntero();
  copiaEtiquetas();
  // This load does not go through PreparaNuevaConsulta, so the export is available from the start,
  // without a lock.
  BOexcel->setEnabled(true);
  plat::Filas p;
  plat::Filas anos;
  bool leido = false;
  ConReintento(
      [&] {
        p = InformesBD::ProfesionalDelUsuario();
        if (!p.vacia())
          anos = InformesBD::AnosConReservas(LBrda->text(),
                                             p.valor(QStringLiteral("codigo_profesional")).toInt());
        leido = true;
      },
      Transaccion::Ninguna);
  // Only a finished read that found no professional gets the message; an unfinished one just
  // closes the window.
  if (!leido || p.vacia()) {
    if (leido)
      plat::Dialogos::mensaje(
          QStringLiteral("Oops !, encontré un problema en la relación usuario versus profesional"));
    Unload();
    return;
  }
  LBnombre->setText(p.texto(QStringLiteral("nombre_profesional")));
  LBcodigo->setText(p.texto(QStringLiteral("codigo_profesional")));
  // Without years the window stays open and the combo empty, and LlenaMisIngresos then returns at
  // once.
  if (anos.vacia()) return;
  COperiodos->clear();
  for (int i = 0; i < anos.size(); ++i) COperiodos->addItem(anos.texto(i, QStringLiteral("agno")));
  // The last row of the query is the default, so its order decides which year opens.
  COperiodos->setCurrentIndex(COperiodos->count() - 1);
  {
    // The box its activation ticks is ticked already: the year is computed once, as shown.
    const QSignalBlocker sinRecalculo(CHestado);
    CHestado->setChecked(true);
  }
  LlenaMisIngresos();
}

void FRmisIngresos::Form_Activate() {
  if (descargado()) return;
  // The colours and the level in one round trip.
  const plat::Anticipadas alcance;
  // The scope lies outside the retry so that the level read ahead is still held when
  // VerificaPermisoFormulario asks for it.
  ConReintento(
      [this] {
        plat::BaseDeDatos::anticipa({LecturaDeColores(this), NivelDelFormularioSql()});
        AplicaColores(this);
      },
      Transaccion::Ninguna);
  if (!VerificaPermisoFormulario()) return;
  // Ticking it recomputes the table; an already ticked box is left alone.
  if (!CHestado->isChecked()) CHestado->setChecked(true);
}

void FRmisIngresos::LlenaMisIngresos() {
  if (COperiodos->currentText().isEmpty()) return;
  const auto r = corre(InformesBD::MisIngresos(
      LBrda->text(), ValorEntero(LBcentroC->text()), ValorEntero(COperiodos->currentText()),
      ValorEntero(LBcodigo->text()), CHestado->isChecked()));
  // The grid is cleared only after this, so a cancelled query leaves the previous table on screen.
  if (!r) return;
  plat::FlexGrid* g = FGrecaudaciones;
  g->clear();
  g->setCols(15);
  g->setRows(1);
  const int anual = g->Cols() - 1;
  g->setTexto(0, 1, QStringLiteral("FORMA DE PAGO"));
  g->setColWidth(0, 0);
  g->setColWidth(1, 2500);
  // Months and the year as wide as their amounts need: the whole year fits a laptop's screen.
  for (int c = 2; c <= anual; ++c) g->setColWidth(c, 600);
  for (int m = 0; m < 12; ++m) g->setTexto(0, m + 2, meses()[m]);
  // Sums as numbers; one row per run of equal payment forms, as the rows come.
  QList<QList<double>> valores;
  QString anterior;
  const plat::Filas& f = r->filas;
  for (int i = 0; i < f.size(); ++i) {
    const QString forma = f.texto(i, QStringLiteral("forma_de_pago"));
    // The first row needs its own test: an empty payment form would equal the initial anterior,
    // and valores.last() would then be called on an empty list.
    if (i == 0 || forma != anterior) {
      g->setRows(g->Rows() + 1);
      g->setTexto(g->Rows() - 1, 1, forma);
      valores.append(QList<double>(15, 0.0));
    }
    anterior = forma;
    const int mes = f.valor(i, QStringLiteral("mes")).toInt();
    // Month 1 goes to column 2 and month 12 to column 13. A 13 would land in the year's column and
    // a 0 in the name's, so both are left out, though their payment form keeps its row.
    if (mes < 1 || mes > 12) continue;
    valores.last()[mes + 1] += f.valor(i, QStringLiteral("total")).toDouble();
  }
  g->setRows(g->Rows() + 1);
  const int totales = g->Rows() - 1;
  g->setTexto(0, anual, QStringLiteral("TOT.ANUAL:"));
  g->setTexto(totales, 1, QStringLiteral("TOTAL MENSUAL:"));
  QList<double> suma(15, 0.0);
  // With 100 in January and 50 in February for one form and 70 in January for another, the rows
  // total 150 and 70, January 170, February 50 and the year 220.
  for (int r2 = 0; r2 < valores.size(); ++r2) {
    for (int c = 2; c < anual; ++c) {
      valores[r2][anual] += valores[r2][c];
      suma[c] += valores[r2][c];
      suma[anual] += valores[r2][c];
    }
  }
  // Added after the loop, so the totals are not summed into themselves. With two forms it has
  // index 2 and is written to row 3, the one labelled as totals.
  valores.append(suma);
  for (int r2 = 0; r2 < valores.size(); ++r2)
    for (int c = 2; c <= anual; ++c)
      if (valores[r2][c] != 0) g->setTexto(r2 + 1, c, TextoNumero(valores[r2][c]));
}

QString FRmisIngresos::terceraLinea() const {
  return QStringLiteral("Profesional: ") + LBnombre->text() + QStringLiteral(" Período: ") +
         COperiodos->currentText();
}

}  // namespace tv
