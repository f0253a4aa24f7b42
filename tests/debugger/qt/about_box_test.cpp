/*
 * Qt tests of the About box opened by the About1 action. Its ViewReadme button toggles a hidden,
 * read-only readme view filled from Readme.txt in the current folder, and a missing file shows an
 * error box with the path and the system's reason. Each test switches the current folder with
 * InFolder for its duration. The modal boxes are answered by ModalAnswers callbacks, which record
 * the titles they see.
 */
#include "about_box_test.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "common/version.h"

namespace kvtest::test {
namespace {

// Runs the test in a folder of its own, which it leaves afterwards.
class InFolder {
public:
  // Keeps the folder the test started in, so the destructor goes back to it even when a failed
  // check returns early.
  explicit InFolder(const QString& folder) : before_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  ~InFolder() { QDir::setCurrent(before_); }

private:
  QString before_;
};

} // namespace

// The readme is the folder's own Readme.txt, read once and shown and hidden
// by the one button.
void AboutBoxTest::viewReadmeShowsTheReadmeOfTheCurrentFolder() {
  OpenWindow();
  QDir(files_.path()).mkdir("game");
  const QString folder = File("game");
  {
    QFile readme(folder + "/Readme.txt");
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.write("The game's own readme.\n");
  }
  // The folder becomes current only once the readme is in it, since the box reads from the current
  // folder.
  const InFolder inGame(folder);
  // Runs while the About box is open: it checks the labels and the readme toggle, then closes the
  // box with OK.
  ModalAnswers about{[](QWidget& box) {
    QStringList labels;
    for (QLabel* label : box.findChildren<QLabel*>()) labels.append(label->text());
    QVERIFY(labels.contains("Version " KVN_VERSION_TEXT));
    QVERIFY(labels.contains("Debugger"));
    QVERIFY(
        labels.contains("Korvane Debugger serves  both as a demo application and a useful "
                        "utility for testing the composed strategies. See README.TXT and "
                        "programmer's reference for more info."));
    auto* readme = box.findChild<QPlainTextEdit*>("Readme");
    auto* view = box.findChild<QPushButton*>("ViewReadme");
    QVERIFY(readme->isHidden());
    QCOMPARE(readme->statusTip(), QString("Viewing Readme.txt..."));
    QCOMPARE(view->text(), QString("&View Readme"));
    // The first click loads and shows the text and the button turns to Close; the second click
    // hides it again.
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(!readme->isHidden());
    QVERIFY(readme->isReadOnly());
    QCOMPARE(readme->toPlainText(), QString("The game's own readme.\n"));
    QCOMPARE(view->text(), QString("&Close Readme"));
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(readme->isHidden());
    QCOMPARE(view->text(), QString("&View Readme"));
    QCOMPARE(box.findChild<QPushButton*>("OKButton")->text(), QString("&OK"));
    Click("OKButton")(box);
  }};
  Action("About1").trigger();
  // Seen holds each box's window title, so exactly one About box was shown.
  QCOMPARE(about.Seen(), QStringList{"About Korvane Behavior Engine Debugger"});
  QVERIFY(about.Unexpected().isEmpty());
}

// No Readme.txt: the box says so with the system's reason and stays as it
// was; the next click tries again.
void AboutBoxTest::aMissingReadmeIsToldWithTheSystemsReason() {
  OpenWindow();
  // The temporary folder holds no Readme.txt, so the box's read fails.
  const InFolder empty(files_.path());
  const QString missing = QDir(files_.path()).absoluteFilePath("Readme.txt");
  ModalAnswers about{[&](QWidget& box) {
    auto* readme = box.findChild<QPlainTextEdit*>("Readme");
    auto* view = box.findChild<QPushButton*>("ViewReadme");
    {
      // The inner answers take the error box that the click raises and press Ok; their Seen entry
      // joins title and message with a bar.
      ModalAnswers error{Press(QMessageBox::Ok)};
      QTest::mouseClick(view, Qt::LeftButton);
      QCOMPARE(error.Seen(), QStringList{"About Korvane Behavior Engine Debugger|Cannot open "
                                         "file \"" +
                                         missing + "\". No such file or directory"});
    }
    QVERIFY(readme->isHidden());
    QCOMPARE(view->text(), QString("&View Readme"));
    {
      QFile written(missing);
      QVERIFY(written.open(QIODevice::WriteOnly));
      written.write("Now there is one.");
    }
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(readme->toPlainText(), QString("Now there is one."));
    Click("OKButton")(box);
  }};
  Action("About1").trigger();
  QVERIFY(about.Unexpected().isEmpty());
}

} // namespace kvtest::test
