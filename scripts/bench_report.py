#!/usr/bin/env python3
"""The table of scripts/bench.sh from the benchmark program's JSON output.

Reads DIR/new-*.json (this tree; the largest worlds of a round in a file of
their own) and DIR/old-*.json (the baseline engine), a file per round; keeps
the fastest round of every figure and reports how far the rounds spread.
Prints the table, the fitted growth of a turn with the population and whether
the targets hold; with --readme it also writes the table into the README
between its bench markers, with --plot the log-log plot of turn time against
the number of characters as SVG.
"""

import argparse
import glob
import json
import math
import os
import re
import sys

TIME_UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
SIZES = [10, 100, 300, 1000, 3000]
MODES = [("search", "target search"), ("solo", "default solo modes")]
README_BEGIN = "<!-- bench-table-begin -->"
README_END = "<!-- bench-table-end -->"


def load_rounds(directory, prefix):
    """{benchmark name: [run of each round]}."""
    runs = {}
    for path in sorted(glob.glob(os.path.join(directory, prefix + "-*.json"))):
        with open(path) as f:
            for run in json.load(f)["benchmarks"]:
                if run.get("error_occurred"):
                    continue
                name = re.sub(r"/(iterations:\d+|real_time)", "", run["name"])
                runs.setdefault(name, []).append(run)
    return runs


class Figure:
    """The fastest of the rounds, and how far the slowest lies above it."""

    def __init__(self, values):
        self.best = min(values)
        self.spread = (max(values) - self.best) / self.best if self.best else 0.0

    def text(self, scale=1.0, digits=None):
        value = self.best * scale
        if digits is None:
            digits = 0 if value >= 100 else 1 if value >= 10 else 2 if value >= 1 else 3
        spread = " (±%d%%)" % round(100 * self.spread) if self.spread >= 0.005 else ""
        return "{:,.{}f}".format(value, digits) + spread


def figure(runs, name, counter=None):
    """A counter of the benchmark, or its time per iteration in seconds."""
    if name not in runs:
        return None
    if counter:
        return Figure([run[counter] for run in runs[name]])
    return Figure([run["real_time"] * TIME_UNITS[run["time_unit"]] for run in runs[name]])


def ratio(old, new):
    if not old or not new or not new.best:
        return "–"
    return "%.1f×" % (old.best / new.best)


def cell(value, scale=1.0, digits=None):
    return value.text(scale, digits) if value else "–"


def exponent(runs, mode, low, high):
    a = figure(runs, "Turn/%s/%d" % (mode, low))
    b = figure(runs, "Turn/%s/%d" % (mode, high))
    if not a or not b:
        return None
    return math.log(b.best / a.best) / math.log(high / low)


def fitted_exponent(runs, mode, sizes):
    points = [(math.log(n), math.log(f.best)) for n in sizes
              for f in [figure(runs, "Turn/%s/%d" % (mode, n))] if f]
    if len(points) < 2:
        return None
    mx = sum(x for x, _ in points) / len(points)
    my = sum(y for _, y in points) / len(points)
    return sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)


def turn_table(old, new, baseline):
    lines = [
        "| characters | mode | turn, %s (ms) | turn, now (ms) | faster | scan / act, now (ms) "
        "| scanned pairs | µs per pair, %s → now | memory per character, %s → now |" %
        (baseline, baseline, baseline),
        "|---:|---|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for mode, label in MODES:
        for n in SIZES:
            name = "Turn/%s/%d" % (mode, n)
            o, w = figure(old, name), figure(new, name)
            if not o and not w:
                continue
            phases = "%s / %s" % (cell(figure(new, name, "scan_ms")), cell(figure(new, name, "act_ms")))
            pairs = figure(new, name, "pairs") or figure(old, name, "pairs")
            per_pair = "%s → %s" % (cell(figure(old, name, "us_per_pair")),
                                     cell(figure(new, name, "us_per_pair")))
            memory = "%s → %s" % (cell(figure(old, name, "bytes_per_character"), 1 / 1024, 1),
                                   cell(figure(new, name, "bytes_per_character"), 1 / 1024, 1))
            lines.append("| %s | %s | %s | %s | %s | %s | %s | %s | %s KiB |" % (
                "{:,}".format(n), label, cell(o, 1e3), cell(w, 1e3), ratio(o, w), phases,
                cell(pairs, 1, 0), per_pair, memory))
    return lines


OTHER_ROWS = [
    ("attitude lookup, 10,000 added in ascending order", "AttitudeLookup/attitudes:10000/random:0", 1e9, "ns"),
    ("attitude lookup, 10,000 added in random order", "AttitudeLookup/attitudes:10000/random:1", 1e9, "ns"),
    ("attitude update, 10,000 added in ascending order", "AttitudeUpdate/attitudes:10000/random:0", 1e9, "ns"),
    ("adding 10,000 attitudes in ascending order", "AttitudeInsert/attitudes:10000/random:0", 1e3, "ms"),
    ("adding 10,000 attitudes in random order", "AttitudeInsert/attitudes:10000/random:1", 1e3, "ms"),
    ("saving 1,000 characters", ("SaveRestore/1000", "save_ms"), 1, "ms"),
    ("restoring 1,000 characters (both steps)", ("SaveRestore/1000", "restore_ms"), 1, "ms"),
    ("loading the five tables", "LoadTables", 1e6, "µs"),
]


def other_table(old, new, baseline):
    lines = ["| measure | %s | now | faster |" % baseline, "|---|---:|---:|---:|"]
    for label, key, scale, unit in OTHER_ROWS:
        name, counter = key if isinstance(key, tuple) else (key, None)
        o, w = figure(old, name, counter), figure(new, name, counter)
        if not o and not w:
            continue
        lines.append("| %s | %s %s | %s %s | %s |" % (label, cell(o, scale), unit, cell(w, scale),
                                                      unit, ratio(o, w)))
    return lines


def growth_lines(old, new, baseline):
    lines = []
    for mode, label in MODES:
        parts = []
        for runs, engine, sizes in ((old, baseline, [100, 300, 1000]), (new, "now", [300, 1000, 3000])):
            present = [n for n in sizes if figure(runs, "Turn/%s/%d" % (mode, n))]
            fitted = fitted_exponent(runs, mode, present)
            if fitted is not None:
                parts.append("%s N^%.2f (fitted over %s)" % (engine, fitted, ", ".join("{:,}".format(n) for n in present)))
        if parts:
            lines.append("- %s: a turn grows as %s." % (label, "; ".join(parts)))
    return lines


def target_lines(old, new):
    def speedup(name, counter=None):
        o, w = figure(old, name, counter), figure(new, name, counter)
        return o.best / w.best if o and w else None

    checks = []
    s = speedup("Turn/search/1000")
    checks.append(("steady turn of 1,000 characters, target search: at least 20× faster",
                   s, s is not None and s >= 20))
    g = exponent(new, "search", 300, 3000)
    checks.append(("the same turn grows no faster than N^2.2 from 300 to 3,000", g,
                   g is not None and g <= 2.2))
    s = speedup("Turn/solo/1000")
    checks.append(("steady turn of 1,000 characters, default solo modes: at least 8× faster", s,
                   s is not None and s >= 8))
    lookup = figure(new, "AttitudeLookup/attitudes:10000/random:0")
    checks.append(("lookup among 10,000 attitudes added in ascending order: under 100 ns",
                   lookup.best * 1e9 if lookup else None, lookup is not None and lookup.best < 100e-9))
    s = speedup("SaveRestore/1000", "restore_ms")
    checks.append(("restoring 1,000 characters: at least 10× faster", s, s is not None and s >= 10))
    o = figure(old, "Turn/search/1000", "bytes_per_character")
    w = figure(new, "Turn/search/1000", "bytes_per_character")
    m = w.best / o.best if o and w else None
    checks.append(("memory per character at most twice the old", m, m is not None and m <= 2))
    return ["- %s: %s (%s)" % (label, "holds" if ok else "does NOT hold",
                               "%.2f" % value if value is not None else "not measured")
            for label, value, ok in checks]


def svg_plot(old, new, baseline, path):
    width, height, left, right, top, bottom = 760, 440, 70, 240, 20, 50
    series = []
    for runs, engine, dash in ((old, baseline, "6,4"), (new, "now", "")):
        for mode, label in MODES:
            points = [(n, f.best) for n in SIZES for f in [figure(runs, "Turn/%s/%d" % (mode, n))] if f]
            if points:
                colour = "#c0392b" if mode == "search" else "#2471a3"
                series.append(("%s, %s" % (engine, label), points, colour, dash))
    if not series:
        return
    values = [t for _, points, _, _ in series for _, t in points]
    y_low = 10 ** math.floor(math.log10(min(values)))
    y_high = 10 ** math.ceil(math.log10(max(values)))
    x_low, x_high = 10, 10000

    def x(n):
        return left + (width - left - right) * math.log(n / x_low) / math.log(x_high / x_low)

    def y(t):
        return height - bottom - (height - top - bottom) * math.log(t / y_low) / math.log(y_high / y_low)

    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
           'font-family="sans-serif" font-size="12">' % (width, height),
           '<rect width="100%" height="100%" fill="white"/>']
    for e in range(int(math.log10(x_low)), int(math.log10(x_high)) + 1):
        n = 10 ** e
        out.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d" stroke="#ddd"/>' % (x(n), top, x(n), height - bottom))
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (x(n), height - bottom + 16, "{:,}".format(n)))
    e = int(round(math.log10(y_low)))
    while 10 ** e <= y_high * 1.001:
        t = 10 ** e
        out.append('<line x1="%d" y1="%.1f" x2="%d" y2="%.1f" stroke="#ddd"/>' % (left, y(t), width - right, y(t)))
        label = "%g s" % t if t >= 1 else "%g ms" % (t * 1e3) if t >= 1e-3 else "%g µs" % (t * 1e6)
        out.append('<text x="%d" y="%.1f" text-anchor="end">%s</text>' % (left - 6, y(t) + 4, label))
        e += 1
    out.append('<text x="%d" y="%d" text-anchor="middle">characters</text>' % ((left + width - right) / 2, height - 12))
    out.append('<text x="16" y="%d" transform="rotate(-90 16 %d)" text-anchor="middle">steady turn</text>'
               % ((top + height - bottom) / 2, (top + height - bottom) / 2))
    for i, (label, points, colour, dash) in enumerate(series):
        coords = " ".join("%.1f,%.1f" % (x(n), y(t)) for n, t in points)
        out.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="2" stroke-dasharray="%s"/>'
                   % (coords, colour, dash))
        for n, t in points:
            out.append('<circle cx="%.1f" cy="%.1f" r="3" fill="%s"/>' % (x(n), y(t), colour))
        ly = top + 20 + 22 * i
        lx = width - right + 12
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="2" stroke-dasharray="%s"/>'
                   % (lx, ly, lx + 24, ly, colour, dash))
        out.append('<text x="%d" y="%d">%s</text>' % (lx + 30, ly + 4, label))
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("directory")
    parser.add_argument("--baseline", default="f272b1c")
    parser.add_argument("--conditions", default="")
    parser.add_argument("--readme")
    parser.add_argument("--plot")
    args = parser.parse_args()
    old = load_rounds(args.directory, "old")
    new = load_rounds(args.directory, "new")
    if not new:
        sys.exit("no benchmark output in " + args.directory)
    rounds = len([path for path in glob.glob(os.path.join(args.directory, "new-*.json"))
                  if not path.endswith("-largest.json")])
    note = ("Fastest of %d interleaved rounds of each engine (± the spread of the rounds)%s."
            % (rounds, ", " + args.conditions if args.conditions else ""))
    lines = ([note, ""] + turn_table(old, new, args.baseline) + [""] +
             other_table(old, new, args.baseline) + [""] + growth_lines(old, new, args.baseline))
    print("\n".join(lines))
    print("\nTargets:\n" + "\n".join(target_lines(old, new)))
    if args.plot:
        svg_plot(old, new, args.baseline, args.plot)
    if args.readme:
        with open(args.readme) as f:
            text = f.read()
        begin, end = text.find(README_BEGIN), text.find(README_END)
        if begin < 0 or end < begin:
            sys.exit("README has no bench markers")
        text = text[:begin + len(README_BEGIN)] + "\n" + "\n".join(lines) + "\n" + text[end:]
        with open(args.readme, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
