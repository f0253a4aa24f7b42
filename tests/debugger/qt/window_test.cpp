/*
 * Supplies the shared machinery of the window tests: control lookups that end the run with qFatal
 * when a name is missing, answers for modal windows, and the WindowTest fixture. A modal window
 * blocks the test inside the call that opened it, so each ModalAnswers polls on a timer, which the
 * modal window's own event loop keeps running, and hands the active modal window to its next
 * answer. A registry of living answer sets lets only the newest one act. WindowTest writes the
 * test game and opens and activates the main window; between tests it clears stored settings and
 * releases the definitions.
 */
#include "window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QToolBar>
#include <QtTest>
#include <sstream>

#include "console/command_interpreter.h"
#include "console/console_front_end.h"
#include "foundation/settings.h"
#include "kvn.h"
#include "test_game.h"

namespace kvtest::test {
namespace {

// Milliseconds between two looks for a new modal window.
constexpr int kPollInterval = 10;

// Living answer sets in creation order; the back is the newest, the only one Poll lets act.
std::vector<ModalAnswers*>& LivingAnswers() {
  static std::vector<ModalAnswers*> living;
  return living;
}

// A dialog is ended with done so that its exec loop returns Rejected; other windows are only
// closed.
void CloseModal(QWidget& window) {
  if (auto* dialog = qobject_cast<QDialog*>(&window))
    dialog->done(QDialog::Rejected);
  else
    window.close();
}

} // namespace

QString EngineSwitches() {
  const kvn::EngineSettings& engine = kvn::Settings();
  return QString(
             "solo assumption %1, solo interaction %2, max failures %3, history %4, "
             "sudden changes %5")
      .arg(engine.soloAssumptionMode)
      .arg(engine.soloActionMode)
      .arg(engine.maxFailures)
      .arg(engine.historyUse)
      .arg(engine.suddenChangeUse);
}

QLineEdit& Field(QWidget& form, const char* name) {
  auto* field = form.findChild<QLineEdit*>(name);
  // The whole run ends with qFatal because no reference can be returned for a missing control.
  if (!field) qFatal("no field %s", name);
  return *field;
}

void Retype(QWidget& form, const char* name, const QString& text) {
  QLineEdit& field = Field(form, name);
  // Leaving the field afterwards needs the focus, which only the active
  // window has; on a busy machine a modal window becomes active late.
  field.window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(field.window()));
  field.setFocus();
  field.selectAll();
  // Backspace over the selection empties the field, so an empty `text` leaves it empty; typing key
  // by key then lets the field react as it does to a user.
  QTest::keyClick(&field, Qt::Key_Backspace);
  QTest::keyClicks(&field, text);
}

QString CaptionOf(QWidget& form, QWidget& control) {
  if (auto* box = qobject_cast<QAbstractButton*>(&control)) return box->text();
  for (QLabel* label : form.findChildren<QLabel*>())
    if (label->buddy() == &control) return label->text();
  return {};
}

QComboBox& List(QWidget& form, const char* name) {
  auto* list = form.findChild<QComboBox*>(name);
  if (!list) qFatal("no list %s", name);
  return *list;
}

QStringList Entries(QWidget& form, const char* name) {
  QComboBox& list = List(form, name);
  QStringList entries;
  for (int i = 0; i < list.count(); ++i) entries.append(list.itemText(i));
  return entries;
}

void Choose(QWidget& form, const char* name, const QString& entry) {
  QComboBox& list = List(form, name);
  // findText matches the whole entry text by default; a missing entry fails the test with the
  // entry as the message.
  const int position = list.findText(entry);
  QVERIFY2(position >= 0, qPrintable(entry));
  list.setCurrentIndex(position);
}

Answer Press(QMessageBox::StandardButton button) {
  return [button](QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    // A window that is not a message box, or that lacks this button, is closed instead, so the
    // test does not hang on it.
    if (!box || !box->button(button)) return CloseModal(window);
    box->button(button)->click();
  };
}

Answer Click(const char* buttonName) {
  return [buttonName](QWidget& window) {
    auto* button = window.findChild<QAbstractButton*>(buttonName);
    if (!button) return CloseModal(window);
    button->click();
  };
}

Answer ChooseFile(const QString& path) {
  return [path](QWidget& window) {
    auto* dialog = qobject_cast<QFileDialog*>(&window);
    if (!dialog) return CloseModal(window);
    dialog->selectFile(path);
    // accept is called through QDialog, where it is public; because it is virtual, the file
    // dialog's own accept still runs and takes the selected file.
    static_cast<QDialog*>(dialog)->accept();
  };
}

Answer CancelDialog() {
  return [](QWidget& window) { CloseModal(window); };
}

ModalAnswers::ModalAnswers(std::initializer_list<Answer> answers) : answers_(answers) {
  // Registering before the timer starts makes this set the newest at once, ahead of any set made
  // earlier.
  LivingAnswers().push_back(this);
  connect(&timer_, &QTimer::timeout, this, &ModalAnswers::Poll);
  timer_.start(kPollInterval);
}

ModalAnswers::~ModalAnswers() { std::erase(LivingAnswers(), this); }

void ModalAnswers::Poll() {
  // Only the newest living set answers; an older one waits while a nested answer set lives.
  if (LivingAnswers().back() != this) return;
  QWidget* modal = QApplication::activeModalWidget();
  // A window that was already answered and is still shown for a moment while it closes is not
  // answered twice; a window that is not yet visible is left for the next poll.
  if (!modal || modal == last_ || !modal->isVisible()) return;
  last_ = modal;
  QString seen = modal->windowTitle();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) seen += "|" + box->text();
  seen_.append(seen);
  // With the answers used up, a window goes to the AnswerTheRest answer if one is set; otherwise
  // it is noted as unexpected and closed.
  if (answers_.empty()) {
    if (rest_) return Apply(rest_, *modal, seen);
    unexpected_.append(seen);
    CloseModal(*modal);
    return;
  }
  // The answer leaves the queue before it runs, so a poll from the event loop of a window it opens
  // cannot apply it again, and AllAnswered already counts it.
  const Answer answer = answers_.front();
  answers_.pop_front();
  Apply(answer, *modal, seen);
}

// A window the answer left open (a check in it failed) is closed, so that the
// test goes on to report the failure.
void ModalAnswers::Apply(const Answer& answer, QWidget& modal, const QString& seen) {
  // The QPointer turns null if the answer deletes the window, so the check below never touches a
  // freed widget.
  QPointer<QWidget> answered = &modal;
  answer(modal);
  // Only a window that is still shown and still the active modal one counts as left open; one that
  // is hidden, or covered by a newer modal window, does not.
  if (answered && answered->isVisible() && answered == QApplication::activeModalWidget()) {
    unexpected_.append("left open: " + seen);
    CloseModal(*answered);
  }
}

void WindowTest::init() {
  // Stored application settings are wiped so that every test starts from the defaults.
  QSettings().clear();
  QVERIFY(files_.isValid());
}

void WindowTest::cleanup() {
  // The window is destroyed before the definitions are released and the random clock is reset.
  CloseWindow();
  kvn::test::ReleaseDefinitions();
  ResetRandomClock();
}

void WindowTest::WriteTestGame(const GameChange& change) {
  kvn::test::DefinitionSet game = TestGame(kWindowTestProgram);
  // An empty `change` leaves the test game as it is.
  if (change) change(game);
  game.Write();
}

void WindowTest::Activate() {
  window_->show();
  ModalAnswers about{Click("OKButton")};
  // The about box opens during the first activation, so its answer must already be living when
  // FormActivate runs; a missing box stops the run, since every later step assumes it was closed.
  window_->FormActivate();
  if (!about.AllAnswered()) qFatal("the about box was not shown");
}

void WindowTest::CloseWindow() { window_.reset(); }

void WindowTest::Commands(std::initializer_list<std::string> lines) {
  std::ostringstream out;
  std::istringstream in;
  // The front end reads from an empty stream and writes into `out`, which also takes the
  // interpreter's errors.
  console::ConsoleFrontEnd frontEnd(out, in);
  console::CommandInterpreter interpreter(frontEnd, out, out);
  // A failing line fails the test with that line and all console output so far.
  for (const std::string& line : lines)
    QVERIFY2(interpreter.Execute(line), (line + ": " + out.str()).c_str());
}

QAction& WindowTest::Action(const char* name) const { return Child<QAction>(name); }

QWidget& WindowTest::Button(const char* actionName) const {
  QAction& action = Action(actionName);
  for (QToolBar* panel : window_->findChildren<QToolBar*>())
    if (QWidget* button = panel->widgetForAction(&action)) return *button;
  qFatal("no tool button for %s", actionName);
}

QStringList WindowTest::Lines() const {
  QAbstractItemModel& model = *Child<QAbstractItemView>("MsgList").model();
  QStringList lines;
  for (int row = 0; row < model.rowCount(); ++row)
    lines.append(model.data(model.index(row, 0)).toString());
  return lines;
}

// Shortcuts work in the active window only; a modal window that closed may
// have left none active.
void WindowTest::Keys(const QKeySequence& keys) {
  window_->activateWindow();
  // QTRY_VERIFY keeps polling until both the widget and the platform window hold the activation,
  // and fails after its timeout.
  QTRY_VERIFY(QApplication::activeWindow() == window_.get() &&
              QGuiApplication::focusWindow() == window_->windowHandle());
  auto& list = Child<QAbstractItemView>("MsgList");
  // Keys go to the focused message list, as a user's keys would.
  list.setFocus();
  QTest::keySequence(&list, keys);
}

} // namespace kvtest::test
