#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "core/characters_file.h"
#include "core/kept_turns.h"
#include "core/main_commands.h"
#include "core/turn.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Lines = std::vector<std::string>;
using Bytes = std::vector<unsigned char>;

Bytes WorldImage() {
  std::string tooLong;
  return CharactersFileImage(tooLong).value();
}

// The engine's history as plain values: initiator, capacity, write position,
// then each entry's keys, kind and witnesses.
using Entry = std::tuple<int, int, int, int, std::vector<unsigned short>>;
using Log = std::tuple<int, int, int, std::vector<Entry>>;
std::vector<Log> History() {
  std::vector<Log> logs;
  EventsRegistry& registry = *GetHistoryAddress();
  for (unsigned short i = 0; i < registry.logCount; ++i) {
    const PersonalLog& log = registry.logs[i];
    std::vector<Entry> entries;
    for (unsigned short e = 0; e < log.count; ++e) {
      const EventEntry& x = log.entries[e];
      entries.emplace_back(x.firstKey, x.secondKey, x.thirdKey, x.kind,
                           std::vector<unsigned short>(x.witnesses, x.witnesses + x.witnessCount));
    }
    logs.emplace_back(log.initiatorId, log.capacity, log.writePosition, entries);
  }
  return logs;
}

// Ann's plan is to knock Bob down, then to take his ring: every turn asks
// who wins and changes the world.
class KeptTurns : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    ASSERT_EQ(LoadTestGame(KnockDownThenTake), 1);
    SetRandomClock(1000);
    ann = &AddCharacter("Ann");
    bob = &AddCharacter("Bob");
    AddItem(*bob, "ring");
    AddCharacter("Cid");
  }

  Lines Turn(std::deque<bool> answers) {
    ui.answers = std::move(answers);
    TakeLines();
    RunTurn();
    return TakeLines();
  }

  Character* ann = nullptr;
  Character* bob = nullptr;
};

// The world before the turn comes back whole, as the characters file's own
// load gives it back; the same answers then play the turn out the same again.
TEST_F(KeptTurns, BackOneTurnGivesBackTheWorldBeforeTheTurn) {
  Turn({true});
  GetHistoryAddress()->Register(ann->GetID(), 5, 6, 7, 1);
  AddWitnessToEvent(GetHistoryAddress()->GetEventEntry(ann->GetID(), 5, 6, 7, 1), bob->GetID());
  Bytes before = WorldImage();
  const auto thoughtsBefore = TheWorld().thoughts;
  const auto historyBefore = History();
  const int counterBefore = TheWorld().eventCounter;
  const unsigned short lastIdBefore = Agent::AutoNumber;

  const Lines played = Turn({false});
  GetHistoryAddress()->Unregister(ann->GetID(), 5, 6, 7, 1);
  GetHistoryAddress()->Register(bob->GetID(), 1, 2, 3, 2);
  ASSERT_NE(WorldImage(), before);

  ASSERT_TRUE(BackOneTurn());
  EXPECT_EQ(TakeLines(), (Lines{"-----------------------------------",
                                "- Back one turn: the world as it was before event 1"}));
  EXPECT_EQ(WorldImage(), before);
  EXPECT_EQ(TheWorld().eventCounter, counterBefore);
  EXPECT_FALSE(TheWorld().rescan);
  EXPECT_EQ(TheWorld().thoughts, thoughtsBefore);
  EXPECT_EQ(History(), historyBefore);
  EXPECT_EQ(Agent::AutoNumber, lastIdBefore);
  EXPECT_EQ(Turn({false}), played);
}

// A full personal log overwrites its oldest entry next: where it writes
// comes back too.
TEST_F(KeptTurns, AFullPersonalLogComesBackWithItsWritePosition) {
  for (unsigned short key = 1; key <= 13; ++key)
    GetHistoryAddress()->Register(ann->GetID(), key, 0, 0, 1);
  const auto history = History();
  Turn({true});
  ASSERT_TRUE(BackOneTurn());
  EXPECT_EQ(History(), history);
}

TEST_F(KeptTurns, AsFarBackAsFiftyTurnsThenNothingChanges) {
  for (int turn = 0; turn < 55; ++turn) Turn({}); // every question answered No
  for (int back = 0; back < 50; ++back) ASSERT_TRUE(BackOneTurn()) << back;
  EXPECT_EQ(TheWorld().eventCounter, 5);
  const Bytes kept = WorldImage();
  TakeLines();
  EXPECT_FALSE(BackOneTurn());
  EXPECT_TRUE(TakeLines().empty());
  EXPECT_EQ(TheWorld().eventCounter, 5);
  EXPECT_EQ(WorldImage(), kept);
}

TEST_F(KeptTurns, AnotherWorldForgetsTheTurnsKept) {
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("kvtest_kept_" + std::to_string(getpid()) + ".kvn"))
                               .string();
  ASSERT_EQ(SaveCharacters(file), FileOutcome::kDone);
  Turn({true});
  ASSERT_EQ(OpenCharacters(file), FileOutcome::kDone);
  EXPECT_EQ(KeptTurnCount(), 0u);
  std::filesystem::remove(file);

  Turn({true});
  ui.answers = {true};
  ClearCharactersList();
  EXPECT_EQ(KeptTurnCount(), 0u);
}

// A gang gathering its members comes back with them, and gathers on as it
// did.
TEST_F(KeptTurns, GangsAreKept) {
  Group* group = CreateGroup(ann, 11, bob->GetCoreAddress(), nullptr);
  ASSERT_NE(group, nullptr);
  AddGroup(group, ann->name);
  Turn({true, true});
  const unsigned short annId = ann->GetID();
  const Bytes before = WorldImage();
  const Lines played = Turn({true, true});
  ASSERT_TRUE(BackOneTurn());
  TakeLines();
  ASSERT_NE(TheWorld().groups, nullptr);
  EXPECT_STREQ(TheWorld().groups->name, "Ann's gang");
  EXPECT_EQ(TheWorld().groups->group->GetLeader(), FindCharacter(annId));
  EXPECT_EQ(WorldImage(), before);
  EXPECT_EQ(Turn({true, true}), played);
}

} // namespace
} // namespace kvtest::test
