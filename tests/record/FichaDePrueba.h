#pragma once
// What the record tests share: the record opened by a login, with the session values the login
// leaves for it.
#include <QString>

#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "tests/agenda/Agenda.h"

namespace ficha_prueba {

inline tv::FRfichaMedica2024* abreFicha(const QString& login, const QString& nivel) {
  agenda_prueba::entra(login, nivel);
  tv::Sesion& s = tv::sesion();
  s.ingreso.gNombreComputador = QStringLiteral("PC-PRUEBA");
  s.ingreso.usuId = plat::BaseDeDatos::escalar(
                        QStringLiteral("SELECT usu_id FROM usuarios WHERE login = ?"), {login})
                        .toString();
  s.catalogos.gRsTiposDeSangre = plat::BaseDeDatos::consulta(
      QStringLiteral("SELECT * FROM tipos_de_sangre ORDER BY tipo_de_sangre ASC"));
  s.parametros.gRsParametrosSistema =
      plat::BaseDeDatos::consulta(QStringLiteral("SELECT * FROM vparametros_sistema"));
  return plat::Ventanas::de<tv::FRfichaMedica2024>();
}

}  // namespace ficha_prueba
