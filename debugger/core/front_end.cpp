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
};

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
  Output().lines.push_back(text);
  Output().marks.push_back(CurrentLineMark());
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->PrintLine(text);
}

// The line printed last is what the question is about: the structured view
// marks it with the question and its answer.
bool AskYesNo(const std::string& text, const std::string& caption) {
  MessageOutput& output = Output();
  ++output.questionsAsked;
  FrontEnd* frontEnd = output.frontEnd;
  const bool yes = frontEnd && frontEnd->AskYesNo(text, caption);
  if (!output.marks.empty()) {
    LineMark& asked = output.marks.back();
    asked.kind = LineKind::kQuestion;
    asked.question = static_cast<int>(output.questions.size());
    output.questions.push_back({caption, text, yes});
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
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->MessageListCleared();
}

} // namespace kvtest
