#include "core/front_end.h"

#include "core/line_marks.h"

namespace kvtest {
namespace {

struct MessageOutput {
  FrontEnd* frontEnd = nullptr;
  std::vector<std::string> lines;
  std::vector<LineMark> marks; // one for each line
  std::vector<AskedQuestion> questions;
  long questionsAsked = 0;
  int pendingQuestion = -1; // asked before its step printed a line
  LineMark pendingStep;
};

bool SameStep(const LineMark& a, const LineMark& b) {
  return a.subject != 0 && a.subject == b.subject && a.turn == b.turn;
}

MessageOutput& Output() {
  static MessageOutput output;
  return output;
}

} // namespace

FrontEnd* CurrentFrontEnd() { return Output().frontEnd; }

FrontEnd* SetFrontEnd(FrontEnd* frontEnd) {
  FrontEnd* previous = Output().frontEnd;
  Output().frontEnd = frontEnd;
  return previous;
}

void PrintLine(const std::string& text) {
  MessageOutput& output = Output();
  output.lines.push_back(text);
  output.marks.push_back(CurrentLineMark());
  if (output.pendingQuestion >= 0 && SameStep(output.pendingStep, output.marks.back()))
    output.marks.back().question = output.pendingQuestion;
  output.pendingQuestion = -1;
  if (FrontEnd* frontEnd = output.frontEnd) frontEnd->PrintLine(text);
}

// A question is about the step that asks it: the structured view marks the
// step's line printed last with the question and its answer, or the step's
// next line when it had printed none yet.
bool AskYesNo(const std::string& text, const std::string& caption) {
  MessageOutput& output = Output();
  ++output.questionsAsked;
  FrontEnd* frontEnd = output.frontEnd;
  const bool yes = frontEnd && frontEnd->AskYesNo(text, caption);
  const int question = static_cast<int>(output.questions.size());
  output.questions.push_back({caption, text, yes});
  if (!output.marks.empty() && SameStep(output.marks.back(), CurrentLineMark()) &&
      output.marks.back().question < 0)
    output.marks.back().question = question;
  else {
    output.pendingQuestion = question;
    output.pendingStep = CurrentLineMark();
  }
  return yes;
}

void ShowMessage(const std::string& text, const std::string& caption) {
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->ShowMessage(text, caption);
}

const std::vector<std::string>& MessageList() { return Output().lines; }

const std::vector<LineMark>& MessageMarks() { return Output().marks; }

const std::vector<AskedQuestion>& AskedQuestions() { return Output().questions; }

long QuestionsAskedSoFar() { return Output().questionsAsked; }

void ClearMessageList() {
  Output().lines.clear();
  Output().marks.clear();
  Output().questions.clear();
  Output().pendingQuestion = -1;
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->MessageListCleared();
}

} // namespace kvtest
