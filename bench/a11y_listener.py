#!/usr/bin/env python3
"""A screen reader stand-in for bench_window: listens to every object, focus and window event on
the accessibility bus and reads the name and role of each event's source, as a screen reader
asks the program for them, until it is stopped; then says how many events it read."""
import signal
import sys

import pyatspi

events = 0


def on_event(event):
    global events
    events += 1
    try:
        source = event.source
        source.name
        source.getRoleName()
    except Exception:
        pass


def on_stop(*_):
    print(f"the accessibility client read {events} events", file=sys.stderr)
    pyatspi.Registry.stop()


signal.signal(signal.SIGTERM, on_stop)
pyatspi.Registry.registerEventListener(on_event, "object", "focus", "window")
pyatspi.Registry.start()
