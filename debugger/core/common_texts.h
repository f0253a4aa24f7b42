// Texts that several parts of the debugger show alike.
#pragma once

namespace kvtest {

// A thought or a saying as the message list quotes it.
constexpr const char* kQuotedText = "\"%s\"";

// The confirmation every deletion asks for.
constexpr const char* kAreYouSure = "Are you sure?";

} // namespace kvtest
