/*
 * Builds the relationship graph from the world's character and group lists. It makes one node per
 * character, arrows from each character's attitude rows, and a member list for each gang. Change
 * marks compare each attitude against the last kept attitude snapshot.
 */
#include "core/relationships.h"

#include "core/attitude_history.h"
#include "core/character_digest.h"
#include "core/kept_turns.h"
#include "core/world.h"

namespace kvtest {

RelationshipGraph WorldRelationships() {
  RelationshipGraph graph;
  World& world = TheWorld();
  const std::vector<const AttitudeSnapshot*> kept = KeptAttitudes();
  const AttitudeSnapshot* before = kept.empty() ? nullptr : kept.back();
  for (_CharacterNode* node = world.characters; node; node = node->next) {
    Character& c = node->character;
    graph.nodes.push_back(
        {c.GetID(), c.name, c.IsDead() != 0, c.conscious != 0, c.userControlled != 0});
    for (const AttitudeRow& row : AttitudesOf(c))
      if (row.id != c.GetID() && FindCharacter(row.id))
        graph.arrows.push_back(
            {c.GetID(), row.id, row.value, row.word,
             before ? AttitudeChange(*before, c.GetID(), row.id, row.value) : 0});
  }
  for (_GroupNode* node = world.groups; node; node = node->next) {
    RelationshipGang gang{node->name, {}};
    Group& group = *node->group;
    for (unsigned short i = 0; i < group.GetMembersQty(); ++i)
      if (Agent* member = group.GetMember(i))
        if (FindCharacter(member->GetID())) gang.members.push_back(member->GetID());
    graph.gangs.push_back(std::move(gang));
  }
  return graph;
}

} // namespace kvtest
