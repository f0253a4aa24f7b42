// The extension module behind the Python package kvn: the debugger's world
// (kvn_world) and the definition tables' JSON (kvdb), thinly. Checking what
// Python passes in, and the friendly surface, are the package's own
// (python/kvn/__init__.py).
#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/answer_lines.h"
#include "core/binding_warnings.h"
#include "core/character_digest.h"
#include "core/interaction_helpers.h"
#include "core/interaction_param.h"
#include "core/kvn_world.h"
#include "editor/kvdb/commands.h"
#include "kvn.h"
#include "trace/decision_names.h"
#include "trace/trace_line.h"

namespace py = pybind11;

namespace {

// The texts of the errors raised to Python. kNotLoaded gets the folder appended and kNoCharacter
// gets the id.
constexpr const char* kAnotherWorld = "this World was closed: another World was opened since";
constexpr const char* kNotLoaded = "the definition tables could not be loaded from ";
constexpr const char* kNoCharacter = "the world has no character with the id ";

// The first error a Python callback raised inside the engine's call; the
// engine goes on (the callback answered no) and the error is raised when the
// call returns to Python.
std::optional<py::error_already_set>& PendingError() {
  // One slot shared by every callback. While it holds an error, later errors are dropped, so
  // Python sees the first one.
  static std::optional<py::error_already_set> pending;
  return pending;
}

void KeepError(py::error_already_set& error) {
  // The error is moved into the slot only when the slot is empty.
  if (!PendingError()) PendingError() = std::move(error);
}

// Called after an engine call returns. The slot is emptied before the throw, so the next call
// starts with nothing pending.
void RaisePending() {
  if (auto& pending = PendingError()) {
    py::error_already_set error = std::move(*pending);
    pending.reset();
    throw error;
  }
}

// What the engine's message boxes said while Python called: a Python world
// shows no box, it raises with the text.
std::string& LastBox() {
  static std::string text;
  return text;
}

// Keeps only the latest box, as "title: text", and answers OK so the engine carries on.
int RememberBox(const char* title, const char* text, int, int) {
  LastBox() = std::string(title) + ": " + text;
  return KVN_IDOK;
}

// How questions are answered when no ask callback is given.
enum class Answers { kYes, kNo, kRandom };

// Answers as kvtest --console answers without a terminal, and tells the run
// as it does on its standard output.
class PythonFrontEnd : public kvtest::FrontEnd {
public:
  void PrintLine(const std::string& text) override { Tell(text); }

  // An ask callback, when given, decides the answer. If it raises or returns a non-bool, the error
  // is kept and the answer is no. Without a callback, kYes answers yes, kNo answers no, and
  // kRandom draws from generator. Every answer, whatever its source, is told as a line.
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    bool yes = false;
    if (!ask.is_none()) {
      try {
        yes = py::cast<bool>(ask(text, caption));
      } catch (py::error_already_set& error) {
        KeepError(error);
      } catch (const py::cast_error&) {
        // A cast_error is not a Python exception yet. Setting TypeError first gives
        // error_already_set an exception to capture, so it can be kept and raised later.
        PyErr_SetString(PyExc_TypeError, "the answer callback must return a bool");
        py::error_already_set error;
        KeepError(error);
      }
    } else {
      yes = answers == Answers::kYes ||
            (answers == Answers::kRandom && kvtest::RandomAnswer(generator));
    }
    Tell(kvtest::AnsweredQuestionLine(text, caption, yes));
    return yes;
  }

  void ShowMessage(const std::string& text, const std::string& caption) override {
    Tell(kvtest::ShownMessageLine(text, caption));
  }

  // The controlled character gets a default-constructed PlayerChoice, which is told as a line
  // before it is returned.
  kvtest::PlayerChoice ChoosePlayerAction(Character& controlled) override {
    kvtest::PlayerChoice choice;
    Tell(kvtest::PlayerChoiceLine(controlled, choice));
    return choice;
  }

  // transcript keeps every told line until ClearTranscript is called. onLine and ask stay None
  // unless World sets them, and World seeds generator.
  std::vector<std::string> transcript;
  py::object onLine = py::none();
  py::object ask = py::none();
  Answers answers = Answers::kYes;
  std::mt19937_64 generator;

private:
  // The line is stored before onLine is called, so the transcript keeps it even when the callback
  // raises.
  void Tell(const std::string& line) {
    transcript.push_back(line);
    if (onLine.is_none()) return;
    try {
      onLine(line);
    } catch (py::error_already_set& error) {
      KeepError(error);
    }
  }
};

// Python action functions by label, kept alive while registered.
std::map<std::string, std::unique_ptr<py::object>>& PythonActions() {
  // Each object sits behind a unique_ptr, so its address stays fixed as the map changes. The
  // engine is given that address as the user pointer.
  static std::map<std::string, std::unique_ptr<py::object>> actions;
  return actions;
}

int CallPythonAction(void* param, void* user);

// The world's interactions, then the host's functions over them.
void RegisterLabels() {
  // The world's labels are registered first and the Python functions after them. A Python function
  // under a label the world also uses is therefore the one left bound.
  kvtest::RegisterInteractionLabels();
  for (auto& [label, function] : PythonActions())
    RegisterActionFunction(label.c_str(), CallPythonAction, function.get());
}

class World;
// The World currently open, or null. A new World closes the one this points to.
World*& OpenWorld() {
  static World* open = nullptr;
  return open;
}

// The "personality" key holds the item's intelligence score.
py::dict ItemDict(const InventoryItem& item) {
  py::dict d;
  d["id"] = item.scores.id;
  d["description"] = std::string(item.description);
  d["type"] = std::string(kvtest::ItemTypeName(item.type));
  d["price"] = item.price;
  d["meanness"] = item.scores.meanness;
  d["beauty"] = item.scores.beauty;
  d["personality"] = item.scores.intelligence;
  d["wealth"] = item.scores.wealth;
  d["money"] = kvtest::IsMoneyItem(item);
  return d;
}

py::dict ScoresDict(const _Core& c) {
  py::dict d;
  d["wickedness"] = c.wickedness;
  d["anarchy"] = c.anarchy;
  d["meanness"] = c.meanness;
  d["seemed_meanness"] = c.seemedMeanness;
  d["wealth"] = c.wealth;
  d["seemed_wealth"] = c.seemedWealth;
  d["beauty"] = c.beauty;
  d["foreignness"] = c.foreignness;
  d["intelligence"] = c.intelligence;
  d["seemed_intelligence"] = c.seemedIntelligence;
  d["courage"] = c.courage;
  d["user"] = py::make_tuple(c.user1, c.user2, c.user3);
  return d;
}

// A missing core maps to id 0, which the dicts use for none.
unsigned short IdOf(const _Core* core) { return core ? core->id : 0; }

// A goal id of 0 means there is no plan, and step, next_action and next_target are then 0. steps
// counts the nodes of actionList, so three nodes give 3.
py::dict PlanDict(Character& c) {
  py::dict d;
  d["goal"] = c.goal.id;
  d["strategy"] = c.id;
  d["objective"] = IdOf(c.objective);
  d["item"] = c.objItem ? c.objItem->id : 0;
  int steps = 0;
  for (const _ActionNode* node = c.actionList; node; node = node->next) ++steps;
  d["steps"] = steps;
  _ActionNode* next = c.goal.id ? c.GetNextAction() : nullptr;
  d["step"] = next ? c.GetNextActionOrder() : 0;
  d["next_action"] = next ? next->action.GetID() : 0;
  d["next_target"] = next ? IdOf(next->action.GetObjective()) : 0;
  return d;
}

// Combines the character's own fields with DigestOf's rows and texts. Attitudes are keyed by the
// other being's id.
py::dict CharacterDict(Character& c) {
  const kvtest::CharacterDigest digest = kvtest::DigestOf(c);
  py::dict d;
  d["id"] = c.id;
  d["name"] = std::string(c.name);
  d["alignment"] = std::string(c.GetAlName());
  d["cash"] = c.cash;
  d["alive"] = !c.IsDead();
  d["conscious"] = c.conscious != 0;
  d["user_controlled"] = c.userControlled != 0;
  d["scores"] = ScoresDict(c.core);
  py::list items;
  for (InventoryItem* item = c.inventory; item; item = item->next) items.append(ItemDict(*item));
  d["items"] = items;
  py::dict attitudes;
  for (const kvtest::AttitudeRow& row : digest.attitudes) attitudes[py::int_(row.id)] = row.value;
  d["attitudes"] = attitudes;
  d["plan"] = PlanDict(c);
  d["plan_name"] = digest.plan;
  d["next_step"] = digest.nextStep;
  d["target"] = digest.objective;
  d["importance"] = digest.importance;
  d["failures"] = digest.failures;
  d["last_thought"] = digest.thought;
  d["state"] = digest.state;
  d["gang"] = digest.gang;
  return d;
}

// A decision as Python sees it: the engine's event with its names, and where
// in the game it happened.
struct Decision {
  kvn::trace::DecisionRecord record;
};

class World {
public:
  // The previous World is closed, and the world, clock, front end, box handler, decision listener
  // and labels are all set before the engine starts. Any answers text other than "no" or "random"
  // means yes. If the engine does not start, Close puts the previous front end and box handler
  // back, and ValueError names the folder.
  World(const std::string& folder, std::optional<long long> clock, const std::string& answers,
        unsigned long seed, py::object ask, py::object onLine, bool keepDecisions) {
    if (World* previous = OpenWorld()) previous->Close();
    OpenWorld() = this;
    open_ = true;
    kvtest::ResetWorldForNewGame();
    if (clock)
      SetRandomClock(*clock);
    else
      ResetRandomClock();
    frontEnd_.answers = answers == "no"       ? Answers::kNo
                        : answers == "random" ? Answers::kRandom
                                              : Answers::kYes;
    frontEnd_.generator.seed(seed);
    frontEnd_.ask = std::move(ask);
    frontEnd_.onLine = std::move(onLine);
    // The previous front end and box handler are kept so that Close can restore them.
    previousFrontEnd_ = kvtest::SetFrontEnd(&frontEnd_);
    previousBox_ = SetMessageBoxHandler(RememberBox);
    if (keepDecisions)
      kvtest::SetDecisionListener(
          [this](const kvn::trace::DecisionRecord& record) { decisions_.push_back(record); });
    LastBox().clear();
    RegisterLabels();
    if (!kvtest::StartWorldEngine(folder)) {
      Close();
      throw py::value_error(kNotLoaded + folder);
    }
    // The binding warnings are copied once, when the world opens.
    warnings_ = kvtest::BindingWarnings();
  }

  ~World() { Close(); }

  // open_ makes a second call do nothing, so the destructor and a newer World may both call this.
  // OpenWorld is reset only while it still points at this World.
  void Close() {
    if (!open_) return;
    open_ = false;
    kvtest::SetDecisionListener(nullptr);
    kvtest::StopEngine();
    kvtest::SetFrontEnd(previousFrontEnd_);
    SetMessageBoxHandler(previousBox_);
    if (OpenWorld() == this) OpenWorld() = nullptr;
  }

  bool IsOpen() const { return open_; }

  // Builds the character through the debugger's character sheet: its defaults, an optional mind
  // set, the scores, cash, user values and items, and then a commit.
  unsigned short AddCharacter(const std::string& name, long wickedness, long anarchy,
                              unsigned short mindSet, long meanness, long seemedMeanness,
                              long beauty, long intelligence, long seemedIntelligence, long courage,
                              double cash, std::vector<long> user, bool userControlled,
                              std::vector<py::tuple> items) {
    Check();
    kvtest::CharacterSheet sheet;
    sheet.FillMindSets();
    sheet.PrepareNew();
    kvtest::SheetFields& f = sheet.fields;
    if (!name.empty()) f.name = name;
    // Mind set 0 keeps the sheet's own choice. Any other id must match one of the sheet's mind
    // sets, and the loop keeps the last match.
    if (mindSet != 0) {
      int index = -1;
      for (std::size_t i = 0; i < sheet.MindSets().size(); ++i)
        if (sheet.MindSets()[i]->id == mindSet) index = static_cast<int>(i);
      if (index < 0)
        throw py::value_error("mind_set: the definitions have no mind set " +
                              std::to_string(mindSet));
      sheet.ChooseCustomMind(index);
    }
    f.evil = wickedness;
    f.chaos = anarchy;
    sheet.SetCash(cash);
    f.combat = meanness;
    f.seemedCombat = seemedMeanness;
    f.beauty = beauty;
    f.intelligence = intelligence;
    f.seemedIntelligence = seemedIntelligence;
    f.courage = courage;
    // Copies as many values as the shorter list holds. Extra values are ignored, and missing ones
    // keep the sheet's defaults.
    for (std::size_t i = 0; i < f.user.size() && i < user.size(); ++i) f.user[i] = user[i];
    f.userControlled = userControlled;
    // Each tuple is read by position: description, price, meanness, beauty, personality and then
    // type.
    for (const py::tuple& item : items) {
      kvtest::ItemFields fields = sheet.Items().NewItem();
      fields.description = py::cast<std::string>(item[0]);
      fields.price = py::cast<long>(item[1]);
      fields.meanness = py::cast<long>(item[2]);
      fields.beauty = py::cast<long>(item[3]);
      fields.personality = py::cast<long>(item[4]);
      fields.type = py::cast<unsigned char>(item[5]);
      sheet.AddItem(fields);
    }
    Character* made = sheet.Commit();
    kvtest::CharactersEdited();
    // Any error a callback kept during the commit is raised here, after the character already
    // exists in the world.
    RaisePending();
    return made->id;
  }

  // Both ids go through Find, so an unknown id raises KeyError before any attitude changes.
  void SetAttitude(unsigned short of, unsigned short toward, long value) {
    Character& c = Find(of);
    Find(toward);
    c.SetAttitudeTo(toward, static_cast<signed char>(value), KVN_ATTITUDE_BOTH);
  }

  // Pending errors are raised after every turn, so a failing callback stops the run at the end of
  // that turn. A count of zero or less runs no turn.
  void RunTurns(long turns) {
    Check();
    for (long i = 0; i < turns; ++i) {
      kvtest::RunTurn();
      RaisePending();
    }
  }

  py::list Characters() {
    Check();
    py::list list;
    for (_CharacterNode* n = kvtest::TheWorld().characters; n; n = n->next)
      list.append(CharacterDict(n->character));
    return list;
  }

  py::dict CharacterState(unsigned short id) { return CharacterDict(Find(id)); }

  void Save(const std::string& path) {
    Check();
    FileCommand(kvtest::SaveCharacters(path), path, true);
  }

  void Load(const std::string& path) {
    Check();
    FileCommand(kvtest::OpenCharacters(path), path, false);
  }

  void PrintLine(const std::string& text) {
    Check();
    kvtest::PrintLine(text);
  }

  // The comma operator runs Check first, so a closed world raises before the counter is read.
  int EventCounter() { return Check(), kvtest::TheWorld().eventCounter; }
  // These read-only accessors skip Check, so the transcript, warnings and decisions stay readable
  // after Close.
  const std::vector<std::string>& Transcript() const { return frontEnd_.transcript; }
  void ClearTranscript() { frontEnd_.transcript.clear(); }
  const std::vector<std::string>& Warnings() const { return warnings_; }

  std::vector<Decision> Decisions() const {
    std::vector<Decision> out;
    out.reserve(decisions_.size());
    for (const auto& record : decisions_) out.push_back(Decision{record});
    return out;
  }
  std::vector<std::string> TraceLines() const {
    std::vector<std::string> lines;
    lines.reserve(decisions_.size());
    for (const auto& record : decisions_) lines.push_back(kvn::trace::TraceLine(record));
    return lines;
  }
  void ClearDecisions() { decisions_.clear(); }

private:
  void Check() const {
    if (!open_) throw std::runtime_error(kAnotherWorld);
  }

  Character& Find(unsigned short id) {
    Check();
    Character* c = kvtest::FindCharacter(id);
    if (!c) throw py::key_error(kNoCharacter + std::to_string(id));
    return *c;
  }

  // errno is read first, before raising or building the text can change it. kDone returns once
  // pending errors are raised. kNotOpened raises OSError and any other outcome raises ValueError.
  // Both texts carry the last box in parentheses, and that box is then cleared.
  void FileCommand(kvtest::FileOutcome outcome, const std::string& path, bool saving) {
    const int error = errno;
    RaisePending();
    if (outcome == kvtest::FileOutcome::kDone) return;
    std::string problem = kvtest::FileCommandProblem(outcome, path, saving, error);
    if (!LastBox().empty()) problem += " (" + LastBox() + ")";
    LastBox().clear();
    if (outcome == kvtest::FileOutcome::kNotOpened) {
      PyErr_SetString(PyExc_OSError, problem.c_str());
      throw py::error_already_set();
    }
    throw py::value_error(problem);
  }

  bool open_ = false;
  PythonFrontEnd frontEnd_;
  kvtest::FrontEnd* previousFrontEnd_ = nullptr;
  KvnMessageBoxFn previousBox_ = nullptr;
  std::vector<std::string> warnings_;
  std::vector<kvn::trace::DecisionRecord> decisions_;
};

// A missing part becomes 0 or an empty string. objective_name is looked up among the world's
// characters by the objective's id.
py::dict StepDict(const InteractionParam& block) {
  py::dict step;
  const Action* action = block.action;
  step["actor"] = block.initiator ? block.initiator->id : 0;
  step["actor_name"] = block.initiator ? std::string(block.initiator->name) : std::string();
  step["group"] = block.group ? block.group->GetID() : 0;
  step["action"] = action ? const_cast<Action*>(action)->GetID() : 0;
  step["action_name"] =
      action ? kvtest::ActionName(const_cast<Action*>(action)->GetID()) : std::string();
  const _Core* objective = action ? action->objective : nullptr;
  step["objective"] = IdOf(objective);
  const Character* target = objective ? kvtest::FindCharacter(objective->id) : nullptr;
  step["objective_name"] = target ? std::string(target->name) : std::string();
  step["item"] = action && action->objItem ? action->objItem->id : 0;
  return step;
}

// A null block answers no without calling Python. A raised error or a non-bool result is kept, and
// the answer is 0.
int CallPythonAction(void* param, void* user) {
  auto* function = static_cast<py::object*>(user);
  auto* block = static_cast<InteractionParam*>(param);
  if (!block) return 0;
  try {
    return py::cast<bool>((*function)(StepDict(*block))) ? 1 : 0;
  } catch (py::error_already_set& error) {
    KeepError(error);
  } catch (const py::cast_error&) {
    PyErr_SetString(PyExc_TypeError, "an action function must return a bool");
    py::error_already_set error;
    KeepError(error);
  }
  return 0;
}

// operator[] makes an empty entry for a new label. If the engine refuses the label, that new entry
// is erased, while an existing entry keeps its old function. The old object is replaced only after
// the engine accepts the new one.
void RegisterPythonAction(const std::string& label, py::object function) {
  if (label.empty()) throw py::value_error("label: an empty label binds no action");
  auto& entry = PythonActions()[label];
  auto kept = std::make_unique<py::object>(std::move(function));
  if (!RegisterActionFunction(label.c_str(), CallPythonAction, kept.get())) {
    if (!entry) PythonActions().erase(label);
    throw py::value_error("label: no more labels can be registered");
  }
  entry = std::move(kept);
}

// Returns false for a label never registered from Python. Otherwise the label is unbound, and its
// entry is erased before the labels are registered again.
bool UnregisterPythonAction(const std::string& label) {
  auto found = PythonActions().find(label);
  if (found == PythonActions().end()) return false;
  UnregisterActionFunction(label.c_str());
  PythonActions().erase(found);
  // The world's own interaction comes back under its label.
  RegisterLabels();
  return true;
}

// kvdb's export and import, with what kvdb would say as the error.
std::string RunKvdb(const std::vector<std::string>& args) {
  // A non-zero result raises ValueError with kvdb's error text. Otherwise kvdb's standard output
  // is returned.
  std::ostringstream out, err;
  if (kvn::kvdb::RunKvdb(args, out, err) != 0) throw py::value_error(err.str());
  return out.str();
}

std::string Name(std::span<const kvn::trace::NamedValue> table, int value) {
  return kvn::trace::NameOf(table, value);
}

} // namespace

PYBIND11_MODULE(_kvn, m) {
  m.doc() = "The extension module of the kvn package; use the package kvn itself.";

  // Each property exposes either a raw code from the event or a name resolved from the trace's
  // name tables.
  py::class_<Decision>(m, "Decision", "One step of a decision the engine took.")
      .def_property_readonly(
          "kind",
          [](const Decision& d) { return Name(kvn::trace::KindNames(), d.record.event.kind); })
      .def_property_readonly("kind_code", [](const Decision& d) { return d.record.event.kind; })
      .def_property_readonly("purpose",
                             [](const Decision& d) {
                               return Name(kvn::trace::PurposeNames(), d.record.event.purpose);
                             })
      .def_property_readonly("turn", [](const Decision& d) { return d.record.turn; })
      .def_property_readonly("phase",
                             [](const Decision& d) {
                               return Name(kvn::trace::PhaseNames(),
                                           static_cast<int>(d.record.phase));
                             })
      .def_property_readonly("sequence", [](const Decision& d) { return d.record.sequence; })
      .def_property_readonly("agent", [](const Decision& d) { return d.record.event.agent; })
      .def_property_readonly("agent_name", [](const Decision& d) { return d.record.agentName; })
      .def_property_readonly("other", [](const Decision& d) { return d.record.event.other; })
      .def_property_readonly("other_name", [](const Decision& d) { return d.record.otherName; })
      .def_property_readonly("goal", [](const Decision& d) { return d.record.event.goal; })
      .def_property_readonly("goal_name", [](const Decision& d) { return d.record.goalName; })
      .def_property_readonly("strategy", [](const Decision& d) { return d.record.event.strategy; })
      .def_property_readonly("strategy_name",
                             [](const Decision& d) { return d.record.strategyName; })
      .def_property_readonly("action", [](const Decision& d) { return d.record.event.action; })
      .def_property_readonly("action_name", [](const Decision& d) { return d.record.actionName; })
      .def_property_readonly("item", [](const Decision& d) { return d.record.event.item; })
      .def_property_readonly("step", [](const Decision& d) { return d.record.event.step; })
      .def_property_readonly("result", [](const Decision& d) { return d.record.event.result; })
      .def_property_readonly("reason", [](const Decision& d) { return d.record.event.reason; })
      .def_property_readonly("value", [](const Decision& d) { return d.record.event.value; })
      .def_property_readonly("previous", [](const Decision& d) { return d.record.event.previous; })
      .def_property_readonly("low", [](const Decision& d) { return d.record.event.low; })
      .def_property_readonly("high", [](const Decision& d) { return d.record.event.high; })
      .def_property_readonly("text", [](const Decision& d) { return d.record.text; })
      .def_property_readonly("label", [](const Decision& d) { return d.record.label; })
      .def(
          "trace_line", [](const Decision& d) { return kvn::trace::TraceLine(d.record); },
          "The decision as its line of the trace (JSON).")
      .def("__repr__", [](const Decision& d) {
        return "<kvn.Decision " + Name(kvn::trace::KindNames(), d.record.event.kind) + " turn " +
               std::to_string(d.record.turn) + " agent " + d.record.agentName + ">";
      });

  // Every constructor argument has a keyword name and none has a default, so the package must pass
  // all seven.
  py::class_<World>(m, "World")
      .def(py::init<const std::string&, std::optional<long long>, const std::string&, unsigned long,
                    py::object, py::object, bool>(),
           py::arg("folder"), py::arg("clock"), py::arg("answers"), py::arg("seed"), py::arg("ask"),
           py::arg("on_line"), py::arg("keep_decisions"))
      .def("close", &World::Close)
      .def_property_readonly("is_open", &World::IsOpen)
      .def("add_character", &World::AddCharacter)
      .def("set_attitude", &World::SetAttitude)
      .def("run", &World::RunTurns)
      .def("characters", &World::Characters)
      .def("character", &World::CharacterState)
      .def("save", &World::Save)
      .def("load", &World::Load)
      .def("print_line", &World::PrintLine)
      .def_property_readonly("event_counter", &World::EventCounter)
      .def_property_readonly("transcript", &World::Transcript)
      .def("clear_transcript", &World::ClearTranscript)
      .def_property_readonly("warnings", &World::Warnings)
      .def("decisions", &World::Decisions)
      .def("trace_lines", &World::TraceLines)
      .def("clear_decisions", &World::ClearDecisions);

  m.def("register_action", &RegisterPythonAction);
  m.def("unregister_action", &UnregisterPythonAction);
  // export_tables returns kvdb's output, while import_tables discards it and only raises on
  // failure.
  m.def("export_tables", [](const std::string& folder) { return RunKvdb({"export", folder}); });
  m.def("import_tables", [](const std::string& document, const std::string& folder) {
    RunKvdb({"import", document, folder});
  });
  // The list is built fresh from the engine's binding problems on every call.
  m.def("binding_problems", [] {
    py::list problems;
    for (unsigned short i = 0; i < GetBindingProblemCount(); ++i) {
      const KvnBindingProblem* p = GetBindingProblem(i);
      py::dict d;
      d["kind"] = Name(kvn::trace::ReasonNames(KVN_DECISION_BINDING_PROBLEM), p->kind);
      d["action"] = p->actionId;
      d["module_id"] = p->moduleId;
      d["module"] = std::string(p->module);
      d["label"] = std::string(p->label);
      d["reason"] = std::string(p->reason);
      problems.append(d);
    }
    return problems;
  });
}
