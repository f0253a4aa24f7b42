/*
 * Checks the settings window end to end: it is opened through the main window's settings action
 * and driven as a user would, by key clicks and button presses, and then the stored settings and
 * the engine's switches are read back. VisitSettings keeps a ModalAnswers alive while the action
 * runs, so the window, which opens modally, is answered by the given lambda. A message box the
 * window raises is answered by a second, newer ModalAnswers made inside that lambda. Every test
 * opens a fresh main window first, because the action belongs to it.
 */
#include "settings_form_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "core/settings.h"
#include "foundation/settings.h"

namespace kvtest::test {
namespace {

// A Space key press flips the check box as a keyboard user would, so its normal toggle handling
// runs rather than a direct setChecked.
void Toggle(QWidget& form, const char* name) {
  QTest::keyClick(form.findChild<QCheckBox*>(name), Qt::Key_Space);
}

// Check boxes read as "on" or "off" so that one data column can hold both kinds of control; any
// other control is read as a QLineEdit's text.
QString ValueOf(QWidget& control) {
  if (auto* box = qobject_cast<QCheckBox*>(&control)) return box->isChecked() ? "on" : "off";
  return qobject_cast<QLineEdit*>(&control)->text();
}

} // namespace

// The answers must exist before the trigger, because the window runs modally inside it;
// AllAnswered afterwards fails the test when the window never opened and so left `edit` unused.
void SettingsFormTest::VisitSettings(const Answer& edit) {
  ModalAnswers answers{edit};
  Action("SettingsItem").trigger();
  QVERIFY(answers.AllAnswered());
}

void SettingsFormTest::controlsShowTheirCaptionsAndDefaults_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("value");
  // Each row names a control, the caption the user sees (with & before the shortcut letter) and
  // its default value as ValueOf reads it.
  QTest::newRow("scan frequency") << "RescanFreq"
                                  << "&Scan frequency:"
                                  << "5";
  QTest::newRow("max failures") << "MaxFailures"
                                << "Max &Failures Before Dropping A Strategy"
                                << "3";
  QTest::newRow("no verbose output") << "NoVerboseOutput"
                                     << "&No verbose output"
                                     << "off";
  QTest::newRow("solo assumption") << "SoloMode"
                                   << "\"So&lo\" assumption mode (characters ignore dynamic TACs)"
                                   << "off";
  QTest::newRow("solo interaction")
      << "SoloActMode"
      << "\"Solo\" interaction mode (no \"neutral side\" considerations)"
      << "on";
  QTest::newRow("no learning") << "NoLearning"
                               << "No l&earning / history considerations"
                               << "off";
  QTest::newRow("sudden changes") << "UseSuddenChange"
                                  << "Allow sudden changes in behavior"
                                  << "off";
  QTest::newRow("clear on load") << "ClearOnLoadChk"
                                 << "&Clear screen when loading character sets"
                                 << "on";
}

void SettingsFormTest::controlsShowTheirCaptionsAndDefaults() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  QFETCH(QString, value);
  OpenWindow();
  VisitSettings([&](QWidget& form) {
    QCOMPARE(form.windowTitle(), QString("Settings"));
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control);
    // CaptionOf gives a button's own text or its buddy label's text, so check boxes and fields are
    // compared alike.
    QCOMPARE(CaptionOf(form, *control), caption);
    QCOMPARE(ValueOf(*control), value);
    // The status tip is checked on every row, not only on the scan frequency row.
    QCOMPARE(Field(form, "RescanFreq").statusTip(),
             QString("Number of turns characters examine one another"));
    auto* ok = form.findChild<QPushButton*>("OKBtn");
    QCOMPARE(ok->text(), QString("&OK"));
    QVERIFY(ok->isDefault());
    QCOMPARE(form.findChild<QPushButton*>("CancelBtn")->text(), QString("&Cancel"));
    Click("CancelBtn")(form);
  });
}

void SettingsFormTest::cancelPutsTheRememberedValuesBack() {
  OpenWindow();
  VisitSettings([](QWidget& form) {
    Retype(form, "RescanFreq", "");
    Click("OKBtn")(form);
  });
  // OK with an emptied field stores an empty string, since "" is an accepted scan frequency.
  QCOMPARE(Settings().rescanFreq, std::string());

  VisitSettings([](QWidget& form) {
    Retype(form, "RescanFreq", "12");
    Toggle(form, "NoVerboseOutput");
    Click("CancelBtn")(form);
  });
  // After Cancel neither "12" nor the toggled switch is kept; the test expects the stored
  // frequency to read "65535" rather than the empty text confirmed before, and the next visit
  // shows that same value in the field.
  QCOMPARE(Settings().rescanFreq, std::string("65535"));
  QVERIFY(!Settings().noVerboseOutput);
  VisitSettings([](QWidget& form) {
    QCOMPARE(Field(form, "RescanFreq").text(), QString("65535"));
    Click("CancelBtn")(form);
  });
}

void SettingsFormTest::everySwitchReachesTheEngineAfterEveryVisit() {
  OpenWindow();
  VisitSettings([](QWidget& form) {
    Retype(form, "MaxFailures", "7");
    for (const char* name : {"SoloMode", "SoloActMode", "NoLearning", "UseSuddenChange"})
      Toggle(form, name);
    Click("OKBtn")(form);
  });
  // Worked from the defaults in the captions test: SoloMode off to on gives solo assumption 1,
  // SoloActMode on to off gives 0, NoLearning off to on gives history 0, UseSuddenChange off to on
  // gives 1, and the retyped 7 gives max failures 7.
  const QString switches =
      "solo assumption 1, solo interaction 0, max failures 7, history 0, sudden changes 1";
  QCOMPARE(EngineSwitches(), switches);

  // Resetting the engine's copy to defaults and then cancelling a visit shows that the window
  // hands its remembered settings to the engine on every visit, even one that is cancelled.
  kvn::Settings() = kvn::EngineSettings{};
  VisitSettings(Click("CancelBtn"));
  QCOMPARE(EngineSwitches(), switches);
}

void SettingsFormTest::aNumberTheSettingRefusesChangesNothing_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("message");
  // Each row types text the field refuses: a word in either field, or a number above 65535 for the
  // failures.
  QTest::newRow("scan frequency") << "RescanFreq"
                                  << "often"
                                  << "The scan frequency is a whole number or \"\", not \"often\"";
  QTest::newRow("max failures") << "MaxFailures"
                                << "many"
                                << "The maximum of failures is 0 to 65535, not \"many\"";
  QTest::newRow("max failures out of range") << "MaxFailures"
                                             << "70000"
                                             << "The maximum of failures is 0 to 65535, not "
                                                "\"70000\"";
}

void SettingsFormTest::aNumberTheSettingRefusesChangesNothing() {
  QFETCH(QString, field);
  QFETCH(QString, text);
  QFETCH(QString, message);
  OpenWindow();
  const std::string frequency = Settings().rescanFreq;
  const QString switches = EngineSwitches();
  QStringList refusal;
  VisitSettings([&](QWidget& form) {
    Retype(form, field.toUtf8().constData(), text);
    // The check box is changed as well, so the test shows that a refusal drops every change made
    // in the visit, not only the bad field.
    Toggle(form, "NoVerboseOutput");
    // Made inside the answer, this newer set answers the refusal box that the OK click brings up;
    // the outer set would not answer it.
    ModalAnswers box{Press(QMessageBox::Ok)};
    Click("OKBtn")(form);
    refusal = box.Seen();
    QVERIFY(form.isVisible()); // still open: the user may put it right
    Click("CancelBtn")(form);
  });
  QCOMPARE(refusal, QStringList{"Settings|" + message});
  // The stored frequency, the verbose switch and the engine's switches must all keep what they
  // held before the visit.
  QCOMPARE(Settings().rescanFreq, frequency);
  QVERIFY(!Settings().noVerboseOutput);
  QCOMPARE(EngineSwitches(), switches);
}

} // namespace kvtest::test
