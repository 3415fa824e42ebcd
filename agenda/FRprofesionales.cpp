/*
 * Builds and runs the window where a professional's profile and weekly hours are edited. The
 * constructor lays out the controls, and Form_Load checks the user's level, then either loads his
 * own record or leaves the code open for typing. From there TXcodigo and CBcentros are the shared
 * state: loading, showing the week and saving all read the professional and the centre back from
 * these two controls. The grid holds the week being edited, and nothing in it reaches the database
 * until BOaceptar_Click writes profile and days together. ArmaGrillaHorario has to run before
 * LlenaHorario, which fills in only the days it finds.
 */
#include "agenda/FRprofesionales.h"
#include "agenda/Calendario.h"
#include "comunes/AbreFormulario.h"
#include "comunes/ComunesBD.h"
#include "platform/windows/Nombrado.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "agenda/FRbuscaProfesionales.h"
#include "agenda/FRdia.h"
#include "agenda/ProfesionalesBD.h"
#include "comunes/Colores.h"
#include "comunes/Conexion.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Horas.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/windows/Twips.h"
#include "platform/windows/Ventanas.h"

namespace tv {
namespace {

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter; both must count.
bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

}  // namespace

// No data is read here: permissions, lists and the record wait for Form_Load.
FRprofesionales::FRprofesionales(QWidget* parent) : plat::Ventana(parent) {
  setWindowTitle(QStringLiteral("Mi perfil y horarios"));
  construye();
}

// Creates the layouts, sets the locked starting state and connects the signals. The signals must
// be connected before Form_Load runs, because LlenaCentros relies on the combo's change signal to
// load the first week.
void FRprofesionales::construye() {
  kit::marco(Frame1, QStringLiteral("Identificación del Prestador de Salud:"));
  plat::soloDigitos(TXcodigo);
  kit::boton(BOcargar, QStringLiteral("Aceptar"));
  BOcargar->hide();
  kit::boton(BObuscar, QStringLiteral("Buscar"));
  BObuscar->setEnabled(false);  // only where any professional's code may be typed

  TXnombre->setMaxLength(80);
  TXrut->setMaxLength(8);
  TXvrut->setMaxLength(1);
  TXdireccion->setMaxLength(80);
  TXemail->setMaxLength(80);
  TXfono->setMaxLength(20);
  TXcelular->setMaxLength(20);
  TXrcm->setMaxLength(50);
  CHactivo->setText(QStringLiteral("Activo"));
  TXlogin->setMaxLength(100);
  kit::boton(BOaceptar, QStringLiteral("&Grabar"));
  kit::boton(BOcancelar, QStringLiteral("&Cancelar"));
  kit::boton(BOsalir, QStringLiteral("&Salir"));

  auto* g = new QGridLayout(Frame1);
  // The lambda below captures this row by reference, so each ++fila moves the following pairs down
  // one row.
  int fila = 0;
  // Puts a label in column col and its control in the next one. With col 2 the control lands in
  // column 3, so two pairs share a row; with col 0 and ancho 3 the control spans columns 1 to 3,
  // the full width beside its label.
  auto par = [&](const QString& etiqueta, QWidget* w, int col = 0, int ancho = 1) {
    g->addWidget(new QLabel(etiqueta), fila, col);
    g->addWidget(w, fila, col + 1, 1, ancho);
  };
  par(QStringLiteral("ID:"), TXcodigo);
  g->addWidget(BOcargar, fila, 2);
  g->addWidget(BObuscar, fila, 3);
  ++fila;
  par(QStringLiteral("Tratamiento:"), TXtratamiento);
  ++fila;
  par(QStringLiteral("Nombre:"), TXnombre, 0, 3);
  ++fila;
  par(QStringLiteral("R.U.T.:"), TXrut);
  par(QStringLiteral("-"), TXvrut, 2);
  ++fila;
  par(QStringLiteral("Dirección:"), TXdireccion, 0, 3);
  ++fila;
  par(QStringLiteral("E-mail:"), TXemail, 0, 3);
  ++fila;
  par(QStringLiteral("Fono:"), TXfono);
  par(QStringLiteral("T. móvil:"), TXcelular, 2);
  ++fila;
  par(QStringLiteral("R.C.M.:"), TXrcm);
  par(QStringLiteral("Especialidad:"), CBespecialidades, 2);
  ++fila;
  par(QStringLiteral("Login de usuario:"), TXlogin);
  g->addWidget(CHactivo, fila, 2);

  kit::marco(FrameHorario, QStringLiteral("Horario de Atención:"));
  FGhorarios->setToolTip(QStringLiteral("Doble Click sobre el día para modificar horario"));
  auto* h = new QVBoxLayout(FrameHorario);
  auto* fc = new QHBoxLayout;
  fc->addWidget(new QLabel(QStringLiteral("Centro de Salud:")));
  fc->addWidget(CBcentros, 1);
  h->addLayout(fc);
  h->addWidget(FGhorarios);
  FGhorarios->setMinimumHeight(plat::twips(2600));

  auto* botones = kit::filaDeBotones({BOaceptar, BOcancelar, BOsalir});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Frame1);
  v->addWidget(FrameHorario);
  v->addLayout(botones);
  resize(plat::twips(11000), plat::twips(9500));

  // Until a professional is loaded only his code can be typed.
  for (QWidget* w : {static_cast<QWidget*>(TXnombre), static_cast<QWidget*>(TXdireccion),
                     static_cast<QWidget*>(TXemail), static_cast<QWidget*>(TXfono),
                     static_cast<QWidget*>(TXcelular), static_cast<QWidget*>(TXrcm),
                     static_cast<QWidget*>(CBespecialidades), static_cast<QWidget*>(FGhorarios)})
    w->setEnabled(false);
  BOaceptar->setEnabled(false);
  ArmaGrillaHorario();

  connect(BOcargar, &QPushButton::clicked, this, &FRprofesionales::BOcargar_Click);
  connect(BObuscar, &QPushButton::clicked, this, &FRprofesionales::BObuscar_Click);
  connect(BOaceptar, &QPushButton::clicked, this, &FRprofesionales::BOaceptar_Click);
  connect(BOcancelar, &QPushButton::clicked, this, &FRprofesionales::BOcancelar_Click);
  connect(BOsalir, &QPushButton::clicked, this, &FRprofesionales::BOsalir_Click);
  // Runs on changes made by code as well as by the user, which is why the methods that refill or
  // move this combo block its signals where no reload is wanted.
  connect(CBcentros, &QComboBox::currentIndexChanged, this, [this] { CBcentros_Click(); });
  connect(FGhorarios, &QTableWidget::cellDoubleClicked, this,
          [this](int, int) { FGhorarios_DblClick(); });
  // These fields send their key presses through eventFilter first, which filters characters and
  // turns Enter into a move or a load.
  for (QWidget* w : {static_cast<QWidget*>(TXcodigo), static_cast<QWidget*>(TXlogin),
                     static_cast<QWidget*>(TXrut), static_cast<QWidget*>(TXvrut),
                     static_cast<QWidget*>(TXtratamiento), static_cast<QWidget*>(TXnombre),
                     static_cast<QWidget*>(TXdireccion), static_cast<QWidget*>(TXemail),
                     static_cast<QWidget*>(TXfono), static_cast<QWidget*>(TXcelular),
                     static_cast<QWidget*>(TXrcm), static_cast<QWidget*>(CBespecialidades)})
    w->installEventFilter(this);
}

// Read from the field at each call, not stored: whatever TXcodigo holds is the professional that
// gets loaded and saved, so the field is disabled once a record is loaded.
int FRprofesionales::codigo() const { return ValorEntero(TXcodigo->text()); }
int FRprofesionales::centro() const { return ValorEntero(CBcentros->codigoTexto()); }

// Level 4 opens the user's own record, a higher level may type or search any code, and a lower or
// absent level closes the window. For example, 3 is refused, 4 goes on to ProfesionalDelLogin and
// 5 returns early with the search button enabled.
void FRprofesionales::Form_Load() {
  Sesion& s = sesion();
  std::optional<int> nivel;
  if (!ConReintento(
          [&] {
            AplicaColores(this);
            nivel = ComunesBD::NivelEnFormulario(s.ingreso.gLogin,
                                                 QStringLiteral("FRprofesionales"), s.ingreso.red);
          },
          Transaccion::Ninguna)) {
    Unload();
    return;
  }
  // A login without a permission row is refused like one below the doctor's level.
  if (!nivel || *nivel < 4) {
    plat::Dialogos::mensaje(MensajeSinAutorizacion(), QMessageBox::Ok, QMessageBox::Information);
    Unload();
    return;
  }
  // Both lists must be filled before BOcargar_Click below: it looks the speciality up in one, and
  // the week it shows depends on the centre chosen in the other.
  LlenaCentros();
  LlenaEspecialidades();
  BOaceptar->setEnabled(true);
  BOcancelar->setEnabled(true);
  BOsalir->setEnabled(true);
  BObuscar->setEnabled(*nivel > 4);
  if (*nivel > 4) return;  // the code of any professional of the network is typed

  plat::Filas propio;
  if (!ConReintento([&] { propio = ProfesionalesBD::ProfesionalDelLogin(s.ingreso.gLogin); },
                    Transaccion::Ninguna)) {
    Unload();
    return;
  }
  if (propio.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("No existe una ficha profesional asociada al login de usuario ") +
            s.ingreso.gLogin,
        QMessageBox::Ok, QMessageBox::Information);
    Unload();
    return;
  }
  // BOcargar_Click takes the code from this field, so it is set first. Disabling it keeps a level
  // 4 user on his own record.
  TXcodigo->setText(propio.texto(QStringLiteral("CODIGO_PROFESIONAL")));
  TXcodigo->setEnabled(false);
  BOcargar_Click();
}

void FRprofesionales::LlenaEspecialidades() {
  CBespecialidades->clear();
  const plat::Filas& esp = sesion().catalogos.gRsEspecialidades;
  for (int i = 0; i < esp.size(); ++i)
    CBespecialidades->addItem(esp.texto(i, QStringLiteral("esp_nombre")));
}

// Reached from the hidden button, from Enter in TXcodigo and from Form_Load. The query is limited
// to the session's network, so a code that exists only in another network counts as not found, and
// that closes the window instead of letting the user try again.
void FRprofesionales::BOcargar_Click() {
  plat::Filas f;
  if (!ConReintento(
          [&] { f = ProfesionalesBD::ProfesionalDeLaRed(codigo(), sesion().ingreso.red); },
          Transaccion::Ninguna))
    return;
  if (f.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("No existe la relación usuario versus ficha del profesional "));
    Unload();
    return;
  }
  TXlogin->setEnabled(false);
  auto t = [&](const char* col) { return f.texto(QString::fromLatin1(col)); };
  TXlogin->setText(t("Login"));
  TXtratamiento->setText(t("tratamiento_profesional"));
  TXnombre->setText(t("Nombre_profesional"));
  TXrut->setText(t("Rut_profesional"));
  TXvrut->setText(t("Vrut_profesional"));
  TXdireccion->setText(t("Domicilio_profesional"));
  TXemail->setText(t("Email_profesional"));
  TXfono->setText(t("Fono_profesional"));
  TXcelular->setText(t("Celular_profesional"));
  TXrcm->setText(t("Rcm"));
  const QString especialidad = t("Especialidad");
  int i = CBespecialidades->findText(especialidad);
  if (i < 0 && !especialidad.isEmpty()) {
    // A speciality no longer in the list still belongs to him: keep it selectable.
    CBespecialidades->addItem(especialidad);
    i = CBespecialidades->count() - 1;
  }
  // With an empty speciality that is not in the list, i is still -1: nothing is selected, and
  // BOaceptar_Click refuses to save until one is chosen.
  CBespecialidades->setCurrentIndex(i);
  CHactivo->setChecked(f.valor(QStringLiteral("profesional_activo")).toInt() == 1);

  // Clears the rows of whatever was shown before, since LlenaHorario leaves untouched the days it
  // finds no record for.
  ArmaGrillaHorario();
  LlenaHorario();
  // The window may have been unloaded by the time the week is filled, and then its controls are
  // not enabled again.
  if (descargado()) return;

  // From here the code identifies the record that BOaceptar_Click will update, so it can no longer
  // be edited; the R.U.T. is locked along with it.
  TXcodigo->setEnabled(false);
  TXrut->setEnabled(false);
  TXvrut->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(TXnombre), static_cast<QWidget*>(TXdireccion),
                     static_cast<QWidget*>(TXemail), static_cast<QWidget*>(TXfono),
                     static_cast<QWidget*>(TXcelular), static_cast<QWidget*>(TXrcm),
                     static_cast<QWidget*>(CBespecialidades), static_cast<QWidget*>(FGhorarios)})
    w->setEnabled(true);
}

// Checks the required fields, then saves profile and week in one transaction, and reports the
// outcome after it ends. The telephone, R.U.T., R.C.M. and treatment are not required.
void FRprofesionales::BOaceptar_Click() {
  const bool falta = CBcentros->currentText().isEmpty() || TXnombre->text().trimmed().isEmpty() ||
                     TXdireccion->text().trimmed().isEmpty() ||
                     TXemail->text().trimmed().isEmpty() || TXcelular->text().trimmed().isEmpty() ||
                     CBespecialidades->currentText().isEmpty();
  if (falta) {
    plat::Dialogos::mensaje(QStringLiteral(
        "No se puede grabar, revisa bien que has ingresado toda la información mínima."));
    return;
  }
  // Filled once, outside the transaction, so a repeated attempt writes the same profile values.
  ProfesionalesBD::Perfil p;
  p.codigo = codigo();
  p.tratamiento = TXtratamiento->text();
  p.nombre = TXnombre->text();
  p.rut = ValorEntero(TXrut->text());
  p.vrut = TXvrut->text();
  p.direccion = TXdireccion->text();
  p.email = TXemail->text();
  p.fono = TXfono->text();
  p.celular = TXcelular->text();
  p.rcm = TXrcm->text();
  p.especialidad = CBespecialidades->currentText();
  p.activo = CHactivo->isChecked() ? 1 : 0;

  // Lives outside the lambda so that the reason for stopping survives the transaction and picks
  // the message below.
  enum class Resultado { Grabado, NoExiste, OtroCentro, CorreoEnUso } r = Resultado::Grabado;
  const bool hecho = ConReintento(
      [&] {
        // The lambda may run more than once; without this reset, a reason left by an earlier
        // attempt could be reported after a successful one.
        r = Resultado::Grabado;
        // The lock comes first so that the check for another centre and the writes that follow see
        // no other save of this professional in between.
        if (!ProfesionalesBD::BloqueaProfesionalDeLaRed(p.codigo, sesion().ingreso.red)) {
          r = Resultado::NoExiste;
          return;
        }
        // One centre per professional: a week with hours at a second centre is refused.
        if (semanaConHoras() && ProfesionalesBD::TieneHorarioEnOtroCentro(p.codigo, centro())) {
          r = Resultado::OtroCentro;
          return;
        }
        // State 0 or 2 ends the save before the week is touched; with 1 it goes on to
        // GrabaHorario.
        const int estado = ProfesionalesBD::ActualizaProfesional(p);
        if (estado == 0) {
          r = Resultado::NoExiste;
          return;
        }
        if (estado == 2) {
          r = Resultado::CorreoEnUso;
          return;
        }
        // Last, because it writes days without checking either the professional or his other
        // centres.
        GrabaHorario();
      },
      Transaccion::Una);
  // An attempt that was not completed shows no result message, since r would say nothing reliable
  // about it.
  if (!hecho) return;
  switch (r) {
    case Resultado::Grabado:
      plat::Dialogos::mensaje(QStringLiteral("Grabación exitosa."));
      break;
    case Resultado::NoExiste:
      plat::Dialogos::mensaje(QStringLiteral("No existe un profesional con el código ") +
                              QString::number(p.codigo) +
                              QStringLiteral(" en la red de atención ") + sesion().ingreso.red +
                              QStringLiteral(". No se ha grabado nada."));
      break;
    case Resultado::OtroCentro:
      plat::Dialogos::mensaje(QStringLiteral(
          "El profesional ya tiene horario de atención en otro centro de salud. Vacía ese "
          "horario antes de crear uno en este centro. No se ha grabado nada."));
      break;
    case Resultado::CorreoEnUso:
      plat::Dialogos::mensaje(QStringLiteral("El e-mail ") + p.email +
                              QStringLiteral(" ya pertenece a otro profesional. No se ha "
                                             "grabado nada."));
      break;
  }
}

// The search window loads its choice into this one, which disables TXcodigo. The button then
// follows that field: still enabled if nothing was chosen, disabled once a professional is loaded.
// The window may also have been closed meanwhile, hence the check first.
void FRprofesionales::BObuscar_Click() {
  if (!TXcodigo->isEnabled()) return;  // a professional is already loaded
  AbreFormulario<FRbuscaProfesionales>(QStringLiteral("FRbuscaProfesionales"));
  if (!descargado()) BObuscar->setEnabled(TXcodigo->isEnabled());
}

void FRprofesionales::BOcancelar_Click() { Unload(); }
void FRprofesionales::BOsalir_Click() { Unload(); }

// Leaves an empty week: a heading row and rows 1 to 7 with just the day's name. Column 0 has no
// width, 1 is the day, 2 to 5 are the morning's count, minutes, start and end, and 6 to 9 the same
// for the afternoon. LlenaHorario, semanaConHoras and GrabaHorario use these numbers directly, so
// a change of columns must reach all of them.
void FRprofesionales::ArmaGrillaHorario() {
  FGhorarios->setRows(1);
  FGhorarios->setCols(10);
  FGhorarios->setRows(8);
  for (int c = 0; c < 10; ++c) FGhorarios->setTexto(0, c, QString());
  FGhorarios->setTitulos(
      {QStringLiteral("Día"), QStringLiteral("Consultas"), QStringLiteral("Minutos"),
       QStringLiteral("Desde"), QStringLiteral("Hasta"), QStringLiteral("Consultas"),
       QStringLiteral("Minutos"), QStringLiteral("Desde"), QStringLiteral("Hasta")});
  const int anchos[10] = {0, 1300, 1300, 1100, 900, 900, 1300, 1100, 900, 900};
  for (int c = 0; c < 10; ++c) FGhorarios->setColWidth(c, anchos[c]);
  for (int f = 1; f <= 7; ++f) {
    for (int c = 1; c < 10; ++c) FGhorarios->setTexto(f, c, QString());
    // Row f takes day f - 1 of the list, so row 1 holds the entry at index 0; LlenaHorario applies
    // the reverse, index + 1.
    FGhorarios->setTexto(f, 1, DiasDeLaSemana()[f - 1]);
  }
}

void FRprofesionales::LlenaCentros() {
  plat::Filas f;
  if (!ConReintento([&] { f = ProfesionalesBD::CentrosDeLaRed(sesion().ingreso.red); },
                    Transaccion::Ninguna))
    return;
  {
    // A combo selects its first item by itself when one is added to an empty list, which would
    // load a week halfway through the filling.
    const QSignalBlocker bloqueo(CBcentros);
    CBcentros->clear();
    for (int i = 0; i < f.size(); ++i)
      CBcentros->agrega(f.texto(i, QStringLiteral("nombre_centro")),
                        f.valor(i, QStringLiteral("codigo_centro")));
    // Back to no selection, so that setCurrentIndex(0) below is a real change. If the index were
    // already 0, no signal would be sent and no week loaded.
    CBcentros->setCurrentIndex(-1);
  }
  if (f.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("La red de atención no tiene centros de salud asociados."));
    return;
  }
  CBcentros->setCurrentIndex(0);  // its change loads the week
}

void FRprofesionales::CBcentros_Click() {
  // A week belongs to its centre: the previous centre's days are not carried over.
  ArmaGrillaHorario();
  // The week comes from the database again, so edits made in the grid for the previous centre and
  // not yet saved are gone.
  LlenaHorario();
}

// Writes the stored days over a grid that the caller has just emptied with ArmaGrillaHorario. When
// the professional has no hours anywhere, or the query fails, the blank week stays as it is.
void FRprofesionales::LlenaHorario() {
  const int cod = codigo();
  plat::Filas centros, dias;
  if (!ConReintento([&] { centros = ProfesionalesBD::CentrosConHorario(cod); },
                    Transaccion::Ninguna))
    return;
  if (centros.vacia()) return;
  if (centros.size() > 1) avisaVariosCentros(centros);
  // Read only now, because avisaVariosCentros may have moved the combo to another centre.
  const int cen = centro();
  if (!ConReintento([&] { dias = ProfesionalesBD::HorarioEnCentro(cod, cen); },
                    Transaccion::Ninguna))
    return;
  auto hora = [](const QVariant& v) { return FormatoHora(v); };
  for (int i = 0; i < dias.size(); ++i) {
    const QString dia = dias.texto(i, QStringLiteral("dia_atencion"));
    // A day name that is not in the list gives -1 + 1 = 0, the heading row, and is skipped; index
    // 2 gives row 3.
    const int fila = DiasDeLaSemana().indexOf(dia) + 1;
    if (fila < 1) continue;
    FGhorarios->setTexto(fila, 1, dia);
    FGhorarios->setTexto(fila, 2, dias.texto(i, QStringLiteral("AMCANTIDAD_ATENCIONES")));
    FGhorarios->setTexto(fila, 3, dias.texto(i, QStringLiteral("AMDURACION_ATENCION")));
    FGhorarios->setTexto(fila, 4, hora(dias.valor(i, QStringLiteral("AMDESDE"))));
    FGhorarios->setTexto(fila, 5, hora(dias.valor(i, QStringLiteral("AMHASTA"))));
    FGhorarios->setTexto(fila, 6, dias.texto(i, QStringLiteral("PMCANTIDAD_ATENCIONES")));
    FGhorarios->setTexto(fila, 7, dias.texto(i, QStringLiteral("PMDURACION_ATENCION")));
    FGhorarios->setTexto(fila, 8, hora(dias.valor(i, QStringLiteral("PMDESDE"))));
    FGhorarios->setTexto(fila, 9, hora(dias.valor(i, QStringLiteral("PMHASTA"))));
  }
}

// Only one centre's week can be kept (a save at a second centre is refused): the user is told
// which centres hold one, and the week shown is the chosen centre's, or the first of those
// centres when the chosen one holds none, so what is shown is what a save would write.
void FRprofesionales::avisaVariosCentros(const plat::Filas& centros) {
  // Gives the combo position of a centre code, or -1. The centres with hours are not filtered by
  // network, so one of them may be absent from this list.
  auto enLaLista = [this](int codigoCentro) {
    for (int i = 0; i < CBcentros->count(); ++i)
      if (CBcentros->codigo(i).toInt() == codigoCentro) return i;
    return -1;
  };
  QStringList nombres;
  QString mostrado;
  // A position in centros, not in the combo: the first centre with hours that the user can also
  // select.
  int primero = -1;
  for (int i = 0; i < centros.size(); ++i) {
    const QString nombre = centros.texto(i, QStringLiteral("nombre_centro"));
    const int c = centros.valor(i, QStringLiteral("codigo_centro")).toInt();
    nombres << nombre;
    if (c == centro()) mostrado = nombre;
    if (primero < 0 && enLaLista(c) >= 0) primero = i;
  }
  // Say the combo shows centre 5 and the hours are at 8 and 9, with only 9 in the list: mostrado
  // is empty, primero is 1, and the combo moves to 9. If neither is listed, the combo stays put
  // and the message names no centre as shown.
  if (mostrado.isEmpty() && primero >= 0) {
    {
      // Otherwise the change would run CBcentros_Click and, through it, a second LlenaHorario
      // inside the one in progress, showing this message twice. The grid is therefore cleared by
      // hand below.
      const QSignalBlocker bloqueo(CBcentros);
      CBcentros->setCurrentIndex(
          enLaLista(centros.valor(primero, QStringLiteral("codigo_centro")).toInt()));
    }
    ArmaGrillaHorario();
    mostrado = nombres.at(primero);
  }
  QString texto = QStringLiteral(
                      "Se ha encontrado más de un centro de salud asociado a su código de "
                      "profesional: ") +
                  nombres.join(QStringLiteral(", ")) + QLatin1Char('.');
  if (!mostrado.isEmpty())
    texto += QStringLiteral(" Se muestra el horario de ") + mostrado + QLatin1Char('.');
  plat::Dialogos::mensaje(texto);
}

// Only the two counts decide, the same test GrabaHorario uses to keep or delete a day. A week with
// times but no attentions counts as empty, so it can be saved even when another centre has hours.
bool FRprofesionales::semanaConHoras() const {
  for (int f = 1; f <= 7 && f < FGhorarios->Rows(); ++f)
    if (ValorEntero(FGhorarios->texto(f, 2)) > 0 || ValorEntero(FGhorarios->texto(f, 6)) > 0)
      return true;
  return false;
}

// Brings the stored week of the chosen centre in line with the grid, day by day. It relies on
// BOaceptar_Click having locked the professional and ruled out hours at another centre.
void FRprofesionales::GrabaHorario() {
  const int cod = codigo();
  const int cen = centro();
  ConReintento(
      [&] {
        for (int f = 1; f <= 7 && f < FGhorarios->Rows(); ++f) {
          ProfesionalesBD::Dia d;
          d.dia = FGhorarios->texto(f, 1);
          // A row whose first cell is not a known day is neither written nor deleted.
          if (!DiasDeLaSemana().contains(d.dia)) continue;
          d.amCantidad = ValorEntero(FGhorarios->texto(f, 2));
          d.amDuracion = ValorEntero(FGhorarios->texto(f, 3));
          // Times pass through FormatoHora on the way in and on the way out, so grid and database
          // exchange one format.
          d.amDesde = FormatoHora(FGhorarios->texto(f, 4));
          d.amHasta = FormatoHora(FGhorarios->texto(f, 5));
          d.pmCantidad = ValorEntero(FGhorarios->texto(f, 6));
          d.pmDuracion = ValorEntero(FGhorarios->texto(f, 7));
          d.pmDesde = FormatoHora(FGhorarios->texto(f, 8));
          d.pmHasta = FormatoHora(FGhorarios->texto(f, 9));
          // A day without attentions in either shift is emptied, not kept as it was.
          if (d.amCantidad > 0 || d.pmCantidad > 0)
            ProfesionalesBD::GrabaDia(cod, cen, d);
          else
            ProfesionalesBD::BorraDia(cod, cen, d.dia);
        }
      },
      Transaccion::Una);
}

// Opens the day editor on the current row; the heading row and a disabled grid are ignored. The
// editor is given the grid itself, and a later save reads the week from there.
void FRprofesionales::FGhorarios_DblClick() {
  const int fila = FGhorarios->Row();
  if (fila < 1 || !FGhorarios->isEnabled()) return;
  auto* dia = plat::Ventanas::de<FRdia>();
  dia->editaDia(FGhorarios, fila);
  plat::Ventanas::muestraModal(dia);
  FGhorarios->setEnabled(true);
}

// Returning true swallows the key, and false hands it to the field without consulting the base
// class. Each branch covers one field or pair, and the last gives the remaining fields Enter as a
// move to the next control.
bool FRprofesionales::eventFilter(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress) return plat::Ventana::eventFilter(o, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const QString t = k->text();
  // Arrows and function keys carry no text; c is then null, and the character checks below skip
  // them by testing t first.
  const QChar c = t.isEmpty() ? QChar() : t.at(0);
  const bool retroceso = k->key() == Qt::Key_Backspace || c == QChar(8);
  if (o == TXcodigo) {
    if (esEnter(k->key())) {
      // Enter is swallowed even when the code is 0, so an empty field starts no query.
      if (codigo() != 0) BOcargar_Click();
      return true;
    }
  } else if (o == TXlogin) {
    // Deleting keys have to leave before the character test, since Backspace and Delete can carry
    // a control character as text and would be rejected as symbols.
    if (retroceso || c == QChar(127) || k->key() == Qt::Key_Delete) return false;
    const bool valido = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    if (esEnter(k->key()) || (!t.isEmpty() && !valido)) {
      plat::Dialogos::mensaje(
          QStringLiteral("Solo letras minúsculas y números, sin símbolos espéciales !!"));
      return true;
    }
  } else if (o == TXrut || o == TXvrut) {
    if (esEnter(k->key())) {
      PasaAlSiguienteControl(this);
      return true;
    }
    if (retroceso) return false;
    // The check digit of a R.U.T. can be K, so that field takes one letter: k passes in TXvrut and
    // is swallowed in TXrut.
    const QString validos =
        o == TXrut ? QStringLiteral("0123456789") : QStringLiteral("0123456789Kk");
    if (!t.isEmpty() && !validos.contains(c)) return true;
  } else if (esEnter(k->key())) {
    PasaAlSiguienteControl(this);
    return true;
  }
  return plat::Ventana::eventFilter(o, e);
}

}  // namespace tv
