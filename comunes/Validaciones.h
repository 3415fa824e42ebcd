#pragma once
#include <QString>

namespace tv {

// The RUT's check digit: digits from the right weighted 2..7 and again from 2; 11 minus the
// sum modulo 11, 10 written "K" and 11 written "0". True when the typed digit (upper or lower
// case) is the computed one. Numbers from 80000000 up are the provisional numbers the program
// hands out: they always pass and get their computed digit written into digito. Zero and a
// negative number never pass.
bool ValidaDigitoRut(qint32 rut, QString& digito);
// The check digit of a number, as written ("0".."9" or "K").
QString DigitoRut(qint32 rut);

// The shape of an e-mail address: letters, digits, "_", "-" or "." before the "@", then one
// word, one dot and one word (ASCII letters, digits and "_"), and nothing else.
bool ValidaEmail(const QString& direccion);

// A new unique id: the date (ddMMyyyy), the time (HHmmss) and a
// random part from the system's secure generator, digits only. Ids name files on the shared
// server, so they differ between calls, runs and workstations.
QString GeneraIdUnico();

}  // namespace tv
