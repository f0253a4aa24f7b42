// The five definition tables loaded by InitActionLib. The input holds them
// in loading order (parameters, goals, actions, strategies, mind sets), each
// as a 32-bit little-endian length and its bytes; a table the input does not
// reach is missing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "dbformat/little_endian.h"
#include "dbformat/records.h"
#include "foundation/definition_lists.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using kvn::fuzz::Bytes;

constexpr const char* kTables[] = {kvn::db::ParamRecord::kFileName, kvn::db::GoalRecord::kFileName,
                                   kvn::db::ActionRecord::kFileName,
                                   kvn::db::StrategyRecord::kFileName,
                                   kvn::db::MindRecord::kFileName};

int NoAction(void*) { return 0; }

// The folder the tables are written to, removed when the process ends.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "kvn_fuzz_tables_XXXXXX").string();
    if (!mkdtemp(pattern.data())) kvn::fuzz::Broken("no temporary folder for the tables");
    std::atexit([] { fs::remove_all(Folder()); });
    return fs::path(pattern);
  }();
  return folder;
}

// Calling modules are loaded into the process: every one the input names
// becomes this program itself, which is referenced, never loaded.
void NameThisProgramAsEveryModule(Bytes& params) {
  using kvn::db::ParamRecord;
  static const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
  for (std::size_t at = 0; at + ParamRecord::kLength <= params.size(); at += ParamRecord::kLength) {
    if (params[at] != ParamRecord::kCallingModuleGroup) continue;
    kvn::db::WriteCString(self, params.data() + at + 3, 101);
  }
}

// What the loaded lists promise: strategies by ascending difficulty sum, and
// every reported index within the arrays of its rank.
bool StrategiesHoldTogether() {
  unsigned short sum = 0;
  for (const _StrategyDefNode* s = kvn::Definitions().strategies; s; s = s->next) {
    if (s->difficultySum < sum) return false;
    sum = s->difficultySum;
    for (unsigned short i = 0; i < s->actionCount; ++i) {
      const unsigned char first = s->reported1Index[i];
      const unsigned char second = s->reported2Index[i];
      if ((first != 255 && first >= s->reported1Count) ||
          (second != 255 && second >= s->reported2Count))
        return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kvn::fuzz::SilenceMessageBoxes();
  std::size_t at = 0;
  for (std::size_t t = 0; t < std::size(kTables); ++t) {
    const fs::path path = Folder() / kTables[t];
    fs::remove(path);
    if (size - at < 4) continue;
    const std::size_t length = std::min<std::size_t>(kvn::le::ReadU32(data + at), size - at - 4);
    Bytes bytes(data + at + 4, data + at + 4 + length);
    at += 4 + length;
    if (t == 0) NameThisProgramAsEveryModule(bytes);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  SetDefinitionsDirectory(Folder().string().c_str());
  if (InitActionLib(NoAction))
    kvn::fuzz::Require(StrategiesHoldTogether(), "the strategy list does not hold together");
  FreeLibLists();
  return 0;
}
