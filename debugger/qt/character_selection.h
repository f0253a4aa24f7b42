// The character the user is looking at, one for every view of the main
// window: choosing one in the panel, the message list or the relationships
// view chooses it in all of them.
#pragma once

#include <QObject>

namespace kvtest::qt {

class CharacterSelection : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  unsigned short Selected() const { return selected_; }
  // Tells the views when it is another character than before.
  void Select(unsigned short id);

signals:
  void Changed(unsigned short id);

private:
  unsigned short selected_ = 0;
};

} // namespace kvtest::qt
