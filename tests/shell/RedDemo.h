#pragma once
// The demo network in a test database: the demo files the installer loads, with the demo
// passwords hashed at the lowest cost so that a login takes no noticeable time.
#include <QString>

#include <optional>

#include "db/RedDemo.h"
#include "tests/support/AlmacenDePrueba.h"
#include "tests/support/BaseDePrueba.h"

namespace prueba {

inline void cargaRedDemo(BaseDePrueba& base) {
  QString error;
  if (tv::CargaRedDemo(base.conexion(), &error) != tv::RedDemo::Cargada)
    throw std::runtime_error(error.toStdString());
  base.entraComoMedicoDemo();
}

}  // namespace prueba
