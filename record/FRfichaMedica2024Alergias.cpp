// The patient's allergies and GES problems: loaded by RUT and network, added from the
// catalogue dialogs, blanked with the Delete key, and stored with the record.
#include <QScrollBar>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/windows/Twips.h"
#include "record/FRagregaAlergias.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {
namespace {

// Captions of the shown columns; the row ids stay in hidden columns.
const QStringList kTitulosAlergias = {QStringLiteral("Código"), QStringLiteral("Descripción"),
                                      QStringLiteral("ID")};
const QStringList kTitulosGES = {QStringLiteral("Código GES"), QStringLiteral("Problema GES"),
                                 QStringLiteral("ID"), QStringLiteral("Onco")};

// Widths in twips. An allergy's name is short (a drug or a food): its column is narrower than
// a GES problem's, so that the list fits beside the patient's identification on a laptop.
const QList<int> kAnchosAlergias = {0, 600, 3800, 0};
const QList<int> kAnchosGES = {0, 700, 10000, 0, 700};

// The columns' designed widths; the grid is never narrower than they are (or their titles),
// with the bar of a longer list beside them, so that they read side by side.
void anchos(plat::FlexGrid* g, const QList<int>& twips) {
  int c = 0;
  int ancho = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
  for (int a : twips) {
    g->setColWidth(c, a);
    if (a > 0)
      ancho += qMax(plat::twips(a), g->sizeHintForIndex(g->model()->index(0, c)).width() + 1);
    ++c;
  }
  g->setMinimumWidth(ancho);
}

// Bound again from scratch: no row keeps the hiding of a blanked one.
void llenaDesde(plat::FlexGrid* g, const plat::Filas& f, const QStringList& titulos) {
  g->llena(f, titulos);
  for (int r = 0; r < g->Rows(); ++r) g->setRowHidden(r, false);
}

}  // namespace

void FRfichaMedica2024::preparaColumnasAlergias() {
  if (FGHalergias->Cols() < kTitulosAlergias.size() + 1) {
    FGHalergias->setTitulos(kTitulosAlergias);
    anchos(FGHalergias, kAnchosAlergias);
  }
}

void FRfichaMedica2024::preparaColumnasGES() {
  if (FGHges->Cols() < kTitulosGES.size() + 1) {
    FGHges->setTitulos(kTitulosGES);
    anchos(FGHges, kAnchosGES);
  }
}

void FRfichaMedica2024::LlenaAlergiasPaciente() {
  plat::Filas f;
  const qint64 rut = NumeroInicial(RutPaciente_);
  if (!ConReintento([&] { f = FichaMedicaBD::AlergiasPaciente(rut, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  if (!f.vacia()) {
    FGHalergias->hide();
    llenaDesde(FGHalergias, f, kTitulosAlergias);
    FGHalergias->show();
    anchos(FGHalergias, kAnchosAlergias);
    return;
  }
  // No allergies: the grid keeps its visibility, loses its rows and keeps (or gets) its
  // columns, so an allergy can be appended to it.
  llenaDesde(FGHalergias, f, kTitulosAlergias);
  anchos(FGHalergias, kAnchosAlergias);
}

void FRfichaMedica2024::LlenaGESPaciente() {
  plat::Filas f;
  const qint64 rut = NumeroInicial(RutPaciente_);
  if (!ConReintento([&] { f = FichaMedicaBD::GESPaciente(rut, sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  FGHges->hide();
  llenaDesde(FGHges, f, kTitulosGES);
  FGHges->show();
  anchos(FGHges, kAnchosGES);
}

void FRfichaMedica2024::BOagregarAlergia_Click() {
  FGHalergias->show();
  if (FGHalergias->Cols() == 2) LlenaAlergiasPaciente();
  AbreFormulario<FRagregaAlergias>(QStringLiteral("FRagregaAlergias"));
}

void FRfichaMedica2024::BOagregarGES_Click() {
  FGHges->show();
  if (FGHges->Cols() == 2) LlenaGESPaciente();
  AbreFormulario(QStringLiteral("FRagregaGES"), QStringLiteral("FRagregaGES"));
}

void FRfichaMedica2024::AgregaAlergia(const QString& alergia, const QString& nombre) {
  preparaColumnasAlergias();
  const int r = FGHalergias->Rows();
  FGHalergias->setRows(r + 1);
  FGHalergias->setTexto(r, 1, alergia);
  FGHalergias->setTexto(r, 2, nombre);
}

void FRfichaMedica2024::AgregaGES(const QString& codigo, const QString& nombre,
                                  const QString& onco) {
  preparaColumnasGES();
  const int r = FGHges->Rows();
  FGHges->setRows(r + 1);
  FGHges->setTexto(r, 1, codigo);
  FGHges->setTexto(r, 2, nombre);
  FGHges->setTexto(r, 4, onco);
}

void FRfichaMedica2024::BorraFilasSeleccionadas(plat::FlexGrid* grilla) {
  QList<int> filas;
  for (const QModelIndex& i : grilla->selectionModel()->selectedRows()) filas << i.row();
  if (filas.isEmpty()) filas << grilla->Row();
  for (int r : filas) {
    if (r < 1) continue;
    grilla->setTexto(r, 1, QString());
    grilla->setTexto(r, 2, QString());
    grilla->setRowHidden(r, true);
  }
}

bool FRfichaMedica2024::GrabaAlergiasPaciente() {
  if (FGHalergias->Cols() < 3) return true;
  const qint64 ficha = numeroFicha_;
  // A record not stored yet has nowhere to keep its allergies.
  if (ficha <= 0) return false;
  const qint64 usuario = NumeroInicial(sesion().ingreso.usuId);
  return ConReintento([&] {
    for (int r = 1; r < FGHalergias->Rows(); ++r) {
      const qint64 id = NumeroInicial(FGHalergias->texto(r, 3));
      const QString alergia = FGHalergias->texto(r, 1);
      if (alergia.isEmpty()) {
        if (id > 0) FichaMedicaBD::BorraAlergia(id, ficha);
      } else {
        FichaMedicaBD::GrabaAlergia(id, ficha, alergia, usuario);
      }
    }
  });
}

bool FRfichaMedica2024::GrabaGESPaciente() {
  if (FGHges->Cols() < 3) return true;
  const qint64 ficha = numeroFicha_;
  if (ficha <= 0) return false;
  const qint64 usuario = NumeroInicial(sesion().ingreso.usuId);
  return ConReintento([&] {
    for (int r = 1; r < FGHges->Rows(); ++r) {
      const qint64 id = NumeroInicial(FGHges->texto(r, 3));
      const qint64 codigo = NumeroInicial(FGHges->texto(r, 1));
      if (id >= 1 && codigo == 0)
        FichaMedicaBD::BorraGES(id, ficha);
      else if (codigo > 0)
        FichaMedicaBD::GrabaGES(id, ficha, codigo, usuario);
    }
  });
}

FichaMedicaBD::Listas FRfichaMedica2024::ListasParaGrabar() const {
  FichaMedicaBD::Listas l;
  l.incluidas = true;
  if (FGHalergias->Cols() >= 3)
    for (int r = 1; r < FGHalergias->Rows(); ++r) {
      l.alergiasId << NumeroInicial(FGHalergias->texto(r, 3));
      l.alergias << FGHalergias->texto(r, 1);
    }
  if (FGHges->Cols() >= 3)
    for (int r = 1; r < FGHges->Rows(); ++r) {
      l.gesId << NumeroInicial(FGHges->texto(r, 3));
      l.ges << NumeroInicial(FGHges->texto(r, 1));
    }
  return l;
}

}  // namespace tv
