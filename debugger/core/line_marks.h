// What the debugger was doing when a line of the message list was printed:
// the turn, the character (or gang) whose scan or step the line tells of, and
// the kind of line. The structured message view groups and marks the lines by
// it; the lines themselves stay exactly as they are printed, saved and copied.
#pragma once

#include <string>
#include <vector>

namespace kvtest {

enum class LineKind : unsigned char {
  kOther,      // outside a character's scan or step: sheets, loads, warnings
  kTurnHeader, // the rule and "Time passes..." that open a turn
  kScan,       // what a character thought, looking at another
  kAct,        // what a step did
  kResult,     // how a character's or a gang's step ended
};

inline constexpr long kNoTurn = -1;

struct LineMark {
  long turn = kNoTurn;        // the event number of the turn's header
  unsigned short subject = 0; // the character or gang whose scan or step it is
  unsigned short other = 0;   // whom it looked at, or its step was aimed at
  LineKind kind = LineKind::kOther;
  bool decided = false; // a scan line of a scan that gave something to do
  // The question the user was asked about this line (its place in
  // AskedQuestions()), or -1: the step's line printed last before the
  // question, or, when the step had printed none, the first after it.
  int question = -1;
};

// A question the user was asked, and the answer given.
struct AskedQuestion {
  std::string caption;
  std::string text;
  bool yes = false;
};

// The turn whose lines come next; kNoTurn when none is under way.
void SetLinesTurn(long turn);

// The lines printed while it lives are marked so (in the turn under way); the
// mark before comes back when it ends.
class MarkedLines {
public:
  MarkedLines(LineKind kind, unsigned short subject, unsigned short other = 0,
              bool decided = false);
  ~MarkedLines();
  MarkedLines(const MarkedLines&) = delete;
  MarkedLines& operator=(const MarkedLines&) = delete;

private:
  LineMark before_;
};

// The mark the next line gets.
const LineMark& CurrentLineMark();

// Each line's mark, in the order of the message list.
const std::vector<LineMark>& MessageMarks();
const std::vector<AskedQuestion>& AskedQuestions();
// How many questions were asked since the debugger started; a run's stop
// conditions count them.
long QuestionsAskedSoFar();

} // namespace kvtest
