// Makes the seed corpora of the fuzz targets from the sample game: its
// definition tables and document, and characters files of its worlds with
// the save blocks and cores of their characters.
//   kvn_fuzz_seeds CORPUS_FOLDER WORLD.kvn...
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/character.h"
#include "core/characters_file.h"
#include "core/front_end.h"
#include "core/world.h"
#include "dbformat/little_endian.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using kvn::fuzz::Bytes;

// The five table files, in the loading order the tables target reads. The seed without mind sets
// drops the last one.
constexpr const char* kTables[] = {"kvparam.db", "kvgoals.db", "kvact.db", "kvstr.db",
                                   "kvminds.db"};

// Reads the whole file. A file that cannot be opened reads as no bytes.
Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Creates the missing folders first, then writes the file and prints its path, so the run lists
// every seed it made.
void Write(const fs::path& path, const Bytes& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::printf("%s\n", path.c_str());
}

// The tables target's input: each table as its length and its bytes.
Bytes PackedTables(std::size_t count) {
  // Each table is prefixed by its length as 4 little-endian bytes. For example, tables of 100 and
  // 200 bytes pack into 4+100+4+200 = 308 bytes.
  Bytes packed;
  for (std::size_t i = 0; i < count; ++i) {
    const Bytes table = Read(fs::path(KVN_FUZZ_DEFINITIONS) / kTables[i]);
    const std::size_t at = packed.size();
    packed.resize(at + 4);
    kvn::le::WriteU32(packed.data() + at, static_cast<std::uint32_t>(table.size()));
    packed.insert(packed.end(), table.begin(), table.end());
  }
  return packed;
}

void WorldSeeds(const fs::path& corpus, const fs::path& world) {
  const std::string name = world.stem().string();
  kvtest::CharactersFile file;
  file.bytes = Read(world);
  // The raw file is written before it is parsed, so a world that fails to parse is still kept as a
  // characters_file seed.
  Write(corpus / "characters_file" / world.filename(), file.bytes);
  if (!kvtest::ParseCharactersFile(file)) return;
  kvtest::ReplaceWorld(file);
  int n = 0;
  // Each character's seeds are named after the file's stem and the character's place in the list,
  // counting from 0. For example, the third character of village.kvn gives village-2 under both
  // agent_block and core.
  for (_CharacterNode* node = kvtest::TheWorld().characters; node; node = node->next, ++n) {
    Character& c = node->character;
    const std::string seed = name + "-" + std::to_string(n);
    // Each buffer starts at 1 << 17 = 131072 bytes and is cut to the length the fill reports.
    // Agent::FillSaveBuffer is called by name, so the block written is the Agent's own block.
    Bytes block(1 << 17);
    block.resize(c.Agent::FillSaveBuffer(block.data()));
    Write(corpus / "agent_block" / seed, block);
    Bytes core(1 << 17);
    core.resize(BSFillSaveBuffer(c.GetCore(), core.data()));
    Write(corpus / "core" / seed, core);
  }
  // Clearing the world and its messages lets the next world file start from nothing.
  kvtest::ClearWorld();
  kvtest::ClearMessageList();
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kvn_fuzz_seeds CORPUS_FOLDER WORLD.kvn...\n");
    return 2;
  }
  // The sample game is loaded before any world is parsed or any character is saved.
  kvn::fuzz::UseSampleGame();
  const fs::path corpus(argv[1]);
  Write(corpus / "tables" / "sample", PackedTables(std::size(kTables)));
  // This seed stops after four tables, so the tables target sees the mind set table as missing.
  Write(corpus / "tables" / "sample-without-minds", PackedTables(std::size(kTables) - 1));
  Write(corpus / "kvdb_import" / "sample.json",
        Read(fs::path(KVN_SAMPLE_DIRECTORY) / "definitions.json"));
  for (int i = 2; i < argc; ++i) WorldSeeds(corpus, argv[i]);
  return 0;
}
