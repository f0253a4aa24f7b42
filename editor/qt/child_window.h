// The content of every child window of the main frame: lists, forms and the
// system parameters window. A window may open another one modal toward
// itself (a list its form, a form its lookup list): until that one closes,
// the opener takes no input and cannot be closed, while every other child
// window keeps working.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "editor/qt/navigation.h"
#include "editor/tables/record_fields.h"

namespace kvn::kvfm {

class EditorSession;
class RecordListWindow;

// Tells the user that a table file could not be read or written.
void ShowFileError(QWidget* parent, const QString& message);

class ChildWindow : public QWidget {
  Q_OBJECT

public:
  ChildWindow(EditorSession& session, QString helpContext);

  EditorSession& Session() const { return session_; }
  const QString& HelpContext() const { return helpContext_; }

  // Where a toolbar command goes: the innermost window opened modal from
  // this one, or this one.
  ChildWindow* CommandTarget();
  // The default performs only "Get Help".
  virtual void Navigate(NavigationCommand command);
  // Where the cursor goes when the window is shown; none: where Qt puts it.
  virtual QWidget* InitialFocus() const { return nullptr; }

  void OpenModal(ChildWindow* child);
  ChildWindow* ModalChild() const { return modalChild_; }

  // Opens the list window of `tab` as a lookup, modal toward this window.
  // `answer` gets the chosen record, or nothing when the list was closed
  // without a choice.
  using LookupAnswer = std::function<void(std::optional<tables::RecordBytes>)>;
  void OpenLookup(const QString& tab, LookupAnswer answer);
  // The same with a list made by the caller (see ReadyToShow); none: the
  // list could not be shown, and `answer` gets nothing.
  void OpenLookup(RecordListWindow* list, LookupAnswer answer);

  // Closes the window together with the frame the main window gave it.
  void CloseWindow();

signals:
  // The window has been closed; it is deleted soon after.
  void Closed();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  EditorSession& session_;
  QString helpContext_;
  QPointer<ChildWindow> modalChild_;
};

} // namespace kvn::kvfm
