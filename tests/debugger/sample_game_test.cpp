// The sample game as a user first meets it: kvtest with the tables built next
// to it, running the sample worlds with seeded answers and a fixed clock, so
// that every run tells the same story.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kvtest_run.h"

namespace kvtest::test {
namespace {

const std::string kSampleDirectory = KVN_SAMPLE_DIRECTORY;

ProgramRun RunWorld(const std::string& world, int turns, int seed) {
  return RunKvtest("--console --script " + kSampleDirectory + "/" + world + ".kvs --turns " +
                   std::to_string(turns) + " --answers random --seed " + std::to_string(seed) +
                   " --clock 1000");
}

// Each expected text must follow the previous one in the transcript.
void ExpectInOrder(const std::string& transcript, const std::vector<std::string>& texts) {
  std::size_t at = 0;
  for (const std::string& text : texts) {
    const std::size_t found = transcript.find(text, at);
    EXPECT_NE(found, std::string::npos) << "missing, or out of order: " << text;
    if (found != std::string::npos) at = found + text.size();
  }
}

TEST(SampleGame, TheVillage) {
  const ProgramRun run = RunWorld("village", 20, 2);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string& story = run.out;

  // The warlord cannot take the knight on alone: he gathers a gang, which
  // acts as one once two henchmen have joined.
  ExpectInOrder(
      story, {"Looking at Aldric, Grimnak thinks:\n\"I think I'll try Gang up on this person. \"\n",
              "Grimnak looks for the potential group members...\n",
              "? [Candidate to party] Enlist Brug to Grimnak's group? -> Yes\n",
              "? [Candidate to party] Enlist Snag to Grimnak's group? -> Yes\n",
              "Grimnak attempts to knock Aldric down...\n? [Non-Lethal Attack] Grimnak's party "
              "attempt to knock Aldric down. Yes = Grimnak wins, No = Aldric wins. -> No\n"
              "Unbelievable! The kicking and roaming mass is all knocked down!\n",
              "Grimnak's gang attempt to kill Aldric...\n", "Aldric dies\n",
              "Brug takes the longsword from Aldric...\n"});

  // Thieves, a grudge, a refused grab that ends in a given-up plan, a threat
  // that makes the merchant hand her dagger over and later flee, a fence's deal
  // refused and then taken.
  ExpectInOrder(story,
                {"Looking at Mira, Vex thinks:\n\"I think I'll try Lift to obtain an item in this "
                 "person's possession. \"\n",
                 "As Brug's hand reaches for Aldric's longsword, Aldric stops it:\n",
                 "As Snag's hand reaches for Mira's jeweled dagger, Mira stops it:\n",
                 "Vex makes an attempt to steal the ruby necklace from Mira...\n...and succeeds!\n",
                 "Ugg attacks Vex...\n", "Aldric attempts to knock Brug down...\n",
                 "Snag thinks the strategy cannot be completed and decides to abort it.\n",
                 "Snag threatens Mira:\n", "Mira passes Snag the jeweled dagger...\n",
                 "Tobin offers Vex a deal:\n", "Vex refuses...\n", "Tobin offers Vex a deal:\n",
                 "Tobin passes Vex the money...\n", "Vex passes Tobin the ruby necklace...\n",
                 "Mira quickly departs, leaving all the inventory behind\n"});
}

TEST(SampleGame, TheMarket) {
  const ProgramRun run = RunWorld("market", 5, 1);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ExpectInOrder(run.out, {"Lysa yells to Pip:\n",
                          "\"I must respond. I think I'll try Call for help on this person.\"\n",
                          "Pip asks Bran the following:\n\"...I want you to execute Knock down on "
                          "Lysa...\"\n",
                          "Hana offers Quill a deal:\n", "Quill passes Hana the silk scarf...\n",
                          "Pell tells Hana the following:\n\"...Once upon a time Quill executed "
                          "Kill on Hana...\"\n"});
}

// A game saved in the middle of the village's story, opened and saved again,
// plays out the same turns as the first file: loading changes nothing of the
// world it holds. (The bytes of the attitude trees come back in another
// order, since a restored tree takes the shape its dump order gives it.)
TEST(SampleGame, AGameOpenedAndSavedAgainPlaysOutTheSame) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kvtest_resave_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string first = (dir / "first.kvn").string();
  const std::string second = (dir / "second.kvn").string();
  const ProgramRun play = RunKvtest("--console --script " + kSampleDirectory +
                                    "/village.kvs --turns 6 --answers random --seed 2 "
                                    "--clock 1000 --save " +
                                    first);
  ASSERT_EQ(play.status, 0) << play.err;
  const ProgramRun resave = RunKvtest("--console --load " + first + " --save " + second);
  ASSERT_EQ(resave.status, 0) << resave.err;

  auto playOn = [](const std::string& file) {
    return RunKvtest("--console --load " + file +
                     " --turns 14 --answers random --seed 5 --clock 2000");
  };
  const ProgramRun fromFirst = playOn(first);
  const ProgramRun fromSecond = playOn(second);
  ASSERT_EQ(fromFirst.status, 0) << fromFirst.err;
  EXPECT_NE(fromFirst.out.find("+ Time passes... Event 13:"), std::string::npos);
  EXPECT_EQ(fromSecond.out, fromFirst.out);
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kvtest::test
