// Runs the window tests: all of them, or the suite named first on the command
// line (the other arguments go to Qt Test).
#include <QApplication>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "about_box_test.h"
#include "character_sheet_form_test.h"
#include "decision_views_test.h"
#include "main_window_test.h"
#include "player_character_form_test.h"
#include "settings_form_test.h"
#include "window_test.h"
#include "world_views_test.h"

// The object on the stack is the single QApplication for every suite, so its names apply to all of
// them.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // QSettings() with no arguments uses these organization and application names, so they decide
  // where the window tests' stored values go.
  QApplication::setOrganizationName("kvn");
  QApplication::setApplicationName(kvtest::test::kWindowTestProgram);

  using Suite = std::function<std::unique_ptr<QObject>()>;
  // Each entry is a factory, so a suite is built only when it runs. std::map keeps the names
  // sorted, so running all means running them alphabetically, AboutBox first and WorldViews last.
  const std::map<std::string, Suite> suites = {
      {"MainWindow", [] { return std::make_unique<kvtest::test::MainWindowTest>(); }},
      {"SettingsForm", [] { return std::make_unique<kvtest::test::SettingsFormTest>(); }},
      {"PlayerCharacterForm",
       [] { return std::make_unique<kvtest::test::PlayerCharacterFormTest>(); }},
      {"AboutBox", [] { return std::make_unique<kvtest::test::AboutBoxTest>(); }},
      {"CharacterSheetForm",
       [] { return std::make_unique<kvtest::test::CharacterSheetFormTest>(); }},
      {"WorldViews", [] { return std::make_unique<kvtest::test::WorldViewsTest>(); }},
      {"DecisionViews", [] { return std::make_unique<kvtest::test::DecisionViewsTest>(); }},
  };
  std::vector<char*> arguments(argv, argv + argc);
  std::vector<Suite> chosen;
  // Only an exact suite name picks one suite; anything else, such as "-v2", runs every suite and
  // goes to Qt Test unchanged.
  if (argc > 1 && suites.count(argv[1])) {
    chosen.push_back(suites.at(argv[1]));
    // The suite name is taken out so Qt Test does not read it as a test function to run.
    arguments.erase(arguments.begin() + 1);
  } else {
    for (const auto& [name, suite] : suites) chosen.push_back(suite);
  }
  int status = 0;
  for (const Suite& suite : chosen) {
    std::unique_ptr<QObject> test = suite();
    // qExec returns 0 when every test passed, so OR-ing the results gives nonzero if any suite
    // failed. The value is no longer a failure count: 2 | 1 gives 3, and 1 | 1 gives 1.
    status |= QTest::qExec(test.get(), static_cast<int>(arguments.size()), arguments.data());
  }
  return status;
}
