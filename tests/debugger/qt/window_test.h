// What the window tests share: a main window over the test game, a quick way
// to make a world, and answers for the modal windows that open meanwhile.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "qt/main_window.h"
#include "support/definition_set.h"

class QAction;
class QComboBox;
class QLineEdit;

namespace kvtest::test {

// The engine finds the interaction functions among this program's exports.
constexpr const char* kWindowTestProgram = "kvtest_qt_tests";

// The five switches the engine got, as "solo assumption 0, solo interaction 1,
// max failures 3, history 1, sudden changes 0".
QString EngineSwitches();

// What a test does with a modal window.
using Answer = std::function<void(QWidget&)>;
// Clicks a message box's button.
Answer Press(QMessageBox::StandardButton button);
// Clicks the push button of this name.
Answer Click(const char* buttonName);
// Chooses the file in a file dialog.
Answer ChooseFile(const QString& path);
// Cancels a file dialog.
Answer CancelDialog();

// A form's controls, found by name, as a user sees and uses them.
QLineEdit& Field(QWidget& form, const char* name);
// Selects the field's text and types over it.
void Retype(QWidget& form, const char* name, const QString& text);
// A button's text, or the caption of the label that leads to the control.
QString CaptionOf(QWidget& form, QWidget& control);
QComboBox& List(QWidget& form, const char* name);
QStringList Entries(QWidget& form, const char* name);
// Chooses the entry with this text in the list.
void Choose(QWidget& form, const char* name, const QString& entry);

// Answers the modal windows that open while it lives, one answer for each, in
// order. A window left without an answer is closed and noted, so that a test
// never hangs on it. Of several living sets of answers the newest answers. A
// window that opens while an answer runs (a box the answer's click brings up)
// needs answers of its own, made in that answer.
class ModalAnswers : public QObject {
public:
  explicit ModalAnswers(std::initializer_list<Answer> answers = {});
  ~ModalAnswers() override;
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;
  void Add(Answer answer) { answers_.push_back(std::move(answer)); }
  // What every window gets once the answers are used up.
  void AnswerTheRest(Answer answer) { rest_ = std::move(answer); }

  // Each window seen: its title, and a message box's text after a bar.
  const QStringList& Seen() const { return seen_; }
  const QStringList& Unexpected() const { return unexpected_; }
  bool AllAnswered() const { return answers_.empty(); }

private:
  void Poll();
  void Apply(const Answer& answer, QWidget& modal, const QString& seen);

  std::deque<Answer> answers_;
  Answer rest_;
  QStringList seen_;
  QStringList unexpected_;
  QPointer<QWidget> last_;
  QTimer timer_;
};

class WindowTest : public QObject {
  Q_OBJECT

protected:
  using GameChange = std::function<void(kvn::test::DefinitionSet&)>;

  // A new main window over the test game (changed by `change` first), shown,
  // its about box closed and the settings handed to the engine.
  template <class Window = qt::TKvTestWin>
  Window& OpenWindow(const GameChange& change = {}) {
    WriteTestGame(change);
    auto* window = new Window;
    window_.reset(window);
    Activate();
    return *window;
  }
  void CloseWindow();

  // Runs terminal commands on the world: the quick way to make one.
  void Commands(std::initializer_list<std::string> lines);

  QAction& Action(const char* name) const;
  template <class T>
  T& Child(const char* name) const {
    T* child = window_->findChild<T*>(name);
    if (!child) qFatal("no %s in the main window", name);
    return *child;
  }
  // The tool button of a tool-panel command.
  QWidget& Button(const char* actionName) const;
  // The message list as the window shows it.
  QStringList Lines() const;
  // Types keys into the message list, as a user with the list focused.
  void Keys(const QKeySequence& keys);
  QString File(const QString& name) const { return files_.filePath(name); }

  std::unique_ptr<qt::TKvTestWin> window_;
  QTemporaryDir files_;

  // The test game's tables, where the next window reads them.
  static void WriteTestGame(const GameChange& change);
  // Shows the window and lets its first activation run, the about box closed.
  void Activate();

private slots:
  void init();
  void cleanup();
};

} // namespace kvtest::test
