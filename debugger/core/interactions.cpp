// The interactions that act on bodies, items and groups.
#include "core/interactions.h"

#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/text_format.h"
#include "core/world.h"

namespace {

using kvtest::AskYesNo;
using kvtest::Format;
using kvtest::PrintLine;

constexpr const char* kDeparts = "%s quickly departs, leaving all the inventory behind";

constexpr const char* kObjectiveNotFound = "Attack: objective #%d at %p wasn't found!";
constexpr const char* kNoReaction =
    "%s attacks %s, but for some obscure reason the latter doesn't react.";
constexpr const char* kAttacks = "%s attacks %s...";
constexpr const char* kSuicide = "%s commits suicide. Goodbye, cruel world!";
// Shared by single and group attacks; in GroupAttack the first name is the group's and the two
// "wins" names are the party's actor name and the objective.
constexpr const char* kAttackQuestion = "%s attacks %s. Yes = %s wins, No = %s wins.";
constexpr const char* kLethalAttackCaption = "Lethal Attack";
constexpr const char* kDiesEllipsis = "%s dies...";

constexpr const char* kPartyPlannedAttack = "%s planned to attack %s... but";
constexpr const char* kNowNoPoint = "now there's no point";
constexpr const char* kPartyAttempt = "%s attempt to kill %s...";
constexpr const char* kAttackCaption = "Attack";
constexpr const char* kDies = "%s dies";
constexpr const char* kPartyKilled = "%s is killed. Everybody!!!";

constexpr const char* kApproaches = "%s approaches %s with determination to kick ass... but";
constexpr const char* kNoPointNow = "there's no point now.";
constexpr const char* kAttemptsKnockDown = "%s attempts to knock %s down...";
constexpr const char* kKnockDownQuestion =
    "%s attempts to knock %s down. Yes = %s wins, No = %s wins.";
constexpr const char* kNonLethalAttackCaption = "Non-Lethal Attack";
constexpr const char* kFallsUnconscious = "%s falls unconscious";

constexpr const char* kPartyApproaches =
    "%s's party approaches %s with determination to kick ass... but";
constexpr const char* kPartyNoPointNow = "there's no point now";
constexpr const char* kPartyKnockDownQuestion =
    "%s's party attempt to knock %s down. Yes = %s wins, No = %s wins.";
constexpr const char* kPartyAllDown =
    "Unbelievable! The kicking and roaming mass is all knocked down!";

constexpr const char* kCouldNotFindObjective = "Couldn't find objective";
constexpr const char* kHandReleases = "Suddenly, %s's hand reaches for %s... and releases it.";
constexpr const char* kHandStopped = "As %s's hand reaches for %s's %s, %s stops it:";
constexpr const char* kStillMine = "\"I believe it's still mine...\"";
constexpr const char* kTakes = "%s takes the %s from %s...";

constexpr const char* kStealAttempt = "%s makes an attempt to steal the %s from %s...";
constexpr const char* kStealSucceeds = "...and succeeds!";
constexpr const char* kStealFails = "...and fails, facing the consequences...";

constexpr const char* kNoItemToGive = "Couldn't find item to give";
constexpr const char* kPasses = "%s passes %s the %s...";

constexpr const char* kGathers = "%s looks for the potential group members...";
constexpr const char* kCannotGather = "%s cannot gather a group";

// The strategy definition a gang follows.
constexpr unsigned short kGangStrategyId = 11;

// The thief's stealth roll: 0 to 4 added to the thief's seemed combat score.
constexpr int kStealRollHigh = 4;

// The name a party goes by in its fights: its leader's, or the gang's own
// when it has no leader character.
std::string PartyActorName(InteractionParam* param) {
  // A group's block may have a null initiator, in which case the group's own name is used.
  if (param->initiator) return param->initiator->name;
  return kvtest::GroupName(param->group);
}

// The item of the objective that the action is about, or null.
InventoryItem* TargetItem(Character& objective, Action* action) {
  // The item is looked up by the id in the action's item scores; a missing score block gives null
  // without any lookup.
  ItemScores* wanted = action->GetObjItem();
  return wanted ? objective.GetItem(wanted->id) : nullptr;
}

// Knocks out the leader and every group member found in the world; members whose core or character
// is missing are skipped.
void KnockOutParty(InteractionParam* param) {
  if (param->initiator) param->initiator->conscious = 0;
  Group* group = param->group;
  if (!group) return;
  for (unsigned short i = 0; i < group->GetMembersQty(); ++i) {
    _Core* core = group->GetMemberCoreAddress(i);
    if (!core) continue;
    if (Character* member = kvtest::FindCharacter(core->id)) member->conscious = 0;
  }
}

// Taking and stealing share their checks: a deed on an item of the
// objective's, or the result to return when there is nothing to do.
struct ItemDeed {
  Character* initiator = nullptr;
  Character* objective = nullptr;
  InventoryItem* item = nullptr;
  int result = 0; // when `item` is null
};

// Leaves result 0 when the block fails or the objective or item is missing. It sets 1 when a
// party's fight was the whole action, or when the initiator reaches for its own item, which then
// stays where it is.
ItemDeed PrepareItemDeed(InteractionParam* param) {
  ItemDeed deed;
  if (!kvtest::CheckInteraction(param)) return deed;
  if (!param->initiator) { // a party's fight was all there was to it
    deed.result = 1;
    return deed;
  }
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) {
    PrintLine(kCouldNotFindObjective);
    return deed;
  }
  InventoryItem* item = TargetItem(*o, param->action);
  if (!item) return deed;
  // Taking from oneself changes nothing but still counts as success.
  if (o == param->initiator) {
    PrintLine(Format(kHandReleases, o->name, item->description));
    deed.result = 1;
    return deed;
  }
  return ItemDeed{param->initiator, o, item, 0};
}

} // namespace

extern "C" {

// Leaving is carried out as the initiator's death with no check of the action or objective; only a
// null block or initiator makes it fail.
int Leave(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!param || !param->initiator) return 0;
  param->initiator->Die();
  PrintLine(Format(kDeparts, param->initiator->name));
  return 1;
}

int Attack(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  // A group's fight already ran inside CheckInteraction, so nothing is left to do here.
  if (param->group) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) {
    // CheckInteraction has already ensured the objective core is non-null, so only the world
    // lookup failed; its id and address are printed.
    _Core* core = param->action->GetObjective();
    PrintLine(Format(kObjectiveNotFound, core->id, static_cast<void*>(core)));
    return 0;
  }
  if (o->IsDead()) {
    PrintLine(Format(kNoReaction, a.name, o->name));
    return 1;
  }
  PrintLine(Format(kAttacks, a.name, o->name));
  // Attacking oneself needs no question and always succeeds.
  if (o == &a) {
    o->Die();
    PrintLine(Format(kSuicide, o->name));
    return 1;
  }
  // Yes kills the objective and the action succeeds; No kills the attacker and the action fails.
  if (AskYesNo(Format(kAttackQuestion, a.name, o->name, a.name, o->name), kLethalAttackCaption)) {
    o->Die();
    PrintLine(Format(kDiesEllipsis, o->name));
    return 1;
  }
  a.Die();
  PrintLine(Format(kDiesEllipsis, a.name));
  return 0;
}

int NonLethalAttack(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (param->group) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  // An objective already down or dead ends the attempt with success and asks no question.
  if (!o->conscious || o->IsDead()) {
    PrintLine(Format(kApproaches, a.name, o->name));
    PrintLine(kNoPointNow);
    return 1;
  }
  PrintLine(Format(kAttemptsKnockDown, a.name, o->name));
  // Yes leaves the objective unconscious, so the function returns 0; No knocks the initiator out
  // and it returns 1.
  if (AskYesNo(Format(kKnockDownQuestion, a.name, o->name, a.name, o->name),
               kNonLethalAttackCaption)) {
    PrintLine(Format(kFallsUnconscious, o->name));
    o->conscious = 0;
  } else {
    PrintLine(Format(kFallsUnconscious, a.name));
    a.conscious = 0;
  }
  // The objective of the initiator's next action reacts whichever side won.
  kvtest::Afterthought(a);
  // The engine hears how the objective stands, not whether the initiator won.
  return o->conscious;
}

// Reached from CheckPartyAction as well as by export. It needs no initiator and returns 1 whenever
// block, action and objective exist, even when the party loses.
int GroupNonLethalAttack(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!param || !param->action) return 0;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  const std::string a = PartyActorName(param);
  if (!o->conscious || o->IsDead()) {
    PrintLine(Format(kPartyApproaches, a.c_str(), o->name));
    PrintLine(kPartyNoPointNow);
    return 1;
  }
  PrintLine(Format(kAttemptsKnockDown, a.c_str(), o->name));
  if (AskYesNo(Format(kPartyKnockDownQuestion, a.c_str(), o->name, a.c_str(), o->name),
               kNonLethalAttackCaption)) {
    PrintLine(Format(kFallsUnconscious, o->name));
    o->conscious = 0;
  } else {
    // Losing knocks out the leader and every member the world knows, through KnockOutParty.
    PrintLine(kPartyAllDown);
    KnockOutParty(param);
  }
  return 1;
}

int TakeItem(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  ItemDeed deed = PrepareItemDeed(param);
  if (!deed.item) return deed.result;
  Character& a = *deed.initiator;
  Character* o = deed.objective;
  InventoryItem* item = deed.item;
  // Only a dead or unconscious owner gives up an item; a conscious one stops the hand and reacts,
  // and the take fails.
  if (!o->IsDead() && o->conscious) {
    PrintLine(Format(kHandStopped, a.name, o->name, item->description, o->name));
    PrintLine(kStillMine);
    kvtest::Afterthought(a);
    return 0;
  }
  // The item leaves the objective's inventory before it joins the initiator's.
  kvtest::UnlinkItem(*o, item);
  a.AddItem(item);
  PrintLine(Format(kTakes, a.name, item->description, o->name));
  return 1;
}

int Steal(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  ItemDeed deed = PrepareItemDeed(param);
  if (!deed.item) return deed.result;
  Character& a = *deed.initiator;
  Character* o = deed.objective;
  InventoryItem* item = deed.item;
  // Against a dead or unconscious victim, stealing is plain taking; TakeItem repeats the checks on
  // the same block.
  if (o->IsDead() || !o->conscious) return TakeItem(param);
  PrintLine(Format(kStealAttempt, a.name, item->description, o->name));
  // Example: a thief with seemed meanness 3 who rolls 2 scores 5, which beats only a victim of 6
  // or more; equal scores fail.
  const int roll = a.GetCore().seemedMeanness + Random(0, kStealRollHigh);
  if (roll < o->GetCore().seemedMeanness) {
    PrintLine(kStealSucceeds);
    kvtest::UnlinkItem(*o, item);
    a.AddItem(item);
    return 1;
  }
  // After a failed theft, the objective of the thief's next action reacts.
  PrintLine(kStealFails);
  kvtest::Afterthought(a);
  return 0;
}

int GiveItem(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) {
    PrintLine(kCouldNotFindObjective);
    return 0;
  }
  ItemScores* scores = param->action->GetObjItem();
  // Unlike taking, the item is looked up in the giver's own inventory by the whole score block
  // rather than by its id.
  InventoryItem* item = scores ? a.GetItem(scores) : nullptr;
  if (!item) {
    PrintLine(kNoItemToGive);
    return 0;
  }
  kvtest::UnlinkItem(a, item);
  o->AddItem(item);
  PrintLine(Format(kPasses, a.name, o->name, item->description));
  o->EnumInventory();
  a.EnumInventory();
  return 1;
}

int GatherGang(void* raw) {
  auto* param = static_cast<InteractionParam*>(raw);
  if (!kvtest::CheckInteraction(param)) return 0;
  if (!param->initiator) return 1;
  Character& a = *param->initiator;
  Character* o = kvtest::ObjectiveCharacter(param->action);
  if (!o) return 0;
  // A character who already leads any group in the world cannot gather another, and the action
  // fails without a message.
  for (_GroupNode* node = kvtest::TheWorld().groups; node; node = node->next)
    if (node->group->GetLeaderCoreAddress() == a.GetCoreAddress()) return 0;

  // The new gang follows the gang strategy and is aimed at the objective's core.
  Group* group = CreateGroup(&a, kGangStrategyId, o->GetCoreAddress(), nullptr);
  if (!group) {
    PrintLine(Format(kCannotGather, a.name));
    return 0;
  }
  // A group the world does not accept is deleted here before failing.
  if (!kvtest::AddGroup(group, a.name)) {
    delete group;
    PrintLine(Format(kCannotGather, a.name));
    return 0;
  }
  // The plan that led here counts as abandoned, so that with history use on
  // the founder does not take it up against the same objective again.
  _Core* planObjective = a.GetObjective();
  // With no current objective the failed plan is registered with objective id 0.
  GetHistoryAddress()->Register(a.GetID(), a.Strategy::GetID(),
                                planObjective ? planObjective->id : 0, 0,
                                KVN_EVENT_FAILED_STRATEGY);
  PrintLine(Format(kGathers, a.name));
  return 1;
}

} // extern "C"

namespace kvtest {

// Returns 1 whenever block, action and objective exist. The group name opens the printed lines,
// while the question's "wins" part uses the party's actor name.
int GroupAttack(InteractionParam* param) {
  if (!param || !param->action) return 0;
  Character* o = ObjectiveCharacter(param->action);
  if (!o) return 0;
  const std::string g = GroupName(param->group);
  const std::string a = PartyActorName(param);
  if (o->IsDead()) {
    PrintLine(Format(kPartyPlannedAttack, g.c_str(), o->name));
    PrintLine(kNowNoPoint);
    return 1;
  }
  PrintLine(Format(kPartyAttempt, g.c_str(), o->name));
  if (AskYesNo(Format(kAttackQuestion, g.c_str(), o->name, a.c_str(), o->name), kAttackCaption)) {
    o->Die();
    PrintLine(Format(kDies, o->name));
    return 1;
  }
  // A lost fight kills the leader and every listed member, then dismantles the group.
  if (param->initiator) param->initiator->Die();
  PrintLine(Format(kPartyKilled, g.c_str()));
  if (Group* group = param->group) {
    for (unsigned short i = 0; i < group->GetMembersQty(); ++i)
      if (Agent* member = group->GetMember(i)) member->Die();
    group->Dismantle();
  }
  return 1;
}

} // namespace kvtest
