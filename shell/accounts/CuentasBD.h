#pragma once
#include <QDate>
#include <QString>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// The statements of the account windows (registration, recovery, password change).
class CuentasBD {
 public:
  // Registration.
  static plat::Filas Especialidades();
  static plat::Filas NombreEnMaestro(qint64 rut);
  static bool LoginRegistrado(const QString& login);            // vusuarios
  static bool UsuarioConLogin(const QString& login);            // usuarios
  static bool UsuarioConRut(qint64 rut);                        // usuarios
  static bool ProfesionalConRut(qint64 rut);                    // profesionales
  static plat::Filas Red(const QString& red, bool soloActiva);  // vredesdeatencion
  static void InsertaUsuario(const QString& login, qint64 rut, const QString& dv,
                             const QString& nombre, const QString& hashClave, int ocultaCampos,
                             const QString& rol, const QDate& fecha, int activo);
  static void CreaRedDeAtencionYprofesional(const QVariantList& argumentos);
  static void CreaParametrosLogin(const QString& login);
  static void GrabaRutasPorDefecto(const QString& login, const QString& imagenes,
                                   const QString& pdfs);
  // The join request of the account just created; answers the new message's id.
  static int SolicitudDeUnion(const QString& red);

  // Recovery.
  static plat::Filas ServidorDeRestablecimiento();
  // Records the request, whose message the server writes; answers its public reference (not a
  // secret), a null text for an address that is no account, and an empty one when the reset
  // server's parameters make no address.
  static QVariant RegistraRecuperacion(const QString& email);

  // Password change.
  static plat::Filas Usuario(const QString& login);
  static void CambiaClave(const QString& login, const QString& hashClave);
};

}  // namespace tv
