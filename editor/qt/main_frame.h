// The main frame "Korvane Behavior Engine Data Manager": menus, toolbar and
// status bar, and the child windows (lists, forms, the system parameters
// window) inside one multiple-document area. Toolbar navigation commands go
// to the active child window.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <map>

#include "editor/qt/editor_session.h"
#include "editor/qt/navigation.h"
#include "editor/qt/window_host.h"

namespace kvn::kvfm {

class HelpWindow;
class OverviewWindow;
class ProblemsPanel;
class SystemParametersWindow;

class MainFrame : public QMainWindow, public WindowHost {
  Q_OBJECT

public:
  explicit MainFrame(const QString& folder);
  ~MainFrame() override;

  EditorSession& Session() { return session_; }
  QMdiArea* Area() const { return area_; }
  QAction* NavigationAction(NavigationCommand command) const { return navigation_.at(command); }
  ProblemsPanel* Problems() const { return problems_; }

  // Starts the list window of a tab, as the menus and the toolbar do.
  void OpenTab(const QString& tab);
  void OpenSystemParameters();
  void OpenOverview();
  // Starts kvtest on the tables being edited; tells the user when it cannot.
  void TryInDebugger();
  // The program "Try in Debugger" starts: kvtest next to the running program.
  void SetDebuggerProgram(const QString& program) { debuggerProgram_ = program; }
  void ShowAbout();
  // Tells the user when the folder cannot take changes; settles the name of
  // the mind-set file when it can.
  void CheckFolder();

  void ShowChild(ChildWindow* window) override;
  void ActivateChild(ChildWindow* window) override;
  void ShowHelp(const QString& context) override;

private:
  void BuildMenus();
  void BuildToolBar();
  void BuildStatusBar();
  void UpdateClock();
  void Forward(NavigationCommand command);
  HelpWindow& Guide();
  // F1: the guide at the part about the active window, or about the frame.
  void ContextHelp();
  QAction* TabAction(const char* text, const char* tip, const char* tab);

  EditorSession session_;
  QMdiArea* area_;
  QPointer<HelpWindow> help_;
  QPointer<SystemParametersWindow> systemParameters_;
  QPointer<OverviewWindow> overview_;
  QString debuggerProgram_;
  ProblemsPanel* problems_;
  QLabel* date_;
  QLabel* time_;
  std::map<NavigationCommand, QAction*> navigation_;
};

} // namespace kvn::kvfm
