/*
 * Runs the debugger's main window. It starts the engine, builds the messages, decisions and
 * character panels in two splitters, the menus, two tool bars and the stop-condition menu. It
 * installs itself as the engine's front end and message-box handler, and the destructor undoes
 * both. Commands call the engine's free functions. A run of turns is a zero-interval timer calling
 * RunStep once per tick. After every world change, ShowCommands enables or disables the two lists
 * of world actions from running_ and TurnUnderWay.
 */
#include "qt/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <cerrno>

#include "core/binding_warnings.h"
#include "core/character_digest.h"
#include "core/decision_log.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/kept_turns.h"
#include "core/line_marks.h"
#include "core/main_commands.h"
#include "core/message_list.h"
#include "core/settings.h"
#include "core/turn.h"
#include "core/world.h"
#include "core/world_changes.h"
#include "qt/about_box.h"
#include "qt/character_panel.h"
#include "qt/character_selection.h"
#include "qt/character_sheet_form.h"
#include "qt/decisions_panel.h"
#include "qt/engine_message_box.h"
#include "qt/message_view.h"
#include "qt/player_character_form.h"
#include "qt/relationships_window.h"
#include "qt/remembered_settings.h"
#include "qt/settings_form.h"
#include "qt/why_window.h"
#include "qt/window_front_end.h"
#include "qt/window_texts.h"

namespace kvtest::qt {
namespace {

constexpr const char* kTitle = "Korvane Behavior Engine Debugger";

constexpr const char* kFileMenu = "&File";
constexpr const char* kEditMenu = "&Edit";
constexpr const char* kViewMenu = "&View";
constexpr const char* kHelpMenu = "&Help";
constexpr const char* kOpenItem = "&Open...";
constexpr const char* kSaveItem = "&Save...";
constexpr const char* kSaveScreenOutputItem = "Save S&creen Output...";
constexpr const char* kNextTurnItem = "&Next Turn";
constexpr const char* kStepItem = "S&tep";
constexpr const char* kExitItem = "E&xit";
constexpr const char* kTraceItem = "&Trace Decisions...";
constexpr const char* kStopTraceItem = "Stop Tracin&g";
constexpr const char* kCharactersItem = "&Characters...";
constexpr const char* kClearCharactersListItem = "C&lear Characters List";
constexpr const char* kCopyItem = "&Copy";
constexpr const char* kSettingsItem = "&Settings...";
constexpr const char* kAboutItem = "&About...";
constexpr const char* kBackOneTurnItem = "&Back One Turn";
constexpr const char* kRelationshipsItem = "&Relationships...";
constexpr const char* kWhyNotItem = "&Why Not?...";
constexpr const char* kWhyNotLineItem = "Why Not?...";
constexpr const char* kCharacterPanelItem = "Character &Panel";
constexpr const char* kDecisionsPanelItem = "&Decisions Panel";
constexpr const char* kGroupByTurnItem = "&Group Messages by Turn";
constexpr const char* kHideIdleScansItem = "&Hide Idle Scans";

constexpr const char* kOpenHint = "Open a file";
constexpr const char* kSaveHint = "Save current file";
constexpr const char* kNextTurnHint = "Next Turn";
constexpr const char* kStepHint = "Run the next character's step of the turn";
constexpr const char* kExitHint = "Exit application";
constexpr const char* kTraceHint = "Write every decision of the engine to a file, as JSON lines";
constexpr const char* kStopTraceHint = "Close the decision trace";
constexpr const char* kCharactersHint = "Define player character and NPCs";
constexpr const char* kBackOneTurnHint = "Return the world to what it was before the last turn";
constexpr const char* kRelationshipsHint = "See what the characters think of one another";
constexpr const char* kWhyNotHint =
    "Every goal and strategy a character's last scan tried, and the first reason each failed";
constexpr const char* kCharacterPanelHint = "Show the chosen character's plan, state and attitudes";
constexpr const char* kDecisionsPanelHint = "Show the chosen character's decisions, turn by turn";
constexpr const char* kGroupByTurnHint = "Show the messages grouped by turn and character";
constexpr const char* kHideIdleScansHint = "Hide the scans that gave nothing to do";

// Tool-button hints: the tip before the bar, the status-bar text after it
// (the whole hint when there is no bar).
constexpr const char* kOpenButtonHint = "Open|";
constexpr const char* kSaveButtonHint = "Save|";
constexpr const char* kClearButtonHint = "Clear Screen";
constexpr const char* kNextTurnButtonHint = "Next Turn|";
constexpr const char* kCharactersButtonHint = "Edit Characters|";
constexpr const char* kCopyButtonHint = "Copy To Clipboard|";
constexpr const char* kExitButtonHint = "Exit|";

constexpr const char* kBackButtonHint = "Back|Return the world to what it was before the last turn";
constexpr const char* kRelationshipsButtonHint =
    "Relationships|See what the characters think of one another";
constexpr const char* kTurnsLabel = "Turns:";
constexpr const char* kRunTurnsButton = "Run Turns|Run this many turns";
constexpr const char* kStepButton = "Step|Run the next character's step of the turn";
constexpr const char* kStopButton = "Stop|End the run after the turn under way";
constexpr const char* kStopWhenButton = "Stop When";
constexpr const char* kStopWhenHint = "Where a run of turns stops by itself";
constexpr const char* kTurnProgress = "Turn %v of %m";
constexpr const char* kFilterLabel = "Filter:";
constexpr const char* kFilterHint = "Only the lines that mention this text (a character's name...)";
constexpr const char* kGroupButton = "Group";
constexpr const char* kHideIdleButton = "Hide Idle";

constexpr const char* kStopOnPlanChange = "A character &changes plan";
constexpr const char* kStopOnDownOrDead = "A character &dies or falls unconscious";
constexpr const char* kStopOnQuestion = "A &question is about to be asked";
constexpr const char* kStopOnStrategy = "A &strategy is adopted";
constexpr const char* kStopOnRefusal = "A step is &refused with";
constexpr const char* kNoStrategy = "(no strategy)";
constexpr const char* kNoRefusal = "(no refusal)";
constexpr const char* kStrategyEntry = "%1 %2";
constexpr const char* kStoppedAt = "Stopped: %1";
constexpr const char* kNextActor = "Turn under way: %1 acts next";

constexpr const char* kOpenTitle = "Open saved file...";
constexpr const char* kOpenFilter = "Korvane Debugger Characters Files (*.kvn);;All Files (*.*)";
constexpr const char* kSaveTitle = "Save This Character Set";
constexpr const char* kSaveFilter = "Korvane Debugger Characters Files (*.kvn)";
constexpr const char* kSaveLogTitle = "Save log to...";
constexpr const char* kSaveLogFilter = "Log Files (*.log);;All Files (*.*)";
constexpr const char* kTraceTitle = "Trace decisions to...";
constexpr const char* kTraceFilter = "Decision Traces (*.jsonl);;All Files (*.*)";
constexpr const char* kTraceProblem = "The trace %1 cannot be written: %2";
constexpr const char* kBindingWarning = "Warning: %1";
constexpr const char* kReplaceQuestion = "%1 already exists.\nDo you want to replace it?";

// Each box says in its caption what it is about.
constexpr const char* kOpenCaption = "Open";
constexpr const char* kSaveCaption = "Save";
constexpr const char* kSaveLogCaption = "Save Screen Output";
constexpr const char* kTraceCaption = "Trace Decisions";
constexpr const char* kSettingsCaption = "Settings";

char kCannotAccessClipboard[] = "Cannot access clipboard";

// Used only when no saved geometry can be restored, for example on the first run.
constexpr QSize kFirstSize(1366, 800);

struct Hint {
  QString tip;
  QString status;
};

// "Run Turns|Run this many turns" gives the tip "Run Turns" and the status text "Run this many
// turns". "Clear Screen" has no bar, so it is both.
Hint SplitHint(const char* hint) {
  const QString text = hint;
  const qsizetype bar = text.indexOf('|');
  if (bar < 0) return {text, text};
  return {text.left(bar), text.mid(bar + 1)};
}

} // namespace

TKvTestWin::TKvTestWin(QWidget* parent) : QMainWindow(parent) {
  setObjectName("KvTestWin");
  setWindowTitle(kTitle);
  // The engine's boxes are windows of the debugger while it runs.
  previousMessageBox_ = SetMessageBoxHandler(&ShowEngineMessageBox);
  // One selection object is shared by the panels, the relationships window and the Why Not
  // commands, so choosing a character in one shows it in all.
  selection_ = new CharacterSelection(this);

  // The engine first: the windows below read its lists when they are built.
  engineLoaded_ = StartEngine();
  BuildViews();
  BuildMenus();
  BuildToolPanel();
  statusBar();

  aboutBox_ = new TAboutBox(this);
  characterForm_ = new TCharacterForm(this);
  settingsForm_ = new TSettingsForm(this);
  controlForm_ = new TControlForm(this);
  controlForm_->KeepClearOf(messages_);
  relationships_ = new RelationshipsWindow(*selection_, this);
  connect(relationships_, &RelationshipsWindow::CharacterClicked, this, &TKvTestWin::EditCharacter);
  connect(relationships_, &RelationshipsWindow::WhyNotAsked, this, &TKvTestWin::AskWhyNot);
  why_ = new TWhyWindow(this);

  // The front end writes into messages_ and controlForm_, so it is made only after both exist.
  frontEnd_ = std::make_unique<WindowFrontEnd>(*this, *messages_, *controlForm_);
  previousFrontEnd_ = SetFrontEnd(frontEnd_.get());
  ClearMessageList();
  ShowTracing();
  // Any change to the world re-runs ShowCommands. The destructor resets the watch first, so no
  // callback reaches a window being torn down.
  watch_ = std::make_unique<WorldWatch>([this](WorldChange) { ShowCommands(); });

  // Every run starts with the default settings (kvtest --settings FILE
  // starts with a saved set); only the windows' places are remembered.
  Settings() = DebuggerSettings{};
  const WindowMemory memory = ReadWindowMemory();
  // restoreGeometry fails on empty or unreadable data. The window then takes 1366 by 800.
  if (!restoreGeometry(memory.geometry)) resize(kFirstSize);
  restoreState(memory.state);
  panelArea_->restoreState(memory.panels);
  messageArea_->restoreState(memory.messagePanels);
  // QSpinBox clamps the stored count into 1 to kMostTurnsAtOnce.
  turnCount_->setValue(memory.turns);
  folder_ = memory.folder;
  groupByTurn_->setChecked(memory.grouped);

  // An interval of 0 makes the timer fire whenever the event loop is idle, so there is one step
  // per pass of the loop.
  runTimer_.setInterval(0);
  connect(&runTimer_, &QTimer::timeout, this, &TKvTestWin::RunStep);
  ShowCommands();
}

// Leaving: the engine's lists, the world and the engine's population go.
TKvTestWin::~TKvTestWin() {
  // The timer is stopped first so no RunStep fires while the engine and front end are being taken
  // down. The rest undoes the constructor in reverse.
  runTimer_.stop();
  watch_.reset();
  StopEngine();
  SetFrontEnd(previousFrontEnd_);
  ClearMessageList();
  SetMessageBoxHandler(previousMessageBox_);
}

// The messages above the chosen character's decisions, which take the width
// their columns need; the character panel beside both.
void TKvTestWin::BuildViews() {
  messages_ = new MessageView;
  connect(messages_, &MessageView::LineChosen, this, &TKvTestWin::LineChosen);
  characterPanel_ = new CharacterPanel(*selection_);
  // The panel reads the debugger's own decision log. SetSource can point it at another stream
  // later.
  decisionsPanel_ = new DecisionsPanel(*selection_, LocalDecisions());
  connect(decisionsPanel_, &DecisionsPanel::WhyNotAsked, this, &TKvTestWin::AskWhyNot);
  messageArea_ = new QSplitter(Qt::Vertical);
  messageArea_->setObjectName("MessageArea");
  messageArea_->addWidget(messages_);
  messageArea_->addWidget(decisionsPanel_);
  messageArea_->setStretchFactor(0, 3);
  messageArea_->setStretchFactor(1, 2);
  panelArea_ = new QSplitter(Qt::Horizontal);
  panelArea_->setObjectName("PanelArea");
  panelArea_->addWidget(messageArea_);
  panelArea_->addWidget(characterPanel_);
  panelArea_->setStretchFactor(0, 3);
  panelArea_->setStretchFactor(1, 1);
  // These starting sizes count only when the constructor finds no saved splitter state, because
  // restoreState runs after BuildViews.
  panelArea_->setSizes({940, 420});
  messageArea_->setSizes({460, 340});
  setCentralWidget(panelArea_);
}

// A null hint leaves the status tip empty, and a null handler leaves the action disabled through
// Connect.
QAction* TKvTestWin::AddCommand(const char* name, const char* text, const char* hint,
                                const QKeySequence& shortcut, Handler handler) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (hint) action->setStatusTip(hint);
  action->setShortcut(shortcut);
  Connect(*action, handler);
  return action;
}

QAction* TKvTestWin::AddSwitchCommand(const char* name, const char* text, const char* hint,
                                      const QKeySequence& shortcut) {
  // Switch commands have no handler and work through toggled. setEnabled(true) undoes the
  // disabling Connect applied for the missing handler.
  QAction* action = AddCommand(name, text, hint, shortcut, nullptr);
  action->setEnabled(true);
  action->setCheckable(true);
  return action;
}

QAction* TKvTestWin::AddButton(const char* name, const char* hint, QStyle::StandardPixmap icon,
                               Handler handler) {
  const Hint split = SplitHint(hint);
  // Only the tip part of the hint becomes the action's text, so the tool bar shows the short name
  // under the icon.
  auto* action = new QAction(style()->standardIcon(icon), split.tip, this);
  action->setObjectName(name);
  action->setToolTip(split.tip);
  action->setStatusTip(split.status);
  Connect(*action, handler);
  return action;
}

// A command without a handler is not there yet: it is shown disabled.
void TKvTestWin::Connect(QAction& action, Handler handler) {
  if (handler)
    connect(&action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  else
    action.setEnabled(false);
}

void TKvTestWin::BuildMenus() {
  // BuildMenus needs messages_ and the two panels from BuildViews, because it connects the View
  // switches and line actions to them.
  QAction* open = AddCommand("OpenItem", kOpenItem, kOpenHint, Qt::CTRL | Qt::Key_O,
                             &TKvTestWin::OpenItemClick);
  QAction* save = AddCommand("SaveItem", kSaveItem, kSaveHint, Qt::CTRL | Qt::Key_S,
                             &TKvTestWin::SaveItemClick);
  QAction* saveScreenOutput = AddCommand("SaveScreenOutputItem", kSaveScreenOutputItem, nullptr, {},
                                         &TKvTestWin::SaveScreenOutputItemClick);
  QAction* nextStep = AddCommand("NextStepItem", kNextTurnItem, kNextTurnHint, Qt::CTRL | Qt::Key_N,
                                 &TKvTestWin::NextStepItemClick);
  QAction* step = AddCommand("StepItem", kStepItem, kStepHint, Qt::CTRL | Qt::Key_T,
                             &TKvTestWin::StepItemClick);
  QAction* exit =
      AddCommand("ExitItem", kExitItem, kExitHint, Qt::ALT | Qt::Key_X, &TKvTestWin::ExitItemClick);
  trace_ = AddCommand("TraceItem", kTraceItem, kTraceHint, {}, &TKvTestWin::TraceItemClick);
  stopTrace_ = AddCommand("StopTraceItem", kStopTraceItem, kStopTraceHint, {},
                          &TKvTestWin::StopTraceItemClick);
  QAction* characters = AddCommand("CharactersItem", kCharactersItem, kCharactersHint, {},
                                   &TKvTestWin::CharactersItemClick);
  QAction* clearCharacters = AddCommand("ClearCharactersListItem", kClearCharactersListItem,
                                        nullptr, {}, &TKvTestWin::ClearCharactersListItemClick);
  QAction* copy =
      AddCommand("CopyItem", kCopyItem, nullptr, Qt::CTRL | Qt::Key_C, &TKvTestWin::CopyItemClick);
  QAction* settings =
      AddCommand("SettingsItem", kSettingsItem, nullptr, {}, &TKvTestWin::SettingsItemClick);
  QAction* about = AddCommand("About1", kAboutItem, nullptr, {}, &TKvTestWin::About1Click);
  QAction* back = AddCommand("BackOneTurnItem", kBackOneTurnItem, kBackOneTurnHint,
                             Qt::CTRL | Qt::Key_Z, &TKvTestWin::BackOneTurnItemClick);
  QAction* relationships = AddCommand("RelationshipsItem", kRelationshipsItem, kRelationshipsHint,
                                      Qt::CTRL | Qt::Key_R, &TKvTestWin::RelationshipsItemClick);
  QAction* whyNot = AddCommand("WhyNotItem", kWhyNotItem, kWhyNotHint, Qt::CTRL | Qt::Key_W,
                               &TKvTestWin::WhyNotItemClick);
  QAction* panel =
      AddSwitchCommand("CharacterPanelItem", kCharacterPanelItem, kCharacterPanelHint, {});
  panel->setChecked(true);
  // Both panels start shown; unchecking the command hides its panel.
  connect(panel, &QAction::toggled, characterPanel_, &QWidget::setVisible);
  QAction* decisions =
      AddSwitchCommand("DecisionsPanelItem", kDecisionsPanelItem, kDecisionsPanelHint, {});
  decisions->setChecked(true);
  connect(decisions, &QAction::toggled, decisionsPanel_, &QWidget::setVisible);
  groupByTurn_ = AddSwitchCommand("GroupMessagesItem", kGroupByTurnItem, kGroupByTurnHint,
                                  Qt::CTRL | Qt::Key_G);
  connect(groupByTurn_, &QAction::toggled, messages_, &MessageView::GroupByTurn);
  hideIdleScans_ = AddSwitchCommand("HideIdleScansItem", kHideIdleScansItem, kHideIdleScansHint,
                                    Qt::CTRL | Qt::Key_H);
  connect(hideIdleScans_, &QAction::toggled, messages_, &MessageView::HideIdleScans);

  QMenu* file = menuBar()->addMenu(kFileMenu);
  file->addActions({open, save, saveScreenOutput});
  file->addSeparator();
  file->addActions({trace_, stopTrace_});
  file->addSeparator();
  file->addActions({nextStep, step});
  file->addSeparator();
  file->addAction(exit);
  QMenu* edit = menuBar()->addMenu(kEditMenu);
  edit->addActions({characters, clearCharacters});
  edit->addSeparator();
  edit->addAction(back);
  edit->addSeparator();
  edit->addAction(copy);
  edit->addSeparator();
  edit->addAction(settings);
  QMenu* view = menuBar()->addMenu(kViewMenu);
  view->addActions({relationships, whyNot});
  view->addSeparator();
  view->addActions({panel, decisions});
  view->addSeparator();
  view->addActions({groupByTurn_, hideIdleScans_});
  menuBar()->addMenu(kHelpMenu)->addAction(about);

  auto* whyNotLine = new QAction(kWhyNotLineItem, this);
  whyNotLine->setObjectName("WhyNotLineItem");
  // When no line is current or the marks do not reach it, this falls back to the menu command.
  // Otherwise it asks about the line's subject if that is a character, else the selected
  // character, with the line's other being as target.
  connect(whyNotLine, &QAction::triggered, this, [this] {
    const std::optional<std::size_t> position = messages_->CurrentPosition();
    const std::vector<LineMark>& marks = MessageMarks();
    if (!position || *position >= marks.size()) return WhyNotItemClick();
    const LineMark& mark = marks[*position];
    AskWhyNot(FindCharacter(mark.subject) ? mark.subject : selection_->Selected(), mark.other);
  });
  messages_->AddLineAction(whyNotLine);
  messages_->AddLineAction(copy);
  // wholeWorldCommands_ are also disabled while a turn is under way; worldCommands_ only during a
  // run. Both are assigned here and extended by BuildToolPanel, so BuildMenus must run first or
  // these assignments would drop the buttons.
  wholeWorldCommands_ = {open, save, characters, clearCharacters};
  worldCommands_ = {open, save,    saveScreenOutput, nextStep, step, characters, clearCharacters,
                    back, settings};
}

void TKvTestWin::BuildToolPanel() {
  QToolBar* panel = addToolBar("ToolPanel");
  panel->setObjectName("ToolPanel");
  panel->setMovable(false);
  panel->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Button {
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
    Handler handler; // none: the command is not there yet
    bool changesWorld;
    bool replacesWorld;
  };
  // changesWorld puts the button in worldCommands_, and replacesWorld also puts it in
  // wholeWorldCommands_. Clear, Copy and Exit stay enabled during a run.
  const Button buttons[] = {
      {"OpenBtn", kOpenButtonHint, QStyle::SP_DialogOpenButton, &TKvTestWin::OpenItemClick, true,
       true},
      {"SaveBtn", kSaveButtonHint, QStyle::SP_DialogSaveButton, &TKvTestWin::SaveItemClick, true,
       true},
      {"ClearBtn", kClearButtonHint, QStyle::SP_LineEditClearButton, &TKvTestWin::ClearBtnClick,
       false, false},
      {"NextStepBtn", kNextTurnButtonHint, QStyle::SP_MediaSkipForward,
       &TKvTestWin::NextStepItemClick, true, false},
      {"CharactersBtn", kCharactersButtonHint, QStyle::SP_FileDialogDetailedView,
       &TKvTestWin::CharactersItemClick, true, true},
      {"CopyBtn", kCopyButtonHint, QStyle::SP_FileDialogListView, &TKvTestWin::CopyItemClick, false,
       false},
      {"ExitBtn", kExitButtonHint, QStyle::SP_DialogCloseButton, &TKvTestWin::ExitItemClick, false,
       false},
  };
  for (const Button& b : buttons) {
    QAction* action = AddButton(b.name, b.hint, b.icon, b.handler);
    panel->addAction(action);
    if (b.changesWorld) worldCommands_.append(action);
    if (b.replacesWorld) wholeWorldCommands_.append(action);
  }

  QToolBar* turns = addToolBar("TurnsPanel");
  turns->setObjectName("TurnsPanel");
  turns->setMovable(false);
  turns->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QAction* back = AddButton("BackBtn", kBackButtonHint, QStyle::SP_MediaSkipBackward,
                            &TKvTestWin::BackOneTurnItemClick);
  turns->addAction(back);
  worldCommands_.append(back);
  turns->addAction(AddButton("RelationshipsBtn", kRelationshipsButtonHint,
                             QStyle::SP_FileDialogContentsView,
                             &TKvTestWin::RelationshipsItemClick));
  turns->addSeparator();
  turns->addWidget(new QLabel(kTurnsLabel));
  turnCount_ = new QSpinBox;
  turnCount_->setObjectName("TurnCount");
  // The spin box's range caps how many turns one run can take.
  turnCount_->setRange(1, static_cast<int>(kMostTurnsAtOnce));
  turns->addWidget(turnCount_);
  // The stop menu must exist before the Stop When button takes it as its pop-up.
  BuildStopMenu();
  auto* stopWhen = new QToolButton;
  stopWhen->setObjectName("StopWhenBtn");
  stopWhen->setText(kStopWhenButton);
  stopWhen->setToolTip(kStopWhenHint);
  stopWhen->setStatusTip(kStopWhenHint);
  stopWhen->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
  stopWhen->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  stopWhen->setPopupMode(QToolButton::InstantPopup);
  stopWhen->setMenu(stopMenu_);
  turns->addWidget(stopWhen);
  runTurns_ =
      AddButton("RunTurnsBtn", kRunTurnsButton, QStyle::SP_MediaPlay, &TKvTestWin::RunTurnsClick);
  turns->addAction(runTurns_);
  QAction* step =
      AddButton("StepBtn", kStepButton, QStyle::SP_ArrowForward, &TKvTestWin::StepItemClick);
  turns->addAction(step);
  worldCommands_.append(step);
  stop_ = AddButton("StopBtn", kStopButton, QStyle::SP_MediaStop, &TKvTestWin::StopClick);
  turns->addAction(stop_);
  progress_ = new QProgressBar;
  progress_->setObjectName("TurnProgress");
  progress_->setFormat(kTurnProgress);
  progress_->setMaximumWidth(140);
  // progressShown_ is the tool bar's action for the progress bar. ShowCommands shows it only
  // during a run.
  progressShown_ = turns->addWidget(progress_);
  stopReason_ = new QLabel;
  stopReason_->setObjectName("RunStopReason");
  stopReason_->setMaximumWidth(280);
  stopReason_->setWordWrap(true);
  turns->addWidget(stopReason_);

  turns->addSeparator();
  turns->addWidget(new QLabel(kFilterLabel));
  filter_ = new QLineEdit;
  filter_->setObjectName("Filter");
  filter_->setClearButtonEnabled(true);
  filter_->setToolTip(kFilterHint);
  filter_->setStatusTip(kFilterHint);
  turns->addWidget(filter_);
  // Each change of the text refilters the message view at once.
  connect(filter_, &QLineEdit::textChanged, messages_, &MessageView::SetFilter);
  // The view's switches beside the filter, short-named, each one with its
  // command of the View menu.
  for (auto [action, text] :
       {std::pair{groupByTurn_, kGroupButton}, std::pair{hideIdleScans_, kHideIdleButton}}) {
    auto* button = new QToolButton;
    // For example, "GroupMessagesItem" becomes "GroupMessagesBtn".
    button->setObjectName(QString(action->objectName()).replace("Item", "Btn"));
    button->setText(text);
    button->setToolTip(action->statusTip());
    button->setCheckable(true);
    button->setChecked(action->isChecked());
    // The button and the menu command keep each other's checked state. setChecked emits toggled
    // only on a change, so the pair does not loop.
    connect(button, &QToolButton::toggled, action, &QAction::setChecked);
    connect(action, &QAction::toggled, button, &QToolButton::setChecked);
    turns->addWidget(button);
  }
}

// Built from BuildToolPanel after the engine has started, since the strategy and refusal lists
// come from it.
void TKvTestWin::BuildStopMenu() {
  stopMenu_ = new QMenu(this);
  stopMenu_->setObjectName("StopWhenMenu");
  const auto addSwitch = [this](const char* name, const char* text) {
    QAction* action = stopMenu_->addAction(text);
    action->setObjectName(name);
    action->setCheckable(true);
    return action;
  };
  stopOnPlanChange_ = addSwitch("StopOnPlanChange", kStopOnPlanChange);
  stopOnDownOrDead_ = addSwitch("StopOnDownOrDead", kStopOnDownOrDead);
  stopOnQuestion_ = addSwitch("StopOnQuestion", kStopOnQuestion);

  // One strategy and one result code at most; the first entry is none.
  const auto addChoices = [this](const char* title, const char* none, const char* prefix) {
    QMenu* menu = stopMenu_->addMenu(title);
    menu->setObjectName(QString(prefix) + "Menu");
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    QAction* nothing = menu->addAction(none);
    nothing->setObjectName(QString(prefix) + "_0");
    nothing->setCheckable(true);
    nothing->setChecked(true);
    // The "none" entry carries 0, which RunStops reads as no condition.
    nothing->setData(0);
    group->addAction(nothing);
    menu->addSeparator();
    return std::pair{menu, group};
  };
  auto [strategies, strategyGroup] = addChoices(kStopOnStrategy, kNoStrategy, "StopOnStrategy");
  stopOnStrategy_ = strategyGroup;
  // Each strategy entry shows its id and name, and carries the id as its data.
  for (const StrategyChoice& s : StoppingStrategies()) {
    QAction* action =
        strategies->addAction(QString(kStrategyEntry).arg(s.id).arg(QString::fromUtf8(s.name)));
    action->setObjectName(QString("StopOnStrategy_%1").arg(s.id));
    action->setCheckable(true);
    action->setData(s.id);
    stopOnStrategy_->addAction(action);
  }
  auto [refusals, refusalGroup] = addChoices(kStopOnRefusal, kNoRefusal, "StopOnRefusal");
  stopOnRefusal_ = refusalGroup;
  for (const RefusalCode& r : StoppingRefusals()) {
    QAction* action = refusals->addAction(QString::fromStdString(r.name));
    action->setObjectName(QString("StopOnRefusal_%1").arg(r.code));
    action->setCheckable(true);
    action->setData(r.code);
    stopOnRefusal_->addAction(action);
  }
}

// Reads the stop menu once per run, in RunTurnsClick. The strategy is copied even when "none"
// gives 0, while a refusal code of 0 leaves conditions.refusal at its default.
StopConditions TKvTestWin::RunStops() const {
  StopConditions conditions;
  conditions.planChange = stopOnPlanChange_->isChecked();
  conditions.downOrDead = stopOnDownOrDead_->isChecked();
  conditions.question = stopOnQuestion_->isChecked();
  if (QAction* strategy = stopOnStrategy_->checkedAction())
    conditions.strategy = static_cast<unsigned short>(strategy->data().toUInt());
  if (QAction* refusal = stopOnRefusal_->checkedAction())
    if (const int code = refusal->data().toInt()) conditions.refusal = code;
  return conditions;
}

// Runs once, however often it is called. The about box comes first, then the settings go to the
// engine, and only then is the file given on the command line opened.
void TKvTestWin::FormActivate(const QString& initialFile) {
  if (activated_) return;
  activated_ = true;
  aboutBox_->exec();
  HandOverSettings();
  if (!initialFile.isEmpty()) OpenFile(initialFile);
  // After the first world is loaded, which may empty the message list: tables
  // cut short, and actions that cannot be carried out.
  for (const std::string& warning : DefinitionTableWarnings()) PrintLine(warning);
  for (const std::string& warning : BindingWarnings())
    PrintLine(QString(kBindingWarning).arg(QString::fromStdString(warning)).toStdString());
}

void TKvTestWin::HandOverSettings() {
  // When the engine refuses the settings, the box names the maxFailures problem.
  if (!HandSettingsToEngine())
    QMessageBox::warning(this, kSettingsCaption,
                         Sentence(MaxFailuresProblem(Settings().maxFailures)));
}

void TKvTestWin::TraceItemClick() {
  // ChooseSavePath gets TraceFilePath so its replace question is about the file the trace will
  // actually write.
  const QString chosen = ChooseSavePath(kTraceTitle, kTraceFilter, &TraceFilePath);
  if (chosen.isEmpty()) return;
  // The chosen name is mapped again, because ChooseSavePath returns the name as chosen, not the
  // written one.
  const std::string path = TraceFilePath(QFile::encodeName(chosen).toStdString());
  std::string reason;
  if (!StartTrace(path, reason))
    QMessageBox::warning(this, kTraceCaption,
                         QString(kTraceProblem)
                             .arg(QFile::decodeName(path.c_str()), QString::fromStdString(reason)));
  // The trace commands are reset whether or not the trace started.
  ShowTracing();
}

void TKvTestWin::StopTraceItemClick() {
  // The path is read before stopping, for the warning text.
  const QString path = QFile::decodeName(TracePath().c_str());
  const std::string problem = StopTrace();
  if (!problem.empty())
    QMessageBox::warning(this, kTraceCaption,
                         QString(kTraceProblem).arg(path, QString::fromStdString(problem)));
  ShowTracing();
}

void TKvTestWin::ShowTracing() {
  trace_->setEnabled(!Tracing());
  stopTrace_->setEnabled(Tracing());
}

void TKvTestWin::OpenItemClick() {
  // Opening replaces the world, so it is silently refused during a run or while a turn is under
  // way.
  if (running_ || TurnUnderWay()) return;
  QFileDialog dialog(this, kOpenTitle, folder_, kOpenFilter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(dialog.selectedFiles().first());
}

void TKvTestWin::OpenFile(const QString& path) {
  RememberFolder(path);
  const FileOutcome outcome = OpenCharacters(QFile::encodeName(path).toStdString());
  // errno is read right after OpenCharacters, so it belongs to that call.
  ReportFileProblem(outcome, path, false, errno, kOpenCaption);
}

void TKvTestWin::SaveItemClick() {
  if (running_ || TurnUnderWay()) return;
  const QString path = ChooseSavePath(kSaveTitle, kSaveFilter, &CharactersFilePath);
  if (path.isEmpty()) return;
  const FileOutcome outcome = SaveCharacters(QFile::encodeName(path).toStdString());
  ReportFileProblem(outcome, path, true, errno, kSaveCaption);
}

void TKvTestWin::SaveScreenOutputItemClick() {
  const QString path = ChooseSavePath(kSaveLogTitle, kSaveLogFilter, &ScreenLogPath);
  if (path.isEmpty()) return;
  const FileOutcome outcome = SaveScreenOutput(QFile::encodeName(path).toStdString());
  ReportFileProblem(outcome, path, true, errno, kSaveLogCaption);
}

// A failure the engine's message box reported needs no second box.
void TKvTestWin::ReportFileProblem(FileOutcome outcome, const QString& path, bool saving, int error,
                                   const char* caption) {
  // Only an outcome of kNotOpened gets a box here.
  if (outcome != FileOutcome::kNotOpened) return;
  QMessageBox::warning(this, caption,
                       Sentence(FileCommandProblem(outcome, path.toStdString(), saving, error)));
}

QString TKvTestWin::ChooseSavePath(const char* title, const char* filter,
                                   std::string (*writtenPath)(const std::string&)) {
  QFileDialog dialog(this, title, folder_, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // An empty return means the user gave up, and every caller stops there.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().first();
  // The dialog asked about replacing the file as named; the save may add an
  // extension and write another one.
  const QString written =
      QFile::decodeName(writtenPath(QFile::encodeName(chosen).toStdString()).c_str());
  // For example, if "cast" is chosen and the save writes "cast.kvn", which exists, the user is
  // asked. Answering No returns an empty path.
  if (written != chosen && QFileInfo::exists(written) &&
      QMessageBox::question(this, title, QString(kReplaceQuestion).arg(written)) !=
          QMessageBox::Yes)
    return {};
  // The folder is remembered only for a path that was accepted.
  RememberFolder(chosen);
  return chosen;
}

void TKvTestWin::RememberFolder(const QString& path) { folder_ = QFileInfo(path).absolutePath(); }

void TKvTestWin::NextStepItemClick() {
  if (running_) return;
  // inTurn_ stays true while RunTurn works, so ShowCommands, called by the world watch in the
  // middle of it, names no next actor.
  inTurn_ = true;
  RunTurn();
  inTurn_ = false;
  ShowCommands();
}

void TKvTestWin::StepItemClick() {
  if (running_) return;
  // Takes one character's step. The world watch then updates the commands and the next actor.
  ActNext();
}

// A run is a timer that takes one step a tick, so that the window stays the
// window between two steps: Stop, closing and painting are heard at once.
void TKvTestWin::RunTurnsClick() {
  if (running_) return;
  turnsToRun_ = turnCount_->value();
  turnsRun_ = 0;
  // The stop conditions are fixed for the run. Changing the menu during a run takes effect on the
  // next one.
  runWatch_ = std::make_unique<RunWatch>(RunStops());
  stopReason_->clear();
  running_ = true;
  stopRequested_ = false;
  progress_->setRange(0, turnsToRun_);
  progress_->setValue(0);
  ShowCommands();
  runTimer_.start();
}

void TKvTestWin::RunStep() {
  // A step may wait on a modal box whose event loop lets the timer fire again. inStep_ makes such
  // a tick do nothing.
  if (inStep_ || !running_) return;
  inStep_ = true;
  ActNext();
  inStep_ = false;
  // The count goes up only on the step that ended a turn. With three characters, it is the third
  // step.
  if (!TurnUnderWay()) progress_->setValue(++turnsRun_);
  const std::string reason = runWatch_->Check();
  // A condition met ends the run even in the middle of a turn. Otherwise the run ends only between
  // turns, when the count is reached, Stop was pressed, or the window is waiting to close.
  if (!reason.empty())
    EndRun(reason);
  else if (!TurnUnderWay() && (turnsRun_ >= turnsToRun_ || stopRequested_ || closeWhenStopped_))
    EndRun({});
}

// A condition met shows the turn it was met in; the turn stays under way for
// Step or Next Turn to go on with.
void TKvTestWin::EndRun(const std::string& reason) {
  runTimer_.stop();
  runWatch_.reset();
  running_ = false;
  stopRequested_ = false;
  if (!reason.empty()) {
    const QString stopped = QString(kStoppedAt).arg(QString::fromStdString(reason));
    stopReason_->setText(stopped);
    stopReason_->setToolTip(stopped);
    statusBar()->showMessage(stopped);
    messages_->ShowLatest(true);
  }
  ShowCommands();
  // This is the close that closeEvent put off while a step was in progress.
  if (closeWhenStopped_) close();
}

// Only a flag: RunStep ends the run once the current turn is over.
void TKvTestWin::StopClick() { stopRequested_ = true; }

void TKvTestWin::ShowCommands() {
  const bool underWay = TurnUnderWay();
  for (QAction* command : worldCommands_) command->setEnabled(!running_);
  for (QAction* command : wholeWorldCommands_) command->setEnabled(!running_ && !underWay);
  runTurns_->setEnabled(!running_);
  turnCount_->setEnabled(!running_);
  stop_->setEnabled(running_);
  progressShown_->setVisible(running_);
  // After a step the status bar tells who acts next, until the turn ends.
  const unsigned short next = underWay && !running_ && !inTurn_ ? NextActor() : 0;
  if (next) {
    nextActorShown_ = QString(kNextActor).arg(QString::fromUtf8(BeingName(next)));
    statusBar()->showMessage(nextActorShown_);
  } else if (!nextActorShown_.isEmpty()) {
    // The message is cleared only if it is still ours, so a newer status message stays.
    if (statusBar()->currentMessage() == nextActorShown_) statusBar()->clearMessage();
    nextActorShown_.clear();
  }
}

void TKvTestWin::ExitItemClick() { close(); }

void TKvTestWin::closeEvent(QCloseEvent* event) {
  // A step of a run may be waiting for an answer: the window closes after it.
  if (inStep_) {
    // The close is ignored for now; EndRun calls close again once the run has stopped.
    closeWhenStopped_ = true;
    event->ignore();
    return;
  }
  // The run is stopped before the window memory is stored and the side windows are closed.
  if (running_) EndRun({});
  StoreWindowMemory({saveGeometry(), saveState(), panelArea_->saveState(),
                     messageArea_->saveState(), turnCount_->value(), folder_,
                     groupByTurn_->isChecked()});
  relationships_->close();
  why_->close();
  QMainWindow::closeEvent(event);
}

void TKvTestWin::CharactersItemClick() { EditCharacter(0); }

// Whatever the sheet did, the next turn starts the count again with a scan.
void TKvTestWin::EditCharacter(unsigned short id) {
  // A sheet opened mid-turn could change characters a turn is still using, so this only beeps.
  if (running_ || TurnUnderWay()) {
    QApplication::beep();
    return;
  }
  // An id of 0 opens the sheet with no character.
  characterForm_->Open(id ? FindCharacter(id) : nullptr);
  CharactersEdited();
  if (id) selection_->Select(id);
}

void TKvTestWin::ClearCharactersListItemClick() {
  if (running_ || TurnUnderWay()) return;
  ClearCharactersList();
}

void TKvTestWin::BackOneTurnItemClick() {
  if (running_) return;
  // A beep when there is no earlier turn to go back to.
  if (!BackOneTurn()) QApplication::beep();
}

void TKvTestWin::RelationshipsItemClick() {
  relationships_->show();
  relationships_->raise();
  relationships_->activateWindow();
}

void TKvTestWin::WhyNotItemClick() { AskWhyNot(selection_->Selected(), 0); }

void TKvTestWin::AskWhyNot(unsigned short who, unsigned short target) {
  // Only a known character is selected; the why window is asked either way.
  if (FindCharacter(who)) selection_->Select(who);
  why_->Ask(who, target);
}

void TKvTestWin::LineChosen(std::size_t position) {
  const std::vector<LineMark>& marks = MessageMarks();
  if (position >= marks.size()) return;
  // A line whose subject is not a character leaves the selection as it is.
  if (FindCharacter(marks[position].subject)) selection_->Select(marks[position].subject);
}

void TKvTestWin::ShowWorld() {
  characterPanel_->ShowWorld();
  decisionsPanel_->ShowDecisions();
  // Hidden windows are not refreshed here.
  if (relationships_->isVisible()) relationships_->ShowWorld();
  if (why_->isVisible()) why_->ShowExplanation();
}

void TKvTestWin::CopyItemClick() {
  const std::vector<std::size_t> positions = messages_->SelectedPositions();
  if (positions.empty()) {
    QApplication::beep();
    return;
  }
  if (!PutOnClipboard(QString::fromStdString(SelectedLinesText(positions)))) {
    Stop(kCannotAccessClipboard);
    return;
  }
  // The beep confirms a successful copy, just as it marks an empty selection above.
  QApplication::beep();
}

bool TKvTestWin::PutOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  // Reading the text back confirms the clipboard took it.
  return clipboard->text() == text;
}

void TKvTestWin::SettingsItemClick() {
  // A snapshot is taken so Cancel restores the settings. Both paths then hand the settings to the
  // engine again.
  const SettingsSnapshot remembered = RememberSettings();
  settingsForm_->ShowValues(Settings());
  if (settingsForm_->exec() == QDialog::Accepted)
    Settings() = settingsForm_->Values();
  else
    RestoreSettings(remembered);
  HandOverSettings();
}

void TKvTestWin::ClearBtnClick() { ClearMessageList(); }

void TKvTestWin::About1Click() { aboutBox_->exec(); }

} // namespace kvtest::qt
