// "Al box": the patient of the selected reservation is sent to the doctor's box. The list
// records which reservation is attended, moves it to the in-the-box state for a doctor, shows
// the arrival vital signs and hands the patient to the clinical record, which it then opens.
#include <QTime>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/Niveles.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Ventanas.h"
#include "record/FRfichaMedica2024.h"
#include "waitlist/AlBoxBD.h"
#include "waitlist/FRlistaEspera.h"
#include "waitlist/FRmuestraSignosVitales.h"

namespace tv {
namespace {

using nivel::kMedico;

QString horaHHmm(const QString& h) {
  const QString t = h.trimmed();
  for (const char* f : {"H:mm", "H:mm:ss"}) {
    const QTime q = QTime::fromString(t, QLatin1String(f));
    if (q.isValid()) return q.toString(QStringLiteral("HH:mm"));
  }
  return t.left(5);
}

bool esMedico() {
  return sesion().ingreso.gNivelUsuario.compare(kMedico, Qt::CaseInsensitive) == 0;
}

// A user parameter that is exactly 0; a missing or empty value is not 0.
bool parametroEnCero(const QString& columna) {
  const QVariant v = sesion().parametros.gRsParametrosUsuario.valor(columna);
  if (!v.isValid() || v.isNull()) return false;
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  return ok && n == 0;
}

}  // namespace

void FRlistaEspera::BOatender_Click() {
  const int fila = FGHconsultas->Row();
  sesion().reserva.gFilaListaEspera = fila;
  sesion().reserva.gIdListaEspera = ValorEntero(FGHconsultas->texto(fila, colId));
  if (fila <= 0 || FGHconsultas->Rows() < 2) return;

  PosicionProfesional = COdoctor->currentIndex();
  Timer1->setEnabled(false);
  BOok->setEnabled(true);
  const QDate hoy = QDate::currentDate();

  if (flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_pasa_listadeespera_a_fichamedica_solo_eldiadereserva")) &&
      TXfecha->date() != hoy) {
    plat::Dialogos::mensaje(
        QStringLiteral("No se puede acceder a la ficha desde lista de espera en un día distinto "
                       "al de la reserva. Para ver la ficha del paciente, use la opción del "
                       "menú principal"));
    return;
  }

  if (!BuscaLoginProfesional()) return;

  // The record's permission before anything is written or the record loads the patient (its
  // load logs the access); the steps up to the opening keep the level the list had.
  const QString nivelLista = sesion().ingreso.gNivelUsuario;
  if (!TienePermiso(QStringLiteral("FRfichaMedica2024"))) return;
  sesion().ingreso.gNivelUsuario = nivelLista;

  const int ficha = ValorEntero(FGHconsultas->texto(fila, colFicha));
  const bool conFicha = ficha > 0;
  const QString hora = horaHHmm(FGHconsultas->texto(fila, colHora));
  const QString nombre = FGHconsultas->texto(fila, colNombre);
  const QString rut =
      FGHconsultas->texto(fila, colRut) + QStringLiteral("-") + FGHconsultas->texto(fila, colDv);

  // The in-the-box state, sent only for a doctor; the grid shows it until the next rebuild.
  auto alBox = [&]() -> bool {
    if (!esMedico()) return true;
    const QString red = sesion().ingreso.red;
    const QDate dia = TXfecha->date();
    const int profesional = codigoProfesional();
    const QString nivel = sesion().ingreso.gNivelUsuario;
    const int id = ValorEntero(FGHconsultas->texto(fila, colId));
    if (!ConReintento(
            [&] {
              AlBoxBD::CambiaEstadoAEnElBox(conFicha ? ficha : 0, red, dia, hora, profesional,
                                            nivel, id, nombre);
            },
            Transaccion::Una))
      return false;
    FGHconsultas->setTexto(fila, colEstado, CambiaEstado(3));
    return true;
  };
  auto signosVitales = [&] {
    sesion().reserva.gFilaSignosVitales = fila;
    if (parametroEnCero(QStringLiteral("parusu_ocultar_ventana_emergente_signosvitales")))
      AbreFormulario<FRmuestraSignosVitales>(QStringLiteral("FRmuestraSignosVitales"));
  };
  // The record's previsions: the doctor's own, or those of the professional of the list.
  auto previsiones = [&](FRfichaMedica2024* ficha) {
    if (esMedico()) {
      ficha->LlenaPrevisiones2(sesion().ingreso.gLogin);
    } else {
      ficha->LBlogin_paciente->setText(LoginProfesional);
      ficha->LlenaPrevisiones2(LoginProfesional);
    }
  };

  TXfilaConsultas->setText(QString::number(fila));
  sesion().reserva.gHoraListaEspera = hora;

  if (conFicha) {
    if (!alBox()) return;
    signosVitales();
    auto* f = plat::Ventanas::de<FRfichaMedica2024>();
    if (!f || f->descargado()) return;
    f->TXrut->setText(rut);
    previsiones(f);
    f->BOaceptar_Click();
    if (f->descargado()) return;
    f->TXformulario->setText(FRfichaMedica2024::OrigenListaEspera());
    AbreFormulario(f, QStringLiteral("FRfichaMedica2024"));
    return;
  }

  auto* f = plat::Ventanas::de<FRfichaMedica2024>();
  if (!f || f->descargado()) return;
  f->TXformulario->setText(FRfichaMedica2024::OrigenListaEspera());
  f->TXnombre->setText(nombre);
  if (!alBox()) return;
  signosVitales();
  if (f->descargado()) return;
  previsiones(f);
  const int prevision = ValorEntero(FGHconsultas->texto(fila, colPrevisionC));
  f->HeredaPrevisionListaDeEspera(prevision);
  // The record's previsions end on the reservation's code, or on the first entry without it.
  if (f->COprevisiones->count() > 0 &&
      !FRfichaMedica2024::SeleccionaPorCodigo(f->COprevisiones, prevision))
    f->COprevisiones->setCurrentIndex(0);
  f->TXemail->setText(FGHconsultas->texto(fila, colEmail));
  f->TXtelefono1->setText(FGHconsultas->texto(fila, colTelefono));
  f->TXrut->setText(rut);
  AbreFormulario(f, QStringLiteral("FRfichaMedica2024"));
}

}  // namespace tv
