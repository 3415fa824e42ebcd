// The patient's coded data: catalogue lists with their codes, chosen and read by code.
#include <QKeyEvent>
#include <QMap>

#include "comunes/Conexion.h"
#include "comunes/EnterComoTab.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "platform/dialogs/Dialogos.h"
#include "record/FRfichaMedica2024.h"
#include "record/FichaMedicaBD.h"

namespace tv {

// Fills the record's combos and finds their items again by code. Catalogue rows are kept in the
// session under the name of their code column, so a combo is filled from there and the database is
// read only for a list not yet kept. Payment forms are different: they depend on a doctor's login
// and are read again at each fill. The same combos take their keys through one handler, which
// moves on at Enter and filters typing in the blood types.
QVariant FRfichaMedica2024::CodigoElegido(const plat::ComboCodigo* combo) {
  return combo->codigo();
}

// Compares codes as numbers, after NumeroInicial, and stops at the first match. When none matches
// it returns false and leaves the current choice alone, so each caller decides what to fall back
// to.
bool FRfichaMedica2024::SeleccionaPorCodigo(plat::ComboCodigo* combo, qint64 codigo) {
  for (int i = 0; i < combo->count(); ++i)
    if (NumeroInicial(combo->codigo(i).toString()) == codigo) {
      combo->setCurrentIndex(i);
      return true;
    }
  return false;
}

// Compares the exact text, so "01" does not find "1" here.
bool FRfichaMedica2024::SeleccionaPorCodigoTexto(plat::ComboCodigo* combo, const QString& codigo) {
  for (int i = 0; i < combo->count(); ++i)
    if (combo->codigo(i).toString() == codigo) {
      combo->setCurrentIndex(i);
      return true;
    }
  return false;
}

QMap<QString, plat::Filas>& FRfichaMedica2024::GuardadosDeSesion() {
  Sesion::Catalogos& c = sesion().catalogos;
  const plat::AjustesConexion& a = plat::BaseDeDatos::ajustes();
  const Sesion& s = sesion();
  // The line break keeps neighbouring values apart: without it, "ab" with "c" and "a" with "bc"
  // would give the same key.
  const QString ahora =
      QStringList{a.servidor, QString::number(a.puerto), a.base, s.ingreso.gLogin, s.ingreso.red}
          .join(QLatin1Char('\n'));
  // Lists read under another server, port, database, login or network are dropped here, before a
  // caller can get them.
  if (ahora != c.guardadosDe) {
    c.guardados.clear();
    c.guardadosDe = ahora;
  }
  return c.guardados;
}

// The pointer returned leads into the session's map and lasts only until that map is cleared. A
// failed read gives nullptr and stores nothing, so the next call tries again; an empty result is
// stored like any other.
const plat::Filas* FRfichaMedica2024::CatalogoDeSesion(const QString& clave,
                                                       plat::Filas (*lectura)()) {
  // The coded lists change only through the installer, never while the program runs: each is
  // read once per session, and a second record (or a second window) reads none of them again.
  QMap<QString, plat::Filas>& guardados = GuardadosDeSesion();
  const auto i = guardados.constFind(clave);
  if (i != guardados.constEnd()) return &*i;
  plat::Filas f;
  if (!ConReintento([&] { f = lectura(); }, Transaccion::Ninguna)) return nullptr;
  return &*guardados.insert(clave, f);
}

// Builds the statements for the lists the session lacks. Each key must equal the code column its
// Llena method passes to llenaUnaVez, or a list already kept would be asked for again.
std::vector<plat::Sentencia> FRfichaMedica2024::CatalogosSinLeer() {
  // Keyed as the combos below keep them.
  using C = FichaMedicaBD::Catalogo;
  const std::pair<const char*, C> catalogos[] = {
      {"codigo_orientacion_sexual", C::OrientacionSexual},
      {"codigo_ecivil", C::EstadoCivil},
      {"reg_numero", C::Regiones},
      {"codigo_tabaco", C::Tabaco},
      {"codigo_oh", C::OH}};
  std::vector<plat::Sentencia> r;
  for (const auto& [clave, catalogo] : catalogos)
    if (!GuardadosDeSesion().contains(QLatin1String(clave)))
      r.push_back(FichaMedicaBD::CatalogoSql(catalogo));
  return r;
}

// The argument codigo is both the column holding the code and the key in the session. A combo that
// has items is left as it is, which keeps the user's choice; after a failed read it stays empty
// and a later call fills it.
void FRfichaMedica2024::llenaUnaVez(plat::ComboCodigo* combo, plat::Filas (*lectura)(),
                                    const QString& nombre, const QString& codigo,
                                    bool posicionaGemelo) {
  Q_UNUSED(posicionaGemelo);  // one combo holds names and codes: both stand on the same item
  if (combo->count() > 0) return;
  const plat::Filas* leidas = CatalogoDeSesion(codigo, lectura);
  if (!leidas) return;
  const plat::Filas f = *leidas;
  combo->clear();
  for (const QSqlRecord& r : f) combo->agrega(r.value(nombre).toString(), r.value(codigo));
  if (!f.vacia()) combo->setCurrentIndex(0);
}

void FRfichaMedica2024::LlenaOrientacionSexual() {
  llenaUnaVez(COsexo, &FichaMedicaBD::OrientacionSexual,
              QStringLiteral("nombre_orientacion_sexual"),
              QStringLiteral("codigo_orientacion_sexual"), false);
}

void FRfichaMedica2024::LlenaEstadoCivil() {
  llenaUnaVez(COeCivil, &FichaMedicaBD::EstadoCivil, QStringLiteral("nombre_ecivil"),
              QStringLiteral("codigo_ecivil"), false);
}

void FRfichaMedica2024::LlenaRegiones() {
  llenaUnaVez(COregiones, &FichaMedicaBD::Regiones, QStringLiteral("reg_nombre"),
              QStringLiteral("reg_numero"), true);
}

void FRfichaMedica2024::LlenaTabaco() {
  llenaUnaVez(COtabaco, &FichaMedicaBD::Tabaco, QStringLiteral("cantidad_tabaco"),
              QStringLiteral("codigo_tabaco"), false);
}

void FRfichaMedica2024::LlenaOH() {
  llenaUnaVez(COoh, &FichaMedicaBD::OH, QStringLiteral("nivel_oh"), QStringLiteral("codigo_oh"),
              false);
}

// These rows are already in the session, so nothing is read here. The items carry text without a
// code, which is why the save takes the blood type from the current text.
void FRfichaMedica2024::LlenaTiposDeSangre() {
  if (COtiposDeSangre->count() > 0) return;
  COtiposDeSangre->clear();
  const plat::Filas& f = sesion().catalogos.gRsTiposDeSangre;
  for (const QSqlRecord& r : f)
    COtiposDeSangre->addItem(r.value(QStringLiteral("tipo_de_sangre")).toString());
  if (!f.vacia()) COtiposDeSangre->setCurrentIndex(0);
}

void FRfichaMedica2024::LlenaPrevisiones2(const QString& login) {
  plat::Filas f;
  if (!ConReintento([&] { f = FichaMedicaBD::Previsiones(sesion().ingreso.gLogin, login); },
                    Transaccion::Ninguna))
    return;
  // Cleared only after the read succeeded: a failure leaves the earlier list and its choice
  // standing.
  COprevisiones->clear();
  for (const QSqlRecord& r : f)
    COprevisiones->agrega(r.value(QStringLiteral("nombre_prevision")).toString(),
                          r.value(QStringLiteral("CODIGO_PREVISION")));
  COprevisiones->setCurrentIndex(COprevisiones->count() > 0 ? 0 : -1);
}

void FRfichaMedica2024::LlenaPrevisionPaciente(qint64 codigo, const QString& login) {
  LlenaPrevisiones2(login);
  if (COprevisiones->count() > 0) COprevisiones->setCurrentIndex(0);
  // A code below 1 counts as none given, and the first payment form stays chosen.
  if (codigo < 1) return;
  if (SeleccionaPorCodigo(COprevisiones, codigo)) return;
  // With codes 3 and 5 in the list, a stored 7 ends here with no choice, and GrabaFichaPaciente
  // then refuses to save until one is picked.
  COprevisiones->setCurrentIndex(-1);
  plat::Dialogos::mensaje(QStringLiteral("El código de previsión ") + QString::number(codigo) +
                          QStringLiteral(", no fue posible encontrarlo. Informa a soporte.") +
                          kCampoVacio);
}

void FRfichaMedica2024::HeredaPrevisionListaDeEspera(qint64 codigo) {
  if (COprevisiones->count() == 0) return;
  // Unlike LlenaPrevisionPaciente, an unknown code falls back to the first item without a message.
  if (!SeleccionaPorCodigo(COprevisiones, codigo)) COprevisiones->setCurrentIndex(0);
}

void FRfichaMedica2024::COprevisiones_GotFocus() {
  if (LBlogin_paciente->text().isEmpty())
    ConReintento([this] { AsignaPrimerMedico(); }, Transaccion::Ninguna);
  // Taken before the refill, which empties the combo and would lose the choice. If 5 was chosen,
  // the refill moves to the first item and the search below returns to 5.
  const qint64 codigo = NumeroInicial(CodigoElegido(COprevisiones).toString());
  const QString login = LBlogin_paciente->text();
  // Moving into the list must not end the program over an unsaved consultation: a form the
  // first doctor does not offer falls back to his first one, and the user is told.
  LlenaPrevisiones2(login);
  if (COprevisiones->count() > 0) COprevisiones->setCurrentIndex(0);
  if (codigo >= 1 && !SeleccionaPorCodigo(COprevisiones, codigo))
    plat::Dialogos::mensaje(QStringLiteral("El código de previsión ") + QString::number(codigo) +
                            QStringLiteral(" no está entre las formas de pago de ") + login +
                            QStringLiteral("; se eligió la primera de su lista."));
}

// Returns true for a key dealt with or refused here, and false to let it go on.
bool FRfichaMedica2024::teclaEnCombo(QObject* o, QKeyEvent* k) {
  const bool combo = o == COsexo || o == COeCivil || o == COregiones || o == COtabaco ||
                     o == COoh || o == COprevisiones || o == COtiposDeSangre;
  if (!combo) return false;
  if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
    PasaAlSiguienteControl(this);
    return true;
  }
  if (o == COtiposDeSangre) {
    const QString t = k->text();
    // Only the first character is tested; keys without text, such as the arrows, pass.
    if (!t.isEmpty() && !CaracteresValidos_.contains(t.at(0))) return true;
  }
  return false;
}

}  // namespace tv
