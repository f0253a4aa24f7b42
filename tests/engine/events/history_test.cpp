/*
 * Checks that ClearHistory empties the engine's own history registry in place: the address stays
 * the same, its logs are freed and its events are gone.
 */
#include <gtest/gtest.h>

#include "events/history.h"
#include "foundation/errors.h"
#include "kvn.h"

namespace {

TEST(History, ClearHistoryEmptiesTheEnginesOwnRegistry) {
  EventsRegistry* history = GetHistoryAddress();
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history, &kvn::History());

  ASSERT_NE(history->Register(3, 10, 4, 0, 2), 0);
  ASSERT_NE(history->Register(5, 11, 4, 0, 1), 0);
  // A failure code is set first, so the test shows that ClearHistory itself resets the code to
  // success.
  kvn::SetLastKVErrorCode(-1);

  EXPECT_EQ(ClearHistory(), 1);
  EXPECT_EQ(LastKVErrorCode(), 0);
  EXPECT_EQ(GetHistoryAddress(), history);
  EXPECT_EQ(history->logCount, 0);
  EXPECT_EQ(history->logs, nullptr);
  EXPECT_EQ(history->IsEventRegistered(3, 10, 4, 0, 2), 0);
}

} // namespace
