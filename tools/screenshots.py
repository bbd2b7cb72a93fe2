#!/usr/bin/env python3
"""Drives Delvora as an operator would, through the accessibility interface, and takes the
README's pictures of the main window. Run by scripts/screenshots under Xvfb with eight simulated
plates on 127.0.0.2-9; nothing leaves this computer.

    screenshots.py DELVORA WORKDIR OUTDIR
"""
import os
import subprocess
import sys
import time

import pyatspi

delvora, work, out = sys.argv[1:4]


def find(node, name, role=None, depth=0):
    """The first object below `node` with this accessible name (and role)."""
    if depth > 40 or node is None:
        return None
    try:
        if node.name == name and (role is None or node.getRoleName() == role):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), name, role, depth + 1)
            if hit:
                return hit
    except Exception:
        pass
    return None


def app():
    for _ in range(200):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            a = desktop.getChildAtIndex(i)
            if a and a.name.lower().startswith('delvora'):
                return a
        time.sleep(0.1)
    sys.exit('screenshots: the window did not appear on the accessibility bus')


def press(root, name):
    button = None
    for _ in range(100):
        button = find(root, name, 'push button')
        if button:
            break
        time.sleep(0.1)
    if not button:
        sys.exit('screenshots: no button named ' + name)
    button.queryAction().doAction(0)


def shoot(title, picture, width, height, steps):
    env = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    program = subprocess.Popen([delvora, '名单.xls'], cwd=work, env=env)
    try:
        root = app()
        window = subprocess.check_output(
            ['xdotool', 'search', '--sync', '--onlyvisible', '--name', title]).split()[0]
        subprocess.check_call(['xdotool', 'windowsize', window, str(width), str(height)])
        subprocess.check_call(['xdotool', 'windowmove', window, '0', '0'])
        for name, wait in steps:
            press(root, name)
            time.sleep(wait)
        subprocess.check_call(['import', '-window', window, os.path.join(out, picture)])
    finally:
        program.terminate()
        program.wait()


def language(code):
    ini = os.path.join(work, 'Settings.ini')
    text = open(ini, 'rb').read().decode('utf-8', 'replace') if os.path.exists(ini) else ''
    lines = [l for l in text.splitlines() if not l.startswith('language=')]
    if '[Window]' not in lines:
        lines.append('[Window]')
    lines.insert(lines.index('[Window]') + 1, 'language=' + code)
    open(ini, 'wb').write(('\r\n'.join(lines) + '\r\n').encode('utf-8'))


language('zh')
shoot('Delvora', 'main-window.png', 1120, 680, [('检测在线桌牌', 2.5), ('网络更新', 4)])
language('en')
shoot('Delvora', 'main-window-en.png', 1120, 680, [('Find plates', 2.5), ('Send to plates', 4)])
language('zh')
