#pragma once
// The dates the database keeps: from 1900 up to ten years ahead, a birth date up to today. A
// date box whose value is saved offers only those, so a slip of the calendar (the year 2999)
// cannot reach the server, which would refuse it anyway.
#include <QDate>
#include <QDateEdit>

namespace tv {

inline QDate primeraFechaGuardable() { return QDate(1900, 1, 1); }
inline QDate ultimaFechaGuardable() { return QDate::currentDate().addYears(10); }

// A box whose date is saved: an event, a consultation, a leave, a reservation.
inline QDateEdit* fechaGuardable(QDateEdit* d) {
  d->setDateRange(primeraFechaGuardable(), ultimaFechaGuardable());
  return d;
}

// A birth date: never after today.
inline QDateEdit* fechaDeNacimiento(QDateEdit* d) {
  d->setDateRange(primeraFechaGuardable(), QDate::currentDate());
  return d;
}

}  // namespace tv
