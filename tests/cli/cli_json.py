#!/usr/bin/env python3
"""delvora-cli --json read by Python's json module: every command's document has the command,
the exit code and the summary message, and lists each plate or entry with its result and
message. The plates and the program use free ports of their own, so this runs beside the tests
that hold the plate ports."""

import json
import os
import select
import shutil
import socket
import subprocess
import sys
import tempfile
import time

CLI, SIM, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
RESULTS = {"ok", "not-online", "no-connection", "stalled", "failed"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def free_port(kind):
    with socket.socket(socket.AF_INET, kind) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_ready(sim, until):
    while time.monotonic() < until:
        ready, _, _ = select.select([sim.stdout], [], [], until - time.monotonic())
        if not ready:
            break
        line = sim.stdout.readline()
        if line.startswith("ready"):
            return
    fail("the simulator did not start")


def run(work, *arguments, code):
    done = subprocess.run([CLI, *arguments], cwd=work, capture_output=True, text=True,
                          timeout=60)
    if done.returncode != code:
        fail("%s gave %d, not %d: %s %s" % (arguments, done.returncode, code, done.stdout,
                                           done.stderr))
    try:
        document = json.loads(done.stdout)
    except json.JSONDecodeError as error:
        fail("%s printed no JSON document (%s): %r" % (arguments, error, done.stdout))
    for key, kind in (("command", str), ("exit_code", int), ("message", str)):
        if not isinstance(document.get(key), kind):
            fail("%s: no %s in %s" % (arguments, key, document))
    if document["exit_code"] != code or document["command"] != arguments[0]:
        fail("%s: wrong command or exit code in %s" % (arguments, document))
    return document


def check_items(document, key, fields):
    items = document.get(key)
    if not isinstance(items, list):
        fail("no list %s in %s" % (key, document))
    for item in items:
        for field in fields:
            if field not in item:
                fail("%s lacks %s: %s" % (key, field, item))
        if "result" in fields and item["result"] not in RESULTS | {"ok"}:
            fail("unknown result %s" % item["result"])
        if "message" in fields and not item["message"]:
            fail("empty message: %s" % item)
    return items


def main():
    until = time.monotonic() + 60
    udp_port, picture_port = free_port(socket.SOCK_DGRAM), free_port(socket.SOCK_STREAM)
    ports = ["--udp-port", str(udp_port), "--picture-port", str(picture_port),
             "--local", "127.0.0.1", "--range", "127.0.0.60-127.0.0.62"]
    with tempfile.TemporaryDirectory() as work:
        for name in ("red.jpg", "fontSetting.dat", "Settings.ini"):
            shutil.copy(os.path.join(SOURCE, "res", name), work)
        with open(os.path.join(work, "names.csv"), "w", encoding="utf-8-sig", newline="") as f:
            f.write("ID,单位名称,名字,职位\r\n1,财政部,张三,司长\r\n2,教育部,李四,处长\r\n"
                    "3,外交部,王五,参赞\r\n")
        sim = subprocess.Popen([SIM, "--udp-port", str(udp_port), "--picture-port",
                                str(picture_port), "--pictures", os.path.join(work, "plates"),
                                "--quit-on-eof", "1@127.0.0.60", "2@127.0.0.61,no-connect"],
                               stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            wait_ready(sim, until)

            found = run(work, "discover", "--json", "--wait", "1", *ports, code=0)
            plates = check_items(found, "plates", ("id", "address", "duplicate"))
            if sorted((p["id"], p["address"]) for p in plates) != [
                    ("1", "127.0.0.60"), ("2", "127.0.0.61")]:
                fail("discover found %s" % plates)

            sent = run(work, "send", "names.csv", "--json", "--connect-timeout", "500", *ports,
                       code=1)
            entries = check_items(sent, "entries",
                                  ("seq", "id", "name", "address", "result", "message"))
            results = [(e["seq"], e["id"], e["result"]) for e in entries]
            if results != [(1, "1", "ok"), (2, "2", "no-connection"), (3, "3", "not-online")]:
                fail("send gave %s" % results)
            if sent.get("interrupted") is not False or sent.get("unfinished") != 0:
                fail("send was not complete: %s" % sent)

            # Plate 1 took its picture: --changed leaves it out and counts it as skipped.
            changed = run(work, "send", "names.csv", "--changed", "--json", "--connect-timeout",
                          "500", *ports, code=1)
            entries = check_items(changed, "entries", ("seq", "id", "result", "message"))
            if [e["id"] for e in entries] != ["2", "3"] or changed.get("skipped") != 1:
                fail("send --changed gave %s" % changed)
            current = run(work, "send", "names.csv", "--only", "1", "--changed", "--json",
                          *ports, code=0)
            if current.get("entries") != [] or current.get("skipped") != 1:
                fail("send --changed of an up-to-date plate gave %s" % current)

            exported = run(work, "export", "names.csv", "--to", "drive", "--json", code=0)
            files = check_items(exported, "entries", ("id", "file", "result", "message"))
            if [os.path.basename(f["file"]) for f in files] != ["1.jpg", "2.jpg", "3.jpg"]:
                fail("export wrote %s" % files)

            changed = run(work, "set-id", "--address", "127.0.0.60", "--id", "8", "--json",
                          "--udp-port", str(udp_port), code=0)
            check_items(changed, "plates", ("address", "result", "message"))

            refused = run(work, "send", "missing.xls", "--json", code=2)
            if "missing.xls" not in refused.get("error", ""):
                fail("no error named the file: %s" % refused)
        finally:
            sim.stdin.close()
            sim.wait(10)
    print("1 passed, 0 failed")


main()
