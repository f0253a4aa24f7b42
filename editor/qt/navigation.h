// The thirteen browse commands of the main frame's toolbar. The frame performs
// none of them itself: it hands each to the active child window.
#pragma once

namespace kvn::kvfm {

enum class NavigationCommand {
  kFirstPage,
  kPriorPage,
  kPriorRecord,
  kLocate,
  kNextRecord,
  kNextPage,
  kLastPage,
  kSelect,
  kInsert,
  kChange,
  kDelete,
  kPreviousValue,
  kHelp,
};

} // namespace kvn::kvfm
