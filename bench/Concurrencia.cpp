#include "bench/Concurrencia.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/Cifras.h"
#include "comunes/Sesion.h"
#include "comunes/Validaciones.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "shell/FRmenu.h"
#include "shell/RegistraFormularios.h"
#include "tests/support/DialogosGuionados.h"
#include "tests/support/Programa.h"
#include "waitlist/FRlistaEspera.h"

namespace bench {
namespace {

using plat::BaseDeDatos;

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

// A line to the parent, at once.
void dice(const QString& linea) {
  out() << linea << "\n";
  out().flush();
}

using bench::percentil;

QString rutConDigito(qint64 rut) {
  return QStringLiteral("%1-%2").arg(rut).arg(tv::DigitoRut(qint32(rut)));
}

// ---------------------------------------------------------------------------------------
// One process of the run

struct Actor {
  QString tipo, ini, red, login, clave;
  int vueltas = 1;
  // A secretary: the centre, professional and day she books on, one patient per booking.
  int centro = 0, profesional = 0;
  QDate dia;
  QList<qint64> ruts;
  // A doctor: his patient and the minute of his first new consultation.
  qint64 rut = 0;
  QDateTime desde;
};

// Tells the parent where this process is and waits for its signal to go on.
void diceYEspera(const QString& estado) {
  dice(estado);
  std::string linea;
  std::getline(std::cin, linea);
}

// Waits for the parent's start signal: every process starts its actions together. What the
// window had left to the event loop (the record laid out and painted, what the user typed) ran
// while he typed, before he acts, and so did what it did with the answers it left travelling.
void esperaLaPartida() {
  QCoreApplication::processEvents();
  if (BaseDeDatos::avisoPendiente()) {
    BaseDeDatos::esperaAviso();
    QCoreApplication::processEvents();
  }
  diceYEspera(QStringLiteral("LISTO"));
}

// Waits until every process has done the round's action: what one prepares for the next round
// (a record opened again, a list chosen anew) would otherwise take cores and the server from
// the actions still being measured, which users on their own workstations would not.
void esperaElFinDeLaRonda() { diceYEspera(QStringLiteral("HECHO")); }

// What a scripted message box said, on one line.
QString mensajes(const prueba::DialogosGuionados& d) {
  return d.textos().join(QStringLiteral(" | ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// This thread's time as the kernel counts it (ns): how long it ran (the window's own work,
// which here takes the server's cores too) and how long it waited, ready to run, for a core.
// The windows share the server's cores here; on a workstation of its own a window would not
// wait for one, so that wait is told apart from what it waits for the server.
struct TiempoDelHilo {
  qint64 corrido = 0, espera = 0;
};
TiempoDelHilo tiempoDelHilo() {
  QFile f(QStringLiteral("/proc/thread-self/schedstat"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString t = QString::fromLatin1(f.readAll());
  return {t.section(QLatin1Char(' '), 0, 0).toLongLong(),
          t.section(QLatin1Char(' '), 1, 1).toLongLong()};
}

// The processor time (ns) of this window's server process, where the server runs on this
// machine (-1 where it does not): what the window's statements cost the server's cores.
qint64& procesoDelServidor() {
  static qint64 pid = 0;
  return pid;
}
qint64 tiempoDelServidor() {
  if (procesoDelServidor() <= 0) return -1;
  QFile f(QStringLiteral("/proc/%1/schedstat").arg(procesoDelServidor()));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0).toLongLong();
}
// Finds the server process of the user's connection, once it is open.
void buscaProcesoDelServidor() {
  const qint64 pid = BaseDeDatos::escalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  procesoDelServidor() =
      comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("postgres") ? pid : -1;
}

// What an action took: the moment it started, its statements' time, the window's wait for a
// core and its own processor time until then, and its server process's processor time.
struct Medida {
  QElapsedTimer reloj;
  qint64 sentencias = BaseDeDatos::nanosegundosEnSentencias();
  TiempoDelHilo hilo = tiempoDelHilo();
  qint64 servidor = tiempoDelServidor();
  Medida() { reloj.start(); }
  // "wall:statements:own:cpu:server", in ms; own is the wall time less the window's wait for a
  // core, cpu the window's own processor time, server its server process's (-1: not known).
  QString texto() const {
    // What the action left to the event loop (the layout, the painting) is still part of what
    // the user waits for.
    QCoreApplication::processEvents();
    const double pared = reloj.nsecsElapsed() / 1e6;
    const TiempoDelHilo ahora = tiempoDelHilo();
    const qint64 servidorAhora = tiempoDelServidor();
    return QStringLiteral("%1:%2:%3:%4:%5")
        .arg(pared, 0, 'f', 2)
        .arg((BaseDeDatos::nanosegundosEnSentencias() - sentencias) / 1e6, 0, 'f', 2)
        .arg(pared - (ahora.espera - hilo.espera) / 1e6, 0, 'f', 2)
        .arg((ahora.corrido - hilo.corrido) / 1e6, 0, 'f', 2)
        .arg(servidor < 0 || servidorAhora < 0 ? -1.0 : (servidorAhora - servidor) / 1e6, 0, 'f',
             2);
  }
};

void reserva(const Actor& a, tv::FRmenu* m, prueba::DialogosGuionados& dialogos,
             prueba::ModalesGuionados& modales) {
  modales.al(QStringLiteral("FRlistaEspera"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRlistaEspera*>(d);
    w->Timer1->setEnabled(false);
    if (!w->COcentros->seleccionaCodigo(a.centro)) {
      dice(QStringLiteral("ERROR el centro %1 no está en la lista").arg(a.centro));
      return int(QDialog::Rejected);
    }
    w->TXfecha->setDate(a.dia);
    if (!w->COdoctor->seleccionaCodigo(a.profesional)) {
      dice(QStringLiteral("ERROR el profesional %1 no atiende el %2")
               .arg(a.profesional)
               .arg(a.dia.toString(Qt::ISODate)));
      return int(QDialog::Rejected);
    }
    w->COdoctor_Foco();
    dialogos.limpia();
    // Books the first free hour the list offers, as the secretary does, once per patient, each
    // time together with every other process.
    for (int k = 0; k < a.vueltas && k < a.ruts.size(); ++k) {
      esperaLaPartida();
      if (w->COhoras->count() == 0 || !w->COhoras->isEnabled()) {
        dice(QStringLiteral("OP reserva 0 sinhoras - - horas %1, %2 %3")
                 .arg(w->COhoras->count())
                 .arg(w->COhoras->isEnabled() ? QStringLiteral("habilitadas")
                                              : QStringLiteral("deshabilitadas"))
                 .arg(mensajes(dialogos)));
        break;
      }
      w->COhoras->setCurrentIndex(0);
      const QString hora = w->COhoras->currentText();
      const Medida medida;
      w->BOnueva_Click();
      w->TXrut->setText(rutConDigito(a.ruts[k]));
      w->BOaceptar_Click();
      if (w->TXemail->text().isEmpty()) w->TXemail->setText(QStringLiteral("paciente@correo.cl"));
      w->BOok_Click();
      const QString ms = medida.texto();
      esperaElFinDeLaRonda();
      const QString dicho = mensajes(dialogos);
      QString resultado = QStringLiteral("ok");
      if (dicho.contains(QStringLiteral("dejó de estar disponible"))) {
        resultado = QStringLiteral("tomada");
        // She cancels the booking, which leaves the day's first professional chosen, picks
        // hers again and sees what is still free.
        w->BOcancelar_Click();
        w->COdoctor->seleccionaCodigo(a.profesional);
        w->COdoctor_Foco();
      } else {
        // The no-show question and the note on several records are part of a booking.
        for (const auto& t : dialogos.textos())
          if (!t.startsWith(QStringLiteral("Existe ")) &&
              !t.startsWith(QStringLiteral("Este paciente tiene")))
            resultado = QStringLiteral("error");
      }
      dice(QStringLiteral("OP reserva %1 %2 %3 %4 %5")
               .arg(ms)
               .arg(resultado, hora, QString::number(a.ruts[k]),
                    resultado == QLatin1String("error") ? dicho : QString()));
      dialogos.limpia();
    }
    return int(QDialog::Rejected);
  });
  m->Agenda->trigger();
}

// Saves new consultations on his patient's record, as the doctor does, each on a new opening
// of the record.
void consultas(const Actor& a, tv::FRmenu* m, prueba::DialogosGuionados& dialogos,
               prueba::ModalesGuionados& modales) {
  int k = 0;
  bool partio = false;
  modales.al(QStringLiteral("FRfichaMedica2024"), [&](QDialog* d) {
    auto* w = static_cast<tv::FRfichaMedica2024*>(d);
    w->TXrut->setText(rutConDigito(a.rut));
    w->BOaceptar_Click();
    if (!partio) {
      partio = true;
      if (!dialogos.textos().isEmpty()) {
        dice(QStringLiteral("ERROR la ficha: ") + mensajes(dialogos));
        k = a.vueltas;
        return int(QDialog::Rejected);
      }
    }
    const QDateTime cuando = a.desde.addSecs(60 * qint64(k));
    w->TXfechaConsulta->setDate(cuando.date());
    w->TXhoraConsulta->setTime(cuando.time());
    w->LBcodigoProfesional->setText(tv::sesion().ingreso.codigoProfesional);
    w->LBcentroC->setText(tv::sesion().ingreso.centroCodigo);
    w->TXpeso->setText(QStringLiteral("80,5"));
    w->TXtalla->setText(QStringLiteral("175"));
    w->TXpresion->setText(QStringLiteral("120/80"));
    w->TXanamnesis->setPlainText(QStringLiteral("Tos de 3 días"));
    w->TXdiagnostico->setPlainText(QStringLiteral("Resfrío común"));
    w->TXindicaciones->setPlainText(QStringLiteral("Reposo"));
    w->TXmotivoConsulta->setPlainText(QStringLiteral("Tos"));
    dialogos.limpia();
    // The record is open with the consultation written: he saves together with every other
    // process.
    esperaLaPartida();
    const Medida medida;
    w->BOgrabar_Click();
    const QString ms = medida.texto();
    esperaElFinDeLaRonda();
    const bool ok = dialogos.textos() == QStringList{QStringLiteral("La grabación fue un éxito!")};
    dice(QStringLiteral("OP consulta %1 %2 %3 - %4")
             .arg(ms)
             .arg(ok ? QStringLiteral("ok") : QStringLiteral("error"),
                  cuando.toString(QStringLiteral("yyyy-MM-ddTHH:mm")),
                  ok ? QString() : mensajes(dialogos)));
    dialogos.limpia();
    ++k;
    plat::Ventanas::descarga(d);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(QDialog::Rejected);
  });
  while (k < a.vueltas) {
    const int antes = k;
    m->FichaClinica->trigger();
    if (k == antes) {
      dice(QStringLiteral("ERROR la ficha no se abrió: ") + mensajes(dialogos));
      break;
    }
  }
}

int corre(const Actor& a) {
  QTemporaryDir datos;
  qputenv("XDG_DATA_HOME", datos.path().toLocal8Bit());
  qputenv("TERVALON_CONFIG", a.ini.toLocal8Bit());
  plat::AjustesConexion ajustes;
  QString error;
  if (!plat::AjustesConexion::lee(a.ini, &ajustes, &error)) {
    dice(QStringLiteral("ERROR ") + error);
    return 1;
  }
  tv::RegistraFormularios();
  prueba::DialogosGuionados dialogos;
  prueba::ModalesGuionados modales;
  modales.muestraLasVentanas(true);
  try {
    // As the program starts: the settings file's connection, then "Entrar" on the user's own.
    BaseDeDatos::abre(ajustes);
    tv::FRmenu* m = prueba::entraPorElMenu(a.red, a.login, a.clave);
    if (!m->Agenda->isEnabled()) {
      dice(QStringLiteral("ERROR no entró: ") + mensajes(dialogos));
      return 1;
    }
    dialogos.limpia();
    buscaProcesoDelServidor();
    if (a.tipo == QLatin1String("secretaria"))
      reserva(a, m, dialogos, modales);
    else
      consultas(a, m, dialogos, modales);
  } catch (const plat::ErrorPrograma& e) {
    dice(QStringLiteral("ERROR ") + e.texto());
    return 1;
  } catch (const prueba::ProgramaTerminado&) {
    dice(QStringLiteral("ERROR el programa terminó: ") + mensajes(dialogos));
    return 1;
  }
  dice(QStringLiteral("FIN"));
  return 0;
}

// ---------------------------------------------------------------------------------------
// The parent

// One process and what it said.
struct Proceso {
  QString tipo, login;
  std::unique_ptr<QProcess> p;
  QByteArray resto;
  bool listo = false, hecho = false, fin = false;
  QStringList ops, errores;
  // A doctor's record, first minute and professional; a secretary's bookings.
  int ficha = 0, profesional = 0, centro = 0;
  QDateTime desde;
  QDate dia;
};

struct Cuenta {
  QString login, rol;
  int profesional = 0, centro = 0;
};

std::vector<Cuenta> cuentas(const QString& sql, const QVariantList& p) {
  std::vector<Cuenta> r;
  for (const QSqlRecord& f : BaseDeDatos::consulta(sql, p))
    r.push_back(
        {f.value(0).toString(), f.value(1).toString(), f.value(2).toInt(), f.value(3).toInt()});
  return r;
}

}  // namespace

QDate diaConHorasLibres(int centro, int profesional, int libres) {
  // The preset books coming days too, and a kept cluster keeps earlier runs' bookings: the
  // hours are opened between 05:00 and 08:00, every three minutes, on the first coming day
  // that has room for them.
  const plat::Filas dias = BaseDeDatos::consulta(
      QStringLiteral("SELECT DISTINCT fecha_agenda FROM horas_medicas WHERE codigo_centro = ? "
                     "AND codigo_profesional = ? AND fecha_agenda > current_date ORDER BY 1 "
                     "LIMIT 60"),
      {centro, profesional});
  for (int i = 0; i < dias.size(); ++i) {
    const QDate dia = dias.fila(i).value(0).toDate();
    const QVariant abiertas = BaseDeDatos::escalar(
        QStringLiteral(
            "WITH h AS (SELECT * FROM horas_medicas WHERE codigo_centro = ? AND "
            "codigo_profesional = ? AND fecha_agenda = ?), "
            "libres AS (SELECT count(*) AS n FROM h WHERE NOT EXISTS (SELECT 1 FROM "
            "lista_de_espera l WHERE l.codigo_centro = h.codigo_centro AND "
            "l.codigo_profesional = h.codigo_profesional AND l.fecha_lista = h.fecha_agenda "
            "AND l.hora = h.hora_medica AND l.codigo_estado IS DISTINCT FROM 9)), "
            "huecos AS (SELECT (time '05:00' + m * interval '3 minutes')::time AS t FROM "
            "generate_series(0, 59) m WHERE NOT EXISTS (SELECT 1 FROM h WHERE h.hora_medica = "
            "(time '05:00' + m * interval '3 minutes')::time) ORDER BY 1 LIMIT greatest(? - "
            "(SELECT n FROM libres), 0)), "
            "nuevas AS (INSERT INTO horas_medicas (codigo_centro, codigo_profesional, "
            "fecha_agenda, hora_medica, minutos_de_duracion, dia_atencion) SELECT ?, ?, ?, t, 3, "
            "(SELECT min(dia_atencion) FROM h) FROM huecos WHERE (SELECT n FROM libres) + (SELECT "
            "count(*) FROM huecos) >= ? RETURNING 1) "
            "SELECT (SELECT n FROM libres) + (SELECT count(*) FROM nuevas)"),
        {centro, profesional, dia, libres, centro, profesional, dia, libres});
    if (abiertas.toInt() >= libres) return dia;
  }
  return {};
}

AgendaAntes marcaAgenda() {
  return {BaseDeDatos::escalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM lista_de_espera"))
              .toLongLong(),
          BaseDeDatos::escalar(QStringLiteral("SELECT coalesce(max(id), 0) FROM horas_medicas"))
              .toLongLong()};
}

void restauraAgenda(const AgendaAntes& antes, const QList<int>& profesionales) {
  // Only the run's professionals: someone may be working on a kept cluster meanwhile.
  QStringList codigos;
  for (const int p : profesionales) codigos << QString::number(p);
  const QString suyos = QLatin1Char('{') + codigos.join(QLatin1Char(',')) + QLatin1Char('}');
  // The editions first: an edition still open would keep its booking.
  BaseDeDatos::consulta(
      QStringLiteral("DELETE FROM ediciones_de_reserva WHERE id_reserva IN (SELECT id FROM "
                     "lista_de_espera WHERE id > ? AND codigo_profesional = ANY (CAST(? AS "
                     "integer[])))"),
      {antes.reservas, suyos});
  BaseDeDatos::consulta(QStringLiteral("DELETE FROM lista_de_espera WHERE id > ? AND "
                                       "codigo_profesional = ANY (CAST(? AS integer[]))"),
                        {antes.reservas, suyos});
  BaseDeDatos::consulta(QStringLiteral("DELETE FROM horas_medicas WHERE id > ? AND "
                                       "codigo_profesional = ANY (CAST(? AS integer[]))"),
                        {antes.horas, suyos});
}

QString cargaDeLaMaquina() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(sin /proc/loadavg)");
  const QStringList c = QString::fromLatin1(f.readAll()).split(QLatin1Char(' '));
  return QStringLiteral("carga %1 %2 %3 (1, 5 y 15 min), tareas %4, %5 núcleos")
      .arg(c.value(0), c.value(1), c.value(2), c.value(3))
      .arg(QThread::idealThreadCount());
}

bool esActor(const QStringList& args, int* codigo) {
  const int i = args.indexOf(QStringLiteral("--actor"));
  if (i < 0) return false;
  const auto opcion = [&](const char* n) {
    const int j = args.indexOf(QLatin1String(n));
    return j >= 0 && j + 1 < args.size() ? args[j + 1] : QString();
  };
  Actor a;
  a.tipo = opcion("--actor");
  a.ini = opcion("--ini");
  a.red = opcion("--red");
  a.login = opcion("--login");
  a.clave = qEnvironmentVariable("TERVALON_CLAVE_GENERADA", QStringLiteral("Medicion.2026"));
  a.vueltas = opcion("--vueltas").toInt();
  a.centro = opcion("--centro").toInt();
  a.profesional = opcion("--profesional").toInt();
  a.dia = QDate::fromString(opcion("--dia"), Qt::ISODate);
  for (const QString& r : opcion("--ruts").split(QLatin1Char(','), Qt::SkipEmptyParts))
    a.ruts << r.toLongLong();
  a.rut = opcion("--rut").toLongLong();
  a.desde = QDateTime::fromString(opcion("--desde"), Qt::ISODate);
  *codigo = corre(a);
  return true;
}

int concurrencia(const OpcionesConcurrencia& o) {
  plat::AjustesConexion dueno;
  QString error;
  if (!plat::AjustesConexion::lee(o.config, &dueno, &error)) {
    out() << error << "\n";
    return 1;
  }
  const QString clave =
      qEnvironmentVariable("TERVALON_CLAVE_GENERADA", QStringLiteral("Medicion.2026"));
  const int k = std::max(1, o.vueltas);
  std::vector<std::unique_ptr<Proceso>> procesos;
  QVariant sitio;
  double select1 = 0;
  QTemporaryDir datos;
  const QString ini = datos.filePath(QStringLiteral("tervalon.ini"));
  std::vector<Cuenta> medicos, secretarias;
  AgendaAntes agenda;
  try {
    BaseDeDatos::abre(dueno);
    agenda = marcaAgenda();
    // The network's doctors with a week at a centre, and its secretaries, each his own login.
    medicos =
        cuentas(QStringLiteral(
                    "SELECT DISTINCT ON (p.codigo_profesional) u.login::text, u.rol, "
                    "p.codigo_profesional, h.codigo_centro FROM profesionales p "
                    "JOIN usuarios u ON u.login = p.email_profesional::citext "
                    "JOIN horario_profesionales h ON h.codigo_profesional = p.codigo_profesional "
                    "JOIN centros_de_salud s ON s.codigo_centro = h.codigo_centro "
                    "WHERE s.rda_nombre = CAST(? AS citext) ORDER BY p.codigo_profesional, "
                    "h.codigo_centro"),
                {o.red});
    if (medicos.empty()) {
      out() << "No hay profesionales con horario en " << o.red << "\n";
      return 1;
    }
    const QString dominio = medicos.front().login.section(QLatin1Char('@'), 1);
    secretarias = cuentas(QStringLiteral("SELECT login::text, rol, 0, 0 FROM usuarios "
                                         "WHERE lower(login::text) LIKE 'secretaria%@' || "
                                         "lower(?) ORDER BY usu_id"),
                          {dominio});
    if (o.secretarias > 0 && secretarias.empty()) {
      out() << "No hay secretarias en " << o.red << "\n";
      return 1;
    }
    // Their passwords, as the benchmark gives them.
    const QString verificador = BaseDeDatos::verificadorClave(clave);
    for (int i = 0; i < o.medicos && i < int(medicos.size()); ++i)
      BaseDeDatos::consulta(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
                            {verificador, medicos[i].login});
    for (int i = 0; i < o.secretarias && i < int(secretarias.size()); ++i)
      BaseDeDatos::consulta(QStringLiteral("UPDATE usuarios SET clave = ? WHERE login = ?"),
                            {verificador, secretarias[i].login});
    sitio =
        BaseDeDatos::escalar(QStringLiteral("SELECT par_url_sitio_web FROM parametros_sistema"));
    BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ''"));

    // Patients: one per booking and one per doctor, past the network's first records.
    const int hacen = o.secretarias * k + o.medicos;
    QList<qint64> ruts;
    for (const QSqlRecord& f : BaseDeDatos::consulta(
             QStringLiteral("SELECT rut_paciente FROM ficha_paciente WHERE rda_nombre = "
                            "CAST(? AS citext) AND rut_paciente > 0 ORDER BY ficha_paciente "
                            "OFFSET 500 LIMIT ?"),
             {o.red, hacen}))
      ruts << f.value(0).toLongLong();
    if (ruts.size() < hacen) {
      out() << "La red tiene menos de " << hacen + 500 << " fichas\n";
      return 1;
    }

    // Two secretaries book on each doctor's day: they compete for the same free hours.
    for (int i = 0; i < o.secretarias; ++i) {
      const Cuenta& s = secretarias[i % secretarias.size()];
      const Cuenta& d = medicos[(i / 2) % medicos.size()];
      const QDate dia = diaConHorasLibres(d.centro, d.profesional, 2 * k);
      if (!dia.isValid()) {
        out() << "El profesional " << d.profesional << " no tiene horas libres por venir\n";
        return 1;
      }
      auto p = std::make_unique<Proceso>();
      p->tipo = QStringLiteral("secretaria");
      p->login = s.login;
      p->profesional = d.profesional;
      p->centro = d.centro;
      p->dia = dia;
      QStringList r;
      for (int j = 0; j < k; ++j) r << QString::number(ruts[i * k + j]);
      p->ops = {QStringLiteral("--actor"),       QStringLiteral("secretaria"),
                QStringLiteral("--login"),       s.login,
                QStringLiteral("--centro"),      QString::number(d.centro),
                QStringLiteral("--profesional"), QString::number(d.profesional),
                QStringLiteral("--dia"),         dia.toString(Qt::ISODate),
                QStringLiteral("--ruts"),        r.join(QLatin1Char(','))};
      procesos.push_back(std::move(p));
    }
    // Each doctor saves on a patient of his own, from a minute after the record's last one.
    for (int i = 0; i < o.medicos; ++i) {
      const Cuenta& d = medicos[i % medicos.size()];
      const qint64 rut = ruts[o.secretarias * k + i];
      const plat::Filas f = BaseDeDatos::consulta(
          QStringLiteral(
              "SELECT f.ficha_paciente, greatest(date_trunc('minute', max(c.fecha_consulta)) + "
              "interval '1 minute', current_date + time '06:00') FROM ficha_paciente f LEFT "
              "JOIN consultas_paciente c ON c.ficha_paciente = f.ficha_paciente WHERE "
              "f.rut_paciente = ? AND f.rda_nombre = CAST(? AS citext) GROUP BY 1 LIMIT 1"),
          {rut, o.red});
      auto p = std::make_unique<Proceso>();
      p->tipo = QStringLiteral("medico");
      p->login = d.login;
      p->profesional = d.profesional;
      p->ficha = f.fila(0).value(0).toInt();
      p->desde = f.fila(0).value(1).toDateTime();
      p->ops = {
          QStringLiteral("--actor"), QStringLiteral("medico"),
          QStringLiteral("--login"), d.login,
          QStringLiteral("--rut"),   QString::number(rut),
          QStringLiteral("--desde"), p->desde.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))};
      procesos.push_back(std::move(p));
    }
    // The round trip the figures are set against.
    std::vector<double> s1;
    for (int i = 0; i < 50; ++i) {
      QElapsedTimer r;
      r.start();
      BaseDeDatos::escalar(QStringLiteral("SELECT 1"));
      s1.push_back(r.nsecsElapsed() / 1e6);
    }
    select1 = percentil(s1, 0.5);
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error: " << e.texto() << "\n";
    return 1;
  }
  if (!dueno.escribe(ini, &error)) {
    out() << error << "\n";
    return 1;
  }
  const int cuentasSec = std::min<int>(o.secretarias, int(secretarias.size()));
  const int cuentasMed = std::min<int>(o.medicos, int(medicos.size()));
  out() << "\nConcurrencia en " << o.red << ": " << o.secretarias << " secretarias reservando ("
        << cuentasSec << " cuentas; dos por cada día de un profesional, compitiendo por sus horas "
        << "libres) y " << o.medicos << " médicos grabando consultas (" << cuentasMed
        << " cuentas), " << k << " acciones cada uno; cada uno un proceso con su conexión y su "
        << "rol propio, por las ventanas reales.\n";
  if (cuentasSec < o.secretarias || cuentasMed < o.medicos)
    out() << "La red tiene menos cuentas que procesos: algunas cuentas entran dos veces.\n";
  out() << "Al empezar: " << cargaDeLaMaquina() << "\n";
  out().flush();

  // Every process logs in and opens its window; then all start at once.
  QElapsedTimer reloj;
  reloj.start();
  const auto leeLineas = [&](Proceso& p) {
    p.resto += p.p->readAllStandardOutput();
    qsizetype n;
    while ((n = p.resto.indexOf('\n')) >= 0) {
      const QString l = QString::fromUtf8(p.resto.left(n));
      p.resto.remove(0, n + 1);
      if (l == QLatin1String("LISTO")) {
        p.listo = true;
      } else if (l == QLatin1String("HECHO")) {
        p.hecho = true;
      } else if (l == QLatin1String("FIN")) {
        p.fin = true;
      } else if (l.startsWith(QLatin1String("OP "))) {
        p.ops << l;
      } else if (l.startsWith(QLatin1String("ERROR"))) {
        p.errores << l;
      }
    }
  };
  const QString yo = QCoreApplication::applicationFilePath();
  for (auto& p : procesos) {
    QStringList args = p->ops;
    p->ops.clear();
    args << QStringLiteral("--ini") << ini << QStringLiteral("--red") << o.red
         << QStringLiteral("--vueltas") << QString::number(k);
    p->p = std::make_unique<QProcess>();
    p->p->setProcessChannelMode(QProcess::SeparateChannels);
    p->p->setStandardErrorFile(QProcess::nullDevice());
    Proceso* q = p.get();
    QObject::connect(q->p.get(), &QProcess::readyReadStandardOutput, [&, q] { leeLineas(*q); });
    QObject::connect(q->p.get(), &QProcess::finished, [&, q] {
      leeLineas(*q);
      q->fin = true;
    });
    // The windows would run on the clinic's own workstations: here they share the server's
    // cores, so they run only on a core the server leaves free (at nice 10, eleven windows
    // waiting on a core still took half of it from the server process beside them).
    p->p->setChildProcessModifier([] {
      sched_param prioridad{};
      if (::sched_setscheduler(0, SCHED_IDLE, &prioridad) != 0) (void)::nice(19);
    });
    p->p->start(yo, args);
  }
  const auto espera = [&](const std::function<bool()>& hecho, int segundos) {
    QElapsedTimer t;
    t.start();
    // processEvents() with a time limit never sleeps: the tick wakes a blocking wait instead,
    // so that the parent does not take a core from the processes it measures.
    QTimer tic;
    tic.start(100);
    while (!hecho() && t.elapsed() < segundos * 1000)
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return hecho();
  };
  // Whether every process still running has said so.
  const auto todos = [&](bool Proceso::*dicho) {
    return [&procesos, dicho] {
      for (auto& p : procesos)
        if (!((*p).*dicho) && !p->fin) return false;
      return true;
    };
  };
  const bool todosListos = espera(todos(&Proceso::listo), 600);
  const qint64 preparacion = reloj.elapsed();
  int listos = 0;
  for (auto& p : procesos) listos += p->listo ? 1 : 0;
  out() << listos << " de " << procesos.size() << " procesos entraron y abrieron su ventana en "
        << preparacion / 1000.0 << " s" << (todosListos ? "" : " (no todos a tiempo)") << ".\n";
  out().flush();
  // Rounds: every process that is ready presses its button at the same moment; when all have
  // done theirs, they prepare the next (a list chosen again, a record opened again with the new
  // consultation written), and the next round starts when all are ready.
  int rondas = 0;
  bool terminaron = true;
  for (;;) {
    bool alguno = false;
    for (auto& p : procesos)
      if (p->listo && !p->fin) {
        p->listo = false;
        p->p->write("VAMOS\n");
        alguno = true;
      }
    if (!alguno) break;
    ++rondas;
    // When all have done the action, they prepare the next one.
    if (!espera(todos(&Proceso::hecho), 300)) {
      terminaron = false;
      break;
    }
    for (auto& p : procesos)
      if (p->hecho) {
        p->hecho = false;
        if (!p->fin) p->p->write("SIGUE\n");
      }
    if (!espera(todos(&Proceso::listo), 300)) {
      terminaron = false;
      break;
    }
  }
  if (terminaron) terminaron = espera(todos(&Proceso::fin), 120);
  for (auto& p : procesos) {
    // One that said it had finished may still be closing its windows and connection.
    if (p->p->state() != QProcess::NotRunning && !p->p->waitForFinished(p->fin ? 30000 : 0)) {
      p->p->kill();
      p->p->waitForFinished(5000);
      p->errores << QStringLiteral("ERROR no terminó a tiempo");
    }
  }
  out() << "Al terminar: " << cargaDeLaMaquina()
        << (terminaron ? "" : " (hubo que detener procesos)") << "\n\n";

  // Figures per kind of action.
  struct Tipo {
    std::vector<double> ok, tomadas, sentencias, propio, cpu, servidor;
    // The same, leaving out each process's first action: its server process plans the
    // statements of a save (and its triggers') the first time it runs them.
    std::vector<double> okLuego, propioLuego, servidorLuego;
    std::map<int, double> rondas;  // each round's slowest action of this kind
    int errores = 0, sinHoras = 0;
  };
  std::map<QString, Tipo> tipos;
  // Each round's processor time, every action's of every kind (ms): the windows' and their
  // server processes' (-1 once one is not known).
  std::map<int, std::pair<double, double>> procesadorPorRonda;
  QStringList fallas;
  for (auto& p : procesos) {
    for (const QString& e : p->errores) fallas << p->login + QStringLiteral(": ") + e;
    for (int r = 0; r < p->ops.size(); ++r) {
      const QString& l = p->ops[r];
      const QStringList c = l.split(QLatin1Char(' '));
      Tipo& t = tipos[c.value(1)];
      const double ms = c.value(2).section(QLatin1Char(':'), 0, 0).toDouble();
      t.rondas[r] = std::max(t.rondas[r], ms);
      const double cpu = c.value(2).section(QLatin1Char(':'), 3, 3).toDouble();
      const double servidor = c.value(2).section(QLatin1Char(':'), 4, 4).toDouble();
      auto& enLaRonda = procesadorPorRonda[r];
      enLaRonda.first += cpu;
      enLaRonda.second = enLaRonda.second < 0 || servidor < 0 ? -1 : enLaRonda.second + servidor;
      const QString resultado = c.value(3);
      if (resultado == QLatin1String("ok")) {
        t.ok.push_back(ms);
        t.sentencias.push_back(c.value(2).section(QLatin1Char(':'), 1, 1).toDouble());
        t.propio.push_back(c.value(2).section(QLatin1Char(':'), 2, 2).toDouble());
        t.cpu.push_back(cpu);
        if (servidor >= 0) t.servidor.push_back(servidor);
        if (r > 0) {
          t.okLuego.push_back(ms);
          t.propioLuego.push_back(t.propio.back());
          if (servidor >= 0) t.servidorLuego.push_back(servidor);
        }
      } else if (resultado == QLatin1String("tomada")) {
        t.tomadas.push_back(ms);
      } else if (resultado == QLatin1String("sinhoras")) {
        ++t.sinHoras;
        fallas << p->login + QStringLiteral(" (") + p->dia.toString(Qt::ISODate) +
                      QStringLiteral("): ") + l;
      } else {
        ++t.errores;
        if (fallas.size() < 20) fallas << p->login + QStringLiteral(": ") + l;
      }
    }
  }
  out() << rondas << " rondas.\n";
  out() << QStringLiteral("%1%2%3%4%5%6%7%8%9%10%11%12%13%14")
               .arg(QStringLiteral("acción"), -12)
               .arg(QStringLiteral("hechas"), 7)
               .arg(QStringLiteral("tomadas"), 8)
               .arg(QStringLiteral("errores"), 8)
               .arg(QStringLiteral("por s"), 7)
               .arg(QStringLiteral("mediana ms"), 11)
               .arg(QStringLiteral("p95 ms"), 9)
               .arg(QStringLiteral("peor ms"), 9)
               .arg(QStringLiteral("med/SEL1"), 9)
               .arg(QStringLiteral("p95/SEL1"), 9)
               .arg(QStringLiteral("sent. med"), 10)
               .arg(QStringLiteral("sent. p95"), 10)
               .arg(QStringLiteral("propio med"), 11)
               .arg(QStringLiteral("propio p95"), 11)
        << QStringLiteral("%1%2%3%4\n")
               .arg(QStringLiteral("cpu med"), 8)
               .arg(QStringLiteral("cpu p95"), 8)
               .arg(QStringLiteral("serv. med"), 10)
               .arg(QStringLiteral("serv. p95"), 10);
  for (const auto& [nombre, t] : tipos) {
    const double m = percentil(t.ok, 0.5), p95 = percentil(t.ok, 0.95),
                 peor = t.ok.empty() ? 0 : *std::max_element(t.ok.begin(), t.ok.end());
    double ocupado = 0;
    for (const auto& [r, ms] : t.rondas) ocupado += ms;
    const auto razon = [&](double v) {
      return (QString::number(select1 > 0 ? v / select1 : 0, 'f', 0) + QLatin1Char('x'))
          .rightJustified(9);
    };
    out() << nombre.leftJustified(12) << QString::number(t.ok.size()).rightJustified(7)
          << QString::number(t.tomadas.size()).rightJustified(8)
          << QString::number(t.errores + t.sinHoras).rightJustified(8)
          << QString::number(ocupado > 0 ? t.ok.size() / (ocupado / 1000) : 0, 'f', 1)
                 .rightJustified(7)
          << QString::number(m, 'f', 1).rightJustified(11)
          << QString::number(p95, 'f', 1).rightJustified(9)
          << QString::number(peor, 'f', 1).rightJustified(9) << razon(m) << razon(p95)
          << QString::number(percentil(t.sentencias, 0.5), 'f', 1).rightJustified(10)
          << QString::number(percentil(t.sentencias, 0.95), 'f', 1).rightJustified(10)
          << QString::number(percentil(t.propio, 0.5), 'f', 1).rightJustified(11)
          << QString::number(percentil(t.propio, 0.95), 'f', 1).rightJustified(11)
          << QString::number(percentil(t.cpu, 0.5), 'f', 1).rightJustified(8)
          << QString::number(percentil(t.cpu, 0.95), 'f', 1).rightJustified(8)
          << (t.servidor.empty() ? QStringLiteral("-")
                                 : QString::number(percentil(t.servidor, 0.5), 'f', 1))
                 .rightJustified(10)
          << (t.servidor.empty() ? QStringLiteral("-")
                                 : QString::number(percentil(t.servidor, 0.95), 'f', 1))
                 .rightJustified(10)
          << "\n";
    if (!t.okLuego.empty()) {
      out() << "  " << nombre << " sin la primera de cada proceso: mediana "
            << QString::number(percentil(t.okLuego, 0.5), 'f', 1) << " ms, p95 "
            << QString::number(percentil(t.okLuego, 0.95), 'f', 1) << "; propio "
            << QString::number(percentil(t.propioLuego, 0.5), 'f', 1) << " / "
            << QString::number(percentil(t.propioLuego, 0.95), 'f', 1);
      if (!t.servidorLuego.empty())
        out() << "; serv. " << QString::number(percentil(t.servidorLuego, 0.5), 'f', 1) << " / "
              << QString::number(percentil(t.servidorLuego, 0.95), 'f', 1);
      out() << "\n";
    }
    if (!t.tomadas.empty())
      out() << "  " << nombre << " que halló su hora tomada: mediana "
            << QString::number(percentil(t.tomadas, 0.5), 'f', 1) << " ms, p95 "
            << QString::number(percentil(t.tomadas, 0.95), 'f', 1) << " ms\n";
    if (t.sinHoras) out() << "  " << t.sinHoras << " procesos se quedaron sin horas libres\n";
  }
  out() << "SELECT 1 (una ida y vuelta, conexión del dueño): " << QString::number(select1, 'f', 3)
        << " ms. En cada ronda todos los procesos pulsan su botón en el mismo instante; "
           "cuando todos la hicieron preparan la próxima (nadie la prepara mientras otro aún "
           "espera la suya) y la siguiente ronda empieza cuando todos están listos. hechas: "
           "acciones grabadas; tomadas: la hora se la llevó otra secretaria (la ventana lo "
           "avisa); por s: hechas por segundo de las rondas (de la señal a la última acción de "
           "su tipo); mediana, p95 y peor: de las hechas, lo que el usuario espera desde el "
           "botón; sent.: de ese tiempo, el de sus sentencias (desde la llamada hasta la última "
           "fila); propio: ese tiempo menos lo que la ventana esperó un núcleo libre (las "
           "ventanas comparten aquí los núcleos del servidor; en su propia estación no lo "
           "esperarían); cpu: el tiempo de procesador de la propia ventana en esa acción, que "
           "aquí también ocupa los núcleos del servidor; serv.: el del proceso del servidor de "
           "su conexión en esa acción; sin la primera de cada proceso: las mismas cifras sin la "
           "primera acción de cada uno, cuando su proceso del servidor planifica por primera "
           "vez las sentencias de la grabación y las de sus disparadores.\n";
  // How much processor a round asks of this machine: on its cores, the round's last action
  // cannot end before the windows' and the server's work is done, whatever the order.
  std::vector<double> ventanasPorRonda, servidorPorRonda;
  for (const auto& [r, v] : procesadorPorRonda) {
    ventanasPorRonda.push_back(v.first);
    if (v.second >= 0) servidorPorRonda.push_back(v.second);
  }
  if (!ventanasPorRonda.empty()) {
    const int nucleos = QThread::idealThreadCount();
    const double ventanas = percentil(ventanasPorRonda, 0.5);
    out() << "Procesador de una ronda (mediana de las rondas): las ventanas "
          << QString::number(ventanas, 'f', 0) << " ms";
    if (servidorPorRonda.size() == ventanasPorRonda.size()) {
      const double servidor = percentil(servidorPorRonda, 0.5);
      out() << ", los procesos del servidor " << QString::number(servidor, 'f', 0)
            << " ms. Repartido en los " << nucleos << " núcleos de esta máquina, la última "
            << "acción de una ronda no puede terminar antes de "
            << QString::number((ventanas + servidor) / nucleos, 'f', 0)
            << " ms; sin las ventanas, que en la clínica corren cada una en su estación, "
            << QString::number(servidor / nucleos, 'f', 0) << " ms.\n";
    } else {
      out() << "; el del servidor no se conoce (no corre en esta máquina).\n";
    }
  }

  // What the database holds afterwards.
  int perdidas = 0, duplicadas = 0, halladas = 0, reportadas = 0;
  try {
    QList<QVariant> dias;
    for (auto& p : procesos) {
      if (p->tipo == QLatin1String("secretaria")) {
        for (const QString& l : p->ops) {
          const QStringList c = l.split(QLatin1Char(' '));
          if (c.value(3) != QLatin1String("ok")) continue;
          ++reportadas;
          const int n =
              BaseDeDatos::escalar(
                  QStringLiteral(
                      "SELECT count(*) FROM lista_de_espera WHERE codigo_centro = ? "
                      "AND codigo_profesional = ? AND fecha_lista = ? AND hora = "
                      "CAST(? AS time) AND rut = ? AND codigo_estado IS DISTINCT FROM 9"),
                  {p->centro, p->profesional, p->dia, c.value(4), c.value(5).toLongLong()})
                  .toInt();
          if (n == 1) {
            ++halladas;
          } else {
            ++perdidas;
            fallas << p->login + QStringLiteral(": no está en la base: ") + l;
          }
        }
        if (!dias.contains(QVariant(p->dia))) dias << QVariant(p->dia);
      } else {
        int ok = 0;
        for (const QString& l : p->ops)
          if (l.split(QLatin1Char(' ')).value(3) == QLatin1String("ok")) ++ok;
        reportadas += ok;
        const int n =
            BaseDeDatos::escalar(QStringLiteral("SELECT count(*) FROM consultas_paciente WHERE "
                                                "ficha_paciente = ? AND fecha_consulta >= ? AND "
                                                "fecha_consulta < ?"),
                                 {p->ficha, p->desde, p->desde.addSecs(60 * qint64(k))})
                .toInt();
        halladas += std::min(n, ok);
        perdidas += std::max(0, ok - n);
      }
    }
    for (const QVariant& d : dias)
      duplicadas += BaseDeDatos::escalar(
                        QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM lista_de_espera "
                                       "WHERE fecha_lista = ? AND codigo_estado IS DISTINCT FROM "
                                       "9 GROUP BY codigo_centro, codigo_profesional, hora "
                                       "HAVING count(*) > 1) x"),
                        {d})
                        .toInt();
    QList<int> suyos;
    for (const auto& p : procesos)
      if (p->tipo == QLatin1String("secretaria") && !suyos.contains(p->profesional))
        suyos << p->profesional;
    restauraAgenda(agenda, suyos);
    BaseDeDatos::consulta(QStringLiteral("UPDATE parametros_sistema SET par_url_sitio_web = ?"),
                          {sitio.isNull() ? QVariant(QString()) : sitio});
  } catch (const plat::ErrorPrograma& e) {
    out() << "Error al comprobar: " << e.texto() << "\n";
    return 1;
  }
  out() << "Comprobación: " << halladas << " de " << reportadas
        << " grabaciones informadas están en la base (" << perdidas << " perdidas); " << duplicadas
        << " horas con dos reservas vigentes en los días reservados.\n";
  for (const QString& f : fallas) out() << "  " << f << "\n";
  out().flush();
  return perdidas == 0 && duplicadas == 0 && fallas.isEmpty() ? 0 : 1;
}

}  // namespace bench
