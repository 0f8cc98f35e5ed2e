#!/usr/bin/env python3
"""Writes an ImageMagick vector drawing (MVG) for a map-like picture: flat land-use areas, water,
thin anti-aliased roads and text labels. Usage: make_map.py WIDTH HEIGHT > map.mvg"""
import random
import sys

width, height = int(sys.argv[1]), int(sys.argv[2])
rnd = random.Random(1)
out = [f"viewbox 0 0 {width} {height}", "fill '#f2efe9' rectangle 0,0 {} {}".format(width, height),
       "font 'DejaVu-Sans'"]


def polygon(cx, cy, radius, corners):
    points = []
    for i in range(corners):
        r = radius * rnd.uniform(0.5, 1.0)
        angle = 6.2832 * i / corners
        points.append(f"{cx + r * __import__('math').cos(angle):.1f},"
                      f"{cy + r * __import__('math').sin(angle):.1f}")
    return " ".join(points)


# Land use: parks, forests, residential blocks, water.
for colour, count, size in [("#c8facc", 120, 500), ("#add19e", 80, 700), ("#e0dfdf", 400, 250),
                            ("#aad3df", 25, 900), ("#d9d0c9", 600, 80)]:
    out.append(f"fill '{colour}' stroke none")
    for _ in range(count):
        out.append(f"polygon {polygon(rnd.uniform(0, width), rnd.uniform(0, height), size, rnd.randint(4, 9))}")

# Roads: grey casing under a lighter centre line, from 1 to 6 pixels wide.
for casing, centre, count, w in [("#bbbbbb", "#ffffff", 700, 2), ("#c7a54a", "#fcd6a4", 150, 5),
                                 ("#999999", "#f7fabf", 60, 7)]:
    roads = []
    for _ in range(count):
        x, y = rnd.uniform(0, width), rnd.uniform(0, height)
        points = [(x, y)]
        for _ in range(rnd.randint(3, 12)):
            x += rnd.uniform(-400, 400)
            y += rnd.uniform(-400, 400)
            points.append((x, y))
        roads.append(" ".join(f"{px:.1f},{py:.1f}" for px, py in points))
    for colour, stroke in ((casing, w + 1), (centre, w - 1)):
        out.append(f"fill none stroke '{colour}' stroke-width {stroke}")
        out.extend(f"polyline {r}" for r in roads)

# Labels.
words = ["Nové Město", "Hradčany", "Vinohrady", "Smíchov", "Žižkov", "Karlín", "Letná", "Vltava",
         "Stromovka", "Petřín", "náměstí Míru", "Národní", "Václavské nám.", "Holešovice"]
out.append("stroke none fill '#333333' font-size 14")
for _ in range(1500):
    out.append(f"text {rnd.uniform(0, width):.0f},{rnd.uniform(0, height):.0f} "
               f"'{rnd.choice(words)}'")
out.append("fill '#1a4f8a' font-size 22")
for _ in range(150):
    out.append(f"text {rnd.uniform(0, width):.0f},{rnd.uniform(0, height):.0f} "
               f"'{rnd.choice(words)}'")
print("\n".join(out))
