#include "json_document.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kvn::kvdb {
namespace {

using nlohmann::ordered_json;

// Marks the binary values that stand for oversized numbers; a JSON text
// never yields a binary value otherwise.
constexpr std::uint64_t kOversizedNumber = 0x4E;

constexpr std::size_t kNumberOverflow = 406; // nlohmann's error id

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool StartsNumber(char c) { return c == '-' || IsDigit(c); }

// Where the number starting at `at` ends, as the parser reads it: an
// optional minus, digits, an optional fraction and an optional exponent.
std::size_t NumberEnd(const std::string& text, std::size_t at) {
  auto digits = [&text](std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
  };
  std::size_t end = digits(at + (text[at] == '-' ? 1 : 0));
  if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) end = digits(end + 1);
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) end = digits(exponent);
  }
  return end;
}

bool Overflows(const std::string& token) {
  char* end = nullptr;
  const double value = std::strtod(token.c_str(), &end);
  return end == token.c_str() + token.size() && std::isinf(value);
}

// Each oversized number becomes a string of exactly its length, so that
// positions in later parse errors still point into the text as written.
class OversizedNumbers {
public:
  explicit OversizedNumbers(std::string& text) : text_(text) {
    std::vector<std::pair<std::size_t, std::size_t>> numbers;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (text_[i] == '"') {
        const std::size_t start = ++i;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        strings_.emplace(text_.substr(start, i - start));
      } else if (StartsNumber(text_[i])) {
        const std::size_t end = NumberEnd(text_, i);
        if (Overflows(text_.substr(i, end - i))) numbers.emplace_back(i, end);
        i = end > i ? end - 1 : i;
      }
    }
    for (const auto& [start, end] : numbers) Replace(start, end);
  }

  // Puts the numbers back into the parsed document, walking it without
  // recursion: documents may nest deeply.
  void Restore(ordered_json& document) const {
    std::vector<ordered_json*> pending{&document};
    while (!pending.empty()) {
      ordered_json* value = pending.back();
      pending.pop_back();
      if (value->is_structured()) {
        for (ordered_json& member : *value) pending.push_back(&member);
      } else if (value->is_string()) {
        const auto found = tokens_.find(value->get_ref<const std::string&>());
        if (found == tokens_.end()) continue;
        *value = ordered_json::binary(
            std::vector<std::uint8_t>(found->second.begin(), found->second.end()),
            kOversizedNumber);
      }
    }
  }

private:
  // The shortest oversized number has 5 characters ("1e309"): 3 between the
  // quotes give enough names that no string of the document holds.
  void Replace(std::size_t start, std::size_t end) {
    static constexpr std::string_view kDigits =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string name;
    do {
      name.assign(end - start - 2, '0');
      for (std::size_t n = next_++, at = name.size(); n > 0 && at > 0; n /= kDigits.size())
        name[--at] = kDigits[n % kDigits.size()];
    } while (strings_.count(name) || tokens_.count(name));
    tokens_.emplace(name, text_.substr(start, end - start));
    text_.replace(start, end - start, '"' + name + '"');
  }

  std::string& text_;
  std::unordered_set<std::string> strings_;
  std::unordered_map<std::string, std::string> tokens_;
  std::size_t next_ = 0;
};

// Walks the text as the parser reads it, building nothing: whether it nests
// deeper than the import reads, and which objects name a member twice, each
// named by where it lies in the document's layout.
class DocumentShape : public nlohmann::json_sax<ordered_json> {
public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(true); }
  bool key(string_t& name) override {
    Frame& object = frames_.back();
    object.key = name;
    if (!object.names.insert(name).second && object.repeated.insert(name).second) {
      const std::size_t outer = frames_.size() - 1;
      problems_.push_back((outer == 0 ? "" : Where(outer) + ": ") + name + " appears twice");
    }
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    (e.id == kNumberOverflow ? numberOverflow_ : notJson_) = true;
    return false;
  }

  bool NumberOverflow() const { return numberOverflow_; }
  bool NotJson() const { return notJson_; }
  const std::vector<std::string>& Problems() const { return problems_; }

private:
  struct Frame {
    bool object = false;
    std::unordered_set<std::string> names;
    std::unordered_set<std::string> repeated;
    std::string key;      // in an object: the member being read
    std::size_t next = 0; // in an array: the element being read
  };

  // The place the first `count` open values lead to: in a document of the
  // format a table, a record of it, a field of that, then members and
  // elements within; in any other, members and elements alone.
  std::string Where(std::size_t count) const {
    const bool tables = frames_[0].object;
    const bool records = tables && frames_.size() > 1 && !frames_[1].object;
    std::string where;
    for (std::size_t k = 0; k < count; ++k) {
      const Frame& frame = frames_[k];
      if (frame.object)
        where += (k == 0 ? "" : k == 2 && records ? ": " : ".") + frame.key;
      else
        // Records are counted from 1, as everywhere a person reads them.
        where += k == 1 && tables ? " record " + std::to_string(frame.next + 1)
                                  : "[" + std::to_string(frame.next) + "]";
    }
    return where;
  }

  bool Open(bool object) {
    if (frames_.size() == kDeepestNesting) {
      problems_.push_back("nested deeper than " + std::to_string(kDeepestNesting) + " levels, at " +
                          Where(std::min<std::size_t>(frames_.size(), 3)) +
                          "; definitions nest 4 levels deep");
      return false;
    }
    frames_.push_back(Frame{object, {}, {}, {}, 0});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value();
  }
  bool Value() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().next;
    return true;
  }

  std::vector<Frame> frames_;
  std::vector<std::string> problems_;
  bool numberOverflow_ = false;
  bool notJson_ = false;
};

} // namespace

std::optional<ordered_json> ParseDocument(const std::vector<unsigned char>& bytes,
                                          std::vector<std::string>& problems) {
  std::string text(bytes.begin(), bytes.end());
  auto shape = std::make_unique<DocumentShape>();
  std::optional<OversizedNumbers> numbers;
  if (!ordered_json::sax_parse(text, shape.get()) && shape->NumberOverflow()) {
    numbers.emplace(text);
    shape = std::make_unique<DocumentShape>();
    ordered_json::sax_parse(text, shape.get());
  }
  // Text that is not JSON is told as the parser tells it.
  if (!shape->NotJson() && !shape->Problems().empty()) {
    problems.insert(problems.end(), shape->Problems().begin(), shape->Problems().end());
    return std::nullopt;
  }
  ordered_json document = ordered_json::parse(text);
  if (numbers) numbers->Restore(document);
  return document;
}

bool IsOversizedNumber(const ordered_json& value) {
  return value.is_binary() && value.get_binary().has_subtype() &&
         value.get_binary().subtype() == kOversizedNumber;
}

std::string OversizedNumberText(const ordered_json& value) {
  const auto& bytes = value.get_binary();
  return std::string(bytes.begin(), bytes.end());
}

std::string KindOf(const ordered_json& value) {
  return IsOversizedNumber(value) ? "number" : value.type_name();
}

} // namespace kvn::kvdb
