/*
 * Writes an agent's full state through a StateWriter and reads it back through a StateReader.
 * Links to other cores are turned into population places by PopulationPlaces and resolved back the
 * same way. ReadAgentState fills an AgentState without touching the agent; CommitAgentState is the
 * only step that changes it. The buffer size comes from a dry run of the same writer, so writing
 * and sizing cannot drift apart.
 */
#include "agents/agent_state.h"

#include <limits>
#include <new>

#include "agents/plan_adoption.h"
#include "agents/working_slots.h"
#include "personality/attitude_tree.h"
#include "personality/core_image.h"

namespace kvn {
namespace {

constexpr char kAgentStateTag[] = "KVAS";

// No tree holds more attitudes than there are ids of other beings.
constexpr std::uint32_t kMostAttitudes = std::numeric_limits<unsigned short>::max();

// The last initiator is kept as its place in the population rather than as a pointer.
void WriteCore(StateWriter& out, const _Core& core, PopulationPlaces& places) {
  if (unsigned char* image = out.Reserve(kCoreImageSize)) WriteCoreImage(core, image);
  out.U16(places.PlaceOf(core.lastInitiator));
}

// The tree is read separately, so the image's attitude pointer is dropped. The initiator is
// already resolved here from its place, and its saved id is left at 0.
void ReadCore(StateReader& in, const PopulationPlaces& places, _Core& core) {
  const std::span<const unsigned char> image = in.Take(kCoreImageSize);
  if (in.Ok()) ReadCoreImage(image.data(), core);
  core.attitudes = nullptr;
  core.lastInitiator = places.CoreAt(in.U16());
  core.savedLastInitiatorId = 0;
}

// The count comes first so the reader can check the entries fit before taking them.
void WriteAttitudes(StateWriter& out, _Attitude* root) {
  const std::size_t count = CountAttitudes(root);
  out.U32(static_cast<std::uint32_t>(count));
  if (unsigned char* entries = out.Reserve(count * kAttitudeEntrySize))
    WriteAttitudesInShapeOrder(root, entries);
}

} // namespace

// The order of fields must match ReadAgentState field for field.
void WriteAgentState(StateWriter& out, Agent& agent, PopulationPlaces& places) {
  out.Tag(kAgentStateTag);
  out.U8(agent.failureCount);
  out.U8(agent.gotoCount);
  out.U8(agent.trueStats);
  out.U8(agent.attitudeView);
  out.S32(agent.coreSet);
  out.S32(agent.probeOnly);
  WriteCore(out, agent.core, places);
  WriteCore(out, agent.originalCore, places);
  WriteAttitudes(out, agent.core.attitudes);
  WritePlanState(out, agent, places);
  out.U16(StepPosition(agent, agent.currentAction));
}

bool ReadAgentState(StateReader& in, const PopulationPlaces& places, AgentState& state) {
  if (!ReadStateTag(in, kAgentStateTag)) return false;
  state.failureCount = in.U8();
  state.gotoCount = in.U8();
  state.trueStats = in.U8();
  state.attitudeView = in.U8();
  state.coreSet = in.S32();
  state.probeOnly = in.S32();
  ReadCore(in, places, state.core);
  ReadCore(in, places, state.originalCore);
  const std::uint32_t attitudes = in.U32();
  // The cap keeps the entry bytes small, at most 65535 × 4 = 262140. Holds is checked before Take,
  // so a count larger than the remaining bytes fails here.
  if (attitudes > kMostAttitudes || !in.Holds(attitudes, kAttitudeEntrySize)) return false;
  const std::span<const unsigned char> entries = in.Take(attitudes * kAttitudeEntrySize);
  if (!in.Ok()) return false;
  // The tree stays owned by the state until commit; if a later read fails, TreeDeleter frees it.
  state.tree.reset(RestoreAttitudeEntries(entries.data(), attitudes));
  state.plan = ReadPlanState(in, places);
  if (!state.plan) return false;
  state.currentAction = in.U16();
  return in.Ok();
}

// The old tree is freed before the core is overwritten, because the assignment would lose its
// pointer. The plan is adopted before StepAt, since the saved step position indexes the new plan.
void CommitAgentState(Agent& agent, AgentState& state) {
  agent.failureCount = state.failureCount;
  agent.gotoCount = state.gotoCount;
  agent.trueStats = state.trueStats;
  agent.attitudeView = state.attitudeView;
  agent.coreSet = state.coreSet;
  agent.probeOnly = state.probeOnly;
  DelAttitudeTree(&agent.core.attitudes);
  agent.core = state.core;
  agent.core.attitudes = state.tree.release();
  agent.originalCore = state.originalCore;
  AdoptPlan(agent, *state.plan);
  _ActionNode* current = StepAt(agent, state.currentAction);
  agent.currentAction = current ? &current->action : nullptr;
  Slots().referenceCore = nullptr;
}

} // namespace kvn

// Every place is a fixed two bytes, so counting with no population gives the same size as the real
// write.
std::size_t GetAgentStateSize(Agent* agent) {
  if (!agent) return 0;
  kvn::StateWriter counter;
  kvn::PopulationPlaces nowhere(nullptr, 0, nullptr, nullptr);
  kvn::WriteAgentState(counter, *agent, nowhere);
  return counter.Size();
}

std::size_t FillAgentStateBuffer(Agent* agent, unsigned char* buffer, std::size_t capacity,
                                 Agent** population, unsigned short count, ItemScores*** items,
                                 unsigned short* itemCounts) {
  kvn::PopulationPlaces places(population, count, items, itemCounts);
  return kvn::FillState(agent, buffer, capacity, GetAgentStateSize(agent),
                        [&](kvn::StateWriter& out) { kvn::WriteAgentState(out, *agent, places); });
}

// Reading fills `read` before the commit closure hands it to the agent.
int RestoreAgentState(Agent* agent, const unsigned char* state, std::size_t length,
                      Agent** population, unsigned short count, ItemScores*** items,
                      unsigned short* itemCounts) {
  const kvn::PopulationPlaces places(population, count, items, itemCounts);
  kvn::AgentState read;
  return kvn::RestoreState(
      agent, state, length,
      [&](kvn::StateReader& in) { return kvn::ReadAgentState(in, places, read); },
      [&] { kvn::CommitAgentState(*agent, read); });
}
