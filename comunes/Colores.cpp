#include "comunes/Colores.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <optional>
#include <vector>

#include "comunes/ComunesBD.h"
#include "comunes/Parametros.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"
#include "platform/grid/FlexGrid.h"

namespace tv {
namespace {

enum class Grupo { Boton, Lista, Grilla, Texto, Etiqueta };

QColor componentes(const plat::Filas& perfil, const QString& grupo) {
  // Without a profile (deleted while the user works) grids keep a readable background.
  if (perfil.vacia()) return QGuiApplication::palette().color(QPalette::Base);
  auto c = [&](const char* color) {
    return static_cast<qint16>(
        perfil.valor(QStringLiteral("colfor_%1_%2").arg(grupo, QLatin1String(color))).toInt());
  };
  return QColor(c("red") & 0xFF, c("green") & 0xFF, c("blue") & 0xFF);
}

// A whole colour number: red + 256 * green + 65536 * blue.
QColor deNumero(qint64 n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }

// The background is the role the control paints its face with: the field of an input, the
// face of a button, the window colour (filled) of a label or check box. True where the control
// must fill its background for it to show.
bool fondo(QPalette& p, const QWidget* w, const QColor& color) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
      qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
      qobject_cast<const QPlainTextEdit*>(w)) {
    p.setColor(QPalette::Base, color);
  } else if (qobject_cast<const QComboBox*>(w)) {
    p.setColor(QPalette::Base, color);
    p.setColor(QPalette::Button, color);
  } else if (qobject_cast<const QAbstractButton*>(w) &&
             !qobject_cast<const QAbstractButton*>(w)->isCheckable()) {
    p.setColor(QPalette::Button, color);
  } else {
    p.setColor(QPalette::Window, color);
    return true;
  }
  return false;
}

bool empiezaCon(const QString& n, std::initializer_list<const char*> prefijos) {
  for (const char* p : prefijos)
    if (n.startsWith(QLatin1String(p))) return true;
  return false;
}

// The rule of the table that applies to a control, or nothing; rules are exclusive.
std::optional<Grupo> regla(const QString& n, const QString& ventana) {
  if (n.startsWith(QLatin1String("BO")) && n != QLatin1String("BOregistrarse") &&
      n != QLatin1String("BOolvido"))
    return Grupo::Boton;
  if (empiezaCon(n, {"CO", "CB"})) return Grupo::Lista;
  if (n.startsWith(QLatin1String("FG"))) return Grupo::Grilla;
  if (n.startsWith(QLatin1String("txt")) && !empiezaCon(n, {"txtfec", "txthor"}))
    return Grupo::Lista;
  if (n.startsWith(QLatin1String("TX")) &&
      !empiezaCon(n, {"TXemi", "TXini", "TXter", "TXfec", "TXhor", "TXamdesde", "TXpmDesde"}))
    return Grupo::Texto;
  if (n.startsWith(QLatin1String("LB")) && !n.startsWith(QLatin1String("LBedad1")) &&
      n != QLatin1String("LBsalir") && ventana != QLatin1String("FRcoloresAspectoyMas") &&
      ventana != QLatin1String("FRmiReceta"))
    return Grupo::Etiqueta;
  if (n.startsWith(QLatin1String("CH")) && ventana == QLatin1String("FRexamenesVaresco"))
    return Grupo::Etiqueta;
  if (n.startsWith(QLatin1String("Lis"))) return Grupo::Lista;
  return std::nullopt;
}

}  // namespace

QString NombreVentana(const QWidget* ventana) {
  if (!ventana->objectName().isEmpty()) return ventana->objectName();
  QString clase = QString::fromLatin1(ventana->metaObject()->className());
  return clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
}

QColor ColorDelPerfil(const QString& grupo) {
  return componentes(sesion().parametros.gRsColores, grupo);
}

QColor ColorTextoEtiquetas() {
  return deNumero(
      sesion().parametros.gRsColores.valor(QStringLiteral("colfor_fore_label")).toLongLong());
}

plat::Sentencia LecturaDeColores(const QWidget* ventana) {
  const QString nombreVentana = NombreVentana(ventana);
  // The two windows of the login side open before anyone logs in, so with no user profile.
  const bool antesDelLogin = nombreVentana == QLatin1String("FRregistroDeCliente") ||
                             nombreVentana == QStringLiteral("FRrecuperaContraseña");
  return ComunesBD::PerfilDeColoresSql(
      antesDelLogin
          ? QStringLiteral("Default")
          : sesion().parametros.gRsParametrosUsuario.texto(QStringLiteral("colfor_nombre")));
}

void AplicaColores(QWidget* ventana) {
  Sesion& s = sesion();
  const QString nombreVentana = NombreVentana(ventana);
  s.parametros.gRsColores = plat::BaseDeDatos::consulta(LecturaDeColores(ventana));
  // A profile deleted while someone works costs only the colours: the window keeps its
  // designed ones and opens, and the user may choose another profile in the menu.
  if (s.parametros.gRsColores.vacia()) {
    plat::Dialogos::mensaje(QStringLiteral("OOps !, tu perfil de colores ya no existe"));
    return;
  }
  const QColor colores[] = {
      ColorDelPerfil(QStringLiteral("boton")), ColorDelPerfil(QStringLiteral("combobox")),
      ColorDelPerfil(QStringLiteral("flexgrid")), ColorDelPerfil(QStringLiteral("textbox")),
      ColorDelPerfil(QStringLiteral("label"))};
  const QColor textoEtiquetas = ColorTextoEtiquetas();
  // Each control's palette is set once, background and text together; controls of one kind
  // that start from the same palette get the same one. A sheet of hundreds of check boxes
  // and labels had each of them build and spread two palettes of its own.
  struct Hecha {
    qint64 desde;  // the palette it started from: its brushes and which of them were set
    QPalette::ResolveMask fijados;
    Grupo grupo;
    const QMetaObject* clase;
    bool marcable;  // a button's face depends on it beyond its class
    QPalette paleta;
    bool llena;
  };
  std::vector<Hecha> hechas;
  for (QWidget* w : ventana->findChildren<QWidget*>()) {
    const QString n = w->objectName();
    if (n.isEmpty()) continue;
    const auto g = regla(n, nombreVentana);
    if (!g) continue;
    const qint64 desde = w->palette().cacheKey();
    const QPalette::ResolveMask fijados = w->palette().resolveMask();
    const QMetaObject* clase = w->metaObject();
    const auto* boton = qobject_cast<const QAbstractButton*>(w);
    const bool marcable = boton && boton->isCheckable();
    auto h = std::find_if(hechas.begin(), hechas.end(), [&](const Hecha& x) {
      return x.desde == desde && x.fijados == fijados && x.grupo == *g && x.clase == clase &&
             x.marcable == marcable;
    });
    if (h == hechas.end()) {
      QPalette p = w->palette();
      const bool llena = fondo(p, w, colores[int(*g)]);
      if (*g == Grupo::Etiqueta) {
        p.setColor(QPalette::WindowText, textoEtiquetas);
        p.setColor(QPalette::Text, textoEtiquetas);
      }
      hechas.push_back({desde, fijados, *g, clase, marcable, p, llena});
      h = std::prev(hechas.end());
    }
    if (h->llena) w->setAutoFillBackground(true);
    w->setPalette(h->paleta);
  }
}

void ColoreaGrilla(plat::FlexGrid* grilla, int fila) {
  const QColor colorGrilla = ColorDelPerfil(QStringLiteral("flexgrid"));
  const QColor resalte = ColorDelPerfil(QStringLiteral("textbox"));
  if (fila <= 0 || grilla->Rows() < 2) return;

  // The waiting list paints its state column itself while the user wants a colour per state.
  int columnaEstado = -1;
  if (grilla->objectName() == QLatin1String("FGHconsultas") &&
      flag(sesion().parametros.gRsParametrosUsuario,
           QStringLiteral("parusu_color_diferente_en_cada_estado__lista_espera"))) {
    for (int c = 0; c < grilla->Cols(); ++c)
      if (grilla->texto(0, c) == QLatin1String("ESTADO")) columnaEstado = c;
  }
  // Only the cells whose colour changes are written: a click on a row repaints two rows.
  auto pinta = [&](int f, int c, const QColor& color) {
    if (c != columnaEstado) grilla->setFondo(f, c, color);
  };
  {
    const plat::FlexGrid::SinPintar sinPintar(grilla);
    for (int f = 1; f < grilla->Rows(); ++f)
      for (int c = 0; c < grilla->Cols(); ++c) pinta(f, c, colorGrilla);
    if (fila < grilla->Rows())
      for (int c = 0; c < grilla->Cols(); ++c) pinta(fila, c, resalte);
  }
  if (fila < grilla->Rows()) grilla->setCurrentCell(fila, qMin(1, grilla->Cols() - 1));
}

}  // namespace tv
