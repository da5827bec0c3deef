#!/usr/bin/env python3
"""Writes a seed of a fuzz target of several readers: the byte that picks
the reader, then the file.  prefix_seed.py CHOICE FILE SEED"""
import sys

choice, source, seed = int(sys.argv[1]), sys.argv[2], sys.argv[3]
with open(source, "rb") as f:
    data = f.read()
with open(seed, "wb") as f:
    f.write(bytes([choice]) + data)
