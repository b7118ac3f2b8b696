#!/usr/bin/env python3
"""Fills in the hint a walkthrough expects at each press of the help button.

A hint check in a scenario is the pair of lines

    click UIJuego/UI/Ayuda
    expect says UIJuego/UI/PanelAyuda/Texto ayuda.pista.N

This tool plays the scenarios in order on one fresh save, with each check turned into a dump
of the panel, follows the progress the game writes, and works out from the help table of
docs/game-design.md (not from the game's code) which hint the player should get at each
press. It writes that N into the scripts; a normal run then proves the game agrees with the
design. It prints which rules and hints the checks meet, and the ones they miss.

    tools/hint_checks.py --refugio build/debug/app/refugio FILE.scenario [FILE.scenario ...]
"""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HELP_BUTTON = "click UIJuego/UI/Ayuda"
CHECK = re.compile(r"^(\s*)expect says UIJuego/UI/PanelAyuda/Texto ayuda\.pista\.(\S+)(.*)$")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def help_table():
    """The rules in the order they are tried: (rule, reached key, pending key, hint)."""
    text = open(os.path.join(ROOT, "docs", "game-design.md"), encoding="utf-8").read()
    section = text.split("### The help table, rule by rule", 1)[1]
    rules = []
    for line in section.splitlines():
        m = re.match(r'^\|\s*(\d+)\s*\|\s*"([^"]+)"[^|]*\|\s*"([^"]+)"[^|]*\|\s*(\d+)\s*\|', line)
        if m:
            rules.append((int(m[1]), m[2], m[3], int(m[4])))
        elif rules and not line.startswith("|"):
            break
    if len(rules) != 49:
        sys.exit(f"the help table of docs/game-design.md has {len(rules)} rules, not 49")
    return rules


def chosen(rules, store):
    for rule, reached, pending, hint in rules:
        if store.get(reached) is True and store.get(pending) is not True:
            return rule, hint
    return 0, 0


def checks_of(lines):
    """Indices of the expect lines of the hint checks."""
    out = []
    for i, line in enumerate(lines):
        if CHECK.match(line) and i > 0 and lines[i - 1].strip() == HELP_BUTTON:
            out.append(i)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--refugio", required=True)
    ap.add_argument("--content")
    ap.add_argument("--check", action="store_true", help="only report; change no file")
    ap.add_argument("scenarios", nargs="+")
    args = ap.parse_args()
    rules = help_table()

    scripts = [open(f, encoding="utf-8").read().splitlines() for f in args.scenarios]
    store, found, met_rules = {}, [], set()
    with tempfile.TemporaryDirectory() as tmp:
        save = os.path.join(tmp, "save.db")
        for f, lines in zip(args.scenarios, scripts):
            first = len(found)
            probe = list(lines)
            for i in checks_of(lines):
                probe[i] = "dump UIJuego/UI/PanelAyuda/Texto"
            path = os.path.join(tmp, os.path.basename(f))
            open(path, "w", encoding="utf-8").write("\n".join(probe) + "\n")
            cmd = [args.refugio, "run", "--save", save, path]
            if args.content:
                cmd[2:2] = ["--content", args.content]
            run = subprocess.run(cmd, capture_output=True, text=True)
            if run.returncode != 0:
                sys.stdout.write(run.stdout[-4000:])
                sys.exit(f"{f}: the run failed (exit {run.returncode})")
            for line in run.stdout.splitlines():
                try:
                    e = json.loads(line)
                except ValueError:
                    continue
                if e.get("event") == "store" and e.get("by") == "game":
                    store[e["key"]] = e.get("value")
                elif e.get("event") == "dump" and e.get("path", "").endswith("PanelAyuda/Texto"):
                    rule, hint = chosen(rules, store)
                    found.append(hint)
                    met_rules.add(rule)
            for n, i in enumerate(checks_of(lines)):
                m = CHECK.match(lines[i])
                hint = found[first + n]
                lines[i] = f"{m[1]}expect says UIJuego/UI/PanelAyuda/Texto ayuda.pista.{hint}{m[3]}"
    if not args.check:
        for f, lines in zip(args.scenarios, scripts):
            open(f, "w", encoding="utf-8").write("\n".join(lines) + "\n")
    hints = set(found)
    print(f"{len(found)} checks; rules met: {len(met_rules - {0})} of 49; hint 0 met: {0 in hints}")
    missing = [r for r, *_ in rules if r not in met_rules]
    if missing:
        print("rules no check meets:", " ".join(map(str, missing)))


if __name__ == "__main__":
    main()
