#!/usr/bin/env python3
"""The analogue set-up values of the Q2 header, modelled independently of the converter.

Prints one line per target and subset of the channels 0 to 7:
    <target> <channels, comma-separated, or -> <mask> <count>
The mask is the channel set as a binary constant (8 digits, 16 once a channel above 7 is set,
"0" for none); the count is the 5-volt variant's channel count.
"""

MOVES_20Q2 = {1: 9, 2: 8, 3: 7, 7: 3}


def channels_on(target, channels):
    if target == "20Q2":
        return {MOVES_20Q2.get(ch, ch) for ch in channels}
    return set(channels)


def mask(target, channels):
    moved = channels_on(target, channels)
    if not moved:
        return "0"
    highest = max(moved)
    digits = 16 if highest >= 8 else 8
    return "%" + "".join("1" if bit in moved else "0" for bit in reversed(range(digits)))


def count(target, channels):
    moved = channels_on(target, channels)
    d = max(moved) + 1 if moved else 0
    if target == "20Q2":
        return d if d <= 3 else min(d - 1, 11)
    if target == "28Q2":
        return d if d <= 4 else max(4, min(d - 4, 9))
    return d if d <= 3 else max(3, min(d - 1, 12))


def main():
    for target in ("20Q2", "28Q2", "40Q2"):
        for subset in range(256):
            channels = [ch for ch in range(8) if subset & (1 << ch)]
            names = ",".join(str(ch) for ch in channels) or "-"
            print(target, names, mask(target, channels), count(target, channels))


if __name__ == "__main__":
    main()
