/*
 * Builds the editor's main window around one EditorSession it owns: a multiple-document area for
 * child windows, a problems dock at the bottom, menus, a toolbar and a status bar with a clock.
 * Table entries in both the menus and the toolbar go through TabAction, which opens a tab's list
 * from the session's window registry, or opens the overview. Toolbar navigation buttons pass their
 * command to the command target of the active child window, and F1 asks that target for its help
 * context. The frame is the session's window host, so child windows are shown, placed and
 * activated through ShowChild and ActivateChild. The system parameters, overview and help windows
 * are kept single through guarded pointers.
 */
#include "editor/qt/main_frame.h"

#include <QApplication>
#include <QDateTime>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "editor/qt/about_window.h"
#include "editor/qt/child_window.h"
#include "editor/qt/debugger_launch.h"
#include "editor/qt/editor_windows.h"
#include "editor/qt/help_window.h"
#include "editor/qt/mnemonics.h"
#include "editor/qt/overview_window.h"
#include "editor/qt/problems_panel.h"
#include "editor/qt/record_list_window.h"
#include "editor/qt/system_parameters_window.h"
#include "editor/qt/window_registry.h"
#include "editor/tables/status_clock.h"

namespace kvn::kvfm {

namespace {

constexpr const char* kTitle = "Korvane Behavior Engine Data Manager";
// The frame's own help context, which F1 uses when no child window is active.
constexpr const char* kHelpContext = "~ID_BASICS";
constexpr const char* kHowToUseHelpContext = "~ID_HELP";

constexpr const char* kFileMenu = "&File";
constexpr const char* kSystemSettings = "System &Settings...";
constexpr const char* kCallingModules = "Calling &Modules...";
constexpr const char* kCallingModulesTip = "Define DLL/EXE containing functions";
constexpr const char* kExit = "E&xit";
constexpr const char* kExitTip = "Exit this application";

constexpr const char* kEditMenu = "&Edit";
constexpr const char* kUndo = "&Undo";
constexpr const char* kRedo = "&Redo";

constexpr const char* kDatabaseMenu = "&Database";
constexpr const char* kOverview = "&Overview...";
constexpr const char* kOverviewTip = "Database Overview";
constexpr const char* kMindsets = "&Mindsets...";
constexpr const char* kMindsetsTip = "Mindsets Table";
constexpr const char* kGoals = "&Goals...";
constexpr const char* kGoalsTip = "Goals Table";
constexpr const char* kCriteria = "&Target Criteria...";
constexpr const char* kCriteriaTip = "Criteria For Action Targets Table";
constexpr const char* kActions = "&Actions...";
constexpr const char* kActionsTip = "Actions Table";
constexpr const char* kStrategies = "&Strategies...";
constexpr const char* kStrategiesTip = "Strategies Table";
constexpr const char* kTryInDebugger = "Try in &Debugger";
constexpr const char* kTryInDebuggerTip = "Start kvtest on the tables being edited";
constexpr const char* kDebuggerCaption = "Try in Debugger";

constexpr const char* kWindowMenu = "&Window";
constexpr const char* kTile = "T&ile";
constexpr const char* kTileTip = "Make all open windows visible";
constexpr const char* kCascade = "&Cascade";
constexpr const char* kCascadeTip = "Stack all open windows";
constexpr const char* kProblems = "&Problems";
constexpr const char* kProblemsTip = "Show what the engine would skip or misread in the tables";

constexpr const char* kHelpMenu = "&Help";
constexpr const char* kContents = "&Contents";
constexpr const char* kContentsTip = "View the contents of the help file";
constexpr const char* kSearch = "&Search for Help On...";
constexpr const char* kSearchTip = "Search for help on a subject";
constexpr const char* kHowToUseHelp = "&How to Use Help";
constexpr const char* kHowToUseHelpTip = "How to use Windows Help";
constexpr const char* kAbout = "About Korvane KV Data Manager...";

constexpr const char* kToolBar = "Toolbar";
constexpr const char* kExitApplication = "Exit application";

constexpr const char* kReadOnlyFolderCaption = "Read-Only Folder";
// Notices from the session stay in the status bar this long, 15 seconds.
constexpr int kNoticeMilliseconds = 15000;
constexpr const char* kReadOnlyFolder =
    "The folder %1 cannot be written: the tables can be browsed, but no change can be saved.";

// One table button on the toolbar, drawn as a coloured letter icon; BuildToolBar uses the tip both
// as the action's text and as its tip.
struct TableButton {
  const char* tip;
  const char* tab; // none: the database overview
  QChar letter;
  QColor colour;
};

const TableButton kTableButtons[] = {
    {"Database Overview", nullptr, 'O', QColor(90, 90, 90)},
    {"Mindsets", kMindSetsTab, 'M', QColor(128, 64, 160)},
    {"Criteria", kCriteriaTab, 'C', QColor(40, 120, 140)},
    {"Goals", kGoalsTab, 'G', QColor(40, 130, 60)},
    {"Actions", kActionsTab, 'A', QColor(180, 90, 30)},
    {"Strategies", kStrategiesTab, 'S', QColor(40, 80, 170)},
};

// The command is also the key into navigation_, so a command listed twice would leave only its
// last action reachable through NavigationAction.
struct NavigationButton {
  NavigationCommand command;
  const char* tip;
  QStyle::StandardPixmap icon;
};

const NavigationButton kNavigationButtons[] = {
    {NavigationCommand::kFirstPage, "Go to the First Page", QStyle::SP_MediaSkipBackward},
    {NavigationCommand::kPriorPage, "Go to the Prior Page", QStyle::SP_MediaSeekBackward},
    {NavigationCommand::kPriorRecord, "Go to the Prior Record", QStyle::SP_ArrowUp},
    {NavigationCommand::kLocate, "Locate record", QStyle::SP_FileDialogContentsView},
    {NavigationCommand::kNextRecord, "Go to the Next Record", QStyle::SP_ArrowDown},
    {NavigationCommand::kNextPage, "Go to the Next Page", QStyle::SP_MediaSeekForward},
    {NavigationCommand::kLastPage, "Go to the Last Page", QStyle::SP_MediaSkipForward},
    {NavigationCommand::kSelect, "Select This Record", QStyle::SP_DialogApplyButton},
    {NavigationCommand::kInsert, "Insert a New Record", QStyle::SP_FileIcon},
    {NavigationCommand::kChange, "Edit This Record", QStyle::SP_FileDialogDetailedView},
    {NavigationCommand::kDelete, "Delete This Record", QStyle::SP_TrashIcon},
    {NavigationCommand::kPreviousValue, "Previous value", QStyle::SP_BrowserReload},
    {NavigationCommand::kHelp, "Get Help", QStyle::SP_DialogHelpButton},
};

// Draws a 32x32 transparent pixmap holding a rounded square inset by 2 pixels with 6-pixel
// corners, filled with the colour, and the letter centred on it in bold white at 20 pixels; the
// toolbar draws it at 22x22.
QIcon LetterIcon(QChar letter, const QColor& colour) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
  QFont font = painter.font();
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(letter));
  return QIcon(pixmap);
}

} // namespace

// The problems panel is given session_, which is declared before it and so is already built when
// the panel is constructed.
MainFrame::MainFrame(const QString& folder)
    : session_(folder),
      area_(new QMdiArea),
      debuggerProgram_(DebuggerNextToProgram()),
      problems_(new ProblemsPanel(session_, this)),
      date_(new QLabel),
      time_(new QLabel) {
  setWindowTitle(kTitle);
  setWindowIcon(LetterIcon('K', QColor(32, 58, 96)));
  // From here on the session shows and activates its child windows through this frame.
  session_.SetHost(this);
  // Fills the session's window registry; OpenTab looks tabs up in it.
  RegisterEditorWindows(session_.Windows());
  // Installed on the application, so the router sees the events of every widget, not only the
  // frame's.
  QApplication::instance()->installEventFilter(new MnemonicRouter(area_, this));
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(area_);
  addDockWidget(Qt::BottomDockWidgetArea, problems_);
  // A few lines: the windows keep most of the room.
  resizeDocks({problems_}, {problems_->fontMetrics().lineSpacing() * 6}, Qt::Vertical);
  BuildMenus();
  BuildToolBar();
  BuildStatusBar();
  // With the shortcut's default window context, F1 works while focus is anywhere in the frame,
  // including inside child windows.
  auto* contextHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(contextHelp, &QShortcut::activated, this, &MainFrame::ContextHelp);
  // Problems reported by the session come up as error dialogs, and notices as timed status-bar
  // messages.
  connect(&session_, &EditorSession::Problem, this,
          [this](const QString& message) { ShowFileError(this, message); });
  connect(&session_, &EditorSession::Notice, this, [this](const QString& message) {
    statusBar()->showMessage(message, kNoticeMilliseconds);
  });
  resize(1100, 760);
}

// The child windows and the panel go before the session they work with.
MainFrame::~MainFrame() {
  // Without these deletes, the base widget destructor would delete the area and the panel only
  // after session_, a member, had already been destroyed.
  delete area_;
  delete problems_;
}

// Makes a frame-owned action whose status tip and tool tip are the same text. The lambda keeps tab
// as a pointer, so tab must point at storage that outlives the action, as the string constants do.
QAction* MainFrame::TabAction(const char* text, const char* tip, const char* tab) {
  auto* action = new QAction(text, this);
  action->setStatusTip(tip);
  action->setToolTip(tip);
  // No tab: the database overview.
  if (tab) {
    connect(action, &QAction::triggered, this, [this, tab] { OpenTab(tab); });
  } else {
    connect(action, &QAction::triggered, this, &MainFrame::OpenOverview);
  }
  return action;
}

void MainFrame::BuildMenus() {
  QMenu* file = menuBar()->addMenu(kFileMenu);
  file->addAction(kSystemSettings, this, &MainFrame::OpenSystemParameters);
  file->addAction(TabAction(kCallingModules, kCallingModulesTip, kModulesTab));
  file->addSeparator();
  // Exit closes the frame, just as the toolbar's exit button does.
  QAction* exit = file->addAction(kExit, this, &QWidget::close);
  exit->setStatusTip(kExitTip);

  QMenu* edit = menuBar()->addMenu(kEditMenu);
  // Undo and redo come from the session's undo stack, so their text and enabled state follow that
  // stack.
  QAction* undo = session_.UndoStack().createUndoAction(this, kUndo);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = session_.UndoStack().createRedoAction(this, kRedo);
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  edit->addAction(undo);
  edit->addAction(redo);

  QMenu* database = menuBar()->addMenu(kDatabaseMenu);
  database->addAction(TabAction(kOverview, kOverviewTip, nullptr));
  database->addAction(TabAction(kMindsets, kMindsetsTip, kMindSetsTab));
  database->addAction(TabAction(kGoals, kGoalsTip, kGoalsTab));
  database->addAction(TabAction(kCriteria, kCriteriaTip, kCriteriaTab));
  database->addAction(TabAction(kActions, kActionsTip, kActionsTab));
  database->addAction(TabAction(kStrategies, kStrategiesTip, kStrategiesTab));
  database->addSeparator();
  QAction* tryIt = database->addAction(kTryInDebugger, this, &MainFrame::TryInDebugger);
  tryIt->setStatusTip(kTryInDebuggerTip);
  tryIt->setShortcut(QKeySequence(Qt::Key_F9));

  QMenu* window = menuBar()->addMenu(kWindowMenu);
  window->addAction(kTile, area_, &QMdiArea::tileSubWindows)->setStatusTip(kTileTip);
  window->addAction(kCascade, area_, &QMdiArea::cascadeSubWindows)->setStatusTip(kCascadeTip);
  // Uses the dock's own toggle action, so the menu's check mark follows whether the panel is
  // shown, even when the panel is closed from its title bar.
  QAction* problems = problems_->toggleViewAction();
  problems->setText(kProblems);
  problems->setStatusTip(kProblemsTip);
  window->addAction(problems);

  QMenu* help = menuBar()->addMenu(kHelpMenu);
  // Contents asks the guide for an empty context, while Search opens the guide's search.
  help->addAction(kContents, this, [this] { Guide().ShowContext({}); })->setStatusTip(kContentsTip);
  help->addAction(kSearch, this, [this] { Guide().ShowSearch(); })->setStatusTip(kSearchTip);
  help->addAction(kHowToUseHelp, this, [this] { ShowHelp(kHowToUseHelpContext); })
      ->setStatusTip(kHowToUseHelpTip);
  help->addAction(kAbout, this, &MainFrame::ShowAbout);
}

// Puts the table buttons first, then the navigation commands, then a spacer that stretches and
// pushes the exit button to the far end.
void MainFrame::BuildToolBar() {
  QToolBar* bar = addToolBar(kToolBar);
  // QMainWindow needs an object name on a toolbar to save and restore its state.
  bar->setObjectName(kToolBar);
  bar->setMovable(false);
  bar->setIconSize(QSize(22, 22));
  for (const TableButton& button : kTableButtons) {
    QAction* action = TabAction(button.tip, button.tip, button.tab);
    action->setIcon(LetterIcon(button.letter, button.colour));
    bar->addAction(action);
  }
  bar->addSeparator();
  for (const NavigationButton& button : kNavigationButtons) {
    auto* action = new QAction(style()->standardIcon(button.icon), button.tip, this);
    action->setStatusTip(button.tip);
    const NavigationCommand command = button.command;
    connect(action, &QAction::triggered, this, [this, command] { Forward(command); });
    // Stored so that NavigationAction can return the action; at() there throws for a command that
    // is not in kNavigationButtons.
    navigation_[command] = action;
    bar->addAction(action);
  }
  auto* spacer = new QWidget;
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);
  QAction* exit = bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                 kExitApplication, this, &QWidget::close);
  exit->setStatusTip(kExitApplication);
}

void MainFrame::BuildStatusBar() {
  statusBar()->addPermanentWidget(date_);
  statusBar()->addPermanentWidget(time_);
  // Filled in at once so the labels are not blank during the first second.
  UpdateClock();
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, this, &MainFrame::UpdateClock);
  // Ticks every second, even though only hours and minutes are shown, so a new minute appears
  // within a second.
  clock->start(1000);
}

// The texts come from the table library's status date and time formatting; Qt's int month and day
// are cast to the unsigned values StatusDate takes.
void MainFrame::UpdateClock() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  date_->setText(QString::fromStdString(tables::StatusDate(
      date.year(), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()))));
  time_->setText(
      QString::fromStdString(tables::StatusTime(now.time().hour(), now.time().minute())));
}

// Does nothing when there is no active subwindow, or when its widget is not a ChildWindow.
// Otherwise the child's command target receives the command.
void MainFrame::Forward(NavigationCommand command) {
  QMdiSubWindow* current = area_->currentSubWindow();
  if (!current) return;
  if (auto* child = qobject_cast<ChildWindow*>(current->widget())) {
    child->CommandTarget()->Navigate(command);
  }
}

// Asks the registry for the tab's list in browse mode. A null result shows nothing here; any
// report about it is left to OpenList.
void MainFrame::OpenTab(const QString& tab) {
  if (RecordListWindow* list =
          session_.Windows().OpenList(session_, tab, ListMode::kBrowse, this)) {
    ShowChild(list);
  }
}

// Keeps a single system parameters window, and a second request activates the open one. Closed
// clears the pointer so that the next request builds a new window; the QPointer also clears if the
// window is deleted without Closed.
void MainFrame::OpenSystemParameters() {
  if (systemParameters_) {
    ActivateChild(systemParameters_);
    return;
  }
  systemParameters_ = new SystemParametersWindow(session_);
  connect(systemParameters_, &ChildWindow::Closed, this, [this] { systemParameters_ = nullptr; });
  ShowChild(systemParameters_);
}

// Works like the system parameters window, except that an existing overview is rebuilt before it
// is activated, so it shows the tables as they are now.
void MainFrame::OpenOverview() {
  if (overview_) {
    overview_->Rebuild();
    ActivateChild(overview_);
    return;
  }
  overview_ = new OverviewWindow(session_);
  connect(overview_, &ChildWindow::Closed, this, [this] { overview_ = nullptr; });
  ShowChild(overview_);
}

// StartDebugger returns an optional failure text, and the user is warned only when that text is
// present.
void MainFrame::TryInDebugger() {
  if (auto failure = StartDebugger(debuggerProgram_, session_.Folder())) {
    QMessageBox::warning(this, kDebuggerCaption, *failure);
  }
}

// The window is top-level and not owned by the frame. adjustSize runs before the move so that
// rect() has its final size and the window lands centred on the frame.
void MainFrame::ShowAbout() {
  auto* about = new AboutWindow;
  about->adjustSize();
  about->move(geometry().center() - about->rect().center());
  about->show();
}

// A read-only folder stops here, so the mind-set file name is settled only in a folder that can be
// written.
void MainFrame::CheckFolder() {
  if (!session_.Tables().FolderIsWritable()) {
    QMessageBox::warning(this, kReadOnlyFolderCaption,
                         QString(kReadOnlyFolder).arg(session_.Folder()));
    return;
  }
  if (auto failure = session_.Tables().SettleMindSetFileName()) {
    ShowFileError(this, QString::fromStdString(*failure));
  }
}

void MainFrame::ShowChild(ChildWindow* window) {
  QMdiSubWindow* frame = area_->addSubWindow(window);
  // Closing the subwindow deletes it together with the child window, which is what clears the
  // frame's guarded pointers.
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(windowIcon());
  // As large as the window asks for, as long as the area has room for it.
  const QSize room = area_->viewport()->size();
  // The size grows to at least 360x200 and shrinks to the viewport. For example, a hint of 300x150
  // in an 800x500 viewport becomes 360x200, and a hint of 900x300 becomes 800x300.
  frame->resize(frame->sizeHint().expandedTo(QSize(360, 200)).boundedTo(room));
  // The window is shown first so that the area has given it a position, which is then read back.
  frame->show();
  // A window placed partly outside the area moves back in, as far as it fits.
  const QRect placed = frame->geometry();
  // Each coordinate is clamped to 0..room minus size. For example, x 600 with width 360 in an
  // 800-wide viewport moves to 440; a window wider than the room goes to 0.
  frame->move(std::max(0, std::min(placed.x(), room.width() - placed.width())),
              std::max(0, std::min(placed.y(), room.height() - placed.height())));
  area_->setActiveSubWindow(frame);
  // Focus goes to the field the window names, if it names one, after activation so that activation
  // does not take it back.
  if (QWidget* first = window->InitialFocus()) first->setFocus(Qt::OtherFocusReason);
}

void MainFrame::ActivateChild(ChildWindow* window) {
  // A window shown by ShowChild sits inside a QMdiSubWindow; a window whose parent is not a
  // subwindow of this area is left as it is.
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (frame && area_->subWindowList().contains(frame)) area_->setActiveSubWindow(frame);
}

HelpWindow& MainFrame::Guide() {
  // Built on first use and owned by the frame; the QPointer makes it be built again if it has been
  // deleted.
  if (!help_) help_ = new HelpWindow(this);
  return *help_;
}

void MainFrame::ShowHelp(const QString& context) { Guide().ShowContext(context); }

void MainFrame::ContextHelp() {
  QMdiSubWindow* current = area_->currentSubWindow();
  // The frame's own context is used when there is no active subwindow or its widget is not a
  // ChildWindow.
  auto* child = current ? qobject_cast<ChildWindow*>(current->widget()) : nullptr;
  ShowHelp(child ? child->CommandTarget()->HelpContext() : QString(kHelpContext));
}

} // namespace kvn::kvfm
