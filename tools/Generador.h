#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tv::generador {

// A synthetic care network for tests and measurements: centres, professionals (each with a
// user account in the network and a realistic week at one centre) and months of bookable
// hours made by the program's own generation function. The same seed gives the same network.
struct Opciones {
  QString red = QStringLiteral("Red Sintética");
  int centros = 3;
  int profesionales = 20;
  QDate desde = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
  int meses = 1;
  quint32 semilla = 1;
  // Every professional works mornings and afternoons, Monday to Friday (the measurements).
  bool dosJornadasDiarias = false;
};

struct Red {
  QString nombre;
  QList<int> centros;
  QList<int> profesionales;
  QList<int> centroDe;  // the centre of each professional, same positions
};

// Creates the network with its centres, professionals and weeks (one transaction).
Red creaRed(QSqlDatabase db, const Opciones& o);
// Generates the months [desde, desde + meses) for every professional of the network, one
// transaction per month. Answers the number of hours made.
qint64 creaMeses(QSqlDatabase db, const Red& red, const QDate& desde, int meses);
// One month of one professional (the call the window makes).
int creaMes(QSqlDatabase db, int centro, int profesional, int mes, int ano);
// P patients of the network, each with a valid RUT, in one transaction. Answers how many.
int creaPacientes(QSqlDatabase db, const Red& red, int pacientes, quint32 semilla);

}  // namespace tv::generador
