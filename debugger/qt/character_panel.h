// The character panel beside the message list: for the character chosen in
// it, its plan, state, gang, last thought and attitudes, as the core's digest
// tells them.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace kvtest::qt {

class CharacterPanel : public QWidget {
  Q_OBJECT

public:
  explicit CharacterPanel(QWidget* parent = nullptr);

  // The world changed: the list of characters and the chosen one's digest
  // are shown again (the same character stays chosen while it exists).
  void ShowWorld();
  void Choose(unsigned short id);

private:
  void ShowChosen();

  std::vector<unsigned short> ids_; // as the list shows the characters
  QComboBox* characters_;
  QLabel* plan_;
  QLabel* nextStep_;
  QLabel* objective_;
  QLabel* importance_;
  QLabel* failures_;
  QLabel* state_;
  QLabel* gang_;
  QLabel* thought_;
  QStandardItemModel* attitudes_;
  QTableView* attitudesView_;
};

} // namespace kvtest::qt
