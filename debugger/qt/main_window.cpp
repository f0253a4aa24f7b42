#include "qt/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <cerrno>

#include "core/binding_warnings.h"
#include "core/decision_log.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/kept_turns.h"
#include "core/main_commands.h"
#include "core/message_list.h"
#include "core/settings.h"
#include "core/turn.h"
#include "core/world.h"
#include "qt/about_box.h"
#include "qt/character_panel.h"
#include "qt/character_sheet_form.h"
#include "qt/engine_message_box.h"
#include "qt/message_list_model.h"
#include "qt/player_character_form.h"
#include "qt/relationships_window.h"
#include "qt/remembered_settings.h"
#include "qt/settings_form.h"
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
constexpr const char* kCharacterPanelItem = "Character &Panel";

constexpr const char* kOpenHint = "Open a file";
constexpr const char* kSaveHint = "Save current file";
constexpr const char* kNextTurnHint = "Next Turn";
constexpr const char* kExitHint = "Exit application";
constexpr const char* kTraceHint = "Write every decision of the engine to a file, as JSON lines";
constexpr const char* kStopTraceHint = "Close the decision trace";
constexpr const char* kCharactersHint = "Define player character and NPCs";
constexpr const char* kBackOneTurnHint = "Return the world to what it was before the last turn";
constexpr const char* kRelationshipsHint = "See what the characters think of one another";
constexpr const char* kCharacterPanelHint = "Show the chosen character's plan, state and attitudes";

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
constexpr const char* kStopButton = "Stop|End the run after the turn under way";
constexpr const char* kTurnProgress = "Turn %v of %m";
constexpr const char* kFilterLabel = "Filter:";
constexpr const char* kFilterHint = "Only the lines that mention this text (a character's name...)";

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

char kCannotAccessClipboard[] = "Cannot access clipboard";

constexpr const char* kListTypeface = "Times New Roman";
constexpr QSize kFirstSize(1200, 700);

struct Hint {
  QString tip;
  QString status;
};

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

  BuildMessageList();
  BuildMenus();
  BuildToolPanel();
  statusBar();

  // The engine first: the windows below read its lists when they are built.
  engineLoaded_ = StartEngine();
  aboutBox_ = new TAboutBox(this);
  characterForm_ = new TCharacterForm(this);
  settingsForm_ = new TSettingsForm(this);
  controlForm_ = new TControlForm(this);
  relationships_ = new RelationshipsWindow(this);
  connect(relationships_, &RelationshipsWindow::CharacterClicked, this, &TKvTestWin::EditCharacter);

  frontEnd_ = std::make_unique<WindowFrontEnd>(*this, *msgList_, *model_, *controlForm_);
  previousFrontEnd_ = SetFrontEnd(frontEnd_.get());
  ClearMessageList();
  ShowTracing();

  Settings() = DebuggerSettings{};
  ReadStoredSettings(Settings());
  const WindowMemory memory = ReadWindowMemory();
  if (!restoreGeometry(memory.geometry)) resize(kFirstSize);
  restoreState(memory.state);
  panelArea_->restoreState(memory.panels);
  turnCount_->setValue(memory.turns);
  folder_ = memory.folder;
  SetRunning(false);
}

// Leaving: the engine's lists, the world and the engine's population go.
TKvTestWin::~TKvTestWin() {
  StopEngine();
  SetFrontEnd(previousFrontEnd_);
  ClearMessageList();
  SetMessageBoxHandler(previousMessageBox_);
}

void TKvTestWin::BuildMessageList() {
  model_ = new MessageListModel(this);
  // A table of one column keeps its rows as spans of equal height, so adding
  // a line and scrolling to it stay quick however long the list grows.
  msgList_ = new QTableView;
  msgList_->setObjectName("MsgList");
  msgList_->setModel(model_);
  msgList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  msgList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  msgList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  msgList_->setShowGrid(false);
  msgList_->setWordWrap(false);
  msgList_->horizontalHeader()->hide();
  msgList_->horizontalHeader()->setStretchLastSection(true);
  msgList_->verticalHeader()->hide();
  msgList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  QFont typeface(kListTypeface);
  typeface.setStyleHint(QFont::Serif);
  msgList_->setFont(typeface);
  msgList_->verticalHeader()->setDefaultSectionSize(QFontMetrics(typeface).height() + 2);
  msgList_->setContextMenuPolicy(Qt::ActionsContextMenu);

  characterPanel_ = new CharacterPanel;
  panelArea_ = new QSplitter(Qt::Horizontal);
  panelArea_->setObjectName("PanelArea");
  panelArea_->addWidget(msgList_);
  panelArea_->addWidget(characterPanel_);
  panelArea_->setStretchFactor(0, 3);
  panelArea_->setStretchFactor(1, 1);
  setCentralWidget(panelArea_);
}

QAction* TKvTestWin::AddCommand(const char* name, const char* text, const char* hint,
                                const QKeySequence& shortcut, Handler handler) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (hint) action->setStatusTip(hint);
  action->setShortcut(shortcut);
  Connect(*action, handler);
  return action;
}

QAction* TKvTestWin::AddButton(const char* name, const char* hint, QStyle::StandardPixmap icon,
                               Handler handler) {
  const Hint split = SplitHint(hint);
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
  QAction* open = AddCommand("OpenItem", kOpenItem, kOpenHint, Qt::CTRL | Qt::Key_O,
                             &TKvTestWin::OpenItemClick);
  QAction* save = AddCommand("SaveItem", kSaveItem, kSaveHint, Qt::CTRL | Qt::Key_S,
                             &TKvTestWin::SaveItemClick);
  QAction* saveScreenOutput = AddCommand("SaveScreenOutputItem", kSaveScreenOutputItem, nullptr, {},
                                         &TKvTestWin::SaveScreenOutputItemClick);
  QAction* nextStep = AddCommand("NextStepItem", kNextTurnItem, kNextTurnHint, Qt::CTRL | Qt::Key_N,
                                 &TKvTestWin::NextStepItemClick);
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
  auto* panel = new QAction(kCharacterPanelItem, this);
  panel->setObjectName("CharacterPanelItem");
  panel->setStatusTip(kCharacterPanelHint);
  panel->setCheckable(true);
  panel->setChecked(true);
  connect(panel, &QAction::toggled, characterPanel_, &QWidget::setVisible);

  QMenu* file = menuBar()->addMenu(kFileMenu);
  file->addActions({open, save, saveScreenOutput});
  file->addSeparator();
  file->addActions({trace_, stopTrace_});
  file->addSeparator();
  file->addAction(nextStep);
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
  menuBar()->addMenu(kViewMenu)->addActions({relationships, panel});
  menuBar()->addMenu(kHelpMenu)->addAction(about);

  msgList_->addAction(copy);
  worldCommands_ = {open, save,    saveScreenOutput, nextStep, characters, clearCharacters,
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
  };
  const Button buttons[] = {
      {"OpenBtn", kOpenButtonHint, QStyle::SP_DialogOpenButton, &TKvTestWin::OpenItemClick, true},
      {"SaveBtn", kSaveButtonHint, QStyle::SP_DialogSaveButton, &TKvTestWin::SaveItemClick, true},
      {"ClearBtn", kClearButtonHint, QStyle::SP_LineEditClearButton, &TKvTestWin::ClearBtnClick,
       false},
      {"NextStepBtn", kNextTurnButtonHint, QStyle::SP_MediaSkipForward,
       &TKvTestWin::NextStepItemClick, true},
      {"CharactersBtn", kCharactersButtonHint, QStyle::SP_FileDialogDetailedView,
       &TKvTestWin::CharactersItemClick, true},
      {"CopyBtn", kCopyButtonHint, QStyle::SP_FileDialogListView, &TKvTestWin::CopyItemClick,
       false},
      {"ExitBtn", kExitButtonHint, QStyle::SP_DialogCloseButton, &TKvTestWin::ExitItemClick, false},
  };
  for (const Button& b : buttons) {
    QAction* action = AddButton(b.name, b.hint, b.icon, b.handler);
    panel->addAction(action);
    if (b.changesWorld && b.handler) worldCommands_.append(action);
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
  turnCount_->setRange(1, static_cast<int>(kMostTurnsAtOnce));
  turns->addWidget(turnCount_);
  runTurns_ =
      AddButton("RunTurnsBtn", kRunTurnsButton, QStyle::SP_MediaPlay, &TKvTestWin::RunTurnsClick);
  turns->addAction(runTurns_);
  stop_ = AddButton("StopBtn", kStopButton, QStyle::SP_MediaStop, &TKvTestWin::StopClick);
  turns->addAction(stop_);
  progress_ = new QProgressBar;
  progress_->setObjectName("TurnProgress");
  progress_->setFormat(kTurnProgress);
  progressShown_ = turns->addWidget(progress_);

  turns->addSeparator();
  turns->addWidget(new QLabel(kFilterLabel));
  filter_ = new QLineEdit;
  filter_->setObjectName("Filter");
  filter_->setClearButtonEnabled(true);
  filter_->setToolTip(kFilterHint);
  filter_->setStatusTip(kFilterHint);
  turns->addWidget(filter_);
  connect(filter_, &QLineEdit::textChanged, model_, &MessageListModel::SetFilter);
}

void TKvTestWin::FormActivate(const QString& initialFile) {
  if (activated_) return;
  activated_ = true;
  aboutBox_->exec();
  HandOverSettings();
  if (!initialFile.isEmpty()) OpenFile(initialFile);
  ShowWorld();
  // After the first world is loaded, which may empty the message list: tables
  // cut short, and actions that cannot be carried out.
  for (const std::string& warning : DefinitionTableWarnings()) PrintLine(warning);
  for (const std::string& warning : BindingWarnings())
    PrintLine(QString(kBindingWarning).arg(QString::fromStdString(warning)).toStdString());
}

void TKvTestWin::HandOverSettings() {
  if (!HandSettingsToEngine())
    QMessageBox::warning(this, kTitle, Sentence(MaxFailuresProblem(Settings().maxFailures)));
}

void TKvTestWin::TraceItemClick() {
  const QString chosen = ChooseSavePath(kTraceTitle, kTraceFilter, &TraceFilePath);
  if (chosen.isEmpty()) return;
  const std::string path = TraceFilePath(QFile::encodeName(chosen).toStdString());
  std::string reason;
  if (!StartTrace(path, reason))
    QMessageBox::warning(this, kTitle,
                         QString(kTraceProblem)
                             .arg(QFile::decodeName(path.c_str()), QString::fromStdString(reason)));
  ShowTracing();
}

void TKvTestWin::StopTraceItemClick() {
  const QString path = QFile::decodeName(TracePath().c_str());
  const std::string problem = StopTrace();
  if (!problem.empty())
    QMessageBox::warning(this, kTitle,
                         QString(kTraceProblem).arg(path, QString::fromStdString(problem)));
  ShowTracing();
}

void TKvTestWin::ShowTracing() {
  trace_->setEnabled(!Tracing());
  stopTrace_->setEnabled(Tracing());
}

void TKvTestWin::OpenItemClick() {
  QFileDialog dialog(this, kOpenTitle, folder_, kOpenFilter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenFile(dialog.selectedFiles().first());
}

void TKvTestWin::OpenFile(const QString& path) {
  RememberFolder(path);
  const FileOutcome outcome = OpenCharacters(QFile::encodeName(path).toStdString());
  ReportFileProblem(outcome, path, false, errno);
  ShowWorld();
}

void TKvTestWin::SaveItemClick() {
  const QString path = ChooseSavePath(kSaveTitle, kSaveFilter, &CharactersFilePath);
  if (path.isEmpty()) return;
  const FileOutcome outcome = SaveCharacters(QFile::encodeName(path).toStdString());
  ReportFileProblem(outcome, path, true, errno);
}

void TKvTestWin::SaveScreenOutputItemClick() {
  const QString path = ChooseSavePath(kSaveLogTitle, kSaveLogFilter, &ScreenLogPath);
  if (path.isEmpty()) return;
  const FileOutcome outcome = SaveScreenOutput(QFile::encodeName(path).toStdString());
  ReportFileProblem(outcome, path, true, errno);
}

// A failure the engine's message box reported needs no second box.
void TKvTestWin::ReportFileProblem(FileOutcome outcome, const QString& path, bool saving,
                                   int error) {
  if (outcome != FileOutcome::kNotOpened) return;
  QMessageBox::warning(this, kTitle,
                       Sentence(FileCommandProblem(outcome, path.toStdString(), saving, error)));
}

QString TKvTestWin::ChooseSavePath(const char* title, const char* filter,
                                   std::string (*writtenPath)(const std::string&)) {
  QFileDialog dialog(this, title, folder_, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const QString chosen = dialog.selectedFiles().first();
  // The dialog asked about replacing the file as named; the save may add an
  // extension and write another one.
  const QString written =
      QFile::decodeName(writtenPath(QFile::encodeName(chosen).toStdString()).c_str());
  if (written != chosen && QFileInfo::exists(written) &&
      QMessageBox::question(this, title, QString(kReplaceQuestion).arg(written)) !=
          QMessageBox::Yes)
    return {};
  RememberFolder(chosen);
  return chosen;
}

void TKvTestWin::RememberFolder(const QString& path) { folder_ = QFileInfo(path).absolutePath(); }

void TKvTestWin::NextStepItemClick() {
  if (running_) return;
  RunTurn();
  ShowWorld();
}

void TKvTestWin::RunTurnsClick() {
  if (running_) return;
  const int count = turnCount_->value();
  SetRunning(true);
  progress_->setRange(0, count);
  progress_->setValue(0);
  for (int turn = 0; turn < count && !stopRequested_; ++turn) {
    RunTurn();
    ShowWorld();
    progress_->setValue(turn + 1);
    // Stop, and closing the window, are heard between turns.
    QCoreApplication::processEvents();
  }
  SetRunning(false);
  if (closeWhenStopped_) close();
}

void TKvTestWin::StopClick() { stopRequested_ = true; }

void TKvTestWin::SetRunning(bool running) {
  running_ = running;
  stopRequested_ = false;
  for (QAction* command : worldCommands_) command->setEnabled(!running);
  runTurns_->setEnabled(!running);
  turnCount_->setEnabled(!running);
  stop_->setEnabled(running);
  progressShown_->setVisible(running);
}

void TKvTestWin::ExitItemClick() { close(); }

void TKvTestWin::closeEvent(QCloseEvent* event) {
  if (running_) {
    stopRequested_ = true;
    closeWhenStopped_ = true;
    event->ignore();
    return;
  }
  StoreWindowMemory(
      {saveGeometry(), saveState(), panelArea_->saveState(), turnCount_->value(), folder_});
  relationships_->close();
  QMainWindow::closeEvent(event);
}

void TKvTestWin::CharactersItemClick() { EditCharacter(0); }

// Whatever the sheet did, the next turn starts the count again with a scan.
void TKvTestWin::EditCharacter(unsigned short id) {
  if (running_) {
    QApplication::beep();
    return;
  }
  characterForm_->Open(id ? FindCharacter(id) : nullptr);
  CharactersEdited();
  ShowWorld();
  if (id) characterPanel_->Choose(id);
}

void TKvTestWin::ClearCharactersListItemClick() {
  ClearCharactersList();
  ShowWorld();
}

void TKvTestWin::BackOneTurnItemClick() {
  if (running_) return;
  if (!BackOneTurn()) {
    QApplication::beep();
    return;
  }
  ShowWorld();
}

void TKvTestWin::RelationshipsItemClick() {
  relationships_->show();
  relationships_->raise();
  relationships_->activateWindow();
}

void TKvTestWin::ShowWorld() {
  characterPanel_->ShowWorld();
  if (relationships_->isVisible()) relationships_->ShowWorld();
}

void TKvTestWin::CopyItemClick() {
  const QModelIndexList selected = msgList_->selectionModel()->selectedRows();
  if (selected.isEmpty()) {
    QApplication::beep();
    return;
  }
  std::vector<std::size_t> positions;
  for (const QModelIndex& index : selected) positions.push_back(model_->LinePosition(index.row()));
  if (!PutOnClipboard(QString::fromStdString(SelectedLinesText(positions)))) {
    Stop(kCannotAccessClipboard);
    return;
  }
  QApplication::beep();
}

bool TKvTestWin::PutOnClipboard(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  clipboard->setText(text);
  return clipboard->text() == text;
}

void TKvTestWin::SettingsItemClick() {
  const SettingsSnapshot remembered = RememberSettings();
  settingsForm_->ShowValues(Settings());
  if (settingsForm_->exec() == QDialog::Accepted)
    Settings() = settingsForm_->Values();
  else
    RestoreSettings(remembered);
  HandOverSettings();
  StoreSettings(Settings());
}

void TKvTestWin::ClearBtnClick() { ClearMessageList(); }

void TKvTestWin::About1Click() { aboutBox_->exec(); }

} // namespace kvtest::qt
