/*
 * Keeps one process-wide mark that each printed line takes. A MarkedLines copies the mark, changes
 * it and restores the copy when it ends, so nested scopes give back their outer mark.
 */
#include "core/line_marks.h"

namespace kvtest {
namespace {

LineMark& Current() {
  static LineMark mark;
  return mark;
}

} // namespace

void SetLinesTurn(long turn) {
  // A new turn drops the subject and kind left from before; with kNoTurn the kind stays kOther.
  Current() = LineMark{};
  Current().turn = turn;
  if (turn != kNoTurn) Current().kind = LineKind::kTurnHeader;
}

MarkedLines::MarkedLines(LineKind kind, unsigned short subject, unsigned short other, bool decided)
    : before_(Current()) {
  LineMark& mark = Current();
  mark.kind = kind;
  mark.subject = subject;
  mark.other = other;
  mark.decided = decided;
}

MarkedLines::~MarkedLines() { Current() = before_; }

const LineMark& CurrentLineMark() { return Current(); }

} // namespace kvtest
