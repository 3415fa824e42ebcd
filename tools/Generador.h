#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tv::generador {

// A synthetic care network for tests and measurements that the program itself runs on:
// centres, professionals (each with a user account, a login role, the doctor's permission rows
// in the network, payment forms, image and PDF albums and a realistic week at one centre),
// secretaries and an administrator with theirs, and months of bookable hours made as the
// program's own generation function makes them. The same seed gives the same network.
struct Opciones {
  QString red = QStringLiteral("Red Sintética");
  int centros = 3;
  int profesionales = 20;
  int secretariasPorCentro = 1;
  // The password of every generated account; empty leaves the accounts without one (nobody
  // logs in as them until an administrator gives them one).
  QString clave;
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
  QStringList logins;   // the login of each professional, same positions
  QStringList secretarias;
  QString administrador;
};

// Creates the network with its centres, professionals and weeks (one transaction).
Red creaRed(QSqlDatabase db, const Opciones& o);
// Generates the months [desde, desde + meses) for every professional of the network, one
// transaction per month. Answers the number of hours made.
qint64 creaMeses(QSqlDatabase db, const Red& red, const QDate& desde, int meses);
// One month of one professional (the call the window makes).
int creaMes(QSqlDatabase db, int centro, int profesional, int mes, int ano);
// P patients of the network, each with a valid RUT and every column the record shows filled in
// a clinic's proportions (sex, civil state, tobacco, alcohol, region and commune, address,
// occupation, blood group, first doctor and a payment form of his), in one transaction.
// Answers how many.
int creaPacientes(QSqlDatabase db, const Red& red, int pacientes, quint32 semilla);

// What happens in a network over its generated hours, as amounts over the whole network.
// Reservations take hours at random (regular patients come more often); past ones were
// mostly attended and got their consultation (texts and vital signs), future ones are
// reserved or confirmed. Then allergies and GES problems of some patients, a nutrition
// evaluation at each consultation of a nutritionist, a record-log row per consultation, a login
// per professional and working day, and the images and PDF documents stored with some
// consultations in their professional's albums.
struct Actividad {
  qint64 reservas = 0;
  qint64 consultas = 0;       // at most the past reservations
  double conAlergias = 0.15;  // share of the patients with an allergy (a third: a second)
  double conGes = 0.10;       // share of the patients with a GES problem
  double conImagen = 0.05;    // share of the consultations with a scanned image
  double conPdf = 0.03;       // share of the consultations with a PDF document
  // Documents issued at a consultation, each a share of the consultations: a prescription (one
  // to three medicines), an exam order (two to four exams), a follow-up appointment, a sick
  // leave; and a GES notice, a share of the consultations of patients with a GES problem.
  double conReceta = 0.35;
  double conOrdenDeExamenes = 0.15;
  double conControl = 0.10;
  double conLicencia = 0.05;
  double conConstanciaGes = 0.10;
  quint32 semilla = 1;
};
struct Hecho {
  qint64 reservas = 0, consultas = 0, alergias = 0, ges = 0, logFicha = 0, logLogin = 0,
         imagenes = 0, pdfs = 0, documentos = 0, licencias = 0, constancias = 0, nutricionales = 0;
};
// Fills the network's activity, one transaction per step (ANALYZE at the end).
Hecho creaActividad(QSqlDatabase db, const Red& red, const Actividad& a);

// The proportions of a clinic network (20 centres, 200 professionals, 200,000 patients, two
// years of hours ending three months ahead, 1.2 M reservations, 1 M consultations).
struct Preset {
  Opciones red;
  int pacientes = 0;
  Actividad actividad;
};
Preset redClinica(const QString& nombre = QStringLiteral("Red Clínica"));

}  // namespace tv::generador
