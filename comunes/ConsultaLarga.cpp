#include "comunes/ConsultaLarga.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <limits>

#include "comunes/Conexion.h"
#include "platform/db/ConsultaEnHilo.h"

namespace tv {

QString TextoConsultaLarga() { return QStringLiteral("Procesando...."); }

std::optional<plat::FilasConColumnas> ConsultaLarga(QWidget* ventana, const QString& sql,
                                                    const QVariantList& parametros) {
  std::optional<plat::FilasConColumnas> resultado;
  ConReintento(
      [&] {
        plat::ConsultaEnHilo consulta(plat::BaseDeDatos::ajustes(), sql, parametros);
        QProgressDialog espera(TextoConsultaLarga(), QStringLiteral("Cancelar"), 0, 0, ventana);
        espera.setObjectName(QStringLiteral("ConsultaLarga"));
        espera.setWindowModality(Qt::WindowModal);
        espera.setAutoClose(false);
        espera.setAutoReset(false);
        // Shown only when the wait is long enough to be noticed.
        espera.setMinimumDuration(std::numeric_limits<int>::max());
        QTimer muestra;
        muestra.setSingleShot(true);
        QObject::connect(&muestra, &QTimer::timeout, &espera, &QProgressDialog::show);
        muestra.start(400);
        QEventLoop bucle;
        // Queued to this thread: a run that ends before exec() still stops the loop.
        QObject::connect(&consulta, &plat::ConsultaEnHilo::terminada, &bucle, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QObject::connect(&espera, &QProgressDialog::canceled, &consulta,
                         &plat::ConsultaEnHilo::cancela);
        consulta.inicia();
        bucle.exec();
        espera.hide();
        if (consulta.cancelada()) return;
        resultado = consulta.resultado();
      },
      Transaccion::Ninguna);
  return resultado;
}

}  // namespace tv
