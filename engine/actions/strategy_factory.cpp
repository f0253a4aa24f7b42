// CreateStrategy: a plan built from a strategy definition, whole or not at all.
#include <new>

#include "kvn.h"

namespace {

// Definition used when an identifier has none of its own.
constexpr unsigned short kInitiatorDefinition = 0;

// Working actions are reused from step to step; each keeps the requested
// identifier even when it falls back to the "<initiator>" definition, as
// CreateAction does.
bool ReinitFromDefinition(Action& action, unsigned short id) {
  // Returns false only when neither definition exists.
  _ActionDefNode* definition = GetActionNode(id);
  if (!definition) definition = GetActionNode(kInitiatorDefinition);
  if (!definition) return false;
  action.Init(static_cast<ActionType>(definition->actionType), definition->difficulty,
              definition->wickedness, definition->anarchy, definition->minIntelligence,
              definition->requiredCourage, definition->attitudeChange, id, definition->minAttitude,
              definition->maxAttitude, definition->actionFn);
  return true;
}

// These three bytes come from the strategy definition for each step, so they are set again after
// every reinit.
void SetReferenceBytes(Action& action, unsigned char tac, unsigned char refTac,
                       unsigned char failureGoto) {
  action.SetTargetAssignmentCriteria(tac);
  action.SetRefTAC(refTac);
  action.SetFailureGoto(failureGoto);
}

// One rank of reported actions (first or second) as the definition stores it.
struct ReportedRank {
  // Per-step index into this rank's arrays, or null when no step of the strategy carries this
  // rank.
  const unsigned char* indexOfStep;
  unsigned short count;
  const unsigned short* ids;
  const unsigned char* tac;
  const unsigned char* refTac;
  const unsigned char* failureGoto;
  // Setter that attaches an action of this rank to the main action.
  void (Action::*attach)(Action*);
};

// Builds one plan using a single working main action and one working action per reported rank.
// Each step reinitialises them and hands the main one to AppendAction by address.
class StrategyBuilder {
public:
  explicit StrategyBuilder(_StrategyDefNode& definition)
      : definition_(definition),
        ranks_{{definition.reported1Index, definition.reported1Count, definition.reported1Ids,
                definition.reported1Tac, definition.reported1RefTac,
                definition.reported1FailureGoto, &Action::SetReported1},
               {definition.reported2Index, definition.reported2Count, definition.reported2Ids,
                definition.reported2Tac, definition.reported2RefTac,
                definition.reported2FailureGoto, &Action::SetReported2}} {}

  StrategyBuilder(const StrategyBuilder&) = delete;
  StrategyBuilder& operator=(const StrategyBuilder&) = delete;

  // Frees the working actions whether or not Build succeeded.
  ~StrategyBuilder() {
    GlobalFree(main_);
    for (Action* reported : reported_) GlobalFree(reported);
  }

  // Returns null for a definition without steps, when memory runs out, or when any step cannot be
  // made; a partly built plan is freed, not returned.
  Strategy* Build() {
    if (definition_.actionCount == 0 || !definition_.actionIds) return nullptr;
    Strategy* plan = new (std::nothrow) Strategy();
    if (!plan) return nullptr;
    plan->Init(definition_.goal, definition_.id);
    if (!AppendAll(*plan)) {
      plan->FreeActionList();
      delete plan;
      return nullptr;
    }
    return plan;
  }

private:
  // Per step: prepare the main action, attach its reported actions, then append. Appending last
  // means the main action already carries this step's reported actions.
  bool AppendAll(Strategy& plan) {
    for (unsigned short step = 0; step < definition_.actionCount; ++step) {
      if (!PrepareMain(step)) return false;
      for (int rank = 0; rank < 2; ++rank) AttachReported(step, rank);
      if (!plan.AppendAction(main_)) return false;
    }
    return true;
  }

  // The first step creates the working action and later steps reinitialise it, so an id without a
  // definition falls back the same way in both cases.
  bool PrepareMain(unsigned short step) {
    unsigned short id = definition_.actionIds[step];
    if (!main_) {
      main_ = CreateAction(id);
      if (!main_) return false;
    } else if (!ReinitFromDefinition(*main_, id)) {
      return false;
    }
    SetReferenceBytes(*main_, definition_.tac[step], definition_.refTac[step],
                      definition_.failureGoto[step]);
    return true;
  }

  // A step without an entry of this rank carries no reported action of it,
  // whatever an earlier step carried; an entry that cannot be made is left out.
  void AttachReported(unsigned short step, int rank) {
    const ReportedRank& r = ranks_[rank];
    unsigned char index =
        r.indexOfStep ? r.indexOfStep[step] : static_cast<unsigned char>(KVN_NO_REPORTED_ACTION);
    // Example: an index of KVN_NO_REPORTED_ACTION, or index 5 with count 5, detaches the rank
    // instead of keeping the previous step's action.
    if (index == KVN_NO_REPORTED_ACTION || index >= r.count || !r.ids) {
      (main_->*r.attach)(nullptr);
      return;
    }
    if (!PrepareReported(rank, r.ids[index])) {
      (main_->*r.attach)(nullptr);
      return;
    }
    SetReferenceBytes(*reported_[rank], r.tac[index], r.refTac[index], r.failureGoto[index]);
    (main_->*r.attach)(reported_[rank]);
  }

  // Same create-then-reuse pattern as PrepareMain, kept separately for each rank.
  bool PrepareReported(int rank, unsigned short id) {
    if (!reported_[rank]) {
      reported_[rank] = CreateAction(id);
      return reported_[rank] != nullptr;
    }
    return ReinitFromDefinition(*reported_[rank], id);
  }

  _StrategyDefNode& definition_;
  ReportedRank ranks_[2];
  Action* main_ = nullptr;
  Action* reported_[2] = {nullptr, nullptr};
};

} // namespace

// When a definition is given, id is not used.
Strategy* CreateStrategy(_StrategyDefNode* definition, unsigned short id) {
  if (!definition) definition = GetStrategyNode(id);
  if (!definition) return nullptr;
  return StrategyBuilder(*definition).Build();
}
