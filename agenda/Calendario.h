#pragma once
#include <QStringList>

namespace tv {

// Weekday names as the agenda stores them: upper case, without accents, Monday first.
const QStringList& DiasDeLaSemana();
// Month names as the agenda's lists show them, January first.
const QStringList& MesesDelAno();

}  // namespace tv
