#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/db/BaseDeDatos.h"

namespace tv {

// Every statement of the clinical record window, in one place.
class FichaMedicaBD {
 public:
  // The login's user and professional in the network: nombre_rol, nombre, codigo_profesional.
  static plat::Filas UsuarioSesion(const QString& login, const QString& red);
  static plat::Sentencia UsuarioSesionSql(const QString& login, const QString& red);

  // The catalogues of the patient's coded data (name column, code column).
  // nombre_prevision, CODIGO_PREVISION: the payment forms that the second login offers.
  static plat::Filas Previsiones(const QString& login, const QString& loginProfesional);
  static plat::Sentencia PrevisionesSql(const QString& login, const QString& loginProfesional);
  // The coded lists below as they go to the server, for reading them ahead.
  enum class Catalogo { OrientacionSexual, EstadoCivil, Regiones, Tabaco, OH };
  static plat::Sentencia CatalogoSql(Catalogo c);
  static plat::Filas OrientacionSexual();  // nombre_orientacion_sexual, codigo_orientacion_sexual
  static plat::Filas EstadoCivil();        // nombre_ecivil, codigo_ecivil
  static plat::Filas Regiones();           // reg_nombre, reg_numero
  static plat::Filas Tabaco();             // cantidad_tabaco, codigo_tabaco
  static plat::Filas OH();                 // nivel_oh, codigo_oh

  // The BMI values (column IMC) of the record's consultations for its chart, oldest first.
  static plat::Filas ImcConsultas(qint64 ficha, const QString& red);
  static plat::Sentencia ImcConsultasSql(qint64 ficha, const QString& red);

  // Loading a patient.
  // The patient row of a RUT in the network (no row: the network has no record of it).
  static plat::Filas DatosPaciente(qint64 rut, const QString& red);
  // The same row with, in column licencias, how many sick-leave certificates the record holds.
  static plat::Filas FichaDelPaciente(qint64 rut, const QString& red);
  // The master register's row of a RUT: mae_nombre, mae_direccion, mae_sexo, reg_nombre,
  // reg_numero.
  static plat::Filas Maestro(qint64 rut);
  // The catalogue row of a sexual-orientation code (none when the catalogue lacks it).
  static plat::Filas OrientacionSexualDeCodigo(const QString& codigo);
  // Writes "X" as the sexual orientation of a record whose code the catalogue lacks; answers
  // the row's version after it.
  static int OrientacionDesconocida(qint64 ficha);
  // The sick-leave certificates of a record.
  static plat::Sentencia LicenciasConsultaSql(qint64 ficha);
  // The record of a RUT in the network: ficha_paciente, ficha_historica, rda_ficha.
  static plat::Filas NumeroFicha(qint64 rut, const QString& red);
  static plat::Sentencia NumeroFichaSql(qint64 rut, const QString& red);
  // A line of the record log, as comunes writes it (the server dates it itself).
  static plat::Sentencia LogFichaSql(const QString& login, const QDateTime& momento,
                                     const QString& computador, qint64 ficha,
                                     const QString& accion);
  // The payment forms the patient's reservations used, newest first, as the payment-history
  // dialog reads them on the shared connection.
  static plat::Sentencia FormasDePagoUsadasSql(qint64 rut, qint64 ficha, qint64 profesional);

  // The comuna and region of a centre (nombre_comuna, reg_nombre, reg_numero), as the main
  // window shows them for the current centre.
  static plat::Filas ComunaYRegionDelCentro(qint64 centro);

  // The first doctor of a new record.
  // How many professionals with hours the network has (column TOTAL).
  static qint64 ProfesionalesConHorario(const QString& red);
  // The network's professionals; Login is the fifth column.
  static plat::Filas ProfesionalesDeLaRed(const QString& red);

  // Past consultations.
  // The record's consultations in the network, newest first: "dd/mm/yyyy hh:mm:ss", the
  // professional's name and code, the key's date and time, the centre's code and name.
  static plat::Filas ConsultasPaciente(qint64 ficha, const QString& red);
  static plat::Sentencia ConsultasPacienteSql(qint64 ficha, const QString& red);
  // The five texts of a consultation, one view each.
  enum class Memo { Anamnesis, ExamenFisico, Indicaciones, Diagnostico, Motivo };
  // The text of one consultation (column memox; no row when it was never written).
  static plat::Filas MemoConsulta(Memo cual, qint64 ficha, const QDateTime& fecha,
                                  const QString& red);
  // The vital signs of one consultation.
  static plat::Filas SignosVitales(qint64 ficha, const QDateTime& fecha, const QString& red);
  // One consultation whole, always one row: anamnesis, examen_fisico, indicaciones,
  // diagnostico, motivo, the vital signs' columns (null where the network's record has none
  // under the key), version (null: no consultation under the key) and con_licencia.
  static plat::Filas ConsultaDeLaFicha(qint64 ficha, const QDateTime& fecha, const QString& red);
  static plat::Sentencia ConsultaDeLaFichaSql(qint64 ficha, const QDateTime& fecha,
                                              const QString& red);
  // The newest consultation of the network's record as ConsultaDeLaFicha answers it, with its
  // key in column fecha_consulta; no row without consultations.
  static plat::Sentencia UltimaConsultaSql(qint64 ficha, const QString& red);
  // True when the consultation's indications speak of a sick leave.
  static bool IndicacionesConLicencia(qint64 ficha, const QDateTime& fecha, const QString& red);

  // Allergies and GES problems of the record of a RUT in the network.
  static plat::Filas AlergiasPaciente(qint64 rut, const QString& red);
  static plat::Sentencia AlergiasPacienteSql(qint64 rut, const QString& red);
  static plat::Filas GESPaciente(qint64 rut, const QString& red);
  static plat::Sentencia GESPacienteSql(qint64 rut, const QString& red);
  // One entry stored (id 0 = new); a stored entry deleted by its id within its record.
  static void GrabaAlergia(qint64 id, qint64 ficha, const QString& alergia, qint64 usuario);
  static void BorraAlergia(qint64 id, qint64 ficha);
  static void GrabaGES(qint64 id, qint64 ficha, qint64 codigo, qint64 usuario);
  static void BorraGES(qint64 id, qint64 ficha);
  // The allergy catalogue whose description holds the text (any letter case).
  static plat::Filas BuscaAlergias(const QString& texto);

  // Text entry.
  // The text an abbreviation of the login stands for (null when the login has no such alias).
  static QVariant TextoAlias(const QString& alias, const QString& login);
  // The comunas whose name holds the text (any letter case), by name: codigo_comuna,
  // nombre_comuna.
  static plat::Filas ComunasQueContienen(const QString& texto);
  // The region of a comuna by its whole name (any letter case): reg_numero, reg_nombre.
  static plat::Filas RegionDeComuna(const QString& comuna);

  // Saving the patient: the patient row as the record window holds it.
  struct Paciente {
    qint64 rut = 0;
    QString vrut, nombre, orientacion;
    QDate fecnac;
    QString direccion, comuna, telefono1, telefono2;
    qint64 prevision = 0, estadoCivil = 0;
    QString ocupacion, email;
    QDate fecIng;
    qint64 tabaco = 0, gestaciones = 0, partos = 0, abortos = 0, oh = 0;
    QString loginPaciente, foto, antecedentes, red;
    qint64 ficha = 0;
    QString fichaHistorica;
    qint64 fichaRDA = 0;
    QString tipoDeSangre, nombreSocial;
    qint64 usuario = 0;
    QDate hoy;
    qint64 region = 0;
    QVariant version;  // the version loaded; null for a patient new to the network
  };
  struct Grabacion {
    qint64 ficha = 0;
    int version = 0;        // the row's version after the save (its current one if refused)
    bool cambiada = false;  // refused: the row is no longer the one loaded; nothing written
  };
  // The allergy and GES grids as a save sends them: an empty allergy with an id deletes it, a
  // GES problem with an id and code 0 deletes it.
  struct Listas {
    bool incluidas = false;  // only a doctor's or a superuser's save writes them
    QList<qint64> alergiasId;
    QStringList alergias;
    QList<qint64> gesId, ges;
  };
  // The row (a new record when the network has none for the RUT) while it still is the version
  // loaded, the record log's line (under the number the save gave) and the lists in one
  // statement; nothing of it is written when the row is refused.
  static plat::Sentencia GrabaFichaCompletaSql(const Paciente& p, const QString& login,
                                               const QDateTime& momento, const QString& computador,
                                               const QString& accion, const Listas& listas);
  static Grabacion GrabaFichaCompleta(const plat::Sentencia& s);
  // The stored photo's name of a record; answers the row's version after it.
  static int GrabaFoto(qint64 ficha, const QString& nombre);

  // The version of a consultation (null when there is none under that key).
  static QVariant VersionConsulta(qint64 ficha, const QDateTime& fecha);
  // Saving a consultation, all under one key (record, date and time). The row is stored
  // unless it exists under another professional than the login's, or it is no longer the
  // version loaded (null: none was, the consultation is new); then nothing is written. The
  // vital signs and texts are accepted only for a key the row's save cleared in the same
  // transaction.
  enum class Consulta { Grabada, Ajena, Cambiada };
  static Consulta GrabaConsulta(qint64 ficha, const QDateTime& fecha, const QVariant& profesional,
                                const QVariant& centro, qint64 rut, const QString& vrut,
                                const QString& nombre, const QString& login,
                                const QVariant& version);
  struct Signos {
    QString temperatura, hgt, presion, pulso, saturometria;
    QVariant peso, talla, imc;  // null when not given
  };
  static void GrabaSignosVitales(qint64 ficha, const QDateTime& fecha, const Signos& sv,
                                 const QString& red);
  static void GrabaMemo(Memo cual, qint64 ficha, const QDateTime& fecha, const QString& texto);
  // The row, its vital signs and its five texts (in the order of Memo) in one call: the vital
  // signs and texts are stored only when the row is.
  static Consulta GrabaConsultaCompleta(qint64 ficha, const QDateTime& fecha,
                                        const QVariant& profesional, const QVariant& centro,
                                        qint64 rut, const QString& vrut, const QString& nombre,
                                        const QString& login, const QVariant& version,
                                        const Signos& sv, const QString& red,
                                        const QStringList& textos);
  static plat::Sentencia GrabaConsultaCompletaSql(
      qint64 ficha, const QDateTime& fecha, const QVariant& profesional, const QVariant& centro,
      qint64 rut, const QString& vrut, const QString& nombre, const QString& login,
      const QVariant& version, const Signos& sv, const QString& red, const QStringList& textos);
  static Consulta GrabaConsultaCompleta(const plat::Sentencia& s);
  // The reservation linked to the saved patient's record, and the reservation marked attended.
  // The database refuses a reservation of another network, another centre than the given one
  // or another patient than the RUT and record given.
  static void ListaEsperaSinAtencion(qint64 id, const QString& red, qint64 centro, qint64 rut,
                                     qint64 ficha, const QString& nombre);
  static void ListaEsperaComoAtendida(const QString& hora, qint64 id, const QString& red,
                                      qint64 centro, qint64 rut, qint64 ficha);
};

}  // namespace tv
