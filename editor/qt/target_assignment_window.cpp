/*
 * A dialog that edits how one strategy step finds its target and where the strategy goes when the
 * step cannot be executed. There are two exclusive ways to target: a criterion number with a
 * restriction, or the label of another step. The constructor fills both from the step at `index`,
 * and ShowMode enables only the chosen one. In the source and goto entries, typed labels are
 * completed from the strategy's steps, named beside the entry as they change, and held to the step
 * count when editing ends. Ok gathers the chosen way's fields into a TargetAssignment, passes it
 * to the answer and closes; Cancel and Escape close without calling the answer.
 */
#include "editor/qt/target_assignment_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dbformat/records.h"
#include "editor/qt/key_triggers.h"
#include "editor/qt/option_group.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/record_fields.h"
#include "editor/tables/record_rules.h"
#include "editor/tables/strategy_steps.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "Target Assignment For Action No. %1 In Strategy %2";
constexpr const char* kHelpContext = "~ID_TAC";
// The asterisk points to kLookupNote, shown at the foot of the window.
constexpr const char* kCriterionMode = "Immediate Target Criteria (if N/A, leave 0):*";
constexpr const char* kSourceMode = "Get Target From Action No. ";
constexpr const char* kRestrictions = "Restrictions:";
constexpr const char* kRestrictionNames[] = {"All except initiator", "Not Strategy Objective",
                                             "Not In Strategy", "Initiator only"};
// Indexed in step with kRestrictionNames; nullptr means that option gets no tool tip.
constexpr const char* kRestrictionTips[] = {
    nullptr, nullptr, "Not Listed In Strategy",
    "Initiator only - useful when scanning for inventory items"};
constexpr const char* kGotoPrompt = "If Unable To Execute, Goto Action:";
constexpr const char* kEndStrategy = "End Strategy If This Action Succeeded";
constexpr const char* kLookupNote = "*(Press F2 or right click for lookup)";
constexpr const char* kOk = "&OK";
constexpr const char* kCancel = "&Cancel";
// Shown in the goto entry while the step ends the strategy, in place of the end-strategy value
// itself.
constexpr const char* kNoJump = "0";

constexpr const char* kHeading = "Step %1: %2, in %3";
// Three digits and one content-step letter, the longest label LabelEntry's pattern accepts without
// spaces, such as "123A".
constexpr int kLabelLength = 4;
constexpr int kCriterionDigits = 3;

// A field and the label that names what it holds, side by side.
QWidget* Beside(QWidget* field, QLabel* name) {
  auto* pair = new QWidget;
  auto* row = new QHBoxLayout(pair);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field);
  row->addWidget(name);
  return pair;
}

// Offers the steps by label and name; the label goes into the field.
class StepCompleter : public QCompleter {
public:
  StepCompleter(const QStringList& steps, QObject* parent) : QCompleter(steps, parent) {
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::PopupCompletion);
  }

  // Only the first word of the chosen line goes into the field: picking "3A Open door" writes
  // "3A".
  QString pathFromIndex(const QModelIndex& index) const override {
    return index.data().toString().section(' ', 0, 0);
  }
};

// Each byte of a stored step field becomes one character.
QString Text(const std::string& text) { return QString::fromLatin1(text); }

// An order label: a number, and a content step's letter.
QLineEdit* LabelEntry() {
  auto* entry = new QLineEdit;
  entry->setMaxLength(kLabelLength);
  // Leading spaces, up to three digits and an optional A or B in either case. Because of the
  // length cap of 4, " 12b" fits but "  12b" does not.
  entry->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral(" *[0-9]{0,3}[AaBb]?")), entry));
  // Room for kLabelLength + 4 zeros, a little more than the longest label.
  entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(QString(kLabelLength + 4, '0')));
  return entry;
}

} // namespace

TargetAssignmentWindow::TargetAssignmentWindow(EditorSession& session,
                                               const tables::StepList& steps, std::size_t index,
                                               std::uint16_t strategyId,
                                               const QString& strategyName, Answer answer)
    : ChildWindow(session, kHelpContext),
      steps_(steps),
      answer_(std::move(answer)),
      mode_(new OptionGroup({})),
      criterion_(new ReferenceSpin),
      criterionName_(new QLabel),
      sourceName_(new QLabel),
      gotoName_(new QLabel),
      heading_(new QLabel),
      source_(LabelEntry()),
      restrictions_(new OptionGroup(kRestrictions)),
      goto_(LabelEntry()),
      endStrategy_(new QCheckBox(kEndStrategy)),
      ok_(new QPushButton(kOk)),
      cancel_(new QPushButton(kCancel)) {
  const tables::StepEntry& step = steps_.At(index);
  setWindowTitle(QString(kTitle).arg(Text(step.order)).arg(strategyId));
  heading_->setText(
      QString(kHeading).arg(Text(step.order), Text(step.name).trimmed(), strategyName));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);

  // The option values are the TargetMode values, so Value() can be compared with them directly.
  mode_->AddOption(kCriterionMode, static_cast<int>(tables::TargetMode::kCriterion));
  mode_->AddOption(kSourceMode, static_cast<int>(tables::TargetMode::kFromStep));
  // 0 to 255 fits the single byte that Ok stores the criterion in.
  criterion_->setRange(0, 255);
  criterion_->setMaximumWidth(source_->maximumWidth());
  OnLookupKey(criterion_, [this] { LookUpCriterion(); });
  // The filter keeps the records of the goals table for which IsGoal is false. Their numbers are
  // shown with three digits, and the chosen record's name goes to criterionName_.
  criterion_->Offer(Session(),
                    {tables::TableKind::kGoals,
                     [](const unsigned char* r) { return !tables::IsGoal(r); },
                     {},
                     kCriterionDigits,
                     {}},
                    criterionName_);
  mode_->PlaceBeside(Beside(criterion_, criterionName_),
                     static_cast<int>(tables::TargetMode::kCriterion));
  mode_->PlaceBeside(Beside(source_, sourceName_), static_cast<int>(tables::TargetMode::kFromStep));
  OfferSteps(source_, sourceName_);
  OfferSteps(goto_, gotoName_);

  // One option for each restriction code; the loop count comes from kRestrictionCodes, and the
  // names and tips are read at the same index.
  for (std::size_t i = 0; i < std::size(tables::kRestrictionCodes); ++i) {
    QRadioButton* option =
        restrictions_->AddOption(kRestrictionNames[i], tables::kRestrictionCodes[i]);
    if (kRestrictionTips[i]) option->setToolTip(kRestrictionTips[i]);
  }

  auto* jump = new QHBoxLayout;
  jump->addWidget(new QLabel(kGotoPrompt));
  jump->addWidget(goto_);
  jump->addWidget(gotoName_);
  jump->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(new QLabel(kLookupNote));
  buttons->addStretch();
  ok_->setDefault(true);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(mode_);
  layout->addWidget(restrictions_);
  layout->addLayout(jump);
  layout->addWidget(endStrategy_);
  layout->addStretch();
  layout->addLayout(buttons);

  // InitialTargetMode decides from the stored criterion and reference which way the step uses.
  const tables::TargetMode mode = tables::InitialTargetMode(step.criterion, step.reference);
  mode_->SetValue(static_cast<int>(mode));
  criterion_->setValue(step.criterion);
  // In from-step mode the reference is a step label, so the restriction is set to 0. Otherwise the
  // reference is encoded to select its restriction option.
  if (mode == tables::TargetMode::kFromStep) {
    source_->setText(Text(step.reference));
    restrictions_->SetValue(0);
  } else {
    restrictions_->SetValue(tables::EncodeStepReference(step.reference));
  }
  // The end-strategy value in failureGoto becomes the check box, and the entry shows kNoJump
  // instead of that value.
  const bool ends = step.failureGoto == tables::kEndStrategyJump;
  endStrategy_->setChecked(ends);
  goto_->setText(ends ? kNoJump : Text(step.failureGoto));
  criterion_->ShowName();
  // The connections made by OfferSteps already named the entries whose text was set above; these
  // calls also cover an entry whose text was never set.
  NameStep(source_->text(), sourceName_);
  NameStep(goto_->text(), gotoName_);
  ShowMode();

  connect(mode_, &OptionGroup::ValueChanged, this, &TargetAssignmentWindow::ShowMode);
  // The connection only follows later toggles, so the starting state is set just below.
  connect(endStrategy_, &QCheckBox::toggled, goto_, &QWidget::setDisabled);
  goto_->setDisabled(ends);
  // Out-of-range labels are corrected when the user leaves an entry, not on each keystroke.
  connect(source_, &QLineEdit::editingFinished, this, [this] { HoldToSteps(source_); });
  connect(goto_, &QLineEdit::editingFinished, this, [this] { HoldToSteps(goto_); });
  connect(ok_, &QPushButton::clicked, this, &TargetAssignmentWindow::Ok);
  connect(cancel_, &QPushButton::clicked, this, &ChildWindow::CloseWindow);
  // Escape works anywhere in the window and clicks Cancel, so the answer is not called.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, cancel_, &QPushButton::click);
}

void TargetAssignmentWindow::ShowMode() {
  const bool criterion = mode_->Value() == static_cast<int>(tables::TargetMode::kCriterion);
  criterion_->setEnabled(criterion);
  // Restrictions are enabled only together with the criterion, the way they belong to.
  restrictions_->setEnabled(criterion);
  source_->setEnabled(!criterion);
  // The chosen way stands out.
  for (tables::TargetMode mode : {tables::TargetMode::kCriterion, tables::TargetMode::kFromStep}) {
    QRadioButton* option = mode_->Option(static_cast<int>(mode));
    QFont font = option->font();
    font.setBold(mode_->Value() == static_cast<int>(mode));
    option->setFont(font);
  }
}

void TargetAssignmentWindow::HoldToSteps(QLineEdit* label) {
  // HeldToStepCount gives a label only when the typed one has to be changed to fit the step count.
  // The entry then takes that label after a beep; otherwise it is left as typed.
  if (auto held = tables::HeldToStepCount(label->text().toStdString(), steps_.Size())) {
    QApplication::beep();
    label->setText(Text(*held));
  }
}

void TargetAssignmentWindow::OfferSteps(QLineEdit* entry, QLabel* name) {
  QStringList labels;
  for (const tables::StepEntry& step : steps_.Entries()) {
    labels << Text(step.order) + ' ' + Text(step.name).trimmed();
  }
  // The completer is parented to the entry, so it is deleted along with it.
  auto* completer = new StepCompleter(labels, entry);
  entry->setCompleter(completer);
  connect(entry, &QLineEdit::textChanged, this,
          [this, name](const QString& label) { NameStep(label, name); });
}

void TargetAssignmentWindow::NameStep(const QString& label, QLabel* name) {
  const std::uint8_t reference = tables::EncodeStepReference(label.toStdString());
  // A zero encoding and the end-strategy value name no step, so the name is cleared along with any
  // style that ShowReferenceName set.
  if (reference == 0 || label.trimmed() == tables::kEndStrategyJump) {
    name->clear();
    name->setStyleSheet({});
    return;
  }
  for (const tables::StepEntry& step : steps_.Entries()) {
    // Steps are matched by their encoded orders rather than by text. A label that matches no step
    // is passed on as nullopt.
    if (tables::EncodeStepReference(step.order) == reference) {
      ShowReferenceName(name, Text(step.name).trimmed());
      return;
    }
  }
  ShowReferenceName(name, std::nullopt);
}

void TargetAssignmentWindow::LookUpCriterion() {
  // A lookup closed without a choice changes nothing; a chosen criterion puts its ITSELF field
  // into the spin box.
  OpenLookup(kCriteriaTab, [this](std::optional<tables::RecordBytes> chosen) {
    if (!chosen) return;
    criterion_->setValue(static_cast<int>(
        tables::ReadNumber(chosen->data(), tables::FieldOf<db::GoalRecord>("ITSELF"))));
  });
}

void TargetAssignmentWindow::Ok() {
  // Takes in a number still being typed in the spin box before value() is read.
  criterion_->interpretText();
  // Labels are held to the step count again in case editingFinished has not fired since the last
  // change.
  HoldToSteps(source_);
  HoldToSteps(goto_);
  TargetAssignment step;
  // Only the chosen way's fields are filled. A from-step target keeps criterion 0. A criterion
  // target stores its restriction code as text in reference, or "0" when no option is chosen.
  if (mode_->Value() == static_cast<int>(tables::TargetMode::kFromStep)) {
    step.reference = source_->text().toStdString();
  } else {
    step.criterion = static_cast<std::uint8_t>(criterion_->value());
    step.reference = std::to_string(restrictions_->Value().value_or(0));
  }
  // When End Strategy is checked, the goto entry is ignored and the end-strategy value is stored.
  step.failureGoto =
      endStrategy_->isChecked() ? tables::kEndStrategyJump : goto_->text().toStdString();
  // The answer is called before the window closes.
  answer_(step);
  CloseWindow();
}

} // namespace kvn::kvfm
