#!/usr/bin/env python3
"""Start-up benchmark of the editor, under X (Xvfb when no display is set).

0. Time from exec to the first painted empty editor window, median of several runs, beside
   startup_floor showing an empty QPlainTextEdit. Goal: within 1.5x of the floor.
1. Time from exec to the first painted editor window holding a 5,000-line program, and the
   resident memory 2 s after that paint, median of several runs, beside the same figures of
   startup_floor (a bare QPlainTextEdit showing the same file). Goals: start within 2x of
   the floor, memory within +25 MB of it.
2. Opening a 100,000-line program: when the first screen is painted, when the program's
   background work (the highlight) ends (the process goes idle), and how fast the window
   answers pings sent to its event loop over that time.

Both programs write the time of their first paint to the file named by
OSTREL_REPORT_FIRST_PAINT.

    startup.py <build dir> [runs]
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
SAMPLE = os.path.join(SOURCE, "tests", "fixtures", "syntax", "greenhouse.bas")
START_GOAL = 2.0
EMPTY_START_GOAL = 1.5
RSS_GOAL_MB = 25.0


def program(path, count):
    """The sample program repeated to count lines, CR LF line ends as the editor saves them."""
    with open(SAMPLE, encoding="utf-8") as f:
        sample = f.read().splitlines()
    with open(path, "w", encoding="utf-8", newline="") as f:
        for i in range(count):
            f.write(sample[i % len(sample)] + "\r\n")


def environment(profile, marker):
    env = dict(os.environ)
    for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "TMPDIR"):
        env[name] = profile
    env["XDG_RUNTIME_DIR"] = profile
    env["QT_QPA_PLATFORM"] = "xcb"
    env["OSTREL_REPORT_FIRST_PAINT"] = marker
    return env


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def wait_for_paint(process, marker, timeout=30.0):
    """(lines, wall-clock ns) of the first paint, or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if os.path.exists(marker):
            with open(marker) as f:
                text = f.read().split()
            if len(text) == 2:
                return int(text[0]), int(text[1])
        if process.poll() is not None:
            return None
        time.sleep(0.001)
    return None


def start_once(command, profile, lines):
    """(seconds from exec to first paint, RSS in MB 2 s after it)."""
    marker = os.path.join(profile, "first-paint")
    if os.path.exists(marker):
        os.remove(marker)
    env = environment(profile, marker)
    began = time.time_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        painted = wait_for_paint(process, marker)
        if painted is None:
            raise RuntimeError(f"{command[0]} painted nothing")
        count, at = painted
        if count < lines:
            raise RuntimeError(f"{command[0]} first painted {count} lines, not {lines}")
        time.sleep(max(0.0, (at + 2_000_000_000 - time.time_ns()) / 1e9))
        return (at - began) / 1e9, rss_mb(process.pid)
    finally:
        stop(process)


def startup(build, work, runs, lines, goal, rss_goal=None):
    """Start-up of the editor beside the floor, with a program of lines lines (0: none, the
    empty window)."""
    args = []
    if lines:
        file = os.path.join(work, f"start-{lines}.bas")
        program(file, lines)
        args = [file]
    commands = {
        "ostrel": [os.path.join(build, "ostrel")] + args,
        "floor": [os.path.join(build, "bench", "startup_floor")] + args,
    }
    profiles = {}
    for name in commands:
        profiles[name] = os.path.join(work, f"profile-{name}-{lines}")
        os.makedirs(profiles[name])
    results = {name: [] for name in commands}
    # The first run of each makes the settings and warms the file cache; it is not counted.
    for run in range(runs + 1):
        for name, command in commands.items():
            figures = start_once(command, profiles[name], lines)
            if run:
                results[name].append(figures)
    what = f"{lines:,}-line program" if lines else "empty window"
    print(f"Start-up, {what}, median of {runs} runs (first paint after exec; RSS 2 s later):")
    medians = {}
    for name in ("floor", "ostrel"):
        starts = [s for s, _ in results[name]]
        rss = [r for _, r in results[name]]
        medians[name] = (statistics.median(starts), statistics.median(rss))
        print(f"  {name:7} start {medians[name][0] * 1000:7.1f} ms "
              f"(min {min(starts) * 1000:.1f}, max {max(starts) * 1000:.1f})   "
              f"RSS {medians[name][1]:6.1f} MB")
    ratio = medians["ostrel"][0] / medians["floor"][0]
    extra = medians["ostrel"][1] - medians["floor"][1]
    print(f"  start ratio {ratio:.2f}x (goal <= {goal:g}x): "
          f"{'met' if ratio <= goal else 'MISSED'}")
    if rss_goal is not None:
        print(f"  RSS above the floor {extra:+.1f} MB (goal <= +{rss_goal:.0f} MB): "
              f"{'met' if extra <= rss_goal else 'MISSED'}")


def big_file(build, work):
    file = os.path.join(work, "big.bas")
    program(file, 100000)
    profile = os.path.join(work, "profile-ostrel")
    marker = os.path.join(profile, "first-paint")
    if os.path.exists(marker):
        os.remove(marker)
    env = environment(profile, marker)
    probe = None
    began = time.time_ns()
    process = subprocess.Popen([os.path.join(build, "ostrel"), file], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        probe_path = os.path.join(build, "bench", "startup_probe")
        if os.path.exists(probe_path):
            probe = subprocess.Popen([probe_path, "big.bas", "60", "10"], env=env,
                                     stdout=subprocess.PIPE, text=True)
        # CPU time of the program sampled every 10 ms until it has been idle for 1 s. The
        # kernel counts it in 10 ms ticks, and the pings cost a little, so the program is busy
        # while it used more than half of the last 100 ms.
        samples = []
        idle_since = None
        while time.time_ns() - began < 60e9:
            now = time.time_ns()
            samples.append((now, cpu_seconds(process.pid)))
            window = [s for s in samples if now - s[0] <= 100_000_000]
            if len(window) > 1 and now - window[0][0] >= 80_000_000:
                (t0, c0), (t1, c1) = window[0], window[-1]
                busy = (c1 - c0) / ((t1 - t0) / 1e9) > 0.5
                if busy:
                    idle_since = None
                elif idle_since is None:
                    idle_since = t0
                if idle_since is not None and now - idle_since > 1e9 and os.path.exists(marker):
                    break
            time.sleep(0.01)
        painted = wait_for_paint(process, marker, 1.0)
    finally:
        stop(process)
    pings = []
    if probe is not None:
        probe.terminate()
        out, _ = probe.communicate()
        pings = [tuple(int(v) for v in line.split()) for line in out.splitlines() if line]
    if painted is None:
        print("100,000-line program: no first paint")
        return False
    count, at = painted
    work_end = idle_since
    first = (at - began) / 1e9
    end = (work_end - began) / 1e9
    print("Opening a 100,000-line program:")
    print(f"  first screen painted {first * 1000:.0f} ms after exec ({count} lines); "
          f"background work ended {end * 1000:.0f} ms after exec: "
          f"{'painted first' if first < end else 'NOT painted first'}")
    if pings:
        def summary(selected):
            answered = [w / 1000 for _, w in selected if w >= 0]
            lost = sum(1 for _, w in selected if w < 0)
            if not answered:
                return "no pings"
            return (f"{len(answered)} pings, median {statistics.median(answered):.1f} ms, "
                    f"max {max(answered):.1f} ms" + (f", {lost} unanswered" if lost else ""))
        print(f"  ping answers before the first paint: {summary([p for p in pings if p[0] < at])}")
        during = [p for p in pings if at <= p[0] < work_end]
        print(f"  ping answers from the first paint to the end of the work: {summary(during)}")
    else:
        print("  (startup_probe not built: no ping figures)")
    return True


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    if not os.environ.get("DISPLAY"):
        return subprocess.call(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24",
                                sys.executable] + sys.argv)
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    work = tempfile.mkdtemp(prefix="ostrel-startup-")
    try:
        # A missed goal is reported above; only a run that could not be measured fails.
        startup(build, work, runs, 0, EMPTY_START_GOAL)
        startup(build, work, runs, 5000, START_GOAL, RSS_GOAL_MB)
        measured = big_file(build, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0 if measured else 1


if __name__ == "__main__":
    sys.exit(main())
