#pragma once

class QChartView;

namespace plat {

// Keeps the window's activation from the chart's scene. A chart follows nothing of it (it has
// no focus and no panels), but Qt's chart repaints itself whole, with the frame behind it,
// each time its window is activated or deactivated: every dialog opened or closed over the
// window, or anywhere in the program, drew it again.
void sinActivacion(QChartView* vista);

}  // namespace plat
