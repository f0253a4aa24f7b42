// The character panel beside the message list: for the chosen character, its
// plan step by step, its state, gang, last thought and attitudes, now and
// over the kept turns, as the core tells them. It follows the world and the
// main window's choice of character.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

class Character;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;

namespace kvtest {
class WorldWatch;
}

namespace kvtest::qt {

class AttitudeChart;
class CharacterSelection;

class CharacterPanel : public QWidget {
  Q_OBJECT

public:
  explicit CharacterPanel(CharacterSelection& selection, QWidget* parent = nullptr);
  ~CharacterPanel() override;

  // The list of characters and the chosen one as the world has them now (the
  // same character stays chosen while it exists).
  void ShowWorld();
  void Choose(unsigned short id);

private:
  void ShowChosen();
  void ShowPlan(Character& character);

  CharacterSelection& selection_;
  std::unique_ptr<WorldWatch> watch_;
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
  QLabel* stepsCaption_;
  QStandardItemModel* steps_;
  QTableView* stepsView_;
  QStandardItemModel* attitudes_;
  QTableView* attitudesView_;
  AttitudeChart* chart_;
};

} // namespace kvtest::qt
