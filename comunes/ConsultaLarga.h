#pragma once
#include <QString>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// A query that may take long (a report over a whole centre): it runs on a connection of the
// session's own kept for these queries, and the window's events go on while the server works
// (a progress box over the window offers "Cancelar"). The connection is opened by the first such
// query of a session (as the session's login, on a thread of its own) and serves the next ones, so
// a run pays neither a new connection nor a new server process with its plans still to make. A
// database error goes through the retry protocol (ConReintento) like any other work. nullopt when
// the user cancelled or the work could not be done (the error already told). mientras: the
// window's own work that needs no answer of it (its reads on the shared connection), run once
// while the statement travels.
std::optional<plat::FilasConColumnas> ConsultaLarga(QWidget* ventana, const QString& sql,
                                                    const QVariantList& parametros = {},
                                                    const std::function<void()>& mientras = {});

// Opens the connection of the long queries ahead, on a thread of its own, where none is kept
// for the session's connection: a report window asks for it as it opens, so that its first
// run, which the user starts once the filters are set, finds the connection ready instead of
// opening it. A run that comes while it is still opening waits for it.
void PreparaConsultaLarga();

// The text of the progress box, for whoever looks for it.
QString TextoConsultaLarga();

}  // namespace tv
