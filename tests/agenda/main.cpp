/*
 * Runs two groups of agenda tests under one QApplication and exits with their summed results.
 */
#include <QApplication>
#include <QtTest>

int correSemana(int argc, char** argv);
int correGeneracion(int argc, char** argv);

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int fallas = 0;
  fallas += correSemana(argc, argv);
  fallas += correGeneracion(argc, argv);
  return fallas;
}
