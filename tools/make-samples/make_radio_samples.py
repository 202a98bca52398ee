#!/usr/bin/env python3
"""Writes the sample radio receiver archive in samples/.

A radio archive is Windows-1251 text with CR LF line breaks: a 16-line header block
(an empty line, the receiver's identity line "ND-3A <ID>", the date line, the archive
start, stop and period lines, then one row per channel attribute: configuration,
sensor IDs, transmission periods, channel numbers, indication symbols, decimal-point
codes, lower and upper bounds, measured value and units; each row starts with a label of
two tokens) followed by measurement lines "H:MM:SS reading reading ...", readings with a
decimal comma, "NoCon" or "NoSen" where a sensor gave none. A further header block
stands wherever the receiver's configuration changed.

The sample runs from 25.06.2012 09:30 to 26.06.2012 09:30, one line a minute, past
midnight; channel 2 changes from current to humidity at 15:00 and back at 21:00, a
fourth sensor (light) joins at 21:00, the receiver is off from 12:00 to 12:40 and writes
its header again when it starts, and channel 3 loses its sensor from 16:00 to 17:00. A fixed random seed keeps the file identical from run to
run. Usage: make_radio_samples.py [OUTPUT_FOLDER]
"""

import math
import pathlib
import random
import sys

RECEIVER = "000123"


def row(label, values):
    return label + " " + " ".join(str(v) for v in values)


def header_block(channels):
    """channels: list of (sensor id, period, channel number, symbol, lower, upper, unit)."""
    lines = [
        "",
        "ND-3A " + RECEIVER,
        "Дата        25.06.2012 09:30:00",
        "Start  арх  25.06.2012 09:30:00",
        "Stop   арх  26.06.2012 09:30:00",
        "Период арх  00.00.0000 00:01:00",
        row("Конфиг. канала", [1] * len(channels)),
        row("Sensor ID", [c[0] for c in channels]),
        row("Период передачи", [c[1] for c in channels]),
        row("Номер канала", [c[2] for c in channels]),
        row("Символ индикации", [c[3] for c in channels]),
        row("Код десят. точки", [1] * len(channels)),
        row("Min граница", [c[4] for c in channels]),
        row("Max граница", [c[5] for c in channels]),
        row("Измер. значение", [0] * len(channels)),
        row("Единица измерения", [c[6] for c in channels]),
    ]
    assert len(lines) == 16
    return lines


def reading(value):
    return f"{value:.1f}".replace(".", ",")


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parents[2] / "samples")
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(20120626)

    temperature = (1021, 10, 1, "T", 0, 100, "oC")
    current = (1022, 10, 2, "I", 4, 20, "mA")
    humidity = (1022, 10, 2, "H", 0, 100, "%")
    pressure = (1023, 10, 3, "P", 0, 600, "kPa")
    light = (1024, 60, 4, "L", 0, 1000, "lx")

    lines = header_block([temperature, current, pressure])
    layout = "three"
    for minute in range(24 * 60 + 1):
        clock = 9 * 60 + 30 + minute
        hour, minutes = divmod(clock % (24 * 60), 60)
        if 12 * 60 < clock < 12 * 60 + 40:
            continue  # the receiver was switched off
        if clock == 12 * 60 + 40:
            lines += header_block([temperature, current, pressure])  # and starts again
        if clock == 15 * 60 and layout == "three":
            lines += header_block([temperature, humidity, pressure])
            layout = "humidity"
        if clock == 21 * 60:
            lines += header_block([temperature, current, pressure, light])
            layout = "four"
        days = minute / 1440.0
        values = [
            reading(21 + 3 * math.sin(2 * math.pi * (days - 0.1)) + rng.gauss(0, 0.15)),
            reading(55 + 10 * math.sin(2 * math.pi * days) + rng.gauss(0, 0.5))
            if layout == "humidity" else
            reading(12 + 6 * math.sin(4 * math.pi * days) + rng.gauss(0, 0.2)),
            "NoSen" if 16 * 60 <= clock < 17 * 60 else
            reading(300 + 120 * math.sin(2 * math.pi * days * 3) + rng.gauss(0, 4)),
        ]
        if layout == "four":
            hours = (clock / 60.0) % 24
            daylight = max(0.0, math.sin(math.pi * (hours - 6) / 15)) if 6 <= hours <= 21 else 0.0
            values.append("NoCon" if rng.random() < 0.02 else reading(800 * daylight))
        lines.append(f"{hour}:{minutes:02d}:00 " + " ".join(values))

    text = "\r\n".join(lines) + "\r\n"
    path = folder / "arhiv_rf.txt"
    path.write_bytes(text.encode("cp1251"))
    print(f"{path}: {len(lines)} lines")


if __name__ == "__main__":
    main()
