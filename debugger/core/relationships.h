// The world as a graph: the characters, what each thinks of the others, and
// the gangs they have formed.
#pragma once

#include <string>
#include <vector>

namespace kvtest {

struct RelationshipNode {
  unsigned short id = 0;
  std::string name;
  bool dead = false;
  bool conscious = true;
  bool userControlled = false;
};

// One character's attitude toward another character of the world.
struct RelationshipArrow {
  unsigned short from = 0;
  unsigned short to = 0;
  int value = 0;
  const char* word = "";
  int change = 0; // in the last turn: +1 up, -1 down, 0 the same
};

struct RelationshipGang {
  std::string name;
  std::vector<unsigned short> members; // the characters among its members
};

struct RelationshipGraph {
  std::vector<RelationshipNode> nodes;   // in the world's order
  std::vector<RelationshipArrow> arrows; // by holder in the world's order, then highest first
  std::vector<RelationshipGang> gangs;   // newest first
};

// Attitudes toward beings that are not characters of the world (a gang, a
// character deleted since) have no arrow.
RelationshipGraph WorldRelationships();

} // namespace kvtest
