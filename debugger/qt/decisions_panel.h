// The Decisions panel beside the character panel: the chosen character's
// decisions in a turn (the latest, or one kept before), one line in words
// each, filtered by kind, with what a failed check compared in columns of
// its own. It reads a DecisionTurns: the debugger's own log, or any other
// stream of decisions given to it.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/decision_rows.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;

namespace kvtest {
class DecisionTurns;
}

namespace kvtest::qt {

class CharacterSelection;

class DecisionListModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // The sentence comes last, taking the room the data leave.
  enum Column { kPhase, kKind, kWith, kCheck, kValue, kAllowed, kDecision, kColumns };

  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void SetRows(std::vector<DecisionRow> rows);
  const DecisionRow& Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }

private:
  std::vector<DecisionRow> rows_;
};

class DecisionsPanel : public QWidget {
  Q_OBJECT

public:
  DecisionsPanel(CharacterSelection& selection, DecisionTurns& source, QWidget* parent = nullptr);
  ~DecisionsPanel() override;

  // Shows the decisions of another source from now on.
  void SetSource(DecisionTurns& source);
  // The turns and the chosen character's decisions as they are now.
  void ShowDecisions();

signals:
  // Why not? for the chosen character and the being of the chosen line.
  void WhyNotAsked(unsigned short who, unsigned short target);

private:
  void ShowTurns();
  void ShowRows();
  std::size_t ChosenTurn() const;

  CharacterSelection& selection_;
  DecisionTurns* source_;
  int watch_ = 0;
  // The turn shown, by its id; 0 follows the latest.
  std::uint64_t chosenTurn_ = 0;

  QLabel* character_;
  QComboBox* turn_;
  std::vector<std::pair<DecisionCategory, QToolButton*>> kinds_;
  QTableView* list_;
  DecisionListModel* model_;
  QPushButton* whyNot_;
  QLabel* cut_;
};

} // namespace kvtest::qt
