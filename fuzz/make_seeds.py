#!/usr/bin/env python3
"""Starting inputs for the fuzz targets, taken from the fixture course.

usage: make_seeds.py SOURCE_DIR BUILD_DIR OUT_DIR
Writes OUT_DIR/<target>/<name> for every target; BUILD_DIR holds the
compiled fixture course (fixtures/course/).
"""
import pathlib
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
    seed("lesson_page_fuzz", f"page{n}", txt[offset:offset + 4000])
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
