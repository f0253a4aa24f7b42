/*
 * Collects the binding problems found while loading definitions and passes each one to the
 * decision observer when one is watching. Each problem holds its own copies of the texts and a C
 * view that points into them. Problems stay until ForgetBindingProblems clears them, which also
 * ends every view handed out.
 */
#include "foundation/binding_problems.h"

#include <deque>

#include "foundation/observer.h"

namespace kvn {
namespace {

struct BindingProblem {
  KvnBindingProblemKind kind;
  unsigned short actionId;
  unsigned short moduleId;
  std::string module;
  std::string label;
  std::string reason;
  KvnBindingProblem view;
};

// A deque, so that the texts a view points into never move.
std::deque<BindingProblem>& Problems() {
  static std::deque<BindingProblem> problems;
  return problems;
}

} // namespace

void NoteBindingProblem(KvnBindingProblemKind kind, unsigned short actionId,
                        unsigned short moduleId, const std::string& module,
                        const std::string& label, const std::string& reason) {
  BindingProblem& p =
      Problems().emplace_back(BindingProblem{kind, actionId, moduleId, module, label, reason, {}});
  // The view is built only once the copy sits in the deque, so its pointers aim at the stored
  // strings rather than at the arguments.
  p.view = KvnBindingProblem{
      kind, actionId, moduleId, p.module.c_str(), p.label.c_str(), p.reason.c_str()};
  if (!Observing()) return;
  KvnDecisionEvent event = DecisionEvent(KVN_DECISION_BINDING_PROBLEM);
  event.action = actionId;
  event.reason = kind;
  event.value = moduleId;
  event.text = p.module.c_str();
  event.label = p.label.c_str();
  Report(event);
}

void ForgetBindingProblems() { Problems().clear(); }

} // namespace kvn

unsigned short GetBindingProblemCount() {
  return static_cast<unsigned short>(kvn::Problems().size());
}

const KvnBindingProblem* GetBindingProblem(unsigned short index) {
  if (index >= kvn::Problems().size()) return nullptr;
  return &kvn::Problems()[index].view;
}
