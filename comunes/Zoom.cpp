#include "comunes/Zoom.h"

#include <QComboBox>

#include <algorithm>
#include <cmath>

#include "comunes/ComunesBD.h"
#include "comunes/Sesion.h"
#include "platform/db/BaseDeDatos.h"
#include "platform/dialogs/Dialogos.h"

namespace tv {
namespace {

// The design of a widget, kept the first time a zoom touches it.
constexpr const char* kDiseno = "tvZoomDiseno";
struct Diseno {
  QSize tamano, minimo, maximo;
  QFont fuente;
};

// Menu entries, timers, lines and the main window's transfer control are never resized.
bool omitido(const QString& n) {
  static const QStringList menu = {QStringLiteral("FichaClínica"),
                                   QStringLiteral("Agenda"),
                                   QStringLiteral("Configuración"),
                                   QStringLiteral("Informes"),
                                   QStringLiteral("Coloresyaspecto"),
                                   QStringLiteral("MiListaDeClinicas"),
                                   QStringLiteral("milistadecirugias"),
                                   QStringLiteral("Milistadeformasdepago"),
                                   QStringLiteral("Milistademedicamentos"),
                                   QStringLiteral("MiInformaciónProfesional"),
                                   QStringLiteral("MiReceta"),
                                   QStringLiteral("MiRoldeusuario"),
                                   QStringLiteral("MisParámetrosdelSet"),
                                   QStringLiteral("MisParámetrosdeUsuario"),
                                   QStringLiteral("NóminadeAtenciones"),
                                   QStringLiteral("MisIngresos"),
                                   QStringLiteral("ResumendeAtenciones"),
                                   QStringLiteral("ResumendeDiagnósticos"),
                                   QStringLiteral("PacientesporPrevisión"),
                                   QStringLiteral("PacientesporDiagnóstico"),
                                   QStringLiteral("PacientesporOcupación"),
                                   QStringLiteral("PacientesporAnamnésis"),
                                   QStringLiteral("PacientesconLicenciaMédica"),
                                   QStringLiteral("CambiarMiContraseña"),
                                   QStringLiteral("CrearHorasMédicas"),
                                   QStringLiteral("corrigehorasmédicas"),
                                   QStringLiteral("Descargarfichasrespaldadas"),
                                   QStringLiteral("RespaldodeInformación")};
  return n.startsWith(QLatin1String("Timer")) || n.startsWith(QLatin1String("Line")) ||
         n == QLatin1String("InetFTP") || menu.contains(n);
}

bool empiezaCon(const QString& n, std::initializer_list<const char*> prefijos) {
  for (const char* p : prefijos)
    if (n.startsWith(QLatin1String(p))) return true;
  return false;
}

// The fixed font size below 100 %, by name; 0 = the designed font.
int tamanoFuente(const QString& n) {
  if (empiezaCon(n, {"TXfec", "TXhor", "SS"})) return 8;
  if (empiezaCon(n, {"CB", "CO", "FG", "Fr", "FR", "TX"})) return 8;
  if (empiezaCon(n, {"CH", "BO", "La", "LB"})) return 7;
  return 0;
}

Diseno disenoDe(QWidget* w) {
  if (!w->property(kDiseno).isValid()) {
    w->setProperty(kDiseno, w->size());
    w->setProperty("tvZoomMinimo", w->minimumSize());
    w->setProperty("tvZoomMaximo", w->maximumSize());
    w->setProperty("tvZoomFuente", w->font());
  }
  return {w->property(kDiseno).toSize(), w->property("tvZoomMinimo").toSize(),
          w->property("tvZoomMaximo").toSize(), w->property("tvZoomFuente").value<QFont>()};
}

int escala(int v, double f) { return static_cast<int>(std::lround(v * f)); }

int profundidad(const QWidget* w) {
  int p = 0;
  for (; w; w = w->parentWidget()) ++p;
  return p;
}

}  // namespace

void LlenaComboZoom(QWidget* ventana) {
  auto* combo = ventana->findChild<QComboBox*>(QStringLiteral("CBzoom"));
  if (!combo) return;
  combo->clear();
  for (int z = 100; z >= 85; --z) combo->addItem(QString::number(z));
}

void LeeZoom(const QString& login, const QString& ventana, const QString& computador) {
  // Insert-if-missing first, then read.
  ComunesBD::CreaZoomSiFalta(login, ventana, computador);
  const plat::Filas f = ComunesBD::Zoom(login, ventana, computador);
  // Not serious indeed: the window opens at its designed size.
  if (f.vacia()) {
    plat::Dialogos::mensaje(
        QStringLiteral("Ocurrió un problema al traer el ID del ZOOM, calma no es grave."));
    sesion().ingreso.gZoom = 100;
    return;
  }
  sesion().ingreso.gZoom = f.valor(QStringLiteral("zoom_valor")).toInt();
}

void GrabaZoom(const QString& login, const QString& ventana, const QString& computador, int zoom) {
  // Also when no read made the row yet (the main window of a login typed in, not
  // remembered), so the choice is never silently lost.
  ComunesBD::GrabaZoom(login, ventana, computador, zoom);
  sesion().ingreso.gZoom = zoom;
}

void AplicaZoom(QWidget* ventana, int zoom) {
  // A window never zoomed stays exactly as designed at 100.
  if (zoom == 100 && !ventana->property(kDiseno).isValid()) return;
  const double f = zoom / 100.0;

  const Diseno dv = disenoDe(ventana);
  ventana->resize(escala(dv.tamano.width(), f), escala(dv.tamano.height(), f));

  QList<QWidget*> controles = ventana->findChildren<QWidget*>();
  // Every design is kept before any font changes, or a control would keep its frame's font.
  for (QWidget* w : controles) disenoDe(w);
  // Parents first: a frame's font must not end up on the controls inside it.
  std::stable_sort(controles.begin(), controles.end(), [](const QWidget* a, const QWidget* b) {
    return profundidad(a) < profundidad(b);
  });
  for (QWidget* w : controles) {
    if (w->isWindow()) continue;  // popup menus and dialogs of their own
    const QString n = w->objectName();
    if (omitido(n)) continue;
    const Diseno d = disenoDe(w);
    const bool conNombre = !n.isEmpty() && !n.startsWith(QLatin1String("qt_"));

    if (conNombre) {
      // Sizes fixed in the design (twips) scale; what the layout decides follows by itself.
      const bool comboAlto = empiezaCon(n, {"CB", "CO"});
      if (d.minimo.width() > 0) w->setMinimumWidth(escala(d.minimo.width(), f));
      if (d.maximo.width() < QWIDGETSIZE_MAX) w->setMaximumWidth(escala(d.maximo.width(), f));
      if (!comboAlto) {
        if (d.minimo.height() > 0) w->setMinimumHeight(escala(d.minimo.height(), f));
        if (d.maximo.height() < QWIDGETSIZE_MAX) w->setMaximumHeight(escala(d.maximo.height(), f));
      }
    }
    QFont fuente = d.fuente;
    const int fijo = conNombre && zoom != 100 ? tamanoFuente(n) : 0;
    if (fijo > 0) fuente.setPointSize(fijo);
    // Set whenever it differs, also on controls without a rule, so they keep their own font
    // whatever their frame got.
    if (w->font() != fuente || w->font().pointSizeF() != fuente.pointSizeF()) w->setFont(fuente);
  }
}

}  // namespace tv
