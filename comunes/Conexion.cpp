#include "comunes/Conexion.h"

#include <QDebug>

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
  a.usuario = QStringLiteral("sa");
  QString error;
  const QString ruta = plat::AjustesConexion::rutaArchivo();
  if (!plat::AjustesConexion::lee(ruta, &a, &error) && !sesion().avisoAjustesMostrado) {
    sesion().avisoAjustesMostrado = true;
    plat::Dialogos::mensaje(error + QStringLiteral(" Se usarán los valores por omisión."),
                            QMessageBox::Ok, QMessageBox::Warning);
  }
  return a;
}

// A rule of the database refused the work (raised with this SQLSTATE, the message written for
// the user): the connection is fine, and running the work again would be refused again.
bool esRechazoDeLaBase(const plat::ErrorPrograma& e) {
  return e.estadoSql() == QLatin1String("TV001") && !e.mensajeServidor().isEmpty();
}

}  // namespace

void ConectaBaseDeDatos() {
  Sesion& s = sesion();
  s.gEstadoConexion.clear();
  s.intentosUltimaConexion = 0;
  for (;;) {
    ++s.intentosUltimaConexion;
    try {
      plat::BaseDeDatos::abre(leeAjustes());
      s.gEstadoConexion = QStringLiteral("OK");
      return;
    } catch (const plat::ErrorPrograma& e) {
      qWarning().noquote() << "conexión:" << e.texto();
      if (e.numero() != plat::kErrorBaseDeDatos) {
        s.gEstadoConexion = QStringLiteral("OK");
        return;
      }
      if (s.intentosUltimaConexion >= 3) return;
    }
  }
}

void ManejaErrorDeConexion(const plat::ErrorPrograma& error) {
  if (esRechazoDeLaBase(error)) {
    plat::Dialogos::mensaje(error.mensajeServidor());
    return;
  }
  Sesion& s = sesion();
  s.gEstadoConexion = QStringLiteral("OUT");
  s.gNumeroError = QString::number(error.numero());
  qWarning().noquote() << "error" << s.gNumeroError << error.texto();
  if (error.numero() == plat::kErrorBaseDeDatos) {
    plat::Dialogos::mensaje(
        QStringLiteral("Se ha producido un error de conexión NO atribuible al sistema sino a tu "
                       "Red interna o conexión Internet (") +
        s.gNumeroError + QStringLiteral(")"));
    ConectaBaseDeDatos();
    ++s.gIntentosReconexion;
    if (s.gIntentosReconexion > 6) {
      plat::Dialogos::mensaje(QStringLiteral("Se hicieron ") +
                              QString::number(s.gIntentosReconexion) +
                              QStringLiteral(" intentos infructuosos de conexión. Revisa tu red y "
                                             "cortafuego."));
      plat::Dialogos::terminaPrograma(1);
    }
    return;
  }
  plat::Dialogos::mensaje(QStringLiteral("Error de conectividad Internet, al parece un problema de "
                                         "latencia o un cortafuego demasiado riguroso. ") +
                          s.gNumeroError);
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
      return true;
    } catch (const plat::ErrorPrograma& e) {
      ManejaErrorDeConexion(e);
      if (esRechazoDeLaBase(e)) return false;
      if (sesion().gEstadoConexion != QLatin1String("OK")) return false;
    }
  }
}

}  // namespace tv
