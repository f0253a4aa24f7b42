// Walks over a whole attitude tree. Trees are unbalanced and may degenerate
// into chains as long as the number of beings, so the walks use no recursion
// and no stack: they thread the tree temporarily (Morris traversal) and leave
// it in its shape. The visitor must read only a node's key and values.
#pragma once

#include "kvn.h"

namespace kvn {

// Lower subtree before higher: each node visited before its lower subtree
// (pre-order) or after it (ascending key order).
template <bool kNodeFirst, typename Visit>
void VisitLowerFirst(_Attitude* node, Visit visit) {
  while (node != nullptr) {
    if (node->lower == nullptr) {
      visit(*node);
      node = node->higher;
      continue;
    }
    _Attitude* predecessor = node->lower;
    while (predecessor->higher != nullptr && predecessor->higher != node) {
      predecessor = predecessor->higher;
    }
    if (predecessor->higher == nullptr) {
      if constexpr (kNodeFirst) visit(*node);
      predecessor->higher = node;
      node = node->lower;
    } else {
      predecessor->higher = nullptr;
      if constexpr (!kNodeFirst) visit(*node);
      node = node->higher;
    }
  }
}

// Ascending key order: lower subtree, node, higher subtree.
template <typename Visit>
void VisitInKeyOrder(_Attitude* node, Visit visit) {
  VisitLowerFirst<false>(node, visit);
}

// Node, lower subtree, higher subtree: adding the nodes in this order
// rebuilds the tree's very shape.
template <typename Visit>
void VisitInPreOrder(_Attitude* node, Visit visit) {
  VisitLowerFirst<true>(node, visit);
}

// Node, higher subtree, lower subtree: the exact reverse of the dump order.
template <typename Visit>
void VisitInReverseDumpOrder(_Attitude* node, Visit visit) {
  while (node != nullptr) {
    if (node->higher == nullptr) {
      visit(*node);
      node = node->lower;
      continue;
    }
    _Attitude* successor = node->higher;
    while (successor->lower != nullptr && successor->lower != node) successor = successor->lower;
    if (successor->lower == nullptr) {
      visit(*node);
      successor->lower = node;
      node = node->higher;
    } else {
      successor->lower = nullptr;
      node = node->lower;
    }
  }
}

} // namespace kvn
