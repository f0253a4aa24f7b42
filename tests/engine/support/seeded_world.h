// A host as a studio writes one: a population of characters with seeded
// personalities, items and attitudes toward a tenth of the others, played in
// turns (a scan pass, then an act pass) on the sample game's definitions with
// action functions that always succeed. The benchmarks time it and a test
// checks that it plays exactly as it always did.
//
// It uses nothing but kvn.h, and only what every engine version of this
// interface exports, so that the same host runs against an older engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kvn.h"

namespace kvn::world {

// The engine settings a world is played with: the default solo modes (on) or
// the target search over the whole population (both off).
enum class SoloModes { kOn, kOff };

// Loads the sample game's goals, actions, strategies and mind sets from
// `tablesDirectory` (its calling modules are left out: every action runs the
// succeeding default function) and fixes every engine setting a world
// depends on, the random clock included. False when the tables did not load.
bool LoadSampleGame(const std::string& tablesDirectory, SoloModes solo);
// Frees the definitions and the engine's history, and turns the solo modes
// back on, as they are by default.
void UnloadSampleGame();

// The world whose digests are compared with those recorded from the engine
// as it was before it was made fast (the digest test, kvn_benchmarks --digests).
inline constexpr unsigned short kDigestWorldCharacters = 100;
inline constexpr std::uint64_t kDigestWorldSeed = 13;
inline constexpr int kDigestWorldTurns = 4;

// Plays a world of `characters` beings drawn from `seed` for `turns` turns on
// the loaded game and returns its digest after each turn.
std::vector<std::uint64_t> TurnDigests(unsigned short characters, std::uint64_t seed, int turns);

class SeededWorld {
public:
  // `characters` beings, drawn from `seed`; the ids count from 1 again.
  SeededWorld(unsigned short characters, std::uint64_t seed);
  ~SeededWorld();
  SeededWorld(const SeededWorld&) = delete;
  SeededWorld& operator=(const SeededWorld&) = delete;

  // Every living being resets to its original core and looks at the others
  // in order until one of them gives it a plan. Returns the pairs scanned.
  std::uint64_t ScanPhase();
  // Every living being takes the next step of its plan.
  void ActPhase();

  // Each being's save block, in population order.
  std::vector<std::vector<unsigned char>> SaveBlocks();
  // Replaces every being's agent by a new blank one, as a host does before it
  // restores a saved population.
  void ReplaceWithBlankAgents();
  // Restores every agent from its block in `blocks`: the first step for all
  // of them, then the second.
  void RestoreBlocks(const std::vector<std::vector<unsigned char>>& blocks);
  void RestoreFirstStep(const std::vector<std::vector<unsigned char>>& blocks);
  void RestoreSecondStep(const std::vector<std::vector<unsigned char>>& blocks);
  // A 64-bit digest (FNV-1a) of every save block in population order.
  std::uint64_t Digest();

  unsigned short Count() const { return static_cast<unsigned short>(agents_.size()); }

private:
  struct Being;
  void HandPopulationToEngine();

  std::vector<std::unique_ptr<Being>> beings_;
  std::vector<Agent*> agents_;
  std::vector<ItemScores**> items_;
  std::vector<unsigned short> itemCounts_;
};

} // namespace kvn::world
