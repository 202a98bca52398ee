#!/usr/bin/env python3
"""Writes the seed corpora and dictionaries of the fuzz targets.

Usage: make_seeds.py OUTPUT_FOLDER [SAMPLES_FOLDER]

OUTPUT_FOLDER/TARGET/ gets the seeds of each target and OUTPUT_FOLDER/TARGET.dict its
dictionary when it has one. The seeds are small and valid, or nearly so, so that the
fuzzer starts from inputs that reach deep into the readers:

- fuzz_logger_file: logger files of every type (56-byte header, the type's descriptor,
  24-byte records of three little-endian doubles), records in order, backwards, mixed
  and with times that are no numbers, and the files the reader refuses.
- fuzz_radio_archive: receiver archives (Windows-1251, CR LF) with one and with several
  header blocks, pauses, midnight, markers, every kind of line break, and pieces of
  samples/arhiv_rf.txt.
- fuzz_radio_pieces: the same archives, each behind cut places (a count byte, then two
  bytes a cut): none, one between a CR and its LF, several inside a header block.
- fuzz_graph_archive: the viewer's own archives of graphs (.dvk) with graphs of every
  logger type, duplicates, more graphs than the chart takes, and damaged ones.
- fuzz_text_formats: numbers, times of day, dates and date-times as the receiver and the
  edits write them, and doubles (8 bytes, then the digits and decimals bytes) for the
  number writers.
- fuzz_config_log: the receiver's config.log (Windows-1251, CR LF) with 0, 1, 3 and 16
  channels, bounds missing and negative, every kind of line break, and the files the
  configurator refuses (a broken header block, markers in the number rows, a bound line
  shorter than its last column).
- fuzz_autoconfig_log: autoconfig.log as the program writes it (marks, placeholders,
  negative bounds) and lines with a field too many, too few, too wide or no number.

Python 3 standard library only; the same output on every run.
"""

import math
import pathlib
import struct
import sys

HEADER_SIZE = 56
NAME_AT = 30
NAME_SIZE = 20
TYPE_AT = 50
DESCRIPTOR_SIZES = {4: 95, 5: 103, 6: 78, 7: 95}
CHANNELS = {1: 1, 5: 1}  # every other type has two


# --- Logger files ---------------------------------------------------------------------

def text_slot(text, size):
    data = text.encode("cp1251")[:size]
    return data + bytes(size - len(data))


def header(name, logger_type):
    head = bytearray(text_slot("SN 0730-0045", NAME_AT))
    head += text_slot(name, NAME_SIZE)
    head.append(logger_type)
    head += bytes(HEADER_SIZE - len(head))
    assert len(head) == HEADER_SIZE and head[TYPE_AT] == logger_type
    return bytes(head)


def descriptor(logger_type, channels):
    """channels: (name, unit, lower, upper) for each channel the descriptor describes."""
    if logger_type in (4, 7):
        (name1, unit1, low1, high1), (name2, unit2, low2, high2) = channels
        data = (bytes(1) + text_slot(name1, 15) + text_slot(name2, 15) + text_slot(unit1, 6) +
                text_slot(unit2, 42) + struct.pack("<4f", low1, low2, high1, high2))
    elif logger_type == 5:
        ((name, unit, low, high),) = channels
        data = bytes(1) + text_slot(name, 30) + text_slot(unit, 64) + struct.pack("<2f", low, high)
    elif logger_type == 6:
        (name, unit, low, high) = channels[0]
        data = bytes(1) + text_slot(name, 15) + text_slot(unit, 54) + struct.pack("<2f", low, high)
    else:
        data = b""
    assert len(data) == DESCRIPTOR_SIZES.get(logger_type, 0)
    return data


def records(rows):
    return b"".join(struct.pack("<3d", *row) for row in rows)


def steady(count, start=41085.375, step=1 / 1440, first=20.0, second=55.0):
    return [(start + i * step, first + 0.1 * i, second - 0.5 * i) for i in range(count)]


DEFAULT_CHANNELS = {
    4: [("Ток", "мА", 4.0, 20.0), ("Давление", "кПа", 0.0, 600.0)],
    5: [("Температура", "°C", -40.0, 85.0)],
    6: [("Влажность", "%", 0.0, 100.0)],
    7: [("Ток", "мА", 4.0, 20.0), ("Ток", "мА", 0.0, 20.0)],
}


def logger_file(logger_type, rows, channels=None, name="Насосная-2"):
    channels = channels or DEFAULT_CHANNELS.get(logger_type)
    return header(name, logger_type) + descriptor(logger_type, channels) + records(rows)


def logger_seeds():
    seeds = {}
    for logger_type in range(0, 8):
        seeds[f"type{logger_type}.dat"] = logger_file(logger_type, steady(6))
    seeds["type9.dat"] = logger_file(9, steady(3))
    seeds["type255.dat"] = logger_file(255, steady(3))
    seeds["empty-type4.dat"] = logger_file(4, [])
    seeds["one-record-type1.dat"] = logger_file(1, steady(1))
    seeds["backwards-type4.dat"] = logger_file(4, list(reversed(steady(8))))
    seeds["mixed-order-type0.dat"] = logger_file(
        0, [(3.5, 1, 2), (1.25, 3, 4), (3.5, 5, 6), (2.0, 7, 8), (1.25, 9, 10), (0.0, -1, -2)])
    nan, inf = math.nan, math.inf
    seeds["odd-times-type7.dat"] = logger_file(
        7, [(1.0, 1, 1), (nan, 2, 2), (-inf, 3, 3), (inf, 4, 4), (0.5, 5, 5), (-0.0, 6, 6)])
    seeds["odd-values-type4.dat"] = logger_file(
        4, [(1.0, nan, 1e300), (2.0, inf, -1e300), (3.0, -inf, 5e-324), (4.0, 1e16, 2.5)])
    seeds["equal-bounds-type5.dat"] = logger_file(
        5, steady(4), [("Давление", "кПа", 100.0, 100.0)])
    seeds["nan-bound-type6.dat"] = logger_file(6, steady(4), [("Влажность", "%", nan, 1.0)])
    seeds["huge-bounds-type4.dat"] = logger_file(
        4, steady(4), [("Ток", "мА", -3e38, 3e38), ("Ток", "мА", 1e-38, 2e-38)])
    seeds["trailing-piece-type1.dat"] = logger_file(1, steady(3)) + b"\x01" * 10
    # Refused: the radio type, a file shorter than the header, a descriptor cut short.
    seeds["radio-type8.dat"] = logger_file(8, steady(2))
    seeds["short-header.dat"] = header("Склад-1", 0)[:HEADER_SIZE - 1]
    seeds["short-descriptor-type5.dat"] = logger_file(5, [])[:HEADER_SIZE + 50]
    return seeds


# --- Graph archives (.dvk) ------------------------------------------------------------

ARCHIVE_MAGIC = 14121988


def archive_record(file_name, logger_type, channel, points, name_length=None,
                   channels=None):
    """One graph: name length and bytes, header, descriptor (103 bytes for type 5, 78 for
    type 6, 95 for any other), channel, point count, (time, value) pairs."""
    name = file_name.encode("cp1251")
    if logger_type in (4, 5, 6, 7):
        description = descriptor(logger_type, channels or DEFAULT_CHANNELS[logger_type])
    else:
        description = bytes(95)
    return (struct.pack("<i", len(name) if name_length is None else name_length) + name +
            header("Насосная-2", logger_type) + description +
            struct.pack("<ii", channel, len(points)) +
            b"".join(struct.pack("<2d", *p) for p in points))


def graph_archive(records, count=None):
    return struct.pack("<ii", ARCHIVE_MAGIC, len(records) if count is None else count) + \
        b"".join(records)


def archive_points(count, start=41085.375):
    return [(start + i / 1440, 20.0 + 0.25 * i) for i in range(count)]


def graph_archive_seeds():
    pump = [archive_record("nasosnaya2.dat", 4, 1, archive_points(5)),
            archive_record("nasosnaya2.dat", 4, 2, archive_points(5))]
    many = [archive_record(f"f{i}.dat", i % 8, 1 + i % 2,
                           archive_points(2)) for i in range(17)]
    return {
        "pump-station.dvk": graph_archive(pump),
        "every-type.dvk": graph_archive(
            [archive_record(f"type{t}.dat", t, 1, archive_points(3)) for t in range(8)]),
        "empty.dvk": graph_archive([]),
        "duplicate.dvk": graph_archive(pump + pump[:1]),
        "seventeen.dvk": graph_archive(many),
        "unordered.dvk": graph_archive([archive_record(
            "склад1.dat", 0, 2, [(3.0, 1), (1.0, 2), (3.0, 3), (float("nan"), 4), (0.5, 5)])]),
        "radio-type.dvk": graph_archive([archive_record("radio.dat", 8, 1, archive_points(2))]),
        # Damaged: a negative name length, a channel 3, a count the bytes cannot hold, a
        # record cut short; and no archive at all.
        "negative-name.dvk": graph_archive(
            [pump[0], archive_record("x.dat", 4, 1, [], name_length=-1)]),
        "channel-three.dvk": graph_archive([archive_record("x.dat", 4, 3, archive_points(1))]),
        "count-too-large.dvk": graph_archive(pump, count=1000),
        "cut-short.dvk": graph_archive(pump)[:-7],
        "wrong-magic.dvk": b"DVK\x00" + graph_archive(pump)[4:],
    }


# --- Radio archives -------------------------------------------------------------------

def row(label, values):
    return label + " " + " ".join(str(v) for v in values)


def block(channels, start="25.06.2012 09:30:00", receiver="000123"):
    """The 16 lines of a header block; channels: (sensor ID, period, number, symbol, unit)."""
    n = len(channels)
    return [
        "",
        "ND-3A " + receiver,
        "Дата        " + start,
        "Start  арх  " + start,
        "Stop   арх  26.06.2012 09:30:00",
        "Период арх  00.00.0000 00:01:00",
        row("Конфиг. канала", [1] * n),
        row("Sensor ID", [c[0] for c in channels]),
        row("Период передачи", [c[1] for c in channels]),
        row("Номер канала", [c[2] for c in channels]),
        row("Символ индикации", [c[3] for c in channels]),
        row("Код десят. точки", [1] * n),
        row("Min граница", [0] * n),
        row("Max граница", [100] * n),
        row("Измер. значение", [0] * n),
        row("Единица измерения", [c[4] for c in channels]),
    ]


def channels(symbols, units=None):
    units = units or [f"u{i + 1}" for i in range(len(symbols))]
    return [(1021 + i, 10, i + 1, s, u) for i, (s, u) in enumerate(zip(symbols, units))]


def readings(start_minute, count, columns, step=1, value=lambda m, c: f"{20 + c + m % 7},{m % 10}"):
    lines = []
    for k in range(count):
        minute = start_minute + k * step
        time = f"{minute // 60 % 24}:{minute % 60:02d}:00"
        lines.append(" ".join([time] + [value(minute, c) for c in range(columns)]))
    return lines


def archive(lines, line_break="\r\n"):
    return (line_break.join(lines) + line_break).encode("cp1251")


def sample_lines(samples):
    path = samples / "arhiv_rf.txt"
    if not path.exists():
        return None
    return path.read_bytes().decode("cp1251").splitlines()


def radio_seeds(samples):
    three = channels(["T", "I", "P"], ["oC", "mA", "kPa"])
    seeds = {
        "one-channel.txt": archive(block(channels(["T"], ["oC"])) + readings(570, 5, 1)),
        "three-channels.txt": archive(block(three) + readings(570, 6, 3)),
        # The receiver was off from 9:36 to 9:50: a pause on every channel.
        "pause.txt": archive(block(three) + readings(570, 6, 3) + block(three) +
                             readings(590, 4, 3)),
        # Channel 2 turns from current into humidity, then a fourth channel joins.
        "config-change.txt": archive(
            block(three) + readings(570, 4, 3) +
            block(channels(["T", "H", "P"], ["oC", "%", "kPa"])) + readings(574, 4, 3) +
            block(channels(["T", "I", "P", "L"], ["oC", "mA", "kPa", "lx"])) +
            readings(578, 4, 4)),
        "midnight.txt": archive(block(three, start="25.06.2012 23:55:00") +
                                readings(23 * 60 + 57, 6, 3)),
        "markers.txt": archive(block(three) + readings(
            570, 6, 3, value=lambda m, c: ["NoCon", "NoSen", "-1,5E3", "0"][(m + c) % 4])),
        # Readings in exponent form, from the very small to the very large.
        "exponents.txt": archive(block(three) + readings(
            570, 6, 3, value=lambda m, c: [["1,5E-3", "2E5"], ["1E-40", "0"],
                                           ["-3,25E+2", "1E300"]][c][m % 2])),
        "sixteen-channels.txt": archive(block(channels([chr(65 + i) for i in range(16)])) +
                                        readings(570, 3, 16)),
        "lf-breaks.txt": archive(block(three) + readings(570, 3, 3), "\n"),
        "cr-breaks.txt": archive(block(three) + readings(570, 3, 3), "\r"),
        "no-final-break.txt": archive(block(three) + readings(570, 3, 3))[:-2],
        "blank-lines.txt": archive(block(three) + ["", "\t "] + readings(570, 3, 3) + [""]),
        "header-only.txt": archive(block(three)),
        # Refused: a reading line with a token too many, a broken header block.
        "token-too-many.txt": archive(block(three) + readings(570, 2, 4)),
        "broken-header.txt": archive(block(three)[:9] + ["Номер канала 1 2"] +
                                     block(three)[10:] + readings(570, 2, 3)),
    }
    lines = sample_lines(samples)
    if lines:
        seeds["sample-start.txt"] = archive(lines[:40])
        # The start, the pause at 12:00, the change at 15:00 and the fourth channel at
        # 21:00, with a few readings around each.
        starts = [i for i, line in enumerate(lines) if line.startswith("ND-3A")]
        pieces = lines[:20]
        for at in starts[1:]:
            pieces += lines[at - 4:at + 20]
        seeds["sample-blocks.txt"] = archive(pieces)
    return seeds


# --- config.log and autoconfig.log ---------------------------------------------------

def config_channel(**changes):
    channel = {"configuration": "1", "sensor": "123", "period": "10", "number": "5",
               "symbol": "T", "decimal": "2", "lower": "0", "upper": "100",
               "measured": "21,5", "unit": "oC"}
    channel.update(changes)
    return channel


def bound_line(label, values):
    """The 12-character label, then each value at the start of its 7-character column."""
    return label.ljust(12) + "".join(v.ljust(7) for v in values)


def config_lines(chans, date_line="Дата        12.12.2026 10:00:00"):
    def values(key):
        return [c[key] for c in chans]
    return [
        "",
        "ND-3A 000123",
        date_line,
        "Start  арх  25.06.2012 09:30:00",
        "Stop   арх  26.06.2012 18:45:00",
        "Период арх  00.00.0000 00:01:00",
        row("Конфиг. канала", values("configuration")),
        row("Sensor ID", values("sensor")),
        row("Период передачи", values("period")),
        row("Номер канала", values("number")),
        row("Символ индикации", values("symbol")),
        row("Код десят. точки", values("decimal")),
        bound_line("Min граница", values("lower")),
        bound_line("Max граница", values("upper")),
        row("Измер. значение", values("measured")),
        row("Единица измерения", values("unit")),
    ]


def config_seeds():
    units = [("oC", "T"), ("mA", "I"), ("mV", "V"), ("%", "R"), ("kgs", "P"), ("mPa", "P"),
             ("lux", "U"), ("m", "U"), ("Hz", "F"), ("Rpm", "R")]
    three = [config_channel(),
             config_channel(sensor="00042", number="07", lower="", upper="", unit="Hz",
                            symbol="F"),
             config_channel(lower="-50", upper="9999", decimal="0", unit="%", symbol="R")]
    sixteen = [config_channel(sensor=str(1000 + i), number=str(i + 1), unit=units[i % 10][0],
                              symbol=units[i % 10][1], lower="" if i % 3 == 0 else str(-i),
                              upper="" if i % 5 == 0 else str(100 * i))
               for i in range(16)]
    immediate = config_lines(three, "Дата   *    12.12.2026 10:00:00")
    marker = config_lines(three)
    marker[7] = row("Sensor ID", ["123", "NoCon", "NoSen"])
    short_bound = config_lines(three)
    short_bound[13] = "Max граница 100    9999"
    wide_values = config_lines(three)
    wide_values[12] = bound_line("Min граница", ["-9999999", "", "12345678"])
    extra_text = config_lines(three)
    extra_text[11] = row("Код десят. точки", ["2", "2", "0", "3", "1"])
    extra_text[14] = row("Измер. значение", ["21,5", "NoCon", "0", "7", "8", "9"])
    broken_header = config_lines(three)
    broken_header[0] = "x"
    return {
        "three-channels.log": archive(config_lines(three)),
        "one-channel.log": archive(config_lines([config_channel()])),
        "no-channels.log": archive(config_lines([])),
        "sixteen-channels.log": archive(config_lines(sixteen)),
        "immediate.log": archive(immediate),
        "lf-breaks.log": archive(config_lines(three), "\n"),
        "cr-breaks.log": archive(config_lines(three), "\r"),
        "tabs.log": archive([line.replace(" ", "\t", 1) if i not in (12, 13) else line
                             for i, line in enumerate(config_lines(three))]),
        "more-lines.log": archive(config_lines(three) + ["09:30:00 21,5 4 50"]),
        # Refused, or at the edge of what is read.
        "marker.log": archive(marker),
        "short-bound-line.log": archive(short_bound),
        "wide-bounds.log": archive(wide_values),
        "extra-text-values.log": archive(extra_text),
        "broken-header.log": archive(broken_header),
        "cut-short.log": archive(config_lines(three)[:9]),
    }


def autoconfig_line(configuration, selected, number, sensor, period, unit, decimal, lower,
                    upper):
    def bound(value):
        return "0000" if value is None else (f"-{-value:03d}" if value < 0 else f"{value:04d}")
    line = (f"{configuration:02d}{'*' if selected else ' '}{number:02d}  {sensor:05d} "
            f"{period:02d} {unit} {decimal} {bound(lower)} {bound(upper)} ")
    assert len(line) == 30, line
    return line


PLACEHOLDER = "00 00  00000 00 0 0 0000 0000 "


def autoconfig_seeds():
    channels = [autoconfig_line(1, True, 5, 123, 10, 0, 2, 0, 100),
                autoconfig_line(1, False, 7, 42, 10, 8, 2, None, None),
                autoconfig_line(99, True, 99, 99999, 60, 9, 3, -999, 9999),
                autoconfig_line(0, True, 0, 0, 1, 3, 0, -5, 12)]
    full = channels + [PLACEHOLDER] * (16 - len(channels))
    seeds = {
        "request.log": archive(full),
        "placeholders.log": archive([PLACEHOLDER] * 16),
        "lf-breaks.log": archive(full, "\n"),
        "no-final-break.log": archive(full)[:-2],
        "fifteen-lines.log": archive(full[:15]),
        "tabs-and-marks.log": archive([line.replace(" ", "\t").replace("\t", "*", 1)
                                       for line in full]),
        "field-too-many.log": archive([channels[0] + "1"] + full[1:]),
        "field-missing.log": archive([channels[0][:-6]] + full[1:]),
        "four-digit-sensor.log": archive([channels[0].replace("00123", " 0123")] + full[1:]),
        "no-number.log": archive([channels[0].replace("0100", "01-0")] + full[1:]),
    }
    # Requests for the round trip: the fuzz bytes are taken from the end of the input.
    for i in range(4):
        seeds[f"values{i}.bin"] = bytes((37 * i + 11 * k) % 256 for k in range(64))
    return seeds


# --- Texts ----------------------------------------------------------------------------

def text_seeds():
    texts = [
        "20", "-3", "20,5", "1E-5", "1,5E20", " -21,5\t", "+0,25", "0,0001", "0,00001",
        "123456789012345", "1234567890123456789", "1,79769313486231E308", "2E308",
        "4,94065645841247E-324", "1e-400", "99999999999999,95", ",5", "5,", "1,2,3", "1.5",
        "9:30:00", "0:0", "23:59:59", "9", "24:00", "09:5:07",
        "25.06.2012", "29.02.2000", "29.02.1900", "01.01.0001", "31.12.9999", "1.1.2012",
        "25.06.2012 09:30:00", "30.12.1899 0:00", "31.12.9999 23:59:59",
        "Дата        25.06.2012 09:30:00",
    ]
    seeds = {f"text{i:02d}.txt": t.encode("cp1251") for i, t in enumerate(texts)}
    # Doubles for the writers, each followed by the digits and decimals bytes (each read
    # modulo 21, less one: 16 is 15 digits, 3 is 2 decimals).
    values = [0.1, 1 / 3, 21.456, 0.5, 2.5, -0.001, 12345.6, 1e15, 999999999999999.5,
              1e-5, 5e-324, 1.7976931348623157e308, -0.0, 1e22, 0.000123456, math.pi * 1e-4]
    for i, value in enumerate(values):
        seeds[f"double{i:02d}.bin"] = struct.pack("<d", value) + bytes([7 + i % 12, 3 + i % 5])
    seeds["all-bytes.bin"] = bytes(range(256))
    return seeds


# --- Dictionaries ---------------------------------------------------------------------

def dictionary(words):
    lines = []
    for word in words:
        data = word.encode("cp1251") if isinstance(word, str) else word
        escaped = "".join(chr(b) if 32 <= b < 127 and b not in (34, 92) else f"\\x{b:02X}"
                          for b in data)
        lines.append(f'"{escaped}"')
    return "\n".join(lines) + "\n"


RADIO_WORDS = ["ND-3A", "NoCon", "NoSen", "\r\n", "\r", "\n", " ", "\t", "Sensor ID",
               "Дата", "Start  арх  ", "Stop   арх  ", "Период арх  ", "Конфиг. канала",
               "Период передачи", "Номер канала", "Символ индикации", "Единица измерения",
               "25.06.2012", "09:30:00", "23:59:", "00.00.0000", ",5", "E-", "-"]
CONFIG_WORDS = RADIO_WORDS + ["Min граница ", "Max граница ", "Код десят. точки",
                              "Измер. значение", "Дата   *    ", "       ", "-999", "9999",
                              "oC", "Hz", "NoCon"]
AUTOCONFIG_WORDS = ["*", " ", "\t", "\r\n", "00", "0000", "-005", "00000", PLACEHOLDER]
TEXT_WORDS = [",", "E", "e", "E-", "e+", "-", "+", " ", "\t", ":", ".", "0", "59", "23",
              "29.02.", ".1899", ".9999", ".0001", "E308", "E-324"]


def pieces_seeds(archives):
    """Each archive behind cut places: none, one after the first CR (an LF may follow),
    and five spread over the archive's first lines, header block included."""
    seeds = {}
    for name, data in archives.items():
        cr = data.find(b"\r")
        after_cr = cr + 1 if cr >= 0 else len(data) // 2
        spread = [min(len(data), 7 * k * k) for k in range(1, 6)]
        seeds["whole-" + name] = bytes([0]) + data
        seeds["cr-" + name] = bytes([1]) + struct.pack(">H", after_cr % 65536) + data
        seeds["spread-" + name] = (bytes([5]) + b"".join(struct.pack(">H", c % 65536)
                                                          for c in spread) + data)
    return seeds


def write(folder, files):
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in files.items():
        (folder / name).write_bytes(data)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    out = pathlib.Path(sys.argv[1])
    samples = pathlib.Path(sys.argv[2] if len(sys.argv) > 2 else
                           pathlib.Path(__file__).resolve().parents[1] / "samples")
    write(out / "fuzz_logger_file", logger_seeds())
    write(out / "fuzz_radio_archive", radio_seeds(samples))
    write(out / "fuzz_radio_pieces", pieces_seeds(radio_seeds(samples)))
    write(out / "fuzz_text_formats", text_seeds())
    write(out / "fuzz_graph_archive", graph_archive_seeds())
    write(out / "fuzz_config_log", config_seeds())
    write(out / "fuzz_autoconfig_log", autoconfig_seeds())
    (out / "fuzz_radio_archive.dict").write_text(dictionary(RADIO_WORDS))
    (out / "fuzz_radio_pieces.dict").write_text(dictionary(RADIO_WORDS))
    (out / "fuzz_text_formats.dict").write_text(dictionary(TEXT_WORDS))
    (out / "fuzz_config_log.dict").write_text(dictionary(CONFIG_WORDS))
    (out / "fuzz_autoconfig_log.dict").write_text(dictionary(AUTOCONFIG_WORDS))
    for target in ("fuzz_logger_file", "fuzz_radio_archive", "fuzz_radio_pieces",
                   "fuzz_text_formats",
                   "fuzz_graph_archive", "fuzz_config_log", "fuzz_autoconfig_log"):
        count = len(list((out / target).iterdir()))
        print(f"{out / target}: {count} seeds")


if __name__ == "__main__":
    main()
