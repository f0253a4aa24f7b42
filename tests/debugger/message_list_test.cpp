/*
 * Checks the message list's text helpers: copying selected lines gives them in list order, each
 * ended by a newline, and a line mentions a text when it contains it in any letter case, with an
 * empty text mentioned by every line.
 */
#include <gtest/gtest.h>

#include "core/front_end.h"
#include "core/message_list.h"

namespace kvtest::test {
namespace {

TEST(MessageListText, CopyJoinsTheSelectedLinesInListOrder) {
  for (const char* line : {"l0", "l1", "l2", "l3"}) PrintLine(line);
  EXPECT_EQ(SelectedLinesText({3, 0, 1}), "l0\nl1\nl3\n");
  // A repeated index counts once and an index past the four printed lines is dropped, so only l2
  // comes out.
  EXPECT_EQ(SelectedLinesText({2, 2, 9}), "l2\n");
  EXPECT_EQ(SelectedLinesText({}), "");
  // Clearing the list keeps these lines out of later tests.
  ClearMessageList();
}

TEST(MessageListText, LinesThatMentionAText) {
  struct Case {
    const char* line;
    const char* text;
    bool mentions;
  } cases[] = {{"Ann attacks Bob...", "bob", true},
               {"Ann attacks Bob...", "ATTACKS", true},
               {"Ann attacks Bob...", "Cid", false},
               {"Ann", "Ann attacks", false},
               {"Ann", "", true},
               {"", "", true}};
  for (const Case& c : cases)
    EXPECT_EQ(LineMentions(c.line, c.text), c.mentions) << c.line << " / " << c.text;
}

} // namespace
} // namespace kvtest::test
