// The function labels of the actions, checked against the exports of their
// calling modules' files.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/tables/check_support.h"
#include "editor/tables/text_codec.h"
#include "label_check.h"
#include "module_exports.h"

namespace kvn::kvdb {

using tables::BytesToUtf8;
using tables::Where;
namespace {

using db::ActionRecord;
using db::ParamRecord;

constexpr const char* kEngineLibraryFile = "libkvn.so";

// A calling module as the engine resolves an action's: its file and exports.
struct ModuleFile {
  std::string description; // how messages name it
  std::string path;
  std::optional<std::set<std::string>> exports; // nothing: not a module
};

// A module's name as the engine matches it against the running program's:
// its file name without folder or ".exe".
std::string ProgramName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4) {
    std::string suffix = name.substr(name.size() - 4);
    for (char& c : suffix) c = static_cast<char>(c | 0x20);
    if (suffix == ".exe") name.erase(name.size() - 4);
  }
  return name;
}

constexpr const char* kLinkHint =
    " (a program exports its functions when linked with -rdynamic, "
    "or with ENABLE_EXPORTS in CMake)";

class LabelChecker {
public:
  LabelChecker(const DefinitionSet& set, const std::string& folder,
               const std::string* hostPath = nullptr)
      : set_(set), folder_(folder), hostPath_(hostPath) {}

  HostCheck Run() {
    if (!set_.actions) return {};
    if (const auto engine = FindModuleFile(folder_, kEngineLibraryFile))
      engine_ = Open("the engine library", *engine);
    FindCallingModules();
    for (std::size_t i = 0; i < set_.actions->records.size(); ++i) CheckAction(i);
    return HostCheck{std::move(problems_), std::move(warnings_)};
  }

private:
  ModuleFile Open(const std::string& description, const std::string& path) {
    return ModuleFile{description, path, ReadModuleExports(path)};
  }

  // The first group-1 record of an id whose file is found is the module of
  // that id; ids whose files are all missing cannot be looked into.
  void FindCallingModules() {
    if (!set_.params) return;
    for (std::size_t i = 0; i < set_.params->records.size(); ++i) {
      const ParamRecord& r = set_.params->records[i];
      if (r.PARAMGROUP != ParamRecord::kCallingModuleGroup) continue;
      declared_.insert(r.PARID);
      if (modules_.count(r.PARID)) continue;
      // In the host, the engine takes a module of the host's own name for the host.
      if (hostPath_ && !r.DESCR.empty() && ProgramName(r.DESCR) == ProgramName(*hostPath_)) {
        modules_.emplace(r.PARID, Open("the host program " + ProgramName(*hostPath_), *hostPath_));
        hosted_.insert(r.PARID);
        continue;
      }
      // In the host, a bare name is loaded from the system's library path, which
      // kvdb does not search; a name with a folder is the file there.
      const bool bareName = r.DESCR.find_first_of("/\\") == std::string::npos;
      const std::optional<std::string> path =
          hostPath_ && bareName ? std::nullopt : FindModuleFile(folder_, r.DESCR);
      if (!path) {
        if (hostPath_)
          warnings_.push_back(Where<ParamRecord>(i, "PARID", r.PARID) + ": PAR:DESCR \"" +
                              BytesToUtf8(r.DESCR) + "\" is not the host program " +
                              ProgramName(*hostPath_) +
                              (bareName ? ": the engine looks for it on the system's library "
                                          "path when the host runs"
                                        : " and no such file is found") +
                              "; where it is not found, its actions run the default action "
                              "function");
        continue;
      }
      ModuleFile module = Open("calling module " + std::to_string(r.PARID), *path);
      if (!module.exports) {
        problems_.push_back(Where<ParamRecord>(i, "PARID", r.PARID) + ": PAR:DESCR: " + *path +
                            " is not a module the engine can load");
      }
      modules_.emplace(r.PARID, std::move(module));
    }
  }

  // The engine looks in module 0 for an action whose module is 0 or names no
  // calling module at all.
  const ModuleFile* ModuleOf(std::uint16_t moduleId) const {
    if (moduleId != 0) {
      const auto found = modules_.find(moduleId);
      if (found != modules_.end()) return &found->second;
      if (declared_.count(moduleId)) return nullptr;
    }
    return engine_ ? &*engine_ : nullptr;
  }

  void CheckAction(std::size_t index) {
    const ActionRecord& r = set_.actions->records[index];
    if (r.ISDELETED != 0 || r.ACTIONID == 0 || r.FUNCTIONLABEL.empty()) return;
    const ModuleFile* module = ModuleOf(r.FUNCTIONMODULE);
    if (!module || !module->exports || module->exports->count(r.FUNCTIONLABEL)) return;
    problems_.push_back(Where<ActionRecord>(index, "ACTIONID", r.ACTIONID) +
                        ": ACT:FUNCTIONLABEL \"" + BytesToUtf8(r.FUNCTIONLABEL) +
                        "\" is not exported by " + module->description + " (" + module->path +
                        "); the action runs the default action function" +
                        (hosted_.count(r.FUNCTIONMODULE) ? kLinkHint : ""));
  }

  const DefinitionSet& set_;
  const std::string& folder_;
  const std::string* hostPath_;
  std::set<std::uint16_t> hosted_;
  std::vector<std::string> warnings_;
  std::optional<ModuleFile> engine_;
  std::map<std::uint16_t, ModuleFile> modules_;
  std::set<std::uint16_t> declared_;
  std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> CheckFunctionLabels(const DefinitionSet& set, const std::string& folder) {
  return LabelChecker(set, folder).Run().problems;
}

HostCheck CheckFunctionLabelsInHost(const DefinitionSet& set, const std::string& folder,
                                    const std::string& hostPath) {
  return LabelChecker(set, folder, &hostPath).Run();
}

bool IsReadableProgram(const std::string& path) { return ReadModuleExports(path).has_value(); }

} // namespace kvn::kvdb
