/*
 * Reads integers and decimals from typed text with strtoll and strtod, and words the message shown
 * when a field holds neither. Leading blanks are skipped by the library calls themselves, and only
 * blanks or tabs may follow the number.
 */
#include "core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/text_format.h"

namespace kvtest {
namespace {

constexpr const char* kNotAWholeNumber = "%s: %s is not a whole number";
constexpr const char* kNotANumber = "%s: %s is not a number";

bool OnlyBlanksFrom(const char* at) {
  while (*at == ' ' || *at == '\t') ++at;
  return *at == '\0';
}

} // namespace

bool ParseInteger(const std::string& text, long& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long long parsed = std::strtoll(begin, &end, 10);
  // When end equals begin, no digits were read. ERANGE means the value overflowed long long.
  // Anything other than blanks after the number, as in "12abc", rejects the whole text.
  if (end == begin || errno == ERANGE || !OnlyBlanksFrom(end)) return false;
  // The 32-bit bound rejects values such as 3000000000 even where long is 64 bits wide.
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<long>(parsed);
  return true;
}

bool ParseDecimal(const std::string& text, double& value) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(begin, &end);
  if (end == begin || errno == ERANGE || !OnlyBlanksFrom(end) || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

std::string NotANumberProblem(const std::string& field, const std::string& text, NumberKind kind) {
  return Format(kind == NumberKind::kWhole ? kNotAWholeNumber : kNotANumber, field.c_str(),
                Quoted(text).c_str());
}

} // namespace kvtest
