#!/usr/bin/env python3
"""Signs in, switches the console to Arabic and opens "Report a problem"
from the account menu, as an assistive tool would (accessible names and
roles only, buttons pressed through their actions). The report dialog must
show its three parts, and its buttons and those of the save chooser (both
Qt's own) must be named in Arabic. Once dismissed through Cancel, the
report is opened again and saved in the home folder: the archive must hold
its three parts and neither the administrator's name, phone number nor the
one-time code. Exits 0, or prints the accessible tree it saw and exits 1."""
import os
import re
import subprocess
import sys
import zipfile

from sign_in_by_accessible_names import ADMINISTRATOR, CODE, PHONE, Failure, control, find, run, step, wait_until

ARABIC = "عربي"
# The account menu's entry and the dialog's title in the Arabic language file.
REPORT_A_PROBLEM = "الإبلاغ عن مشكلة"
ARABIC_LETTER = re.compile("[\u0600-\u06FF]")
PARTS = ["about.txt", "requests.txt", "log.txt"]


def shot(name):
    """With TXP_A11Y_SCREENSHOTS set to a folder, saves the screen there as
    name.png, for a person to look at; otherwise does nothing."""
    folder = os.environ.get("TXP_A11Y_SCREENSHOTS")
    if not folder:
        return
    screen = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    subprocess.run(["convert", "xwd:-", os.path.join(folder, name + ".png")], input=screen, check=True)


def showing_buttons(scope):
    names = []
    for node in scope.findChildren(lambda n: n.getRoleName() == "push button"):
        try:
            if node.showing:
                names.append(node.name)
        except Exception:
            pass
    return names


def all_arabic(what, names):
    if len(names) < 2:
        raise Failure("%s shows too few buttons: %r" % (what, names))
    latin = [name for name in names if not ARABIC_LETTER.search(name)]
    if latin:
        raise Failure("%s has buttons not named in Arabic: %r (all: %r)" % (what, latin, names))
    step("%s: buttons %r" % (what, names))


def open_report(app):
    control(app, "push button", "Account: " + ADMINISTRATOR).doActionNamed("Press")
    control(app, "push button", REPORT_A_PROBLEM).doActionNamed("Press")
    return control(app, "dialog", REPORT_A_PROBLEM)


def open_chooser(app, dialog, save):
    control(dialog, "push button", save).doActionNamed("Press")
    # The chooser bears the report's title too; it is the dialog without the
    # report's tabs.
    return wait_until("the save chooser", lambda: [
        node for node in app.findChildren(lambda n: n.getRoleName() == "dialog")
        if node.showing and find(node, "page tab", PARTS[0]) is None])[0]


def save_and_read(app, save):
    """Saves the report through the chooser into the home folder and gives
    the archive's parts by name."""
    path = os.path.join(os.environ["HOME"], "problem-report.zip")
    chooser = open_chooser(app, open_report(app), save)
    name = wait_until("the chooser's file name field", lambda: [
        node for node in chooser.findChildren(lambda n: n.getRoleName() == "text") if node.showing])[0]
    name.text = path
    wait_until("the file name to read %r" % path, lambda: name.text == path)
    control(chooser, "push button", save).doActionNamed("Press")
    wait_until("the archive at %s" % path, lambda: os.path.exists(path))
    wait_until("the report dialog to close", lambda: find(app, "dialog", REPORT_A_PROBLEM) is None)
    with zipfile.ZipFile(path) as archive:
        return {name: archive.read(name).decode("utf-8") for name in archive.namelist()}


def report_in_arabic(app):
    control(app, "push button", "Language: English").doActionNamed("Press")
    control(app, "push button", ARABIC).doActionNamed("Press")
    control(app, "push button", "Language: " + ARABIC)
    step("switched to Arabic")

    dialog = open_report(app)
    for part in PARTS:
        control(dialog, "page tab", part)
    step("the report dialog shows its parts %r" % PARTS)
    buttons = wait_until("the report dialog's buttons", lambda: showing_buttons(dialog))
    all_arabic("the report dialog", buttons)
    shot("report-dialog-arabic")

    # Qt's standard Save button, in Arabic.
    # The first is Save (the second Cancel) in this layout.
    save = buttons[0]
    chooser = open_chooser(app, dialog, save)
    step("the save chooser %r opened" % chooser.name)
    chooser_buttons = wait_until("the save chooser's buttons", lambda: showing_buttons(chooser))
    all_arabic("the save chooser", chooser_buttons)
    shot("save-chooser-arabic")

    # Both dismissed by their Cancel buttons (Qt's one text for Cancel, so
    # the report dialog's other button), the chooser first: a window under
    # a modal dialog does not close.
    cancel = [name for name in buttons if name != buttons[0]][0]
    control(chooser, "push button", cancel).doActionNamed("Press")
    wait_until("the save chooser to close", lambda: not chooser.showing)
    control(dialog, "push button", cancel).doActionNamed("Press")
    wait_until("the report dialog to close", lambda: find(app, "dialog", REPORT_A_PROBLEM) is None)
    step("dismissed the chooser and the report dialog with %r" % cancel)

    parts = save_and_read(app, save)
    if sorted(parts) != sorted(PARTS):
        raise Failure("the archive holds %r, not %r" % (sorted(parts), PARTS))
    for canary in (ADMINISTRATOR, "Administrator", PHONE, CODE):
        for name, text in parts.items():
            if canary in text:
                raise Failure("%s in the archive holds %r:\n%s" % (name, canary, text))
    if "/otp/verify/" not in parts["requests.txt"] or "language: ar" not in parts["about.txt"]:
        raise Failure("the archive lacks the sign-in or the language:\n%s" % parts)
    step("saved the archive: %d requests, %d log lines, no name, phone number or code" % (
        parts["requests.txt"].count("\n") - 1, parts["log.txt"].count("\n")))


if __name__ == "__main__":
    sys.exit(run(__doc__, report_in_arabic))
