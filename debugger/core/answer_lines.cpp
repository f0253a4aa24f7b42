/*
 * Builds the one-line records of answers, messages and player choices, and draws random yes or no
 * answers.
 */
#include "core/answer_lines.h"

#include "core/character.h"
#include "core/inventory_item.h"

namespace kvtest {
namespace {

constexpr const char* kYes = "Yes";
constexpr const char* kNo = "No";
constexpr const char* kNothing = "nothing";
constexpr const char* kCharactersDecision = "character's decision";

std::string DescribeRow(const ActionChoice& row) {
  std::string text = std::string(row.action->name) + " on " + row.objective->name;
  if (row.item) text += std::string(" (") + row.item->description + ")";
  return text;
}

std::string DescribeChoice(const PlayerChoice& choice) {
  if (choice.kind == PlayerChoice::Kind::kNothing) return kNothing;
  // A choice with no main action or no objective is left to the character.
  if (!choice.main.action || !choice.main.objective) return kCharactersDecision;
  std::string text = DescribeRow(choice.main);
  // Each reported row adds ", about " and its description, but only when it has both an action and
  // an objective.
  for (const ActionChoice* row : {&choice.reported1, &choice.reported2})
    if (row->action && row->objective) text += ", about " + DescribeRow(*row);
  return text;
}

} // namespace

std::string AnsweredQuestionLine(const std::string& text, const std::string& caption, bool yes) {
  return "? [" + caption + "] " + text + " -> " + (yes ? kYes : kNo);
}

std::string ShownMessageLine(const std::string& text, const std::string& caption) {
  return "! [" + caption + "] " + text;
}

std::string PlayerChoiceLine(const Character& controlled, const PlayerChoice& choice) {
  return std::string("? [player character ") + controlled.name + "] " + DescribeChoice(choice);
}

// Takes exactly one draw and keeps its lowest bit, so each answer advances the generator by one
// step and a seed yields the same answers.
bool RandomAnswer(std::mt19937_64& generator) { return (generator() & 1) != 0; }

} // namespace kvtest
