// A minimal host of the engine: error reporting, the shared random numbers,
// and saving two beings that know each other and loading them back in the
// engine's two steps (values first, links between beings second).
#include <cstdio>
#include <initializer_list>

#include "kvn.h"

namespace {

void PrintCore(const char* label, const _Core& core) {
  char attitudes[128] = "";
  Attitudes2String(core.attitudes, attitudes);
  const unsigned initiator = core.lastInitiator != nullptr ? core.lastInitiator->id : 0u;
  std::printf("%s: id %u, wealth %d, %s last acted on by %u\n", label,
              static_cast<unsigned>(core.id), core.wealth, attitudes, initiator);
}

}  // namespace

int main() {
  std::printf("engine status: %s\n", LastKVError());
  std::printf("percentage roll: %d\n", Random(0, 100));

  // Two beings with attitudes toward each other; each last acted on the other.
  _Core knight{};
  knight.id = 2;
  knight.wealth = 40;
  _Core thief{};
  thief.id = 4;
  thief.wealth = -10;
  AddAttitude(thief.id, -20, &knight.attitudes);
  ModifyAttitude(thief.id, -45, knight.attitudes, 2);
  UpdateAttitude(knight.id, 120, &thief.attitudes, 2);  // limited to 99
  knight.lastInitiator = &thief;
  thief.lastInitiator = &knight;
  PrintCore("saved knight", knight);
  PrintCore("saved thief", thief);

  unsigned char knightBlock[64];
  unsigned char thiefBlock[64];
  const unsigned short knightLength = BSFillSaveBuffer(knight, knightBlock);
  const unsigned short thiefLength = BSFillSaveBuffer(thief, thiefBlock);
  std::printf("save blocks: %u and %u bytes\n", static_cast<unsigned>(knightLength),
              static_cast<unsigned>(thiefLength));

  // Step 1 rebuilds each core and its tree; step 2 runs once all of them
  // exist, turning the saved initiator ids into the new addresses.
  _Core loadedKnight{};
  _Core loadedThief{};
  BSRestoreFromBufferStep1(knightBlock, knightLength, &loadedKnight);
  BSRestoreFromBufferStep1(thiefBlock, thiefLength, &loadedThief);
  _Core* population[] = {&loadedKnight, &loadedThief};
  BSRestoreFromBufferStep2(&loadedKnight, population, 2);
  BSRestoreFromBufferStep2(&loadedThief, population, 2);
  PrintCore("loaded knight", loadedKnight);
  PrintCore("loaded thief", loadedThief);
  std::printf(
      "links point to the loaded beings: %s\n",
      loadedKnight.lastInitiator == &loadedThief && loadedThief.lastInitiator == &loadedKnight
          ? "yes"
          : "no");

  for (_Core* core : {&knight, &thief, &loadedKnight, &loadedThief}) {
    DelAttitudeTree(&core->attitudes);
  }
  return 0;
}
