#pragma once
#include <QString>
#include <QVariant>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// What the backup windows and the backup producer send.
class RespaldosBD {
 public:
  // The network's centres (nombre_centro, codigo_centro).
  static plat::Filas Centros(const QString& red);
  // The professionals of the network, of one centre (0: all) (Nombre_profesional,
  // CODIGO_PROFESIONAL).
  static plat::Filas ProfesionalesDeLaRed(const QString& red, qint64 centro);
  // The login's own professional in the network.
  static plat::Filas ProfesionalPropio(const QString& login, const QString& red);
  // Whether the user has a backup of kind 'R' of today with files.
  static bool RespaldoDeHoy(qint64 usuario);
  // The user's backup of kind 'R' of today that still has records without their file, the
  // latest when there are several (ficgen_id, pendientes); no row when none.
  static plat::Filas InconclusoDeHoy(qint64 usuario);
  // sp_respaldodefichas: the new backup's id, null when none was registered.
  static QVariant Solicita(const QString& red, qint64 usuario, qint64 centro, qint64 profesional);
  // The records of a backup whose file is still to be written (detficgen_id, ficha_paciente),
  // with the backup's usu_id, ficgen_fecemi and rda_nombre.
  static plat::Filas Pendientes(qint64 respaldo);
  // Backups that still have records without their file (ficgen_id, rda_nombre).
  static plat::Filas RespaldosPendientes();
  static void MarcaFicha(qint64 detalle, const QString& archivo, qint64 bytes);
  // The network's backups with files, newest first, of the kinds given ('R', 'F').
  static plat::Filas Lista(const QString& red, const QStringList& motivos);
  // The records of a backup whose files exist.
  static plat::Filas Fichas(qint64 respaldo);
  // The backup while it has files (no row once it has none).
  static plat::Filas Disponible(qint64 respaldo);
  // sp_marcarespaldocomoborrado: whether it was marked.
  static bool MarcaBorrado(qint64 respaldo);
};

}  // namespace tv
