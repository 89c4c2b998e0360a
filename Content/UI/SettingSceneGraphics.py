"""The graphics page's rows in the settings scene (ui_system_01)."""


def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    return "", {}
