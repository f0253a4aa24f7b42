// Definitions that lead round in a circle: failure jumps, included goals and
// squad strategies. The engine survives them (jumps are counted, an included
// goal met again fails), so they are warnings, not problems.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "editor/tables/check_support.h"
#include "editor/tables/definition_check.h"

namespace kvn::tables {
namespace {

using db::GoalRecord;
using db::StrategyRecord;

using Node = std::uint32_t;
using Graph = std::map<Node, std::vector<Node>>;

// The groups of nodes that reach one another (Tarjan's algorithm, without
// recursion: chains of definitions may be long).
std::vector<std::vector<Node>> StronglyConnected(const Graph& graph) {
  struct Frame {
    Node node;
    std::size_t nextEdge;
  };
  static const std::vector<Node> kNoEdges;
  auto edges = [&graph](Node node) -> const std::vector<Node>& {
    const auto found = graph.find(node);
    return found == graph.end() ? kNoEdges : found->second;
  };
  std::map<Node, std::size_t> order;  // when each node was first met
  std::map<Node, std::size_t> lowest; // the earliest node it reaches on the stack
  std::set<Node> onStack;
  std::vector<Node> stack;
  std::vector<Frame> frames;
  std::vector<std::vector<Node>> groups;
  auto meet = [&](Node node) {
    const std::size_t at = order.size();
    order[node] = at;
    lowest[node] = at;
    stack.push_back(node);
    onStack.insert(node);
    frames.push_back({node, 0});
  };
  for (const auto& entry : graph) {
    if (order.count(entry.first)) continue;
    meet(entry.first);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const Node node = frame.node;
      const std::vector<Node>& out = edges(node);
      if (frame.nextEdge < out.size()) {
        const Node next = out[frame.nextEdge++];
        if (!order.count(next)) {
          meet(next);
        } else if (onStack.count(next)) {
          lowest[node] = std::min(lowest[node], order[next]);
        }
        continue;
      }
      frames.pop_back();
      if (!frames.empty())
        lowest[frames.back().node] = std::min(lowest[frames.back().node], lowest[node]);
      if (lowest[node] != order[node]) continue;
      std::vector<Node> group;
      Node member = 0;
      do {
        member = stack.back();
        stack.pop_back();
        onStack.erase(member);
        group.push_back(member);
      } while (member != node);
      groups.push_back(std::move(group));
    }
  }
  return groups;
}

// One way round each circle of the graph, from its smallest node back to
// it: the shortest, found within the group of nodes that reach one another.
std::vector<std::vector<Node>> Cycles(const Graph& graph) {
  std::vector<std::vector<Node>> cycles;
  for (const std::vector<Node>& group : StronglyConnected(graph)) {
    const Node start = *std::min_element(group.begin(), group.end());
    const std::set<Node> members(group.begin(), group.end());
    std::map<Node, Node> cameFrom;
    std::vector<Node> frontier{start};
    bool closed = false;
    for (std::size_t i = 0; i < frontier.size() && !closed; ++i) {
      const auto found = graph.find(frontier[i]);
      if (found == graph.end()) continue;
      for (Node next : found->second) {
        if (next == start) {
          cameFrom[start] = frontier[i];
          closed = true;
          break;
        }
        if (members.count(next) && !cameFrom.count(next)) {
          cameFrom[next] = frontier[i];
          frontier.push_back(next);
        }
      }
    }
    if (!closed) continue; // a single node without a jump to itself
    std::vector<Node> cycle{start};
    for (Node at = cameFrom[start]; at != start; at = cameFrom[at]) cycle.push_back(at);
    cycle.push_back(start);
    std::reverse(cycle.begin() + 1, cycle.end() - 1);
    cycles.push_back(std::move(cycle));
  }
  return cycles;
}

std::string Path(const std::vector<Node>& cycle, const char* noun) {
  std::string text;
  for (Node node : cycle)
    text += (text.empty() ? "" : " -> ") + std::string(noun) + " " + std::to_string(node);
  return text;
}

class CycleChecker {
public:
  explicit CycleChecker(const DefinitionSet& set) : set_(set) {}

  std::vector<DefinitionProblem> Run() {
    CheckIncludedGoals();
    if (set_.strategies) {
      for (std::size_t i = 0; i < set_.strategies->records.size(); ++i) CheckFailureJumps(i);
      CheckSquads();
    }
    std::sort(warnings_.begin(), warnings_.end());
    std::vector<DefinitionProblem> found;
    for (auto& [order, text] : warnings_) {
      found.push_back({order.first, order.second, std::move(text), true});
    }
    return found;
  }

private:
  // Warnings come out in table order, then record order.
  using Order = std::pair<TableKind, std::size_t>;

  void Warn(Order order, std::string text) { warnings_.emplace_back(order, std::move(text)); }

  static bool Loaded(const StrategyRecord& r) { return r.ISDELETED == 0 && r.STRATEGYID != 0; }

  // The engine finds the last record of a goal id; it includes that one's goal.
  void CheckIncludedGoals() {
    if (!set_.goals) return;
    std::map<Node, std::size_t> recordOf;
    const auto& records = set_.goals->records;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].ISDELETED == 0 && records[i].ITSELF != 0) recordOf[records[i].ITSELF] = i;
    Graph graph;
    for (const auto& [id, index] : recordOf) {
      const Node included = records[index].INCGOALID;
      if (included != 0 && recordOf.count(included)) graph[id].push_back(included);
    }
    for (const std::vector<Node>& cycle : Cycles(graph)) {
      const std::size_t index = recordOf[cycle.front()];
      Warn({TableKind::kGoals, index},
           Where<GoalRecord>(index, "ITSELF", cycle.front()) +
               ": GOA:INCGOALID: included goals lead round in a circle, so none of "
               "them can ever be met: " +
               Path(cycle, "goal"));
    }
  }

  void CheckFailureJumps(std::size_t index) {
    const StrategyRecord& r = set_.strategies->records[index];
    if (!Loaded(r)) return;
    const StrategySteps steps = StepsOf(r);
    Graph graph;
    for (std::size_t step = 0; step < steps.main.size(); ++step) {
      const std::uint8_t jump = r.ACTIONS[steps.main[step].slot].CONDITIONALGOTO;
      // 255 marks a conditional step, not a jump.
      if (jump == 0 || jump == 255) continue;
      if (const std::size_t target = ReferencedStep(jump, steps.main))
        graph[static_cast<Node>(step + 1)].push_back(static_cast<Node>(target));
    }
    for (const std::vector<Node>& cycle : Cycles(graph)) {
      Warn({TableKind::kStrategies, index},
           Where<StrategyRecord>(index, "STRATEGYID", r.STRATEGYID) +
               ": STR:CONDITIONALGOTO: failure jumps lead round in a circle: " +
               Path(cycle, "step"));
    }
  }

  // A squad's steps name the strategies its members follow.
  void CheckSquads() {
    const auto& records = set_.strategies->records;
    std::map<Node, std::size_t> firstSquad;
    Graph graph;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const StrategyRecord& r = records[i];
      if (!Loaded(r) || r._TYPE != StrategyRecord::kSquad) continue;
      firstSquad.emplace(r.STRATEGYID, i);
      const StrategySteps steps = StepsOf(r);
      for (const MainStep& step : steps.main)
        graph[r.STRATEGYID].push_back(r.ACTIONS[step.slot].Id());
    }
    for (const std::vector<Node>& cycle : Cycles(graph)) {
      const std::size_t index = firstSquad[cycle.front()];
      Warn({TableKind::kStrategies, index},
           Where<StrategyRecord>(index, "STRATEGYID", cycle.front()) +
               ": STR:ACTIONS: squad strategies contain themselves: " + Path(cycle, "strategy"));
    }
  }

  const DefinitionSet& set_;
  std::vector<std::pair<Order, std::string>> warnings_;
};

} // namespace

std::vector<DefinitionProblem> CheckCycles(const DefinitionSet& set) {
  return CycleChecker(set).Run();
}

} // namespace kvn::tables
