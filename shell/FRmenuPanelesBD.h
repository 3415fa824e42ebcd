#pragma once
// The statements of the main window's panels: the professional's indicators, the dashboard
// and the storage statistics.
#include <QDate>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv::paneles {

// One row (sp_indicadoresdelprofesional) for the professional and day.
plat::Filas Indicadores(int codigoProfesional, const QDate& dia);

// The years with attentions of the professional, newest first (column ano_consulta).
plat::Filas AnosConAtenciones(int codigoProfesional);
// Attentions per month of one year (mes_consulta, cantidad).
plat::Filas AtencionesPorMes(int codigoProfesional, int ano);
// Attentions per payment form of one year (nombre_prevision, cantidad), most used first.
plat::Filas AtencionesPorFormaDePago(int codigoProfesional, int ano);

// Bytes of the files on the store (BYTES_USADOS_IMAGENES, _PDFS, _RESPALDOS).
plat::Filas EspacioDeAdjuntos(int codigoProfesional, const QString& login, int usuId);
// Bytes of the professional's rows in the database.
double EspacioEnBaseDeDatos(int codigoProfesional, const QString& login, int usuId);

// The statements of the login's panels as they go to the server, to read them ahead.
plat::Sentencia IndicadoresSql(int codigoProfesional, const QDate& dia);
plat::Sentencia EspacioDeAdjuntosSql(int codigoProfesional, const QString& login, int usuId);
plat::Sentencia EspacioEnBaseDeDatosSql(int codigoProfesional, const QString& login, int usuId);

}  // namespace tv::paneles
