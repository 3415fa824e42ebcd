#pragma once
#include <QList>
#include <QString>

#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The three personal lists of a professional.
enum class ListaPersonal { Medicamentos, Clinicas, FormasDePago };

// One pending change of a list, as its save sends it.
struct CambioDeLista {
  enum class Tipo { Agregar, Actualizar, Eliminar };
  Tipo tipo;
  qint64 id = 0;  // 0 for a row not yet stored
  QString nombre;
  qint64 codigo1 = 0;
  qint64 codigo2 = 0;  // not stored for payment forms
};

// What the personal-list windows send. Every statement names the list's rows by the session's
// login (the login passed counts only for a role that is no program user).
class ListasPersonalesBD {
 public:
  // The login's list: id, login, name, two codes, "No", origin (sp_mis_*).
  static plat::FilasConColumnas Lista(ListaPersonal l, const QString& login);
  // Sends the changes in their order: a name is added only when the login has no row of that
  // name; a rename and a delete touch only the login's row of that id. The caller runs it in
  // one transaction.
  static void Graba(ListaPersonal l, const QList<CambioDeLista>& cambios, const QString& login);
  // The catalogue's description of a generic medicine code (at most 1024 characters, "No
  // informada" when the catalogue has none); nothing when the code is not in the catalogue.
  static std::optional<QString> DescripcionGenerico(qint64 codigo);
  // The register's name of an establishment code ("No informada" when null).
  static std::optional<QString> GlosaEstablecimiento(qint64 codigo);
};

// How a stored name is written: a single quote becomes ".".
QString NombreParaGrabar(const QString& nombre);

}  // namespace tv
