#include "commands.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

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

constexpr const char* kUsage =
    "usage: kvdb export DIR             write the definition tables of DIR to standard output "
    "as JSON\n"
    "       kvdb import FILE.json DIR   write the definition tables of DIR from FILE.json\n"
    "       kvdb check DIR              report broken references in the definition tables of "
    "DIR\n"
    "Records are counted from 1 in file order, as in the JSON arrays.\n"
    "Exit status: 0 success, 1 invalid input or problems found, 2 bad usage or file error;\n"
    "check's warnings (definitions that lead round in a circle, failure jumps to a content\n"
    "step) do not change it.\n";

constexpr const char* kWarningPrefix = "warning: ";

void ReportTrailingBytes(const DefinitionSet& set, const std::string& folder, std::ostream& err) {
  ForEachTable(set, [&](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    if (table && table->TrailingBytes() != 0) {
      err << "kvdb: " << TablePath(folder, Record::kFileName) << ": ignoring the last "
          << table->TrailingBytes() << " bytes, which do not make a whole record\n";
    }
  });
}

int Export(const std::string& folder, std::ostream& out, std::ostream& err) {
  DefinitionSet set;
  if (const auto failure = LoadDefinitionSet(folder, set)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  ForEachTable(set, [&](const auto& table) {
    using Record = typename std::remove_reference_t<decltype(table)>::value_type::Record;
    if (!table) {
      err << "kvdb: " << TablePath(folder, Record::kFileName) << " not found; exported as null\n";
    }
  });
  ReportTrailingBytes(set, folder, err);
  out << ExportDefinitions(set).dump(2) << '\n';
  return kExitOk;
}

int Import(const std::string& file, const std::string& folder, std::ostream& err) {
  const std::optional<std::vector<unsigned char>> text = db::ReadFileBytes(file);
  if (!text) {
    err << "kvdb: " << file << ": cannot read: " << std::strerror(errno) << '\n';
    return kExitFailure;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    err << "kvdb: " << folder << ": not a directory\n";
    return kExitFailure;
  }
  nlohmann::ordered_json document;
  try {
    document = ParseDocument(*text);
  } catch (const nlohmann::json::parse_error& e) {
    err << "kvdb: " << file << ": not valid JSON: " << e.what() << '\n';
    return kExitProblems;
  }

  std::vector<std::string> errors;
  const std::vector<ImportedTable> tables = ImportDefinitions(document, errors);
  if (!errors.empty()) {
    for (const std::string& e : errors) err << "kvdb: " << file << ": " << e << '\n';
    err << "kvdb: nothing written\n";
    return kExitProblems;
  }
  // Every table or none: a failing disk must not leave a mix of old and new tables.
  std::vector<tables::TableContent> contents;
  for (const ImportedTable& table : tables) {
    const std::string path = TablePath(folder, table.fileName);
    if (!table.bytes) {
      if (std::filesystem::exists(path, error)) {
        err << "kvdb: " << file << " has null for " << table.fileName << "; " << path
            << " left as it is\n";
      }
      continue;
    }
    contents.push_back({KindNamed(table.fileName).value(), *table.bytes});
  }
  if (const auto failure = tables::TableSet(folder).ReplaceTables(contents)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

int Check(const std::string& folder, std::ostream& out, std::ostream& err) {
  DefinitionSet set;
  if (const auto failure = LoadDefinitionSet(folder, set)) {
    err << "kvdb: " << *failure << '\n';
    return kExitFailure;
  }
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  for (tables::DefinitionProblem& problem : tables::CheckDefinitions(set))
    (problem.warning ? warnings : problems).push_back(std::move(problem.text));
  for (std::string& problem : CheckFunctionLabels(set, folder))
    problems.push_back(std::move(problem));
  for (tables::DefinitionProblem& warning : tables::CheckCycles(set))
    warnings.push_back(std::move(warning.text));
  for (const std::string& problem : problems) out << problem << '\n';
  for (const std::string& warning : warnings) out << kWarningPrefix << warning << '\n';
  auto count = [](std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
  };
  out << (problems.empty() ? "no problems" : count(problems.size(), "problem", "problems"))
      << " found";
  if (!warnings.empty()) out << ", " << count(warnings.size(), "warning", "warnings");
  out << '\n';
  // Warnings are worth a look but do not make the tables unusable.
  return problems.empty() ? kExitOk : kExitProblems;
}

} // namespace

int RunKvdb(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return kExitOk;
  }
  if (args.size() == 2 && args[0] == "export") return Export(args[1], out, err);
  if (args.size() == 3 && args[0] == "import") return Import(args[1], args[2], err);
  if (args.size() == 2 && args[0] == "check") return Check(args[1], out, err);
  err << kUsage;
  return kExitFailure;
}

} // namespace kvn::kvdb
