// The message list as the structured view shows it: every turn a group,
// within it a group for each character (or gang) with the lines of its scans
// and its step, and each run of lines printed between turns (sheets, loads,
// warnings) a group of its own. The lines are the message list's, in its
// order within each group; the outline only says where each goes.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/line_marks.h"

namespace kvtest {

class MessageOutline {
public:
  enum class NodeKind { kTurn, kOutside, kSubject, kLine };
  static constexpr int kTop = -1;
  static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

  struct Node {
    NodeKind kind = NodeKind::kLine;
    int parent = kTop;
    int row = 0; // its place among its parent's children
    std::vector<int> children;
    std::size_t line = kNoLine; // a line's position in the message list
    long turn = kNoTurn;
    unsigned short subject = 0;
    std::string title;            // of a group: "Turn 3", or the subject's name
    std::size_t result = kNoLine; // a subject's line that tells how its step ended
  };

  // Where the next line, marked so, will add a node: under `parent`, at `row`
  // (the node may be a new group that holds the line).
  struct Place {
    int parent = kTop;
    int row = 0;
  };
  Place NextPlace(const LineMark& mark) const;
  // Adds the line at this position of the message list; lines come in order.
  void Add(std::size_t position, const LineMark& mark);
  void Clear();

  const Node& At(int node) const { return nodes_.at(static_cast<std::size_t>(node)); }
  const std::vector<int>& Children(int node) const {
    return node == kTop ? top_ : At(node).children;
  }
  // The positions of the lines in and under a node, in list order.
  std::vector<std::size_t> LinesUnder(int node) const;
  // The title of a group, with how a subject's step ended once it is known.
  std::string Title(int node) const;

private:
  struct Decision {
    bool newGroup = false; // a turn's, or one of lines between turns
    int subject = kTop;    // the subject's group, when it exists already
  };
  Decision Decide(const LineMark& mark) const;
  int Append(int parent, Node node);

  std::vector<Node> nodes_;
  std::vector<int> top_;
  int turn_ = kTop;    // the turn group lines go to
  int outside_ = kTop; // the group of lines between turns they go to
  long lastTurn_ = kNoTurn;
  std::unordered_map<unsigned short, int> subjects_; // of that turn
  LineKind lastKind_ = LineKind::kOther;
};

} // namespace kvtest
