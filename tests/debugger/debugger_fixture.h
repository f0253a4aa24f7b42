// A world, a front end with scripted answers and, where a test needs them,
// definitions whose actions are bound to the interaction functions of this
// program by their labels.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/character.h"
#include "core/front_end.h"
#include "core/interaction_param.h"
#include "support/definition_set.h"
#include "test_game.h"

namespace kvtest::test {

// This test program is calling module 1: the engine finds the interaction
// functions among its exports.
inline constexpr const char* kThisProgram = "kvtest_tests";

class ScriptedFrontEnd : public FrontEnd {
public:
  void PrintLine(const std::string& text) override { lines.push_back(text); }
  bool AskYesNo(const std::string& text, const std::string& caption) override;
  void ShowMessage(const std::string& text, const std::string& caption) override {
    notices.emplace_back(text, caption);
  }
  PlayerChoice ChoosePlayerAction(Character& controlled) override;

  std::vector<std::string> lines;
  std::vector<std::pair<std::string, std::string>> questions; // text, caption
  std::vector<std::pair<std::string, std::string>> notices;
  std::deque<bool> answers; // the next answers; then No
  std::function<PlayerChoice(Character&)> chooser;
  int choices = 0;
};

class DebuggerTest : public kvn::test::DefinitionsTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Loads the test game's definitions, after `extend` added to them where a
  // test needs more; returns InitActionLib's result.
  int LoadTestGame(const std::function<void(kvn::test::DefinitionSet&)>& extend = {});

  // A new character of the world with these scores.
  Character& AddCharacter(const char* name, signed char seemedCombat = 10);
  // A new item at the end of the owner's list.
  InventoryItem* AddItem(Character& owner, const char* description, signed char wealth = 10);

  // An action of the test game aimed at the objective.
  static Action MakeAction(unsigned short id, Character& initiator, Character& objective,
                           InventoryItem* item = nullptr);

  // Lines printed since the last call.
  std::vector<std::string> TakeLines();

  ScriptedFrontEnd ui;
};

// Runs the test body with Random fixed on a clock value for which
// Random(low, high) gives `wanted`.
void FixRandom(int low, int high, int wanted);

} // namespace kvtest::test
