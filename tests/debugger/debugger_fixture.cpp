/*
 * Implements the test front end and the DebuggerTest helpers. ScriptedFrontEnd records every
 * printed line, question, notice and choice request. It answers questions from its queue and then
 * No, and it makes choices through an optional chooser. SetUp installs it with fresh settings and
 * a requested rescan. TearDown puts back every shared piece of global state the tests touch.
 */
#include "debugger_fixture.h"

#include "core/default_action.h"
#include "core/kept_turns.h"
#include "core/settings.h"
#include "core/world.h"
#include "foundation/settings.h"

namespace kvtest::test {

bool ScriptedFrontEnd::AskYesNo(const std::string& text, const std::string& caption) {
  questions.emplace_back(text, caption);
  // The question is recorded even when the queue is empty, and then answered No.
  if (answers.empty()) return false;
  const bool yes = answers.front();
  answers.pop_front();
  return yes;
}

PlayerChoice ScriptedFrontEnd::ChoosePlayerAction(Character& controlled) {
  ++choices;
  // Without a chooser the default PlayerChoice is returned, and the call is still counted.
  return chooser ? chooser(controlled) : PlayerChoice{};
}

void DebuggerTest::SetUp() {
  SetFrontEnd(&ui);
  Settings() = DebuggerSettings{};
  TheWorld().rescan = true;
}

void DebuggerTest::TearDown() {
  // The world, kept turns, TAC assumptions, messages, front end, both settings and the random
  // clock are reset before the base TearDown runs last.
  ClearWorld();
  ForgetKeptTurns();
  FreeDynamicTACAssumptionPopulation();
  ClearMessageList();
  SetFrontEnd(nullptr);
  Settings() = DebuggerSettings{};
  kvn::Settings() = kvn::EngineSettings{};
  ResetRandomClock();
  kvn::test::DefinitionsTest::TearDown();
}

int DebuggerTest::LoadTestGame(const std::function<void(kvn::test::DefinitionSet&)>& extend) {
  kvn::test::DefinitionSet set = TestGame(kThisProgram);
  if (extend) extend(set);
  return set.Load(DefaultAction);
}

// The world receives a copy of `temporary`, and the reference returned is to that copy.
// seemedCombat sets both the true and the seemed meanness.
Character& DebuggerTest::AddCharacter(const char* name, signed char seemedCombat) {
  Character temporary;
  _Core core{};
  core.meanness = core.seemedMeanness = seemedCombat;
  core.intelligence = core.seemedIntelligence = 9;
  core.courage = 9;
  temporary.SetKVScores(core);
  SetCharacterName(temporary, name);
  Character* added = AddCharacterCopy(temporary);
  return *added;
}

InventoryItem* DebuggerTest::AddItem(Character& owner, const char* description,
                                     signed char wealth) {
  auto* item = new InventoryItem;
  SetItemDescription(*item, description);
  item->SetKVScores(0, 0, 0, 0, wealth, 0, 0);
  // The id is the count before adding plus one: an owner with one item gives 2.
  item->scores.id = static_cast<unsigned short>(owner.ItemsQty() + 1);
  item->number = item->scores.id;
  owner.AddItem(item);
  return item;
}

Action DebuggerTest::MakeAction(unsigned short id, Character& initiator, Character& objective,
                                InventoryItem* item) {
  _ActionDefNode* definition = GetActionNode(id);
  // An unknown id still builds an action, but with a null function.
  Action action(atVital, 0, 0, 0, 0, 0, 0, id, -100, 100,
                definition ? definition->actionFn : nullptr);
  action.InitTargets(initiator.GetCoreAddress(), objective.GetCoreAddress(),
                     item ? &item->scores : nullptr);
  return action;
}

std::vector<std::string> DebuggerTest::TakeLines() {
  std::vector<std::string> lines;
  lines.swap(ui.lines);
  return lines;
}

// Tries clock values from 0 up to 999999 and leaves the first one for which Random gives `wanted`
// set; if none does, the test fails.
void FixRandom(int low, int high, int wanted) {
  for (long long seconds = 0; seconds < 1000000; ++seconds) {
    SetRandomClock(seconds);
    if (Random(low, high) == wanted) return;
  }
  FAIL() << "no clock value gives Random(" << low << ", " << high << ") = " << wanted;
}

} // namespace kvtest::test
