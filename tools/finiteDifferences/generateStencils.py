#!/usr/bin/env python3
"""Writes the finite-difference stencil table of the derivative items.

Usage: generateStencils.py stencils.txt output.cpp

Each stencil's weights are the exact rationals that give the derivative of its
order at 0 for every polynomial of degree below its number of points (the
derivatives at 0 of the Lagrange basis polynomials of its offsets); the table
holds them multiplied by their least common denominator.
"""
import sys
from fractions import Fraction
from math import lcm

HALF_WIDTH = 7  # samples at k = -7 .. 7


def offsets(points, placement):
    if placement == "central":
        if points % 2 == 0:
            raise ValueError(f"a central stencil needs an odd number of points, not {points}")
        return list(range(-(points - 1) // 2, (points - 1) // 2 + 1))
    return {
        "lower_middle": list(range(-(points - 1), 1)),
        "upper_middle": list(range(0, points)),
        "lower": list(range(-points, 0)),
        "upper": list(range(1, points + 1)),
    }[placement]


def weights(ks, order):
    """Derivative of the given order at 0 of each Lagrange basis polynomial."""
    result = []
    for j, kj in enumerate(ks):
        poly = [Fraction(1)]  # coefficients, lowest power first
        for i, ki in enumerate(ks):
            if i == j:
                continue
            scale = Fraction(1, kj - ki)
            shifted = [Fraction(0)] + poly  # x·p
            for n in range(len(poly)):
                shifted[n] -= ki * poly[n]
            poly = [c * scale for c in shifted]
        factorial = 1 if order == 1 else 2
        result.append(poly[order] * factorial if order < len(poly) else Fraction(0))
    return result


def main():
    source, output = sys.argv[1], sys.argv[2]
    lists = []
    for line in open(source, encoding="utf-8"):
        line = line.split("#", 1)[0].split()
        if not line:
            continue
        order = {"d1": 1, "d2": 2}[line[0]]
        stencils = []
        for spec in line[1:]:
            points, placement = spec.split("_", 1)
            points = int(points)
            ks = offsets(points, placement)
            if min(ks) < -HALF_WIDTH or max(ks) > HALF_WIDTH:
                raise ValueError(f"{spec} reaches beyond the samples")
            w = weights(ks, order)
            denom = lcm(*[x.denominator for x in w])
            row = [0] * (2 * HALF_WIDTH + 1)
            for k, x in zip(ks, w):
                row[k + HALF_WIDTH] = int(x * denom)
            stencils.append((f"d{order}_{spec}", order, min(ks), points, denom, row))
        lists.append((order, stencils))

    with open(output, "w", encoding="utf-8") as out:
        out.write("// Written by tools/finiteDifferences/generateStencils.py from stencils.txt: do not edit.\n")
        out.write('#include "solver/finiteDifferenceStencils.h"\n\n')
        for order, stencils in lists:
            out.write(f"const finiteDifferenceStencil_t stencilsOfOrder{order}[] = {{\n")
            for name, o, first, points, denom, row in stencils:
                out.write(f'  {{"{name}", {o}, {first}, {points}, {denom}LL, {{{", ".join(str(v) + "LL" for v in row)}}}}},\n')
            out.write("};\n")
            out.write(f"const uint8_t numberOfStencilsOfOrder{order} = {len(stencils)};\n\n")


main()
