#include "record/AliasBD.h"

namespace tv {

using plat::BaseDeDatos;

plat::Filas AliasBD::Lista(const QString& login) {
  return BaseDeDatos::consulta(
      QStringLiteral("SELECT alias, texto FROM alias WHERE login = ? ORDER BY alias"), {login});
}

QVariant AliasBD::Texto(const QString& alias, const QString& login) {
  return BaseDeDatos::escalar(
      QStringLiteral("SELECT texto FROM alias WHERE alias = ? AND login = ?"), {alias, login});
}

void AliasBD::Graba(const QString& login, const QString& alias, const QString& texto) {
  BaseDeDatos::ejecuta(QStringLiteral("INSERT INTO alias (login, alias, texto) VALUES (?, ?, ?) "
                                      "ON CONFLICT (login, alias) DO UPDATE SET texto = "
                                      "EXCLUDED.texto"),
                       {login, alias, texto});
}

void AliasBD::Elimina(const QString& login, const QString& alias) {
  BaseDeDatos::ejecuta(QStringLiteral("DELETE FROM alias WHERE alias = ? AND login = ?"),
                       {alias, login});
}

}  // namespace tv
