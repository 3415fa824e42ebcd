// Issuing a document of the set: the checks, its items stored in set_paciente with their
// record-log rows, its text, and the hand-over to the printable sheet.
#include <iterator>

#include "comunes/AbreFormulario.h"
#include "comunes/Conexion.h"
#include "comunes/LogFicha.h"
#include "comunes/Sesion.h"
#include "comunes/ValorNumerico.h"
#include "documents/DocumentosBD.h"
#include "documents/PanelDocumentos.h"
#include "platform/dialogs/Dialogos.h"
#include "record/FRfichaMedica2024.h"

namespace tv {
namespace {

// The line end of the printed texts, the same that lineasDe gives, so a text joined from fixed
// parts and boxes has a single kind of line end.
const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");
const QString kSI = QStringLiteral("SI");

// By the index of the print button: the kind stored and the kind the sheet is handed.
const char* const kTipos[] = {
    "Orden de Examen",    "Orden de ECG",      "Orden de Cirugia",      "Receta",
    "Citacion a Control", "Costos de Cirugia", "Orden para Evaluacion", "Detalles de Cirugia"};
// Parallel to kTipos and equally long: index 2 is stored as "Orden de Cirugia" and handed over as
// "Orden cirugia". The stored names also select the branch in ItemsDocumentoSET, so changing one
// means changing it there too.
const char* const kTiposHoja[] = {"Examenes", "ECG",         "Orden cirugia", "Receta",
                                  "Control",  "Presupuesto", "Imagenologia",  "Detalle cirugia"};

QString fechaTexto(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

void aviso(const QString& texto) { plat::Dialogos::mensaje(texto); }

// Row 0 is the header, so a grid without exams gives false.
bool hayMarcados(const plat::FlexGrid* g) {
  for (int r = 1; r < g->Rows(); ++r)
    if (g->texto(r, 2) == kSI) return true;
  return false;
}

}  // namespace

// A set started with "Hoy" on 10-05-2024 over a consultation held at 09:30 gets the key 10-05-2024
// 09:30, whatever time the label shows. Storing and comparing both use this key, so an issue is
// found again only under the same date and time.
QDateTime PanelDocumentos::ClaveDocumentoSET() const {
  return QDateTime(fechaSET_, ficha_.ConsultaActual().time());
}

// A line counts when its three lists are all chosen, or when it has a free text. Medicine and
// posology without a deadline are not enough by themselves, but a free text makes the line count
// whatever its lists hold.
bool PanelDocumentos::LineaRecetaCompleta(int k) const {
  const bool codificada = !CBmedSET[k]->currentText().isEmpty() &&
                          !CBposologiaSET[k]->currentText().isEmpty() &&
                          !CBplazoSET[k]->currentText().isEmpty();
  return codificada || !TXglosaRecetaSET[k]->text().isEmpty();
}

// Builds the items from the controls and writes nothing, so the same result serves to see whether
// there is anything to store, to compare with the last issue and to store it. The order of the
// items matters to EmitidoSinCambios. A kind that is not known gives no items.
QVector<ItemDocumentoSET> PanelDocumentos::ItemsDocumentoSET(const QString& tipo,
                                                             plat::FlexGrid* grilla) const {
  QVector<ItemDocumentoSET> r;
  const QString graba = QStringLiteral("GRABA ") + tipo;
  const QString blanco = QStringLiteral(" ");
  if (tipo == QLatin1String("Orden de Examen") || tipo == QLatin1String("Orden para Evaluacion")) {
    // A grid not yet laid out has no SI/NO column to read.
    if (grilla->Cols() < 3) return r;
    // The imaging observations apply to the whole order and are repeated in each of its items;
    // exams have none and carry a dot.
    const QString glosa =
        tipo == QLatin1String("Orden de Examen") ? QStringLiteral(".") : lineasDe(TXobsEvalSET);
    for (int f = 1; f < grilla->Rows(); ++f)
      if (grilla->texto(f, 2) == kSI)
        r.append({grilla->texto(f, 1), kSI, glosa, graba + blanco + grilla->texto(f, 1)});
  } else if (tipo == QLatin1String("Orden de ECG")) {
    if (CHecgSET->isChecked())
      r.append({QStringLiteral("Orden de ECG"), kSI, lineasDe(TXglosaECG), graba});
  } else if (tipo == QLatin1String("Orden de Cirugia")) {
    // The surgery alone decides whether there is an item. The clinic, the date and the hour are
    // not fields of it; they are kept only through the document's text.
    const QString cirugia = CBcirugiaSET->currentText();
    if (!cirugia.isEmpty())
      r.append({cirugia, TXayunoSET->text(), lineasDe(TXindCirSET), graba + blanco + cirugia});
  } else if (tipo == QLatin1String("Receta")) {
    for (int k = 0; k < CBmedSET.size(); ++k) {
      if (!LineaRecetaCompleta(k)) continue;
      const QString med = CBmedSET[k]->currentText();
      const QString pos = CBposologiaSET[k]->currentText();
      const QString plazo = CBplazoSET[k]->currentText();
      // Joined only when both parts exist: "cada 8 horas" and "7 días" give "cada 8 horas / 7
      // días". A free-text line with just one of them keeps an empty value here.
      const QString aclaracion =
          !pos.isEmpty() && !plazo.isEmpty() ? pos + QStringLiteral(" / ") + plazo : QString();
      r.append({med, aclaracion, TXglosaRecetaSET[k]->text(), graba + blanco + med});
    }
  } else if (tipo == QLatin1String("Citacion a Control")) {
    if (CHcontrolSET->isChecked())
      r.append({QStringLiteral("Control"), fechaTexto(TXfechaControlSET->date()),
                lineasDe(TXcontrolSET), graba + QStringLiteral("CONTROL")});
  } else if (tipo == QLatin1String("Costos de Cirugia") ||
             tipo == QLatin1String("Datos Bancarios") ||
             tipo == QLatin1String("Detalles de Cirugia")) {
    // Rows without a name in column 1 are passed over.
    for (int f = 1; f < grilla->Rows(); ++f)
      if (!grilla->texto(f, 1).isEmpty())
        r.append({grilla->texto(f, 1), grilla->texto(f, 2), QStringLiteral("."),
                  graba + blanco + grilla->texto(f, 1)});
  }
  return r;
}

bool PanelDocumentos::GrabaDocumentoSET(const QString& tipo, plat::FlexGrid* grilla, int emision,
                                        const QString& texto) {
  // Each item is its own row, also two lines of one document under the same name (two free
  // texts of a prescription): the history keeps every line that was issued.
  const QVector<ItemDocumentoSET> items = ItemsDocumentoSET(tipo, grilla);
  // Nothing to store counts as success, so false is left to mean that the database refused.
  if (items.isEmpty()) return true;
  // Taken once before writing, so all the rows of the kind carry the same record, key and user.
  const qint64 ficha = ficha_.NumeroFicha();
  const QDateTime clave = ClaveDocumentoSET();
  const QString login = sesion().ingreso.gLogin;
  return ConReintento(
      [&] {
        for (const ItemDocumentoSET& it : items) {
          DocumentosBD::GrabaItem(ficha, clave, login, tipo, it.nombre, it.aclaracion, it.glosa,
                                  emision, texto);
          GrabaLogFicha(it.accion);
        }
      },
      Transaccion::Una);
}

// The grid goes along because ItemsDocumentoSET needs it for the list-like kinds. Kinds 1 to 4
// read their own controls, so they get FGvacia merely to fill the place. An index out of range
// gives an empty list, and the callers' loops then do nothing.
QList<QPair<QString, plat::FlexGrid*>> PanelDocumentos::TiposDocumentoSET(int i) const {
  switch (i) {
    case 0:
      return {{QStringLiteral("Orden de Examen"), FGexaSET}};
    case 5:
      return {{QStringLiteral("Costos de Cirugia"), FGccSET},
              {QStringLiteral("Datos Bancarios"), FGcuentaSET}};
    case 6:
      return {{QStringLiteral("Orden para Evaluacion"), FGevalSET}};
    case 7:
      return {{QStringLiteral("Detalles de Cirugia"), FGcirugiaSET}};
    default:
      break;
  }
  if (i < 0 || i >= int(std::size(kTipos))) return {};
  return {{QString::fromUtf8(kTipos[i]), FGvacia}};
}

// Every kind of the document must match, so a change in the bank data makes the whole budget count
// as changed. Rows are compared by position, which relies on UltimaEmision giving them in the
// order ItemsDocumentoSET builds them. The full text is compared too: moving the date of a surgery
// changes no item but does change the text.
bool PanelDocumentos::EmitidoSinCambios(int i, const QString& texto) const {
  const qint64 ficha = ficha_.NumeroFicha();
  const QDateTime clave = ClaveDocumentoSET();
  const QString login = sesion().ingreso.gLogin;
  for (const auto& [tipo, grilla] : TiposDocumentoSET(i)) {
    const QVector<ItemDocumentoSET> items = ItemsDocumentoSET(tipo, grilla);
    const plat::Filas ultima = DocumentosBD::UltimaEmision(ficha, clave, login, tipo);
    // Two stored exams against three marked ones end here without comparing names. A kind with no
    // items and no earlier issue passes as 0 against 0.
    if (ultima.size() != items.size()) return false;
    for (int k = 0; k < items.size(); ++k)
      if (ultima.texto(k, QStringLiteral("set_nombre")) != items[k].nombre ||
          ultima.texto(k, QStringLiteral("set_aclaracion")) != items[k].aclaracion ||
          ultima.texto(k, QStringLiteral("set_glosa")) != items[k].glosa ||
          ultima.texto(k, QStringLiteral("set_texto")) != texto)
        return false;
  }
  return true;
}

bool PanelDocumentos::EmiteDocumentoSET(int i, const QString& texto, bool soloSiCambio) {
  bool algo = false;
  // Looks for at least one item before anything else, so an empty page uses up no issue number and
  // is reported as success.
  for (const auto& [tipo, grilla] : TiposDocumentoSET(i))
    algo = algo || !ItemsDocumentoSET(tipo, grilla).isEmpty();
  if (!algo) return true;
  return ConReintento(
      [&] {
        // Leaves only the block, with nothing written; the method still returns what ConReintento
        // reports. Being inside the transaction, the comparison and the store work as one step.
        if (soloSiCambio && EmitidoSinCambios(i, texto)) return;
        // One number for the whole document: the costs and the bank data of a budget are stored as
        // two kinds but under the same issue.
        const int emision = DocumentosBD::NuevaEmision();
        for (const auto& [tipo, grilla] : TiposDocumentoSET(i))
          GrabaDocumentoSET(tipo, grilla, emision, texto);
      },
      Transaccion::Una);
}

// Eight indices give the nine kinds, because the budget holds two. RequisitoDocumentoSET is not
// asked here, so the save also keeps what could not yet be printed, such as a surgery chosen
// without a clinic.
void PanelDocumentos::GrabaDocumentosDeLaConsulta() {
  // Every kind, in the order the save has always stored them, each document kept with the
  // text it would print; a document issued as it now stands is not stored a second time.
  for (int i = 0; i < int(std::size(kTipos)); ++i) EmiteDocumentoSET(i, TextoDocumentoSET(i), true);
}

// Decides only whether the page may be printed, and asks for more than ItemsDocumentoSET does. The
// first failing test gives the message, and an index without a case passes.
QString PanelDocumentos::RequisitoDocumentoSET(int i) const {
  switch (i) {
    case 0:
      if (!hayMarcados(FGexaSET))
        return QStringLiteral(
            "Debe seleccionar al menos un exámen para imprimir la Orden de exámenes !");
      break;
    case 1:
      if (!CHecgSET->isChecked())
        return QStringLiteral("Debe activar la casilla de verificación del ECG para imprimir !");
      break;
    case 2:
      // One message covers the four fields; the date and the hour are not tested, as their editors
      // always hold a value.
      if (CBcirugiaSET->currentText().isEmpty() || CBclinicaSET->currentText().isEmpty() ||
          TXayunoSET->text().isEmpty() || lineasDe(TXindCirSET).isEmpty())
        return QStringLiteral("Faltan campos para poder imprimir la Orden de Cirugía !");
      break;
    case 3: {
      bool alguna = false;
      for (int k = 0; k < CBmedSET.size(); ++k) alguna = alguna || LineaRecetaCompleta(k);
      if (!alguna) return QStringLiteral("Revise medicamento, posología y plazo de consumo. !");
      break;
    }
    case 4:
      if (!CHcontrolSET->isChecked() || lineasDe(TXcontrolSET).isEmpty())
        return QStringLiteral(
            "Revise Texto del Control y asegúrese de que está activada la casilla de "
            "verificación !");
      break;
    case 5:
      // Goes by the total last computed and not by the grid, so that figure has to be kept up to
      // date whenever the costs change.
      if (CostoTotalCirugia <= 0)
        return QStringLiteral(
            "Los costos de cirugía son $0 !. Usted debe completar los Parámetros del SET");
      break;
    case 6:
      if (!hayMarcados(FGevalSET))
        return QStringLiteral("No ha seleccionado exámen de evaluación !");
      break;
    case 7: {
      // The row count is tested first, so row 1 is not read in a grid with only its header. Just
      // the first and the last detail rows must have a value; with a single one, both tests look
      // at row 1.
      const int ultima = FGcirugiaSET->Rows() - 1;
      if (ultima < 1 || FGcirugiaSET->texto(1, 2).isEmpty() ||
          FGcirugiaSET->texto(ultima, 2).isEmpty())
        return QStringLiteral(
            "El detalle de Cirugía está vacio o mal definido !. Usted debe completar los "
            "parámetros del SET");
      break;
    }
    default:
      break;
  }
  return {};
}

// The text is made anew from the controls each time and is both stored and printed.
// EmitidoSinCambios compares it whole, so changing a label or a space here makes documents already
// issued count as changed at the next save.
QString PanelDocumentos::TextoDocumentoSET(int i) const {
  QString t;
  switch (i) {
    case 0:
      for (int r = 1; r < FGexaSET->Rows(); ++r)
        if (FGexaSET->texto(r, 2) == kSI) t += FGexaSET->texto(r, 1) + kCrLf;
      break;
    case 1:
      t = kCrLf + QStringLiteral("Electrocardiograma") + kCrLf + kCrLf + lineasDe(TXglosaECG) +
          kCrLf;
      break;
    case 2:
      // The hour is written without a leading zero: 08:30 in the editor prints as 8:30.
      t = kCrLf + QStringLiteral("Hospitalización en : ") + CBclinicaSET->currentText() + kCrLf +
          QStringLiteral("Fecha  de  Cirugía : ") + fechaTexto(TXfechaCirugiaSET->date()) + kCrLf +
          QStringLiteral("Hora   de  Cirugía : ") +
          TXhoraCirugiaSET->time().toString(QStringLiteral("H:mm")) + kCrLf +
          QStringLiteral("Cirugía Planificada: ") + CBcirugiaSET->currentText() + kCrLf +
          QStringLiteral("             Ayuno : ") + TXayunoSET->text() + kCrLf +
          QStringLiteral("Indicaciones Generales: ") + kCrLf + lineasDe(TXindCirSET);
      break;
    case 3:
      for (int k = 0; k < CBmedSET.size(); ++k) {
        if (!LineaRecetaCompleta(k)) continue;
        // Medicine "X" with "cada 8 horas" and "7 días" prints "X" and, below it, "cada 8 horas, 7
        // días.". A line without a medicine prints its free text alone, and that text is followed
        // by an empty line.
        if (!CBmedSET[k]->currentText().isEmpty())
          t += CBmedSET[k]->currentText() + kCrLf + CBposologiaSET[k]->currentText() +
               QStringLiteral(", ") + CBplazoSET[k]->currentText() + QStringLiteral(".") + kCrLf;
        if (!TXglosaRecetaSET[k]->text().isEmpty())
          t += TXglosaRecetaSET[k]->text() + kCrLf + kCrLf;
      }
      break;
    case 4:
      t = kCrLf + QStringLiteral("Fecha de Control: ") + fechaTexto(TXfechaControlSET->date()) +
          kCrLf + kCrLf + QStringLiteral("Citación a Control") + kCrLf + kCrLf +
          lineasDe(TXcontrolSET) + kCrLf;
      break;
    case 5:
      for (int r = 1; r < FGccSET->Rows(); ++r)
        t += FGccSET->texto(r, 1) + kTab + kTab + FGccSET->texto(r, 2) + kCrLf;
      t += kCrLf;
      // The check box decides only about the printed text; the items stored as "Datos Bancarios"
      // do not depend on it. Of each bank row, only the value in column 2 is printed.
      if (CHbancariosSET->isChecked())
        for (int r = 0; r < FGcuentaSET->Rows(); ++r) t += FGcuentaSET->texto(r, 2) + kCrLf;
      break;
    case 6:
      t = kCrLf;
      for (int r = 1; r < FGevalSET->Rows(); ++r)
        if (FGevalSET->texto(r, 2) == kSI) t += FGevalSET->texto(r, 1) + kCrLf;
      t += lineasDe(TXobsEvalSET);
      break;
    case 7:
      // Row 1 is the heading, printed with both its columns and followed by the date of the
      // surgery. The rows from 2 on print only their value, set in by 13 spaces.
      t = kCrLf + FGcirugiaSET->texto(1, 1) + kTab + FGcirugiaSET->texto(1, 2) + kCrLf + kCrLf +
          QStringLiteral("Fecha  :") + kTab + fechaTexto(TXfechaCirugiaSET->date()) + kCrLf + kCrLf;
      for (int r = 2; r < FGcirugiaSET->Rows(); ++r)
        t += QString(13, QLatin1Char(' ')) + FGcirugiaSET->texto(r, 2) + kCrLf + kCrLf;
      break;
    default:
      break;
  }
  return t;
}

// All the refusals that concern the record and the user come before the button is hidden and
// before anything is stored. After them the order is fixed: requirement, text, store, sheet.
void PanelDocumentos::BOimprimirSET_Click(int i) {
  if (i < 0 || i >= BOimprimirSET.size()) return;
  // A record number below 1 means the record has not been saved, so there is nothing yet for the
  // document to hang from.
  if (ValorNumerico(ficha_.TXfichaRDA->text()) < 1) {
    aviso(QStringLiteral(
        "Usted está ingresando una Ficha Nueva, primero Grábela, luego podrá imprimir en el SET"));
    return;
  }
  const QString rol = ficha_.LBrol->text();
  // The role is compared with the exact text of the label, accent and capitals included; a role
  // worded in another way is refused.
  if (rol != QLatin1String("Superusuario") && rol != QStringLiteral("médico")) {
    aviso(
        QStringLiteral("USTED NO TIENE ROL DE USUARIO MÉDICO !. NO PUEDE GRABAR NI IMPRIMIR EL "
                       "SET."));
    return;
  }
  if (ficha_.LBcodigoProfesional->text() != ficha_.LBcodigoUsuario->text()) {
    aviso(QStringLiteral(
        "Este documento del SET lo creó otro profesional, y no puedes imprimirlo no grabarlo."));
    return;
  }
  QPushButton* boton = BOimprimirSET[i];
  // While hidden it cannot be pressed a second time during the message, the store or the opening
  // of the sheet. Both ways out below show it again, and a new early return would have to do the
  // same.
  boton->hide();
  const QString falta = RequisitoDocumentoSET(i);
  if (!falta.isEmpty()) {
    aviso(falta);
    boton->show();
    return;
  }
  // The document is stored whole, in one transaction, with the very text the sheet is handed,
  // before anything is printed: a store that failed (its error already shown) opens no sheet.
  const QString texto = TextoDocumentoSET(i);
  // Printing does not ask for a change, unlike the save: pressing the button twice on the same
  // page stores two issues.
  if (EmiteDocumentoSET(i, texto, false))
    ImprimeDocumentoSET(texto, QString::fromUtf8(kTiposHoja[i]));
  boton->show();
}

void PanelDocumentos::ImprimeDocumentoSET(const QString& texto, const QString& tipoHoja) {
  // The hand-over goes through the session, so the four fields must be set before the form is
  // opened. A value left from an earlier document would otherwise go along with this text.
  Sesion::Documento& d = sesion().documento;
  d.gFormularioOrigenReceta = QStringLiteral("FRfichaMedica2024");
  d.gTextoAImprimir = texto;
  d.gTipoDocumento = tipoHoja;
  d.fecha = ClaveDocumentoSET().date();
  AbreFormulario(QStringLiteral("FRmiReceta"), QStringLiteral("FRmiReceta"));
  // The store has already ended by now, so the history can include the document just issued.
  BOhistorial_Click();
}

}  // namespace tv
