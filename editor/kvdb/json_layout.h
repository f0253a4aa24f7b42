// The JSON form of a definitions folder, shared by export and import.
//
// The document is one object with a member per table, named by its file
// ("kvparam.db", ...): an array of records in file order, or null when the
// folder has no such file. A record is an object with every field of the
// table under its name without the prefix, in file order: numbers for
// BYTE/SHORT/USHORT, text for CSTRING (each character one byte, U+0000 to
// U+00FF), lower-case hex for byte arrays. Deleted records stay in place
// with their ISDELETED value.
//
// A strategy's ACTIONS lists the steps before the first slot whose
// identifier is 0, each as {"step": "main" | "reported", "id",
// "targetAssignment", "takeTacFrom", "conditionalGoto"}; a reported step's
// "id" is the identifier without the marker bit. The slots after the list
// are all (0, 0, 0, 0) unless "emptySlotBytes" gives their three step bytes.
//
// Whatever these readable forms cannot say exactly is kept in "raw", an
// object that appears only when needed: for a CSTRING field holding bytes
// after its terminator, or no terminator at all, the field's bytes in hex;
// for ACTIONS whose slots after the list are irregular, those slots in hex.
#pragma once

namespace kvn::kvdb::json_layout {

inline constexpr const char* kStep = "step";
inline constexpr const char* kMainStep = "main";
inline constexpr const char* kReportedStep = "reported";
inline constexpr const char* kId = "id";
inline constexpr const char* kTargetAssignment = "targetAssignment";
inline constexpr const char* kTakeTacFrom = "takeTacFrom";
inline constexpr const char* kConditionalGoto = "conditionalGoto";
inline constexpr const char* kEmptySlotBytes = "emptySlotBytes";
inline constexpr const char* kRaw = "raw";
inline constexpr const char* kActions = "ACTIONS";

} // namespace kvn::kvdb::json_layout
