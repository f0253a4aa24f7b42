// A minimal game host: loads the definition tables, gives two beings minds,
// lets them look at each other and act for a few turns, then saves both
// and restores them in two steps.
//
//   kvn_example_host [DEFINITIONS_DIR]
#include <cstdio>
#include <vector>

#include "kvn.h"

namespace {

// What the host hands through the engine to its action functions.
struct Turn {
  Agent* actor;
};

// The host's one action function: a game would make the deed happen here and
// report whether it came off.
int PerformAction(void* param) {
  Agent* actor = static_cast<Turn*>(param)->actor;
  _ActionNode* step = actor->GetNextAction();
  const _ActionDefNode* definition = step ? GetActionNode(step->action.GetID()) : nullptr;
  std::printf("  being %d performs %s\n", actor->GetID(), definition ? definition->name : "?");
  return 1;
}

void Shape(Agent& agent, signed char wickedness, signed char anarchy, signed char meanness) {
  _Core core = agent.GetCore();
  core.wickedness = wickedness;
  core.anarchy = anarchy;
  core.meanness = core.seemedMeanness = meanness;
  core.intelligence = core.seemedIntelligence = 9;
  core.courage = 20;
  agent.SetCore(core);
}

void PrintMind(Agent& agent) {
  // The engine says how long the text will be; nothing is guessed.
  _Attitude* tree = agent.GetCoreAddress()->attitudes;
  std::vector<char> attitudes(GetAttitudes2StringSize(tree), '\0');
  Attitudes2StringN(tree, attitudes.data(), attitudes.size());
  const _StrategyDefNode* plan = GetStrategyNode(agent.Strategy::GetID());
  std::printf("  being %d (%s): %s plan: %s, next step %d\n", agent.GetID(), agent.GetAlName(),
              attitudes.data(), plan && agent.GetGoal().id ? plan->name : "none",
              agent.GetNextActionOrder());
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1) SetDefinitionsDirectory(argv[1]);
  if (!InitActionLib(PerformAction)) {
    std::fprintf(stderr, "The definition tables could not be loaded.\n");
    return 1;
  }
  // Every action whose function the engine could not find runs PerformAction
  // instead: say so, or the game's own functions are silently never called.
  for (unsigned short i = 0; i < GetBindingProblemCount(); ++i) {
    const KvnBindingProblem* problem = GetBindingProblem(i);
    if (problem->actionId == 0)
      std::fprintf(stderr, "warning: calling module %u \"%s\" not loaded: %s\n", problem->moduleId,
                   problem->module, problem->reason);
    else
      std::fprintf(stderr, "warning: action %u: function \"%s\" not bound (%s)\n",
                   problem->actionId, problem->label, problem->reason);
  }

  Agent knight, brute;
  Shape(knight, -75, -75, 30);
  Shape(brute, 75, 75, 60);
  brute.SetAttitudeTo(knight.GetID(), -80, KVN_ATTITUDE_BOTH); // an old grudge
  Agent* population[] = {&knight, &brute};
  const unsigned short count = 2;
  SetDynamicTACAssumptionPopulation(population, count, nullptr, nullptr);

  for (int turn = 1; turn <= 3; ++turn) {
    std::printf("turn %d\n", turn);
    for (Agent* agent : population) {
      agent->ResetFromOriginal();
      for (Agent* other : population) {
        if (other == agent) continue;
        int adopted = agent->Scan(other, nullptr, 0, 0);
        std::printf("  being %d thinks: %s\n", agent->GetID(), GetLastThought());
        if (adopted) break;
      }
    }
    for (Agent* agent : population) {
      Turn data{agent};
      unsigned char result = agent->ExecuteNextAction(&data, population, count, nullptr, nullptr);
      // A step that was carried out, well or badly, changed the being for good.
      if (result == KVN_EXECUTED || result == KVN_FUNCTION_FAILED) agent->UpdateOriginalCore();
      std::printf("  being %d: result %d\n", agent->GetID(), result);
    }
  }

  std::puts("saved:");
  std::vector<unsigned char> blocks[2];
  unsigned short lengths[2];
  for (int i = 0; i < count; ++i) {
    PrintMind(*population[i]);
    blocks[i].resize(population[i]->GetSaveBufferSize());
    lengths[i] = population[i]->FillSaveBuffer(blocks[i].data());
    // A block that would not fit its 16-bit length is refused, never cut.
    if (lengths[i] == 0) {
      std::fprintf(stderr, "being %d cannot be saved: %s\n", population[i]->GetID(), LastKVError());
      return 1;
    }
  }

  // Restoring is done in two steps: every agent first, then the links between them.
  Agent restoredKnight, restoredBrute;
  Agent* restored[] = {&restoredKnight, &restoredBrute};
  for (int i = 0; i < count; ++i) restored[i]->RestoreFromBufferStep1(blocks[i].data(), lengths[i]);
  for (int i = 0; i < count; ++i)
    restored[i]->RestoreFromBufferStep2(blocks[i].data(), lengths[i], restored, count, nullptr,
                                        nullptr);
  std::puts("restored:");
  for (Agent* agent : restored) PrintMind(*agent);

  FreeDynamicTACAssumptionPopulation();
  FreeLibLists();
  return 0;
}
