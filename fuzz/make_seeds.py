#!/usr/bin/env python3
"""Starting inputs for the fuzz targets, taken from the fixture course.

usage: make_seeds.py SOURCE_DIR BUILD_DIR OUT_DIR
Writes OUT_DIR/<target>/<name> for every target; BUILD_DIR holds the
compiled fixture course (fixtures/course/).
"""
import pathlib
import struct
import sys

source = pathlib.Path(sys.argv[1]) / "tests" / "fixtures" / "course"
compiled = pathlib.Path(sys.argv[2]) / "fixtures" / "course"
out = pathlib.Path(sys.argv[3])

txt = (compiled / "VXTUTOR.TXT").read_bytes()
ndx = (compiled / "VXTUTOR.NDX").read_bytes()
values = [int(v) for v in ndx.split()]
topic_offsets, page_counts, glossary_offsets = values[:324], values[324:648], values[648:914]


def seed(target, name, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


seed("index_file_fuzz", "fixture", ndx)
for n, offset in enumerate(sorted(set(topic_offsets))[:8]):
    for target in ("lesson_page_fuzz", "lesson_render_fuzz"):
        seed(target, f"page{n}", txt[offset:offset + 4000])
for n, offset in enumerate(glossary_offsets[:4]):
    seed("definition_fuzz", f"term{n}", txt[offset:offset + 2000])

# A learner on page 2 of the first topic that has two pages or more, and a
# learner with no open topic.
selections = b"1 " * 18
seed("session_resume_fuzz", "no_topic", selections + b"0 ")
for slot, pages in enumerate(page_counts):
    if pages >= 2:
        menu, item = divmod(slot, 18)
        start = topic_offsets[slot]
        record = selections + f"2 {menu} {item + 1} {pages} {start} {start} ".encode()
        seed("session_resume_fuzz", "in_topic", record)
        break

seed("color_file_fuzz", "defaults", bytes([7, 120, 15, 14, 0]))
seed("color_file_fuzz", "negative", bytes([0x87, 0xF8, 0x8F, 0x8E, 0]))
for path in sorted((source / "topics").glob("*.txt")):
    seed("course_topic_fuzz", path.stem, path.read_bytes())
seed("course_glossary_fuzz", "fixture", (source / "glossary.txt").read_bytes())
seed("bank_source_fuzz", "fixture", (source / "tests" / "banks.txt").read_bytes())
seed("lesson_pair_fuzz", "fixture", len(ndx).to_bytes(2, "little") + ndx + txt)
bank_ndx = (compiled / "VXTEST.NDX").read_bytes()
bank_txt = (compiled / "VXTEST.TXT").read_bytes()
seed("bank_reader_fuzz", "fixture", bytes([len(bank_ndx)]) + bank_ndx + bank_txt)

# The opening screens: their two stored offsets, then the lesson file.
opening = values[914:916]
seed("opening_screens_fuzz", "fixture", struct.pack("<2i", *opening) + txt)
seed("opening_screens_fuzz", "wrapped_offset", struct.pack("<2i", -2**31, opening[1]) + txt)

# The index, sound and with the 915th value at 2147483648 (it wraps negative
# in 32 bits), a value past the lesson file, and cut short.
seed("damaged_index_fuzz", "fixture", ndx)
numbers = ndx.split()
for name, at, value in (("wrapped_opening", 914, b"2147483648"), ("topic_past_end", 20, b"99999999")):
    changed = list(numbers)
    changed[at] = value
    seed("damaged_index_fuzz", name, b"\r\n".join(changed) + b"\r\n")
seed("damaged_index_fuzz", "cut_short", ndx[: len(ndx) // 2])

# The keyboard copy: the fixture's Keyboard topic as destination, each
# variant slot as source, and a count that fits and one that does not.
keyboard = topic_offsets[1 * 18 + 2]
for slot in (6, 7, 8):
    seed("keyboard_copy_fuzz", f"variant{slot - 5}", struct.pack("<3i", keyboard, topic_offsets[slot], 200) + txt)
seed("keyboard_copy_fuzz", "over_long", struct.pack("<3i", keyboard, topic_offsets[7], 14001) + txt)
seed("keyboard_copy_fuzz", "past_the_end", struct.pack("<3i", len(txt) - 10, 0, 100) + txt)

for name in ("opening1", "opening2"):
    seed("opening_source_fuzz", name, (source / f"{name}.txt").read_bytes())


# Key decoder input: a flag byte (1: UTF-8), then terminal bytes; 0xFF 0xFF is a pause.
PAUSE = b"\xff\xff"
seed("key_decoder_fuzz", "typing", b"\x01DIR C:\\\r")
seed("key_decoder_fuzz", "alt_and_esc", b"\x01\x1bx\x1b" + PAUSE + b"\x1b\x1b\x1b[A\x1b[" + PAUSE + b"[")
seed("key_decoder_fuzz", "named_keys", b"\x01\x1bOP\x1b[6~\x1b[1;2B\x1b[[A\x7f\xe2\x96\x91\xf4\x8f\xbf\xbf")
