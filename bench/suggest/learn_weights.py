#!/usr/bin/env python3
"""Learns the weights that rank suggestions, from the candidates of misspellings whose intended
word is known, and writes them as spellrun/suggestion_weights.h.

    bench_suggest --part tuning --pairs 6000 --features features.tsv
    bench/suggest/learn_weights.py features.tsv spellrun/suggestion_weights.h

The features file has a header (typo, candidate, correct, then one column a feature) and a line
a candidate. Each misspelling whose intended word is among its candidates gives one pair
(intended, other) for every other candidate; the weights are those of a logistic model of which
of the two is meant (pairwise ranking), fitted by gradient descent with a little L2 shrinkage.
Only the tuning half is ever given here: the held-out half measures the result.
"""

import math
import random
import sys


def read_groups(path):
    groups = {}
    with open(path, encoding="latin-1") as f:
        header = f.readline().rstrip("\n").split("\t")
        names = header[3:]
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) != len(header):
                continue
            features = [float(x) for x in cells[3:]]
            groups.setdefault(cells[0], []).append((cells[2] == "1", features))
    return names, groups


def pairs_of(groups):
    pairs = []
    for candidates in groups.values():
        right = [f for ok, f in candidates if ok]
        if len(right) != 1:
            continue
        for ok, f in candidates:
            if not ok:
                pairs.append([a - b for a, b in zip(right[0], f)])
    return pairs


def fit(pairs, count, epochs=12, rate=0.05, shrink=1e-5):
    weights = [0.0] * count
    sparse = [[(k, v) for k, v in enumerate(x) if v] for x in pairs]
    order = list(range(len(sparse)))
    random.seed(1)
    for epoch in range(epochs):
        random.shuffle(order)
        step = rate / (1 + epoch * 0.3)
        for i in order:
            x = sparse[i]
            margin = 0.0
            for k, v in x:
                margin += weights[k] * v
            # The slope of log(1 + exp(-margin)).
            g = step / (1.0 + math.exp(min(margin, 50.0)))
            for k, v in x:
                weights[k] += g * v
        decay = 1.0 - step * shrink * len(sparse)
        weights = [w * max(decay, 0.5) for w in weights]
    return weights


def top1(groups, weights):
    right = total = 0
    for candidates in groups.values():
        if not any(ok for ok, _ in candidates):
            continue
        total += 1
        best = max(candidates, key=lambda c: sum(w * v for w, v in zip(weights, c[1])))
        right += best[0]
    return right, total


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: learn_weights.py FEATURES.tsv OUTPUT.h")
    names, groups = read_groups(sys.argv[1])
    pairs = pairs_of(groups)
    if not pairs:
        sys.exit("learn_weights.py: no misspelling has its intended word among the candidates")
    weights = fit(pairs, len(names))
    right, total = top1(groups, weights)
    print(f"{len(groups)} misspellings, {len(pairs)} pairs; first place right on the tuning "
          f"part where the word is a candidate: {right}/{total} ({100.0 * right / total:.1f} %)")
    lines = [
        "#pragma once",
        "",
        "// The weight of each feature of a suggestion, in the order of SuggestionFeature. Written by",
        "// bench/suggest/learn_weights.py from the tuning half of the misspellings; do not edit by hand.",
        "",
        '#include "spellrun/suggestion_ranker.h"',
        "",
        "constexpr SuggestionFeatures kSuggestionWeights = {{",
    ]
    width = max(len(f"{w:.4f}f,") for w in weights)
    for name, w in zip(names, weights):
        lines.append(f"    {(f'{w:.4f}f,').ljust(width)} // {name}")
    lines.append("}};")
    with open(sys.argv[2], "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
