// CreateAction: actions for the host, built from the definitions on the
// process-wide heap so that any module can release them with GlobalFree.
#include <new>

#include "actions/action.h"
#include "platform/global_heap.h"

namespace {

constexpr unsigned short kInitiatorDefinition = 0;

// GlobalFree destroys the action, and with it its reported actions, before
// the block goes back to the heap.
void DestroyAction(void* block) { static_cast<Action*>(block)->~Action(); }

} // namespace

Action* CreateAction(unsigned short id) {
  const _ActionDefNode* definition = GetActionNode(id);
  if (!definition) definition = GetActionNode(kInitiatorDefinition);
  if (!definition) return nullptr;
  void* block = kvn::platform::GlobalAllocZeroed(sizeof(Action), DestroyAction);
  if (!block) return nullptr;
  Action* action = new (block) Action();
  action->Init(static_cast<ActionType>(definition->actionType), definition->difficulty,
               definition->wickedness, definition->anarchy, definition->minIntelligence,
               definition->requiredCourage, definition->attitudeChange, id, definition->minAttitude,
               definition->maxAttitude, definition->actionFn);
  return action;
}
