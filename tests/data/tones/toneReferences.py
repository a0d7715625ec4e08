#!/usr/bin/python3
# Where the square wave of each tone changes sign, from a closed form of its
# phase counter: sample i is high while (i * f) mod (1000 R) < 500 R (f in
# millihertz, R = 44100 samples per second), with exact integers. Prints,
# for tones 0..9, the number of sign changes in 11025 samples, the first
# three sample indexes where the sign differs from the sample before, and
# the last one: the rows of the table in tonesTest.cpp.
R = 44100
N = R // 4
frequencies = [164814, 220000, 246942, 277183, 293665, 329628, 369995, 415305, 440000, 554365]
for tone, f in enumerate(frequencies):
    high = [(i * f) % (1000 * R) < 500 * R for i in range(N)]
    changes = [i for i in range(1, N) if high[i] != high[i - 1]]
    print("{%d, %d, {%d, %d, %d}, %d}," % (tone, len(changes), changes[0], changes[1], changes[2], changes[-1]))
