#!/usr/bin/env python3
"""Plays keys into a real SprungZib window as a player would, for scripts/install-check.

Keys pressed while a move is still being shown are lost, so each key is sent only once the
window shows the view that `zibtool trace` gives for the keys before it: the screenshot is
compared square by square with the sprites, as the end-to-end tests do.

  install_check_play.py --window ID --sprites DIR --trace 'CMD ...' LEVEL KEYS [--highest H]

CMD is how to run zibtool trace with the board file (e.g. "chroot ROOT /usr/games/zibtool trace
/usr/lib/games/sprungzib/SPRNGZIB.BRD"). With no KEYS, only checks that the window shows the level's
start. Exit status 0 when every view was seen, 1 otherwise.
"""
import argparse
import json
import shlex
import subprocess
import sys
import time

KEYS = {"^": "Up", "v": "Down", "<": "Left", ">": "Right"}
CELL, COLUMNS, ROWS, LEFT, TOP, BOARD_HEIGHT = 23, 15, 15, 155, 22, 389


def read_xpm(path):
    """The sprite's pixels as rows of (r, g, b)."""
    strings = []
    with open(path, encoding="latin-1") as f:
        for line in f:
            line = line.strip()
            if line.startswith('"'):
                strings.append(line[1 : line.rindex('"')])
    width, height, ncolours, cpp = (int(x) for x in strings[0].split()[:4])
    colours = {}
    for entry in strings[1 : 1 + ncolours]:
        key, rest = entry[:cpp], entry[cpp:].split()
        value = rest[rest.index("c") + 1]
        colours[key] = (int(value[1:3], 16), int(value[3:5], 16), int(value[5:7], 16)) if value.startswith("#") else None
    rows = strings[1 + ncolours : 1 + ncolours + height]
    return [[colours[row[i * cpp : (i + 1) * cpp]] for i in range(width)] for row in rows]


def screenshot(window):
    """The window's pixels: (width, height, bytes of RGB)."""
    ppm = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P6 WIDTH HEIGHT MAXVAL, then one byte of white space
        while ppm[at : at + 1].isspace():
            at += 1
        start = at
        while not ppm[at : at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    return int(fields[1]), int(fields[2]), ppm[at + 1 :]


def cells_differing(window, view, sprites):
    width, height, pixels = screenshot(window)
    menu = height - BOARD_HEIGHT
    differing = 0
    for cell, name in view.items():
        x0, y0 = LEFT + CELL * ((cell - 1) % COLUMNS), menu + TOP + CELL * ((cell - 1) // COLUMNS)
        want = sprites[name]
        same = True
        for py in range(CELL):
            at = ((y0 + py) * width + x0) * 3
            row = pixels[at : at + 3 * CELL]
            if any(want[py][px] is not None and tuple(row[3 * px : 3 * px + 3]) != want[py][px] for px in range(CELL)):
                same = False
                break
        differing += not same
    return differing


def view_becomes(window, view, sprites, seconds=20):
    """Polls the window until it shows the view; the squares still differing at the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        differing = cells_differing(window, view, sprites)
        if differing == 0 or time.monotonic() > deadline:
            return differing
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window", required=True)
    parser.add_argument("--sprites", required=True)
    parser.add_argument("--trace", required=True)
    parser.add_argument("--highest", type=int, default=0)
    parser.add_argument("level", type=int)
    parser.add_argument("keys", nargs="?", default="")
    args = parser.parse_args()

    command = shlex.split(args.trace) + [str(args.level), args.keys]
    if args.highest:
        command += ["--highest", str(args.highest)]
    turns = [json.loads(line) for line in subprocess.run(command, capture_output=True, check=True, text=True).stdout.splitlines()]
    cache = {}

    def sprite(name):
        if name not in cache:
            cache[name] = read_xpm(f"{args.sprites}/{name}.xpm")
        return cache[name]

    view = {}
    for number, turn in enumerate(turns):
        for event in turn["events"]:
            if event[0] == "show":
                view[event[1]] = event[2]
                sprite(event[2])
            elif event[0] == "load" and number > 0:
                return 0  # the level is done: what follows is the next level's boxes
        if number + 1 < len(turns):
            differing = view_becomes(args.window, view, cache)
            if differing:
                print(f"install_check_play: after {number} keys, {differing} squares differ from the trace", file=sys.stderr)
                return 1
            key = turns[number + 1]["key"]
            subprocess.run(["xdotool", "key", KEYS[key]], check=True)
    differing = view_becomes(args.window, view, cache)
    if differing:
        print(f"install_check_play: at the end, {differing} squares differ from the trace", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
