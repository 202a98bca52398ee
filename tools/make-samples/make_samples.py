#!/usr/bin/env python3
"""Writes the sample logger data files in samples/.

Each file is a 56-byte header (logger name at byte 30, Windows-1251, up to 20 bytes;
logger type at byte 50), the descriptor of its type (types 4 and 7: 95 bytes) and
24-byte records of three little-endian doubles: time, channel 1, channel 2. Times are
days since 30.12.1899 with the time of day as the fraction.

The values are made up but follow plausible daily cycles; a fixed random seed keeps
the files identical from run to run. Usage: make_samples.py [OUTPUT_FOLDER]
"""

import datetime
import math
import pathlib
import random
import struct
import sys

EPOCH = datetime.date(1899, 12, 30)


def day_number(year, month, day):
    return float((datetime.date(year, month, day) - EPOCH).days)


def text_slot(text, size):
    data = text.encode("cp1251")[:size]
    return data + bytes(size - len(data))


def header(name, logger_type, serial):
    # Bytes 0-29 and 51-55 mean nothing to the viewer; a serial number and zeros here.
    head = text_slot(serial, 30) + text_slot(name, 20) + bytes([logger_type]) + bytes(5)
    assert len(head) == 56
    return head


def descriptor_47(channel1, channel2):
    """Types 4 and 7: (name, unit, lower, upper) for each channel."""
    (name1, unit1, low1, high1), (name2, unit2, low2, high2) = channel1, channel2
    data = (bytes(1) + text_slot(name1, 15) + text_slot(name2, 15) + text_slot(unit1, 6) +
            text_slot(unit2, 42) + struct.pack("<4f", low1, low2, high1, high2))
    assert len(data) == 95
    return data


def records(start, step_minutes, count, values):
    out = bytearray()
    for i in range(count):
        minutes = i * step_minutes
        time = start + minutes / 1440.0
        value1, value2 = values(minutes / 1440.0)
        out += struct.pack("<3d", time, round(value1, 2), round(value2, 2))
    return bytes(out)


def warehouse(rng):
    """Type 0: temperature and humidity of a warehouse, two days every 5 minutes."""
    def values(days):
        phase = 2 * math.pi * (days - 0.375)  # warmest in the afternoon
        temperature = 18.5 + 3.2 * math.sin(phase) + rng.gauss(0, 0.15)
        humidity = 52.0 - 9.0 * math.sin(phase) + rng.gauss(0, 0.6)
        return temperature, humidity
    return (header("Склад-1", 0, "SN 0412-0117") +
            records(day_number(2012, 6, 25), 5, 2 * 288, values))


def refrigerator(rng):
    """Type 1: a refrigerator whose compressor cycles about every 40 minutes."""
    def values(days):
        minutes = days * 1440.0
        cycle = (minutes % 40.0) / 40.0
        temperature = 2.5 + 3.0 * (cycle if cycle < 0.75 else 3.0 * (1.0 - cycle))
        return temperature + rng.gauss(0, 0.05), 0.0
    return (header("Холодильник-3", 1, "SN 0101-2230") +
            records(day_number(2012, 6, 26), 2, 720, values))


def pump_station(rng):
    """Type 4: a 4-20 mA current loop and a pressure gauge at a pumping station."""
    def values(days):
        hour = days * 24.0 % 24.0
        demand = 0.55 + 0.3 * math.sin(2 * math.pi * (hour - 6.0) / 24.0)
        if 7.0 <= hour < 9.0 or 18.0 <= hour < 21.0:
            demand += 0.15  # morning and evening peaks
        current = 4.0 + 16.0 * min(max(demand + rng.gauss(0, 0.02), 0.0), 1.0)
        pressure = 420.0 - 150.0 * demand + rng.gauss(0, 4.0)
        return current, pressure
    description = descriptor_47(("Ток", "мА", 4.0, 20.0), ("Давление", "кПа", 0.0, 600.0))
    return (header("Насосная-2", 4, "SN 0730-0045") + description +
            records(day_number(2012, 6, 26), 2, 720, values))


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                          pathlib.Path(__file__).resolve().parents[2] / "samples")
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(20120625)
    for name, make in (("sklad1.dat", warehouse), ("holodilnik3.dat", refrigerator),
                       ("nasosnaya2.dat", pump_station)):
        data = make(rng)
        (folder / name).write_bytes(data)
        print(f"{folder / name}: {len(data)} bytes")


if __name__ == "__main__":
    main()
