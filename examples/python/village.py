#!/usr/bin/env python3
"""Plays the sample village for 200 turns and tells who did what.

    PYTHONPATH=build/default/python /usr/bin/python3 examples/python/village.py [TURNS]
"""

import sys
from collections import Counter

import kvn

turns = int(sys.argv[1]) if len(sys.argv) > 1 else 200
with kvn.World(kvn.Definitions.sample(), clock=1000, answers="random", seed=2) as world:
    world.load(kvn.sample_world("village"))
    world.clear_transcript()
    world.clear_decisions()
    world.run(turns)
    deeds = Counter()
    for decision in world.decisions():
        if decision.kind == "step" and decision.result in (0, 1):  # carried out
            deeds[(decision.agent_name, decision.action_name, decision.other_name)] += 1
    print(f"After {turns} turns of the village:")
    for (actor, action, target), times in sorted(deeds.items()):
        print(f"  {actor} did {action} to {target or 'nobody'} {times} time(s)")
    for character in world.characters:
        state = "alive" if character["alive"] else "dead"
        print(f"  {character['name']}: {state}, {character['cash']:.0f} cash, "
              f"thinks \"{character['last_thought']}\"")
