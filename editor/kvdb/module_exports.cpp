/*
 * Finds the file a calling module's name points to and lists what that file exports, by parsing
 * its bytes instead of loading it. ReadModuleExports checks the file's size, reads it whole and
 * checks the ELF identification bytes. DynamicSymbols then walks the section header table and, for
 * each dynamic symbol table, takes the exported names from the string table that its link field
 * names. Any offset or size that falls outside the file gives nothing at all, never a partial
 * list.
 */
#include "module_exports.h"

#include <elf.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "dbformat/little_endian.h"
#include "dbformat/table_file.h"

namespace kvn::kvdb {
namespace {

namespace fs = std::filesystem;

// Larger files are no module a game ships.
constexpr std::uintmax_t kLargestModule = std::uintmax_t{1} << 30;

// Offsets in the ELF64 file header, a section header and a symbol.
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kSectionTableAt = 0x28;
constexpr std::size_t kSectionEntrySizeAt = 0x3A;
constexpr std::size_t kSectionCountAt = 0x3C;
constexpr std::size_t kSectionTypeAt = 0x04;
constexpr std::size_t kSectionOffsetAt = 0x18;
constexpr std::size_t kSectionSizeAt = 0x20;
constexpr std::size_t kSectionLinkAt = 0x28;
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kSymbolNameAt = 0;
constexpr std::size_t kSymbolInfoAt = 4;
constexpr std::size_t kSymbolOtherAt = 5;
constexpr std::size_t kSymbolSectionAt = 6;
constexpr std::size_t kSymbolSize = 24;

struct Span {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// Compares the size with the room left after the offset instead of adding them, so huge values
// cannot wrap; a 100-byte file accepts (90, 10) but rejects (90, 11) and (101, 0).
bool Within(const std::vector<unsigned char>& file, std::uint64_t offset, std::uint64_t size) {
  return offset <= file.size() && size <= file.size() - offset;
}

// The 64-byte minimum keeps the fixed-offset header reads in DynamicSymbols inside the file, and
// every later offset assumes this 64-bit little-endian layout.
bool IsElf64LittleEndian(const std::vector<unsigned char>& file) {
  return file.size() >= kHeaderSize && file[EI_MAG0] == ELFMAG0 && file[EI_MAG1] == ELFMAG1 &&
         file[EI_MAG2] == ELFMAG2 && file[EI_MAG3] == ELFMAG3 && file[EI_CLASS] == ELFCLASS64 &&
         file[EI_DATA] == ELFDATA2LSB;
}

// What the dynamic loader can find by name: defined, global or weak, and
// visible from outside.
bool IsExported(const unsigned char* symbol) {
  const unsigned char binding = ELF64_ST_BIND(symbol[kSymbolInfoAt]);
  const unsigned char visibility = ELF64_ST_VISIBILITY(symbol[kSymbolOtherAt]);
  // Section index SHN_UNDEF marks a symbol the file only imports; hidden and internal symbols are
  // also left out.
  return le::ReadU16(symbol + kSymbolSectionAt) != SHN_UNDEF &&
         (binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE) &&
         (visibility == STV_DEFAULT || visibility == STV_PROTECTED);
}

// Collects names from every SHT_DYNSYM section; a file without one gives an empty set rather than
// nothing, so it still counts as a module.
std::optional<std::set<std::string>> DynamicSymbols(const std::vector<unsigned char>& file) {
  const std::uint64_t table = le::ReadU64(file.data() + kSectionTableAt);
  const std::uint16_t entrySize = le::ReadU16(file.data() + kSectionEntrySizeAt);
  const std::uint16_t count = le::ReadU16(file.data() + kSectionCountAt);
  // An entry size below 64 would let the section reads run past an entry; the product is taken in
  // 64 bits, so it cannot overflow.
  if (entrySize < kSectionHeaderSize || !Within(file, table, std::uint64_t{entrySize} * count))
    return std::nullopt;
  auto section = [&](std::uint32_t index) {
    return file.data() + table + std::uint64_t{entrySize} * index;
  };
  std::set<std::string> names;
  for (std::uint16_t i = 0; i < count; ++i) {
    const unsigned char* header = section(i);
    if (le::ReadU32(header + kSectionTypeAt) != SHT_DYNSYM) continue;
    const Span symbols{le::ReadU64(header + kSectionOffsetAt),
                       le::ReadU64(header + kSectionSizeAt)};
    const std::uint32_t link = le::ReadU32(header + kSectionLinkAt);
    if (link >= count || !Within(file, symbols.offset, symbols.size)) return std::nullopt;
    const Span strings{le::ReadU64(section(link) + kSectionOffsetAt),
                       le::ReadU64(section(link) + kSectionSizeAt)};
    if (!Within(file, strings.offset, strings.size)) return std::nullopt;
    const char* text = reinterpret_cast<const char*>(file.data() + strings.offset);
    // A partial trailing entry is never read: a 60-byte table yields the symbols at offsets 0 and
    // 24 only.
    for (std::uint64_t at = 0; at + kSymbolSize <= symbols.size; at += kSymbolSize) {
      const unsigned char* symbol = file.data() + symbols.offset + at;
      if (!IsExported(symbol)) continue;
      const std::uint32_t name = le::ReadU32(symbol + kSymbolNameAt);
      // The name must start inside the string table and reach a zero before the table ends;
      // otherwise the whole file is refused.
      if (name >= strings.size) return std::nullopt;
      const char* end = std::find(text + name, text + strings.size, '\0');
      if (end == text + strings.size) return std::nullopt;
      names.emplace(text + name, end);
    }
  }
  return names;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

} // namespace

// Candidates are tried in order and the first regular file wins. With folder "data", "mods/ai.so"
// tries mods/ai.so and then data/mods/ai.so; "AI.EXE" tries data/AI.EXE and then data/AI.
std::optional<std::string> FindModuleFile(const std::string& folder, const std::string& name) {
  if (name.empty()) return std::nullopt;
  const fs::path given(name);
  std::vector<fs::path> candidates;
  if (given.has_parent_path()) {
    candidates.push_back(given);
    if (given.is_relative()) candidates.push_back(fs::path(folder) / given);
  } else {
    candidates.push_back(fs::path(folder) / given);
    std::string stem = name;
    if (stem.size() > 4) {
      std::string suffix = stem.substr(stem.size() - 4);
      std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                     [](unsigned char c) { return static_cast<char>(c | 0x20); });
      if (suffix == ".exe") candidates.push_back(fs::path(folder) / stem.erase(stem.size() - 4));
    }
  }
  for (const fs::path& candidate : candidates)
    if (IsFile(candidate)) return candidate.string();
  return std::nullopt;
}

std::optional<std::set<std::string>> ReadModuleExports(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  // The size comes from file metadata, so a file over 2^30 bytes is refused without being read; a
  // missing or unreadable file also gives nothing.
  if (error || size > kLargestModule) return std::nullopt;
  const std::optional<std::vector<unsigned char>> file = db::ReadFileBytes(path);
  if (!file || !IsElf64LittleEndian(*file)) return std::nullopt;
  return DynamicSymbols(*file);
}

} // namespace kvn::kvdb
