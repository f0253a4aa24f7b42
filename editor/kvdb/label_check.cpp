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

class LabelChecker {
public:
  LabelChecker(const DefinitionSet& set, const std::string& folder) : set_(set), folder_(folder) {}

  std::vector<std::string> Run() {
    if (!set_.actions) return {};
    if (const auto engine = FindModuleFile(folder_, kEngineLibraryFile))
      engine_ = Open("the engine library", *engine);
    FindCallingModules();
    for (std::size_t i = 0; i < set_.actions->records.size(); ++i) CheckAction(i);
    return std::move(problems_);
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
      const std::optional<std::string> path = FindModuleFile(folder_, r.DESCR);
      if (!path) continue;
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
                        "); the action runs the default action function");
  }

  const DefinitionSet& set_;
  const std::string& folder_;
  std::optional<ModuleFile> engine_;
  std::map<std::uint16_t, ModuleFile> modules_;
  std::set<std::uint16_t> declared_;
  std::vector<std::string> problems_;
};

} // namespace

std::vector<std::string> CheckFunctionLabels(const DefinitionSet& set, const std::string& folder) {
  return LabelChecker(set, folder).Run();
}

} // namespace kvn::kvdb
