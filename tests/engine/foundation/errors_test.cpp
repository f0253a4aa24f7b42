/*
 * Checks the mapping of last-error codes to messages, and the Stop and APIError message boxes
 * shown through a replaceable handler. The handler is a plain function pointer with no context
 * argument. The recording handler therefore keeps what it was shown, and the answer it gives, in
 * globals that the fixture resets for each test. Stop returns the button pressed, and on Cancel it
 * shows an exit box and ends the process with code 3, which the death tests check in a child
 * process.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "kvn.h"

namespace {

struct ShownBox {
  std::string title;
  std::string text;
  int buttons;
  int icon;
};

// The handler has no context parameter, so the boxes it sees can only be kept in globals.
std::vector<ShownBox> shownBoxes;
int nextAnswer = KVN_IDOK;

// The answer it returns stands for the button the user pressed.
int RecordingHandler(const char* title, const char* text, int buttons, int icon) {
  shownBoxes.push_back({title, text, buttons, icon});
  return nextAnswer;
}

// Passing nullptr in TearDown puts the default handler back for the tests that follow.
class MessageBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    shownBoxes.clear();
    nextAnswer = KVN_IDOK;
    SetMessageBoxHandler(RecordingHandler);
  }
  void TearDown() override { SetMessageBoxHandler(nullptr); }
};

TEST(LastKVError, StartsWithSuccess) {
  EXPECT_EQ(LastKVErrorCode(), 0);
  EXPECT_STREQ(LastKVError(), "KVN: Operation completed successfully");
}

// Any code outside -5 to 0, on either side, gets the invalid-identifier message. The code is reset
// to 0 afterwards so later tests start from success.
TEST(LastKVError, NamesEveryCode) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {
      {0, "KVN: Operation completed successfully"},
      {-1, "KVN: Invalid parameter(s)"},
      {-2, "KVN: NULL pointer property"},
      {-3, "KVN: The person is dead"},
      {-4, "KVN: Could not allocate memory"},
      {-5, "KVN: The saved form would be longer than 65535 bytes"},
      {-6, "KVN: Invalid error identifier"},
      {1, "KVN: Invalid error identifier"},
  };
  for (const Case& c : cases) {
    kvn::SetLastKVErrorCode(c.code);
    EXPECT_EQ(LastKVErrorCode(), c.code);
    EXPECT_STREQ(LastKVError(), c.message) << "code " << c.code;
  }
  kvn::SetLastKVErrorCode(0);
}

TEST_F(MessageBoxTest, StopShowsAnOkCancelBoxAndReturnsTheButton) {
  char text[] = "KV wasn't loaded properly";
  EXPECT_EQ(Stop(text), KVN_IDOK);
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].title, "Stop");
  EXPECT_EQ(shownBoxes[0].text, "KV wasn't loaded properly");
  EXPECT_EQ(shownBoxes[0].buttons, KVN_MB_OKCANCEL);
  EXPECT_EQ(shownBoxes[0].icon, KVN_MB_ICONEXCLAMATION);

  // A text the caller cannot change is shown alike.
  EXPECT_EQ(Stop("The tables could not be loaded"), KVN_IDOK);
  ASSERT_EQ(shownBoxes.size(), 2u);
  EXPECT_EQ(shownBoxes[1].text, "The tables could not be loaded");
}

// The body runs in a child process. If Stop returned, the child would print a note and exit with
// 0, failing the check for code 3.
TEST_F(MessageBoxTest, StopCancelConfirmsAndEndsTheProcessWithCode3) {
  nextAnswer = KVN_IDCANCEL;
  char text[] = "fatal";
  EXPECT_EXIT(
      {
        Stop(text);
        // Only reached if Stop returned: show what it did instead.
        std::fprintf(stderr, "Stop returned");
        std::exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

// This handler cancels the Stop box and accepts every other box. Each pipe is escaped because the
// expected output is a regular expression, which also fixes the order of the two boxes.
TEST_F(MessageBoxTest, StopCancelShowsTheExitBoxBeforeEnding) {
  // The exit box is answered in the child; record it through stderr.
  SetMessageBoxHandler([](const char* title, const char* text, int, int) {
    std::fprintf(stderr, "<%s|%s>", title, text);
    return std::strcmp(title, "Stop") == 0 ? static_cast<int>(KVN_IDCANCEL)
                                           : static_cast<int>(KVN_IDOK);
  });
  char text[] = "fatal";
  EXPECT_EXIT(Stop(text), ::testing::ExitedWithCode(3),
              "<Stop\\|fatal><Exit\\|Click OK to close this application>");
}

// APIError shows the system text for errno, cut to its first 100 characters.
TEST_F(MessageBoxTest, ApiErrorShowsTheSystemTextOfTheLastError) {
  errno = ENOENT;
  EXPECT_EQ(APIError(), KVN_IDOK);
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].title, "Stop");
  EXPECT_EQ(shownBoxes[0].text, std::string(std::strerror(ENOENT)).substr(0, 100));
}

// With no handler installed, Stop writes its text to stderr and answers OK.
TEST(MessageBox, DefaultHandlerAnswersOkWithoutATerminal) {
  SetMessageBoxHandler(nullptr);
  char text[] = "headless";
  testing::internal::CaptureStderr();
  EXPECT_EQ(Stop(text), KVN_IDOK);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("headless"), std::string::npos);
}

// The default handler is reported as nullptr, and each call returns the handler it replaced.
TEST(MessageBox, SetterReturnsThePreviousHostHandler) {
  EXPECT_EQ(SetMessageBoxHandler(RecordingHandler), nullptr);
  EXPECT_EQ(SetMessageBoxHandler(nullptr), &RecordingHandler);
}

} // namespace
