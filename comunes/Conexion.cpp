#include "comunes/Conexion.h"

#include <QDebug>
#include <QEventLoop>
#include <QHash>
#include <QThread>

#include <exception>
#include <memory>

#include "comunes/Sesion.h"
#include "platform/db/AjustesConexion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

int& profundidad() {
  static int p = 0;
  return p;
}

// The settings are read again at every attempt, so a corrected file is used at once.
plat::AjustesConexion leeAjustes() {
  plat::AjustesConexion a;
  a.servidor = QStringLiteral("localhost");
  a.usuario = QStringLiteral("tv_publico");
  QString error;
  const QString ruta = plat::AjustesConexion::rutaArchivo();
  if (!plat::AjustesConexion::lee(ruta, &a, &error) && !sesion().conexion.avisoAjustesMostrado) {
    sesion().conexion.avisoAjustesMostrado = true;
    plat::Dialogos::mensaje(error + QStringLiteral(" Se usarán los valores por omisión."),
                            QMessageBox::Ok, QMessageBox::Warning);
  }
  // Once logged in, the connection is the user's own login role.
  const Sesion& s = sesion();
  if (!s.ingreso.rolBD.isEmpty()) {
    a.usuario = s.ingreso.rolBD;
    a.clave = s.ingreso.claveBD;
  }
  return a;
}

// A rule of the database refused the work (raised with this SQLSTATE, the message written for
// the user): the connection is fine, and running the work again would be refused again.
bool esRechazoDeLaBase(const plat::ErrorPrograma& e) {
  return e.estadoSql() == QLatin1String("TV001") && !e.mensajeServidor().isEmpty();
}

// The server refused the statement itself while the connection stayed up: running the work
// again would fail the same way, so it is told once and given up.
bool esErrorDeSentencia(const plat::ErrorPrograma& e) {
  return e.numero() == plat::kErrorBaseDeDatos && !e.conexionPerdida();
}

QString conPunto(QString t) {
  t = t.trimmed();
  if (!t.isEmpty() && !t.endsWith(QLatin1Char('.'))) t += QLatin1Char('.');
  return t;
}

// Why the server refused, in the user's words, when it is something the user can correct
// (a value, a duplicate, a rule of the database, a clash with another workstation); empty
// when it is not.
QString motivoParaElUsuario(const plat::ErrorPrograma& e) {
  const QString estado = e.estadoSql();
  const QString servidor = e.mensajeServidor();
  static const QHash<QString, QString> motivos = {
      {QStringLiteral("23505"), QStringLiteral("ya existe un registro con esos mismos datos.")},
      {QStringLiteral("23503"),
       QStringLiteral("los datos se refieren a un registro que no existe o que está en uso.")},
      {QStringLiteral("23502"), QStringLiteral("falta un dato obligatorio.")},
      {QStringLiteral("23P01"), QStringLiteral("los datos chocan con otro registro ya grabado.")},
      {QStringLiteral("22001"), QStringLiteral("un texto es más largo de lo que se puede grabar.")},
      {QStringLiteral("22003"), QStringLiteral("un número está fuera del rango permitido.")},
      {QStringLiteral("22007"), QStringLiteral("una fecha u hora no es válida.")},
      {QStringLiteral("22008"), QStringLiteral("una fecha u hora no es válida.")},
      {QStringLiteral("22P02"), QStringLiteral("un valor no tiene el formato esperado.")},
      {QStringLiteral("22021"), QStringLiteral("un texto contiene caracteres no válidos.")},
      {QStringLiteral("40001"),
       QStringLiteral("otro usuario estaba grabando los mismos datos; vuelve a intentarlo.")},
      {QStringLiteral("40P01"),
       QStringLiteral("otro usuario estaba grabando los mismos datos; vuelve a intentarlo.")}};
  if (motivos.contains(estado)) return motivos.value(estado);
  // A check of the schema speaks the server's language; one raised by our own functions and
  // triggers is written for the user.
  if (estado == QLatin1String("23514"))
    return servidor.isEmpty() || servidor.contains(QLatin1String("violates check constraint"))
               ? QStringLiteral("un dato no cumple las reglas de la base de datos.")
               : conPunto(servidor);
  if (estado == QLatin1String("P0001") && !servidor.isEmpty()) return conPunto(servidor);
  return {};
}

void muestraErrorDeSentencia(const plat::ErrorPrograma& e) {
  if (esRechazoDeLaBase(e)) {
    plat::Dialogos::mensaje(e.mensajeServidor());
    return;
  }
  const QString motivo = motivoParaElUsuario(e);
  plat::Dialogos::mensaje(
      motivo.isEmpty()
          ? QStringLiteral("No se pudo completar la operación: la base de datos la rechazó "
                           "(código ") +
                (e.estadoSql().isEmpty() ? QStringLiteral("desconocido") : e.estadoSql()) +
                QStringLiteral("). Lo que escribiste sigue en pantalla; si se repite, informa a "
                               "soporte.")
          : QStringLiteral("No se pudo grabar: ") + motivo,
      QMessageBox::Ok, QMessageBox::Warning);
}

}  // namespace

void ConectaBaseDeDatos() {
  Sesion& s = sesion();
  s.conexion.gEstadoConexion.clear();
  s.conexion.intentosUltimaConexion = 0;
  for (;;) {
    ++s.conexion.intentosUltimaConexion;
    try {
      plat::BaseDeDatos::abre(leeAjustes());
      s.conexion.gEstadoConexion = QStringLiteral("OK");
      return;
    } catch (const plat::ErrorPrograma& e) {
      qWarning().noquote() << "conexión:" << e.texto();
      if (e.numero() != plat::kErrorBaseDeDatos) {
        s.conexion.gEstadoConexion = QStringLiteral("OK");
        return;
      }
      if (s.conexion.intentosUltimaConexion >= 3) return;
    }
  }
}

bool EntraComoUsuario(const QString& rol, const QString& clave) {
  plat::AjustesConexion a = leeAjustes();
  a.usuario = rol;
  a.clave = clave;
  // The server's password check (SCRAM, deliberately costly) and the connection's opening run
  // on a thread of their own; this thread goes on painting in an event loop of its own until
  // they end, and then takes the connection over.
  QThread* aqui = QThread::currentThread();
  QString nombre;
  std::exception_ptr fallo;
  std::unique_ptr<QThread> hilo(QThread::create([&] {
    try {
      nombre = plat::BaseDeDatos::abreParaOtroHilo(a, aqui);
    } catch (...) {
      fallo = std::current_exception();
    }
  }));
  QEventLoop espera;
  QObject::connect(hilo.get(), &QThread::finished, &espera, &QEventLoop::quit);
  hilo->start();
  espera.exec();
  hilo->wait();
  try {
    if (fallo) std::rethrow_exception(fallo);
  } catch (const plat::ErrorPrograma& e) {
    // The server refused the password (or none was typed): the previous connection stays.
    const QString t = e.texto() + e.mensajeServidor();
    if (e.estadoSql() == QLatin1String("28P01") ||
        t.contains(QLatin1String("password authentication failed")) ||
        t.contains(QLatin1String("no password supplied")))
      return false;
    throw;
  }
  plat::BaseDeDatos::adopta(nombre, a);
  return true;
}

bool ClaveAceptadaPorServidor(const QString& rol, const QString& clave) {
  plat::AjustesConexion a = leeAjustes();
  a.usuario = rol;
  a.clave = clave;
  return plat::BaseDeDatos::aceptaAjustes(a, QStringLiteral("tervalon-verifica-clave"));
}

void ManejaErrorDeConexion(const plat::ErrorPrograma& error) {
  Sesion& s = sesion();
  if (esErrorDeSentencia(error)) {
    // The connection is fine: nothing to reconnect, nothing to count.
    s.conexion.gNumeroError = QString::number(error.numero());
    qWarning().noquote() << "sentencia rechazada" << error.estadoSql() << error.texto();
    muestraErrorDeSentencia(error);
    return;
  }
  s.conexion.gEstadoConexion = QStringLiteral("OUT");
  s.conexion.gNumeroError = QString::number(error.numero());
  qWarning().noquote() << "error" << s.conexion.gNumeroError << error.texto();
  if (error.numero() == plat::kErrorBaseDeDatos) {
    plat::Dialogos::mensaje(
        QStringLiteral("Se ha producido un error de conexión NO atribuible al sistema sino a tu "
                       "Red interna o conexión Internet (") +
        s.conexion.gNumeroError + QStringLiteral(")"));
    ConectaBaseDeDatos();
    s.conexion.reconexionSinConfirmar = s.conexion.gEstadoConexion == QLatin1String("OK");
    ++s.conexion.gIntentosReconexion;
    if (s.conexion.gIntentosReconexion > 6) {
      plat::Dialogos::mensaje(QStringLiteral("Se hicieron ") +
                              QString::number(s.conexion.gIntentosReconexion) +
                              QStringLiteral(" intentos infructuosos de conexión. Revisa tu red y "
                                             "cortafuego."));
      plat::Dialogos::terminaPrograma(1);
    }
    return;
  }
  plat::Dialogos::mensaje(QStringLiteral("Error de conectividad Internet, al parece un problema de "
                                         "latencia o un cortafuego demasiado riguroso. ") +
                          s.conexion.gNumeroError);
  plat::Dialogos::terminaPrograma(1);
}

bool ConReintento(const std::function<void()>& trabajo, Transaccion t) {
  if (profundidad() > 0) {
    trabajo();
    return true;
  }
  for (;;) {
    bool enTransaccion = false;
    try {
      if (t == Transaccion::Una) {
        plat::BaseDeDatos::iniciaTransaccion();
        enTransaccion = true;
        ++profundidad();
      }
      struct Baja {
        bool activa;
        ~Baja() {
          if (activa) --profundidad();
        }
      } baja{enTransaccion};
      try {
        trabajo();
        if (enTransaccion) plat::BaseDeDatos::confirmaTransaccion();
      } catch (...) {
        if (enTransaccion) plat::BaseDeDatos::deshaceTransaccion();
        throw;
      }
      // A reconnection that a statement has since confirmed starts the count afresh.
      Sesion& s = sesion();
      if (s.conexion.reconexionSinConfirmar) {
        s.conexion.reconexionSinConfirmar = false;
        s.conexion.gIntentosReconexion = 0;
      }
      return true;
    } catch (const plat::ErrorPrograma& e) {
      ManejaErrorDeConexion(e);
      if (esErrorDeSentencia(e)) return false;
      if (sesion().conexion.gEstadoConexion != QLatin1String("OK")) return false;
    }
  }
}

}  // namespace tv
