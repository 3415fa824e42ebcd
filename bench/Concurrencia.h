#pragma once
// The concurrency run of bench_rutas: N secretaries booking and M doctors saving consultations
// at once, each a process of its own (the program keeps one shared connection per process, so
// a thread cannot stand for a workstation) that logs in through the real main window on its own
// login role and drives the real waiting list or record offscreen. The processes log in and open
// their window first, then act in rounds: in each, all press their button at the same moment,
// and the next starts when all have done and prepared the next action. Each prints what every
// action took, its statements' share and its wall time less its own wait for a core. Afterwards
// the database is checked: no hour holds two active reservations, and every booking and
// consultation a process saved is there.
#include <QDate>
#include <QString>
#include <QStringList>

namespace bench {

struct OpcionesConcurrencia {
  QString config;  // the owner's settings file
  QString red;
  int secretarias = 40, medicos = 50;
  int vueltas = 10;  // actions per process
};

// The parent: prepares the accounts and the work, starts the processes, prints the figures
// and the checks. Answers the exit code.
int concurrencia(const OpcionesConcurrencia& o);

// True when the arguments ask for one process of the run ("--actor ..."); then *codigo is its
// exit code.
bool esActor(const QStringList& argumentos, int* codigo);

// The first coming day of a professional's hours in a centre; where it has fewer than `libres`
// hours without an active reservation, hours are opened before the day's first (every three
// minutes from 05:00, as the agenda opens them) until it has. An invalid date when he has no
// coming day. Runs on the preparation's (the owner's) connection.
QDate diaConHorasLibres(int centro, int profesional, int libres);

// The agenda as a run found it: the hours it opens and the bookings it saves (and their
// editions) for its professionals are taken away at its end by restauraAgenda(), so that every
// run books on the day the preset left and reads lists of its size, not the remains of earlier
// runs. Both run on the owner's connection.
struct AgendaAntes {
  qint64 reservas = 0, horas = 0;
};
AgendaAntes marcaAgenda();
void restauraAgenda(const AgendaAntes& antes, const QList<int>& profesionales);

// The machine's load (/proc/loadavg: 1, 5 and 15 minutes, running/all tasks).
QString cargaDeLaMaquina();

}  // namespace bench
