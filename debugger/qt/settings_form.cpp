/*
 * Builds the settings dialog as two number fields over a column of switches and a row of buttons.
 * ShowValues puts a DebuggerSettings into the widgets, and Values reads one back. OK and Save As
 * both first run ValuesTaken, which asks the core's ScanFrequencyProblem and MaxFailuresProblem
 * about the two fields. Only when both return an empty text does the dialog close or the file get
 * written. The fields start from a default-constructed DebuggerSettings, so a caller that wants
 * the current settings shown calls ShowValues after construction.
 */
#include "qt/settings_form.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings_file.h"
#include "qt/window_texts.h"

namespace kvtest::qt {
namespace {

constexpr const char* kCaption = "Settings";
constexpr const char* kRescanFreqCaption = "&Scan frequency:";
constexpr const char* kRescanFreqHint = "Number of turns characters examine one another";
constexpr const char* kMaxFailuresCaption = "Max &Failures Before Dropping A Strategy";
constexpr const char* kNoVerboseOutputCaption = "&No verbose output";
constexpr const char* kSoloModeCaption =
    "\"So&lo\" assumption mode (characters ignore dynamic TACs)";
constexpr const char* kSoloActModeCaption =
    "\"Solo\" interaction mode (no \"neutral side\" considerations)";
constexpr const char* kNoLearningCaption = "No l&earning / history considerations";
constexpr const char* kUseSuddenChangeCaption = "Allow sudden changes in behavior";
constexpr const char* kClearOnLoadCaption = "&Clear screen when loading character sets";
constexpr const char* kOkCaption = "&OK";
constexpr const char* kCancelCaption = "&Cancel";
constexpr const char* kSaveAsCaption = "Sa&ve As...";
constexpr const char* kSaveAsHint =
    "Keep these settings in a file: kvtest --settings FILE starts with them (they are not "
    "kept between runs otherwise)";
constexpr const char* kSaveTitle = "Save Settings";
constexpr const char* kSaveFilter = "kvtest Settings (*.ini);;All Files (*.*)";

// The layout is installed on the dialog, so the box ends up owned by it. The object name lets
// findChild look the box up by name.
QCheckBox* AddSwitch(QVBoxLayout& layout, const char* name, const char* caption) {
  auto* box = new QCheckBox(caption);
  box->setObjectName(name);
  layout.addWidget(box);
  return box;
}

} // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
  setObjectName("SettingsForm");
  setWindowTitle(kCaption);
  // Keeps the dialog above the other windows, the tool windows included, while it is open.
  setWindowFlag(Qt::WindowStaysOnTopHint);

  // Both numbers are edited as free text and kept as strings. Whether a value is taken is decided
  // by the core in ValuesTaken, not by a validator on the field.
  rescanFreq_ = new QLineEdit;
  rescanFreq_->setObjectName("RescanFreq");
  rescanFreq_->setToolTip(kRescanFreqHint);
  rescanFreq_->setStatusTip(kRescanFreqHint);
  maxFailures_ = new QLineEdit;
  maxFailures_->setObjectName("MaxFailures");
  auto* numbers = new QFormLayout;
  numbers->addRow(kRescanFreqCaption, rescanFreq_);
  numbers->addRow(kMaxFailuresCaption, maxFailures_);

  auto* switches = new QVBoxLayout;
  noVerboseOutput_ = AddSwitch(*switches, "NoVerboseOutput", kNoVerboseOutputCaption);
  soloMode_ = AddSwitch(*switches, "SoloMode", kSoloModeCaption);
  soloActMode_ = AddSwitch(*switches, "SoloActMode", kSoloActModeCaption);
  noLearning_ = AddSwitch(*switches, "NoLearning", kNoLearningCaption);
  useSuddenChange_ = AddSwitch(*switches, "UseSuddenChange", kUseSuddenChangeCaption);
  clearOnLoadChk_ = AddSwitch(*switches, "ClearOnLoadChk", kClearOnLoadCaption);

  auto* buttons = new QDialogButtonBox;
  QPushButton* ok = buttons->addButton(kOkCaption, QDialogButtonBox::AcceptRole);
  ok->setObjectName("OKBtn");
  // OK is the default button, so Enter in a number field accepts the values and so runs the check.
  ok->setDefault(true);
  buttons->addButton(kCancelCaption, QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
  QPushButton* saveAs = buttons->addButton(kSaveAsCaption, QDialogButtonBox::ActionRole);
  saveAs->setObjectName("SaveAsBtn");
  saveAs->setToolTip(kSaveAsHint);
  // A dialog's push buttons are auto-default, so Save As would otherwise become the default when
  // it has focus. Enter would then open the file dialog instead of accepting.
  saveAs->setAutoDefault(false);
  connect(saveAs, &QPushButton::clicked, this, &TSettingsForm::SaveAsBtnClick);
  // accepted reaches the overridden accept, so every way of accepting through the button box goes
  // through the check.
  connect(buttons, &QDialogButtonBox::accepted, this, &TSettingsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TSettingsForm::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(numbers);
  layout->addLayout(switches);
  layout->addWidget(buttons);
  ShowValues(DebuggerSettings{});
}

// The strings are shown exactly as the settings hold them, with no formatting, so Values gives the
// same text back.
void TSettingsForm::ShowValues(const DebuggerSettings& settings) {
  rescanFreq_->setText(QString::fromStdString(settings.rescanFreq));
  maxFailures_->setText(QString::fromStdString(settings.maxFailures));
  noVerboseOutput_->setChecked(settings.noVerboseOutput);
  soloMode_->setChecked(settings.soloMode);
  soloActMode_->setChecked(settings.soloActMode);
  noLearning_->setChecked(settings.noLearning);
  useSuddenChange_->setChecked(settings.useSuddenChange);
  clearOnLoadChk_->setChecked(settings.clearOnLoad);
}

// Reads the widgets as they stand, unchecked. Text the core refuses comes back as it is, so
// callers needing valid values go through accept or ValuesTaken.
DebuggerSettings TSettingsForm::Values() const {
  DebuggerSettings settings;
  settings.rescanFreq = rescanFreq_->text().toStdString();
  settings.maxFailures = maxFailures_->text().toStdString();
  settings.noVerboseOutput = noVerboseOutput_->isChecked();
  settings.soloMode = soloMode_->isChecked();
  settings.soloActMode = soloActMode_->isChecked();
  settings.noLearning = noLearning_->isChecked();
  settings.useSuddenChange = useSuddenChange_->isChecked();
  settings.clearOnLoad = clearOnLoadChk_->isChecked();
  return settings;
}

bool TSettingsForm::ValuesTaken() {
  const DebuggerSettings settings = Values();
  // The checks run in field order, scan frequency first, and only the first problem is reported.
  // With both fields refused, the user sees the scan frequency message, and sees the other only
  // after correcting the first.
  const std::pair<std::string, QLineEdit*> checks[] = {
      {ScanFrequencyProblem(settings.rescanFreq), rescanFreq_},
      {MaxFailuresProblem(settings.maxFailures), maxFailures_},
  };
  for (const auto& [problem, field] : checks)
    if (!problem.empty()) {
      QMessageBox::warning(this, kCaption, Sentence(problem));
      // Focusing the field and selecting all its text lets the next keystrokes replace the refused
      // value.
      field->setFocus();
      field->selectAll();
      return false;
    }
  return true;
}

void TSettingsForm::accept() {
  if (ValuesTaken()) QDialog::accept();
}

// Refuses values the same way OK does, so a saved file only holds values the core accepts.
// Cancelling the file dialog or choosing no file writes nothing. The chosen name is encoded for
// the file system by QFile::encodeName before it goes to SettingsFilePath.
void TSettingsForm::SaveAsBtnClick() {
  if (!ValuesTaken()) return;
  QFileDialog dialog(this, kSaveTitle, {}, kSaveFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::string path =
      SettingsFilePath(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
  std::string error;
  // A failed write is reported with the core's error text. Success shows nothing, and the dialog
  // stays open either way.
  if (!WriteSettingsFile(path, Values(), error))
    QMessageBox::warning(this, kSaveTitle, Sentence(error));
}

} // namespace kvtest::qt
