#pragma once
#include <functional>

#include "platform/db/Errores.h"

namespace tv {

// Opens the shared connection from the settings file: up to three attempts in a row. Leaves
// gEstadoConexion "OK" after an attempt without a database error, empty after three failures.
// Never throws.
void ConectaBaseDeDatos();

// "Entrar": opens the shared connection as the user's own login role, the server checking the
// password on another thread while this one keeps processing events (the caller disables
// what must not be clicked meanwhile). False when the server refused the password (the previous
// connection stays); any other failure is thrown. Reconnections use that role once the caller
// records it in the session (rolBD, claveBD): until the login is complete they use the settings
// file's login.
bool EntraComoUsuario(const QString& rol, const QString& clave);

// Whether the server accepts this password for the role (a connection of its own, closed at
// once). Any failure counts as refused.
bool ClaveAceptadaPorServidor(const QString& rol, const QString& clave);

// The one handler of the errors of database procedures: a lost connection is told to the
// user, opened again and counted (the seventh in a row ends the program; a reconnection
// followed by a statement that succeeds starts the count again); a statement the server
// refused while the connection stayed up is only shown, once, in Spanish (a refusal raised by
// a rule of the database, SQLSTATE TV001, in the database's own words); any other error ends
// the program.
void ManejaErrorDeConexion(const plat::ErrorPrograma& error);

enum class Transaccion { Una, Ninguna };

// Runs a procedure's database work under the retry protocol: on an error the handler above
// runs, and when the connection is "OK" again the work runs again from its start. With
// Transaccion::Una the work runs in one transaction, so a run cut short leaves nothing
// behind and the re-run never writes twice. Inside another protected work it simply runs,
// leaving errors to the outer one (which owns the transaction). Answers true when the work
// ran to its end, false when the reconnection failed or the database refused the work, and
// the work was left undone (its transaction rolled back).
bool ConReintento(const std::function<void()>& trabajo, Transaccion t = Transaccion::Una);

}  // namespace tv
