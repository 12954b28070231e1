#!/usr/bin/env python3
"""Start-up of the client against the minimal WebKitGTK program, on the current
X display, both loading the login page of a running demo portal.

Each run starts the program in a fresh throw-away data folder and a session of
its own, takes the monotonic clock just before the start, and reads the one line
the program prints when the login page's document has completed:
    document-complete <nanoseconds of CLOCK_MONOTONIC>
At that line every process of the run (the program and its WebKit helpers) is
stopped, its memory read from /proc/PID/smaps_rollup, and the run ended.
The two programs take turns, client first, after a warm-up run of each.

    measure.py --client PROGRAM --baseline PROGRAM --host HOST:PORT [--runs N]
"""

import argparse
import ctypes
import os
import selectors
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

LOGIN_PATH = "/mrvl/wd/index.html"
# The settings file's sections naming every host of the client.
HOST_KEYS = ("Portal", "Login", "GameServer", "WeChat", "Download", "Stat", "UnionStat")
PR_SET_CHILD_SUBREAPER = 36
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


class RunFailed(Exception):
    pass


def become_subreaper():
    """WebKit's helpers outlive a killed program; as their reaper this script
    sees them end instead of leaving them to run on."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_CHILD_SUBREAPER)")


def stat_fields(pid):
    """The fields of /proc/PID/stat after the name, from the state on; None when
    the process has gone."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            text = stat.read()
    except OSError:
        return None
    # The name in parentheses may hold blanks and parentheses itself.
    return text[text.rindex(")") + 2 :].split()


def parent_of(pid):
    fields = stat_fields(pid)
    return int(fields[1]) if fields else None


def cpu_seconds_of(pid):
    """User and system time the process has used so far."""
    fields = stat_fields(pid)
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS if fields else 0.0


def process_tree(root):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            parent = parent_of(int(entry))
            if parent is not None:
                parents[int(entry)] = parent
    tree, grown = {root}, True
    while grown:
        grown = False
        for pid, parent in parents.items():
            if parent in tree and pid not in tree:
                tree.add(pid)
                grown = True
    return sorted(tree)


def memory_of(pid):
    """PSS and RSS in bytes of one process, or None when it has gone."""
    figures = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                parts = line.split()
                if len(parts) == 3 and parts[0] in ("Pss:", "Rss:"):
                    figures[parts[0][:-1]] = int(parts[1]) * 1024
    except OSError:
        return None
    return figures.get("Pss", 0), figures.get("Rss", 0)


def name_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return "?"


def end_all_children():
    """Kills whatever this script still has under it and reaps it: the program,
    and its helpers that were handed to this script when the program ended."""
    while True:
        children = [pid for pid in process_tree(os.getpid()) if pid != os.getpid()]
        if not children:
            return
        for pid in children:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            os.waitpid(-1, 0)
        except ChildProcessError:
            return


def fresh_data_folder(parent, host, client):
    folder = tempfile.mkdtemp(prefix="run-", dir=parent)
    env = dict(os.environ)
    for variable, sub in (("XDG_DATA_HOME", "data"), ("XDG_CONFIG_HOME", "config"),
                          ("XDG_CACHE_HOME", "cache"), ("TMPDIR", "tmp")):
        env[variable] = os.path.join(folder, sub)
        os.makedirs(env[variable])
    if client:
        settings = os.path.join(env["XDG_DATA_HOME"], "Velmora游戏", "mrvl")
        os.makedirs(settings)
        with open(os.path.join(settings, "Havlen.ini"), "w") as ini:
            ini.write("[Hosts]\n" + "".join(f"{key}={host}\n" for key in HOST_KEYS))
        env["TH_START_MARK"] = "1"
        env["TH_DISPLAY_DRIVER"] = "gtk"
    return folder, env


def run_once(command, env, timeout):
    """Starts one program; returns (seconds to the mark, PSS, RSS, CPU seconds,
    {name: PSS})."""
    started = time.monotonic_ns()
    program = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    try:
        with selectors.DefaultSelector() as selector:
            selector.register(program.stdout, selectors.EVENT_READ)
            deadline = time.monotonic() + timeout
            line = b""
            while not line.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not selector.select(left):
                    raise RunFailed(f"no completed login page within {timeout} s")
                piece = os.read(program.stdout.fileno(), 256)
                if not piece:
                    raise RunFailed(f"ended (status {program.wait()}) before the page completed")
                line += piece
        words = line.split()
        if len(words) != 2 or words[0] != b"document-complete":
            raise RunFailed(f"unexpected line {line!r}")
        marked = int(words[1])
        # Frozen at the mark, so the figures belong to that moment.
        tree = process_tree(program.pid)
        for pid in tree:
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                pass
        pss = rss = cpu = 0
        parts = {}
        for pid in tree:
            memory = memory_of(pid)
            if memory is None:
                continue
            pss += memory[0]
            rss += memory[1]
            cpu += cpu_seconds_of(pid)
            name = name_of(pid)
            parts[name] = parts.get(name, 0) + memory[0]
        return (marked - started) / 1e9, pss, rss, cpu, parts
    finally:
        program.stdout.close()
        end_all_children()


def summary(values):
    return min(values), statistics.median(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--host", required=True, help="the demo portal, HOST:PORT")
    parser.add_argument("--runs", type=int, default=10, help="counted runs of each (10)")
    parser.add_argument("--warmup", type=int, default=1, help="uncounted runs of each first (1)")
    parser.add_argument("--timeout", type=float, default=60, help="seconds a run may take (60)")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("--runs must be 1 or more and --warmup 0 or more")

    become_subreaper()
    url = f"http://{args.host}{LOGIN_PATH}"
    programs = {"client": [args.client], "baseline": [args.baseline, url]}
    results = {name: [] for name in programs}
    work = tempfile.mkdtemp(prefix="startup-bench-")
    try:
        for turn in range(args.warmup + args.runs):
            for name, command in programs.items():
                folder, env = fresh_data_folder(work, args.host, name == "client")
                try:
                    seconds, pss, rss, cpu, parts = run_once(command, env, args.timeout)
                except RunFailed as failure:
                    print(f"startup-bench: {name}: {failure}", file=sys.stderr)
                    return 1
                finally:
                    shutil.rmtree(folder, ignore_errors=True)
                counted = turn >= args.warmup
                if counted:
                    results[name].append((seconds, pss, rss, cpu))
                detail = ", ".join(f"{n} {v / 1e6:.0f}" for n, v in sorted(parts.items()))
                print(f"{'run' if counted else 'warm-up'} {name:8} {seconds * 1000:7.0f} ms "
                      f"CPU {cpu * 1000:5.0f} ms PSS {pss / 1e6:6.1f} MB RSS {rss / 1e6:6.1f} MB ({detail})", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        end_all_children()

    print(f"\n{args.runs} runs each          min     median     max")
    for name in programs:
        times = summary([r[0] * 1000 for r in results[name]])
        pss = summary([r[1] / 1e6 for r in results[name]])
        rss = summary([r[2] / 1e6 for r in results[name]])
        cpu = summary([r[3] * 1000 for r in results[name]])
        print(f"{name:8} start-up ms {times[0]:8.0f} {times[1]:8.0f} {times[2]:8.0f}")
        print(f"{name:8} PSS MB      {pss[0]:8.1f} {pss[1]:8.1f} {pss[2]:8.1f}")
        print(f"{name:8} RSS MB      {rss[0]:8.1f} {rss[1]:8.1f} {rss[2]:8.1f}")
        print(f"{name:8} CPU ms      {cpu[0]:8.0f} {cpu[1]:8.0f} {cpu[2]:8.0f}")
    # Turn by turn, so a drift of the machine's speed falls on both alike.
    pairs = list(zip(results["client"], results["baseline"]))
    ratios = summary([c[0] / b[0] for c, b in pairs])
    extra = summary([(c[1] - b[1]) / 1e6 for c, b in pairs])
    print(f"client/baseline start-up, turn by turn: min {ratios[0]:.3f} median {ratios[1]:.3f} "
          f"max {ratios[2]:.3f} (target 1.05 or less)")
    print(f"client-baseline PSS MB, turn by turn:   min {extra[0]:+.1f} median {extra[1]:+.1f} "
          f"max {extra[2]:+.1f} (target 10 or less)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
