// The date and the time of day as the editor's status bar shows them.
#pragma once

#include <string>

namespace kvn::tables {

// "Sunday, January 5, 2025": the weekday, then the date in long form.
std::string StatusDate(int year, unsigned month, unsigned day);
// "3:07 PM".
std::string StatusTime(int hour, int minute);

} // namespace kvn::tables
