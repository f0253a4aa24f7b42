// A small definitions folder written through dbformat, and a way to run kvdb
// commands on it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "dbformat/records.h"
#include "dbformat/table_file.h"

namespace kvdb_test {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// One vector per table. WriteSample writes them in this order to the file each record type names.
struct Sample {
  std::vector<kvn::db::ParamRecord> params;
  std::vector<kvn::db::GoalRecord> goals;
  std::vector<kvn::db::ActionRecord> actions;
  std::vector<kvn::db::StrategyRecord> strategies;
  std::vector<kvn::db::MindRecord> minds;
};

inline kvn::db::StrategyActionEntry Step(std::uint16_t id, std::uint8_t target = 0,
                                         std::uint8_t takeFrom = 0, std::uint8_t jump = 0) {
  return kvn::db::StrategyActionEntry{id, target, takeFrom, jump};
}

// A consistent set: every reference resolves, so check finds nothing.
inline Sample CleanSample() {
  using namespace kvn::db;
  Sample s;
  s.params = {{1, 1, "kvtest", 0}, {2, 4, "trade rules", 0}, {0, 0, "", 1}};

  GoalRecord acquire;
  acquire.ITSELF = 1;
  acquire.IMPORTANCE = 5;
  // Export shows kNoBound for this field as 129.
  acquire.LWICKEDNESS = GoalRecord::kNoBound;
  acquire.HWICKEDNESS = -50;
  acquire.DESCR = "item acquisition";
  GoalRecord criterion;
  criterion.ITSELF = 200;
  criterion.DESCR = "valuable item";
  criterion.LWEALTH = 40;
  criterion.HWEALTH = 100;
  GoalRecord answer;
  answer.ITSELF = 14;
  answer.IMPORTANCE = 9;
  answer.INCGOALID = 1;
  answer.IDENTITYFLAG1 = 2;
  answer.IDFLAG2 = 7;
  answer.HUSER3 = -32768;
  // Only ISDELETED is set. Export keeps such records in place and marks them.
  GoalRecord deleted;
  deleted.ISDELETED = 1;
  s.goals = {acquire, criterion, answer, deleted};

  ActionRecord knockDown;
  knockDown.ACTIONID = 3;
  knockDown.VERB = "knock down";
  knockDown.FUNCTIONMODULE = 1;
  knockDown.FUNCTIONLABEL = "KnockDown";
  // 0xFB is above 127, so export must show it unsigned, as 251.
  knockDown.DIFFICULTY = 0xFB;
  ActionRecord kill;
  kill.ACTIONID = 7;
  kill.VERB = "kill";
  kill.FUNCTIONMODULE = 1;
  kill.FUNCTIONLABEL = "Attack";
  kill.MINATTITUDE = -100;
  ActionRecord deal;
  deal.ACTIONID = 5;
  deal.VERB = "deal";
  deal.ACTIONTYPE = 1;
  deal.FUNCTIONLABEL = "Deal";
  ActionRecord gone;
  gone.ISDELETED = 1;
  s.actions = {knockDown, kill, deal, gone};

  // As the editor leaves a strategy: empty slots (0, 255, 255, 255).
  StrategyRecord rob;
  rob.STRATEGYID = 1;
  rob.STRNAME = "rob";
  rob.DESCR = "deal, then take it by force";
  rob.GOALITSELF = 1;
  rob.GOALIMPORTANCE = 5;
  rob.MAXINTEL = 100;
  // Filling first gives every slot from 4 on the editor's empty-slot bytes, which export reports
  // once as emptySlotBytes.
  rob.ACTIONS.fill(Step(0, 255, 255, 255));
  rob.ACTIONS[0] = Step(5, 200, 4);                                // restriction code 4
  // The marker is OR'd into the id, and export shows this step as "reported" with id 3.
  rob.ACTIONS[1] = Step(StrategyActionEntry::kReportedMarker | 3); // what the deal is about
  rob.ACTIONS[2] = Step(3, 0, 1, 255);                             // target of step 1, conditional
  rob.ACTIONS[3] = Step(7, 0, 0x82, 2);                            // target of step 1's content
  rob.MISCFLAGS = {0, 255, 255, 255};
  StrategyRecord gang;
  gang.STRATEGYID = 11;
  gang.STRNAME = "gang";
  gang.GOALITSELF = 14;
  gang._TYPE = StrategyRecord::kSquad;
  // gang's unused slots stay all zero, so its export has no emptySlotBytes.
  gang.ACTIONS[0] = Step(1);
  StrategyRecord removed;
  removed.ISDELETED = 1;
  s.strategies = {rob, gang, removed};

  MindRecord zealot;
  zealot.MINDID = 12;
  zealot.DESCR = "zealot";
  zealot.LWICK = -80;
  zealot.HWICK = -20;
  zealot.SUDDENCHANGEPROB = 15;
  zealot.ITEMINFLINTEL = -1;
  s.minds = {zealot};
  return s;
}

// Each test gets a fresh folder from mkdtemp, holding empty source and target subfolders. TearDown
// removes the whole folder.
class KvdbTest : public ::testing::Test {
protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvdb_test_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer, so `pattern` then names the folder it created.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    base_ = pattern;
    source_ = base_ / "source";
    target_ = base_ / "target";
    fs::create_directory(source_);
    fs::create_directory(target_);
  }
  void TearDown() override { fs::remove_all(base_); }

  // Calls RunKvdb in the same process with string streams standing in for standard output and
  // standard error.
  static Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = kvn::kvdb::RunKvdb(args, out, err);
    return {status, out.str(), err.str()};
  }

  // An ASSERT here ends only this helper, so the calling test goes on after a failed write.
  static void WriteSample(const fs::path& folder, const Sample& s) {
    using namespace kvn::db;
    ASSERT_TRUE(WriteTable((folder / ParamRecord::kFileName).string(), s.params));
    ASSERT_TRUE(WriteTable((folder / GoalRecord::kFileName).string(), s.goals));
    ASSERT_TRUE(WriteTable((folder / ActionRecord::kFileName).string(), s.actions));
    ASSERT_TRUE(WriteTable((folder / StrategyRecord::kFileName).string(), s.strategies));
    ASSERT_TRUE(WriteTable((folder / MindRecord::kFileName).string(), s.minds));
  }

  static Bytes ReadBytes(const fs::path& path) {
    // A missing or unreadable file reads as empty bytes, so an absent table compares equal to an
    // empty one.
    return kvn::db::ReadFileBytes(path.string()).value_or(Bytes{});
  }
  static void WriteBytes(const fs::path& path, const Bytes& bytes) {
    ASSERT_TRUE(kvn::db::WriteFileAtomically(path.string(), bytes));
  }
  static void WriteText(const fs::path& path, const std::string& text) {
    // Binary mode writes the text without newline translation, and nothing checks that the write
    // succeeded.
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    // directory_iterator gives no fixed order, so the names are sorted before lists are compared.
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path base_;
  fs::path source_;
  fs::path target_;
};

} // namespace kvdb_test
