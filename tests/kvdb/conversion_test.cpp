/*
 * Runs kvdb's export and import subcommands in-process on the temporary source_ and target_
 * folders that KvdbTest creates. Each test writes CleanSample, sometimes altered, into source_ and
 * exports it to JSON. It may then edit the document or the table bytes before importing into
 * target_. Checks cover file bytes, folder entries, exit status and the text on standard error.
 * Status 0 is success, 1 a rejected document, and 2 bad usage, a missing folder or a failed write.
 * Rejection tests also require target_ to be empty or unchanged, so import has to validate the
 * whole document before it writes any table.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>

#include "kvdb_test_support.h"

namespace kvdb_test {
namespace {

using nlohmann::ordered_json;
using namespace kvn::db;

// The five table file names. Round-trip and unchanged-table checks loop over this array, and the
// `before` vectors are indexed in the same order, so a new table must be added here to be covered.
const char* const kTables[] = {ParamRecord::kFileName, GoalRecord::kFileName,
                               ActionRecord::kFileName, StrategyRecord::kFileName,
                               MindRecord::kFileName};

// Adds export and round-trip helpers on top of the folders KvdbTest prepares.
class ConversionTest : public KvdbTest {
protected:
  // A failed export is recorded but not fatal. If its output is not JSON, parse throws and gtest
  // fails the test. ordered_json keeps member order, so dump() reproduces the export's order, and
  // the text offsets in HostileDocumentsChangeNoTable rely on that.
  ordered_json ExportSource() {
    const Result result = Run({"export", source_.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    return ordered_json::parse(result.out);
  }

  // Exports the source folder, imports the document into the target folder
  // and expects every table file to come back byte for byte.
  void ExpectExactRoundTrip() {
    const Result exported = Run({"export", source_.string()});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The document goes into base_, outside both folders, so the entry lists compared below
    // contain only table files.
    WriteText(base_ / "defs.json", exported.out);
    const Result imported = Run({"import", (base_ / "defs.json").string(), target_.string()});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Comparing names as well as bytes means a table absent from source_ must stay absent from
    // target_, so import must create no file for it.
    EXPECT_EQ(Entries(target_), Entries(source_));
    for (const char* table : kTables) {
      EXPECT_EQ(ReadBytes(target_ / table), ReadBytes(source_ / table)) << table;
    }
  }
};

// Field values are exported decoded by type. DIFFICULTY, stored as 0xFB, reads 251 because BYTE is
// unsigned. MINATTITUDE stays signed at -100. GoalRecord::kNoBound shows as 129. RESERVED is hex
// text, where 52 zero digits stand for 26 zero bytes.
TEST_F(ConversionTest, ExportShowsEveryRecordReadably) {
  WriteSample(source_, CleanSample());
  const ordered_json doc = ExportSource();

  ASSERT_EQ(doc["kvact.db"].size(), 4u);
  EXPECT_EQ(doc["kvact.db"][0]["VERB"], "knock down");
  EXPECT_EQ(doc["kvact.db"][0]["DIFFICULTY"], 251);
  EXPECT_EQ(doc["kvact.db"][1]["MINATTITUDE"], -100);
  EXPECT_EQ(doc["kvact.db"][3]["ISDELETED"], 1); // deleted records stay, marked
  EXPECT_EQ(doc["kvgoals.db"][0]["LWICKEDNESS"], 129);
  EXPECT_EQ(doc["kvgoals.db"][2]["HUSER3"], -32768);
  EXPECT_EQ(doc["kvgoals.db"][0]["RESERVED"], std::string(52, '0'));

  // Only the four used slots are listed. The slot built with kReportedMarker | 3 appears as step
  // "reported" with id 3, and takeFrom 0x82 as 130. The filler bytes of the unused slots, set by
  // fill(Step(0, 255, 255, 255)), go to emptySlotBytes. Every field decodes cleanly, so no "raw"
  // member appears.
  const ordered_json& rob = doc["kvstr.db"][0];
  EXPECT_EQ(rob["ACTIONS"], ordered_json::parse(R"([
    {"step": "main", "id": 5, "targetAssignment": 200, "takeTacFrom": 4, "conditionalGoto": 0},
    {"step": "reported", "id": 3, "targetAssignment": 0, "takeTacFrom": 0, "conditionalGoto": 0},
    {"step": "main", "id": 3, "targetAssignment": 0, "takeTacFrom": 1, "conditionalGoto": 255},
    {"step": "main", "id": 7, "targetAssignment": 0, "takeTacFrom": 130, "conditionalGoto": 2}
  ])"));
  EXPECT_EQ(rob["emptySlotBytes"], ordered_json::parse("[255, 255, 255]"));
  EXPECT_EQ(rob["MISCFLAGS"], "00ffffff");
  EXPECT_FALSE(rob.contains("raw"));
  const ordered_json& gang = doc["kvstr.db"][1];
  EXPECT_EQ(gang["_TYPE"], 1);
  EXPECT_FALSE(gang.contains("emptySlotBytes")); // zero slots need no mention
}

TEST_F(ConversionTest, ExportThenImportIsByteExact) {
  WriteSample(source_, CleanSample());
  ExpectExactRoundTrip();
}

// Builds bytes that plain fields cannot express: a nonzero reserved byte, a step at slot 60 after
// empty slots, a strategy with every slot used, a byte after a text's terminator, and a name
// filling its width with no terminator. It also removes the mind table. Export must still show
// them and import must give the same bytes back.
TEST_F(ConversionTest, OddBytesAndAMissingTableSurviveTheRoundTrip) {
  Sample sample = CleanSample();
  sample.goals[0].RESERVED[25] = 0x5A;
  sample.strategies[1].ACTIONS[60] = Step(9, 1, 2, 3); // a step after the end of the list
  sample.strategies[2].ACTIONS.fill(Step(4, 0, 0, 1)); // every slot used
  WriteSample(source_, sample);
  fs::remove(source_ / MindRecord::kFileName);

  Bytes actions = ReadBytes(source_ / ActionRecord::kFileName);
  // The first record's VERB begins 2 bytes into the file. "knock down" has 10 characters, so its
  // terminator is at offset 12, and offset 2 + 11 is the byte just after it.
  actions[2 + 11] = 'x'; // after the terminator of "knock down"
  Bytes strategies = ReadBytes(source_ / StrategyRecord::kFileName);
  // The first strategy's STRNAME also begins at offset 2. Sixteen 'N' bytes fill its width with no
  // terminator, so the exported text has 16 characters, one more than an imported text may hold
  // (see the "text too long" case). The round trip at the end must still reproduce these bytes.
  std::fill_n(strategies.begin() + 2, 16, 'N'); // STRNAME with no terminator
  WriteBytes(source_ / ActionRecord::kFileName, actions);
  WriteBytes(source_ / StrategyRecord::kFileName, strategies);

  const ordered_json doc = ExportSource();
  // A missing table file is exported as null.
  EXPECT_TRUE(doc["kvminds.db"].is_null());
  EXPECT_EQ(doc["kvact.db"][0]["VERB"], "knock down");
  // The readable text stops at the terminator, and the stray byte after it is kept under raw.VERB.
  EXPECT_TRUE(doc["kvact.db"][0]["raw"].contains("VERB"));
  EXPECT_EQ(doc["kvstr.db"][0]["STRNAME"], std::string(16, 'N'));
  // The step at slot 60 cannot be listed after the empty slots, so record 2's slot bytes are kept
  // under raw.ACTIONS.
  EXPECT_TRUE(doc["kvstr.db"][1]["raw"].contains("ACTIONS"));
  EXPECT_EQ(doc["kvstr.db"][2]["ACTIONS"].size(), StrategyRecord::kSlots);
  ExpectExactRoundTrip();
}

// Each byte from 0x01 to 0xFF in a text is exported as the code point of the same number, e.g.
// 0xE9 becomes U+00E9. Import maps these back, and any code point above U+00FF is refused (see the
// "character beyond eight bits" case).
TEST_F(ConversionTest, TextsKeepEveryEightBitCharacter) {
  Sample sample = CleanSample();
  sample.minds[0].DESCR = "Z\xE9lot\x01\xFF";
  WriteSample(source_, sample);
  const ordered_json doc = ExportSource();
  EXPECT_EQ(doc["kvminds.db"][0]["DESCR"], "Z\u00E9lot\u0001\u00FF");
  ExpectExactRoundTrip();
}

// One rejected document. `change` edits a copy of the valid export, and `expected` must appear
// somewhere in standard error.
struct InvalidCase {
  const char* name;
  std::function<void(ordered_json&)> change;
  const char* expected;
};

TEST_F(ConversionTest, InvalidInputIsReportedAndNothingWritten) {
  WriteSample(source_, CleanSample());
  const ordered_json valid = ExportSource();
  // Record numbers in messages count from 1 (d["kvact.db"][1] is "record 2"), while step indexes
  // count from 0 (ACTIONS[1] stays ACTIONS[1]).
  const InvalidCase cases[] = {
      {"missing field", [](ordered_json& d) { d["kvact.db"][1].erase("VERB"); },
       "kvact.db record 2: missing field ACT:VERB"},
      {"byte out of range", [](ordered_json& d) { d["kvgoals.db"][0]["IMPORTANCE"] = 256; },
       "kvgoals.db record 1: GOA:IMPORTANCE: 256 is out of range (0 to 255) for BYTE"},
      {"short out of range", [](ordered_json& d) { d["kvgoals.db"][2]["LWICKEDNESS"] = -32769; },
       "kvgoals.db record 3: GOA:LWICKEDNESS: -32769 is out of range (-32768 to 32767) for SHORT"},
      {"ushort given negative", [](ordered_json& d) { d["kvminds.db"][0]["MINDID"] = -1; },
       "kvminds.db record 1: MND:MINDID: -1 is out of range (0 to 65535) for USHORT"},
      {"not an integer", [](ordered_json& d) { d["kvparam.db"][0]["PARID"] = "1"; },
       "kvparam.db record 1: PAR:PARID: expected an integer from 0 to 65535, found string"},
      {"fraction", [](ordered_json& d) { d["kvparam.db"][0]["PARID"] = 1.5; },
       "PAR:PARID: expected an integer from 0 to 65535, found 1.5"},
      {"text too long", [](ordered_json& d) { d["kvstr.db"][0]["STRNAME"] = "sixteen letters!"; },
       "kvstr.db record 1: STR:STRNAME: text of 16 characters is too long for its width (at most "
       "15)"},
      {"character beyond eight bits", [](ordered_json& d) { d["kvminds.db"][0]["DESCR"] = "€"; },
       "kvminds.db record 1: MND:DESCR: text holds U+20AC"},
      {"bad hex", [](ordered_json& d) { d["kvact.db"][0]["RESERVED"] = "0g"; },
       "kvact.db record 1: ACT:RESERVED: expected hex text of at most 20 bytes"},
      {"unknown field", [](ordered_json& d) { d["kvact.db"][0]["VERBS"] = "x"; },
       "kvact.db record 1: unknown field VERBS"},
      {"unknown step kind",
       [](ordered_json& d) { d["kvstr.db"][0]["ACTIONS"][1]["step"] = "side"; },
       "kvstr.db record 1: STR:ACTIONS[1].step: expected \"main\" or \"reported\""},
      {"main step 0", [](ordered_json& d) { d["kvstr.db"][0]["ACTIONS"][2]["id"] = 0; },
       "kvstr.db record 1: STR:ACTIONS[2].id: 0 is out of range (1 to 32767)"},
      {"step byte",
       [](ordered_json& d) { d["kvstr.db"][0]["ACTIONS"][0]["conditionalGoto"] = 300; },
       "STR:ACTIONS[0].conditionalGoto: 300 is out of range (0 to 255)"},
      {"too many steps",
       [](ordered_json& d) {
         // rob exports 4 used steps, and 96 copies bring the list to 100, one more than the 99 the
         // expected message allows.
         for (int i = 0; i < 96; ++i)
           d["kvstr.db"][0]["ACTIONS"].push_back(d["kvstr.db"][0]["ACTIONS"][0]);
       },
       "kvstr.db record 1: STR:ACTIONS: 100 steps; a strategy has room for 99"},
      {"raw text disagrees",
       [](ordered_json& d) { d["kvact.db"][1]["raw"]["VERB"] = std::string(42, '0'); },
       "kvact.db record 2: ACT:VERB: text differs from its raw bytes"},
      {"missing table", [](ordered_json& d) { d.erase("kvminds.db"); }, "missing table kvminds.db"},
      {"record not an object", [](ordered_json& d) { d["kvparam.db"][2] = 7; },
       "kvparam.db record 3: expected an object, found number"},
  };
  // Every case starts from a fresh copy of the valid document and overwrites defs.json. target_
  // must stay empty after each case, so no case can leave files that mask a later one.
  for (const InvalidCase& c : cases) {
    ordered_json doc = valid;
    c.change(doc);
    WriteText(base_ / "defs.json", doc.dump());
    const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.err.find(c.expected), std::string::npos) << c.name << ": " << result.err;
    EXPECT_NE(result.err.find("defs.json"), std::string::npos) << c.name;
    EXPECT_TRUE(Entries(target_).empty()) << c.name;
  }
}

// Numbers too large for a double are valid JSON: they are reported like any
// other value out of range, naming the file, record and field.
TEST_F(ConversionTest, OversizedNumbersAreReportedWhereTheyStand) {
  // Numbers outside the double range cannot be held by ordered_json. Each case therefore places a
  // string placeholder, dumps the document, and swaps the quoted placeholder for the raw number
  // text.
  WriteSample(source_, CleanSample());
  const ordered_json valid = ExportSource();
  const std::string placeholder = "@oversized@";
  struct Case {
    std::function<void(ordered_json&)> place;
    const char* number;
    const char* expected;
  } cases[] = {
      {[&](ordered_json& d) { d["kvgoals.db"][0]["IMPORTANCE"] = placeholder; }, "1e999",
       "kvgoals.db record 1: GOA:IMPORTANCE: 1e999 is out of range (0 to 255) for BYTE"},
      {[&](ordered_json& d) { d["kvgoals.db"][2]["LWICKEDNESS"] = placeholder; }, "-1.5E+400",
       "kvgoals.db record 3: GOA:LWICKEDNESS: -1.5E+400 is out of range (-32768 to 32767) for "
       "SHORT"},
      {[&](ordered_json& d) { d["kvstr.db"][0]["ACTIONS"][0]["conditionalGoto"] = placeholder; },
       "1e309",
       "kvstr.db record 1: STR:ACTIONS[0].conditionalGoto: 1e309 is out of range (0 to "
       "255)"},
      {[&](ordered_json& d) { d["kvstr.db"][0]["STRNAME"] = placeholder; }, "9e999",
       "kvstr.db record 1: STR:STRNAME: expected text, found number"},
      {[&](ordered_json& d) { d["kvparam.db"][1] = placeholder; }, "1e999",
       "kvparam.db record 2: expected an object, found number"},
  };
  for (const Case& c : cases) {
    ordered_json doc = valid;
    c.place(doc);
    std::string text = doc.dump();
    // placeholder.size() + 2 also covers the two quotes around the placeholder, so only the bare
    // number remains.
    text.replace(text.find('"' + placeholder + '"'), placeholder.size() + 2, c.number);
    WriteText(base_ / "defs.json", text);
    const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
    EXPECT_EQ(result.status, 1) << c.expected;
    EXPECT_NE(result.err.find((base_ / "defs.json").string() + ": " + c.expected),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(Entries(target_).empty());
  }

  // Text that is not JSON after an oversized number is reported where it is,
  // as after any number of the same length.
  std::vector<std::string> messages;
  // "12345" and "1e999" are both 5 characters, so an identical message shows that reading an
  // oversized number does not shift the position reported for the broken ", ]" after it.
  for (const char* number : {"12345", "1e999"}) {
    WriteText(base_ / "defs.json", std::string(R"({"kvparam.db": [)") + number + ", ]}");
    const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
    EXPECT_EQ(result.status, 1);
    messages.push_back(result.err);
  }
  EXPECT_NE(messages[0].find("not valid JSON"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], messages[0]);
}

// A truncated document must be refused before any table file is created.
TEST_F(ConversionTest, InvalidJsonIsReportedAndNothingWritten) {
  WriteText(base_ / "defs.json", R"({"kvparam.db": [)");
  const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("defs.json: not valid JSON"), std::string::npos) << result.err;
  EXPECT_TRUE(Entries(target_).empty());
}

// Documents that would crash a parser's copy, or whose meaning depends on
// which of two members a parser keeps, are refused with every table left as
// it was: nesting deeper than the format reads, a member named twice, two
// live records with one identifier.
TEST_F(ConversionTest, HostileDocumentsChangeNoTable) {
  // target_ is filled first so the test can show that a refused document leaves its existing
  // tables byte for byte unchanged.
  WriteSample(source_, CleanSample());
  WriteSample(target_, CleanSample());
  const std::string valid = ExportSource().dump();
  // This matches dump()'s compact output, which has no spaces, and is the anchor the insertions
  // below search from.
  const std::string actions = "\"kvact.db\":[";
  // Inserts text before the `n`th occurrence of `what` after `from`.
  auto insert = [&valid](const std::string& from, const std::string& what, int n,
                         const std::string& text) {
    // The first find lands on `from` itself, and each later search starts one past the last match,
    // so n = 2 reaches the second `what` after `from`.
    std::size_t at = valid.find(from);
    for (int i = 0; i < n; ++i) at = valid.find(what, at + 1);
    std::string changed = valid;
    changed.insert(at, text);
    return changed;
  };
  // `levels` opening brackets followed by as many closing ones make an array nested `levels` deep.
  auto nested = [](std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
  };
  struct Case {
    const char* name;
    std::string document;
    std::string expected;
  } cases[] = {
      {"50,000 levels with a member after them", "[{\"a\": " + nested(50000) + ", \"b\": 1}]",
       "nested deeper than 64 levels, at [0].a[0]"},
      {"100,000 levels at the top", nested(100000), "nested deeper than 64 levels, at [0][0][0]"},
      {"65 levels, a table's among them", "{" + actions + nested(63) + "]}",
       "nested deeper than 64 levels, at kvact.db record 1[0]"},
      {"a table named twice", valid.substr(0, valid.size() - 1) + "," + actions + "]}",
       "kvact.db appears twice"},
      {"a field named twice", insert(actions, "\"VERB\"", 2, "\"ACTIONID\":9,"),
       "kvact.db record 2: ACTIONID appears twice"},
      {"a step's member named twice", insert("\"ACTIONS\"", "\"id\"", 2, "\"id\":4,"),
       "kvstr.db record 1: ACTIONS[1]: id appears twice"},
  };
  // Two live records with one identifier, written without a repeated member.
  ordered_json twice = ordered_json::parse(valid);
  // Record 3, the "deal" action with id 5, takes id 3, which knockDown (record 1) already has. The
  // deleted record 4 plays no part, since only live records must have distinct identifiers.
  twice["kvact.db"][2]["ACTIONID"] = 3;
  const Case sameId{"two live actions with one identifier", twice.dump(),
                    "kvact.db record 3 (ACT:ACTIONID 3): ACT:ACTIONID 3 is also record 1's"};
  std::vector<Bytes> before;
  for (const char* table : kTables) before.push_back(ReadBytes(target_ / table));
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back(sameId);
  // Case names explain the setups. The "65 levels" case counts the outer object, the kvact.db
  // array and 63 nested arrays. The second "VERB" after kvact.db lies in record 2, which already
  // has ACTIONID. The second "id" after ACTIONS lies in step 1 of record 1.
  for (const Case& c : all) {
    WriteText(base_ / "defs.json", c.document);
    const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_NE(result.err.find("defs.json: " + c.expected), std::string::npos)
        << c.name << ": " << result.err;
    // Every refusal must also say that nothing was written, on top of the specific message.
    EXPECT_NE(result.err.find("nothing written"), std::string::npos) << c.name;
    for (std::size_t t = 0; t < std::size(kTables); ++t)
      EXPECT_EQ(ReadBytes(target_ / kTables[t]), before[t]) << c.name << ": " << kTables[t];
  }
  // The deepest document the format admits is read as any other.
  WriteText(base_ / "defs.json", "{" + actions + nested(62) + "]}");
  // The outer object, the table array and 62 nested arrays reach exactly 64 levels. Parsing
  // succeeds and the error comes from the record check instead of the depth limit.
  const Result deepest = Run({"import", (base_ / "defs.json").string(), target_.string()});
  EXPECT_NE(deepest.err.find("kvact.db record 1: expected an object, found array"),
            std::string::npos)
      << deepest.err;
}

// A table set to null in the document leaves the target's file alone, even when that file, here
// three bytes, is not a valid table.
TEST_F(ConversionTest, ImportLeavesTablesTheDocumentLacksAlone) {
  WriteSample(source_, CleanSample());
  ordered_json doc = ExportSource();
  doc["kvminds.db"] = nullptr;
  WriteText(base_ / "defs.json", doc.dump());
  WriteBytes(target_ / MindRecord::kFileName, {1, 2, 3});
  const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadBytes(target_ / MindRecord::kFileName), (Bytes{1, 2, 3}));
  EXPECT_EQ(ReadBytes(target_ / ActionRecord::kFileName),
            ReadBytes(source_ / ActionRecord::kFileName));
}

// When MindRecord::kFileName is absent, export reads "KvMinds.db". Import writes under
// MindRecord::kFileName and leaves no "KvMinds.db" in the target.
TEST_F(ConversionTest, TheMindSetFileIsReadUnderTheEditorsSpellingAndWrittenUnderTheEngines) {
  WriteSample(source_, CleanSample());
  fs::rename(source_ / MindRecord::kFileName, source_ / "KvMinds.db");
  const ordered_json doc = ExportSource();
  EXPECT_EQ(doc["kvminds.db"][0]["DESCR"], "zealot");

  WriteBytes(target_ / "KvMinds.db", {1, 2, 3});
  WriteText(base_ / "defs.json", doc.dump());
  const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadBytes(target_ / MindRecord::kFileName), ReadBytes(source_ / "KvMinds.db"));
  EXPECT_FALSE(fs::exists(target_ / "KvMinds.db"));
}

// Writing the tables is all or nothing: the old sample's tables stay as they
// were when any new one cannot be written in full.
TEST_F(ConversionTest, ImportChangesNoTableWhenOneCannotBeWritten) {
  // The old target sample lacks minds and one parameter, so the new tables differ from the old
  // ones.
  WriteSample(source_, CleanSample());
  WriteText(base_ / "defs.json", ExportSource().dump());
  Sample old = CleanSample();
  old.minds.clear();
  old.params.pop_back();
  WriteSample(target_, old);
  // The assertion makes the strategy table strictly larger than every other table. A file size
  // limit equal to largestOtherTable therefore lets the other four be written but not the
  // strategies.
  std::size_t largestOtherTable = 0;
  for (const char* table : kTables)
    if (table != std::string(StrategyRecord::kFileName))
      largestOtherTable = std::max(largestOtherTable, ReadBytes(source_ / table).size());
  ASSERT_GT(ReadBytes(source_ / StrategyRecord::kFileName).size(), largestOtherTable);

  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::function<void()> restore;
    const char* says;
  };
  // The current limits are saved so the restore step can put them back exactly.
  const rlimit unlimited = [] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    return limit;
  }();
  const Case cases[] = {
      {"the disk takes the small tables but not the strategies",
       [&] {
         // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG ("File too large")
         // instead of killing the test process.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = unlimited;
         // Only the soft limit is lowered, which keeps it possible to raise it back in the restore
         // step.
         small.rlim_cur = largestOtherTable;
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         setrlimit(RLIMIT_FSIZE, &unlimited);
         std::signal(SIGXFSZ, SIG_DFL);
       },
       "kvstr.db cannot be written: File too large; no table was changed."},
      {"a read-only table",
       [&] { fs::permissions(target_ / ActionRecord::kFileName, fs::perms::owner_read); },
       [&] {
         fs::permissions(target_ / ActionRecord::kFileName, fs::perms::owner_write,
                         fs::perm_options::add);
       },
       "kvact.db is read-only; no table was changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> entries = Entries(target_);
    std::vector<Bytes> before;
    for (const char* table : kTables) before.push_back(ReadBytes(target_ / table));

    // The restore step runs right after the import so the byte checks and TearDown work without
    // the limit or the read-only mode.
    c.spoil();
    const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
    c.restore();
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
    // An unchanged entry list means any temporary files used for writing were removed after the
    // failure.
    EXPECT_EQ(Entries(target_), entries) << "no temporary file is left behind";
    for (std::size_t i = 0; i < std::size(kTables); ++i)
      EXPECT_EQ(ReadBytes(target_ / kTables[i]), before[i]) << kTables[i];
  }
}

// The strategy table is replaced by a folder, so putting kvstr.db in place fails after params,
// goals and actions were already replaced. The message must list both groups in table order.
TEST_F(ConversionTest, ImportNamesTheTablesReplacedWhenPuttingThemInPlaceFailsPartWay) {
  WriteSample(source_, CleanSample());
  WriteText(base_ / "defs.json", ExportSource().dump());
  Sample old = CleanSample();
  old.params.pop_back();
  WriteSample(target_, old);
  const Bytes oldMinds = ReadBytes(target_ / MindRecord::kFileName);
  // Nothing can be renamed over a folder.
  fs::remove(target_ / StrategyRecord::kFileName);
  // The folder keeps the table's name, so the final entry-list comparison still matches the source
  // folder.
  fs::create_directory(target_ / StrategyRecord::kFileName);

  const Result result = Run({"import", (base_ / "defs.json").string(), target_.string()});
  EXPECT_EQ(result.status, 2);
  const std::string folder = target_.string() + "/";
  EXPECT_NE(result.err.find(folder + "kvstr.db cannot be put in place: "), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("; replaced: " + folder + "kvparam.db, " + folder + "kvgoals.db, " +
                            folder + "kvact.db; left as they were: " + folder + "kvstr.db, " +
                            folder + "kvminds.db."),
            std::string::npos)
      << result.err;
  // The three tables put in place before the failure hold the new bytes.
  for (const char* table : {ParamRecord::kFileName, GoalRecord::kFileName, ActionRecord::kFileName})
    EXPECT_EQ(ReadBytes(target_ / table), ReadBytes(source_ / table)) << table;
  EXPECT_EQ(ReadBytes(target_ / MindRecord::kFileName), oldMinds);
  EXPECT_EQ(Entries(target_), Entries(source_)) << "no temporary file is left behind";
}

// Argument errors and missing folders both end with status 2, and usage errors point to 'kvdb
// --help'.
TEST_F(ConversionTest, BadUsageAndMissingFoldersFailWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  };
  // The path lies inside base_ and is never created, so it is a directory that does not exist.
  const std::string nowhere = (base_ / "nowhere").string();
  const Case cases[] = {
      {{}, "kvdb: A subcommand is required\nTry 'kvdb --help'"},
      {{"export"}, "kvdb: DIR is required\nTry 'kvdb --help'"},
      {{"convert", "x"}, "Try 'kvdb --help'"},
      {{"check", "a", "b"}, "Try 'kvdb --help'"},
      {{"export", nowhere}, "nowhere: not a directory"},
      {{"check", nowhere}, "nowhere: not a directory"},
      {{"import", nowhere, target_.string()}, "nowhere: cannot read"},
  };
  for (const Case& c : cases) {
    const Result result = Run(c.args);
    EXPECT_EQ(result.status, 2) << c.expected;
    EXPECT_NE(result.err.find(c.expected), std::string::npos) << result.err;
  }
}

} // namespace
} // namespace kvdb_test
