#pragma once
#include <QString>
#include <QWidget>

namespace tv {

// The three large windows can be shown smaller: a zoom from 100 down to 85 per login, window
// and workstation (table zoom_usuario). Database errors go to the caller.

// Fills the window's CBzoom with 100, 99, ... 85.
void LlenaComboZoom(QWidget* ventana);
// Sets gZoom to the stored zoom, creating the row with 100 the first time.
void LeeZoom(const QString& login, const QString& ventana, const QString& computador);
// Scales the window to zoom % of its designed size: its own size, the fixed sizes of its
// controls (combo boxes keep their height) and, below 100, the fixed small font sizes by name
// prefix; the layouts follow. Always from the designed sizes, so applying 90 after 85 gives
// 90 % and 100 gives the design back.
void AplicaZoom(QWidget* ventana, int zoom);
// Stores the zoom in that row (made when missing) and sets gZoom.
void GrabaZoom(const QString& login, const QString& ventana, const QString& computador, int zoom);

}  // namespace tv
