// How the editor names records in what it tells the user: the noun of each
// kind of record ("Delete goal 5", "strategy 6 ...") and the text that names
// one record.
#pragma once

#include <QString>

#include "editor/tables/table_kind.h"

namespace kvn::kvfm {

inline constexpr const char* kModuleNoun = "calling module";
inline constexpr const char* kGoalNoun = "goal";
inline constexpr const char* kCriterionNoun = "criterion";
inline constexpr const char* kActionNoun = "action";
inline constexpr const char* kStrategyNoun = "strategy";
inline constexpr const char* kMindSetNoun = "mind set";

// What the Edit menu calls a saved record: "Insert action 15", "Change goal 3".
QString InsertText(const QString& noun, unsigned id);
QString ChangeText(const QString& noun, unsigned id);
QString DeleteText(const QString& noun, unsigned id);

// A goal of importance 0 is a target criterion.
QString RecordNoun(tables::TableKind table, const unsigned char* record);
// The description, or the name of an action or strategy.
QString RecordName(tables::TableKind table, const unsigned char* record);

} // namespace kvn::kvfm
