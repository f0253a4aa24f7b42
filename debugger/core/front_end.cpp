#include "core/front_end.h"

namespace kvtest {
namespace {

struct MessageOutput {
  FrontEnd* frontEnd = nullptr;
  std::vector<std::string> lines;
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
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->PrintLine(text);
}

bool AskYesNo(const std::string& text, const std::string& caption) {
  FrontEnd* frontEnd = Output().frontEnd;
  return frontEnd && frontEnd->AskYesNo(text, caption);
}

void ShowMessage(const std::string& text, const std::string& caption) {
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->ShowMessage(text, caption);
}

const std::vector<std::string>& MessageList() { return Output().lines; }

void ClearMessageList() {
  Output().lines.clear();
  if (FrontEnd* frontEnd = Output().frontEnd) frontEnd->MessageListCleared();
}

} // namespace kvtest
