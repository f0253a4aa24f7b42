// The player-character window: what a user-controlled character does at its
// turn. The window only gathers the choice; the core carries it out.
#pragma once

#include <QDialog>
#include <vector>

#include "core/player_choice.h"

class QComboBox;
class QLabel;

namespace kvtest::qt {

class TControlForm : public QDialog {
  Q_OBJECT

public:
  // Reads the action definitions: the engine must be started.
  explicit TControlForm(QWidget* parent = nullptr);

  // The window first stands where it leaves this widget (the message list)
  // in view.
  void KeepClearOf(QWidget* widget) { keepClear_ = widget; }

  // Shows the window for the character, modally, and returns the choice. The
  // title names the character; the window tells what CHARACTER'S DECISION
  // would do and, for an action chosen, the check the order overrides.
  PlayerChoice Choose(Character& controlled);

  // The window has no way out but its three buttons.
  void reject() override {}

private:
  void FormCreate();
  void FormActivate();
  void SelActionChange(int position);
  void SelRep1Change(int position);
  void SelRep2Change(int position);
  void GoForItBtnClick();
  void DoNothingBtnClick();

  // An objective list and its item list, filled as the chosen objective asks.
  void ConnectRow(QComboBox* objectives, QComboBox* items, ActionChoice& row);
  void ShowReportedRows(bool shown);
  void ShowPreview();
  void PlaceBesideTheMessages();

  std::vector<_ActionDefNode*> definitions_;
  std::vector<Character*> characters_; // as the objective lists show them
  Character* controlled_ = nullptr;
  PlayerChoice choice_;

  QComboBox* selAction_;
  QComboBox* selObjective_;
  QComboBox* selItem_;
  QComboBox* selRep1_;
  QComboBox* rep1Obj_;
  QComboBox* rep1Item_;
  QComboBox* selRep2_;
  QComboBox* rep2Obj_;
  QComboBox* rep2Item_;
  QLabel* v1ContLbl_;
  QLabel* decisionPreview_;
  QLabel* forcedChecks_;
  bool placed_ = false;
  QWidget* keepClear_ = nullptr;
};

} // namespace kvtest::qt
