#!/usr/bin/python3
"""Opens the day pages (and a period page) that the real program writes in headless Chromium and
checks them against the program's own CSV file and statistic file: no console
error, no request, one timeline bar per session at its times, the half-hour
bars in the text chart's ratios, the tables' rows, no hidden BBS user, and a
clean bill from tidy. Saves a 1280x900 screenshot of every page.

    page_browser_test.py --program build/quorvane --source . --out build/page-browser
"""
import argparse
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # CTest's SKIP_RETURN_CODE for this test


def tools_required():
    value = os.environ.get("QUORVANE_REQUIRE_TOOLS", "")
    return value not in ("", "0")


def missing(what):
    """A missing tool skips the test, unless the tools were promised."""
    print(f"{what} is {'required but ' if tools_required() else ''}not installed", file=sys.stderr)
    sys.exit(1 if tools_required() else SKIP)


try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
except ImportError:
    missing("python3-selenium")

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
TIDY = shutil.which("tidy")

# The timeline's drawing area in the SVG's units, as the page writer has it.
TIMELINE_LEFT = 20
TIMELINE_WIDTH = 1180
TIMELINE_VIEW_WIDTH = TIMELINE_LEFT * 2 + TIMELINE_WIDTH
MIN_BAR_WIDTH = 1

SCREEN = {"width": 1280, "height": 900, "deviceScaleFactor": 1, "mobile": False}
A4_WIDTH = 703

# From the start of the navigation to the end of the load event, in ms.
LOAD_TIME = "var t = performance.getEntriesByType('navigation')[0]; return t ? t.loadEventEnd - t.startTime : 0;"
# Loads of the big page; set by --load-rounds and --load-limit-ms.
LOAD_ROUNDS = 3
LOAD_LIMIT_MS = None


class Case:
    def __init__(self, name, inputs, args, window, bbs_hidden=False, big=False):
        self.name = name
        self.inputs = inputs  # {name in the run directory: bytes}
        self.args = args
        self.window = window  # (start hour, start minute, end hour, end minute)
        self.bbs_hidden = bbs_hidden
        self.big = big


def read(path):
    with open(path, "rb") as f:
        return f.read()


def crlf(text):
    return text.replace("\n", "\r\n").encode("cp866")


def many_sessions_log(count):
    """A day of `count` incoming mail sessions, each 60 seconds, one every 100."""
    lines = []
    for i in range(count):
        start = 60 + i * 100
        end = start + 60

        def hms(s):
            return f"{s // 3600:02d}:{s % 3600 // 60:02d}:{s % 60:02d}"

        node = f"2:5020/{i % 97 + 1}"
        lines += [
            f"15/03 {hms(start)} * Incoming call: CONNECT 33600/ARQ/V34/LAPM/V42BIS",
            f"15/03 {hms(start + 4)} {node} using Mailer 2.60",
            f"15/03 {hms(start + 10)} ZR-ZAP F{i:05d}.ZIP 20000 bytes, 2000 cps",
            f"15/03 {hms(end)} \u25a0 {node}, bytes 20000/4000, time 01:00",
        ]
    return crlf("\n".join(lines) + "\n")


MARKUP_LOG = """15/03 09:00:00 * Incoming call: CONNECT 33600/ARQ&V34 <fast>
15/03 09:00:04 2:5020/7 using <b>"Q&A" Mailer</b> 'x'
15/03 09:00:40 \u25a0 2:5020/7, bytes 1000/2000, time 00:40
15/03 09:10:00 * Outgoing call: CONNECT 31200
15/03 09:10:04 2:5020/8 using <script>alert(1)</script>
15/03 09:11:00 \u25a0 2:5020/8, bytes 0/300, time 00:56
"""


def cases(source):
    sample = {
        "t-mail.log": read(os.path.join(source, "examples/t-mail.log")),
        "quorvane.cfg": read(os.path.join(source, "examples/quorvane.cfg")),
        "max.log": read(os.path.join(source, "examples/max.log")),
    }
    day = {"day.log": read(os.path.join(source, "tests/data/reports/day.log")), "quorvane.cfg": b""}
    russian = {
        "quorvane.cfg": read(os.path.join(source, "tests/data/config/quorvane.cfg")),
        "russian.log": read(os.path.join(source, "tests/data/config/russian.log")),
    }
    return [
        Case("sample", sample, ["t-mail.log", "/d=15.03", "+l", "+a", "+b", "/c=120"], (0, 0, 23, 59)),
        Case("sample-bbs-hidden", sample, ["t-mail.log", "/d=15.03", "+l", "+a", "+b(-s)"], (0, 0, 23, 59),
             bbs_hidden=True),
        Case("midnight", day, ["day.log", "/d=15.03", "/t=23:00-02:00", "/c=120", "+a", "+l"], (23, 0, 2, 0)),
        Case("empty", day, ["day.log", "/d=15.03", "/t=05:00-06:00", "+a", "+l"], (5, 0, 6, 0)),
        Case("russian", russian, ["missing.log", "/d=15.03", "/t=23:00-06:00", "+a", "+l"], (23, 0, 6, 0)),
        Case("markup", {"m.log": crlf(MARKUP_LOG), "quorvane.cfg": b""}, ["m.log", "/d=15.03", "+l"],
             (0, 0, 23, 59)),
        # One more than the table holds: the last is not counted.
        Case("860-sessions", {"big.log": many_sessions_log(861), "quorvane.cfg": b""},
             ["big.log", "/d=15.03", "+l", "+a", "/c=60"], (0, 0, 23, 59), big=True),
    ]


def start_browser(profile):
    options = Options()
    for arg in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                "--window-size=1280,900"]:
        options.add_argument(arg)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.binary_location = CHROMIUM
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", SCREEN)
    return driver


def text_report(path):
    return read(path).decode("cp866").split("\r\n")


def chart_columns(report):
    """The text chart's filled cells per half hour, from its 17 rows."""
    axis = next(i for i, line in enumerate(report) if line.startswith("     \u253c\u2500\u252c"))
    rows = report[axis - 17:axis]
    counts = [0] * 48
    for line in rows:
        cells = line[6:] if line.startswith("     \u2502") else line[7:]
        for k, c in enumerate(cells[:48]):
            if c == "\u2593":
                counts[k] += 1
    return counts


def table_lines(report, header_part):
    """The data lines of the report table whose header holds header_part,
    up to the next rule: the body of that table."""
    at = next((i for i, line in enumerate(report) if header_part in line), None)
    if at is None:
        return None
    lines = []
    for line in report[at + 2:]:
        if not line.startswith("\u2551"):
            break
        lines.append(line)
    return lines


def files_lines(report):
    """The lines of the files table, its rules between groups left out."""
    at = next((i for i, line in enumerate(report) if "\u041f\u0440\u0438\u043d\u044f\u0442\u044b\u0435 \u0444\u0430\u0439\u043b\u044b" in line), None)
    if at is None:
        return None
    lines = []
    for line in report[at + 2:]:
        if line.startswith("\u255a"):
            break
        if line.startswith("\u2551"):
            lines.append(line)
    return lines


def window_seconds(window):
    sh, sm, eh, em = window
    start = sh * 3600 + sm * 60
    end = eh * 3600 + em * 60 + 60 + (86400 if sh > eh else 0)
    return start, max(end - start, 60)


def seconds(hms):
    h, m, s = (int(x) for x in hms.split(":"))
    return h * 3600 + m * 60 + s


def open_page(driver, page_path, expect):
    """Checks the page with tidy and opens it: no console error, no request
    beyond the page itself. Returns its URL and its load time in ms."""
    if TIDY:
        tidy = subprocess.run([TIDY, "-errors", "-quiet", page_path], stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT)
        expect(tidy.returncode == 0, "tidy: " + tidy.stdout.decode(errors="replace").strip())

    driver.get_log("browser")
    driver.get_log("performance")
    url = "file://" + os.path.abspath(page_path)
    driver.get(url)
    load_ms = driver.execute_script(LOAD_TIME)

    errors = [e for e in driver.get_log("browser") if e.get("level") == "SEVERE"]
    expect(not errors, f"console errors: {errors}")
    requests = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message.get("method") == "Network.requestWillBeSent":
            requested = message["params"]["request"]["url"]
            if requested != url:
                requests.append(requested)
    requests += driver.execute_script("return performance.getEntriesByType('resource').map(function(e){return e.name;})")
    expect(not requests, f"requests: {requests}")
    return url, load_ms


def check_case(driver, case, program, out, failures):
    run = os.path.join(out, case.name)
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    for name, data in case.inputs.items():
        with open(os.path.join(run, name), "wb") as f:
            f.write(data)
    done = subprocess.run([program] + case.args + ["+h", "+e"], cwd=run, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=dict(os.environ, LC_ALL="C"))
    problems = []

    def expect(ok, what):
        if not ok:
            problems.append(what)

    expect(done.returncode == 31, f"exit status {done.returncode}")
    page_path = os.path.join(run, "logdata.html")
    if not os.path.exists(page_path):
        failures.append(f"{case.name}: no logdata.html")
        return
    page_bytes = read(page_path)
    page_text = page_bytes.decode("utf-8")
    records = list(csv.DictReader(io.StringIO(read(os.path.join(run, "logdata.csv")).decode("utf-8"))))
    report = text_report(os.path.join(run, "logdata.mlx"))

    url, load_ms = open_page(driver, page_path, expect)

    # The timeline: one bar per session, each at its times.
    bars = driver.execute_script("""
        var svg = document.querySelector('svg.timeline');
        if (!svg) return null;
        var s = svg.getBoundingClientRect();
        return {left: s.left, width: s.width, bars: Array.prototype.map.call(svg.querySelectorAll('rect'),
            function(r) { var b = r.getBoundingClientRect(); return [b.left, b.width, r.getAttribute('class')]; })};
    """)
    start, length = window_seconds(case.window)
    if not records:
        expect(bars is None, "an empty window has a timeline")
        expect(driver.find_elements("id", "no-sessions"), "an empty window does not say so")
    else:
        expect(bars is not None and len(bars["bars"]) == len(records),
               f"{0 if bars is None else len(bars['bars'])} timeline bars for {len(records)} CSV records")
        if bars is not None:
            scale = bars["width"] / TIMELINE_VIEW_WIDTH
            crashes = 0
            for (left, width, classes), record in zip(bars["bars"], records):
                at = seconds(record["start"])
                if case.window[0] > case.window[2] and at // 3600 < case.window[0]:
                    at += 86400
                at -= start
                lasts = int(record["duration_s"] or 0)
                begin = min(max(at, 0), length)
                end = min(max(at + max(lasts, 0), begin), length)
                x = bars["left"] + (TIMELINE_LEFT + begin / length * TIMELINE_WIDTH) * scale
                w = max((end - begin) / length * TIMELINE_WIDTH, MIN_BAR_WIDTH) * scale
                expect(abs(left - x) <= 1 and abs(width - w) <= 1,
                       f"bar of {record['start']} at {left:.1f}+{width:.1f}, expected {x:.1f}+{w:.1f}")
                expect(("crash" in classes.split()) == (record["crash_poll"] == "1"),
                       f"bar of {record['start']}: crash mark {classes}")
                crashes += record["crash_poll"] == "1"

    # The load chart: the text chart's values, heights in their ratios.
    slots = driver.execute_script("""
        return Array.prototype.map.call(document.querySelectorAll('svg.load rect.slot'), function(r) {
            return [parseInt(r.dataset.seconds, 10), r.getBoundingClientRect().height]; });
    """)
    if records:
        expect(len(slots) == 48, f"{len(slots)} half-hour bars")
        columns = chart_columns(report)
        full = max([1800] + [s for s, _ in slots])
        unit = None
        for k, (busy, height) in enumerate(slots):
            rows = sum(1 for n in range(17) if 6 * n < busy // 18)
            expect(rows == columns[k], f"half hour {k}: {busy} s makes {rows} rows, the text chart has {columns[k]}")
            if busy > 0:
                unit = unit or height / busy
                expect(abs(height - busy * unit) <= 0.5, f"half hour {k}: height {height} for {busy} s")
        expect(not slots or max(s for s, _ in slots) <= full, "the scale")

    # The tables, against the report's rows.
    def rows(section):
        return driver.execute_script(
            f"return document.querySelectorAll('#{section} tbody tr').length;")

    def present(section):
        return driver.execute_script(f"return !!document.querySelector('#{section}');")

    if records:
        expect(rows("sessions") == len(records), f"{rows('sessions')} session rows for {len(records)} records")
        summary = table_lines(report, "\u2551       \u0410\u0434\u0440\u0435\u0441      \u2502  \u041f\u0440\u0438\u043d\u044f\u0442\u043e \u2502")
        expect(rows("summary") == len(summary), f"{rows('summary')} summary rows for {len(summary)} in the report")
        if "+l" in case.args:
            expect(rows("connects") == len(records), f"{rows('connects')} connect rows")
        if "+a" in case.args:
            files = files_lines(report)
            expect(rows("files") == len(files), f"{rows('files')} file rows for {len(files)} in the report")
    cost = table_lines(report, "\u2551                  \u2502 \u0432\u0445\u043e\u0434.   \u2502")
    if cost is not None:
        expect(rows("cost") == len(cost), f"{rows('cost')} cost rows for {len(cost)} in the report")
    else:
        expect(not present("cost"), "a cost table without tariffs")
    if "+b" in case.args and records:
        bbs = table_lines(text_report(os.path.join(run, "maxdata.mlx")),
                          "\u2551   \u041f\u043e\u043b\u044c\u0437\u043e\u0432\u0430\u0442\u0435\u043b\u044c   \u2502  \u041f\u0440\u0438\u043d\u044f\u0442\u043e")
        expect(rows("bbs") == len(bbs), f"{rows('bbs')} BBS rows for {len(bbs)} in the BBS report")

    if case.bbs_hidden:
        names = set()
        max_log = case.inputs.get("max.log", b"").decode("cp866").splitlines()
        for line in max_log:
            if line.endswith(" calling"):
                names.add(line[23:-len(" calling")].strip())
        body_text = driver.execute_script("return document.documentElement.outerHTML;")
        for name in names:
            expect(name not in page_text and name not in body_text, f"the hidden BBS user {name} is in the page")

    if case.name == "markup":
        expect(driver.execute_script("return document.scripts.length;") == 1, "the mailer's <script> ran as markup")
        shown = driver.execute_script("return document.querySelector('#connects').textContent;")
        expect('<b>"Q&A" Mailer</b> \'x\'' in shown, "the mailer's name does not show as text")
        expect("<script>alert(1)</script>" in shown, "the second mailer's name does not show as text")

    if case.big:
        expect(len(records) == 860, f"{len(records)} sessions")
        expect(driver.find_elements("id", "table-full"), "the page does not say the table is full")
        expect(len(page_bytes) < 400 * 1000, f"{len(page_bytes)} bytes")
        # The load time is measured here and held to its limit only by
        # bench/page-load: a test that asserts a time fails on a busy machine.
        times = [load_ms]
        for _ in range(LOAD_ROUNDS - 1):
            driver.get(url)
            times.append(driver.execute_script(LOAD_TIME))
        times.sort()
        median_ms = times[len(times) // 2]
        print(f"{case.name}: {len(page_bytes)} bytes, loaded in {median_ms:.0f} ms "
              f"(median of {len(times)}, {times[0]:.0f}-{times[-1]:.0f} ms)")
        if LOAD_LIMIT_MS is not None:
            expect(median_ms < LOAD_LIMIT_MS, f"loaded in {median_ms:.0f} ms, the limit is {LOAD_LIMIT_MS} ms")

    # Sorting: a click on the summary's received column orders its rows.
    if records and rows("summary") > 1:
        driver.execute_script("document.querySelectorAll('#summary th')[1].click();")
        received = driver.execute_script("""return Array.prototype.map.call(
            document.querySelectorAll('#summary tbody tr'), function(r) { return +r.cells[1].textContent; });""")
        expect(received == sorted(received), "the summary does not sort by the received bytes")
        driver.get(url)

    # Printed on A4 (186 mm between the margins, 703 CSS pixels), nothing
    # runs past the paper's width.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": A4_WIDTH, "height": 1000, "deviceScaleFactor": 1, "mobile": False})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    printed = driver.execute_script("""return Math.max.apply(null, [document.documentElement.scrollWidth].concat(
        Array.prototype.map.call(document.querySelectorAll('table, svg'), function(e) {
            return e.getBoundingClientRect().right; })));""")
    expect(printed <= A4_WIDTH, f"printed {printed} pixels wide, A4 holds {A4_WIDTH}")
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", SCREEN)

    driver.save_screenshot(os.path.join(out, case.name + ".png"))
    if problems:
        failures += [f"{case.name}: {p}" for p in problems]
    else:
        print(f"ok: {case.name} ({len(records)} sessions)")


def period_day_rows(report):
    """The day rows of a period report: {DD.MM: cells, or None for a day
    missing from the log}."""
    days = {}
    for line in report:
        if len(line) > 8 and line[0] == "\u2551" and line[4] == "." and line[1] == " ":
            cells = [c.strip() for c in line.strip("\u2551").split("\u2502")]
            days[cells[0]] = cells if len(cells) > 2 else None
    return days


def page_slots(page_text):
    """The busy seconds of the half-hour bars of a day page; none when the
    page has no load chart (a window without sessions)."""
    at = page_text.find('<svg class="load"')
    if at < 0:
        return [0] * 48
    chart = page_text[at:page_text.find("</svg>", at)]
    return [int(v) for v in re.findall(r'class="slot" data-seconds="(-?\d+)"', chart)]


def check_period(driver, program, source, out, failures):
    """The period page of the sample's days (and one before them that the log
    does not hold), against the period report and the day pages of the same
    days: a heat map row per day whose cells are that day's half hours, a
    bar per day, the tables' rows."""
    name = "period"
    run = os.path.join(out, name)
    shutil.rmtree(run, ignore_errors=True)
    os.makedirs(run)
    for f in ("t-mail.log", "quorvane.cfg", "max.log"):
        shutil.copy(os.path.join(source, "examples", f), run)
    env = dict(os.environ, LC_ALL="C")
    problems = []

    def expect(ok, what):
        if not ok:
            problems.append(what)

    days = ["13.03", "14.03", "15.03", "16.03"]
    day_slots = {}
    for day in days[1:]:
        subprocess.run([program, "t-mail.log", "/d=" + day, "+h", "/c=120"], cwd=run, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, env=env)
        day_slots[day] = page_slots(read(os.path.join(run, "logdata.html")).decode("utf-8"))
    done = subprocess.run([program, "t-mail.log", "/d=13.03-16.03", "+h", "/c=120"], cwd=run,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env)
    expect(done.returncode == 31, f"exit status {done.returncode}")
    page_path = os.path.join(run, "logrange.html")
    if not os.path.exists(page_path):
        failures.append(f"{name}: no logrange.html")
        return
    report = text_report(os.path.join(run, "logrange.mlx"))
    rows = period_day_rows(report)
    expect(sorted(rows) == days, f"report days {sorted(rows)}")

    open_page(driver, page_path, expect)

    heat = driver.execute_script("""
        return Array.prototype.map.call(document.querySelectorAll('svg.heat rect'), function(r) {
            var t = r.querySelector('title');
            return [r.getAttribute('class'), parseInt(r.dataset.seconds || '-1', 10), t ? t.textContent : '',
                    r.getBoundingClientRect().width > 0]; });
    """)
    cells = [c for c in heat if c[0] == "cell"]
    expect(len(cells) == 48 * len(day_slots), f"{len(cells)} heat cells for {len(day_slots)} days in the log")
    expect(sum(1 for c in heat if c[0] == "heat-missing") == 1, "the missing day has no row of its own")
    expect(all(c[2] and c[3] for c in heat), "a heat cell without its title or width")
    for k, day in enumerate(days[1:]):
        got = [c[1] for c in cells[48 * k:48 * (k + 1)]]
        expect(got == day_slots[day], f"{day}: heat row {got} differs from the day page's {day_slots[day]}")

    bars = driver.execute_script("""
        return Array.prototype.map.call(document.querySelectorAll('svg.days.sessions rect'), function(r) {
            return [r.getAttribute('class'), parseFloat(r.dataset.value), r.getBoundingClientRect().height]; });
    """)
    expect(len(bars) == len(days), f"{len(bars)} day bars for {len(days)} days")
    top = max([b[1] for b in bars] + [1])
    tallest = max([b[2] for b in bars] + [1])
    for (classes, value, height), day in zip(bars, days):
        cellsOfDay = rows.get(day)
        if cellsOfDay is None:
            expect("missing" in classes.split(), f"{day}: a missing day's bar is not marked")
            continue
        expect(value == int(cellsOfDay[1]) + int(cellsOfDay[2]), f"{day}: bar of {value} sessions")
        expect(abs(height - value / top * tallest) <= 1, f"{day}: bar height {height}")

    def count(selector):
        return driver.execute_script(f"return document.querySelectorAll('{selector}').length;")

    expect(count("#day-table tbody tr") == len(days), "the day table's rows")
    summary = table_lines(report, "\u2551       \u0410\u0434\u0440\u0435\u0441      \u2502   \u041f\u0440\u0438\u043d\u044f\u0442\u043e")
    expect(count("#summary tbody tr") == len(summary), f"{count('#summary tbody tr')} summary rows for {len(summary)}")
    cost = table_lines(report, "\u2551                  \u2502   \u0432\u0445\u043e\u0434.  \u2502")
    expect(cost is not None and count("#cost tbody tr") == len(cost), "the cost rows")

    driver.save_screenshot(os.path.join(out, name + ".png"))
    if problems:
        failures += [f"{name}: {p}" for p in problems]
    else:
        print(f"ok: {name} ({len(days)} days)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--case", action="append", help="only these cases")
    parser.add_argument("--load-rounds", type=int, default=3, help="loads of the big page")
    parser.add_argument("--load-limit-ms", type=float, help="fail when the big page's median load is slower")
    a = parser.parse_args()
    global LOAD_ROUNDS, LOAD_LIMIT_MS
    LOAD_ROUNDS = max(1, a.load_rounds)
    LOAD_LIMIT_MS = a.load_limit_ms
    for tool in (CHROMIUM, CHROMEDRIVER):
        if not os.path.exists(tool):
            missing(os.path.basename(tool))
    if TIDY is None:
        missing("tidy")
    os.makedirs(a.out, exist_ok=True)
    program = os.path.abspath(a.program)
    profile = tempfile.mkdtemp(prefix="quorvane-chromium-")
    failures = []
    driver = start_browser(profile)
    try:
        for case in cases(a.source):
            if a.case and case.name not in a.case:
                continue
            check_case(driver, case, program, a.out, failures)
        if not a.case or "period" in a.case:
            check_period(driver, program, a.source, a.out, failures)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    print(f"screenshots in {a.out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
