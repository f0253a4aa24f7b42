// A window program refuses a command line on standard error always, and in a
// box as well only when there is a display to show the box on.
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "common/qt/command_line.h"
#include "common/qt/window_start.h"

namespace {

// Standard error while it lives.
class CapturedErrors {
public:
  // text_ is declared before previous_, so the stream exists by the time its buffer is handed to
  // std::cerr. The old buffer is kept so it can be put back.
  CapturedErrors() : previous_(std::cerr.rdbuf(text_.rdbuf())) {}
  // The buffer is restored while text_ still exists, so std::cerr never writes into a destroyed
  // stream.
  ~CapturedErrors() { std::cerr.rdbuf(previous_); }
  std::string Text() const { return text_.str(); }

private:
  std::ostringstream text_;
  std::streambuf* previous_;
};

// Both slots build this command line and refuse it before asking for a report.
kvn::programs::ProgramCommandLine RefusedCommandLine() {
  return kvn::programs::ProgramCommandLine("kvfm", "kvfm [FOLDER]", "The editor.", "");
}

} // namespace

class WindowStartTest : public QObject {
  Q_OBJECT

private slots:
  void aRefusalIsShownInABoxWhenThereIsADisplay() {
    kvn::programs::ProgramCommandLine commandLine = RefusedCommandLine();
    commandLine.Reject("/nowhere is not a folder.");
    QString boxTitle;
    QString boxText;
    // A zero-delay timer fires only once an event loop runs, which here is the loop of the modal
    // box that ReportBadUsage opens. The lambda records the box's title and text, then clicks Ok
    // so that the call can return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      boxTitle = box->windowTitle();
      boxText = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    // Capturing starts only now, so the text caught is what ReportBadUsage writes.
    CapturedErrors errors;
    int argc = 1;
    char program[] = "kvfm";
    char* argv[] = {program, nullptr};
    QCOMPARE(kvn::programs::ReportBadUsage(commandLine, argc, argv), 2);
    QCOMPARE(boxTitle, QString("kvfm"));
    QCOMPARE(boxText, QString("/nowhere is not a folder."));
    // Standard error gets the prefixed reason and the help hint even when a box was also shown.
    QCOMPARE(QString::fromStdString(errors.Text()),
             QString("kvfm: /nowhere is not a folder.\nTry 'kvfm --help' for more information.\n"));
  }

  void withoutADisplayOnlyStandardErrorHearsOfIt() {
    // The platform variable is saved so it can be restored for the other tests once it has been
    // unset.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
      qunsetenv(variable);
    QVERIFY(!kvn::programs::DisplayAvailable());
    kvn::programs::ProgramCommandLine commandLine = RefusedCommandLine();
    commandLine.Reject("only one folder can be edited at a time");
    bool boxShown = false;
    // If a box were shown, it is closed so the test does not hang waiting on it.
    QTimer::singleShot(0, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) {
        boxShown = true;
        box->close();
      }
    });
    CapturedErrors errors;
    int argc = 1;
    char program[] = "kvfm";
    char* argv[] = {program, nullptr};
    QCOMPARE(kvn::programs::ReportBadUsage(commandLine, argc, argv), 2);
    // Runs the pending timer if no modal loop has already run it, so boxShown reflects the whole
    // call.
    QCoreApplication::processEvents();
    // The platform is restored before the checks, because a failing QVERIFY returns from the slot
    // early.
    qputenv("QT_QPA_PLATFORM", platform);
    QVERIFY(!boxShown);
    QVERIFY(errors.Text().rfind("kvfm: only one folder can be edited at a time\n", 0) == 0);
  }
};

QTEST_MAIN(WindowStartTest)
#include "window_start_test.moc"
