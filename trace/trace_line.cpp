#include "trace/trace_line.h"

#include <cstdio>

#include "trace/decision_names.h"

namespace kvn::trace {
namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when the bytes
// there are not one.
std::size_t Utf8SequenceLength(const std::string& text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // 0xC0 and 0xC1 only begin overlong two-byte forms, and leads from 0xF5 up would pass U+10FFFF.
  // A lone continuation byte (0x80..0xBF) also gives 0.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  // A sequence cut short by the end of the text is refused rather than read past the end.
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF.
  if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
  // Example: ED A0 80 would be U+D800, a surrogate.
  if (lead == 0xED && byte(at + 1) > 0x9F) return 0;
  if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
  if (lead == 0xF4 && byte(at + 1) > 0x8F) return 0;
  return length;
}

void AppendEscaped(std::string& out, unsigned code) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
  out += escaped;
}

class JsonObject {
public:
  void Text(const char* key, const std::string& value) {
    Key(key);
    line_ += JsonString(value);
  }
  void Number(const char* key, long value) {
    Key(key);
    line_ += std::to_string(value);
  }
  // Left out when zero or empty: a reader takes a missing field as such.
  void NumberIfSet(const char* key, long value) {
    if (value != 0) Number(key, value);
  }
  void TextIfSet(const char* key, const std::string& value) {
    if (!value.empty()) Text(key, value);
  }
  std::string Close() { return line_ + "}"; }

private:
  void Key(const char* key) {
    // line_ is just "{" until the first key, so a longer line_ means a field came before and needs
    // a comma.
    line_ += line_.size() > 1 ? ",\"" : "\"";
    line_ += key;
    line_ += "\":";
  }
  std::string line_ = "{";
};

} // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      AppendEscaped(out, c);
    } else if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        AppendEscaped(out, c);
        ++i;
        continue;
      }
      out.append(text, i, length);
      i += length;
      continue;
    } else {
      out += static_cast<char>(c);
    }
    ++i;
  }
  return out + "\"";
}

std::string TraceLine(const DecisionRecord& r) {
  const KvnDecisionEvent& e = r.event;
  JsonObject line;
  line.Number("turn", r.turn);
  line.Text("phase", NameOf(PhaseNames(), static_cast<int>(r.phase)));
  line.Number("seq", r.sequence);
  line.Text("kind", NameOf(KindNames(), e.kind));
  line.Text("purpose", NameOf(PurposeNames(), e.purpose));
  line.Number("agent", e.agent);
  line.Text("agent_name", r.agentName);
  line.NumberIfSet("other", e.other);
  line.TextIfSet("other_name", r.otherName);
  line.NumberIfSet("goal", e.goal);
  line.TextIfSet("goal_name", r.goalName);
  line.NumberIfSet("strategy", e.strategy);
  line.TextIfSet("strategy_name", r.strategyName);
  line.NumberIfSet("action", e.action);
  line.TextIfSet("action_name", r.actionName);
  line.NumberIfSet("item", e.item);
  line.TextIfSet("item_name", r.itemName);
  line.NumberIfSet("step", e.step);
  line.Number("result", e.result);
  // result_name is written only for kinds whose result is an execution code. reason is written
  // only for kinds that have reason names, and then even when it is 0.
  if (ResultIsExecutionCode(e.kind)) line.Text("result_name", NameOf(ResultNames(), e.result));
  if (!ReasonNames(e.kind).empty())
    line.Text("reason", NameOf(ReasonNames(e.kind), e.reason));
  line.NumberIfSet("value", e.value);
  line.TextIfSet("value_name", r.valueName);
  line.NumberIfSet("previous", e.previous);
  line.NumberIfSet("low", e.low);
  line.NumberIfSet("high", e.high);
  line.TextIfSet("comparison", r.comparison);
  line.TextIfSet("text", r.text);
  line.TextIfSet("label", r.label);
  return line.Close();
}

} // namespace kvn::trace
