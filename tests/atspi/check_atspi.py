#!/usr/bin/env python3
"""Reads the trainer's window the way a screen reader does, through the AT-SPI
bus, and fails loudly when a control lacks its role, name or action, or when
pressing Начать through AT-SPI is not announced.

Run it inside an X display and a D-Bus session of its own (run_atspi_check.sh
sets them up): check_atspi.py TRAINER BANK
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE = "Тайгус 2012"


def fail(message):
    print("AT-SPI check FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=60.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def window_of(app):
    for node in descendants(app):
        if node.name == TITLE:
            return node
    return None


def controls(window):
    return {(node.getRoleName(), node.name): node for node in descendants(window)}


def actions_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i).lower() for i in range(action.nActions)]


def expect(table, role, name, action=None):
    node = table.get((role, name))
    if node is None:
        named = sorted(f"{r} «{n}»" for r, n in table)
        fail(f"no {role} named «{name}»; the window has: " + ", ".join(named))
    if action and action not in actions_of(node):
        fail(f"{role} «{name}» has no «{action}» action, only {actions_of(node)}")
    print(f"ok: {role} «{name}»" + (f" with «{action}»" if action else ""))
    return node


def press_and_hear(window, button, awaited):
    """Presses the button through AT-SPI and returns what the window announced
    until it announced the awaited words."""
    heard = []

    def listener(event):
        if event.source == window or event.source.name == TITLE:
            heard.append(window.description)
            if any(awaited in text for text in heard):
                pyatspi.Registry.stop()

    def press():
        action = button.queryAction()
        action.doAction(actions_of(button).index("press"))
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-description")
    GLib.timeout_add(300, press)
    GLib.timeout_add(45000, give_up)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-description")
    return heard


def main():
    trainer, bank = os.path.abspath(sys.argv[1]), sys.argv[2]
    folder = tempfile.mkdtemp(prefix="taigus-atspi-")
    shutil.copy(bank, os.path.join(folder, "questions.tgq"))
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
    process = subprocess.Popen([trainer], cwd=folder, env=env)
    try:
        app = wait_for("the trainer on the AT-SPI bus", lambda: find_application(process.pid))
        window = wait_for("the window «%s»" % TITLE, lambda: window_of(app))
        table = controls(window)

        start = expect(table, "push button", "Начать", "press")
        expect(table, "push button", "Теория", "press")
        expect(table, "push button", "Форум", "press")
        expect(table, "push button", "Предыдущий билет", "press")
        expect(table, "push button", "Следующий билет", "press")
        expect(table, "label", "Номер билета: 1")
        report = expect(table, "text", "Отчёт о тесте")
        if report.getState().contains(pyatspi.STATE_EDITABLE):
            fail("the report is editable")
        report.queryText()  # a screen reader reads it as text

        # The statistics' pill is made once the first frame is out.
        table = wait_for("the statistics' pill",
                         lambda: (lambda t: t if ("push button", "Статистика (F5)") in t else None)(controls(window)))
        statistics = expect(table, "push button", "Статистика (F5)", "press")
        heard = press_and_hear(window, statistics, "Статистика. ")
        if not any(text.startswith("Статистика. ") for text in heard):
            fail(f"pressing «Статистика» announced {heard!r}, not the statistics")
        print(f"ok: pressing «Статистика» announced «{heard[-1]}»")
        expect(controls(window), "push button", "Закрыть статистику (F5 или Esc)", "press")

        heard = press_and_hear(window, start, "Вопрос 1 из 12")
        if not any(text.startswith("Вопрос 1 из 12. Сколько будет 2 + 2?") for text in heard):
            fail(f"pressing Начать announced {heard!r}, not the first question")
        print(f"ok: pressing «Начать» announced «{heard[-1]}»")

        table = wait_for("the first question's controls",
                         lambda: (lambda t: t if ("check box", "Ответ 2: 4") in t else None)(controls(window)))
        expect(table, "push button", "Ответить", "press")
        expect(table, "label", "Номер вопроса: 1 из 12")
        expect(table, "label", "Сколько будет 2 + 2?")
        answer = expect(table, "check box", "Ответ 2: 4", "toggle")
        expect(table, "check box", "Ответ 1: 3", "toggle")
        expect(table, "check box", "Ответ 3: 22", "toggle")
        answer.queryAction().doAction(actions_of(answer).index("toggle"))
        wait_for("answer 2 to be ticked", lambda: answer.getState().contains(pyatspi.STATE_CHECKED), 20)
        print("ok: «Ответ 2: 4» is checked after its toggle action")
        wait_for("the clock with its caption",
                 lambda: any(name.startswith("Осталось времени: 14 : ") for _, name in controls(window)), 5)
        print("ok: the clock is read with its caption")
    finally:
        process.terminate()
        process.wait(10)
        shutil.rmtree(folder, ignore_errors=True)
    print("AT-SPI check passed")


if __name__ == "__main__":
    main()
