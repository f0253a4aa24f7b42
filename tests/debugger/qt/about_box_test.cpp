#include "about_box_test.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "common/version.h"

namespace kvtest::test {

void AboutBoxTest::viewReadmeShowsTheProjectsReadme() {
  OpenWindow();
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
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(!readme->isHidden());
    QVERIFY(readme->isReadOnly());
    QVERIFY(readme->toPlainText().startsWith("# kvn"));
    QCOMPARE(view->text(), QString("&Close Readme"));
    QTest::mouseClick(view, Qt::LeftButton);
    QVERIFY(readme->isHidden());
    QCOMPARE(view->text(), QString("&View Readme"));
    QCOMPARE(box.findChild<QPushButton*>("OKButton")->text(), QString("&OK"));
    Click("OKButton")(box);
  }};
  Action("About1").trigger();
  QCOMPARE(about.Seen(), QStringList{"About Korvane Behavior Engine Debugger"});
  QVERIFY(about.Unexpected().isEmpty());
}

} // namespace kvtest::test
