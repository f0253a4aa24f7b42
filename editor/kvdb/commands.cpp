/*
 * Parses kvdb's command line and runs one of three commands on a definitions folder. Export loads
 * the tables and prints them as one JSON document. Import parses such a document, turns each table
 * into record bytes and hands the folder's files over to be replaced together. Check loads the
 * tables and prints the problems and warnings that the table checks report, optionally judging
 * labels against a host program. RunKvdb builds the CLI11 parser and dispatches to the subcommand
 * that was parsed. Each command writes its messages to err, prefixed with "kvdb: ", and returns
 * one of the statuses from commands.h.
 */
#include "commands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "common/version.h"
#include "dbformat/table_file.h"
#include "definition_set.h"
#include "editor/tables/definition_check.h"
#include "editor/tables/table_set.h"
#include "json_document.h"
#include "json_export.h"
#include "json_import.h"
#include "label_check.h"

namespace kvn::kvdb {

namespace {

constexpr const char* kProgram = "kvdb";
// Help texts are wrapped for an 80-column terminal.
constexpr const char* kDescription =
    "kvdb: the definition tables of the kvn behaviour engine as one readable JSON\n"
    "document, and their check.";
// Keep this text in step with what the commands below return: file errors give kExitFailure, bad
// document content and check problems give kExitProblems, and check warnings never change the
// status.
constexpr const char* kFooter =
    "Records are counted from 1 in file order, as in the JSON arrays.\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  invalid input, or problems found by check (its warnings, of definitions\n"
    "     that lead round in a circle or failure jumps to a content step, do not\n"
    "     count)\n"
    "  2  bad usage, or a file that cannot be read or written";
constexpr const char* kHelpFlagHelp = "Shows this help and ends.";
constexpr const char* kVersionFlagHelp = "Shows the version and ends.";
constexpr const char* kExportHelp = "Writes the tables of DIR to standard output as JSON.";
constexpr const char* kImportHelp = "Writes the tables of DIR from FILE.json, all or none.";
constexpr const char* kCheckHelp =
    "Reports what the engine would not resolve in the tables of DIR.";
constexpr const char* kFolderHelp = "The folder of the five tables.";
constexpr const char* kHostHelp =
    "Also checks the calling modules and function labels as the engine finds them\n"
    "when it runs in PROGRAM.";
constexpr const char* kDocumentHelp = "The JSON document, as kvdb export writes it.";
constexpr const char* kMoreHelp = "Try 'kvdb --help' for more information.";

// Warnings get this prefix; problems are printed bare, so the two stay apart in one list.
constexpr const char* kWarningPrefix = "warning: ";
constexpr const char* kCannotRead = ": cannot be read: ";

// Tables that are absent (an empty optional) are skipped. This only informs the user: the partial
// bytes are ignored and the status is unchanged.
void ReportTrailingBytes(const DefinitionSet& set, const std::string& folder, std::ostream& err) {
  ForEachTable(set, [&](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    if (table && table->TrailingBytes() != 0) {
      err << "kvdb: " << TablePath(folder, Record::kFileName) << ": ignoring the last "
          << table->TrailingBytes() << " bytes, which do not make a whole record\n";
    }
  });
}

// A table that cannot be read is a file error: told with the system's reason.
bool ReportUnreadable(const DefinitionSet& set, const std::string& folder, std::ostream& err) {
  // Each unreadable table is named by its path in the folder. A true result makes the caller stop
  // with kExitFailure.
  for (const tables::UnreadableTable& table : set.unreadable)
    err << "kvdb: " << tables::TableSet(folder).PathOf(table.kind) << kCannotRead << table.reason
        << '\n';
  return !set.unreadable.empty();
}

// The order matters: a load failure or an unreadable table returns before anything reaches out, so
// stdout holds either the whole document or nothing.
int Export(const std::string& folder, std::ostream& out, std::ostream& err) {
  DefinitionSet set;
  if (const auto failure = LoadDefinitionSet(folder, set)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  if (ReportUnreadable(set, folder, err)) return kExitFailure;
  // A missing table is not an error. TableToJson writes it as null, and import later reads null as
  // leaving that file alone.
  ForEachTable(set, [&](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    if (!table) {
      err << "kvdb: " << TablePath(folder, Record::kFileName) << " not found; exported as null\n";
    }
  });
  ReportTrailingBytes(set, folder, err);
  // dump(2) indents by two spaces, with the members in the order ExportDefinitions inserted them.
  out << ExportDefinitions(set).dump(2) << '\n';
  return kExitOk;
}

// Import reads the file, checks the folder, parses, converts, and writes only when no step has
// produced an error.
int Import(const std::string& file, const std::string& folder, std::ostream& err) {
  const std::optional<std::vector<unsigned char>> text = db::ReadFileBytes(file);
  if (!text) {
    err << "kvdb: " << file << ": cannot read: " << std::strerror(errno) << '\n';
    return kExitFailure;
  }
  std::error_code error;
  // The error_code overload turns a missing or inaccessible folder into false instead of an
  // exception.
  if (!std::filesystem::is_directory(folder, error)) {
    err << "kvdb: " << folder << ": not a directory\n";
    return kExitFailure;
  }
  std::vector<std::string> errors;
  std::optional<nlohmann::ordered_json> document;
  try {
    // Two kinds of failure both end in kExitProblems. ParseDocument returns nothing and fills
    // errors for a repeated member or nesting that is too deep. It throws parse_error for text
    // that is not JSON.
    document = ParseDocument(*text, errors);
  } catch (const nlohmann::json::parse_error& e) {
    err << "kvdb: " << file << ": not valid JSON: " << e.what() << '\n';
    return kExitProblems;
  }

  std::vector<ImportedTable> tables;
  // When the document was refused, tables stays empty and errors already holds the reasons.
  if (document) tables = ImportDefinitions(*document, errors);
  // Any error at all stops the import before the folder is touched.
  if (!errors.empty()) {
    for (const std::string& e : errors) err << "kvdb: " << file << ": " << e << '\n';
    err << "kvdb: nothing written\n";
    return kExitProblems;
  }
  // Every table or none: a failing disk must not leave a mix of old and new tables.
  std::vector<tables::TableContent> contents;
  for (const ImportedTable& table : tables) {
    const std::string path = TablePath(folder, table.fileName);
    // A null table leaves its file as it is, and is never deleted; the note appears only when such
    // a file exists.
    if (!table.bytes) {
      if (std::filesystem::exists(path, error)) {
        err << "kvdb: " << file << " has null for " << table.fileName << "; " << path
            << " left as it is\n";
      }
      continue;
    }
    // value() relies on every fileName naming a known table kind.
    contents.push_back({KindNamed(table.fileName).value(), *table.bytes});
  }
  if (const auto failure = tables::TableSet(folder).ReplaceTables(contents)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// The host is checked first, so a bad --host fails before any table is loaded.
int Check(const std::string& folder, const std::optional<std::string>& host, std::ostream& out,
          std::ostream& err) {
  if (host && !IsReadableProgram(*host)) {
    err << "kvdb: " << *host << ": not a program whose exports kvdb can read\n";
    return kExitFailure;
  }
  DefinitionSet set;
  if (const auto failure = LoadDefinitionSet(folder, set)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  // Definition problems are split by their warning flag. Label problems come from the host-aware
  // check when --host is given, and from the folder-only check otherwise. Cycle findings are
  // always warnings.
  for (tables::DefinitionProblem& problem : tables::CheckDefinitions(set))
    (problem.warning ? warnings : problems).push_back(std::move(problem.text));
  if (host) {
    HostCheck labels = CheckFunctionLabelsInHost(set, folder, *host);
    for (std::string& problem : labels.problems) problems.push_back(std::move(problem));
    for (std::string& warning : labels.warnings) warnings.push_back(std::move(warning));
  } else {
    for (std::string& problem : CheckFunctionLabels(set, folder))
      problems.push_back(std::move(problem));
  }
  for (tables::DefinitionProblem& warning : tables::CheckCycles(set))
    warnings.push_back(std::move(warning.text));
  for (const std::string& problem : problems) out << problem << '\n';
  for (const std::string& warning : warnings) out << kWarningPrefix << warning << '\n';
  // For example, count(1, "problem", "problems") gives "1 problem" and count(3, ...) gives "3
  // problems".
  auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  // The summary reads, for example, "no problems found" or "2 problems found, 1 warning".
  out << (problems.empty() ? "no problems" : count(problems.size(), "problem", "problems"))
      << " found";
  if (!warnings.empty()) out << ", " << count(warnings.size(), "warning", "warnings");
  out << '\n';
  // A table that cannot be read is a file error, listed among the problems.
  if (!set.unreadable.empty()) return kExitFailure;
  // Warnings are worth a look but do not make the tables unusable.
  return problems.empty() ? kExitOk : kExitProblems;
}

} // namespace

// All three subcommands bind the same folder variable; only one subcommand is parsed, so only one
// writes it.
int RunKvdb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app(kDescription, kProgram);
  app.set_help_flag("-h,--help", kHelpFlagHelp);
  app.set_version_flag("--version", std::string(kProgram) + " " + KVN_VERSION_TEXT,
                       kVersionFlagHelp);
  app.footer(kFooter);
  // Exactly one subcommand is required, so a call with none or with two is a parse error.
  app.require_subcommand(1);
  std::string folder;
  std::string document;
  CLI::App* exportCommand = app.add_subcommand("export", kExportHelp);
  // An empty type_name keeps a type placeholder out of the help text.
  exportCommand->add_option("DIR", folder, kFolderHelp)->required()->type_name("");
  CLI::App* importCommand = app.add_subcommand("import", kImportHelp);
  importCommand->add_option("FILE.json", document, kDocumentHelp)->required()->type_name("");
  importCommand->add_option("DIR", folder, kFolderHelp)->required()->type_name("");
  CLI::App* checkCommand = app.add_subcommand("check", kCheckHelp);
  std::optional<std::string> host;
  // host stays empty unless --host is given, which selects the host-aware label check.
  checkCommand->add_option("--host", host, kHostHelp)->type_name("PROGRAM");
  checkCommand->add_option("DIR", folder, kFolderHelp)->required()->type_name("");

  // The parser takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& error) {
    err << kProgram << ": " << error.what() << '\n' << kMoreHelp << '\n';
    return kExitFailure;
  }
  if (exportCommand->parsed()) return Export(folder, out, err);
  if (importCommand->parsed()) return Import(document, folder, err);
  // Check is the fallback, because the required subcommand guarantees that one of the three was
  // parsed.
  return Check(folder, host, out, err);
}

} // namespace kvn::kvdb
