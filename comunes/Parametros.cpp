#include "comunes/Parametros.h"

#include <cmath>

#include "comunes/ComunesBD.h"
#include "comunes/Conexion.h"
#include "comunes/Sesion.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {

bool esFlag(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return false;
  bool ok = false;
  const double d = v.toString().trimmed().toDouble(&ok);
  return ok && d == 1.0;
}

bool flag(const plat::Filas& filas, const QString& columna) { return esFlag(filas.valor(columna)); }

void LeeParametrosUsuario(bool alEntrar) {
  ConReintento(
      [alEntrar] {
        Sesion& s = sesion();
        plat::Filas leidos = ComunesBD::ParametrosDeUsuario(s.ingreso.gLogin);
        if (leidos.vacia()) {
          plat::Dialogos::mensaje(QStringLiteral("Oops !, faltan tus parámetros de usuario."));
          // At the entry nothing can work without them; later the session keeps the ones it read.
          if (alEntrar || s.parametros.gRsParametrosUsuario.vacia())
            plat::Dialogos::terminaPrograma(1);
          return;
        }
        s.parametros.gRsParametrosUsuario = std::move(leidos);
      },
      // One read: no transaction around it, which would drop what was read ahead.
      Transaccion::Ninguna);
}

}  // namespace tv
