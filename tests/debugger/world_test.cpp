/*
 * Exercises the debugger's world layer through the DebuggerTest fixture. It covers the eight-bit
 * wealth scale for cash, inventories and their money items, and lookups by id and position. It
 * also covers copying and updating characters, and deleting characters or groups so that nothing
 * is left pointing at them. The population handed to the engine and the two-step save record are
 * checked last. Tests add characters and items through the fixture and read console output through
 * TakeLines or ui.lines. When records are restored, step 1 runs for every character before
 * population-based step 2 resolves references.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

#include "agents/tac_population.h"
#include "core/turn.h"
#include "core/world.h"
#include "dbformat/little_endian.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

using World = DebuggerTest;

// The expected points fit cash times 0.09, cut toward zero and wrapped to a signed byte: 250 gives
// 22.5, kept as 22; 2000 gives 180, which wraps to 180 - 256 = -76; 11.1 gives 0.999, so 0.
TEST_F(World, CashAndWealthPointsConvertThroughEightBits) {
  struct Case {
    double cash;
    signed char points;
  } cases[] = {{250, 22}, {1000, 90}, {2000, -76}, {-250, -22}, {11.1, 0}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(WealthPointsFromCash(c.cash), c.points) << c.cash;
  // The way back divides by the same factor: 50 / 0.09 = 555.56 and -76 / 0.09 = -844.44, so a
  // wrapped value does not give back the 2000 it came from.
  EXPECT_NEAR(CashFromWealthPoints(50), 555.56, 0.005);
  EXPECT_NEAR(CashFromWealthPoints(-76), -844.44, 0.005);
}

// The two money items differ only in case, and both are folded into the first: 20 + 30 gives 50
// wealth points, which become the character's cash of 555.56.
TEST_F(World, EnumInventoryMergesMoneyAndRenumbersInListOrder) {
  Character& c = AddCharacter("Hoarder");
  AddItem(c, "sword");
  InventoryItem* first = AddItem(c, "money", 20);
  AddItem(c, "MONEY", 30);
  InventoryItem* shield = AddItem(c, "shield");
  // Output from adding the items is discarded, so only the listing is compared.
  TakeLines();

  c.EnumInventory();

  // Three items remain, so the shield, added fourth, is renumbered third, and its id follows the
  // new number.
  EXPECT_EQ(c.ItemsQty(), 3);
  EXPECT_EQ(first->scores.wealth, 50);
  EXPECT_NEAR(c.cash, 555.56, 0.005);
  EXPECT_EQ(shield->number, 3);
  EXPECT_EQ(shield->scores.id, 3);
  EXPECT_EQ(shield->scores.ownerId, c.GetID());
  // The listing opens with a bare "**" line and a title, then has one line per item; the merged
  // money item keeps the place of the first.
  EXPECT_EQ(TakeLines(),
            (std::vector<std::string>{"**", "** Hoarder's inventory", "** -1- sword (misc. item)",
                                      "** -2- money (misc. item)", "** -3- shield (misc. item)"}));
}

TEST_F(World, EnumInventoryOfAnEmptyListAndTypeNames) {
  Character& c = AddCharacter("Monk");
  c.EnumInventory();
  // A character without items lists only the empty marker as its last line.
  EXPECT_EQ(ui.lines.back(), "** <empty>");

  const char* names[] = {"misc. item", "weapon", "armor", "garment", "reagent"};
  // Types 0 to 4 each get their own name in the listing, in the order of the names array.
  for (unsigned char type = 0; type < 5; ++type) {
    InventoryItem* item = AddItem(c, "thing");
    item->type = type;
  }
  TakeLines();
  c.EnumInventory();
  // The item lines start at index 2, after the two header lines.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ui.lines[2 + static_cast<std::size_t>(k)],
              "** -" + std::to_string(k + 1) + "- thing (" + names[k] + ")");
}

// With an empty list the money item is made and becomes the head; its wealth is 250 cash in
// points, which is 22.
TEST_F(World, SetMoneyItemUpdatesTheFirstMoneyItemOrPutsANewOneInFront) {
  InventoryItem* list = nullptr;
  InventoryItem* made = SetMoneyItem(&list, 250, false);
  ASSERT_EQ(list, made);
  EXPECT_STREQ(made->description, "money");
  EXPECT_EQ(made->scores.wealth, 22);
  EXPECT_EQ(made->scores.isMoney, 1);

  // A second call without forcing finds the existing money item and rewrites its wealth to 90,
  // instead of adding another.
  EXPECT_EQ(SetMoneyItem(&list, 1000, false), made);
  EXPECT_EQ(made->scores.wealth, 90);

  // Forcing puts a new money item at the front, ahead of the one made first, even though a money
  // item already exists.
  InventoryItem* forced = SetMoneyItem(&list, 100, true);
  EXPECT_EQ(list, forced);
  EXPECT_EQ(forced->next, made);
  // The list belongs to no character, so the test deletes both items itself.
  delete made;
  delete forced;
}

// SetKVScores takes the beauty factor from the item's type, clears the money flag set just before,
// and stores its last argument as intelligence.
TEST_F(World, ItemBeautyFactorFollowsTheType) {
  struct Case {
    unsigned char type;
    signed char factor;
  } cases[] = {{kMiscItem, 15}, {kWeapon, 20}, {kArmor, 35}, {kGarment, 5}, {kReagent, 35}};
  for (const Case& c : cases) {
    InventoryItem item;
    item.type = c.type;
    item.scores.isMoney = 1;
    item.SetKVScores(1, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(item.scores.beautyFactor, c.factor);
    EXPECT_EQ(item.scores.isMoney, 0);
    EXPECT_EQ(item.scores.intelligence, 7);
  }
}

// Asking for the first item gives the head as its own predecessor rather than null; a missing
// number leaves the predecessor on the last item, b.
TEST_F(World, GetItemGivesTheHeadItselfAsItsPredecessor) {
  Character& c = AddCharacter("Owner");
  InventoryItem* a = AddItem(c, "a");
  InventoryItem* b = AddItem(c, "b");
  InventoryItem* previous = nullptr;
  EXPECT_EQ(c.GetItem(1, &previous), a);
  EXPECT_EQ(previous, a);
  // Items can also be looked up by the address of their scores.
  EXPECT_EQ(c.GetItem(&b->scores, &previous), b);
  EXPECT_EQ(previous, a);
  EXPECT_EQ(c.GetItem(9, &previous), nullptr);
  EXPECT_EQ(previous, b);

  // The array holds the items' scores in list order and is released through ReleaseItemArray.
  ItemScores** array = nullptr;
  EXPECT_EQ(c.InvListToArray(&array), 2);
  EXPECT_EQ(array[1], &b->scores);
  Character::ReleaseItemArray(array);

  // A character without items gives a count of 0 and leaves the array pointer null, so there is
  // nothing to release.
  Character& poor = AddCharacter("Poor");
  array = nullptr;
  EXPECT_EQ(poor.InvListToArray(&array), 0);
  EXPECT_EQ(array, nullptr);
}

// Positions follow the order in which characters were added; out-of-range and negative positions,
// and id 0, give null.
TEST_F(World, LookupsByIdAndPosition) {
  Character& a = AddCharacter("A");
  Character& b = AddCharacter("B");
  EXPECT_EQ(FindCharacter(b.GetID()), &b);
  EXPECT_EQ(FindCharacter(0), nullptr);
  EXPECT_EQ(CharacterAt(0), &a);
  EXPECT_EQ(CharacterAt(1), &b);
  EXPECT_EQ(CharacterAt(2), nullptr);
  EXPECT_EQ(CharacterAt(-1), nullptr);
  EXPECT_EQ(CharacterCount(), 2);
}

// The source is a local character, not one added to the world.
TEST_F(World, AddedCopyKeepsTheIdentityAndCopiesTheAttitudeTree) {
  Character source;
  SetCharacterName(source, "Source");
  source.cash = 12.5;
  source.userControlled = 1;
  UpdateAttitude(77, 40, &source.core.attitudes, 2);
  const unsigned short id = source.GetID();
  // The next automatic number is noted, to show that the copy draws no new id.
  const unsigned short nextId = Agent::AutoNumber;

  Character* copy = AddCharacterCopy(source);

  EXPECT_EQ(Agent::AutoNumber, nextId);
  EXPECT_EQ(copy->id, id);
  EXPECT_EQ(copy->GetID(), id);
  EXPECT_STREQ(copy->name, "Source");
  EXPECT_EQ(copy->cash, 12.5);
  EXPECT_EQ(copy->userControlled, 1);
  EXPECT_EQ(copy->AttitudeTo(77), 40);
  // The attitude tree moves to the copy rather than being shared: the source is left holding none.
  EXPECT_EQ(source.core.attitudes, nullptr);
}

// The target is found by the id in the edited character's core. It keeps its own attitude tree and
// takes the name, cash, consciousness and scores, in both its current and its original core.
TEST_F(World, UpdateCharacterFromKeepsTheTreeAndTakesTheRest) {
  Character& target = AddCharacter("Old");
  UpdateAttitude(5, 30, &target.core.attitudes, 2);
  Character edited;
  _Core core{};
  core.intelligence = 12;
  core.seemedIntelligence = 5;
  edited.SetKVScores(core);
  // The update is matched by this id, so setting it to the target's makes the update land there.
  edited.GetCoreAddress()->id = target.GetID();
  SetCharacterName(edited, "New");
  edited.cash = 99;
  edited.conscious = 0;

  UpdateCharacterFrom(edited);

  EXPECT_STREQ(target.name, "New");
  EXPECT_EQ(target.cash, 99);
  EXPECT_EQ(target.conscious, 0);
  EXPECT_EQ(target.GetCore().intelligence, 12);
  EXPECT_EQ(target.GetCore().seemedIntelligence, 5);
  EXPECT_EQ(target.GetOriginalCore().intelligence, 12);
  EXPECT_EQ(target.AttitudeTo(5), 30);
}

// A plan aimed at the character: its objective, or only the target of a step.
void AimPlanAt(Character& planner, Agent& target, bool asObjective) {
  // Builds a plan with one take step from the planner to the target, made the next action so that
  // the plan is running.
  Goal goal{1, 5, 0};
  planner.Strategy::Init(goal, 1);
  Action step(atVital, 0, 0, 0, 0, 0, 0, kTake, -100, 100, nullptr);
  step.InitTargets(planner.GetCoreAddress(), target.GetCoreAddress(), nullptr);
  planner.AppendAction(&step);
  planner.SetNextActionAddress(planner.GetActionList());
  // Only with asObjective does the target also become the plan's objective; otherwise it is named
  // only as the step's target.
  if (asObjective) planner.SetObjective(target.GetCoreAddress());
}

// Hunter's plan names the victim as objective and Stalker's names it only in a step; Bystander's
// plan aims at Hunter and must survive.
TEST_F(World, DeleteCharacterEndsEveryPlanAimedAtIt) {
  Character& victim = AddCharacter("Victim");
  Character& hunter = AddCharacter("Hunter");
  Character& stalker = AddCharacter("Stalker");
  Character& bystander = AddCharacter("Bystander");
  AimPlanAt(hunter, victim, true);
  AimPlanAt(stalker, victim, false);
  AimPlanAt(bystander, hunter, true);
  // The victim also holds an item, so the deleted character has an inventory.
  AddItem(victim, "purse");

  EXPECT_TRUE(DeleteCharacter(victim.id));

  // Deletion removes the character and ends both plans that named it; an unknown id returns false.
  EXPECT_EQ(CharacterCount(), 3);
  EXPECT_EQ(hunter.GetNextAction(), nullptr);
  EXPECT_EQ(stalker.GetNextAction(), nullptr);
  EXPECT_NE(bystander.GetNextAction(), nullptr);
  EXPECT_FALSE(DeleteCharacter(9999));
}

// Whether anything of the world, or the population the engine keeps between
// scans, still points at the being or its core. Nothing is read through the
// being: it may be gone.
bool WorldPointsAt(const Agent* being, const _Core* core) {
  // A generic lambda cannot name itself, so the action check takes itself as a parameter and
  // recurses through reported actions to any depth.
  auto actionNames = [core](const Action* action, auto& self) -> bool {
    return action && (action->initiator == core || action->objective == core ||
                      self(action->reported1, self) || self(action->reported2, self));
  };
  // A plan points at the core through its objective or through any action in its list.
  auto planNames = [&](const Strategy* plan) {
    if (!plan) return false;
    if (plan->objective == core) return true;
    for (_ActionNode* node = plan->actionList; node; node = node->next)
      if (actionNames(&node->action, actionNames)) return true;
    return false;
  };
  // An agent is checked as a plan, and through the last initiator of both its current and its
  // original core.
  auto agentNames = [&](Agent& agent) {
    return planNames(&agent) || agent.core.lastInitiator == core ||
           agent.originalCore.lastInitiator == core;
  };
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
    if (agentNames(node->character)) return true;
  // Groups are agents too; besides the group's own plan, each member slot and each member's plan
  // is checked.
  for (_GroupNode* node = TheWorld().groups; node; node = node->next) {
    Group& group = *node->group;
    if (agentNames(group)) return true;
    for (unsigned short i = 0; i < group.memberCount; ++i)
      if (group.members[i] == being || (group.memberPlans && planNames(group.memberPlans[i])))
        return true;
  }
  // The population kept between scans holds being pointers, which would dangle after deletion.
  const kvn::TacPopulation& population = kvn::TacAssumptionPopulation();
  for (unsigned short i = 0; i < population.count; ++i)
    if (population.beings[i] == being) return true;
  return false;
}

// Cid is named in one place after another; once he is deleted nothing points
// at him and the world plays on.
TEST_F(World, DeletedCharactersLeaveNothingPointingAtThem) {
  // Each case below names Cid in one place only, and the world is rebuilt for every case.
  ASSERT_EQ(LoadTestGame(), 1);
  struct Cast {
    Character& ann;
    Character& bob;
    Character& cid;
  };
  // Ann's plan: a step aimed at Bob, or one carrying reported actions.
  auto plan = [](Character& planner, _Core* objective, std::vector<Action> steps) {
    // Steps are appended in order and the first is made next, with the given core as objective.
    planner.Strategy::Init(Goal{1, 5, 0}, 1);
    for (Action& step : steps) planner.AppendAction(&step);
    planner.SetNextActionAddress(planner.GetActionList());
    planner.SetObjective(objective);
  };
  // Returns the step with first attached as a reported action, and second as well when given.
  auto reporting = [](Action step, Action first, Action* second = nullptr) {
    step.SetReported1(&first);
    if (second) step.SetReported2(second);
    return step;
  };
  // Makes a group led by leader with the given objective, adds the members and registers it under
  // the leader's name.
  auto gang = [](Character& leader, std::initializer_list<Character*> members, _Core* objective) {
    Group* group = CreateGroup(&leader, 11, objective, nullptr);
    for (Character* member : members) group->AddMember(member, -1);
    AddGroup(group, leader.name);
    return group;
  };
  struct Case {
    const char* place;
    std::function<void(Cast&)> name;
  } cases[] = {
      {"a plan's objective",
       [&](Cast& c) { plan(c.ann, c.cid.GetCoreAddress(), {MakeAction(kTake, c.ann, c.cid)}); }},
      {"a step's objective",
       [&](Cast& c) {
         plan(c.ann, c.bob.GetCoreAddress(),
              {MakeAction(kTake, c.ann, c.bob), MakeAction(kTake, c.ann, c.cid)});
       }},
      {"a step's initiator",
       [&](Cast& c) { plan(c.ann, c.bob.GetCoreAddress(), {MakeAction(kTake, c.cid, c.bob)}); }},
      {"a reported action's objective",
       [&](Cast& c) {
         plan(c.ann, c.bob.GetCoreAddress(),
              {reporting(MakeAction(kTell, c.ann, c.bob), MakeAction(kTake, c.bob, c.cid))});
       }},
      {"a reported action's initiator",
       [&](Cast& c) {
         plan(c.ann, c.bob.GetCoreAddress(),
              {reporting(MakeAction(kTell, c.ann, c.bob), MakeAction(kTake, c.cid, c.bob))});
       }},
      {"a second reported action",
       [&](Cast& c) {
         Action second = MakeAction(kKill, c.bob, c.cid);
         plan(
             c.ann, c.bob.GetCoreAddress(),
             {reporting(MakeAction(kAsk, c.ann, c.bob), MakeAction(kTake, c.bob, c.ann), &second)});
       }},
      {"a last initiator",
       [](Cast& c) {
         c.ann.core.lastInitiator = c.cid.GetCoreAddress();
         c.bob.originalCore.lastInitiator = c.cid.GetCoreAddress();
       }},
      {"a gang's member", [&](Cast& c) { gang(c.ann, {&c.cid}, c.bob.GetCoreAddress()); }},
      {"a gang's objective", [&](Cast& c) { gang(c.ann, {&c.bob}, c.cid.GetCoreAddress()); }},
      {"a gang's last initiator",
       [&](Cast& c) {
         gang(c.ann, {&c.bob}, c.bob.GetCoreAddress())->core.lastInitiator = c.cid.GetCoreAddress();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    // The world is cleared first, so every case starts from the same four characters.
    ClearWorld();
    Cast cast{AddCharacter("Ann"), AddCharacter("Bob"), AddCharacter("Cid")};
    AddCharacter("Dan");
    // The population is registered before the case runs, so it holds Cid as the engine would
    // between scans, and deletion must remove him there too.
    Population population = BuildPopulation();
    SetDynamicTACAssumptionPopulation(population.Agents(), population.Count(), population.Items(),
                                      population.ItemCounts());
    c.name(cast);
    // The addresses are taken before deletion; afterwards they are only compared, never read
    // through.
    const Agent* cid = &cast.cid;
    const _Core* cidCore = cast.cid.GetCoreAddress();
    // The check must see Cid first, or a false result after deletion would prove nothing.
    ASSERT_TRUE(WorldPointsAt(cid, cidCore));

    ASSERT_TRUE(DeleteCharacter(cast.cid.id));
    EXPECT_FALSE(WorldPointsAt(cid, cidCore));
    // Three turns with set answers show that the world plays on after Cid is gone.
    for (int turn = 0; turn < 3; ++turn) {
      ui.answers = {true, false, true};
      RunTurn();
    }
  }
}

// A party that acted on a being and is then dissolved: the being no longer
// names it as last initiator, and a plan answering the party ends with it.
TEST_F(World, RemovedGroupsLeaveNoReferencesBehind) {
  // The group, led by Leader, aims at the victim; the avenger's plan has the group as objective
  // and the leader's has the victim.
  Character& leader = AddCharacter("Leader");
  Character& victim = AddCharacter("Victim");
  Character& avenger = AddCharacter("Avenger");
  Group* group = CreateGroup(&leader, 11, victim.GetCoreAddress(), nullptr);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(AddGroup(group, leader.name), nullptr);
  Action blow(atVital, 0, 0, 0, 0, 0, -10, kKnockDown, -100, 100, nullptr);
  blow.InitTargets(group->GetCoreAddress(), victim.GetCoreAddress(), nullptr);
  blow.UpdateObjective();
  // The original core is pointed at the group by hand, so both the current and the original core
  // are checked.
  victim.originalCore.lastInitiator = group->GetCoreAddress();
  AimPlanAt(avenger, *group, true);
  AimPlanAt(leader, victim, true);

  // Activity mode 0 makes the group idle, so RemoveIdleGroups dissolves it.
  group->SetActivityMode(0);
  RemoveIdleGroups();

  EXPECT_EQ(TheWorld().groups, nullptr);
  EXPECT_EQ(victim.GetCore().lastInitiator, nullptr);
  EXPECT_EQ(victim.GetOriginalCore().lastInitiator, nullptr);
  // Only the plan aimed at the group ends; the leader's plan, aimed at the victim, outlives the
  // group.
  EXPECT_EQ(avenger.GetNextAction(), nullptr);
  EXPECT_NE(leader.GetNextAction(), nullptr);
}

// ClearWorld drops characters with their items and groups, and sets the event counter back from 12
// to 0.
TEST_F(World, ClearWorldEmptiesEverythingAndResetsTheCounter) {
  Character& a = AddCharacter("A");
  AddItem(a, "ring");
  AddCharacter("B");
  TheWorld().eventCounter = 12;
  ClearWorld();
  EXPECT_EQ(TheWorld().characters, nullptr);
  EXPECT_EQ(TheWorld().groups, nullptr);
  EXPECT_EQ(TheWorld().eventCounter, 0);
}

// Dead characters are still listed: a died, yet comes first. A character with no items has count 0
// and a null item array, and items follow inventory order.
TEST_F(World, BuildPopulationListsEveryCharacterWithItsItems) {
  Character& a = AddCharacter("A");
  Character& b = AddCharacter("B");
  AddItem(b, "x");
  AddItem(b, "y");
  a.Die();
  Population population = BuildPopulation();
  ASSERT_EQ(population.Count(), 2);
  EXPECT_EQ(population.Agents()[0], &a);
  EXPECT_EQ(population.ItemCounts()[0], 0);
  EXPECT_EQ(population.Items()[0], nullptr);
  EXPECT_EQ(population.ItemCounts()[1], 2);
  EXPECT_EQ(population.Items()[1][1], &b.inventory->next->scores);
}

// Drawn values pick from a name table; 12 and 37 give the same name, so different draws can share
// one.
TEST_F(World, DefaultNamesByDrawnValue) {
  EXPECT_STREQ(DefaultName(0), "Mathusak");
  EXPECT_STREQ(DefaultName(12), "Agasther");
  EXPECT_STREQ(DefaultName(37), "Agasther");
  EXPECT_STREQ(DefaultName(13), "Konstantin");
  EXPECT_STREQ(DefaultName(36), "Ernest");
}

// Record layout: fixed fields, 88-byte items, the marker, the agent's buffer.
TEST_F(World, CharacterRecordLayoutAndFirstRestoreStep) {
  Character& c = AddCharacter("Recorder");
  c.cash = 123.25;
  c.conscious = 0;
  c.userControlled = 1;
  InventoryItem* item = AddItem(c, "lamp", 7);
  item->price = 300;
  item->type = kArmor;

  // The agent's own buffer is filled first to learn its length, since the character record ends
  // with it.
  std::vector<unsigned char> agent(4096);
  const unsigned short agentLength = c.Agent::FillSaveBuffer(agent.data());
  // Filling with 0xEE makes any byte the record leaves unwritten stand out, such as a missing
  // string terminator.
  std::vector<unsigned char> record(8192, 0xEE);
  const unsigned short length = c.FillSaveBuffer(record.data());

  // The record is 43 fixed bytes, one 88-byte item, the 6-byte marker, then the agent buffer.
  ASSERT_EQ(length, 43 + 88 + 6 + agentLength);
  using namespace kvn::le;
  // The fixed fields are the id at 0, the name from 2, and the conscious and user-control flags at
  // 35 and 39, both signed 32-bit little-endian.
  EXPECT_EQ(ReadU16(&record[0]), c.id);
  EXPECT_STREQ(reinterpret_cast<const char*>(&record[2]), "Recorder");
  EXPECT_EQ(ReadS32(&record[35]), 0);
  EXPECT_EQ(ReadS32(&record[39]), 1);
  EXPECT_EQ(ReadU16(&record[43 + 4]), 1);                  // item id
  EXPECT_EQ(ReadU16(&record[43 + 6]), c.GetID());          // owner
  EXPECT_EQ(static_cast<signed char>(record[43 + 12]), 7); // wealth
  EXPECT_EQ(ReadU16(&record[43 + 28]), 300);
  EXPECT_EQ(record[43 + 30], kArmor);
  EXPECT_STREQ(reinterpret_cast<const char*>(&record[43 + 31]), "lamp");
  EXPECT_EQ(std::memcmp(&record[43 + 88], "INVEND", 6), 0);
  // With no buffer nothing is written and the length is 0.
  EXPECT_EQ(c.FillSaveBuffer(nullptr), 0);

  Character restored;
  // Step 1 restores the fixed fields and items, and sets each item's owner to the restored
  // character's id.
  restored.RestoreFromBufferStep1(record.data(), length);
  EXPECT_EQ(restored.id, c.id);
  EXPECT_STREQ(restored.name, "Recorder");
  EXPECT_EQ(restored.cash, 123.25);
  EXPECT_EQ(restored.conscious, 0);
  EXPECT_EQ(restored.userControlled, 1);
  ASSERT_EQ(restored.ItemsQty(), 1);
  EXPECT_STREQ(restored.inventory->description, "lamp");
  EXPECT_EQ(restored.inventory->price, 300);
  EXPECT_EQ(restored.inventory->scores.ownerId, restored.GetID());
  // The restored character is a local, so its inventory is cleared by hand.
  restored.ClearInventory();
}

// As a characters file is loaded: every character first, then references.
TEST_F(World, RecordsRestoreInTwoStepsWithPlansAttitudesAndItems) {
  ASSERT_EQ(LoadTestGame(), 1);
  Character& thief = AddCharacter("Thief");
  Character& victim = AddCharacter("Victim");
  // Descriptions may hold the marker that ends an agent's cores.
  AddItem(thief, "a lamp engraved with the word AEND");
  InventoryItem* ring = AddItem(victim, "ring");
  // The thief's hostility and its plan to take the ring are references that step 2 must rebuild by
  // id.
  thief.SetAttitudeTo(victim.GetID(), -30, 2);
  ASSERT_TRUE(thief.PickStrategy(Goal{1, 5, 0}, victim.GetCoreAddress(), &ring->scores));

  std::vector<std::vector<unsigned char>> records;
  // Each record is cut to the length FillSaveBuffer reports.
  for (Character* c : {&thief, &victim}) {
    std::vector<unsigned char> record(4096);
    record.resize(c->FillSaveBuffer(record.data()));
    records.push_back(record);
  }
  // After clearing, the records are the only copy left, as when a file is loaded.
  ClearWorld();

  for (auto& record : records) {
    Character temporary;
    // A copy of a blank character gives a world slot to restore into.
    Character* restored = AddCharacterCopy(temporary);
    restored->RestoreFromBufferStep1(record.data(), static_cast<unsigned short>(record.size()));
  }
  // The population is built only after step 1 has run for all records, so step 2 can resolve
  // references to any character, later ones included.
  Population population = BuildPopulation();
  // Record i goes to position i, because characters keep the order in which they were added.
  for (std::size_t i = 0; i < records.size(); ++i)
    CharacterAt(static_cast<int>(i))
        ->RestoreFromBufferStep2(records[i].data(), static_cast<unsigned short>(records[i].size()),
                                 population.Agents(), population.Count(), population.Items(),
                                 population.ItemCounts());

  Character* newThief = CharacterAt(0);
  Character* newVictim = CharacterAt(1);
  EXPECT_STREQ(newThief->name, "Thief");
  EXPECT_EQ(newThief->AttitudeTo(newVictim->GetID()), -30);
  ASSERT_EQ(newVictim->ItemsQty(), 1);
  _ActionNode* next = newThief->GetNextAction();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->action.GetID(), kTake);
  EXPECT_EQ(newThief->GetObjective(), newVictim->GetCoreAddress());
  // The plan's objective item resolves to the victim's restored ring, not to the old address.
  EXPECT_EQ(newThief->GetObjItem(), &newVictim->inventory->scores);
}

// The whole record is filled once, then shorter lengths are passed to show how restore bounds its
// reads.
TEST_F(World, RestoreReadsOnlyWholeItemRecordsWithinTheRecord) {
  Character& c = AddCharacter("Cut");
  AddItem(c, "one");
  AddItem(c, "two");
  std::vector<unsigned char> record(8192);
  c.FillSaveBuffer(record.data());

  // Without the marker, items run up to six bytes before the end.
  const unsigned short withoutMarker = 43 + 88 + 6;
  Character first;
  // 43 + 88 + 6 leaves exactly one item before the last six bytes.
  first.RestoreFromBufferStep1(record.data(), withoutMarker);
  EXPECT_EQ(first.ItemsQty(), 1);
  EXPECT_STREQ(first.name, "Cut");
  first.ClearInventory();

  // A half item record is not read.
  Character half;
  // 43 + 88 + 40 holds one whole item and the start of a second, and the partial one is skipped.
  half.RestoreFromBufferStep1(record.data(), 43 + 88 + 40);
  EXPECT_EQ(half.ItemsQty(), 1);
  half.ClearInventory();

  // Too short for the fixed fields and the marker: nothing is restored.
  Character tiny;
  SetCharacterName(tiny, "Tiny");
  // 48 bytes is below 43 + 6, so the name set earlier stays; a null buffer is ignored as well.
  tiny.RestoreFromBufferStep1(record.data(), 48);
  EXPECT_STREQ(tiny.name, "Tiny");
  tiny.RestoreFromBufferStep1(nullptr, 500);
  EXPECT_STREQ(tiny.name, "Tiny");
}

} // namespace
} // namespace kvtest::test
