#!/usr/bin/env python3
"""Adds a price list with COUNT test prices (and as many master tests) to the
first workspace of a txp-server database; prints the list's id. With the
word "arabic" after COUNT every test price has 2,000 characters of Arabic
instructions (the most a row may hold), in a list of its own."""
import sqlite3
import sys

database, count = sys.argv[1], int(sys.argv[2])
arabic = len(sys.argv) > 3 and sys.argv[3] == "arabic"
db = sqlite3.connect(database)
workspace = db.execute("SELECT id FROM workspaces ORDER BY rowid LIMIT 1").fetchone()[0]
list_id = "bench-list-%d%s" % (count, "-arabic" if arabic else "")
# "Fasting for twelve hours before the sample is taken" in Arabic, repeated.
ARABIC_TEXT = ("الصيام لمدة اثنتي عشرة ساعة قبل أخذ العينة، " * 60)[:2000]


def instructions(i):
    if arabic:
        return ARABIC_TEXT
    return "Fasting for 8 hours" if i % 3 == 0 else ""


with db:
    db.executemany("INSERT OR IGNORE INTO analyses(id, name, active) VALUES(?, ?, 1)",
                   (("bench-test-%06d" % i, "Benchmark analysis %06d (Serum)" % i) for i in range(count)))
    db.execute("INSERT OR IGNORE INTO price_lists(id, workspace_id, name, main, active, service_fees, minimum_fees)"
               " VALUES(?, ?, 'Benchmark prices', 0, 1, 0.1, 0)", (list_id, workspace))
    db.executemany("INSERT OR IGNORE INTO test_prices(price_list_id, analysis_id, instructions, duration, price,"
                   " active, commission, fixed_fees) VALUES(?, ?, ?, ?, ?, 1, 0.15, 2.5)",
                   ((list_id, "bench-test-%06d" % i, instructions(i), 1 + i % 5,
                     50 + (i % 900) * 0.25) for i in range(count)))
print(list_id)
