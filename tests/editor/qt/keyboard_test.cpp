// The editor from the keyboard: every letter of every window reaches its
// control and not the frame's menus, forms open on their first field, Delete
// deletes, and a goal's importance takes two digits.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolTip>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>

#include "dbformat/records.h"
#include "editor/qt/actions.h"
#include "editor/qt/goals.h"
#include "editor/qt/overview_window.h"
#include "editor/qt/reference_spin.h"
#include "editor/qt/strategies.h"
#include "kvfm_fixture.h"

using namespace kvn;
using namespace kvn::kvfm;
using namespace kvn::kvfm::test;

namespace {

using tables::TableKind;

// A control that a letter should reach, found as a user sees it: the "&" in
// its text.
struct Letter {
  // The widget the letter belongs to; for a tab bar it is the bar itself, shared by all its tabs.
  QWidget* control;
  QChar letter;
  // Index of the tab within a QTabBar, and -1 for every other kind of control.
  int tab = -1;
  // The full caption, used only to name the control in failure messages.
  QString text;
};

// Removes each "&&" (a literal ampersand) first, then takes the character after the first
// remaining "&", lowercased; for example "Save && &Close" gives 'c'. Returns a null QChar when
// there is no "&" or it is the last character.
QChar AmpersandLetter(const QString& text) {
  const QString plain = QString(text).replace("&&", "");
  const qsizetype at = plain.indexOf('&');
  return at >= 0 && at + 1 < plain.size() ? plain[at + 1].toLower() : QChar();
}

// isVisible is false if any ancestor is hidden, so controls on a hidden page or tab are skipped.
bool Shown(const QWidget* widget) { return widget->isVisible() && widget->isEnabled(); }

// findChildren searches all descendants, and the test indexes into this list after reopening the
// window, so the same window must yield the same controls in the same order each time it is
// opened.
std::vector<Letter> LettersOf(QWidget* window) {
  std::vector<Letter> letters;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!Shown(w)) continue;
    QString text;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) text = button->text();
    // A label counts only when it has a buddy, since without one its letter has nothing to move
    // focus to.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) text = label->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) text = group->title();
    if (auto* tabs = qobject_cast<QTabBar*>(w)) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        const QChar letter = AmpersandLetter(tabs->tabText(tab));
        if (!letter.isNull()) letters.push_back({tabs, letter, tab, tabs->tabText(tab)});
      }
      // A tab bar contributes one entry per lettered tab and never its own text.
      continue;
    }
    const QChar letter = AmpersandLetter(text);
    if (!letter.isNull()) letters.push_back({w, letter, -1, text});
  }
  return letters;
}

} // namespace

// Each test starts from a freshly opened frame loaded with the sample tables, and the frame is
// closed after each test, so inserts and deletes do not leak between tests.
class KvfmKeyboard : public KvfmFixture {
  Q_OBJECT

private slots:
  void initTestCase() { StartAnsweringMessageBoxes(); }
  void init() {
    OpenFrame();
    // The sample tables are copied in before every test because several tests change them.
    CopyTablesFrom(KVN_SAMPLE_TABLES);
  }
  void cleanup() { CloseFrame(); }

  void everyLetterOfEveryWindowReachesItsControl();
  void aLetterNoControlCarriesOpensTheFramesMenu();
  void formsOpenOnTheirFirstFieldAndANewRecordNeedsItsName();
  void theDeleteKeyDeletesWithTheSameQuestion();
  void aGoalsImportanceTakesTwoDigits();
  void aLookupFindsWhatIsTypedAndTheCursorComesBack();

private:
  // The window that takes the keys: the innermost one opened from the active one.
  ChildWindow* Working() const {
    // Null when no subwindow is active, and Working then returns null too.
    QMdiSubWindow* frame = frame_->Area()->currentSubWindow();
    auto* window = frame ? qobject_cast<ChildWindow*>(frame->widget()) : nullptr;
    return window ? window->CommandTarget() : nullptr;
  }
  RecordListWindow* OpenList(const char* menu, const char* item) {
    MenuItem(menu, item)->trigger();
    return Current<RecordListWindow>();
  }
  RecordListWindow* OpenStrategies() { return OpenList("&Database", "&Strategies..."); }
  // Opens the form of the row showing `id` in its first column.
  static void ChangeRow(RecordListWindow* list, int id) {
    for (int row = 0; row < list->RowCount(); ++row) {
      if (list->View()->model()->index(row, 0).data().toInt() == id) {
        list->View()->setCurrentIndex(list->View()->model()->index(row, 0));
      }
    }
    Click(list->Button(Request::kChange));
  }
  // Several rounds are needed because a window with a modal child is skipped until that child has
  // closed in an earlier round; ten rounds is the limit before the final check fails.
  void CloseAll() {
    for (int round = 0; round < 10 && !frame_->Area()->subWindowList().isEmpty(); ++round) {
      // A popup left open would take the events meant for the windows.
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      for (QMdiSubWindow* sub : frame_->Area()->subWindowList()) {
        auto* window = qobject_cast<ChildWindow*>(sub->widget());
        if (window && !window->ModalChild()) window->CloseWindow();
      }
      QApplication::processEvents();
    }
    QVERIFY(frame_->Area()->subWindowList().isEmpty());
    Reactivate();
  }
  // The offscreen platform lets the frame go inactive as windows close or a
  // tip comes and goes, which a display would not.
  void Reactivate() {
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    frame_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  }
};

// Letters are counted on one opening, then each letter gets a fresh opening, because pressing a
// button may open a dialog or change the window.
void KvfmKeyboard::everyLetterOfEveryWindowReachesItsControl() {
  dismissUnexpected_ = true; // what a pressed button asks is answered with Escape
  const std::pair<const char*, std::function<void()>> windows[] = {
      {"mind sets", [this] { OpenList("&Database", "&Mindsets..."); }},
      {"goals", [this] { OpenList("&Database", "&Goals..."); }},
      {"criteria", [this] { OpenList("&Database", "&Target Criteria..."); }},
      {"actions", [this] { OpenList("&Database", "&Actions..."); }},
      {"strategies", [this] { OpenStrategies(); }},
      {"calling modules", [this] { OpenList("&File", "Calling &Modules..."); }},
      {"mind-set form", [this] { ChangeRow(OpenList("&Database", "&Mindsets..."), 2); }},
      {"goal form", [this] { ChangeRow(OpenList("&Database", "&Goals..."), 1); }},
      {"criterion form",
       [this] { Click(OpenList("&Database", "&Target Criteria...")->Button(Request::kInsert)); }},
      {"action form", [this] { ChangeRow(OpenList("&Database", "&Actions..."), 13); }},
      {"module form", [this] { ChangeRow(OpenList("&File", "Calling &Modules..."), 1); }},
      {"strategy form", [this] { ChangeRow(OpenStrategies(), 4); }},
      {"the module lookup",
       [this] {
         ChangeRow(OpenList("&Database", "&Actions..."), 13);
         QTest::keyClick(Current<ActionForm>()->Spin("FUNCTIONMODULE"), Qt::Key_F2);
       }},
      {"the action lookup",
       [this] {
         ChangeRow(OpenStrategies(), 4);
         Click(Current<StrategyForm>()->AppendButton());
       }},
      {"the target window",
       [this] {
         ChangeRow(OpenStrategies(), 4);
         Click(Current<StrategyForm>()->TargetButton());
       }},
      {"used by", [this] { Click(OpenList("&Database", "&Actions...")->UsedByButton()); }},
      {"overview", [this] { MenuItem("&Database", "&Overview...")->trigger(); }},
      {"system parameters", [this] { MenuItem("&File", "System &Settings...")->trigger(); }},
  };
  for (const auto& [name, open] : windows) {
    open();
    // Fails with the window's name when opening produced no window taking keys.
    QVERIFY2(Working(), name);
    const std::size_t count = LettersOf(Working()).size();
    CloseAll();
    for (std::size_t i = 0; i < count; ++i) {
      open();
      ChildWindow* window = Working();
      QVERIFY2(window, name);
      const Letter letter = LettersOf(window).at(i);
      const QString what = QString("%1: %2").arg(name, letter.text);
      // The key is sent to the focused widget, so focus must already be inside the window, as it
      // would be for a user.
      QWidget* focus = QApplication::focusWidget();
      QVERIFY2(focus && window->isAncestorOf(focus), qPrintable(what + " has no focus"));
      auto* button = qobject_cast<QAbstractButton*>(letter.control);
      std::optional<QSignalSpy> clicked;
      if (button) clicked.emplace(button, &QAbstractButton::clicked);
      auto* label = qobject_cast<QLabel*>(letter.control);
      // A QPointer turns null if the buddy is deleted, so the check below is then skipped.
      QPointer<QWidget> buddy = label ? label->buddy() : nullptr;
      auto* tabs = qobject_cast<QTabBar*>(letter.control);
      // Another tab is selected first so that reaching the lettered tab is a visible change: tab 0
      // starts on 1, and every other tab starts on 0.
      if (tabs) tabs->setCurrentIndex(letter.tab == 0 ? 1 : 0);

      QTest::keyClick(focus, letter.letter.toLatin1(), Qt::AltModifier);
      // A menu popup here means the frame's menu bar took the letter instead of the window's
      // control.
      QVERIFY2(!qobject_cast<QMenu*>(QApplication::activePopupWidget()),
               qPrintable(what + " opened a menu of the frame"));
      if (button) QVERIFY2(clicked->count() == 1, qPrintable(what + " was not pressed"));
      if (buddy) QVERIFY2(buddy->hasFocus(), qPrintable(what + " did not reach its field"));
      if (tabs) QVERIFY2(tabs->currentIndex() == letter.tab, qPrintable(what));
      CloseAll();
    }
  }
}

// Only a letter that no control of the window carries may open the frame's menu.
void KvfmKeyboard::aLetterNoControlCarriesOpensTheFramesMenu() {
  RecordListWindow* list = OpenStrategies();
  QVERIFY(list->View()->hasFocus());
  // Alt+D is the list's "&Delete"; Alt+H is nobody's but the frame's "&Help".
  QTest::keyClick(list->View(), Qt::Key_H, Qt::AltModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QVERIFY(menu);
  QCOMPARE(menu->title(), QString("&Help"));
  menu->close();
  // Answering No keeps the record; the check is only that the same question was asked.
  answers_ << QMessageBox::No;
  QTest::keyClick(list->View(), Qt::Key_D, Qt::AltModifier);
  QCOMPARE(shown_, QStringList{"Are you sure?"});
}

void KvfmKeyboard::formsOpenOnTheirFirstFieldAndANewRecordNeedsItsName() {
  // The file's bytes are kept so that a refused save can be shown to have written nothing.
  const Bytes actions = FileBytes(TableKind::kActions);
  RecordListWindow* list = OpenList("&Database", "&Actions...");
  QTest::keyClick(list->View(), Qt::Key_I, Qt::AltModifier);
  auto* form = Current<ActionForm>();
  QVERIFY(form);
  QCOMPARE(QApplication::focusWidget(), form->Name());
  // Return in the name field must not act as a default button that saves.
  QTest::keyClick(form->Name(), Qt::Key_Return);
  QCOMPARE(Current<ActionForm>(), form); // Enter saves nothing
  // OK with an empty name is refused: the form stays, the file is unchanged and focus returns to
  // the name.
  Click(form->OkButton());
  QCOMPARE(Current<ActionForm>(), form);
  QCOMPARE(FileBytes(TableKind::kActions), actions);
  QCOMPARE(form->focusWidget(), form->Name());
  Reactivate();
  QTest::keyClicks(form->Name(), "Bow");
  Click(form->OkButton());
  // A saved action grows the file by exactly one record length.
  QCOMPARE(FileBytes(TableKind::kActions).size(), actions.size() + db::ActionRecord::kLength);

  // The goal form's first field is its importance, without which no goal is saved.
  Reactivate();
  list = OpenList("&Database", "&Goals...");
  Click(list->Button(Request::kInsert));
  auto* goal = Current<GoalForm>();
  QCOMPARE(QApplication::focusWidget(), goal->Spin("IMPORTANCE"));
  QTest::keyClicks(goal->Description(), "Fame");
  // The third tab is selected so that the refused save's move back to the first tab can be seen.
  goal->Tabs()->setCurrentIndex(2);
  Click(goal->OkButton());
  QCOMPARE(goal->Tabs()->currentIndex(), 0);
  QCOMPARE(goal->focusWidget(), goal->Spin("IMPORTANCE"));
  Click(goal->CancelButton());

  // A strategy, a mind set and a calling module are named before they are saved, too.
  for (const auto& [menu, item] :
       {std::pair{"&Database", "&Strategies..."}, std::pair{"&Database", "&Mindsets..."},
        std::pair{"&File", "Calling &Modules..."}}) {
    Reactivate();
    Click(OpenList(menu, item)->Button(Request::kInsert));
    auto* record = Current<RecordForm>();
    // Only requires focus somewhere inside the new form, since these forms differ in their first
    // field.
    QVERIFY(QApplication::focusWidget() && record->isAncestorOf(QApplication::focusWidget()));
    Click(record->OkButton());
    // The empty record was refused and its form stays open.
    QCOMPARE(Current<RecordForm>(), record);
    Click(record->CancelButton());
  }
}

// The first Delete is answered No and leaves the three rows; the second is answered Yes and leaves
// two.
void KvfmKeyboard::theDeleteKeyDeletesWithTheSameQuestion() {
  RecordListWindow* list = OpenList("&Database", "&Mindsets...");
  list->GoToRecord(0);
  // Answers are taken in the order the questions appear.
  answers_ << QMessageBox::No << QMessageBox::Yes;
  QTest::keyClick(list->View(), Qt::Key_Delete);
  QCOMPARE(list->RowCount(), 3);
  Reactivate();
  QTest::keyClick(list->View(), Qt::Key_Delete);
  QCOMPARE(shown_, QStringList({"Are you sure?", "Are you sure?"}));
  QCOMPARE(list->RowCount(), 2);
  // The deleted record stays in the file as its first record, with ISDELETED set to 1.
  QCOMPARE(int(db::MindRecord::Decode(FileBytes(TableKind::kMinds).data()).ISDELETED), 1);

  // A step of a strategy too.
  Reactivate();
  ChangeRow(OpenStrategies(), 4);
  auto* form = Current<StrategyForm>();
  // The third step is highlighted and deleted with Yes, leaving two steps.
  form->HighlightStep(2);
  form->Steps()->setFocus();
  answers_ << QMessageBox::Yes;
  QTest::keyClick(form->Steps(), Qt::Key_Delete);
  QCOMPARE(form->Steps()->topLevelItemCount(), 2);
  Click(form->CancelButton());
}

void KvfmKeyboard::aGoalsImportanceTakesTwoDigits() {
  RecordListWindow* list = OpenList("&Database", "&Goals...");
  Click(list->Button(Request::kInsert));
  QSpinBox* importance = Current<GoalForm>()->Spin("IMPORTANCE");
  QCOMPARE(importance->maximum(), 99);
  // The third digit of 250 is refused, so the value stays at 25 and never goes past 99.
  Type(importance, 250);
  QCOMPARE(importance->value(), 25);
  Click(Current<GoalForm>()->CancelButton());
}

void KvfmKeyboard::aLookupFindsWhatIsTypedAndTheCursorComesBack() {
  ChangeRow(OpenStrategies(), 4);
  auto* form = Current<StrategyForm>();
  form->HighlightStep(0);
  // Sent to whatever holds focus, as a user's Alt+C would be.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); // "&Change"
  auto* actions = Current<RecordListWindow>();
  QCOMPARE(QApplication::focusWidget(), actions->FilterBox());
  // The filter narrows the actions to one row, and Return picks it for the highlighted first step.
  QTest::keyClicks(actions->FilterBox(), "knock");
  QCOMPARE(actions->RowCount(), 1);
  QTest::keyClick(actions->FilterBox(), Qt::Key_Return);
  QCOMPARE(Current<StrategyForm>(), form);
  // Column 1 of the step shows the chosen action's name.
  QCOMPARE(form->Steps()->topLevelItem(0)->text(1), QString("Knock down"));
  QCOMPARE(form->focusWidget(), form->ChangeButton()); // where the letter had taken it
  Click(form->CancelButton());
  RecordListWindow* list = Current<RecordListWindow>();
  // Cancelling the form brings focus back to the list's Change button.
  QCOMPARE(list->focusWidget(), list->Button(Request::kChange)); // the button that opened it
}

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(KvfmKeyboard)
#include "keyboard_test.moc"
