/*
 * Turns a run of decision records into a tree of sentences. ExplainScans walks the records and
 * opens a ScanSection at each scan begin by the chosen agent. It feeds that section the agent's
 * later records until a scan end, then closes it into one node. ScanSection keeps a list of
 * top-level items and remembers the last goal that held or item that was wanted, so a strategy
 * considered next is nested under it. ExplainLastDecisions narrows the records to the agent's last
 * scan pass before calling ExplainScans, and ExplanationLines flattens any tree into indented
 * lines.
 */
#include "trace/explanation.h"

#include "trace/decision_words.h"

namespace kvn::trace {
namespace {

// One scan of one being, from its first event to the scan's end.
class ScanSection {
public:
  explicit ScanSection(const DecisionRecord& begin) : begin_(begin) {}

  void Add(const DecisionRecord& r) {
    switch (r.event.kind) {
      case KVN_DECISION_CRITERIA_TESTED:
        // Target searches test criteria on others while a plan is on trial:
        // the strategy's verdict says what came of them.
        if (r.event.purpose != KVN_PURPOSE_SCAN) return;
        items_.push_back({DescribeDecision(r), {}});
        lastGoal_ = r.event.goal;
        // A goal whose criteria held (result not 0) becomes the parent for the strategies that
        // follow. A goal that failed leaves none open, and an item no longer stays open either.
        openGoal_ = r.event.result != 0 ? Last() : kNone;
        openItem_ = kNone;
        return;
      case KVN_DECISION_ITEM_JUDGED:
        items_.push_back({DescribeDecision(r), {}});
        // The same holds for an item judged wanted. Opening one closes the other, so at most one
        // of openGoal_ and openItem_ names a parent.
        openItem_ = r.event.result != 0 ? Last() : kNone;
        openGoal_ = kNone;
        return;
      // The item is preferred when the strategy names an item. Otherwise the goal is used, but
      // only when the strategy's goal is the one last tested; failing both, the strategy sits at
      // top level. Example: criteria for goal 14 held at index 2, then a strategy with goal 14 and
      // item 0 goes under items_[2].
      case KVN_DECISION_STRATEGY_CONSIDERED: {
        // A strategy goes under the goal or the item that led to it.
        const std::size_t under = openItem_ != kNone && r.event.item != 0 ? openItem_
                                  : openGoal_ != kNone && r.event.goal == lastGoal_
                                      ? openGoal_
                                      : kNone;
        (under != kNone ? items_[under].children : items_).push_back({DescribeDecision(r), {}});
        return;
      }
      case KVN_DECISION_PASS_SKIPPED:
      case KVN_DECISION_PLAN_ADOPTED:
      case KVN_DECISION_MEMBER_ASKED:
        items_.push_back({DescribeDecision(r), {}});
        return;
      case KVN_DECISION_THOUGHT: thought_ = r.text; return;
      default: return;
    }
  }

  // end is null when the records ran out before the agent's scan end; the heading then says
  // nothing to do. Otherwise the scan end's result decides. The thought is added after the items
  // and after the empty-scan note.
  Explanation Close(const DecisionRecord* end) {
    const std::string other = BeingNamed(begin_.event.other, begin_.otherName);
    std::string heading = "Looking at " + other;
    if (begin_.event.goal != 0) heading += " for " + GoalNamed(begin_.event.goal, begin_.goalName);
    heading += end && end->event.result ? ": something to do." : ": nothing to do.";
    Explanation section{heading, items_};
    if (items_.empty())
      section.children.push_back({"No goal was tested.", {}});
    if (!thought_.empty()) section.children.push_back({"Thought: \"" + thought_ + "\"", {}});
    return section;
  }

private:
  // The largest size_t, which no index into items_ can reach.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t Last() const { return items_.size() - 1; }

  // A reference, so the record must outlive the section; in ExplainScans it lives in the span
  // being walked.
  const DecisionRecord& begin_;
  std::vector<Explanation> items_;
  // The goal met, or the item wanted, whose strategies come next.
  std::size_t openGoal_ = kNone;
  std::size_t openItem_ = kNone;
  // Set only by criteria tested for the scan's own purpose, so criteria from target searches never
  // become the goal a strategy is matched against.
  unsigned short lastGoal_ = 0;
  std::string thought_;
};

} // namespace

std::vector<Explanation> ExplainScans(std::span<const DecisionRecord> records, unsigned short agent,
                                      unsigned short target) {
  std::vector<Explanation> scans;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const DecisionRecord& begin = records[i];
    // Other agents' records are skipped here and inside the scan, so scans by different beings may
    // interleave in the records.
    if (begin.event.kind != KVN_DECISION_SCAN_BEGIN || begin.event.agent != agent) continue;
    if (target != 0 && begin.event.other != target) continue;
    ScanSection section(begin);
    const DecisionRecord* end = nullptr;
    // This advances the same i as the outer loop, which therefore resumes after the scan end. The
    // records inside the scan are never looked at again as possible scan begins.
    for (++i; i < records.size(); ++i) {
      const DecisionRecord& r = records[i];
      if (r.event.agent != agent) continue;
      if (r.event.kind == KVN_DECISION_SCAN_END) {
        end = &r;
        break;
      }
      section.Add(r);
    }
    scans.push_back(section.Close(end));
  }
  return scans;
}

Explanation ExplainLastDecisions(std::span<const DecisionRecord> records, unsigned short agent,
                                 unsigned short target, const std::string& agentName) {
  const std::string name = BeingNamed(agent, agentName);
  Explanation why{"Why " + name + ":", {}};
  // The last scan pass: the scans of the last turn in which the agent scanned.
  std::size_t first = records.size();
  // Finds the agent's latest scan begin, then walks back over every record of the same turn and
  // phase. Example: turn 7, one phase, at indices 40..55 and the last scan begin at 50 gives first
  // = 40.
  for (std::size_t i = records.size(); i-- > 0;) {
    const DecisionRecord& r = records[i];
    if (r.event.kind != KVN_DECISION_SCAN_BEGIN || r.event.agent != agent) continue;
    first = i;
    while (first > 0 && records[first - 1].turn == r.turn &&
           records[first - 1].phase == r.phase)
      --first;
    break;
  }
  // Finds the agent's latest executed step from first to the end. When no scan was found, first
  // equals the size and this finds nothing.
  for (std::size_t i = records.size(); i-- > first;) {
    const DecisionRecord& r = records[i];
    if (r.event.kind == KVN_DECISION_STEP_EXECUTED && r.event.agent == agent) {
      why.children.push_back({"Last step, turn " + std::to_string(r.turn) + ": " +
                                  DescribeDecision(r),
                              {}});
      break;
    }
  }
  if (first == records.size()) {
    why.children.push_back({name + " has not looked at anyone since the records began.", {}});
    return why;
  }
  // The pass runs to the end of the records. No scan begin by the agent comes after first's scan,
  // so ExplainScans finds the scans of that phase only.
  const std::span<const DecisionRecord> pass = records.subspan(first);
  std::vector<Explanation> scans = ExplainScans(pass, agent, target);
  Explanation last{"Last scan, turn " + std::to_string(records[first].turn) + ":", scans};
  if (scans.empty())
    last.children.push_back(
        {name + " did not look at " + (target ? "that being" : std::string("anyone")) +
             " in that scan.",
         {}});
  why.children.push_back(last);
  return why;
}

namespace {

// Recursion goes as deep as the tree; each level adds two blanks to the indent.
void AppendLines(const Explanation& node, const std::string& indent,
                 std::vector<std::string>& lines) {
  lines.push_back(indent + node.text);
  for (const Explanation& child : node.children) AppendLines(child, indent + "  ", lines);
}

} // namespace

std::vector<std::string> ExplanationLines(const Explanation& explanation) {
  std::vector<std::string> lines;
  AppendLines(explanation, "", lines);
  return lines;
}

} // namespace kvn::trace
