#pragma once
#include <QString>

// The names of the permission levels as the permission rows write them (codigo_nivel); a
// window compares the session's level with these.
namespace tv::nivel {

inline const QString kMedico = QStringLiteral("MEDICO");
inline const QString kSecretaria = QStringLiteral("SECRETARIA");
inline const QString kSuperusuario = QStringLiteral("SUPERUSUARIO");
// The level of the windows that open before anyone logs in.
inline const QString kPaciente = QStringLiteral("PACIENTE");
// The level of a window the user has no permission row for.
inline const QString kSinPermisos = QStringLiteral("SIN PERMISOS");

}  // namespace tv::nivel
