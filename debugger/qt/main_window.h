// The debugger's main window: the message list below a panel of tool buttons,
// the menus, and the turn. It starts the engine when it is built and stops it
// when it is destroyed; every command is carried out by the core.
#pragma once

#include <QMainWindow>
#include <QStyle>
#include <memory>
#include <string>

#include "core/front_end.h"
#include "core/whole_file.h"
#include "kvn.h"

class QAction;
class QLineEdit;
class QProgressBar;
class QSpinBox;
class QSplitter;
class QTableView;

namespace kvtest::qt {

class CharacterPanel;
class MessageListModel;
class RelationshipsWindow;
class TAboutBox;
class TCharacterForm;
class TControlForm;
class TSettingsForm;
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
  void NextStepItemClick();
  void ExitItemClick();
  void CharactersItemClick();
  void ClearCharactersListItemClick();
  void CopyItemClick();
  void SettingsItemClick();
  void ClearBtnClick();
  void About1Click();
  // Runs the number of turns in the tool panel, until done or stopped.
  void RunTurnsClick();
  // The run ends after the turn under way.
  void StopClick();
  // The world as it was before the last turn; a beep when no turn is kept.
  void BackOneTurnItemClick();
  void RelationshipsItemClick();
  // The character sheet with this character loaded.
  void EditCharacter(unsigned short id);

  // The views of the world (the relationships, the character panel) show it
  // as it is now. Every command that changes the world ends with this.
  void ShowWorld();

protected:
  void closeEvent(QCloseEvent* event) override;
  // False when the clipboard could not take the text.
  virtual bool PutOnClipboard(const QString& text);

private:
  void BuildMenus();
  void BuildToolPanel();
  void BuildMessageList();
  using Handler = void (TKvTestWin::*)();
  QAction* AddCommand(const char* name, const char* text, const char* hint,
                      const QKeySequence& shortcut, Handler handler);
  // A tool button's command: its hint is the tip, a bar, and the status-bar text.
  QAction* AddButton(const char* name, const char* hint, QStyle::StandardPixmap icon,
                     Handler handler);
  void Connect(QAction& action, Handler handler);

  void OpenFile(const QString& path);
  void ReportFileProblem(FileOutcome outcome, const QString& path, bool saving, int error);
  // The path the user chose to save to; empty when cancelled.
  QString ChooseSavePath(const char* title, const char* filter,
                         std::string (*writtenPath)(const std::string&));
  void RememberFolder(const QString& path);
  void HandOverSettings();
  void SetRunning(bool running);
  // Only the command that fits is enabled: start a trace, or stop the one written.
  void ShowTracing();

  MessageListModel* model_;
  QTableView* msgList_;  // a list of lines: one column, no headers
  QSplitter* panelArea_; // the message list, and the character panel beside it
  CharacterPanel* characterPanel_;
  RelationshipsWindow* relationships_ = nullptr;
  TAboutBox* aboutBox_;
  TCharacterForm* characterForm_;
  TSettingsForm* settingsForm_;
  TControlForm* controlForm_;
  std::unique_ptr<WindowFrontEnd> frontEnd_;
  FrontEnd* previousFrontEnd_ = nullptr;
  KvnMessageBoxFn previousMessageBox_ = nullptr;

  QSpinBox* turnCount_;
  QProgressBar* progress_;
  QAction* runTurns_;
  QAction* stop_;
  QAction* progressShown_;
  QAction* trace_;
  QAction* stopTrace_;
  QLineEdit* filter_;
  // Commands that change or read the world: none of them while turns run.
  QList<QAction*> worldCommands_;

  QString folder_;
  bool engineLoaded_ = false;
  bool activated_ = false;
  bool running_ = false;
  bool stopRequested_ = false;
  bool closeWhenStopped_ = false;
};

} // namespace kvtest::qt
