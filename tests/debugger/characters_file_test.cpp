#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "agents/plan_adoption.h"
#include "core/characters_file.h"
#include "core/main_commands.h"
#include "core/settings.h"
#include "core/turn.h"
#include "core/world.h"
#include "dbformat/little_endian.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;
using Lines = std::vector<std::string>;

// The engine's message boxes, answered OK.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordBox(const char*, const char* text, int, int) {
  Boxes().push_back(text);
  return KVN_IDOK;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

InventoryItem* ItemOf(ItemScores* scores) {
  if (!scores) return nullptr;
  for (int i = 0; i < CharacterCount(); ++i)
    if (InventoryItem* item = CharacterAt(i)->GetItem(scores)) return item;
  return nullptr;
}

// What a saved world must give back: everything but the addresses.
struct CharacterState {
  std::string name;
  unsigned short id = 0;
  _Core core{};
  double cash = 0;
  int conscious = 0;
  int userControlled = 0;
  std::vector<std::string> items; // description, price, type and value
  signed char attitudeToFirst = 0;
  unsigned short plan = 0;
  unsigned short planAction = 0;
  unsigned short planObjective = 0;
  std::string planItem;
  unsigned char planImportance = 0;

  static CharacterState Of(Character& c) {
    CharacterState s;
    s.name = c.name;
    s.id = c.GetID();
    s.core = c.GetCore();
    s.cash = c.cash;
    s.conscious = c.conscious;
    s.userControlled = c.userControlled;
    for (InventoryItem* item = c.inventory; item; item = item->next)
      s.items.push_back(std::string(item->description) + "/" + std::to_string(item->price) + "/" +
                        std::to_string(item->type) + "/" + std::to_string(item->scores.wealth));
    s.attitudeToFirst = c.AttitudeTo(CharacterAt(0)->GetID());
    if (_ActionNode* next = c.GetNextAction()) {
      s.plan = c.Strategy::GetID();
      if (InventoryItem* item = ItemOf(c.Strategy::GetObjItem())) s.planItem = item->description;
      s.planAction = next->action.GetID();
      s.planObjective = next->action.GetObjective() ? next->action.GetObjective()->id : 0;
      s.planImportance = c.GetImportance();
    }
    return s;
  }
};

void ExpectSame(const CharacterState& a, const CharacterState& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.core.meanness, b.core.meanness) << a.name;
  EXPECT_EQ(a.core.seemedMeanness, b.core.seemedMeanness) << a.name;
  EXPECT_EQ(a.core.intelligence, b.core.intelligence) << a.name;
  EXPECT_EQ(a.core.courage, b.core.courage) << a.name;
  EXPECT_EQ(a.core.wickedness, b.core.wickedness) << a.name;
  EXPECT_EQ(a.core.anarchy, b.core.anarchy) << a.name;
  EXPECT_EQ(a.core.wealth, b.core.wealth) << a.name;
  EXPECT_EQ(a.core.dead, b.core.dead) << a.name;
  EXPECT_EQ(a.cash, b.cash) << a.name;
  EXPECT_EQ(a.conscious, b.conscious) << a.name;
  EXPECT_EQ(a.userControlled, b.userControlled) << a.name;
  EXPECT_EQ(a.items, b.items) << a.name;
  EXPECT_EQ(a.attitudeToFirst, b.attitudeToFirst) << a.name;
  EXPECT_EQ(a.plan, b.plan) << a.name;
  EXPECT_EQ(a.planItem, b.planItem) << a.name;
  EXPECT_EQ(a.planAction, b.planAction) << a.name;
  EXPECT_EQ(a.planObjective, b.planObjective) << a.name;
  EXPECT_EQ(a.planImportance, b.planImportance) << a.name;
}

class CharactersFileTest : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    ASSERT_EQ(LoadTestGame(), 1);
    previousBox = SetMessageBoxHandler(RecordBox);
    autoNumber = Agent::AutoNumber;
    Boxes().clear();
    dir = fs::temp_directory_path() / ("kvtest_files_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    SetMessageBoxHandler(previousBox);
    Agent::AutoNumber = autoNumber;
    fs::remove_all(dir);
    DebuggerTest::TearDown();
  }

  // Ann is rich and user-controlled with more possessions than a record of
  // 1000 bytes holds, Bob is knocked down, dislikes Ann and plans to tease
  // her, Cid is dead.
  void MakeWorld() {
    Character& ann = AddCharacter("Ann", 30);
    ann.userControlled = 1;
    SetMoneyItem(&ann.inventory, 1000, false);
    for (int i = 0; i < 15; ++i) {
      InventoryItem* item =
          AddItem(ann, ("trinket " + std::to_string(i)).c_str(), static_cast<signed char>(i));
      item->price = static_cast<unsigned short>(100 + i);
      item->type = static_cast<unsigned char>(i % 5);
    }
    ann.EnumInventory();
    Character& bob = AddCharacter("Bob", 12);
    bob.conscious = 0;
    bob.SetAttitudeTo(ann.GetID(), -40, 2);
    // A plan restores against its definition: Bob is after Ann's third trinket.
    Strategy* plan = CreateStrategy(nullptr, 1);
    ASSERT_NE(plan, nullptr);
    InventoryItem* trinket = ann.GetItem(static_cast<unsigned short>(4));
    plan->SetObjective(ann.GetCoreAddress());
    plan->SetObjItem(&trinket->scores);
    plan->UpdateNextActionTargets(bob.GetCoreAddress(), ann.GetCoreAddress(), &trinket->scores);
    kvn::TakeOverPlan(bob, plan);
    Character& cid = AddCharacter("Cid");
    cid.Die();
    ClearMessageList();
    TakeLines();
  }

  std::vector<CharacterState> Snapshot() {
    std::vector<CharacterState> states;
    for (int i = 0; i < CharacterCount(); ++i)
      states.push_back(CharacterState::Of(*CharacterAt(i)));
    return states;
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int i = 0; i < CharacterCount(); ++i) names.push_back(CharacterAt(i)->name);
    return names;
  }

  Bytes SavedWorld() {
    std::string tooLong;
    std::optional<Bytes> image = CharactersFileImage(tooLong);
    return image ? *image : Bytes{};
  }

  // The file as it was written before the world's state followed the records.
  static Bytes RecordsOnly(Bytes file) {
    const std::optional<CharactersFileLayout> layout = SplitCharactersFile(file);
    if (layout && layout->worldStateAt) file.resize(*layout->worldStateAt);
    return file;
  }

  KvnMessageBoxFn previousBox = nullptr;
  unsigned short autoNumber = 0;
  fs::path dir;
};

TEST_F(CharactersFileTest, SaveThenLoadGivesTheSameWorld) {
  MakeWorld();
  const std::vector<CharacterState> before = Snapshot();
  ASSERT_EQ(before[1].planItem, "trinket 2");
  const fs::path file = dir / "world.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);

  const Bytes bytes = ReadBytes(file);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(kvn::le::ReadU32(bytes.data()), 3u);
  EXPECT_GT(kvn::le::ReadU32(bytes.data() + 4), 1000u); // Ann's record

  ClearWorld();
  AddCharacter("Zed");
  TheWorld().eventCounter = 9;
  TheWorld().rescan = false;
  ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
  ASSERT_EQ(CharacterCount(), 3);
  const std::vector<CharacterState> after = Snapshot();
  for (std::size_t i = 0; i < before.size(); ++i) ExpectSame(before[i], after[i]);
  EXPECT_EQ(TheWorld().eventCounter, 0);
  EXPECT_TRUE(TheWorld().rescan) << "the world was saved before its first turn";
  EXPECT_TRUE(Boxes().empty());

  // One sheet per character in file order, each with its inventory listing.
  const Lines& lines = MessageList();
  std::vector<std::string> sheets;
  for (const std::string& line : lines)
    if (line == "** Ann" || line == "** Bob" || line == "** Cid" ||
        line.find("inventory") != std::string::npos)
      sheets.push_back(line);
  EXPECT_EQ(sheets, (Lines{"** Ann", "** Ann's inventory", "** Bob", "** Bob's inventory", "** Cid",
                           "** Cid's inventory"}));
  EXPECT_EQ(lines.back(), "(Events counter reset to 0)");

  // Saved again, the world gives the same file.
  EXPECT_EQ(SavedWorld(), bytes);
}

// The cash is the character's own, whatever the money item's 8-bit wealth
// points say; a description may hold the marker that ends the items; two
// money items stay two. Loading changes none of it, and neither does the
// printout of the loaded sheets.
TEST_F(CharactersFileTest, ALoadGivesBackExactlyWhatTheFileHolds) {
  struct Case {
    const char* name;
    double cash;
    std::vector<const char*> items;
  } cases[] = {
      {"Ann", 250, {}},
      {"Bob", 2000, {"sword"}},
      {"Cid", 1902, {"INVENTORY of INVENDORS", "box"}},
      {"Dee", 10, {"money", "ring"}},
  };
  for (const Case& c : cases) {
    Character& character = AddCharacter(c.name);
    character.cash = c.cash;
    SetMoneyItem(&character.inventory, c.cash, false);
    for (const char* item : c.items) AddItem(character, item);
    for (InventoryItem* item = character.inventory; item; item = item->next)
      item->scores.ownerId = character.GetID();
  }
  const std::vector<CharacterState> before = Snapshot();
  const fs::path file = dir / "world.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);
  const Bytes bytes = ReadBytes(file);

  ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
  const std::vector<CharacterState> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) ExpectSame(before[i], after[i]);
  const Lines& lines = MessageList();
  for (const char* cash :
       {"** Cash:         250.00", "** Cash:         2000.00", "** Cash:         1902.00"}) {
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [cash](const std::string& line) { return line.starts_with(cash); }),
              lines.end())
        << cash;
  }
  EXPECT_EQ(SavedWorld(), bytes);
}

// Attitude trees shaped as chains, as long as records allow, rebuild in
// their own shape without a walk down the chain for every attitude: a file
// of them loads in seconds, where walking took minutes (CTest gives up on
// this program's tests after one).
TEST_F(CharactersFileTest, ChainsOfAttitudesLoadWhole) {
  constexpr unsigned kMostAttitudes = (kLongestCharacterRecord - 49 - 104) / 4;
  constexpr int kCharacters = 128;
  for (int i = 0; i < kCharacters; ++i) {
    _Attitude* chain = nullptr;
    _Attitude** link = &chain;
    for (unsigned key = 1; key <= kMostAttitudes; ++key) {
      *link = new _Attitude{static_cast<unsigned short>(key),
                            static_cast<signed char>(key % 199 - 99), 5, nullptr, nullptr};
      link = &(*link)->higher;
    }
    AddCharacter(("C" + std::to_string(i)).c_str()).SetAttitudesRoot(chain, 0);
  }
  const Bytes bytes = SavedWorld();
  ASSERT_GT(kvn::le::ReadU32(bytes.data() + 4) + 4,
            kLongestCharacterRecord); // full to the last attitude
  WriteBytes(dir / "chains.kvn", bytes);
  ASSERT_EQ(OpenCharacters((dir / "chains.kvn").string()), FileOutcome::kDone);
  ASSERT_EQ(CharacterCount(), kCharacters);
  for (int i = 0; i < kCharacters; ++i) {
    Character& c = *CharacterAt(i);
    for (unsigned key : {1u, 2u, kMostAttitudes / 2, kMostAttitudes})
      EXPECT_EQ(c.AttitudeTo(static_cast<unsigned short>(key)), 5) << key;
    EXPECT_EQ(GetAttitude(static_cast<unsigned short>(kMostAttitudes), c.core.attitudes, 0),
              static_cast<signed char>(kMostAttitudes % 199 - 99));
  }
}

TEST_F(CharactersFileTest, CharactersMadeAfterALoadGetIdsOfTheirOwn) {
  MakeWorld();
  const fs::path file = dir / "world.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);
  ClearWorld();
  Agent::AutoNumber = 0; // as in a program just started
  ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
  Character& newcomer = AddCharacter("New");
  for (int i = 0; i < 3; ++i) EXPECT_NE(CharacterAt(i)->GetID(), newcomer.GetID());
}

TEST_F(CharactersFileTest, AnEmptyWorldIsFourBytesHoldingZero) {
  const fs::path file = dir / "empty.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);
  EXPECT_EQ(ReadBytes(file), (Bytes{0, 0, 0, 0}));

  MakeWorld();
  PrintLine("old line");
  ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
  EXPECT_EQ(CharacterCount(), 0);
  EXPECT_EQ(MessageList(), Lines{"(Events counter reset to 0)"});
}

TEST_F(CharactersFileTest, ClearOnLoadSettingDecidesWhetherTheMessageListIsEmptied) {
  const fs::path file = dir / "empty.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);
  for (bool clear : {true, false}) {
    ClearMessageList();
    PrintLine("old line");
    Settings().clearOnLoad = clear;
    ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
    EXPECT_EQ(MessageList().front() == "old line", !clear);
  }
}

// A world saved in the middle of a game goes on at the event it was saved at.
TEST_F(CharactersFileTest, AWorldGoesOnAtTheEventItWasSavedAt) {
  MakeWorld();
  TheWorld().eventCounter = 7;
  TheWorld().rescan = false;
  const fs::path file = dir / "world.kvn";
  ASSERT_EQ(SaveCharacters(file.string()), FileOutcome::kDone);
  ClearWorld();
  ASSERT_EQ(OpenCharacters(file.string()), FileOutcome::kDone);
  EXPECT_EQ(TheWorld().eventCounter, 7);
  EXPECT_FALSE(TheWorld().rescan);
  EXPECT_EQ(MessageList().back(), "(Events counter restored to 7)");
}

// Files written before the world's state followed the records hold
// nothing but the chain: records past the count load as they always did.
TEST_F(CharactersFileTest, RecordsPastTheCountOfAFileWithoutTheWorldStateLoad) {
  MakeWorld();
  Bytes bytes = RecordsOnly(SavedWorld());
  kvn::le::WriteU32(bytes.data(), 2);
  WriteBytes(dir / "two.kvn", bytes);
  ClearWorld();
  ASSERT_EQ(OpenCharacters((dir / "two.kvn").string()), FileOutcome::kDone);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  EXPECT_EQ(MessageList().back(), "(Events counter reset to 0)");
}

TEST_F(CharactersFileTest, ExtensionsAreAddedOnlyToPathsWithoutADot) {
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  } cases[] = {
      {"world", ".kvn", "world.kvn"},
      {"saves/world", ".kvn", "saves/world.kvn"},
      {"saves.old/world", ".kvn", "saves.old/world"},
      {"world.sav", ".kvn", "world.sav"},
      {"./world", ".kvn", "./world"},
      {"screen", ".log", "screen.log"},
  };
  for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.expected);

  MakeWorld();
  ASSERT_EQ(SaveCharacters((dir / "world").string()), FileOutcome::kDone);
  EXPECT_TRUE(fs::exists(dir / "world.kvn"));
  fs::create_directories(dir / "v1.2");
  ASSERT_EQ(SaveCharacters((dir / "v1.2" / "world").string()), FileOutcome::kDone);
  EXPECT_TRUE(fs::exists(dir / "v1.2" / "world"));
}

TEST_F(CharactersFileTest, TheScreenLogEndsEveryLineWithCarriageReturnAndLineFeed) {
  PrintLine("first");
  PrintLine("");
  PrintLine("third");
  ASSERT_EQ(SaveScreenOutput((dir / "screen").string()), FileOutcome::kDone);
  const Bytes text = ReadBytes(dir / "screen.log");
  EXPECT_EQ(std::string(text.begin(), text.end()), "first\r\n\r\nthird\r\n");
}

// Every file that cannot be loaded leaves the world, and the message list,
// as they were.
TEST_F(CharactersFileTest, FilesThatCannotBeLoadedChangeNothing) {
  MakeWorld();
  const Bytes good = SavedWorld();
  const std::uint32_t annLength = kvn::le::ReadU32(good.data() + 4);
  auto withLength = [&good](std::uint32_t length) {
    Bytes bytes = good;
    kvn::le::WriteU32(bytes.data() + 4, length);
    return bytes;
  };
  std::mt19937 generator(7);
  auto random = [&generator](std::size_t size) {
    Bytes bytes(size);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
    return bytes;
  };
  Bytes shortRecord(4 + 4 + 48, 0);
  kvn::le::WriteU32(shortRecord.data() + 4, 48);
  Bytes hugeRecord(4 + 4 + 70000, 0);
  kvn::le::WriteU32(hugeRecord.data() + 4, 70000);
  Bytes countAbove = good;
  kvn::le::WriteU32(countAbove.data(), 5);
  const std::size_t stateAt = RecordsOnly(good).size();
  // The section's tag and version, then its first part's tag and length.
  auto sectionWith = [&good, stateAt](std::size_t offset, unsigned char value) {
    Bytes bytes = good;
    bytes[stateAt + offset] = value;
    return bytes;
  };
  const auto agentsPart =
      std::search(good.begin(), good.end(), std::begin("AGNT"), std::end("AGNT") - 1) -
      good.begin();
  Bytes refusedAgent = good;
  // The last letter of the first agent state's tag, after the part's tag and
  // length, the number of states and the first state's length.
  refusedAgent[static_cast<std::size_t>(agentsPart) + 4 + 4 + 4 + 4 + 3] = 'X';

  const std::string corrupted = "Corrupted file!";
  struct Case {
    const char* what;
    Bytes bytes;
    std::string box; // empty: nothing is shown
  } cases[] = {
      {"empty", {}, corrupted},
      {"no count", {0, 0, 0}, corrupted},
      {"cut in a record", Bytes(good.begin(), good.end() - 10), corrupted},
      {"cut in a length", Bytes(good.begin(), good.begin() + 4 + 4 + annLength + 2), corrupted},
      {"length past the end", withLength(static_cast<std::uint32_t>(good.size())), corrupted},
      {"length beyond 16 bits", withLength(0x10000 + annLength), corrupted},
      {"record shorter than its fixed fields", shortRecord, corrupted},
      {"record of 70000 bytes", hugeRecord, corrupted},
      {"random bytes", random(3000), corrupted},
      {"random bytes, short", random(9), corrupted},
      {"a count of 3 and no records", Bytes(good.begin(), good.begin() + 4), corrupted},
      {"a count of 5 over 3 records", countAbove, corrupted},
      {"the world's state cut short", Bytes(good.begin(), good.end() - 1), corrupted},
      {"the world's state of a later version", sectionWith(4, 2), corrupted},
      {"a part running past the end", sectionWith(13, 0xFF), corrupted},
      {"an agent state the engine refuses", refusedAgent, corrupted},
  };
  const std::vector<CharacterState> before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "bad.kvn";
    WriteBytes(file, c.bytes);
    Boxes().clear();
    PrintLine("before");
    EXPECT_EQ(OpenCharacters(file.string()), FileOutcome::kReported);
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
    EXPECT_EQ(MessageList().back(), "before");
    const std::vector<CharacterState> after = Snapshot();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) ExpectSame(before[i], after[i]);
  }

  // A file that cannot be opened changes nothing and shows nothing; one that
  // cannot be read (a folder) shows the system's reason; one larger than any
  // world is corrupted without being read.
  Boxes().clear();
  EXPECT_EQ(OpenCharacters((dir / "missing.kvn").string()), FileOutcome::kNotOpened);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(OpenCharacters(dir.string()), FileOutcome::kReported);
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::strerror(EISDIR)});
  Boxes().clear();
  fs::resize_file(dir / "bad.kvn", kLargestCharactersFile + 1);
  EXPECT_EQ(OpenCharacters((dir / "bad.kvn").string()), FileOutcome::kReported);
  EXPECT_EQ(Boxes(), std::vector<std::string>{corrupted});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
}

// Records of random content in a sound chain are loaded, and the world they
// make runs, without reading outside them, whatever they hold.
TEST_F(CharactersFileTest, RandomRecordsInASoundChainLoadSafely) {
  std::mt19937 generator(11);
  SetRandomClock(1);
  for (int round = 0; round < 20; ++round) {
    Bytes bytes(4, 0);
    for (int record = 0; record < 3; ++record) {
      const std::size_t length = 49 + generator() % 1500;
      const std::size_t at = bytes.size();
      bytes.resize(at + 4 + length);
      kvn::le::WriteU32(bytes.data() + at, static_cast<std::uint32_t>(length));
      for (std::size_t i = 0; i < length; ++i)
        bytes[at + 4 + i] = static_cast<unsigned char>(generator());
      // Some records carry the markers, so that the agent's part is read too.
      if (round % 2 == 0) std::memcpy(&bytes[at + 4 + 43], "INVEND", 6);
      if (round % 4 == 0 && length > 160) std::memcpy(&bytes[at + 4 + 49 + 100], "AEND", 4);
    }
    WriteBytes(dir / "noise.kvn", bytes);
    EXPECT_EQ(OpenCharacters((dir / "noise.kvn").string()), FileOutcome::kDone);
    EXPECT_EQ(CharacterCount(), 3);
    RunTurn();
    RunTurn();
  }
}

TEST_F(CharactersFileTest, AFailedSaveLeavesThePreviousFile) {
  MakeWorld();
  const fs::path file = dir / "world.kvn";
  WriteBytes(file, {1, 2, 3});

  // Cannot be created: nothing is written, nothing is shown.
  EXPECT_EQ(SaveCharacters((dir / "no" / "such.kvn").string()), FileOutcome::kNotOpened);
  EXPECT_TRUE(Boxes().empty());

  // The write fails half-way (the file size limit is hit): the system's
  // reason is shown and the previous file stays.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  const FileOutcome outcome = SaveCharacters(file.string());
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_EQ(outcome, FileOutcome::kReported);
  EXPECT_EQ(Boxes(), std::vector<std::string>{std::strerror(EFBIG)});
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A character whose record would not fit its 16-bit length is not saved.
  Character& hoarder = AddCharacter("Hoarder");
  for (int i = 0; i < 745; ++i) AddItem(hoarder, "pebble");
  EXPECT_EQ(SaveCharacters(file.string()), FileOutcome::kReported);
  ASSERT_EQ(ui.notices.size(), 1u);
  EXPECT_EQ(ui.notices[0].first,
            "Hoarder cannot be saved: the character's record needs more than 65535 bytes. "
            "Nothing was written.");
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
}

} // namespace
} // namespace kvtest::test
