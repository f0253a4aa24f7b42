/*
 * Builds a tree over the message list as lines arrive in order. Top-level groups are turns and
 * stretches outside any turn; inside a turn each character or gang gets one node gathering its
 * lines, and the lines themselves are leaves. Nodes live in one vector and refer to one another by
 * index, with kTop as the parent of top-level groups. turn_, outside_, subjects_, lastTurn_ and
 * lastKind_ record where the previous line went. Decide and NextPlace only read them and Add
 * updates them, so lines must be added in list order, with Clear before a rebuild.
 */
#include "core/message_outline.h"

#include <algorithm>

#include "core/character_digest.h"
#include "core/front_end.h"

namespace kvtest {
namespace {

constexpr const char* kTurnTitle = "Turn ";
constexpr const char* kBeforeTurns = "Before the first turn";
constexpr const char* kAfterTurn = "After turn ";
constexpr const char* kResultSeparator = ": ";

} // namespace

// A turn's header after other lines opens a new turn, even one of the same
// number: the event counter starts again after the characters are edited.
MessageOutline::Decision MessageOutline::Decide(const LineMark& mark) const {
  Decision decision;
  if (mark.turn == kNoTurn) {
    // Outside lines open a new group only when the previous line was in a turn, which set outside_
    // back to kTop.
    decision.newGroup = outside_ == kTop;
    return decision;
  }
  // After a result line of turn 3, a header again numbered 3 opens a new group because lastKind_
  // is kResult; consecutive header lines stay together.
  decision.newGroup = turn_ == kTop || At(turn_).turn != mark.turn ||
                      (mark.kind == LineKind::kTurnHeader && lastKind_ != LineKind::kTurnHeader);
  if (!decision.newGroup && mark.subject != 0) {
    const auto found = subjects_.find(mark.subject);
    if (found != subjects_.end()) decision.subject = found->second;
  }
  return decision;
}

MessageOutline::Place MessageOutline::NextPlace(const LineMark& mark) const {
  const Decision decision = Decide(mark);
  // Gives the parent and row the next line would get without adding it; for a subject not yet
  // seen, that is the turn's next row, where Add puts the new subject node.
  if (decision.newGroup) return {kTop, static_cast<int>(top_.size())};
  if (mark.turn == kNoTurn) return {outside_, static_cast<int>(At(outside_).children.size())};
  if (mark.subject == 0 || decision.subject == kTop)
    return {turn_, static_cast<int>(At(turn_).children.size())};
  return {decision.subject, static_cast<int>(At(decision.subject).children.size())};
}

int MessageOutline::Append(int parent, Node node) {
  const int id = static_cast<int>(nodes_.size());
  // Row is the node's index among its siblings, fixed when it is added.
  std::vector<int>& siblings =
      parent == kTop ? top_ : nodes_[static_cast<std::size_t>(parent)].children;
  node.parent = parent;
  node.row = static_cast<int>(siblings.size());
  siblings.push_back(id);
  nodes_.push_back(std::move(node));
  return id;
}

void MessageOutline::Add(std::size_t position, const LineMark& mark) {
  Node line;
  line.line = position;
  line.turn = mark.turn;
  line.subject = mark.subject;
  // Decide runs before lastKind_ changes because it compares against the previous line's kind.
  const Decision decision = Decide(mark);
  lastKind_ = mark.kind;
  if (mark.turn == kNoTurn) {
    turn_ = kTop;
    // Leaving the turn forgets it, so later lines of the same turn number open a new turn group.
    subjects_.clear();
    if (decision.newGroup) {
      Node outside;
      outside.kind = NodeKind::kOutside;
      outside.line = position;
      outside.title =
          lastTurn_ == kNoTurn ? std::string(kBeforeTurns) : kAfterTurn + std::to_string(lastTurn_);
      outside_ = Append(kTop, std::move(outside));
    }
    Append(outside_, std::move(line));
    return;
  }
  outside_ = kTop;
  lastTurn_ = mark.turn;
  if (decision.newGroup) {
    Node turn;
    turn.kind = NodeKind::kTurn;
    turn.turn = mark.turn;
    turn.line = position;
    turn.title = kTurnTitle + std::to_string(mark.turn);
    turn_ = Append(kTop, std::move(turn));
    subjects_.clear();
  }
  int parent = turn_;
  if (mark.subject != 0) {
    parent = decision.subject;
    if (parent == kTop) {
      Node subject;
      subject.kind = NodeKind::kSubject;
      subject.turn = mark.turn;
      subject.subject = mark.subject;
      subject.line = position;
      subject.title = BeingName(mark.subject);
      parent = Append(turn_, std::move(subject));
      subjects_[mark.subject] = parent;
    }
    // A subject remembers its latest result line for Title; a later result replaces an earlier
    // one.
    if (mark.kind == LineKind::kResult) nodes_[static_cast<std::size_t>(parent)].result = position;
  }
  Append(parent, std::move(line));
}

void MessageOutline::Clear() {
  nodes_.clear();
  top_.clear();
  turn_ = kTop;
  outside_ = kTop;
  lastTurn_ = kNoTurn;
  subjects_.clear();
  lastKind_ = LineKind::kOther;
}

// Walks depth-first with a stack and keeps only line leaves; the sort restores list order, since
// the stack visits later children first.
std::vector<std::size_t> MessageOutline::LinesUnder(int node) const {
  std::vector<std::size_t> lines;
  std::vector<int> open{node};
  while (!open.empty()) {
    const int at = open.back();
    open.pop_back();
    const Node& n = At(at);
    if (n.kind == NodeKind::kLine) lines.push_back(n.line);
    open.insert(open.end(), n.children.begin(), n.children.end());
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::string MessageOutline::Title(int node) const {
  const Node& n = At(node);
  // Only a subject with a result gets that line appended, as its name, ": " and the line text; a
  // result position past the list's end keeps the bare title.
  if (n.kind != NodeKind::kSubject || n.result == kNoLine) return n.title;
  const std::vector<std::string>& lines = MessageList();
  if (n.result >= lines.size()) return n.title;
  return n.title + kResultSeparator + lines[n.result];
}

} // namespace kvtest
