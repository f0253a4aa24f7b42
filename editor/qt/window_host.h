// What child windows need from the frame that holds them.
#pragma once

#include <QString>

namespace kvn::kvfm {

class ChildWindow;

class WindowHost {
public:
  virtual ~WindowHost() = default;
  // Shows the window among the frame's child windows; the frame owns it from
  // then on and deletes it when it is closed.
  virtual void ShowChild(ChildWindow* window) = 0;
  virtual void ActivateChild(ChildWindow* window) = 0;
  // Opens the user guide at the part that `context` names ("~ID_MINDSET", ...).
  virtual void ShowHelp(const QString& context) = 0;
};

} // namespace kvn::kvfm
