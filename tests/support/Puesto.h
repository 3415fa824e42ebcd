#pragma once
// A workstation as the program runs it: a connection of its own, over TCP, as one account's
// login role with his own password, or as the settings file's public login. Probes and attack
// tests run statements through it and read what the server answered or refused.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "platform/db/BaseDeDatos.h"
#include "tests/support/BaseDePrueba.h"

namespace prueba {

// One workstation logged in as a user: a connection of its own as his login role.
class Puesto {
 public:
  Puesto(BaseDePrueba& base, const QString& login, const QString& clave)
      : nombre_(QStringLiteral("puesto-") + login) {
    plat::AjustesConexion a = base.ajustes();
    a.servidor = QStringLiteral("127.0.0.1");
    a.usuario =
        base.valor(QStringLiteral("SELECT rol FROM usuarios WHERE login = ?"), {login}).toString();
    a.clave = clave;
    rol_ = a.usuario;
    db_ = plat::BaseDeDatos::abreConexion(nombre_, a);
  }
  // The program before "Entrar": the settings file's public login.
  static Puesto publico(BaseDePrueba& base) { return Puesto(base); }
  ~Puesto() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(nombre_);
  }
  const QString& rol() const { return rol_; }
  // The SQLSTATE of the last refusal.
  const QString& codigo() const { return codigo_; }

  // Runs one statement. Answers false with the server's message when it was refused;
  // otherwise the first column of every row read (or the rows changed) in *valores.
  bool corre(const QString& sql, QVariantList* valores = nullptr, QString* error = nullptr,
             const QVariantList& parametros = {}) {
    QSqlQuery q(db_);
    // A DO block cannot be prepared; it takes no parameters anyway.
    bool ok = parametros.isEmpty() ? q.exec(sql) : q.prepare(sql);
    for (const auto& p : parametros) q.addBindValue(p);
    if (ok && !parametros.isEmpty()) ok = q.exec();
    if (!ok) {
      codigo_ = q.lastError().nativeErrorCode();
      if (error) *error = q.lastError().databaseText();
      return false;
    }
    QVariantList v;
    if (q.isSelect()) {
      while (q.next()) v << q.value(0);
    } else if (q.numRowsAffected() > 0) {
      v << q.numRowsAffected();
    }
    if (valores) *valores = v;
    return true;
  }
  QString error(const QString& sql, const QVariantList& parametros = {}) {
    QString e;
    return corre(sql, nullptr, &e, parametros) ? QString() : e;
  }
  QVariant valor(const QString& sql, const QVariantList& parametros = {}) {
    QVariantList v;
    QString e;
    if (!corre(sql, &v, &e, parametros)) throw std::runtime_error(e.toStdString());
    return v.value(0);
  }
  QSqlDatabase& db() { return db_; }

 private:
  explicit Puesto(BaseDePrueba& base) : nombre_(QStringLiteral("puesto-publico")) {
    plat::AjustesConexion a = BaseDePrueba::ajustesPublicos(base.nombre());
    a.servidor = QStringLiteral("127.0.0.1");
    rol_ = a.usuario;
    db_ = plat::BaseDeDatos::abreConexion(nombre_, a);
  }
  QString nombre_;
  QString rol_;
  QString codigo_;
  QSqlDatabase db_;
};

}  // namespace prueba
