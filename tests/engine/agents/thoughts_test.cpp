/*
 * Tests the last-thought buffer. SetLastThought writes a thought template, with an optional
 * argument filled in, into a fixed buffer, and each call overwrites the previous text.
 * GetLastThought reads that buffer, and the clear functions empty it and the verbal output buffer.
 * TearDown clears both buffers so no text carries over into the next test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "agents/thought_texts.h"
#include "agents/thoughts.h"
#include "kvn.h"

namespace {

class Thoughts : public ::testing::Test {
protected:
  void TearDown() override {
    kvn::ClearLastThought();
    kvn::ClearVerbalOutput();
  }
};

TEST_F(Thoughts, FillsInTheArgumentAndKeepsTheTrailingBlank) {
  kvn::SetLastThought(kvn::kThoughtTryStrategyForItem, "Pickpocket");
  EXPECT_STREQ(GetLastThought(),
               "I think I'll try Pickpocket to obtain an item in this person's possession. ");
}

TEST_F(Thoughts, EachThoughtReplacesThePreviousOne) {
  kvn::SetLastThought(kvn::kThoughtPlanAbandoned);
  kvn::SetLastThought(kvn::kThoughtCurrentFeeling, "friendly");
  EXPECT_STREQ(GetLastThought(), "Currently I feel friendly towards this person. ");
  // This template has no trailing blank, unlike the others checked here, so its text is compared
  // exactly as it is.
  kvn::SetLastThought(kvn::kThoughtGroupNewMember);
  EXPECT_STREQ(GetLastThought(), "Our group got a new member");
}

TEST_F(Thoughts, MissingArgumentReadsAsEmpty) {
  // A null argument is filled in as an empty string, which leaves the two blanks around it.
  kvn::SetLastThought(kvn::kThoughtGroupTryStrategy, nullptr);
  EXPECT_STREQ(GetLastThought(), "We'll try  on this person. ");
}

TEST_F(Thoughts, LongThoughtIsCutToTheBuffer) {
  // 300 characters overflow the buffer, so the result is the first kLastThoughtSize - 1 characters
  // of the full text plus the terminator.
  const std::string longName(300, 'x');
  kvn::SetLastThought(kvn::kThoughtRespond, longName.c_str());
  const std::string thought = GetLastThought();
  ASSERT_EQ(thought.size(), kvn::kLastThoughtSize - 1);
  EXPECT_EQ(thought, ("I must respond. I think I'll try " + longName).substr(0, thought.size()));
}

TEST_F(Thoughts, ClearingEmptiesBothBuffers) {
  kvn::SetLastThought(kvn::kThoughtFailureJump);
  // Fills the verbal buffer to its full length so the test shows that clearing empties even a full
  // buffer.
  char* verbal = GetVerbalOutput();
  std::memset(verbal, 'a', kvn::kVerbalOutputSize - 1);
  verbal[kvn::kVerbalOutputSize - 1] = '\0';

  kvn::ClearLastThought();
  kvn::ClearVerbalOutput();
  EXPECT_STREQ(GetLastThought(), "");
  EXPECT_STREQ(GetVerbalOutput(), "");
  EXPECT_EQ(GetVerbalOutput(), verbal) << "the host keeps writing into the same buffer";
}

} // namespace
