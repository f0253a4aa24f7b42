// Where a run of turns stops by itself: the conditions a user sets before a
// run, and the watch that tells after each step whether one was met. The
// windows step a run and ask after every step; the rule is here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

struct StopConditions {
  bool planChange = false;      // a character takes up or ends a plan
  bool downOrDead = false;      // a character dies or falls unconscious
  unsigned short strategy = 0;  // this strategy is adopted (by anyone); 0: none
  bool question = false;        // the user is asked a question
  std::optional<int> refusal{}; // a step is refused with this result code

  bool Any() const { return planChange || downOrDead || strategy || question || refusal; }
};

// The result codes a refusal can be stopped at (KvnExecutionResult): the
// codes of a step that was not carried out.
struct RefusalCode {
  int code;
  std::string name; // as the trace names it, in words
};
std::vector<RefusalCode> StoppingRefusals();

// The strategy definitions loaded, by identifier: a run can stop when one is
// adopted.
struct StrategyChoice {
  unsigned short id;
  std::string name;
};
std::vector<StrategyChoice> StoppingStrategies();

// Watches a run from the moment it is made: after each step, Check says
// what stopped the run since the last check, in a sentence that names the
// turn; empty while the run goes on.
class RunWatch {
public:
  explicit RunWatch(const StopConditions& conditions);

  std::string Check();

private:
  struct State {
    bool dead;
    bool conscious;
  };
  std::string CheckBeings();
  std::string CheckDecisions();

  StopConditions conditions_;
  long sequence_;
  long questions_;
  std::map<unsigned short, State> states_;
};

} // namespace kvtest
