#pragma once
#include <QGroupBox>
#include <QTableWidget>

namespace tv {

// The users' window shows its administrator the failed logins of his network's accounts; for
// anyone else it stays hidden.
class PanelEntradasFallidas : public QGroupBox {
  Q_OBJECT
 public:
  explicit PanelEntradasFallidas(QWidget* parent = nullptr);
  // Reads the network's failed logins and shows them (for the network's administrator: the
  // server refuses anyone else).
  void Llena(const QString& red);
  QTableWidget* tabla() const { return tabla_; }

 private:
  QTableWidget* tabla_;
};

}  // namespace tv
