// The character sheet: where the user makes a new character, edits the
// world's characters one after another, and deletes them. The rules are the
// core's sheet; the window shows its fields and reads them back.
#pragma once

#include <QDialog>
#include <array>
#include <vector>

#include "core/character_sheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kvtest::qt {

class TItemForm;

class TCharacterForm : public QDialog {
  Q_OBJECT

public:
  // Reads the mind sets: the engine must be started. The item form is the
  // sheet's own.
  explicit TCharacterForm(QWidget* parent = nullptr);

  // Shows the sheet modally, with a new character or, when one is given,
  // that character loaded for editing.
  void Open(Character* edited = nullptr);

private:
  void FormCreate();
  void FormActivate();
  void AnarAlChange();
  void WickAlChange();
  void CustomMindChange(int position);
  void CashChange(const QString& text);
  void SetAttTpChange(int position);
  // False when the field does not hold a number: nothing is stored then.
  bool AttitudeEditExit();
  void ItemBtnClick();
  void EditInvBtnClick();
  void DelInvBtnClick();
  void NextBtnClick();
  void DelBtnClick();
  void OkButtonClick();

  void AlignmentUpdate();

  // What the core's sheet holds, shown in the controls.
  void ShowFields();
  void ShowAlignment();
  void ShowWealth();
  void ShowLoaded();
  void FillAttitudeList();
  void RedrawPossessions();
  // The fields as numbers; false (the user told why) when one is not.
  bool ReadFields(SheetFields& fields);

  CharacterSheet sheet_;
  TItemForm* itemForm_;
  std::vector<Character*> attitudeTargets_; // as SetAttTp lists them
  bool checkingAttitude_ = false;

  QLineEdit* charName_;
  QLineEdit* rMeanness_;
  QLineEdit* sMeanness_;
  QLineEdit* rBeauty_;
  QLineEdit* sBeauty_;
  QLineEdit* rWealth_;
  QLineEdit* sWealth_;
  QLineEdit* rIntel_;
  QLineEdit* sIntel_;
  QLineEdit* rCourage_;
  QLineEdit* sCourage_;
  std::array<QLineEdit*, 3> userDef_;
  std::array<QLabel*, 3> userDefLabels_;
  QComboBox* anarAl_;
  QComboBox* wickAl_;
  QLabel* alName_;
  QComboBox* customMind_;
  QLabel* wickAnar_;
  QLineEdit* evilVal_;
  QLineEdit* chaosVal_;
  QLineEdit* cash_;
  QListWidget* inventoryList_;
  QPushButton* editInvBtn_;
  QPushButton* delInvBtn_;
  QComboBox* setAttTp_;
  QLineEdit* attitudeEdit_;
  QCheckBox* isPC_;
  QPushButton* okButton_;
  QPushButton* nextBtn_;
  QPushButton* delBtn_;
};

} // namespace kvtest::qt
