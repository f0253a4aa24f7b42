// The sample village as a tester of the debugger meets it: turns taken step
// by step, the message lines marked and grouped by turn and character, the
// decisions kept turn by turn, the stop conditions of a run, the plans as
// steps and the attitudes over the kept turns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/attitude_history.h"
#include "core/character_digest.h"
#include "core/decision_log.h"
#include "core/decision_rows.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/kept_turns.h"
#include "core/line_marks.h"
#include "core/main_commands.h"
#include "core/message_list.h"
#include "core/message_outline.h"
#include "core/plan_steps.h"
#include "core/relationships.h"
#include "core/run_stops.h"
#include "core/turn.h"
#include "core/world.h"
#include "core/world_changes.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const fs::path kVillage = fs::path(KVN_SAMPLE_DIRECTORY) / "village.kvn";

// The answers `--answers random --seed 2` gives the first turns: Vex beats
// Ugg, Aldric knocks Brug down, Brug and Snag join the gang, and Aldric
// beats the gang's first blow.
const std::deque<bool> kVillageAnswers = {false, true, true, true, false, true, true, true};

class Village : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    SetDefinitionsDirectory(SampleGame(kThisProgram).Write().c_str());
    ASSERT_TRUE(StartEngine());
    SetRandomClock(1000);
    ASSERT_EQ(OpenCharacters(kVillage.string()), FileOutcome::kDone);
    ui.answers = kVillageAnswers;
    TakeLines();
  }
  void TearDown() override {
    StopEngine();
    DebuggerTest::TearDown();
  }

  Character& Named(const char* name) {
    for (_CharacterNode* node = TheWorld().characters; node; node = node->next)
      if (std::string(node->character.name) == name) return node->character;
    ADD_FAILURE() << "no " << name;
    return TheWorld().characters->character;
  }
};

// The steps of a turn, one at a time, tell the same story as whole turns:
// the village's first three turns, played both ways from the same file.
TEST_F(Village, TurnsTakenStepByStepPlayAsWholeTurns) {
  for (int turn = 0; turn < 3; ++turn) RunTurn();
  const Lines whole = TakeLines();

  ASSERT_EQ(OpenCharacters(kVillage.string()), FileOutcome::kDone);
  ui.answers = kVillageAnswers;
  TakeLines();
  std::vector<std::string> actors;
  for (int turn = 0; turn < 3; ++turn) {
    BeginTurn();
    while (TurnUnderWay()) {
      actors.push_back(BeingName(NextActor()));
      ActNext();
    }
  }
  EXPECT_EQ(TakeLines(), whole);
  // Turn 0: the eight villagers in the order they were made, then the gang
  // Grimnak founded in his step.
  EXPECT_EQ(std::vector<std::string>(actors.begin(), actors.begin() + 9),
            (std::vector<std::string>{"Grimnak", "Brug", "Snag", "Vex", "Ugg", "Aldric", "Mira",
                                      "Tobin", "Grimnak's gang"}));
  // Ugg died in turn 0 and acts no more.
  EXPECT_EQ(std::count(actors.begin() + 9, actors.end(), "Ugg"), 0);
  EXPECT_EQ(NextActor(), 0);
}

// Each line knows its turn, whose scan or step it tells of, and its kind; a
// question marks the line it is about, with the answer given.
TEST_F(Village, LinesAreMarkedByTurnCharacterAndKind) {
  RunTurn();
  const std::vector<std::string>& lines = MessageList();
  const std::vector<LineMark>& marks = MessageMarks();
  ASSERT_EQ(lines.size(), marks.size());
  const auto markOf = [&](const std::string& text) {
    const auto found = std::find(lines.begin(), lines.end(), text);
    EXPECT_NE(found, lines.end()) << text;
    return found == lines.end() ? LineMark{}
                                : marks[static_cast<std::size_t>(found - lines.begin())];
  };
  const unsigned short grimnak = Named("Grimnak").id;
  EXPECT_EQ(markOf("+ Time passes... Event 0:").kind, LineKind::kTurnHeader);
  const LineMark idle = markOf("Looking at Brug, Grimnak thinks:");
  EXPECT_EQ(idle.kind, LineKind::kScan);
  EXPECT_EQ(idle.subject, grimnak);
  EXPECT_EQ(idle.other, Named("Brug").id);
  EXPECT_FALSE(idle.decided);
  EXPECT_TRUE(IsIdleScanLine(idle));
  const LineMark decided = markOf("Looking at Aldric, Grimnak thinks:");
  EXPECT_TRUE(decided.decided);
  EXPECT_FALSE(LineShown("Looking at Brug, Grimnak thinks:", idle, "", true));
  EXPECT_TRUE(LineShown("Looking at Aldric, Grimnak thinks:", decided, "aldric", true));
  const LineMark result = markOf("(Grimnak accomplished Gather gang)");
  EXPECT_EQ(result.kind, LineKind::kResult);
  EXPECT_EQ(result.subject, grimnak);
  EXPECT_EQ(result.turn, 0);
  EXPECT_EQ(markOf("Grimnak looks for the potential group members...").kind, LineKind::kAct);

  const LineMark asked = markOf("Ugg attacks Vex...");
  EXPECT_EQ(asked.kind, LineKind::kAct);
  ASSERT_GE(asked.question, 0);
  const AskedQuestion& question = AskedQuestions().at(static_cast<std::size_t>(asked.question));
  EXPECT_EQ(question.caption, "Lethal Attack");
  EXPECT_FALSE(question.yes);
  // The gang asked before its step printed anything: the question is about
  // its first line, not about the step before it.
  const LineMark enlisted = markOf("(Grimnak's gang accomplished members selection)");
  EXPECT_EQ(enlisted.subject, TheWorld().groups->group->GetID());
  ASSERT_GE(enlisted.question, 0);
  EXPECT_EQ(AskedQuestions().at(static_cast<std::size_t>(enlisted.question)).caption,
            "Candidate to party");
  EXPECT_EQ(markOf("Tobin has no action to execute").question, -1);
}

// The structured view: a turn holds its header and a group for each
// character in the order they came, each titled with how its step ended;
// the lines between turns are groups of their own.
TEST_F(Village, TheOutlineGroupsATurnByCharacter) {
  ClearMessageList();
  PrintLine("a line before the turn");
  RunTurn();
  MessageOutline outline;
  const std::vector<LineMark>& marks = MessageMarks();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const MessageOutline::Place place = outline.NextPlace(marks[i]);
    outline.Add(i, marks[i]);
    EXPECT_EQ(outline.At(outline.Children(place.parent)[static_cast<std::size_t>(place.row)]).line,
              i);
  }
  PrintLine("a line after the turn");
  outline.Add(marks.size() - 1, marks.back());
  const std::vector<int>& top = outline.Children(MessageOutline::kTop);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(outline.At(top[0]).kind, MessageOutline::NodeKind::kOutside);
  EXPECT_EQ(outline.Title(top[0]), "Before the first turn");
  EXPECT_EQ(outline.Title(top[1]), "Turn 0");
  EXPECT_EQ(outline.Title(top[2]), "After turn 0");
  std::vector<std::string> titles;
  for (int child : outline.Children(top[1]))
    if (outline.At(child).kind == MessageOutline::NodeKind::kSubject)
      titles.push_back(outline.Title(child));
  ASSERT_EQ(titles.size(), 9u);
  EXPECT_EQ(titles[0], "Grimnak: (Grimnak accomplished Gather gang)");
  EXPECT_EQ(titles[6], "Mira: Mira has no action to execute");
  EXPECT_EQ(titles[8], "Grimnak's gang: (Grimnak's gang accomplished members selection)");
  EXPECT_EQ(outline.LinesUnder(top[1]).size(), marks.size() - 2);

  // A turn of the same number after an edit is a group of its own.
  LineMark header{0, 0, 0, LineKind::kTurnHeader};
  outline.Add(marks.size(), header);
  EXPECT_EQ(outline.Children(MessageOutline::kTop).size(), 4u);
}

// Mira has no plan: the Decisions panel's rows for her tell why, and what
// each goal her scan tested on Brug compared.
TEST_F(Village, MirasDecisionsTellWhySheDoesNothing) {
  for (int turn = 0; turn < 3; ++turn) RunTurn();
  DecisionTurns& kept = LocalDecisions();
  ASSERT_EQ(kept.TurnCount(), 3u);
  EXPECT_EQ(kept.TurnNumber(2), 2);
  const unsigned short mira = Named("Mira").id;
  std::vector<DecisionRow> now;
  for (const auto& record : kept.Records(2, mira)) now.push_back(DecisionRowOf(record));
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back().category, DecisionCategory::kStep);
  EXPECT_EQ(now.back().text, "Mira has no action to execute: no plan.");

  bool hatedFoe = false;
  for (const auto& record : kept.Records(0, mira)) {
    const DecisionRow row = DecisionRowOf(record);
    if (row.text.rfind("Goal 2 'Hated foe' against Brug:", 0) != 0) continue;
    hatedFoe = true;
    EXPECT_EQ(row.category, DecisionCategory::kGoalTest);
    EXPECT_EQ(row.check, "attitude of evaluator");
    EXPECT_EQ(row.allowed, "-100..-50");
  }
  EXPECT_TRUE(hatedFoe);
}

struct StopCase {
  const char* name;
  StopConditions conditions;
  const char* stop; // the start of what the watch says
};

// A run stops at the first condition met, naming the turn.
TEST_F(Village, ARunStopsWhereItsConditionIsMet) {
  StopConditions planChange, downOrDead, strategy, question, refusal;
  planChange.planChange = true;
  downOrDead.downOrDead = true;
  strategy.strategy = 12; // Gang assault: the gang is whole
  question.question = true;
  refusal.refusal = KVN_OBJECTIVE_TOO_STRONG;
  const StopCase cases[] = {
      {"plan change", planChange, "Turn 0: Grimnak takes up 'Gang up' (importance 8)"},
      {"death", downOrDead, "Turn 0: Ugg died."},
      {"gang complete", strategy, "Turn 1: Grimnak's gang takes up 'Gang assault'"},
      {"question", question, "Turn 0: the user was asked: Ugg attacks Vex."},
      {"refusal", refusal,
       "Turn 1: Aldric refused step 1 ('Knock down') against Brug: Brug is "
       "too strong"},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(OpenCharacters(kVillage.string()), FileOutcome::kDone);
    ui.answers = kVillageAnswers;
    RunWatch watch(c.conditions);
    std::string stop;
    for (int step = 0; step < 100 && stop.empty(); ++step) {
      ActNext();
      stop = watch.Check();
    }
    EXPECT_EQ(stop.rfind(c.stop, 0), 0u) << stop;
  }
  // Nothing set, nothing stops the run.
  ASSERT_EQ(OpenCharacters(kVillage.string()), FileOutcome::kDone);
  RunWatch none{StopConditions{}};
  for (int turn = 0; turn < 2; ++turn) RunTurn();
  EXPECT_EQ(none.Check(), "");
  EXPECT_FALSE(StopConditions{}.Any());
}

TEST_F(Village, TheStoppingChoicesAreTheLoadedStrategiesAndTheRefusals) {
  const std::vector<StrategyChoice> strategies = StoppingStrategies();
  ASSERT_FALSE(strategies.empty());
  EXPECT_EQ(strategies.front().id, 1);
  EXPECT_EQ(strategies.front().name, "Snatch");
  const auto gang = std::find_if(strategies.begin(), strategies.end(),
                                 [](const StrategyChoice& s) { return s.id == 12; });
  ASSERT_NE(gang, strategies.end());
  EXPECT_EQ(gang->name, "Gang assault");
  std::vector<std::string> refusals;
  for (const RefusalCode& r : StoppingRefusals()) refusals.push_back(r.name);
  EXPECT_EQ(refusals.front(), "no target");
  EXPECT_NE(std::find(refusals.begin(), refusals.end(), "objective too strong"), refusals.end());
  EXPECT_EQ(std::find(refusals.begin(), refusals.end(), "executed"), refusals.end());
}

// Vex's plan after the scan: steal, and after failing three times knock the
// owner down, then take; each step aimed at the plan's objective.
TEST_F(Village, APlanIsShownStepByStep) {
  BeginTurn();
  const std::vector<PlanStep> steps = PlanStepsOf(Named("Vex"));
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].action, "Steal");
  EXPECT_TRUE(steps[0].next);
  EXPECT_EQ(steps[0].target, "the plan's objective (Mira)");
  EXPECT_EQ(steps[0].onFailure, "goes on at step 2");
  EXPECT_EQ(steps[1].action, "Knock down");
  EXPECT_EQ(steps[1].onFailure, "moves on (conditional step)");
  EXPECT_EQ(steps[2].onFailure, "gives up");
  EXPECT_FALSE(steps[2].next);
  EXPECT_TRUE(PlanStepsOf(Named("Mira")).empty());
  EXPECT_EQ(StepReferenceText(0x80 | (2 << 1) | 1), "step 2's second reported action");
  AbandonTurn();
  EXPECT_FALSE(TurnUnderWay());
}

// The attitudes before every kept turn and now: Mira comes to hate Snag, who
// grabs at her dagger in the first turn; the relationships view marks that
// fall after that turn, and no more once the hate stays as it is.
TEST_F(Village, AttitudesAreKeptWithTheTurns) {
  const unsigned short mira = Named("Mira").id;
  const unsigned short snag = Named("Snag").id;
  const auto miraToSnag = [&] {
    for (const RelationshipArrow& arrow : WorldRelationships().arrows)
      if (arrow.from == mira && arrow.to == snag) return arrow.change;
    return 2;
  };
  RunTurn();
  EXPECT_EQ(miraToSnag(), -1);
  RunTurn();
  RunTurn();
  EXPECT_EQ(miraToSnag(), 0);

  const AttitudeHistory history = AttitudesOverTime(mira);
  EXPECT_EQ(history.moments, (std::vector<int>{0, 1, 2, 3}));
  const auto toSnag = std::find_if(history.series.begin(), history.series.end(),
                                   [&](const AttitudeSeries& s) { return s.toward == snag; });
  ASSERT_NE(toSnag, history.series.end());
  EXPECT_EQ(toSnag->name, "Snag");
  EXPECT_EQ(toSnag->values, (std::vector<std::optional<int>>{std::nullopt, -99, -99, -99}));

  // Going back a turn takes its moment back too.
  ASSERT_TRUE(BackOneTurn());
  EXPECT_EQ(AttitudesOverTime(mira).moments, (std::vector<int>{0, 1, 2}));
}

// Every command that changes the world says so once it is done; a turn says
// so after the scan, after every step and at its end.
TEST_F(Village, TheWorldTellsOfEveryChange) {
  std::vector<WorldChange> told;
  const WorldWatch watch([&told](WorldChange change) { told.push_back(change); });
  RunTurn();
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told.front(), WorldChange::kTurnBegun);
  EXPECT_EQ(told.back(), WorldChange::kTurnEnded);
  EXPECT_EQ(std::count(told.begin(), told.end(), WorldChange::kActed), 9);

  const struct {
    const char* name;
    std::function<void()> command;
    WorldChange change;
  } commands[] = {
      {"back", [] { EXPECT_TRUE(BackOneTurn()); }, WorldChange::kWentBack},
      {"edit", [] { CharactersEdited(); }, WorldChange::kEdited},
      {"open", [] { OpenCharacters(kVillage.string()); }, WorldChange::kReplaced},
      {"clear",
       [this] {
         ui.answers = {true};
         ClearCharactersList();
       },
       WorldChange::kReplaced},
  };
  for (const auto& c : commands) {
    told.clear();
    c.command();
    EXPECT_EQ(told, std::vector<WorldChange>{c.change}) << c.name;
  }
}

// Back One Turn in the middle of a turn: the turn is abandoned and the world
// is the one before it, and so are the kept decisions.
TEST_F(Village, GoingBackInTheMiddleOfATurnAbandonsIt) {
  RunTurn();
  const std::size_t keptTurns = LocalDecisions().TurnCount();
  ActNext();
  ActNext();
  ASSERT_TRUE(TurnUnderWay());
  EXPECT_EQ(LocalDecisions().TurnCount(), keptTurns + 1);
  ASSERT_TRUE(BackOneTurn());
  EXPECT_FALSE(TurnUnderWay());
  EXPECT_EQ(TheWorld().eventCounter, 1);
  EXPECT_EQ(LocalDecisions().TurnCount(), keptTurns);
  RunTurn();
  EXPECT_EQ(TheWorld().eventCounter, 2);
}

} // namespace
} // namespace kvtest::test
