// A document imported by kvdb, exported, and imported again: the tables come
// back byte for byte, and exporting them gives the same document.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "definition_set.h"
#include "fuzz_support.h"
#include "json_document.h"
#include "json_export.h"
#include "json_import.h"

namespace {

using kvn::kvdb::ImportedTable;
using nlohmann::ordered_json;

// Two lists match when they have the same count and each table's bytes equal those of the table at
// the same index. Nothing but the bytes is compared.
bool SameBytes(const std::vector<ImportedTable>& a, const std::vector<ImportedTable>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].bytes != b[i].bytes) return false;
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> errors;
  std::optional<ordered_json> document;
  // Input that is not JSON throws parse_error and is skipped. A parse that fails without throwing
  // leaves document empty and is skipped as well.
  try {
    document = kvn::kvdb::ParseDocument(std::vector<unsigned char>(data, data + size), errors);
  } catch (const nlohmann::json::parse_error&) {
    return 0;
  }
  if (!document) return 0;
  const std::vector<ImportedTable> tables = kvn::kvdb::ImportDefinitions(*document, errors);
  // Only a document that imports with no error at all goes through the round trip. Because errors
  // is then empty, any entry found after the second import comes from that import.
  if (!errors.empty()) return 0;

  const ordered_json exported = kvn::kvdb::ExportDefinitions(kvn::kvdb::ImportedSet(tables));
  const std::vector<ImportedTable> again = kvn::kvdb::ImportDefinitions(exported, errors);
  kvn::fuzz::Require(errors.empty(), "an exported document does not import");
  kvn::fuzz::Require(SameBytes(again, tables), "export and import do not give the same tables");
  // The third check compares whole ordered_json documents, so the order of keys counts as well as
  // their values.
  kvn::fuzz::Require(kvn::kvdb::ExportDefinitions(kvn::kvdb::ImportedSet(again)) == exported,
                     "the same tables export as another document");
  return 0;
}
