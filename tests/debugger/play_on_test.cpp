// A saved world plays on exactly as if it had never been saved: random worlds
// of the sample game are played for a while, saved, played on in memory, then
// loaded from the file and played on again with the same answers and the same
// clock; both transcripts must be the same, line for line.
//
// KVTEST_PLAY_ON_GAMES and KVTEST_PLAY_ON_TURNS make the games more and
// longer (scripts/soak.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/command_interpreter.h"
#include "console/console_front_end.h"
#include "core/engine_session.h"
#include "core/front_end.h"
#include "core/settings.h"
#include "core/world.h"
#include "debugger_fixture.h"

namespace kvtest::test {
namespace {

namespace fs = std::filesystem;

long FromEnvironment(const char* name, long otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : otherwise;
}

// A world of the kinds of beings the sample game is made for: a warlord who
// hates a knight, thugs who look up to him, thieves, merchants and fences,
// common folk; their scores, cash, possessions and feelings drawn at random.
class WorldMaker {
public:
  explicit WorldMaker(unsigned seed) : random_(seed) {}

  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    const int count = Between(5, 9);
    for (int i = 0; i < count; ++i) {
      names_.push_back("Being" + std::to_string(i));
      commands.push_back(Create(names_.back()));
      for (int items = Between(0, 3); items > 0; --items)
        commands.push_back("item " + names_.back() + " add " + Item());
    }
    for (const std::string& from : names_)
      for (const std::string& toward : names_)
        if (from != toward && Between(0, 3) == 0)
          commands.push_back("attitude " + from + " " + toward + " " +
                             std::to_string(Between(-90, 90)));
    return commands;
  }

private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::string Score(const char* name, int low, int high) {
    return std::string(" ") + name + "=" + std::to_string(Between(low, high));
  }

  std::string Create(const std::string& name) {
    static const char* const kKinds[] = {"mind=Warlord",           "mind=Cutpurse",
                                         "mind=Merchant",          "alignment=neutral-evil",
                                         "alignment=lawful-good",  "alignment=chaotic-evil",
                                         "alignment=neutral-good", "alignment=neutral"};
    std::string command = "create " + name + " " + kKinds[Between(0, 7)];
    const int combat = Between(0, 90);
    command += " combat=" + std::to_string(combat) +
               " seemed-combat=" + std::to_string(std::max(0, combat + Between(-10, 10)));
    const int intelligence = Between(3, 15);
    command += " intelligence=" + std::to_string(intelligence) +
               " seemed-intelligence=" + std::to_string(std::max(1, intelligence - Between(0, 4)));
    command += Score("beauty", 0, 90) + Score("courage", 0, 50) + Score("cash", 0, 1200) +
               Score("user1", 0, 3);
    return command;
  }

  std::string Item() {
    static const char* const kTypes[] = {"misc", "weapon", "armor", "garment", "reagent"};
    static const char* const kThings[] = {"ring", "club", "sword", "cloak", "herb", "necklace"};
    return std::string("\"") + kThings[Between(0, 5)] + "\" type=" + kTypes[Between(0, 4)] +
           Score("price", 0, 600) + Score("meanness", 0, 90) + Score("beauty", 0, 90) +
           Score("personality", 0, 20);
  }

  std::mt19937 random_;
  std::vector<std::string> names_;
};

class PlayOn : public DebuggerTest {
protected:
  void SetUp() override {
    DebuggerTest::SetUp();
    SetDefinitionsDirectory(SampleGame(kThisProgram).Write().c_str());
    ASSERT_TRUE(StartEngine());
    SetFrontEnd(&console);
    file = fs::temp_directory_path() / ("kvtest_play_on_" + std::to_string(getpid()) + ".kvn");
  }
  void TearDown() override {
    fs::remove(file);
    DebuggerTest::TearDown();
  }

  void Run(console::CommandInterpreter& interpreter, const std::string& line) {
    if (!interpreter.Execute(line)) FAIL() << line << "\n" << errors.str();
  }

  // Turns with a clock that moves on with the game, so that fights and
  // sudden changes go either way.
  void Play(console::CommandInterpreter& interpreter, long from, long turns) {
    for (long turn = from; turn < from + turns; ++turn) {
      Run(interpreter, "random-clock " + std::to_string(1000 + turn));
      Run(interpreter, "turn");
    }
  }

  // What was printed since `from`, by lines.
  std::vector<std::string> LinesSince(std::size_t from) {
    std::vector<std::string> lines;
    std::istringstream text(output.str().substr(from));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  std::ostringstream output, errors;
  std::istringstream noInput;
  console::ConsoleFrontEnd console{output, noInput};
  fs::path file;
};

TEST_F(PlayOn, ASavedWorldPlaysOnAsIfNeverSaved) {
  const long games = FromEnvironment("KVTEST_PLAY_ON_GAMES", 30);
  const long playedOn = FromEnvironment("KVTEST_PLAY_ON_TURNS", 20);
  std::mt19937 draw(2024);
  int withGangs = 0;
  for (long game = 0; game < games; ++game) {
    SCOPED_TRACE("game " + std::to_string(game));
    console::CommandInterpreter interpreter(console, output, errors);
    ClearWorld();
    const unsigned seed = static_cast<unsigned>(draw() % 1000000);
    Run(interpreter, "answers random");
    Run(interpreter, "seed " + std::to_string(seed));
    // Some games search the whole population for targets, as a host may.
    if (game % 3 == 1) {
      Run(interpreter, "set solo-assumption no");
      Run(interpreter, "set solo-interaction no");
    } else {
      Run(interpreter, "set solo-assumption yes");
      Run(interpreter, "set solo-interaction yes");
    }
    Run(interpreter, std::string("set sudden-changes ") + (game % 2 ? "yes" : "no"));
    for (const std::string& command : WorldMaker(seed).Commands()) Run(interpreter, command);
    const long before = 3 + static_cast<long>(draw() % static_cast<unsigned>(playedOn));
    Play(interpreter, 0, before);
    Run(interpreter, "save " + file.string());
    if (TheWorld().groups) ++withGangs;

    Run(interpreter, "seed " + std::to_string(seed + 1));
    const std::size_t inMemoryFrom = output.str().size();
    Play(interpreter, before, playedOn);
    const std::vector<std::string> inMemory = LinesSince(inMemoryFrom);

    Run(interpreter, "open " + file.string());
    Run(interpreter, "seed " + std::to_string(seed + 1));
    const std::size_t loadedFrom = output.str().size();
    Play(interpreter, before, playedOn);
    const std::vector<std::string> loaded = LinesSince(loadedFrom);

    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(loaded.size(), inMemory.size());
    for (std::size_t i = 0; i < loaded.size(); ++i)
      ASSERT_EQ(loaded[i], inMemory[i]) << "line " << i << " of the turns played on";
    output.str("");
  }
  // The worlds are worth the test only when some of them save gangs.
  EXPECT_GT(withGangs, 0);
}

} // namespace
} // namespace kvtest::test
