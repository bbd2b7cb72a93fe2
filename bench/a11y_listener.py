#!/usr/bin/env python3
"""A screen reader's part in bench_window: listens to every object, focus and window event on
the accessibility bus and reads the name and role of each event's source, as a screen reader
asks the program for them, until it is stopped."""
import pyatspi


def on_event(event):
    try:
        source = event.source
        source.name
        source.getRoleName()
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_event, "object", "focus", "window")
pyatspi.Registry.start()
