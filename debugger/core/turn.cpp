/*
 * Runs a turn of the simulated world whole or one actor at a time. BeginTurn keeps the world,
 * prints the header, scans when IsScanTurn says so, advances the event counter and builds the
 * population. A TurnState singleton then holds a cursor over the character list and afterwards the
 * group list. Each ActNext acts for the actor under the cursor, moves the cursor on with
 * FindNextActor, and ends the turn after the last actor; AbandonTurn drops a turn midway.
 * ResultMessage and GroupResultMessage turn engine result codes into printed lines.
 */
#include "core/turn.h"

#include <cstdint>

#include "core/common_texts.h"
#include "core/decision_log.h"
#include "core/front_end.h"
#include "core/interaction_helpers.h"
#include "core/kept_turns.h"
#include "core/line_marks.h"
#include "core/settings.h"
#include "core/text_format.h"
#include "core/world.h"
#include "core/world_changes.h"

namespace kvtest {
namespace {

constexpr const char* kTurnRule = "+++++++++++++++++++++++++++++++++++";
constexpr const char* kTimePasses = "+ Time passes... Event %d:";
constexpr const char* kLookingAt = "Looking at %s, %s thinks:";
constexpr const char* kUnconscious = "%s is unconscious";
constexpr const char* kSays = "%s says: \"%s\"";
constexpr const char* kDefaultObjectiveName = "action objective";
constexpr const char* kMembersSelection = "members selection";

constexpr const char* kAccomplished = "(%s accomplished %s)";
constexpr const char* kThinks = "%s thinks: \"%s\"";
constexpr const char* kNoAction = "%s has no action to execute";
constexpr const char* kNoCandidates = "%s was unable to find candidates for %s";
constexpr const char* kActionTooEvil = "%s decided that action %s is too evil";
constexpr const char* kSelfTooEvil = "%s decided that s/he is too evil to %s";
constexpr const char* kSelfTooChaotic = "%s decided that s/he is too chaotic to %s";
constexpr const char* kActionTooChaotic = "%s decided that action %s is too chaotic";
constexpr const char* kTooStupid = "%s decided that action %s is too stupid to be executed";
constexpr const char* kTooSmart = "%s decided that action %s is too smart to be executed";
constexpr const char* kTooScary = "%s decided that %s is too scary to %s";
constexpr const char* kTooDangerousTarget =
    "%s decided that in current environment %s is too dangerous to %s";
constexpr const char* kTooAlien = "%s decided that %s is too alien to %s";
constexpr const char* kTooWealthy = "%s decided that %s is too wealthy to be interested in deal";
constexpr const char* kTooTough = "%s decided that %s is too tough to %s";
constexpr const char* kTooDangerousAction =
    "%s decided that in current environment it is too dangerous to %s %s";
constexpr const char* kWouldNotBelieve = "%s decided that %s would not believe the statement";
constexpr const char* kAttitudeTooHigh = "%s's attitude to %s is too high to %s the latter";
constexpr const char* kAttitudeTooLow = "%s's attitude to %s is too low to %s the latter";
constexpr const char* kRecallsFailure = "In the last moment %s recalls past failed attempt to %s";
constexpr const char* kAborts =
    "%s thinks the strategy cannot be completed and decides to abort it.";
constexpr const char* kCouldNotAccomplish = "(%s couldn't accomplish %s)";

// A group reports its thought bare, cut to this length.
constexpr std::size_t kGroupThoughtLength = 200;

// Read at each call, so a changed setting takes effect at the next step.
bool Verbose() { return !Settings().noVerboseOutput; }

// The objective's name only when its id belongs to a known character; otherwise the generic
// wording.
std::string ObjectiveNameOf(Action& action) {
  if (_Core* objective = action.GetObjective())
    if (Character* target = FindCharacter(objective->id)) return target->name;
  return kDefaultObjectiveName;
}

// Each living character resets to its original core, then scans the others in list order and stops
// at the first scan that returns nonzero. Every scan overwrites the looker's remembered thought,
// so the thought of the last character scanned is the one kept.
void ScanPhase() {
  World& world = TheWorld();
  HandPopulationToEngine();
  // The engine now holds the fresh population: released items can go.
  CollectReleasedItems();

  const bool verbose = Verbose();
  for (_CharacterNode* c = world.characters; c; c = c->next) {
    Character& looker = c->character;
    if (looker.IsDead()) continue;
    looker.ResetFromOriginal();
    for (_CharacterNode* d = world.characters; d; d = d->next) {
      Character& seen = d->character;
      if (seen.id == looker.id || seen.IsDead()) continue;
      ItemScores** items = nullptr;
      const unsigned short count = seen.InvListToArray(&items);
      const bool found = looker.Scan(&seen, items, count, 0) != 0;
      const std::string thought = LastThought();
      world.thoughts[looker.id] = thought;
      // Unconscious lookers still scan and keep a thought but print nothing; in quiet mode only
      // scans that found something are shown.
      if (looker.conscious && (verbose || found)) {
        const MarkedLines scan(LineKind::kScan, looker.id, seen.id, found);
        PrintLine(Format(kLookingAt, seen.name, looker.name));
        PrintLine(Format(kQuotedText, thought.c_str()));
      }
      Character::ReleaseItemArray(items);
      if (found) break;
    }
  }
}

// An unconscious character loses its step and nothing is executed; printing the line and setting
// conscious back to 1 means it acts next turn.
void ActCharacter(Character& c, InteractionParam& block, Population& population) {
  MarkedLines step(LineKind::kAct, c.id);
  if (!c.conscious) {
    const MarkedLines result(LineKind::kResult, c.id);
    PrintLine(Format(kUnconscious, c.name));
    c.conscious = 1;
    return;
  }
  // The user's choice is applied before GetNextAction is read below.
  if (c.userControlled)
    if (FrontEnd* frontEnd = CurrentFrontEnd())
      ApplyPlayerChoice(c, frontEnd->ChoosePlayerAction(c));

  ResultContext context;
  context.actor = c.name;
  context.objective = kDefaultObjectiveName;
  context.verbose = Verbose();
  context.soloInteraction = Settings().soloActMode;
  // The block carries the character and its next action to the interaction callbacks; without an
  // action it is cleared, and the context keeps an empty action name and the default objective.
  if (_ActionNode* next = c.GetNextAction()) {
    block = InteractionParam{&c, nullptr, &next->action};
    context.action = ActionName(next->action.GetID());
    context.objective = ObjectiveNameOf(next->action);
  } else {
    block = InteractionParam{nullptr, nullptr, nullptr};
  }
  const unsigned char code = c.ExecuteNextAction(&block, population.Agents(), population.Count(),
                                                 population.Items(), population.ItemCounts());
  context.thought = LastThought();
  // Only a plan-less character's thought is its own: after an action the
  // engine's thought may be the objective's.
  if (code == KVN_NOT_EXECUTABLE && !context.thought.empty())
    TheWorld().thoughts[c.id] = context.thought;
  const std::string line = ResultMessage(code, context);
  // Only for these two codes does the current core become the original; a refused step leaves the
  // original as it was.
  if (code == KVN_EXECUTED || code == KVN_FUNCTION_FAILED) c.UpdateOriginalCore();
  if (!line.empty()) {
    const MarkedLines result(LineKind::kResult, c.id);
    PrintLine(line);
  }
  const std::string saying = VerbalOutput();
  if (!saying.empty()) PrintLine(Format(kSays, c.name, saying.c_str()));
}

// The shared block gets this group, its leader's character (null without a leader or with an
// unknown id) and the next action; a gathering group's step is reported as members selection, not
// by the action's name.
void ActGroup(_GroupNode& node, InteractionParam& block, Population& population) {
  Group& group = *node.group;
  const MarkedLines step(LineKind::kAct, group.GetID());
  ResultContext context;
  context.actor = node.name;
  context.objective = kDefaultObjectiveName;
  context.verbose = Verbose();
  context.soloInteraction = Settings().soloActMode;
  block.group = &group;
  if (_ActionNode* next = group.GetNextAction()) {
    _Core* leader = group.GetLeaderCoreAddress();
    block.initiator = leader ? FindCharacter(leader->id) : nullptr;
    block.action = &next->action;
    context.action = group.ActivityMode() == KVN_GROUP_GATHERING ? kMembersSelection
                                                                 : ActionName(next->action.GetID());
    context.objective = ObjectiveNameOf(next->action);
  } else {
    block.initiator = nullptr;
    block.action = nullptr;
  }
  const unsigned char code = group.ExecuteNextAction(
      &block, population.Agents(), population.Count(), population.Items(), population.ItemCounts());
  context.thought = LastThought();
  const std::string line = GroupResultMessage(code, context);
  // Codes below KVN_NOT_EXECUTABLE count as carried out, so only they update the group's original
  // core.
  if (code < KVN_NOT_EXECUTABLE) group.UpdateOriginalCore();
  if (!line.empty()) {
    const MarkedLines result(LineKind::kResult, group.GetID());
    PrintLine(line);
  }
}

// The turn under way: the population handed to every step of its act pass,
// and the step that comes next.
struct TurnState {
  bool underWay = false;
  // The event counter the turn began at; during the act pass the world's counter is already one
  // higher.
  long turn = 0;
  InteractionParam block{nullptr, nullptr, nullptr};
  Population population;
  // False while the cursor walks the character list; nextGroup means something only once this is
  // true.
  bool charactersDone = false;
  _CharacterNode* nextCharacter = nullptr;
  _GroupNode* nextGroup = nullptr;
};

TurnState& State() {
  static TurnState state;
  return state;
}

// Finds the next step from the cursor on, as the act pass has always met
// them: the living characters in list order, then the gangs (the newest,
// founded in this very pass, first) that are active when their turn comes.
bool FindNextActor(TurnState& state) {
  if (!state.charactersDone) {
    // Dead characters are skipped when the cursor reaches them, so one killed earlier in this turn
    // loses its step.
    while (state.nextCharacter && state.nextCharacter->character.IsDead())
      state.nextCharacter = state.nextCharacter->next;
    if (state.nextCharacter) return true;
    state.charactersDone = true;
    state.nextGroup = TheWorld().groups;
  }
  while (state.nextGroup && state.nextGroup->group->ActivityMode() == KVN_GROUP_INACTIVE)
    state.nextGroup = state.nextGroup->next;
  return state.nextGroup != nullptr;
}

// Idle groups go, the population is released and the trace phase returns to outside before
// listeners hear the turn ended.
void EndTurn() {
  TurnState& state = State();
  RemoveIdleGroups();
  state.population = Population();
  state.underWay = false;
  SetDecisionPhase(TheWorld().eventCounter, kvn::trace::Phase::kOutside);
  SetLinesTurn(kNoTurn);
  NotifyWorldChanged(WorldChange::kTurnEnded);
}

} // namespace

// A pending rescan always scans, frequency 0 scans only then, and otherwise a counter that is a
// multiple of the frequency scans: with 5, counters 0, 5 and 10 scan and 7 does not. The counter
// is widened to 64 bits before the modulo.
bool IsScanTurn(int eventCounter, long frequency, bool rescan) {
  if (rescan) return true;
  if (frequency == 0) return false;
  return static_cast<std::int64_t>(eventCounter) % frequency == 0;
}

bool TurnUnderWay() { return State().underWay; }

void BeginTurn() {
  using kvn::trace::Phase;
  TurnState& state = State();
  // A second BeginTurn while one is under way does nothing.
  if (state.underWay) return;
  KeepWorldBeforeTurn();
  World& world = TheWorld();
  state.turn = world.eventCounter;
  SetLinesTurn(state.turn);
  PrintLine(kTurnRule);
  PrintLine(Format(kTimePasses, world.eventCounter));
  // The test uses the counter before it advances: counter 10 at frequency 5 scans, and the next
  // turn is 11.
  if (IsScanTurn(world.eventCounter, ScanFrequency(), world.rescan)) {
    SetDecisionPhase(state.turn, Phase::kScan);
    ScanPhase();
  }
  // Incremented through uint32_t, so the counter wraps instead of overflowing a signed int.
  world.eventCounter = static_cast<int>(static_cast<std::uint32_t>(world.eventCounter) + 1u);
  world.rescan = false;
  SetDecisionPhase(state.turn, Phase::kAct);
  state.block = InteractionParam{nullptr, nullptr, nullptr};
  state.population = BuildPopulation();
  state.charactersDone = false;
  state.nextCharacter = world.characters;
  state.nextGroup = nullptr;
  state.underWay = true;
  NotifyWorldChanged(WorldChange::kTurnBegun);
  // With no living character and no active group, the turn ends at once and underWay is false on
  // return.
  if (!FindNextActor(state)) EndTurn();
}

void ActNext() {
  TurnState& state = State();
  if (!state.underWay) {
    BeginTurn();
    if (!state.underWay) return;
  }
  if (!state.charactersDone) {
    _CharacterNode* node = state.nextCharacter;
    // The cursor moves past this node before the step acts; FindNextActor runs only afterwards, so
    // a character who dies in this step is skipped when the cursor reaches it.
    state.nextCharacter = node->next;
    ActCharacter(node->character, state.block, state.population);
  } else {
    _GroupNode* node = state.nextGroup;
    state.nextGroup = node->next;
    ActGroup(*node, state.block, state.population);
  }
  NotifyWorldChanged(WorldChange::kActed);
  if (!FindNextActor(state)) EndTurn();
}

unsigned short NextActor() {
  const TurnState& state = State();
  if (!state.underWay) return 0;
  if (!state.charactersDone) return state.nextCharacter ? state.nextCharacter->character.id : 0;
  return state.nextGroup ? state.nextGroup->group->GetID() : 0;
}

// Unlike EndTurn, it removes no idle groups and notifies no listener.
void AbandonTurn() {
  TurnState& state = State();
  if (!state.underWay) return;
  state.population = Population();
  state.underWay = false;
  SetDecisionPhase(TheWorld().eventCounter, kvn::trace::Phase::kOutside);
  SetLinesTurn(kNoTurn);
}

// Starts a turn only when none is under way, so a turn begun with ActNext is finished here rather
// than replaced.
void RunTurn() {
  if (!State().underWay) BeginTurn();
  while (State().underWay) ActNext();
}

// Success codes are printed only in verbose mode. A plan-less step prints the character's thought
// when there is one, else the no-action line in verbose mode. Each refusal code has its own
// sentence, and silent failure or an unknown code gives an empty line.
std::string ResultMessage(unsigned char code, const ResultContext& x) {
  const char* c = x.actor.c_str();
  const char* a = x.action.c_str();
  const char* o = x.objective.c_str();
  switch (code) {
    case KVN_EXECUTED:
    case KVN_FUNCTION_FAILED: return x.verbose ? Format(kAccomplished, c, a) : "";
    case KVN_NOT_EXECUTABLE:
      if (!x.thought.empty()) return Format(kThinks, c, x.thought.c_str());
      return x.verbose ? Format(kNoAction, c) : "";
    case KVN_NO_TARGET: return Format(kNoCandidates, c, a);
    case KVN_TOO_GOOD: return Format(kActionTooEvil, c, a);
    case KVN_TOO_WICKED: return Format(kSelfTooEvil, c, a);
    case KVN_TOO_LAWFUL: return Format(kSelfTooChaotic, c, a);
    case KVN_TOO_CHAOTIC: return Format(kActionTooChaotic, c, a);
    case KVN_NOT_INTELLIGENT_ENOUGH: return Format(kTooStupid, c, a);
    case KVN_TOO_SMART: return Format(kTooSmart, c, a);
    case KVN_LACKS_COURAGE:
      return x.soloInteraction ? Format(kTooScary, c, o, a) : Format(kTooDangerousTarget, c, o, a);
    case KVN_TOO_FOREIGN: return Format(kTooAlien, c, o, a);
    case KVN_DEAL_NOT_WORTH_IT: return Format(kTooWealthy, c, o);
    case KVN_OBJECTIVE_TOO_STRONG:
      // The environment wording names the action before the objective ("too dangerous to <action>
      // <objective>"), so a and o swap places.
      return x.soloInteraction ? Format(kTooTough, c, o, a) : Format(kTooDangerousAction, c, a, o);
    case KVN_NOT_BELIEVED: return Format(kWouldNotBelieve, c, o);
    case KVN_ATTITUDE_ABOVE_MAXIMUM: return Format(kAttitudeTooHigh, c, o, a);
    case KVN_ATTITUDE_BELOW_MINIMUM: return Format(kAttitudeTooLow, c, o, a);
    case KVN_SILENT_FAILURE: return "";
    case KVN_FAILED_BEFORE: return Format(kRecallsFailure, c, a);
    case KVN_PLAN_ABANDONED: return Format(kAborts, c);
    default: return "";
  }
}

// Codes below KVN_NOT_EXECUTABLE mean success. In quiet mode a plan-less group shows its thought
// cut to 200 characters instead of the no-action line, and any higher code gives a failure line
// only in verbose mode.
std::string GroupResultMessage(unsigned char code, const ResultContext& x) {
  if (code < KVN_NOT_EXECUTABLE)
    return x.verbose ? Format(kAccomplished, x.actor.c_str(), x.action.c_str()) : "";
  if (code == KVN_NOT_EXECUTABLE)
    return x.verbose ? Format(kNoAction, x.actor.c_str())
                     : x.thought.substr(0, kGroupThoughtLength);
  return x.verbose ? Format(kCouldNotAccomplish, x.actor.c_str(), x.action.c_str()) : "";
}

} // namespace kvtest
