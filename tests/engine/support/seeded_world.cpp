/*
 * Builds a deterministic population for the engine and plays it in turns. LoadSampleGame copies
 * the sample tables once per process into a private directory with an empty parameters table,
 * loads them with a default action function that returns 1, and fixes the engine settings and
 * random clock. SeededWorld draws each being's core, items and attitudes from a SplitMix stream
 * seeded by the caller, then builds the pointer arrays the engine takes. ScanPhase and ActPhase
 * pass those arrays to the engine, and Digest folds every agent's save block into one number.
 */
#include "seeded_world.h"

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace kvn::world {
namespace {

namespace fs = std::filesystem;

// The tables a world is played on; the parameters table is left behind, so
// no calling module is loaded and every action runs the default function.
constexpr const char* kPlayedTables[] = {"kvgoals.db", "kvact.db", "kvstr.db", "kvminds.db"};
constexpr const char* kParametersTable = "kvparam.db";
// The clock the engine's Random reads: a world plays the same every time.
constexpr long long kFixedClock = 1000;
// A save block is at most this long.
constexpr std::size_t kLongestBlock = 65535;
// The sample game's mind sets are numbered from 1; a type above 10 names one.
constexpr unsigned short kMindSetTypeOffset = 10;
// With the offset of 10, the drawn mind set types run from 11 to 13.
constexpr unsigned kSampleMindSets = 3;

// The default action function handed to InitActionLib; it returns 1 on every call and ignores its
// argument.
int Succeed(void*) { return 1; }

// A small generator of our own: the same numbers on every platform and
// standard library.
class SplitMix {
public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  // Each call advances the state by a fixed increment and mixes it with two xor-shift-multiply
  // rounds, so a given seed always yields the same sequence.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // Uniform in low..high.
  int Between(int low, int high) {
    // Takes a remainder, so high must not be below low; for Between(-10, 10) the span is 21 and
    // the result runs from -10 to 10.
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }
  // True on about one call in n; n must not be zero.
  bool OneIn(unsigned n) { return Next() % n == 0; }

private:
  std::uint64_t state_;
};

signed char Score(SplitMix& random, int low, int high) {
  return static_cast<signed char>(random.Between(low, high));
}

// How a being seems: its true score, off by up to 10 either way.
signed char Seemed(SplitMix& random, signed char truth) {
  // The sum is formed in int before clamping, so a truth of 5 drawn 10 lower gives -5, which
  // becomes 0.
  return static_cast<signed char>(std::clamp(truth + random.Between(-10, 10), 0, 100));
}

_Core DrawCore(SplitMix& random) {
  _Core core{};
  // About one core in four gets a mind set type; the rest keep type 0 from value initialisation.
  if (random.OneIn(4))
    core.type =
        static_cast<unsigned short>(kMindSetTypeOffset + random.Between(1, kSampleMindSets));
  // The draws form one sequence: adding, removing or reordering any draw changes every later value
  // and so every recorded digest.
  core.wickedness = Score(random, -100, 100);
  core.anarchy = Score(random, -100, 100);
  core.meanness = Score(random, 0, 90);
  core.seemedMeanness = Seemed(random, core.meanness);
  core.wealth = Score(random, 0, 90);
  core.seemedWealth = Seemed(random, core.wealth);
  core.intelligence = Score(random, 0, 18);
  core.seemedIntelligence = Seemed(random, core.intelligence);
  core.beauty = Score(random, 0, 90);
  core.foreignness = Score(random, 0, 30);
  core.courage = Score(random, 0, 50);
  core.user1 = static_cast<short>(random.Between(0, 3));
  return core;
}

// Money, and one thing of some worth.
std::vector<ItemScores> DrawItems(SplitMix& random, unsigned short owner) {
  // Item ids are per owner, so every being's money has id 1, the same id LoadSampleGame passes to
  // SetGoalItemAcquisitionID.
  ItemScores money{};
  money.id = 1;
  money.ownerId = owner;
  money.wealth = Score(random, 0, 60);
  money.isMoney = 1;
  ItemScores thing{};
  thing.id = 2;
  thing.ownerId = owner;
  thing.meanness = Score(random, 0, 90);
  thing.wealth = Score(random, 0, 60);
  thing.beauty = Score(random, 0, 90);
  thing.intelligence = Score(random, 0, 20);
  thing.beautyFactor = Score(random, 0, 10);
  return {money, thing};
}

// One FNV-1a step: xor the byte in, then multiply by the 64-bit FNV prime.
void Fold(std::uint64_t& digest, unsigned char byte) {
  digest = (digest ^ byte) * 0x100000001B3ULL;
}

// A copy of the played tables for as long as the process runs, with an
// empty parameters table: a game without calling modules.
class PlayedTables {
public:
  // The name carries the process id, so separate test processes use separate directories, while
  // every construction in one process reuses the same one.
  explicit PlayedTables(const std::string& from)
      : directory_(fs::temp_directory_path() / ("kvn_seeded_world_" + std::to_string(getpid()))) {
    std::error_code error;
    fs::create_directories(directory_, error);
    // Each copy runs only while no earlier step has failed; the first error stops the rest and is
    // kept for complete_.
    for (const char* table : kPlayedTables)
      if (!error)
        fs::copy_file(fs::path(from) / table, directory_ / table,
                      fs::copy_options::overwrite_existing, error);
    // Opening with trunc creates or empties the parameters table; the temporary stream closes at
    // the end of the statement.
    if (!error) std::ofstream(directory_ / kParametersTable, std::ios::binary | std::ios::trunc);
    // Existence is checked because a failure of the stream is not recorded in error.
    complete_ = !error && fs::exists(directory_ / kParametersTable);
  }
  ~PlayedTables() {
    std::error_code error;
    // Errors are ignored; for the static instance this runs at program exit.
    fs::remove_all(directory_, error);
  }
  PlayedTables(const PlayedTables&) = delete;
  PlayedTables& operator=(const PlayedTables&) = delete;

  bool Complete() const { return complete_; }
  std::string Directory() const { return directory_.string() + "/"; }

private:
  fs::path directory_;
  bool complete_ = false;
};

} // namespace

// itemPointers points into items, so items must not be resized after HandPopulationToEngine has
// handed those pointers on.
struct SeededWorld::Being {
  std::unique_ptr<Agent> agent;
  std::vector<ItemScores> items;
  std::vector<ItemScores*> itemPointers;
};

bool LoadSampleGame(const std::string& tablesDirectory, SoloModes solo) {
  // Static: the tables are copied on the first call from that call's directory, and later calls
  // reuse that copy whatever directory they pass.
  static const PlayedTables played(tablesDirectory);
  // Short-circuit order: the engine is pointed at the copy only when it is complete, and
  // InitActionLib runs only after the directory has been set.
  const bool loaded = played.Complete() && SetDefinitionsDirectory(played.Directory().c_str()) &&
                      InitActionLib(Succeed) == 1;
  // Cleared whether or not loading succeeded, once InitActionLib has read the tables.
  SetDefinitionsDirectory(nullptr);
  const int on = solo == SoloModes::kOn ? 1 : 0;
  SetSoloAssumptionMode(on);
  SetSoloActionMode(on);
  SetSuddenChangeUse(0);
  SetMaxFailures(3);
  SetHistoryUse(1);
  SetGoalItemAcquisitionID(1);
  SetRandomClock(kFixedClock);
  return loaded;
}

// The settings go back to the engine's defaults, for whatever runs next.
void UnloadSampleGame() {
  FreeLibLists();
  ResetRandomClock();
  SetSoloAssumptionMode(1);
  SetSoloActionMode(1);
}

std::vector<std::uint64_t> TurnDigests(unsigned short characters, std::uint64_t seed, int turns) {
  // A new world per call with ids from 1, so two calls with the same arguments on the same loaded
  // game give the same list.
  SeededWorld world(characters, seed);
  std::vector<std::uint64_t> digests;
  for (int turn = 0; turn < turns; ++turn) {
    world.ScanPhase();
    world.ActPhase();
    // The digest is taken after each act phase, so element k holds the state after turn k+1.
    digests.push_back(world.Digest());
  }
  return digests;
}

SeededWorld::SeededWorld(unsigned short characters, std::uint64_t seed) {
  SplitMix random(seed);
  // AutoNumber is a static counter on Agent, so it is reset before any Agent is made here.
  Agent::AutoNumber = 1;
  for (unsigned short i = 0; i < characters; ++i) {
    auto being = std::make_unique<Being>();
    being->agent = std::make_unique<Agent>();
    _Core core = DrawCore(random);
    being->agent->SetCore(core);
    // GetID is read after the agent is made, so the items carry the id the agent took from
    // AutoNumber.
    being->items = DrawItems(random, being->agent->GetID());
    beings_.push_back(std::move(being));
  }
  // Attitudes toward a tenth of the others, added in ascending id order as a
  // host that walks its population does.
  for (auto& being : beings_) {
    Agent& agent = *being->agent;
    for (auto& other : beings_) {
      // The self check short-circuits, so OneIn is drawn only for other beings and the draw
      // sequence follows the pair order.
      if (other == being || !random.OneIn(10)) continue;
      agent.SetAttitudeTo(other->agent->GetID(), Score(random, -90, 90), KVN_ATTITUDE_BOTH);
    }
  }
  // Called only once every being exists, so the pointer arrays cover the whole population.
  HandPopulationToEngine();
}

SeededWorld::~SeededWorld() { FreeDynamicTACAssumptionPopulation(); }

void SeededWorld::HandPopulationToEngine() {
  // Rebuilt from scratch, so it can run again after the agents are replaced; index k of every
  // array is the same being.
  agents_.clear();
  items_.clear();
  itemCounts_.clear();
  for (auto& being : beings_) {
    being->itemPointers.clear();
    for (ItemScores& item : being->items) being->itemPointers.push_back(&item);
    agents_.push_back(being->agent.get());
    // Stores itemPointers.data(), so no itemPointers vector may be resized until the next rebuild.
    items_.push_back(being->itemPointers.data());
    itemCounts_.push_back(static_cast<unsigned short>(being->itemPointers.size()));
  }
}

std::uint64_t SeededWorld::ScanPhase() {
  // The population is handed over again at the start of every scan, before any agent scans.
  SetDynamicTACAssumptionPopulation(agents_.data(), Count(), items_.data(), itemCounts_.data());
  std::uint64_t pairs = 0;
  for (std::size_t i = 0; i < agents_.size(); ++i) {
    Agent& looker = *agents_[i];
    if (looker.IsDead()) continue;
    // Each looker starts from its original core, so whatever the last act phase changed is dropped
    // unless UpdateOriginalCore kept it.
    looker.ResetFromOriginal();
    for (std::size_t j = 0; j < agents_.size(); ++j) {
      Agent& seen = *agents_[j];
      if (j == i || seen.IsDead()) continue;
      ++pairs;
      // A nonzero Scan result ends this looker's scan; the attempt that ended it is still counted,
      // so a looker that stops at its third target adds 3.
      if (looker.Scan(&seen, items_[j], itemCounts_[j], 0)) break;
    }
  }
  return pairs;
}

void SeededWorld::ActPhase() {
  for (Agent* agent : agents_) {
    if (agent->IsDead()) continue;
    const unsigned char result = agent->ExecuteNextAction(nullptr, agents_.data(), Count(),
                                                          items_.data(), itemCounts_.data());
    // Only executed and function-failed results copy the current core into the original; any other
    // result leaves the original for the next scan's reset.
    if (result == KVN_EXECUTED || result == KVN_FUNCTION_FAILED) agent->UpdateOriginalCore();
  }
}

std::vector<std::vector<unsigned char>> SeededWorld::SaveBlocks() {
  std::vector<std::vector<unsigned char>> blocks;
  // One buffer sized for the longest block is reused for every agent; each block keeps only the
  // length FillSaveBuffer returned.
  std::vector<unsigned char> buffer(kLongestBlock);
  for (Agent* agent : agents_) {
    const unsigned short length = agent->FillSaveBuffer(buffer.data());
    blocks.emplace_back(buffer.begin(), buffer.begin() + length);
  }
  return blocks;
}

void SeededWorld::ReplaceWithBlankAgents() {
  // The engine releases the old population before the agents it points to are destroyed.
  FreeDynamicTACAssumptionPopulation();
  for (auto& being : beings_) being->agent = std::make_unique<Agent>();
  HandPopulationToEngine();
}

void SeededWorld::RestoreBlocks(const std::vector<std::vector<unsigned char>>& blocks) {
  // Every agent finishes step 1 before any agent starts step 2, which is given the whole
  // population and its item arrays.
  RestoreFirstStep(blocks);
  RestoreSecondStep(blocks);
}

void SeededWorld::RestoreFirstStep(const std::vector<std::vector<unsigned char>>& blocks) {
  for (std::size_t i = 0; i < blocks.size() && i < agents_.size(); ++i)
    agents_[i]->RestoreFromBufferStep1(const_cast<unsigned char*>(blocks[i].data()),
                                       static_cast<unsigned short>(blocks[i].size()));
}

void SeededWorld::RestoreSecondStep(const std::vector<std::vector<unsigned char>>& blocks) {
  for (std::size_t i = 0; i < blocks.size() && i < agents_.size(); ++i)
    agents_[i]->RestoreFromBufferStep2(const_cast<unsigned char*>(blocks[i].data()),
                                       static_cast<unsigned short>(blocks[i].size()),
                                       agents_.data(), Count(), items_.data(), itemCounts_.data());
}

std::uint64_t SeededWorld::Digest() {
  // Starts from the FNV-1a 64-bit offset basis.
  std::uint64_t digest = 0xCBF29CE484222325ULL;
  for (const std::vector<unsigned char>& block : SaveBlocks()) {
    // The length is folded first, low byte then high, so two populations whose bytes run together
    // but split differently into blocks give different digests.
    Fold(digest, static_cast<unsigned char>(block.size()));
    Fold(digest, static_cast<unsigned char>(block.size() >> 8));
    for (unsigned char byte : block) Fold(digest, byte);
  }
  return digest;
}

} // namespace kvn::world
