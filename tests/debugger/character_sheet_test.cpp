/*
 * Tests CharacterSheet, the editor that fills in a character's fields and commits them into the
 * world as a new character or over a loaded one. Each test works on a world kept by the
 * DebuggerTest fixture. The cases cover alignment presets and custom mind sets, cash and wealth
 * points, attitudes, moving between living characters, deleting characters and items, default
 * names and user-defined labels. This fixture points XDG_CONFIG_HOME at a folder that does not
 * exist, so no kvfmp.ini is read unless a test writes one, and it puts the variable back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/kvfmp_ini.h"
#include "core/character_sheet.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using Lines = std::vector<std::string>;

class Sheet : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    // No user names from a real configuration.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // The value and whether the variable existed at all are saved apart, so TearDown can tell an
    // unset variable from one set to an empty string.
    if (config) savedConfig_ = config;
    hadConfig_ = config != nullptr;
    // The third argument 1 overwrites any value already set.
    setenv("XDG_CONFIG_HOME", "/nonexistent-kvtest-config", 1);
  }
  void TearDown() override {
    // When there was no variable before, it is removed and not left set to the test's folder.
    if (hadConfig_)
      setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    DebuggerTest::TearDown();
  }

private:
  std::string savedConfig_;
  bool hadConfig_ = false;
};

TEST_F(Sheet, ANewSheetStartsAsAnAverageCitizen) {
  CharacterSheet sheet;
  sheet.PrepareNew();
  EXPECT_EQ(sheet.fields.evil, 0);
  EXPECT_EQ(sheet.fields.chaos, -75);
  EXPECT_EQ(sheet.alignmentName,
            "An average citizen - don't hurt him and you won't hear from him.");
  EXPECT_EQ(sheet.fields.cash, 250);
  EXPECT_EQ(sheet.fields.wealth, 22);
  EXPECT_EQ(sheet.fields.seemedWealth, 22);
  EXPECT_EQ(sheet.fields.combat, 9);
  EXPECT_EQ(sheet.fields.seemedIntelligence, 9);
  // A freshly prepared sheet with no character loaded is not editing.
  EXPECT_FALSE(sheet.Editing());
}

TEST_F(Sheet, AlignmentPresets) {
  CharacterSheet sheet;
  struct Case {
    Lawfulness lawfulness;
    Morality morality;
    long chaos;
    long evil;
    const char* description;
  } cases[] = {
      {Lawfulness::kLawful, Morality::kGood, -75, -75, "A typical \"good guy\"."},
      {Lawfulness::kNeutral, Morality::kNeutral, 0, 0, "A \"philosopher with no principles\" type"},
      {Lawfulness::kChaotic, Morality::kEvil, 75, 75,
       "Enemy of all good and organized - a walking trouble."},
      {Lawfulness::kChaotic, Morality::kGood, 75, -75,
       "A good person, having trouble with obeying laws."},
  };
  // One sheet serves every case: each SetAlignment overwrites chaos, evil and the name, so no case
  // depends on the one before.
  for (const Case& c : cases) {
    sheet.SetAlignment(c.lawfulness, c.morality);
    EXPECT_EQ(sheet.fields.chaos, c.chaos);
    EXPECT_EQ(sheet.fields.evil, c.evil);
    EXPECT_EQ(sheet.alignmentName, c.description);
  }
}

TEST_F(Sheet, CashShowsItsWealthPoints) {
  CharacterSheet sheet;
  // SetCash works out wealth again each time, and the second call shows seemedWealth follows it.
  sheet.SetCash(1000);
  EXPECT_EQ(sheet.fields.wealth, 90);
  sheet.SetCash(2000);
  EXPECT_EQ(sheet.fields.wealth, -76);
  EXPECT_EQ(sheet.fields.seemedWealth, -76);
}

TEST_F(Sheet, CommittingANewCharacterPrintsItsSheet) {
  CharacterSheet sheet;
  sheet.PrepareNew();
  sheet.fields.name = "A very long name that does not fit";
  sheet.fields.combat = 40;
  // In a signed 8-bit field 150 becomes 150 - 256 = -106, which the sheet's printout shows.
  sheet.fields.seemedCombat = 150; // cut to 8 bits
  // The second value, 300, is cut the same way to 300 - 256 = 44.
  sheet.fields.user = {1, 300, -2};
  ItemFields sword = sheet.Items().NewItem();
  sword.description = "sword";
  sword.type = kWeapon;
  sheet.AddItem(sword);
  // Emptying the captured lines first leaves only Commit's printout to compare.
  TakeLines();

  Character* added = sheet.Commit();

  ASSERT_NE(added, nullptr);
  EXPECT_EQ(CharacterCount(), 1);
  // Only the name's first 24 characters are kept.
  EXPECT_STREQ(added->name, "A very long name that do");
  EXPECT_EQ(added->GetCore().seemedMeanness, -106);
  EXPECT_EQ(added->GetCore().user2, 44);
  EXPECT_EQ(added->cash, 250);
  // The money item is listed first, ahead of the sword, and the printout ends with an empty line.
  EXPECT_EQ(TakeLines(),
            (Lines{"******************************************", "**           Character Sheet",
                   "** Name: A very long name that do", "** A very long name that do",
                   "** Wickedness=0, Anarchy=-75", "** Combat overall:  true=40, seemed=-106",
                   "** Intelligence:    true=9, seemed=9", "** Beauty: 9", "** Courage: 9",
                   "** Cash:         250.00, seemed wealth points=22",
                   "** User defined: User Defined &1=1, User Defined &2=44, User Defined &3=-2",
                   "**", "** A very long name that do's inventory", "** -1- money (misc. item)",
                   "** -2- sword (weapon)", "******************************************", ""}));
  // The money item holds the cash; the weapon is judged by its look as a weapon.
  EXPECT_EQ(added->inventory->scores.wealth, 22);
  EXPECT_EQ(added->inventory->next->scores.beautyFactor, 20);
  EXPECT_EQ(added->inventory->next->scores.wealth, 9); // its price of 100
}

TEST_F(Sheet, EditingKeepsRealAndSeemedApartAndUpdatesInPlace) {
  // Ann is loaded and committed twice. The second load must read back the real and seemed values
  // as two separate numbers.
  Character& ann = AddCharacter("Ann");
  AddCharacter("Bob");
  CharacterSheet sheet;
  sheet.PrepareNew();
  sheet.LoadCharacter(ann);
  sheet.fields.intelligence = 12;
  sheet.fields.seemedIntelligence = 5;
  sheet.Commit();

  sheet.PrepareNew();
  sheet.LoadCharacter(ann);
  EXPECT_EQ(sheet.fields.intelligence, 12);
  EXPECT_EQ(sheet.fields.seemedIntelligence, 5);
  // Committing a loaded character returns it and changes it in place, so the count stays at 2.
  EXPECT_EQ(sheet.Commit(), &ann);
  EXPECT_EQ(CharacterCount(), 2);
  EXPECT_EQ(ann.GetCore().intelligence, 12);
  EXPECT_EQ(ann.GetCore().seemedIntelligence, 5);
}

TEST_F(Sheet, AttitudesAreCutAndLimited) {
  Character& ann = AddCharacter("Ann");
  Character& bob = AddCharacter("Bob");
  CharacterSheet sheet;
  sheet.PrepareNew();
  sheet.LoadCharacter(ann);
  // Targets leave out the loaded character herself.
  EXPECT_EQ(sheet.AttitudeTargets(), std::vector<Character*>{&bob});
  EXPECT_EQ(sheet.ChooseAttitudeTarget(&bob), 0);
  // SetAttitude returns the value after the 8-bit cut (150 becomes -106). Choosing the target
  // again then reads back -99, the value kept after the limit is applied.
  EXPECT_EQ(sheet.SetAttitude(150), -106);
  EXPECT_EQ(sheet.ChooseAttitudeTarget(&bob), -99);
  sheet.Commit();
  EXPECT_EQ(ann.AttitudeTo(bob.GetID()), -99);
}

TEST_F(Sheet, NewCharactersAttitudesAreCopiedIntoTheWorld) {
  Character& bob = AddCharacter("Bob");
  CharacterSheet sheet;
  sheet.PrepareNew();
  // A sheet with no character loaded offers every character as a target. Its chosen attitude is
  // held until Commit copies it into the new character.
  EXPECT_EQ(sheet.AttitudeTargets(), std::vector<Character*>{&bob});
  sheet.ChooseAttitudeTarget(&bob);
  sheet.SetAttitude(40);
  Character* added = sheet.Commit();
  EXPECT_EQ(added->AttitudeTo(bob.GetID()), 40);
}

TEST_F(Sheet, NextLoadsTheFollowingLivingCharacter) {
  Character& a = AddCharacter("A");
  Character& b = AddCharacter("B");
  Character& c = AddCharacter("C");
  CharacterSheet sheet;
  sheet.PrepareNew();
  // PrepareNew makes the first character current. Next skips the dead C and wraps back to A, and
  // it returns false once nobody is alive.
  EXPECT_EQ(sheet.Current(), &a);
  ASSERT_TRUE(sheet.Next());
  EXPECT_EQ(sheet.Current(), &b);
  EXPECT_EQ(sheet.fields.name, "B");
  c.Die();
  ASSERT_TRUE(sheet.Next());
  EXPECT_EQ(sheet.Current(), &a);
  a.Die();
  b.Die();
  EXPECT_FALSE(sheet.Next());
}

TEST_F(Sheet, CustomMindSetsGiveTheirMidpointsAndAreStoredAsACode) {
  kvn::test::DefinitionSet set;
  set.goals = {kvn::test::UnboundGoal(1, 1)};
  set.actions = {kvn::test::MakeAction(1, "Act")};
  set.strategies = {kvn::test::MakeStrategy(1, "Plan", 1, 1, {kvn::test::Step(1)})};
  kvn::db::MindRecord mind = kvn::test::MakeMind(4, "Zealot");
  mind.LWICK = -60;
  mind.HWICK = -20;
  mind.LANAR = 10;
  mind.HANAR = 41;
  set.minds = {mind};
  // Load returns 1 once the definitions are in place.
  ASSERT_EQ(set.Load(), 1);

  CharacterSheet sheet;
  sheet.FillMindSets();
  sheet.PrepareNew();
  ASSERT_EQ(sheet.MindSets().size(), 1u);
  sheet.ChooseCustomMind(0);
  EXPECT_EQ(sheet.mindRanges, "Evil = -60 to -20, chaos = 10 to 41");
  // The midpoints of the ranges are (-60 + -20) / 2 = -40 and (10 + 41) / 2 = 25, rounded down.
  EXPECT_EQ(sheet.fields.evil, -40);
  EXPECT_EQ(sheet.fields.chaos, 25);
  EXPECT_EQ(sheet.alignmentName, "Zealot");
  Character* added = sheet.Commit();
  EXPECT_EQ(added->GetCore().type, 14);

  // Committing it again unchanged keeps the mind set.
  sheet.PrepareNew();
  sheet.LoadCharacter(*added);
  // Loading the committed character finds the mind set again from its stored code, and the second
  // commit keeps that code unchanged.
  EXPECT_EQ(sheet.CustomMind(), 0);
  EXPECT_EQ(sheet.mindRanges, "Evil = -60 to -20, chaos = 10 to 41");
  EXPECT_EQ(sheet.alignmentName, "Zealot");
  sheet.Commit();
  EXPECT_EQ(added->GetCore().type, 14);

  // A preset chosen instead: the mind set's ranges no longer apply.
  sheet.SetAlignment(Lawfulness::kChaotic, Morality::kEvil);
  // Choosing a preset drops the custom mind set: the index goes to -1 and its ranges are cleared.
  EXPECT_EQ(sheet.CustomMind(), -1);
  EXPECT_EQ(sheet.mindRanges, "");
}

TEST_F(Sheet, LoadingAnAlignmentCodeSelectsThePresetOnly) {
  Character& ann = AddCharacter("Ann");
  _Core core = ann.GetCore();
  core.wickedness = -10;
  core.anarchy = 5; // the grid gives this a code of its own
  ann.SetKVScores(core);
  ann.GetCoreAddress()->type = 4;
  CharacterSheet sheet;
  sheet.PrepareNew();
  // Type 4 picks the neutral-good preset's labels, but evil and chaos stay as stored (-10 and 5)
  // and do not take the preset's values.
  sheet.LoadCharacter(ann);
  EXPECT_EQ(sheet.lawfulness, Lawfulness::kNeutral);
  EXPECT_EQ(sheet.morality, Morality::kGood);
  EXPECT_EQ(sheet.alignmentName, "Just a good person, with no respect or disrespect for law.");
  EXPECT_EQ(sheet.fields.evil, -10);
  EXPECT_EQ(sheet.fields.chaos, 5);
}

TEST_F(Sheet, DeletingCharactersFromTheSheet) {
  Character& a = AddCharacter("A");
  AddCharacter("B");
  CharacterSheet sheet;
  sheet.PrepareNew();
  sheet.LoadCharacter(a);
  // Each queued yes answers one confirmation. Deleting A loads B next, deleting B gives kNoneLeft
  // with a notice, and a third call finds no character.
  ui.answers = {true};
  EXPECT_EQ(sheet.DeleteCurrent(), CharacterSheet::DeleteOutcome::kDeleted);
  EXPECT_EQ(ui.questions.back().second, "Delete this character");
  EXPECT_EQ(CharacterCount(), 1);
  EXPECT_EQ(sheet.fields.name, "B");
  ui.answers = {true};
  EXPECT_EQ(sheet.DeleteCurrent(), CharacterSheet::DeleteOutcome::kNoneLeft);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0].first, "No characters left. Exiting");
  EXPECT_EQ(ui.notices[0].second, "Love this button, heh?");
  EXPECT_EQ(sheet.DeleteCurrent(), CharacterSheet::DeleteOutcome::kNoCharacter);
}

TEST_F(Sheet, MoneyItemsFollowTheCashAndCannotBeEditedOrDeleted) {
  Character& ann = AddCharacter("Ann");
  CharacterSheet sheet;
  sheet.PrepareNew();
  sheet.LoadCharacter(ann);
  // Committing a cash of 1000 makes a single money item holding the same wealth points SetCash
  // gave the sheet.
  sheet.SetCash(1000);
  sheet.Commit();
  ASSERT_EQ(ann.ItemsQty(), 1);
  EXPECT_EQ(ann.inventory->scores.wealth, 90);

  sheet.PrepareNew();
  sheet.LoadCharacter(ann);
  // The money item at index 0 is refused for both editing and deleting without a question being
  // asked.
  EXPECT_EQ(sheet.EditItem(0, ItemFields{}), CharacterSheet::ItemOutcome::kMoney);
  EXPECT_EQ(sheet.DeleteItem(0), CharacterSheet::ItemOutcome::kMoney);
  EXPECT_TRUE(ui.questions.empty());
  ItemFields cup = sheet.Items().NewItem();
  cup.description = "cup";
  sheet.AddItem(cup);
  ui.answers = {true};
  // This delete asks and succeeds. The world still has one item, because the sheet was not
  // committed again.
  EXPECT_EQ(sheet.DeleteItem(0), CharacterSheet::ItemOutcome::kDone);
  EXPECT_EQ(ui.questions.back().second, "Delete highlighted item");
  EXPECT_EQ(ann.ItemsQty(), 1);
}

TEST_F(Sheet, DefaultNamesAreDrawnWithTheEnginesRandom) {
  struct Case {
    int value;
    const char* name;
  } cases[] = {{0, "Mathusak"}, {12, "Agasther"}, {37, "Agasther"}, {1, "Joshua"}};
  for (const Case& c : cases) {
    // Each fixed random value must give its listed name; 12 and 37 give the same one.
    FixRandom(0, 37, c.value);
    EXPECT_EQ(DrawDefaultName(), c.name);
  }
  // With the clock fixed every draw gives the taken name again: it is offered anyway.
  FixRandom(0, 37, 1);
  AddCharacter("Joshua");
  EXPECT_EQ(DrawDefaultName(), "Joshua");
}

TEST_F(Sheet, UserDefinedLabelsComeFromKvfmpIni) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvtest_config_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream ini(dir / "kvfmp.ini");
    // Only the [userparm] section counts. Key case and the spaces around the equals sign do not
    // matter, and a missing Parameter2 keeps its default label.
    ini << "[Other]\nParameter1=Wrong\n[userparm]\nParameter1 = Honour\nparameter3=Piety\n";
  }
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  EXPECT_EQ(kvn::kvfmp::KvfmpIniPath(), (dir / "kvfmp.ini").string());
  const auto names = UserDefinedLabels();
  EXPECT_EQ(names[0], "Honour");
  EXPECT_EQ(names[1], "User Defined &2");
  EXPECT_EQ(names[2], "Piety");

  // With XDG_CONFIG_HOME unset the path falls back to HOME's .config folder. TearDown then
  // restores whatever was there before.
  unsetenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(kvn::kvfmp::KvfmpIniPath(), std::string(home) + "/.config/kvfmp.ini");
  }
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kvtest::test
