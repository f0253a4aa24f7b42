/*
 * Formats the status bar's date and time strings by writing with snprintf into fixed buffers.
 * StatusDate gets the weekday from the std::chrono calendar and takes the day and month names from
 * tables, while StatusTime turns a 24-hour time into a 12-hour one with AM or PM.
 */
#include "editor/tables/status_clock.h"

#include <chrono>
#include <cstdio>

namespace kvn::tables {

namespace {

// Nine characters a day, Sunday first; the blanks that pad a name are cut.
constexpr const char kWeekdays[] =
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ";
constexpr const char* kMonths[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

std::string WeekdayName(unsigned dayIndex) {
  // Each name takes nine characters: index 3 starts at offset 27 and fills all nine ("Wednesday"),
  // while index 1 gives "Monday" followed by three blanks, which are then cut; % 7 keeps any index
  // inside the table.
  std::string name(kWeekdays + 9 * (dayIndex % 7), 9);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

} // namespace

std::string StatusDate(int year, unsigned month, unsigned day) {
  using namespace std::chrono;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                            std::chrono::day{day}};
  const unsigned dayIndex = weekday{sys_days{date}}.c_encoding(); // 0 = Sunday
  char text[64];
  std::snprintf(text, sizeof text, "%s, %s %u, %04d", WeekdayName(dayIndex).c_str(),
                kMonths[(month - 1) % 12], day, year);
  return text;
}

std::string StatusTime(int hour, int minute) {
  // Hour 0 shows as 12 AM, hour 12 as 12 PM and hour 13 as 1 PM.
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d %s", twelve, minute, hour < 12 ? "AM" : "PM");
  return text;
}

} // namespace kvn::tables
