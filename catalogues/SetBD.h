#pragma once
#include <QString>

#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The SET lists of the editor, in the order of its tabs.
enum class ListaSet {
  Cirugias,
  Examenes,
  Medicamentos,
  Posologias,
  Plazos,
  Evaluaciones,
  Clinicas
};

// A surgery of the login's SET, as its tab shows it; the amounts in whole pesos.
struct CirugiaSet {
  QString nombre, codigos, hospitalizacion, anestesia, pabellon, equipo, prevision, ayuno;
  qint64 honorarios = 0, clinica = 0, protesis = 0;
  QString paquete;
};

// The login's print defaults.
struct ParametrosSet {
  QString textoEvaluacion, indicacionesCirugia, indicacionesControl, nuevoSetAutomatico;
};

// What the SET editor sends. Every statement names the session's login (the login passed
// counts only for a role that is no program user); names travel as bound values.
class SetBD {
 public:
  // The list in name order: columns "id" (medicines and clinics; 0 on the others) and "nombre".
  static plat::Filas Lista(ListaSet l, const QString& login);
  // The entry of that name (medicines: of that id) with the columns the tab's detail shows:
  // "id", "nombre", and on clinics "codigo" and "codigo_antiguo". Empty when it is gone.
  static plat::Filas Entrada(ListaSet l, const QString& login, const QString& nombre, qint64 id);
  // Whether the login has an entry of that name other than the one of that id (0: any).
  static bool Existe(ListaSet l, const QString& login, const QString& nombre, qint64 id = 0);

  // The four name-only lists (exams, posologies, deadlines, imaging studies). A name the
  // login already has is refused: false, nothing written.
  static bool Agrega(ListaSet l, const QString& login, const QString& nombre);
  static bool Renombra(ListaSet l, const QString& login, const QString& viejo,
                       const QString& nuevo);
  static void Elimina(ListaSet l, const QString& login, const QString& nombre);

  // Medicines and clinics: id 0 adds, another id changes that entry of the login.
  static void GrabaMedicamento(const QString& login, qint64 id, const QString& viejo,
                               const QString& nuevo);
  static void EliminaMedicamento(const QString& login, const QString& nombre);
  static void GrabaClinica(const QString& login, qint64 id, const QString& nombre, qint64 codigo,
                           const QString& codigoAntiguo);
  static void EliminaClinica(const QString& login, qint64 id);

  static std::optional<CirugiaSet> Cirugia(const QString& login, const QString& nombre);
  // A new surgery: false (nothing written) when the login has one of that name.
  static bool AgregaCirugia(const QString& login, const CirugiaSet& c);
  // Every field of the login's surgery of that name but the name.
  static void ActualizaCirugia(const QString& login, const CirugiaSet& c);
  static void EliminaCirugia(const QString& login, const QString& nombre);

  static std::optional<ParametrosSet> Parametros(const QString& login);
  // Inserts the login's row the first time, updates it afterwards.
  static void GrabaParametros(const QString& login, const ParametrosSet& p);
};

}  // namespace tv
