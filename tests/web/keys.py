"""Real key events for the DevTools protocol's Input.dispatchKeyEvent."""

# name: (key, code, Windows virtual key code, text the key types)
NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Tab": ("Tab", "Tab", 9, ""),
    "PageUp": ("PageUp", "PageUp", 33, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "End": ("End", "End", 35, ""),
    "Home": ("Home", "Home", 36, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "Insert": ("Insert", "Insert", 45, ""),
    "Delete": ("Delete", "Delete", 46, ""),
    **{f"F{n}": (f"F{n}", f"F{n}", 111 + n, "") for n in range(1, 13)},
}


def key_events(name):
    """The keyDown (or rawKeyDown) and keyUp of one named key or character."""
    if name in NAMED_KEYS:
        key, code, vk, text = NAMED_KEYS[name]
    else:
        key, text = name, name
        vk = ord(name.upper()) if name.isalnum() and name.isascii() else 0
        code = ("Key" + name.upper()) if name.isalpha() and name.isascii() else ""
    down = {"type": "keyDown" if text else "rawKeyDown", "key": key, "code": code,
            "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
    if text:
        down["text"] = text
        down["unmodifiedText"] = text
    up = {"type": "keyUp", "key": key, "code": code, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
    return down, up


def press(page, *names):
    for name in names:
        for event in key_events(name):
            page.call("Input.dispatchKeyEvent", event)


def type_text(page, text):
    press(page, *list(text))
