#!/usr/bin/env python3
"""Draws the attitudes in the sample village over time as a PNG (matplotlib).

    PYTHONPATH=build/default/python /usr/bin/python3 examples/python/attitudes_plot.py [OUT.png] [TURNS]
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display needed
import matplotlib.pyplot as plt

import kvn

out = sys.argv[1] if len(sys.argv) > 1 else "village_attitudes.png"
turns = int(sys.argv[2]) if len(sys.argv) > 2 else 60
series = {}
with kvn.World(kvn.Definitions.sample(), clock=1000, answers="random", seed=2) as world:
    world.load(kvn.sample_world("village"))
    names = {c["id"]: c["name"] for c in world.characters}
    for turn in range(turns + 1):
        for character in world.characters:
            for other, value in character["attitudes"].items():
                if other in names:
                    key = f"{character['name']} → {names[other]}"
                    series.setdefault(key, [None] * turn).append(value)
        for values in series.values():
            values.extend([None] * (turn + 1 - len(values)))
        world.run(1)

figure, axes = plt.subplots(figsize=(10, 6))
for label, values in sorted(series.items()):
    axes.plot(range(len(values)), values, label=label, linewidth=1)
axes.set_xlabel("turn")
axes.set_ylabel("attitude (hostile -100 .. loving 100)")
axes.set_ylim(-105, 105)
axes.set_title("Attitudes in the sample village")
axes.legend(fontsize="x-small", ncol=2, loc="upper left", bbox_to_anchor=(1.01, 1))
figure.tight_layout()
figure.savefig(out, dpi=100)
print(f"wrote {out}")
