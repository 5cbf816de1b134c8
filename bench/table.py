#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the budget ratios from a Google Benchmark JSON file and a startup.py JSON file, and the
page's speed from a web_speed.py JSON file.

Usage: table.py RESULTS.json STARTUP.json [WEB.json]   ("-" for a file not measured: its rows
read n/a)
"""
import json
import sys


def load(path):
    if path == "-":
        return None
    with open(path) as f:
        return json.load(f)


def main():
    results = load(sys.argv[1]) or {"benchmarks": []}
    startup = load(sys.argv[2]) or {}
    web = (load(sys.argv[3]) if len(sys.argv) > 3 else None) or {}
    # Benchmarks timed by the wall clock carry a "/real_time" suffix. Of the repetitions the
    # best one counts: on a shared machine other work only ever adds time, so the fastest
    # repetition is the one nearest to the work itself.
    repetitions = {}
    for b in results["benchmarks"]:
        if b.get("run_type") != "aggregate":
            repetitions.setdefault(b["run_name"], []).append(b)
    runs = {}
    for name, found in repetitions.items():
        clock = "real_time" if name.endswith("/real_time") else "cpu_time"
        best = dict(min(found, key=lambda b: b[clock]))
        rates = [b["items_per_second"] for b in found if "items_per_second" in b]
        if rates:
            best["items_per_second"] = max(rates)
        runs[name.replace("/real_time", "")] = best

    def cpu(name):
        return runs[name]["cpu_time"] if name in runs else None

    def rate(name):
        return runs[name].get("items_per_second") if name in runs else None

    def ratio(a, b):
        return None if a is None or b is None else a / b

    maze = [n for n in runs if n.startswith("Fill/Maze/")]
    # Linear in the pixels painted: the time per painted pixel is the same at both sizes.
    maze_ratio = None
    if len(maze) == 2:
        small, large = sorted(maze, key=lambda n: int(n.split("/")[2]))
        maze_ratio = rate(small) / rate(large)

    rows = [
        ("Clear/FloodFill / Clear/PlainFill", ratio(cpu("Clear/FloodFill"), cpu("Clear/PlainFill")), "<= 2.5"),
        ("Fill/Maze time a pixel, 4x pixels / 1x", maze_ratio, "about 1"),
        ("Cycle/Defaults / Floor", ratio(cpu("Cycle/Defaults"), cpu("Floor")), "<= 4"),
        ("Cycle/Extremes / Cycle/Defaults", ratio(cpu("Cycle/Extremes"), cpu("Cycle/Defaults")), "<= 1.2"),
        ("Cycle/NewAngles, microseconds", cpu("Cycle/NewAngles"), "< 1000"),
        ("Snapshot/Texts, cases a second", rate("Snapshot/Texts"), ">= 2000"),
        ("Snapshot/Pictures, cases a second", rate("Snapshot/Pictures"), ">= 500"),
        ("start-up / minimal window", startup.get("startup_ratio"), "<= 1.15"),
        ("own memory / minimal window", startup.get("own_ratio"), "<= 1.6"),
        ("page: load to default example, ms", web.get("load_ms"), "<= 1000"),
        ("page: transfer, KB", web["transfer_bytes"] / 1000 if web else None, "<= 1500"),
        ("page: keystroke cycle p99, ms", web.get("keystroke_p99_ms"), "<= 16.7"),
    ]
    print()
    print("%-42s %10s   %s" % ("measure", "value", "budget"))
    for name, value, budget in rows:
        whole = budget.startswith(">=") or budget.startswith("< ")
        shown = "n/a" if value is None else ("%.0f" % value if whole else "%.2f" % value)
        print("%-42s %10s   %s" % (name, shown, budget))


if __name__ == "__main__":
    main()
