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


def shoot(title, picture, width, height, steps, listfile='名单.xls'):
    # As a screen reader does: the programs on this session hear that accessibility is on.
    subprocess.check_call(['dbus-send', '--session', '--dest=org.a11y.Bus', '/org/a11y/bus',
                           'org.freedesktop.DBus.Properties.Set', 'string:org.a11y.Status',
                           'string:IsEnabled', 'variant:boolean:true'])
    env = dict(os.environ, QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    program = subprocess.Popen([delvora, listfile], cwd=work, env=env)
    try:
        root = app()
        window = subprocess.check_output(
            ['xdotool', 'search', '--sync', '--onlyvisible', '--name', title]).split()[0]
        subprocess.check_call(['xdotool', 'windowsize', window, str(width), str(height)])
        subprocess.check_call(['xdotool', 'windowmove', window, '0', '0'])
        for kind, what, wait in steps:
            if kind == 'press':
                press(root, what)
            else:  # keys typed on the window, for menus
                subprocess.check_call(['xdotool', 'windowfocus', '--sync', window])
                subprocess.check_call(['xdotool', 'key', what])
            time.sleep(wait)
        # The screen where the window stands, with any menu open over it.
        subprocess.check_call(['import', '-window', 'root', '-crop', '%dx%d+0+0' % (width, height),
                               '+repage', os.path.join(out, picture)])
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


def recent_meetings():
    """Three meetings opened before, one of them since moved away."""
    ini = os.path.join(work, 'Settings.ini')
    names = ['上午全体会议.delvora', '晚宴.delvora', '下午分组会议.delvora', '旧会议.delvora']
    lines = ['[RecentMeetings]']
    for i, name in enumerate(names):
        path = os.path.join(work, name)
        if i < 3:
            open(path, 'wb').close()
        lines.append('file%d=%s' % (i + 1, path))
    text = open(ini, 'rb').read().decode('utf-8', 'replace')
    open(ini, 'wb').write((text + '\r\n' + '\r\n'.join(lines) + '\r\n').encode('utf-8'))


def revised_list():
    """The demo list with one person's name corrected, as a CSV file."""
    rows = [('ID', '单位名称', '名字', '职位'),
            (1, '国家发展和改革委员会', '王建国', '副主任'), (2, '北京市人民政府', '李晓梅', '副市长'),
            (3, '清华大学', '陈志远', '校长'), (4, '中国科学院计算技术研究所', '刘芳', '研究员'),
            (5, '上海浦东发展银行', '张伟', '董事长'), (6, '华东师范大学', '赵静怡', '教授'),
            (7, '深圳市科技创新委员会', '黄国平', '主任'), (8, '中国电子信息产业集团', '周文博', '总经理')]
    rows[4] = (4, '中国科学院计算技术研究所', '刘芳菲', '研究员')
    text = '\r\n'.join(','.join(str(c) for c in row) for row in rows) + '\r\n'
    open(os.path.join(work, '名单.csv'), 'wb').write(b'\xef\xbb\xbf' + text.encode('utf-8'))


sent = [('press', '检测在线桌牌', 2.5), ('press', '网络更新', 4)]
language('zh')
shoot('名单.xls - Delvora', 'main-window.png', 1120, 680, sent)
# The plates show their pictures (plates.json says which); one name of the list is corrected.
revised_list()
shoot('名单.csv - Delvora', 'out-of-date.png', 1120, 680, [('press', '检测在线桌牌', 3)],
      '名单.csv')
language('en')
shoot('名单.xls - Delvora', 'main-window-en.png', 1120, 680,
      [('press', 'Find plates', 2.5), ('press', 'Send to plates', 4)])
language('zh')
recent_meetings()
shoot('名单.xls - Delvora', 'file-menu.png', 1120, 680,
      [('key', 'alt+f', 1), ('key', 'r', 1)])
