// The debugger's main window: the message list above the Decisions panel,
// the character panel beside them, below a panel of tool buttons, the menus,
// and the turn. It starts the engine when it is built and stops it when it is
// destroyed; every command is carried out by the core, and every view
// follows the core's notice that the world changed.
#pragma once

#include <QMainWindow>
#include <QStyle>
#include <QTimer>
#include <memory>
#include <string>

#include "core/front_end.h"
#include "core/run_stops.h"
#include "core/whole_file.h"
#include "kvn.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSpinBox;
class QSplitter;

namespace kvtest {
class WorldWatch;
}

namespace kvtest::qt {

class CharacterPanel;
class CharacterSelection;
class DecisionsPanel;
class MessageView;
class RelationshipsWindow;
class TAboutBox;
class TCharacterForm;
class TControlForm;
class TSettingsForm;
class TWhyWindow;
class WindowFrontEnd;

class TKvTestWin : public QMainWindow {
  Q_OBJECT

public:
  explicit TKvTestWin(QWidget* parent = nullptr);
  ~TKvTestWin() override;

  bool EngineLoaded() const { return engineLoaded_; }

  // The first activation: the about box, then the settings reach the engine,
  // then the characters file named on the command line (if any) is opened.
  void FormActivate(const QString& initialFile = {});

  // The commands, as the menus and tool buttons run them.
  void TraceItemClick();
  void StopTraceItemClick();
  void OpenItemClick();
  void SaveItemClick();
  void SaveScreenOutputItemClick();
  // A whole turn; the rest of the turn under way, when Step began one.
  void NextStepItemClick();
  // The next character's (or gang's) step.
  void StepItemClick();
  void ExitItemClick();
  void CharactersItemClick();
  void ClearCharactersListItemClick();
  void CopyItemClick();
  void SettingsItemClick();
  void ClearBtnClick();
  void About1Click();
  // Runs the number of turns in the tool panel, a step at a time, until done,
  // stopped, or a stop condition is met.
  void RunTurnsClick();
  // The run ends after the turn under way.
  void StopClick();
  // The world as it was before the last turn; a beep when no turn is kept.
  void BackOneTurnItemClick();
  void RelationshipsItemClick();
  // "Why Not?" for the chosen character, or for these two.
  void WhyNotItemClick();
  void AskWhyNot(unsigned short who, unsigned short target);
  // The character sheet with this character loaded.
  void EditCharacter(unsigned short id);

  // The views show the world again. They follow every change the core tells
  // of by themselves; this is for a world changed behind the core's back.
  void ShowWorld();

  // The conditions the next run stops at, as the Stop When menu sets them.
  StopConditions RunStops() const;
  bool Running() const { return running_; }

protected:
  void closeEvent(QCloseEvent* event) override;
  // False when the clipboard could not take the text.
  virtual bool PutOnClipboard(const QString& text);

private:
  void BuildViews();
  void BuildMenus();
  void BuildToolPanel();
  void BuildStopMenu();
  using Handler = void (TKvTestWin::*)();
  QAction* AddCommand(const char* name, const char* text, const char* hint,
                      const QKeySequence& shortcut, Handler handler);
  QAction* AddSwitchCommand(const char* name, const char* text, const char* hint,
                            const QKeySequence& shortcut);
  // A tool button's command: its hint is the tip, a bar, and the status-bar text.
  QAction* AddButton(const char* name, const char* hint, QStyle::StandardPixmap icon,
                     Handler handler);
  void Connect(QAction& action, Handler handler);

  void OpenFile(const QString& path);
  void ReportFileProblem(FileOutcome outcome, const QString& path, bool saving, int error,
                         const char* caption);
  // The path the user chose to save to; empty when cancelled.
  QString ChooseSavePath(const char* title, const char* filter,
                         std::string (*writtenPath)(const std::string&));
  void RememberFolder(const QString& path);
  void HandOverSettings();
  void RunStep();
  void EndRun(const std::string& reason);
  // Only the commands that fit the moment are enabled: none that changes the
  // world while turns run, none that replaces it while a turn is under way.
  void ShowCommands();
  // Only the command that fits is enabled: start a trace, or stop the one written.
  void ShowTracing();
  void LineChosen(std::size_t position);

  CharacterSelection* selection_;
  MessageView* messages_;
  QSplitter* panelArea_;   // the messages and decisions, and the character panel beside them
  QSplitter* messageArea_; // the message list above the Decisions panel
  CharacterPanel* characterPanel_;
  DecisionsPanel* decisionsPanel_ = nullptr;
  RelationshipsWindow* relationships_ = nullptr;
  TWhyWindow* why_ = nullptr;
  TAboutBox* aboutBox_;
  TCharacterForm* characterForm_;
  TSettingsForm* settingsForm_;
  TControlForm* controlForm_;
  std::unique_ptr<WindowFrontEnd> frontEnd_;
  FrontEnd* previousFrontEnd_ = nullptr;
  KvnMessageBoxFn previousMessageBox_ = nullptr;
  std::unique_ptr<WorldWatch> watch_;

  QSpinBox* turnCount_;
  QProgressBar* progress_;
  QLabel* stopReason_;
  QAction* runTurns_;
  QAction* stop_;
  QAction* progressShown_;
  QAction* trace_;
  QAction* stopTrace_;
  QAction* groupByTurn_;
  QAction* hideIdleScans_;
  QLineEdit* filter_;
  QMenu* stopMenu_;
  QAction* stopOnPlanChange_;
  QAction* stopOnDownOrDead_;
  QAction* stopOnQuestion_;
  QActionGroup* stopOnStrategy_;
  QActionGroup* stopOnRefusal_;
  // Commands that change the world: none of them while turns run.
  QList<QAction*> worldCommands_;
  // Commands that replace or edit the world: none of them while a turn is
  // under way either.
  QList<QAction*> wholeWorldCommands_;

  QTimer runTimer_; // each tick of a run is one step
  std::unique_ptr<RunWatch> runWatch_;
  int turnsToRun_ = 0;
  int turnsRun_ = 0;

  QString folder_;
  bool engineLoaded_ = false;
  bool activated_ = false;
  bool running_ = false;
  bool inStep_ = false; // a step of a run is under way (a question may be open)
  bool inTurn_ = false; // Next Turn plays a whole turn
  QString nextActorShown_;
  bool stopRequested_ = false;
  bool closeWhenStopped_ = false;
};

} // namespace kvtest::qt
