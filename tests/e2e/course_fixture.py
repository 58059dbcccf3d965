"""A tiny course for end-to-end runs: two opening screens and an index naming them."""

import os


def write_course_fixture(folder, colors=None):
    """Writes VXTUTOR.TXT and VXTUTOR.NDX into folder; with colors (text, cursor,
    selection, glossary) also the colour file VXTUTOR.COL."""
    text = b"lead-in\n"
    first = len(text)
    for line in range(1, 22):
        text += b"Opening one, line %d\n" % line
    second = len(text)
    for line in range(1, 22):
        text += b"Opening two, line %d\n" % line
    with open(os.path.join(folder, "VXTUTOR.TXT"), "wb") as f:
        f.write(text)
    # The first opening screen is stored one byte after where it starts.
    numbers = ["0"] * 914 + [str(first + 1), str(second)]
    with open(os.path.join(folder, "VXTUTOR.NDX"), "w") as f:
        f.write(" ".join(numbers) + "\n")
    if colors is not None:
        with open(os.path.join(folder, "VXTUTOR.COL"), "wb") as f:
            f.write(bytes([c & 0xFF for c in colors] + [0]))
