// Saved forms record their length in 16 bits: the longest that fits is written
// whole and restores whole, and anything longer is refused rather than wrapped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "kvn.h"

namespace {

// Fill byte counted after a refused save, to show that nothing was written into the buffer.
constexpr unsigned char kUntouched = 0xA5;

// Attitudes toward `count` beings whose ids are spread over the whole range,
// so that the unbalanced tree stays shallow.
unsigned short SpreadId(unsigned i) { return static_cast<unsigned short>(i * 40503u); }

// Every attitude has the value 10; the ids stay distinct below 65536 units because the multiplier
// is odd.
void AddAttitudes(_Attitude** root, unsigned count) {
  for (unsigned i = 1; i <= count; ++i) AddAttitude(SpreadId(i), 10, root);
}

struct SavedForm {
  const char* name;
  unsigned largestCount;     // units (attitudes or steps) of the longest form that fits
  std::size_t largestLength; // and its length
  // Builds the form with `count` units, asks its size and fills `buffer`.
  std::function<unsigned short(unsigned count, std::size_t& size, unsigned char* buffer)> save;
};

// Attitudes take 4 bytes each, so 16383 × 4 = 65532 fits and one more gives 65536. The fixed
// overhead is 48 bytes for the core block (16371 attitudes) and 104 for the agent block (16357). A
// plan is 36 bytes plus 52 per step: 1259 steps give 65504, and 1260 give 65556.
const SavedForm kForms[] = {
    {"attitude dump", 16383, 65532,
     [](unsigned count, std::size_t& size, unsigned char* buffer) {
       _Attitude* root = nullptr;
       AddAttitudes(&root, count);
       // The size is asked before the fill, and even a refused form reports its full size above
       // 65535.
       size = GetAttitudeTreeDumpSize(root);
       const unsigned short written = DumpAttitudeTree2Buffer(root, buffer);
       DelAttitudeTree(&root);
       return written;
     }},
    {"core block", 16371, 65532,
     [](unsigned count, std::size_t& size, unsigned char* buffer) {
       _Core core{};
       AddAttitudes(&core.attitudes, count);
       size = BSGetSaveBufferSize(core);
       const unsigned short written = BSFillSaveBuffer(core, buffer);
       DelAttitudeTree(&core.attitudes);
       return written;
     }},
    {"plan", 1259, 36 + 1259 * 52,
     [](unsigned count, std::size_t& size, unsigned char* buffer) {
       Strategy plan(Goal{1, 5, 0}, 20);
       Action step;
       for (unsigned i = 0; i < count; ++i) plan.AppendAction(&step);
       size = plan.GetSaveBufferSize();
       const unsigned short written = plan.FillSaveBuffer(buffer);
       plan.FreeActionList();
       return written;
     }},
    {"agent block", 16357, 65532,
     [](unsigned count, std::size_t& size, unsigned char* buffer) {
       Agent agent;
       AddAttitudes(&agent.core.attitudes, count);
       size = agent.GetSaveBufferSize();
       return agent.FillSaveBuffer(buffer);
     }},
};

TEST(SavedLength, TheLongestFormIsWrittenAndALongerOneRefused) {
  for (const SavedForm& form : kForms) {
    SCOPED_TRACE(form.name);
    // 70000 bytes exceeds every size tried, including the refused ones, so a wrong write stays
    // inside the buffer and is seen by the count.
    std::vector<unsigned char> buffer(70000, kUntouched);
    std::size_t size = 0;
    EXPECT_EQ(form.save(form.largestCount, size, buffer.data()), form.largestLength);
    EXPECT_EQ(size, form.largestLength);
    EXPECT_EQ(LastKVErrorCode(), KVN_OK);

    std::fill(buffer.begin(), buffer.end(), kUntouched);
    // One unit more crosses 65535: the save writes 0 bytes, sets KVN_TOO_LONG_TO_SAVE and must
    // leave every byte untouched.
    EXPECT_EQ(form.save(form.largestCount + 1, size, buffer.data()), 0);
    EXPECT_GT(size, 65535u);
    EXPECT_EQ(LastKVErrorCode(), KVN_TOO_LONG_TO_SAVE);
    EXPECT_EQ(std::count(buffer.begin(), buffer.end(), kUntouched),
              static_cast<long>(buffer.size()));
  }
}

TEST(SavedLength, TheLongestAgentBlockRestoresEveryAttitude) {
  constexpr unsigned kAttitudes = 16357;
  Agent saved;
  AddAttitudes(&saved.core.attitudes, kAttitudes);
  std::vector<unsigned char> block(saved.GetSaveBufferSize());
  ASSERT_EQ(saved.FillSaveBuffer(block.data()), 65532);

  Agent restored;
  Agent* population[] = {&restored};
  // Restoring takes two steps; the second receives a population of just the restored agent.
  restored.RestoreFromBufferStep1(block.data(), static_cast<unsigned short>(block.size()));
  restored.RestoreFromBufferStep2(block.data(), static_cast<unsigned short>(block.size()),
                                  population, 1, nullptr, nullptr);
  // 4 bytes per attitude again, so every saved attitude came back.
  EXPECT_EQ(GetAttitudeTreeDumpSize(restored.core.attitudes), 4u * kAttitudes);
  for (unsigned i : {1u, kAttitudes / 2, kAttitudes})
    EXPECT_EQ(restored.AttitudeTo(SpreadId(i)), 10);
  // Saving the restored agent again would need exactly the size of the block it came from.
  EXPECT_EQ(restored.GetSaveBufferSize(), block.size());
}

} // namespace
