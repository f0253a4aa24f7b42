/*
 * Turns each binding problem of the last load into a line worded as the decision trace words it.
 */
#include "core/binding_warnings.h"

#include "kvn.h"
#include "trace/decision_words.h"

namespace kvtest {

std::vector<std::string> BindingWarnings() {
  std::vector<std::string> lines;
  for (unsigned short i = 0; i < GetBindingProblemCount(); ++i) {
    const KvnBindingProblem* problem = GetBindingProblem(i);
    // The words are those of the decision trace, which reports the same problems.
    kvn::trace::DecisionRecord record;
    record.event.kind = KVN_DECISION_BINDING_PROBLEM;
    record.event.action = problem->actionId;
    record.event.reason = problem->kind;
    record.event.value = problem->moduleId;
    record.text = problem->module;
    record.label = problem->label;
    if (const _ActionDefNode* action = GetActionNode(problem->actionId))
      record.actionName = problem->actionId != 0 ? action->name : "";
    std::string line = kvn::trace::DescribeDecision(record);
    // A module that failed to load with no particular action gets its load reason appended.
    if (problem->kind == KVN_MODULE_NOT_LOADED && problem->actionId == 0)
      line += " " + std::string(problem->reason);
    lines.push_back(line);
  }
  return lines;
}

} // namespace kvtest
