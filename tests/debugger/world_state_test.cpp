// What the characters file keeps after its records: files written before it
// did load as they always have, and what the engine searches between scans
// comes back as it was handed over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "agents/tac_population.h"
#include "core/characters_file.h"
#include "core/engine_session.h"
#include "core/main_commands.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const fs::path kSample = KVN_SAMPLE_DIRECTORY;
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

Bytes ReadFile(const fs::path& path) {
  CharactersFile file;
  EXPECT_EQ(ReadCharactersFile(path.string(), file), FileOutcome::kDone) << path;
  return file.bytes;
}

// The count and the records, without what may follow them.
Bytes Records(Bytes file) {
  const std::optional<CharactersFileLayout> layout = SplitCharactersFile(file);
  if (layout && layout->worldStateAt) file.resize(*layout->worldStateAt);
  return file;
}

// Every character as a save writes its record now, its attitudes apart in
// key order (a tree restored from the record takes another shape), and the
// sheets the load printed.
struct LoadedWorld {
  std::vector<Bytes> records;
  std::vector<std::string> attitudes;
  std::vector<std::string> lines;
};

LoadedWorld Load(const fs::path& file) {
  ClearMessageList();
  EXPECT_EQ(OpenCharacters(file.string()), FileOutcome::kDone) << file;
  LoadedWorld world{{}, {}, MessageList()};
  for (_CharacterNode* node = TheWorld().characters; node; node = node->next) {
    Character& c = node->character;
    std::string attitudes(GetAttitudes2StringSize(c.core.attitudes), '\0');
    Attitudes2StringN(c.core.attitudes, attitudes.data(), attitudes.size());
    world.attitudes.push_back(attitudes);
    _Attitude* tree = c.core.attitudes;
    c.core.attitudes = nullptr;
    Bytes record(c.GetSaveBufferSize());
    record.resize(c.FillSaveBuffer(record.data()));
    c.core.attitudes = tree;
    world.records.push_back(record);
  }
  return world;
}

class WorldState : public DebuggerTest {};

// The sample worlds as they were kept before the world's state followed the
// records, and as their scripts make them now: the records are the same
// bytes, and the characters load the same, sheet for sheet; the older files
// give no gangs, no history and the counter at 0.
TEST_F(WorldState, FilesWrittenBeforeItLoadAsTheyAlwaysHave) {
  SetDefinitionsDirectory(SampleGame(kThisProgram).Write().c_str());
  ASSERT_TRUE(StartEngine());
  for (const std::string world : {"village", "market"}) {
    SCOPED_TRACE(world);
    const fs::path older = kFixtures / (world + "-records-only.kvn");
    const fs::path now = kSample / (world + ".kvn");
    EXPECT_EQ(Records(ReadFile(older)), ReadFile(older));
    EXPECT_EQ(Records(ReadFile(now)), ReadFile(older));

    const LoadedWorld fromOlder = Load(older);
    EXPECT_EQ(TheWorld().groups, nullptr);
    EXPECT_EQ(GetHistoryAddress()->logCount, 0);
    EXPECT_EQ(TheWorld().eventCounter, 0);
    EXPECT_EQ(fromOlder.lines.back(), "(Events counter reset to 0)");
    const LoadedWorld fromNow = Load(now);
    ASSERT_FALSE(fromOlder.records.empty());
    EXPECT_EQ(fromOlder.records, fromNow.records);
    EXPECT_EQ(fromOlder.attitudes, fromNow.attitudes);
    EXPECT_EQ(fromOlder.lines, fromNow.lines);
  }
}

// Until the next scan the engine aims steps among the items it was handed,
// even one that has changed hands since: so does a loaded world.
TEST_F(WorldState, TheEngineSearchesTheItemsItWasHandedUntilTheNextScan) {
  ASSERT_EQ(LoadTestGame(), 1);
  Character& ann = AddCharacter("Ann");
  AddCharacter("Bob");
  InventoryItem* ring = AddItem(ann, "ring");
  HandPopulationToEngine();
  ASSERT_TRUE(UnlinkItem(ann, ring));
  CharacterAt(1)->AddItem(ring);
  const fs::path file = fs::temp_directory_path() / ("kvtest_handed_" + std::to_string(getpid()));
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);

  ClearWorld();
  ASSERT_EQ(OpenCharacters(file.string() + ".kvn"), FileOutcome::kDone);
  fs::remove(file.string() + ".kvn");
  const kvn::TacPopulation& searched = kvn::TacAssumptionPopulation();
  ASSERT_EQ(searched.count, 2);
  EXPECT_EQ(searched.beings[0], CharacterAt(0));
  ASSERT_EQ(searched.itemCounts[0], 1);
  EXPECT_EQ(searched.items[0][0], &CharacterAt(1)->inventory->scores);
  EXPECT_EQ(searched.itemCounts[1], 0);
}

} // namespace
} // namespace kvtest::test
