#!/usr/bin/env python3
"""Measures how often each strategy is adopted in the sample village, over
several games of different seeds.

    PYTHONPATH=build/default/python /usr/bin/python3 examples/python/strategies.py [GAMES] [TURNS]
"""

import sys
from collections import Counter

import kvn

games = int(sys.argv[1]) if len(sys.argv) > 1 else 10
turns = int(sys.argv[2]) if len(sys.argv) > 2 else 100
adopted = Counter()
definitions = kvn.Definitions.sample()
for seed in range(games):
    # Each game replays from its clock and seed alone, in one process.
    with kvn.World(definitions, clock=1000 + seed, answers="random", seed=seed) as world:
        world.load(kvn.sample_world("village"))
        world.run(turns)
        for decision in world.decisions():
            if decision.kind == "plan_adopted":
                adopted[decision.strategy_name or "one action"] += 1

total = sum(adopted.values())
print(f"Plans adopted in {games} games of {turns} turns: {total}")
for name, count in adopted.most_common():
    print(f"  {name:<16} {count:6d}  {100 * count / total:5.1f}%")
