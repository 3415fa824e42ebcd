#pragma once

namespace plat {

// Qt's own texts (buttons of message boxes, calendars, context menus) in Spanish, and Chilean
// dates, month names and number formats for every QLocale() of the program. Call once, after
// the QApplication exists. Answers false when Qt's Spanish translations are not installed
// (the program then goes on with Qt's English texts).
bool InstalaIdiomaEspanol();

}  // namespace plat
