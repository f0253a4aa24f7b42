// The five definition tables: one record struct per table, each field under
// its table name. Records are packed little-endian at fixed offsets; the
// offsets below are the one place where these layouts are written down, and
// every reader and writer (engine, editor, kvdb) goes through them.
//
// Each record lists its fields with ForEachField(record, visit), calling
// visit(FieldLayout, member) in file order. The member's type tells the file
// type: std::uint8_t BYTE, std::int16_t SHORT, std::uint16_t USHORT,
// std::string CSTRING(width), std::array<std::uint8_t, N> a byte array and
// std::array<StrategyActionEntry, N> the strategy step group.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvn::db {

// Where a field lies in its record, counted in bytes from the record's first byte. The visitors in
// records.cpp use width only for strings.
struct FieldLayout {
  const char* name; // the table's field name without its prefix, e.g. "PARID" of PAR:PARID
  std::size_t offset;
  std::size_t width;
};

// A CSTRING field holds its text up to the first zero byte; a field without
// one holds `width` characters.
std::string ReadCString(const unsigned char* field, std::size_t width);
// Writes the text cut to width - 1 characters, terminated and zero-padded.
void WriteCString(const std::string& text, unsigned char* field, std::size_t width);

struct ParamRecord {
  static constexpr std::size_t kLength = 105;
  static constexpr const char* kFileName = "kvparam.db";
  static constexpr const char* kPrefix = "PAR";
  // Only this group names calling modules; the engine ignores the others.
  static constexpr std::uint8_t kCallingModuleGroup = 1;

  std::uint8_t PARAMGROUP = 0;
  std::uint16_t PARID = 0;
  // Written as at most 100 characters and a zero; stored bytes with no zero read back as all 101
  // characters.
  std::string DESCR;
  std::uint8_t ISDELETED = 0;

  // Self is the record or the const record, so the one list serves both decoding and encoding. The
  // offsets must run without gaps or overlaps and end at kLength: here 1 + 2 + 101 + 1 = 105.
  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"PARAMGROUP", 0, 1}, r.PARAMGROUP);
    visit(FieldLayout{"PARID", 1, 2}, r.PARID);
    visit(FieldLayout{"DESCR", 3, 101}, r.DESCR);
    visit(FieldLayout{"ISDELETED", 104, 1}, r.ISDELETED);
  }

  // Needs kLength readable bytes at `bytes`; no length is checked.
  static ParamRecord Decode(const unsigned char* bytes);
  // Writes all kLength bytes, every one of them covered by a field.
  static void Encode(const ParamRecord& record, unsigned char* bytes);
};

// Five single bytes, then IDFLAG2 at 5, then forty-two signed shorts from offset 7 through 90.
// DESCR and RESERVED follow at 91 and 117, 26 bytes each. The tail runs from 143 to the ISDELETED
// byte at 159, so a record is 160 bytes.
struct GoalRecord {
  static constexpr std::size_t kLength = 160;
  static constexpr const char* kFileName = "kvgoals.db";
  static constexpr const char* kPrefix = "GOA";
  // Bounds holding this value are not bounds.
  static constexpr std::int16_t kNoBound = 129;

  std::uint8_t ITSELF = 0;
  std::uint8_t IMPORTANCE = 0;
  std::uint8_t COMPTYPE = 0;
  std::uint8_t ALLOWEDENVIRONMENT = 0;
  std::uint8_t IDENTITYFLAG1 = 0;
  std::uint16_t IDFLAG2 = 0;
  std::int16_t LWICKEDNESS = 0;
  std::int16_t HWICKEDNESS = 0;
  std::int16_t LANARCHY = 0;
  std::int16_t HANARCHY = 0;
  std::int16_t LATT2EVAL = 0;
  std::int16_t HATT2EVAL = 0;
  std::int16_t LATTBYEVAL = 0;
  std::int16_t HATTBYEVAL = 0;
  std::int16_t LATT2STROBJ = 0;
  std::int16_t HATT2STROBJ = 0;
  std::int16_t LATTBYSTROBJ = 0;
  std::int16_t HATTBYSTROBJ = 0;
  std::int16_t LATT2LASTINIT = 0;
  std::int16_t HATT2LASTINIT = 0;
  std::int16_t LATTBYLASTINIT = 0;
  std::int16_t HATTBYLASTINIT = 0;
  std::int16_t LATT2REFACTOBJ = 0;
  std::int16_t HATT2REFACTOBJ = 0;
  std::int16_t LATTBYREFACTOBJ = 0;
  std::int16_t HATTBYREFACTOBJ = 0;
  std::int16_t ATTREFACT = 0;
  std::int16_t LUSERDEFATT = 0;
  std::int16_t HUSERDEFATT = 0;
  std::int16_t USERDEFATTID = 0;
  std::int16_t LMEANNESS = 0;
  std::int16_t HMEANNESS = 0;
  std::int16_t LSEEMMEAN = 0;
  std::int16_t HSEEMMEAN = 0;
  std::int16_t LWEALTH = 0;
  std::int16_t HWEALTH = 0;
  std::int16_t LSEEMWEAL = 0;
  std::int16_t HSEEMWEAL = 0;
  std::int16_t LBEAUTY = 0;
  std::int16_t HBEAUTY = 0;
  std::int16_t LPERSONALITY = 0;
  std::int16_t HPERSONALITY = 0;
  std::int16_t LFOREIGNNESS = 0;
  std::int16_t HFOREIGNNESS = 0;
  std::int16_t LINTELLIGENCE = 0;
  std::int16_t HINTELLIGENCE = 0;
  std::int16_t LCOURAGE = 0;
  std::int16_t HCOURAGE = 0;
  // Width 26, so at most 25 characters are written.
  std::string DESCR;
  // Copied byte for byte each way, so whatever it holds survives a decode and re-encode.
  std::array<std::uint8_t, 26> RESERVED{};
  std::uint16_t INCGOALID = 0;
  std::uint8_t ATTDIR = 0;
  std::uint8_t ISDEAD = 0;
  std::int16_t LUSER1 = 0;
  std::int16_t HUSER1 = 0;
  std::int16_t LUSER2 = 0;
  std::int16_t HUSER2 = 0;
  std::int16_t LUSER3 = 0;
  std::int16_t HUSER3 = 0;
  std::uint8_t ISDELETED = 0;

  // Each field begins where the previous one ends, e.g. HCOURAGE at 89 takes 89 and 90, and DESCR
  // starts at 91.
  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"ITSELF", 0, 1}, r.ITSELF);
    visit(FieldLayout{"IMPORTANCE", 1, 1}, r.IMPORTANCE);
    visit(FieldLayout{"COMPTYPE", 2, 1}, r.COMPTYPE);
    visit(FieldLayout{"ALLOWEDENVIRONMENT", 3, 1}, r.ALLOWEDENVIRONMENT);
    visit(FieldLayout{"IDENTITYFLAG1", 4, 1}, r.IDENTITYFLAG1);
    visit(FieldLayout{"IDFLAG2", 5, 2}, r.IDFLAG2);
    visit(FieldLayout{"LWICKEDNESS", 7, 2}, r.LWICKEDNESS);
    visit(FieldLayout{"HWICKEDNESS", 9, 2}, r.HWICKEDNESS);
    visit(FieldLayout{"LANARCHY", 11, 2}, r.LANARCHY);
    visit(FieldLayout{"HANARCHY", 13, 2}, r.HANARCHY);
    visit(FieldLayout{"LATT2EVAL", 15, 2}, r.LATT2EVAL);
    visit(FieldLayout{"HATT2EVAL", 17, 2}, r.HATT2EVAL);
    visit(FieldLayout{"LATTBYEVAL", 19, 2}, r.LATTBYEVAL);
    visit(FieldLayout{"HATTBYEVAL", 21, 2}, r.HATTBYEVAL);
    visit(FieldLayout{"LATT2STROBJ", 23, 2}, r.LATT2STROBJ);
    visit(FieldLayout{"HATT2STROBJ", 25, 2}, r.HATT2STROBJ);
    visit(FieldLayout{"LATTBYSTROBJ", 27, 2}, r.LATTBYSTROBJ);
    visit(FieldLayout{"HATTBYSTROBJ", 29, 2}, r.HATTBYSTROBJ);
    visit(FieldLayout{"LATT2LASTINIT", 31, 2}, r.LATT2LASTINIT);
    visit(FieldLayout{"HATT2LASTINIT", 33, 2}, r.HATT2LASTINIT);
    visit(FieldLayout{"LATTBYLASTINIT", 35, 2}, r.LATTBYLASTINIT);
    visit(FieldLayout{"HATTBYLASTINIT", 37, 2}, r.HATTBYLASTINIT);
    visit(FieldLayout{"LATT2REFACTOBJ", 39, 2}, r.LATT2REFACTOBJ);
    visit(FieldLayout{"HATT2REFACTOBJ", 41, 2}, r.HATT2REFACTOBJ);
    visit(FieldLayout{"LATTBYREFACTOBJ", 43, 2}, r.LATTBYREFACTOBJ);
    visit(FieldLayout{"HATTBYREFACTOBJ", 45, 2}, r.HATTBYREFACTOBJ);
    visit(FieldLayout{"ATTREFACT", 47, 2}, r.ATTREFACT);
    visit(FieldLayout{"LUSERDEFATT", 49, 2}, r.LUSERDEFATT);
    visit(FieldLayout{"HUSERDEFATT", 51, 2}, r.HUSERDEFATT);
    visit(FieldLayout{"USERDEFATTID", 53, 2}, r.USERDEFATTID);
    visit(FieldLayout{"LMEANNESS", 55, 2}, r.LMEANNESS);
    visit(FieldLayout{"HMEANNESS", 57, 2}, r.HMEANNESS);
    visit(FieldLayout{"LSEEMMEAN", 59, 2}, r.LSEEMMEAN);
    visit(FieldLayout{"HSEEMMEAN", 61, 2}, r.HSEEMMEAN);
    visit(FieldLayout{"LWEALTH", 63, 2}, r.LWEALTH);
    visit(FieldLayout{"HWEALTH", 65, 2}, r.HWEALTH);
    visit(FieldLayout{"LSEEMWEAL", 67, 2}, r.LSEEMWEAL);
    visit(FieldLayout{"HSEEMWEAL", 69, 2}, r.HSEEMWEAL);
    visit(FieldLayout{"LBEAUTY", 71, 2}, r.LBEAUTY);
    visit(FieldLayout{"HBEAUTY", 73, 2}, r.HBEAUTY);
    visit(FieldLayout{"LPERSONALITY", 75, 2}, r.LPERSONALITY);
    visit(FieldLayout{"HPERSONALITY", 77, 2}, r.HPERSONALITY);
    visit(FieldLayout{"LFOREIGNNESS", 79, 2}, r.LFOREIGNNESS);
    visit(FieldLayout{"HFOREIGNNESS", 81, 2}, r.HFOREIGNNESS);
    visit(FieldLayout{"LINTELLIGENCE", 83, 2}, r.LINTELLIGENCE);
    visit(FieldLayout{"HINTELLIGENCE", 85, 2}, r.HINTELLIGENCE);
    visit(FieldLayout{"LCOURAGE", 87, 2}, r.LCOURAGE);
    visit(FieldLayout{"HCOURAGE", 89, 2}, r.HCOURAGE);
    visit(FieldLayout{"DESCR", 91, 26}, r.DESCR);
    visit(FieldLayout{"RESERVED", 117, 26}, r.RESERVED);
    visit(FieldLayout{"INCGOALID", 143, 2}, r.INCGOALID);
    visit(FieldLayout{"ATTDIR", 145, 1}, r.ATTDIR);
    visit(FieldLayout{"ISDEAD", 146, 1}, r.ISDEAD);
    visit(FieldLayout{"LUSER1", 147, 2}, r.LUSER1);
    visit(FieldLayout{"HUSER1", 149, 2}, r.HUSER1);
    visit(FieldLayout{"LUSER2", 151, 2}, r.LUSER2);
    visit(FieldLayout{"HUSER2", 153, 2}, r.HUSER2);
    visit(FieldLayout{"LUSER3", 155, 2}, r.LUSER3);
    visit(FieldLayout{"HUSER3", 157, 2}, r.HUSER3);
    visit(FieldLayout{"ISDELETED", 159, 1}, r.ISDELETED);
  }

  // Needs kLength readable bytes at `bytes`.
  static GoalRecord Decode(const unsigned char* bytes);
  static void Encode(const GoalRecord& record, unsigned char* bytes);
};

// ACTIONID and VERB take bytes 0 to 22, the strings and single bytes reach 90, four shorts fill 91
// to 98, and RESERVED fills 99 to 118. ISDELETED at 119 makes 120.
struct ActionRecord {
  static constexpr std::size_t kLength = 120;
  static constexpr const char* kFileName = "kvact.db";
  static constexpr const char* kPrefix = "ACT";
  // The engine keeps only this many characters of VERB as the action's name.
  static constexpr std::size_t kNameLength = 16;

  std::uint16_t ACTIONID = 0;
  // Width 21 holds up to 20 written characters, of which the engine keeps the first 16: a
  // 20-character verb loses its last four.
  std::string VERB;
  std::uint8_t ACTIONTYPE = 0;
  std::int16_t ATTITUDECHANGE = 0;
  std::uint8_t FUNCTIONMODULE = 0;
  // Width 61, so at most 60 characters are written.
  std::string FUNCTIONLABEL;
  std::uint8_t MININTEL = 0;
  std::uint8_t REQCOURAGE = 0;
  std::uint8_t DIFFICULTY = 0;
  std::int16_t WICKEDNESS = 0;
  std::int16_t ANARCHY = 0;
  std::int16_t MINATTITUDE = 0;
  std::int16_t MAXATTITUDE = 0;
  // Twenty bytes, kept as they are.
  std::array<std::uint8_t, 20> RESERVED{};
  std::uint8_t ISDELETED = 0;

  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"ACTIONID", 0, 2}, r.ACTIONID);
    visit(FieldLayout{"VERB", 2, 21}, r.VERB);
    visit(FieldLayout{"ACTIONTYPE", 23, 1}, r.ACTIONTYPE);
    visit(FieldLayout{"ATTITUDECHANGE", 24, 2}, r.ATTITUDECHANGE);
    visit(FieldLayout{"FUNCTIONMODULE", 26, 1}, r.FUNCTIONMODULE);
    visit(FieldLayout{"FUNCTIONLABEL", 27, 61}, r.FUNCTIONLABEL);
    visit(FieldLayout{"MININTEL", 88, 1}, r.MININTEL);
    visit(FieldLayout{"REQCOURAGE", 89, 1}, r.REQCOURAGE);
    visit(FieldLayout{"DIFFICULTY", 90, 1}, r.DIFFICULTY);
    visit(FieldLayout{"WICKEDNESS", 91, 2}, r.WICKEDNESS);
    visit(FieldLayout{"ANARCHY", 93, 2}, r.ANARCHY);
    visit(FieldLayout{"MINATTITUDE", 95, 2}, r.MINATTITUDE);
    visit(FieldLayout{"MAXATTITUDE", 97, 2}, r.MAXATTITUDE);
    visit(FieldLayout{"RESERVED", 99, 20}, r.RESERVED);
    visit(FieldLayout{"ISDELETED", 119, 1}, r.ISDELETED);
  }

  // Needs kLength readable bytes at `bytes`.
  static ActionRecord Decode(const unsigned char* bytes);
  static void Encode(const ActionRecord& record, unsigned char* bytes);
};

// One slot of a strategy's step list.
struct StrategyActionEntry {
  // Two bytes of ACTIONIDS and three single bytes.
  static constexpr std::size_t kLength = 5;
  // Slot fields are named under the strategy table's prefix, since slots live inside its records.
  static constexpr const char* kPrefix = "STR";
  // Top bit of ACTIONIDS: the step is a reported action of the main step
  // before it; the identifier is in the low 15 bits.
  static constexpr std::uint16_t kReportedMarker = 0x8000;
  // ACTIONIDS 0x8012 is a reported step with Id 0x0012. 0x0012 is a main step with the same Id.
  static constexpr std::uint16_t kIdMask = 0x7FFF;

  std::uint16_t ACTIONIDS = 0; // 0 ends the list
  std::uint8_t TARGETASSIGNMENT = 0;
  std::uint8_t TAKETACFROM = 0;
  std::uint8_t CONDITIONALGOTO = 0;

  bool IsReported() const { return (ACTIONIDS & kReportedMarker) != 0; }
  std::uint16_t Id() const { return ACTIONIDS & kIdMask; }

  // These offsets count from the slot's own first byte, not from the record's.
  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"ACTIONIDS", 0, 2}, r.ACTIONIDS);
    visit(FieldLayout{"TARGETASSIGNMENT", 2, 1}, r.TARGETASSIGNMENT);
    visit(FieldLayout{"TAKETACFROM", 3, 1}, r.TAKETACFROM);
    visit(FieldLayout{"CONDITIONALGOTO", 4, 1}, r.CONDITIONALGOTO);
  }
};

// Identifier, names and three bytes fill 0 to 71, and the step slots take 72 to 566. _TYPE,
// MISCFLAGS and ISDELETED end the record at byte 572, 573 bytes in all.
struct StrategyRecord {
  static constexpr std::size_t kLength = 573;
  static constexpr const char* kFileName = "kvstr.db";
  static constexpr const char* kPrefix = "STR";
  // 99 slots of 5 bytes make the 495-byte ACTIONS field.
  static constexpr std::size_t kSlots = 99;
  // The engine examines only the first slots of the step list; the rest are
  // kept by the editor but never used.
  static constexpr std::size_t kEngineSlots = 50;
  static constexpr std::uint8_t kRegular = 0;
  static constexpr std::uint8_t kSquad = 1;

  std::uint16_t STRATEGYID = 0;
  // Width 16, so at most 15 characters are written.
  std::string STRNAME;
  // Width 51, so at most 50 characters are written.
  std::string DESCR;
  std::uint8_t GOALITSELF = 0;
  std::uint8_t GOALIMPORTANCE = 0;
  std::uint8_t MAXINTEL = 0;
  // Value-initialised, so every ACTIONIDS starts at 0 and a new record's step list is empty.
  std::array<StrategyActionEntry, kSlots> ACTIONS{};
  std::uint8_t _TYPE = 0;
  std::array<std::uint8_t, 4> MISCFLAGS{};
  std::uint8_t ISDELETED = 0;

  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"STRATEGYID", 0, 2}, r.STRATEGYID);
    visit(FieldLayout{"STRNAME", 2, 16}, r.STRNAME);
    visit(FieldLayout{"DESCR", 18, 51}, r.DESCR);
    visit(FieldLayout{"GOALITSELF", 69, 1}, r.GOALITSELF);
    visit(FieldLayout{"GOALIMPORTANCE", 70, 1}, r.GOALIMPORTANCE);
    visit(FieldLayout{"MAXINTEL", 71, 1}, r.MAXINTEL);
    // Slot i begins at 72 + 5i; the last, slot 98, begins at 562.
    visit(FieldLayout{"ACTIONS", 72, 495}, r.ACTIONS);
    visit(FieldLayout{"_TYPE", 567, 1}, r._TYPE);
    visit(FieldLayout{"MISCFLAGS", 568, 4}, r.MISCFLAGS);
    visit(FieldLayout{"ISDELETED", 572, 1}, r.ISDELETED);
  }

  // Needs kLength readable bytes at `bytes`.
  static StrategyRecord Decode(const unsigned char* bytes);
  static void Encode(const StrategyRecord& record, unsigned char* bytes);
};

// MINDID and a 26-byte DESCR fill 0 to 27, five shorts fill 28 to 37, and two bytes sit at 38 and
// 39. Fifteen shorts run from 40 to 65, then RESERVED fills 66 to 95 and ISDELETED takes 96, 97
// bytes in all.
struct MindRecord {
  static constexpr std::size_t kLength = 97;
  static constexpr const char* kFileName = "kvminds.db";
  static constexpr const char* kPrefix = "MND";

  std::uint16_t MINDID = 0;
  std::string DESCR;
  std::int16_t LWICK = 0;
  std::int16_t HWICK = 0;
  std::int16_t LANAR = 0;
  std::int16_t HANAR = 0;
  std::int16_t INITIALATTITUDE = 0;
  // These two single bytes break the run of shorts, so INFLMEAN starts at 40, not 39.
  std::uint8_t ATTITUDECHANGEUNIT = 0;
  std::uint8_t SUDDENCHANGEPROB = 0;
  std::int16_t INFLMEAN = 0;
  std::int16_t INFLMEANDIFF = 0;
  std::int16_t INFLBEAU = 0;
  std::int16_t INFLBEAUDIFF = 0;
  std::int16_t INFLWEAL = 0;
  std::int16_t INFLWEALDIFF = 0;
  std::int16_t INFLINT = 0;
  std::int16_t INFLINTDIFF = 0;
  std::int16_t INFLALIENDIFF = 0;
  std::int16_t ITEMINFLMEAN = 0;
  std::int16_t ITEMINFLBEAU = 0;
  std::int16_t ITEMINFLWEAL = 0;
  std::int16_t ITEMINFLINTEL = 0;
  // Thirty bytes, kept as they are.
  std::array<std::uint8_t, 30> RESERVED{};
  std::uint8_t ISDELETED = 0;

  template <class Self, class Visit>
  static void ForEachField(Self& r, Visit&& visit) {
    visit(FieldLayout{"MINDID", 0, 2}, r.MINDID);
    // Width 26, so at most 25 characters are written.
    visit(FieldLayout{"DESCR", 2, 26}, r.DESCR);
    visit(FieldLayout{"LWICK", 28, 2}, r.LWICK);
    visit(FieldLayout{"HWICK", 30, 2}, r.HWICK);
    visit(FieldLayout{"LANAR", 32, 2}, r.LANAR);
    visit(FieldLayout{"HANAR", 34, 2}, r.HANAR);
    visit(FieldLayout{"INITIALATTITUDE", 36, 2}, r.INITIALATTITUDE);
    visit(FieldLayout{"ATTITUDECHANGEUNIT", 38, 1}, r.ATTITUDECHANGEUNIT);
    visit(FieldLayout{"SUDDENCHANGEPROB", 39, 1}, r.SUDDENCHANGEPROB);
    visit(FieldLayout{"INFLMEAN", 40, 2}, r.INFLMEAN);
    visit(FieldLayout{"INFLMEANDIFF", 42, 2}, r.INFLMEANDIFF);
    visit(FieldLayout{"INFLBEAU", 44, 2}, r.INFLBEAU);
    visit(FieldLayout{"INFLBEAUDIFF", 46, 2}, r.INFLBEAUDIFF);
    visit(FieldLayout{"INFLWEAL", 48, 2}, r.INFLWEAL);
    visit(FieldLayout{"INFLWEALDIFF", 50, 2}, r.INFLWEALDIFF);
    visit(FieldLayout{"INFLINT", 52, 2}, r.INFLINT);
    visit(FieldLayout{"INFLINTDIFF", 54, 2}, r.INFLINTDIFF);
    visit(FieldLayout{"INFLALIENDIFF", 56, 2}, r.INFLALIENDIFF);
    visit(FieldLayout{"ITEMINFLMEAN", 58, 2}, r.ITEMINFLMEAN);
    visit(FieldLayout{"ITEMINFLBEAU", 60, 2}, r.ITEMINFLBEAU);
    visit(FieldLayout{"ITEMINFLWEAL", 62, 2}, r.ITEMINFLWEAL);
    visit(FieldLayout{"ITEMINFLINTEL", 64, 2}, r.ITEMINFLINTEL);
    visit(FieldLayout{"RESERVED", 66, 30}, r.RESERVED);
    visit(FieldLayout{"ISDELETED", 96, 1}, r.ISDELETED);
  }

  // Needs kLength readable bytes at `bytes`.
  static MindRecord Decode(const unsigned char* bytes);
  static void Encode(const MindRecord& record, unsigned char* bytes);
};

} // namespace kvn::db
