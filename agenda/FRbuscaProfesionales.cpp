/*
 * Turns typed text into a list of professionals and passes the chosen one on. Form_Load leaves a
 * grid with headings alone; each change in TXpalabra then runs a query limited to the session's
 * network and rebuilds the rows when it finds something. A double click on a data row selects it
 * in the grid, reads the code kept in column 0, loads that code in the FRprofesionales window and
 * closes this one. The grid itself is the state shared between searching and choosing.
 */
#include "agenda/FRbuscaProfesionales.h"

#include <QVBoxLayout>

#include "agenda/BuscaProfesionalesBD.h"
#include "agenda/FRprofesionales.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"

namespace tv {

FRbuscaProfesionales::FRbuscaProfesionales(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("BÚSQUEDA DE PROFESIONALES Y PRESTADORES DE SALUD"));
  kit::etiqueta(Label1, QStringLiteral("Ingrese parte del nombre o apellido:"));
  FGprofesionales->setToolTip(
      QStringLiteral("Doble Click sobre el nombre para ver Ficha del Profesional"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* f = new QVBoxLayout(Frame1);
  f->addWidget(Label1);
  f->addWidget(TXpalabra);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(FGprofesionales, 1);
  v->addWidget(BOsalir, 0, Qt::AlignRight);
  resize(plat::twips(14500), plat::twips(7000));

  connect(TXpalabra, &QLineEdit::textChanged, this, [this] { TXpalabra_Change(); });
  connect(FGprofesionales, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
    // Row 0 holds the headings, so a double click there is ignored. setRow must come first because
    // the handler takes its row from the grid, not from an argument.
    if (fila < 1) return;
    FGprofesionales->setRow(fila);
    FGprofesionales_DblClick();
  });
  connect(BOsalir, &QPushButton::clicked, this, &FRbuscaProfesionales::BOsalir_Click);
}

// filas counts the heading row, so the default of 1 gives an empty list.
void FRbuscaProfesionales::ArmaGrilla(int filas) {
  FGprofesionales->setCols(8);
  FGprofesionales->setRows(filas);
  FGprofesionales->setTexto(0, 0, QStringLiteral("NUM"));
  FGprofesionales->setTitulos({QStringLiteral("NOMBRE DEL PROFESIONAL"), QStringLiteral("R.U.T."),
                               QStringLiteral("DV"), QStringLiteral("E-MAIL"),
                               QStringLiteral("LOGIN"), QStringLiteral("CONTRASEÑA"),
                               QStringLiteral("CÓDIGO")});
  // Width 0 hides the code in column 0, which FGprofesionales_DblClick still reads. The loop stops
  // before column 7, which gets no width here.
  const int anchos[] = {0, 5000, 1500, 400, 3000, 2000, 2000};
  for (int c = 0; c < 7; ++c) FGprofesionales->setColWidth(c, anchos[c]);
}

void FRbuscaProfesionales::Form_Load() {
  ArmaGrilla();
  AplicaColores(this);
}

void FRbuscaProfesionales::Form_Activate() { TXpalabra->setFocus(); }

void FRbuscaProfesionales::TXpalabra_Change() {
  plat::Filas f;
  // If the query does not complete, the rows already listed stay, as they do when nothing matches.
  if (!ConReintento(
          [&] { f = BuscaProfesionalesBD::PorNombre(TXpalabra->text(), sesion().ingreso.red); },
          Transaccion::Ninguna))
    return;
  if (f.vacia()) return;  // the previous list stays
  // One extra row for the headings: 3 matches make 4 rows, with match 0 written to row 1.
  ArmaGrilla(f.size() + 1);
  for (int i = 0; i < f.size(); ++i) {
    const int r = i + 1;
    const QString codigo = f.texto(i, QStringLiteral("CODIGO_PROFESIONAL"));
    FGprofesionales->setTexto(r, 0, codigo);
    FGprofesionales->setTexto(r, 1, f.texto(i, QStringLiteral("Nombre_profesional")));
    FGprofesionales->setTexto(r, 2, f.texto(i, QStringLiteral("Rut_profesional")));
    FGprofesionales->setTexto(r, 3, f.texto(i, QStringLiteral("Vrut_profesional")));
    FGprofesionales->setTexto(r, 4, f.texto(i, QStringLiteral("Email_profesional")));
    FGprofesionales->setTexto(r, 5, f.texto(i, QStringLiteral("login")));
    // Passwords are stored as hashes and no window shows them.
    FGprofesionales->setTexto(r, 6, QString::fromLatin1(kClaveOculta));
    FGprofesionales->setTexto(r, 7, codigo);
    for (int c : {1, 2, 3, 4})
      if (QTableWidgetItem* it = FGprofesionales->item(r, c))
        it->setTextAlignment(Qt::AlignLeft | (c == 3 ? Qt::AlignBottom : Qt::AlignVCenter));
  }
}

void FRbuscaProfesionales::FGprofesionales_DblClick() {
  const int fila = FGprofesionales->Row();
  if (fila < 1 || fila >= FGprofesionales->Rows()) return;  // nothing listed yet
  // The code is copied out of the grid before Unload closes this window.
  const QString codigo = FGprofesionales->texto(fila, 0);
  auto* w = plat::Ventanas::de<FRprofesionales>();
  // A professional window that refused in its load has already told the user why.
  if (!w->descargado()) {
    w->TXcodigo->setText(codigo);
    w->BOcargar_Click();
  }
  Unload();
}

void FRbuscaProfesionales::BOsalir_Click() { Unload(); }

}  // namespace tv
