// The decision trace: lines that read back as they were written, whatever a
// name holds; a schema that names the same codes as the writer; decisions in
// words; and the explanation of a scan.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "trace/decision_names.h"
#include "trace/decision_words.h"
#include "trace/explanation.h"
#include "trace/trace_line.h"
#include "trace/trace_reading.h"

namespace kvn::trace {
namespace {

// Sets only the kind and the two beings. Every other field keeps its default.
DecisionRecord Record(int kind, unsigned short agent, const std::string& agentName,
                      unsigned short other = 0, const std::string& otherName = "") {
  DecisionRecord r;
  r.event.kind = kind;
  r.event.agent = agent;
  r.event.other = other;
  r.agentName = agentName;
  r.otherName = otherName;
  return r;
}

// Every field gets a value away from its default, including negative `previous` and `low` and a
// `high` of 65535, so a field dropped or narrowed on either side of the round trip shows up.
TEST(TraceLines, ReadBackAsTheyWereWritten) {
  DecisionRecord r = Record(KVN_DECISION_STRATEGY_CONSIDERED, 2, "Grimnak", 6, "Brug");
  r.turn = 12;
  r.phase = Phase::kScan;
  r.sequence = 345;
  r.event.purpose = KVN_PURPOSE_RESPONSE;
  r.event.goal = 14;
  r.event.strategy = 6;
  r.event.action = 7;
  r.event.item = 3;
  r.event.step = 2;
  r.event.result = 0;
  r.event.reason = KVN_STRATEGY_NOT_POSSIBLE;
  r.event.value = KVN_TOO_WICKED;
  r.event.previous = -20;
  r.event.low = -100;
  r.event.high = 65535;
  r.goalName = "Answer a death threat";
  r.strategyName = "Murder";
  r.actionName = "Kill";
  r.itemName = "war drum";
  r.valueName = "Rich one";
  r.comparison = "relative_to_agent";
  r.text = "a thought";
  r.label = "Attack";

  std::string error;
  const std::optional<DecisionRecord> read = ParseTraceLine(TraceLine(r), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->turn, 12);
  EXPECT_EQ(read->phase, Phase::kScan);
  EXPECT_EQ(read->sequence, 345);
  const KvnDecisionEvent& e = read->event;
  EXPECT_EQ(e.kind, r.event.kind);
  EXPECT_EQ(e.purpose, r.event.purpose);
  EXPECT_EQ(e.agent, 2);
  EXPECT_EQ(e.other, 6);
  EXPECT_EQ(e.goal, 14);
  EXPECT_EQ(e.strategy, 6);
  EXPECT_EQ(e.action, 7);
  EXPECT_EQ(e.item, 3);
  EXPECT_EQ(e.step, 2);
  EXPECT_EQ(e.reason, KVN_STRATEGY_NOT_POSSIBLE);
  EXPECT_EQ(e.value, KVN_TOO_WICKED);
  EXPECT_EQ(e.previous, -20);
  EXPECT_EQ(e.low, -100);
  EXPECT_EQ(e.high, 65535);
  // Pointers to members let one loop compare all ten text fields of the two records.
  for (auto name : {&DecisionRecord::agentName, &DecisionRecord::otherName, &DecisionRecord::goalName,
                    &DecisionRecord::strategyName, &DecisionRecord::actionName,
                    &DecisionRecord::itemName, &DecisionRecord::valueName,
                    &DecisionRecord::comparison, &DecisionRecord::text, &DecisionRecord::label})
    EXPECT_EQ((*read).*name, r.*name);

  // A line whose top level is not an object is refused, and an unknown kind is reported by name in
  // `error`.
  EXPECT_FALSE(ParseTraceLine("[1, 2]", error));
  EXPECT_FALSE(ParseTraceLine(R"({"kind":"nonsense"})", error));
  EXPECT_EQ(error, "unknown kind \"nonsense\"");
}

// Names are whatever a user typed: quotes, line ends, control bytes, UTF-8,
// and bytes that are no UTF-8 at all (read as Latin-1).
TEST(TraceLines, AnyNameMakesValidJson) {
  const struct {
    std::string name;
    std::string read;
  } cases[] = {
      {"O'Brien \"the Bold\" \\ fist", "O'Brien \"the Bold\" \\ fist"},
      {"line\nend\ttab\x01\x7f", "line\nend\ttab\x01\x7f"},
      {"\xc3\x86r\xc3\xb8 \xe2\x82\xac \xf0\x9f\x90\x89", "\xc3\x86r\xc3\xb8 \xe2\x82\xac \xf0\x9f\x90\x89"},
      {"Jos\xe9", "Jos\xc3\xa9"},                         // Latin-1 e acute
      {"\xc3", "\xc3\x83"},                               // a sequence cut short
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},       // a surrogate is no character
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},                   // an overlong slash
  };
  for (const auto& c : cases) {
    const DecisionRecord r = Record(KVN_DECISION_THOUGHT, 1, c.name);
    const std::string line = TraceLine(r);
    // With exceptions off, a parse failure yields a discarded value instead of throwing.
    const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << line;
    EXPECT_EQ(parsed["agent_name"].get<std::string>(), c.read) << line;
  }
}

// Compared as sets, so order and repeats in a table don't matter.
std::set<std::string> Names(std::span<const NamedValue> table) {
  std::set<std::string> names;
  for (const NamedValue& entry : table) names.insert(entry.name);
  return names;
}

std::set<std::string> Enum(const nlohmann::json& values) {
  return values.get<std::set<std::string>>();
}

// KVN_TRACE_SCHEMA names the schema file. Every enum in its properties must equal, as a set, the
// names the writer uses for that field.
TEST(TraceSchema, NamesTheSameCodesAsTheWriter) {
  std::ifstream file(KVN_TRACE_SCHEMA);
  ASSERT_TRUE(file) << KVN_TRACE_SCHEMA;
  const nlohmann::json schema = nlohmann::json::parse(file);
  const nlohmann::json& fields = schema["properties"];
  EXPECT_EQ(Enum(fields["kind"]["enum"]), Names(KindNames()));
  EXPECT_EQ(Enum(fields["purpose"]["enum"]), Names(PurposeNames()));
  EXPECT_EQ(Enum(fields["result_name"]["enum"]), Names(ResultNames()));
  EXPECT_EQ(Enum(fields["phase"]["enum"]), Names(PhaseNames()));
  EXPECT_EQ(Enum(fields["comparison"]["enum"]), Names(ComparisonNames()));
  std::set<std::string> kindsWithRules;
  // Each allOf rule is an if/then on one kind. A kind without reason names must add no properties,
  // and any other kind must list exactly its reasons.
  for (const nlohmann::json& rule : schema["allOf"]) {
    const std::string kind = rule["if"]["properties"]["kind"]["const"];
    kindsWithRules.insert(kind);
    const int code = *ValueOf(KindNames(), kind);
    const nlohmann::json& then = rule["then"];
    if (ReasonNames(code).empty()) {
      EXPECT_FALSE(then.contains("properties")) << kind;
    } else {
      EXPECT_EQ(Enum(then["properties"]["reason"]["enum"]), Names(ReasonNames(code))) << kind;
    }
  }
  // Every kind the writer knows must have a rule.
  EXPECT_EQ(kindsWithRules, Names(KindNames()));
  // Every field the writer may write is one the schema knows.
  DecisionRecord full = Record(KVN_DECISION_STEP_EXECUTED, 1, "a", 2, "b");
  full.event.goal = full.event.strategy = full.event.action = full.event.item = full.event.step = 1;
  full.event.value = full.event.previous = full.event.low = full.event.high = 1;
  full.goalName = full.strategyName = full.actionName = full.itemName = full.valueName = "x";
  full.comparison = full.text = full.label = "x";
  const nlohmann::json written = nlohmann::json::parse(TraceLine(full));
  for (const auto& [key, value] : written.items()) EXPECT_TRUE(fields.contains(key)) << key;
}

struct WordsCase {
  DecisionRecord record;
  const char* words;
};

// A criteria test by Mira (4) on Brug (6) for goal 14. `bound` goes in `reason`, and value, low
// and high carry the measured value and the range it needed.
DecisionRecord Criteria(int bound, int value, int low, int high, const char* comparison) {
  DecisionRecord r = Record(KVN_DECISION_CRITERIA_TESTED, 4, "Mira", 6, "Brug");
  r.event.purpose = KVN_PURPOSE_SCAN;
  r.event.goal = 14;
  r.goalName = "Answer a death threat";
  r.event.reason = bound;
  r.event.value = value;
  r.event.low = low;
  r.event.high = high;
  r.comparison = comparison;
  return r;
}

template <class Change>
DecisionRecord With(DecisionRecord r, Change change) {
  change(r);
  return r;
}

// Worked cases: an attitude of -127 reads "none". A maximum of -128 is explained as the table's
// 128 read as a signed byte. Wickedness 80 against Mira's 10 is "more than 50 above". With purpose
// TARGET_SEARCH and result 1 the line starts with "Criterion" and ends in "met".
TEST(DecisionWords, SayWhatWasDecidedAndWhy) {
  const WordsCase cases[] = {
      {Criteria(KVN_BOUND_ATTITUDE_OF_EVALUATOR, 30, -100, -20, "absolute"),
       "Goal 14 'Answer a death threat' against Brug: attitude toward Brug is 30, needs "
       "-100..-20."},
      {Criteria(KVN_BOUND_ATTITUDE_TO_EVALUATOR, -127, 10, 100, "absolute"),
       "Goal 14 'Answer a death threat' against Brug: Brug's attitude toward Mira is none, needs "
       "10..100."},
      {Criteria(KVN_BOUND_WICKEDNESS, 100, -20, 20, "relative_to_agent"),
       "Goal 14 'Answer a death threat' against Brug: Brug's wickedness less Mira's is 100, "
       "needs -20..20."},
      {Criteria(KVN_BOUND_WICKEDNESS, 0, 50, 100, "agent_itself"),
       "Goal 14 'Answer a death threat' against Brug: Mira's own wickedness is 0, needs "
       "50..100."},
      {Criteria(KVN_BOUND_DEAD, 0, 1, 1, "absolute"),
       "Goal 14 'Answer a death threat' against Brug: Brug is alive, needs dead."},
      {With(Criteria(KVN_BOUND_LAST_ACTION_RECEIVED, 0, 13, 13, "agent_itself"),
            [](DecisionRecord& r) { r.actionName = "Threaten"; }),
       "Goal 14 'Answer a death threat' against Brug: the last action Mira received is none, "
       "needs action 13 ('Threaten')."},
      {With(Criteria(KVN_BOUND_INCLUDED_GOAL, 35, 0, 0, "absolute"),
            [](DecisionRecord& r) { r.valueName = "Under threat"; }),
       "Goal 14 'Answer a death threat' against Brug: the included goal 35 'Under threat' does "
       "not hold."},
      {With(Criteria(KVN_BOUND_NONE, 0, 0, 0, "absolute"),
            [](DecisionRecord& r) {
              r.event.result = 1;
              r.event.purpose = KVN_PURPOSE_TARGET_SEARCH;
            }),
       "Criterion 14 'Answer a death threat' against Brug: met."},
      {With(Record(KVN_DECISION_STRATEGY_CONSIDERED, 4, "Mira", 6, "Brug"),
            [](DecisionRecord& r) {
              r.event.strategy = 6;
              r.strategyName = "Murder";
              r.event.reason = KVN_STRATEGY_NOT_MORE_IMPORTANT;
              r.event.value = 5;
              r.event.low = 6;
            }),
       "Strategy 6 'Murder' against Brug: not adopted: its importance 5 does not outrank the plan "
       "under way (6)."},
      {With(Record(KVN_DECISION_STRATEGY_CONSIDERED, 4, "Mira", 6, "Brug"),
            [](DecisionRecord& r) {
              r.event.strategy = 12;
              r.event.reason = KVN_STRATEGY_TOO_INTELLIGENT;
              r.event.value = 12;
              r.event.high = -128;
            }),
       "Strategy 12 against Brug: not adopted: Mira's intelligence 12 is above its maximum -128 "
       "(the table's 128, read as a signed byte)."},
      {With(Record(KVN_DECISION_STRATEGY_CONSIDERED, 4, "Mira", 6, "Brug"),
            [](DecisionRecord& r) {
              r.event.strategy = 6;
              r.event.reason = KVN_STRATEGY_NO_TARGET;
              r.event.step = 2;
              r.actionName = "Steal";
              r.event.value = 203;
              r.valueName = "Rich item";
            }),
       "Strategy 6 against Brug: not adopted: step 2 ('Steal') found no target: criterion 203 "
       "'Rich item' accepted nobody."},
      {With(Record(KVN_DECISION_STEP_EXECUTED, 4, "Mira", 6, "Brug"),
            [](DecisionRecord& r) {
              r.event.result = KVN_TOO_WICKED;
              r.event.step = 2;
              r.actionName = "Kill";
              r.event.value = 80;
              r.event.low = 10;
            }),
       "Mira refused step 2 ('Kill') against Brug: too wicked: the action's wickedness 80 is more "
       "than 50 above its own 10."},
      {With(Record(KVN_DECISION_STEP_EXECUTED, 4, "Mira"),
            [](DecisionRecord& r) {
              r.event.result = KVN_NOT_EXECUTABLE;
              r.event.reason = KVN_STEP_NO_PLAN;
            }),
       "Mira has no action to execute: no plan."},
      {With(Record(KVN_DECISION_RESPONSE, 6, "Brug", 4, "Mira"),
            [](DecisionRecord& r) {
              r.actionName = "Tease";
              r.event.previous = 0;
              r.event.value = -30;
              r.event.reason = KVN_RESPONSE_WORSE;
            }),
       "Brug responds to Mira's 'Tease': attitude 0 -> -30, worse, but no response."},
      {With(Record(KVN_DECISION_BINDING_PROBLEM, 0, ""),
            [](DecisionRecord& r) {
              r.event.action = 7;
              r.actionName = "Kill";
              r.event.reason = KVN_LABEL_NOT_EXPORTED;
              r.event.value = 1;
              r.text = "kvtest";
              r.label = "Attak";
            }),
       "Action 7 'Kill': function 'Attak' not bound (module 1 'kvtest' does not export it); it "
       "calls the default action."},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(DescribeDecision(c.record), c.words);
}

// A scan of two beings: the strategies of a goal met stand under it; the
// target searches a strategy made are left to its verdict.
TEST(Explanation, PutsEachStrategyUnderTheGoalThatLedToIt) {
  std::vector<DecisionRecord> records;
  auto add = [&](DecisionRecord r) { records.push_back(std::move(r)); };
  for (unsigned short other : {6, 7}) {
    const std::string name = other == 6 ? "Brug" : "Vex";
    add(With(Record(KVN_DECISION_SCAN_BEGIN, 4, "Mira", other, name), [](DecisionRecord&) {}));
    add(With(Criteria(KVN_BOUND_ATTITUDE_OF_EVALUATOR, 8, -100, -60, "absolute"),
             [&](DecisionRecord& r) {
               r.event.other = other;
               r.otherName = name;
             }));
    add(With(Criteria(KVN_BOUND_NONE, 0, 0, 0, "absolute"), [&](DecisionRecord& r) {
      r.event.other = other;
      r.otherName = name;
      r.event.goal = 20;
      r.goalName = "Gang target";
      r.event.result = 1;
    }));
    add(With(Criteria(KVN_BOUND_WICKEDNESS, 0, 90, 100, "absolute"), [&](DecisionRecord& r) {
      r.event.purpose = KVN_PURPOSE_TARGET_SEARCH;
      // A target-search record with no `other`. The expected explanation leaves it out.
      r.event.goal = 203;
    }));
    add(With(Record(KVN_DECISION_STRATEGY_CONSIDERED, 4, "Mira", other, name),
             [](DecisionRecord& r) {
               r.event.goal = 20;
               r.event.strategy = 11;
               r.strategyName = "Gang";
               r.event.reason = KVN_STRATEGY_GROUPS_ONLY;
             }));
    add(With(Record(KVN_DECISION_THOUGHT, 4, "Mira"), [](DecisionRecord& r) { r.text = "Hm."; }));
    add(Record(KVN_DECISION_SCAN_END, 4, "Mira", other, name));
  }
  add(With(Record(KVN_DECISION_STEP_EXECUTED, 4, "Mira"), [](DecisionRecord& r) {
    r.turn = 2;
    r.event.result = KVN_NOT_EXECUTABLE;
    r.event.reason = KVN_STEP_NO_PLAN;
  }));

  // Only the later scan, of Vex, is shown. The strategy sits one level under goal 20, which was
  // met, and because nothing was adopted the scan reads "nothing to do".
  const Explanation why = ExplainLastDecisions(records, 4, 7, "Mira");
  EXPECT_EQ(ExplanationLines(why),
            (std::vector<std::string>{
                "Why Mira:",
                "  Last step, turn 2: Mira has no action to execute: no plan.",
                "  Last scan, turn 0:",
                "    Looking at Vex: nothing to do.",
                "      Goal 14 'Answer a death threat' against Vex: attitude toward Vex is 8, "
                "needs -100..-60.",
                "      Goal 20 'Gang target' against Vex: met.",
                "        Strategy 11 'Gang' against Vex: not adopted: only groups follow it.",
                "      Thought: \"Hm.\""}));
  // Both scans by agent 4 are returned.
  EXPECT_EQ(ExplainScans(records, 4, 0).size(), 2u);
  // An agent with no records gets a single line saying so, right after the heading.
  EXPECT_EQ(ExplanationLines(ExplainLastDecisions(records, 9, 0, "Ugg"))[1],
            "  Ugg has not looked at anyone since the records began.");
}

} // namespace
} // namespace kvn::trace
