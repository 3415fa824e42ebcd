// The surgery chosen on the tab "Hospitalizac.": its detail, its budget with the total and the
// professional's bank data.
#include "comunes/Conexion.h"
#include "comunes/Pesos.h"
#include "comunes/Sesion.h"
#include "documents/DocumentosBD.h"
#include "documents/PanelDocumentos.h"

namespace tv {
namespace {

struct Fila {
  const char* etiqueta;
  const char* columna;
};

const Fila kDetalle[] = {
    {"Código:", "setcir_codigos"},      {"Hospitalización:", "setcir_hospitalizacion"},
    {"Anestesia:", "setcir_anestesia"}, {"Pabellón:", "setcir_pabellon"},
    {"Equipo:", "setcir_equipo"},       {"Previsión:", "setcir_prevision"}};
const Fila kCostos[] = {{"Honorarios Médicos Quirúrgicos:", "setcir_honorarios"},
                        {"Costo estimado clínica:", "setcir_clinica"},
                        {"Prótesis:", "setcir_protesis"}};
const Fila kCuenta[] = {{"Tipo:", "setcue_tipo"},     {"Banco:", "setcue_banco"},
                        {"Número:", "setcue_numero"}, {"Titular:", "setcue_titular"},
                        {"RUT:", "setcue_rut"},       {"E-mail:", "setcue_email"}};

void arma(plat::FlexGrid* g, int filas, int ancho1, int ancho2, const QString& titulo1,
          const QString& titulo2) {
  g->setRows(1);
  g->setCols(3);
  g->setTexto(0, 1, QString());
  g->setTexto(0, 2, QString());
  g->setRows(filas);
  g->setColWidth(0, 0);
  g->setColWidth(1, ancho1);
  g->setColWidth(2, ancho2);
  g->setTitulos({titulo1, titulo2});
}

// Rows 1 to n of the grid from the row read: each label, then its value (a null as "").
template <size_t N>
void escribe(plat::FlexGrid* g, const Fila (&filas)[N], const plat::Filas& f) {
  if (g->Rows() < static_cast<int>(N) + 1) g->setRows(static_cast<int>(N) + 1);
  for (size_t i = 0; i < N; ++i) {
    const int r = static_cast<int>(i) + 1;
    g->setTexto(r, 1, QString::fromUtf8(filas[i].etiqueta));
    g->setTexto(r, 2, f.texto(QString::fromLatin1(filas[i].columna)));
  }
}

}  // namespace

void PanelDocumentos::ArmaGrillaCirugiaSET() {
  arma(FGcirugiaSET, 7, 2700, 5000, QStringLiteral("ÍTEM"), QStringLiteral("DETALLE"));
  arma(FGccSET, 5, 4800, 1400, QStringLiteral("ITEM"), QStringLiteral("VALOR"));
  arma(FGcuentaSET, 7, 1500, 5000, QString(), QStringLiteral("DATOS BANCARIOS"));
  for (int r = 0; r < FGcuentaSET->Rows(); ++r)
    if (QTableWidgetItem* it = FGcuentaSET->item(r, 2))
      it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // An empty budget has no total: the budget's print check must not pass on the last surgery's.
  CostoTotalCirugia = 0;
}

void PanelDocumentos::CBcirugiaSET_Click() {
  LlenaGrillaCirugiaSET();
  const bool elegida = !CBcirugiaSET->currentText().isEmpty();
  for (int i : {2, 5, 6, 7}) BOimprimirSET[i]->setEnabled(elegida);
}

void PanelDocumentos::LlenaGrillaCirugiaSET() {
  TXayunoSET->clear();
  const QString login = sesion().ingreso.gLogin;
  const QString cirugia = CBcirugiaSET->currentText();
  plat::Filas c, cuenta;
  if (!ConReintento(
          [&] {
            c = DocumentosBD::Cirugia(login, cirugia);
            cuenta = DocumentosBD::Cuenta(login);
          },
          Transaccion::Ninguna))
    return;
  if (!c.vacia()) {
    TXayunoSET->setText(c.texto(QStringLiteral("setcir_ayuno")));
    escribe(FGcirugiaSET, kDetalle, c);
    CostoTotalCirugia = 0;
    escribe(FGccSET, kCostos, c);
    FormateaCostosCirugia();
  }
  if (!cuenta.vacia()) {
    escribe(FGcuentaSET, kCuenta, cuenta);
    for (int r = 1; r < FGcuentaSET->Rows(); ++r)
      if (QTableWidgetItem* it = FGcuentaSET->item(r, 2))
        it->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void PanelDocumentos::FormateaCostosCirugia() {
  const int n = FGccSET->Rows();
  if (n < 2) return;
  // Every amount is read as whole pesos and written in the money format, whatever its size:
  // a cost of $500 or a total of 0 is shown, not left as an empty cell.
  qint64 total = 0;
  for (int r = 1; r <= n - 2; ++r) {
    const qint64 costo = PesosDeTexto(FGccSET->texto(r, 2));
    total += costo;
    FGccSET->setTexto(r, 2, FormatoPesos(costo));
  }
  if (FGccSET->texto(n - 1, 1).isEmpty())
    FGccSET->setTexto(n - 1, 1, QStringLiteral("Costo Total:"));
  FGccSET->setTexto(n - 1, 2, FormatoPesos(total));
  CostoTotalCirugia = static_cast<double>(total);
}

}  // namespace tv
