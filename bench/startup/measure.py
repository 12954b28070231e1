#!/usr/bin/env python3
"""Start-up of the client against the minimal WebKitGTK program, on the current
X display, both loading the login page of a running demo portal.

Each run starts the program in a fresh throw-away data folder and a session of
its own, takes the monotonic clock just before the start, and reads the one line
the program prints when the login page's document has completed:
    document-complete <nanoseconds of CLOCK_MONOTONIC>
At that line every process of the run (the program and its WebKit helpers) is
stopped, its memory read from /proc/PID/smaps_rollup, and the run ended.
The programs take turns, client first, after a warm-up run of each; an
earlier build of the client (--earlier) can take its turn as well, for a
before-and-after comparison on the same machine at the same time.

    measure.py --client PROGRAM --baseline PROGRAM --host HOST:PORT [--runs N]
               [--warmup N] [--earlier PROGRAM] [--idle SECONDS] [--settle SECONDS]
               [--portal-log FILE]

With --idle, each run then waits with the login page shown and nothing
happening: after a few seconds to settle (--settle, 3), it counts the context
switches of the program's own threads, and of its helper processes apart, over
SECONDS, and reports them as wake-ups a second (a thread that sleeps until
something happens wakes 0 times). With --portal-log too (the portal's request
log), the client then logs in through its page with the X server's mouse and
keyboard, picks a server, and the same count is taken with the game window
shown. The memory and CPU figures of such a run are read after its counts, not
at the mark.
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
SERVERS_PATH = "/mrvl/wd/servers.html"
GAME_PATH = "/mrvl/wd/play.html?wd_entergame=1"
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


def page_faults_of(pid):
    """Pages the process has touched for the first time so far (minor faults): on a
    virtual machine each one is expensive, so fresh memory shows in the time."""
    fields = stat_fields(pid)
    return int(fields[7]) if fields else 0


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


def name_of(pid):
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return comm.read().strip()
    except OSError:
        return "?"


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


def switches_of(pid):
    """Context switches so far of each thread of the process, by thread id, with
    the thread's name."""
    threads = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return threads
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                fields = dict(line.split(":", 1) for line in status if ":" in line)
        except OSError:
            continue
        count = sum(int(fields[key]) for key in ("voluntary_ctxt_switches",
                                                 "nonvoluntary_ctxt_switches"))
        threads[int(task)] = (fields["Name"].strip(), count)
    return threads


def idle_wakeups(program_pid, seconds, settle):
    """Wake-ups a second while idle: of each of the program's own threads (by
    name, summed over threads of one name), and of its helper processes in all."""
    time.sleep(settle)
    helpers = [pid for pid in process_tree(program_pid) if pid != program_pid]
    before_own = switches_of(program_pid)
    before_helpers = {pid: switches_of(pid) for pid in helpers}
    time.sleep(seconds)
    own = {}
    for tid, (name, count) in switches_of(program_pid).items():
        earlier = before_own.get(tid, (name, 0))[1]
        own[name] = own.get(name, 0) + (count - earlier) / seconds
    helper_rate = 0.0
    for pid, before in before_helpers.items():
        for tid, (_, count) in switches_of(pid).items():
            helper_rate += (count - before.get(tid, ("", 0))[1]) / seconds
    return own, helper_rate


def wait_until(what, condition, limit=30.0):
    end = time.monotonic() + limit
    while not condition():
        if time.monotonic() > end:
            raise RunFailed(f"{what} did not happen within {limit:.0f} s")
        time.sleep(0.1)


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True,
                          text=True).stdout


def requests_of(portal_log, target):
    """How many requests of the portal's log went to TARGET (the start of it)."""
    try:
        with open(portal_log) as log:
            return log.read().count(f'"target":"{target}')
    except OSError:
        return 0


def has_keyboard(pid):
    """Whether a window of the process has the keyboard."""
    try:
        return int(xdotool("getwindowfocus", "getwindowpid")) == pid
    except (subprocess.CalledProcessError, ValueError):
        return False


def screen():
    return subprocess.run(["import", "-window", "root", "rgb:-"], check=True,
                          capture_output=True).stdout


def wait_for_new_picture(what, earlier):
    """Waits until the screen differs from EARLIER and two captures in a row are the
    same: the new page is drawn."""
    def drawn():
        first = screen()
        return first != earlier and screen() == first
    wait_until(what, drawn)


def enter_game(pid, portal_log):
    """Logs in through the centred login screen's page as a player does and picks
    the first server of the list; returns once the game page is drawn."""
    servers, games = requests_of(portal_log, SERVERS_PATH), requests_of(portal_log, GAME_PATH)
    width, height = map(int, xdotool("getdisplaygeometry").split())
    # The page sits at 516, 272 of the 1200 x 800 login screen.
    page_x, page_y = (width - 1200) // 2 + 516, (height - 800) // 2 + 272
    xdotool("mousemove", "--sync", page_x + 481, page_y + 114, "click", "1")  # the account field
    wait_until("the login page taking the keyboard", lambda: has_keyboard(pid))
    xdotool("type", "--delay", "20", "idle_player")
    login_page = screen()
    xdotool("key", "Return")
    wait_until("the server list", lambda: requests_of(portal_log, SERVERS_PATH) > servers)
    wait_for_new_picture("the server list drawn", login_page)
    server_list = screen()
    xdotool("mousemove", "--sync", page_x + 113, page_y + 88, "click", "1")  # the first server
    wait_until("the game page", lambda: requests_of(portal_log, GAME_PATH) > games)
    wait_for_new_picture("the game page drawn", server_list)


def print_wakeups(where, own, helpers):
    threads = ", ".join(f"{thread} {rate:.2f}" for thread, rate in sorted(own.items()))
    print(f"  idle wake-ups a second {where}: own threads {sum(own.values()):.2f} ({threads}); "
          f"helper processes {helpers:.1f}", flush=True)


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


class Run:
    """What one run measured: seconds from the start to the mark, CPU seconds of
    every process of the run and of the program itself, PSS and RSS bytes of
    every process and of the program itself."""

    def __init__(self):
        self.seconds = self.cpu = self.own_cpu = 0.0
        self.pss = self.rss = self.own_pss = self.own_rss = 0
        self.own_faults = 0
        self.helpers = {}  # helper process name: [how many ran at the mark, their PSS bytes]
        self.own_wakeups = {}  # thread name: wake-ups a second while idle
        self.helper_wakeups = 0.0
        self.game_wakeups = None  # (own, helpers) as above, with the game window shown


def run_once(command, env, timeout, idle, settle, portal_log):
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
        run = Run()
        run.seconds = (int(words[1]) - started) / 1e9
        if idle > 0:
            run.own_wakeups, run.helper_wakeups = idle_wakeups(program.pid, idle, settle)
            if portal_log:
                enter_game(program.pid, portal_log)
                run.game_wakeups = idle_wakeups(program.pid, idle, settle)
        # Frozen at the mark, so the figures belong to that moment: the run's process
        # group at once (the helpers are in it), then whatever left the group.
        os.killpg(program.pid, signal.SIGSTOP)
        tree = process_tree(program.pid)
        for pid in tree:
            try:
                os.kill(pid, signal.SIGSTOP)
            except ProcessLookupError:
                pass
        for pid in tree:
            memory = memory_of(pid)
            if memory is None:
                continue
            cpu = cpu_seconds_of(pid)
            run.pss += memory[0]
            run.rss += memory[1]
            run.cpu += cpu
            if pid == program.pid:
                run.own_pss, run.own_rss, run.own_cpu = memory[0], memory[1], cpu
                run.own_faults = page_faults_of(pid)
            else:
                count, pss = run.helpers.get(name_of(pid), (0, 0))
                run.helpers[name_of(pid)] = (count + 1, pss + memory[0])
        return run
    finally:
        program.stdout.close()
        end_all_children()


def summary(values):
    return min(values), statistics.median(values), max(values)


# What the summary shows of each run: label, attribute, scale, decimals.
FIGURES = (("start-up ms", "seconds", 1000, 0), ("CPU ms", "cpu", 1000, 0),
           ("own CPU ms", "own_cpu", 1000, 0), ("PSS MB", "pss", 1e-6, 1),
           ("own PSS MB", "own_pss", 1e-6, 1), ("RSS MB", "rss", 1e-6, 1),
           ("own RSS MB", "own_rss", 1e-6, 1), ("own faults", "own_faults", 1, 0))


def report(results, runs):
    width = max(len(name) for name in results)
    print(f"\n{runs} runs each{' ' * (width + 3)}min   median      max")
    for name, rows in results.items():
        for label, attribute, scale, digits in FIGURES:
            low, middle, high = summary([getattr(row, attribute) * scale for row in rows])
            print(f"{name:{width}} {label:11} {low:8.{digits}f} {middle:8.{digits}f} "
                  f"{high:8.{digits}f}")
    # Turn by turn, so a drift of the machine's speed falls on both alike.
    print("\nturn by turn against the baseline (targets: start-up 1.05 or less, memory 10 MB "
          "or less)")
    for name, rows in results.items():
        if name == "baseline":
            continue
        pairs = list(zip(rows, results["baseline"]))
        for label, figure in (("start-up ratio", lambda c, b: c.seconds / b.seconds),
                              ("CPU ratio", lambda c, b: c.cpu / b.cpu),
                              ("PSS MB more", lambda c, b: (c.pss - b.pss) / 1e6),
                              ("RSS MB more", lambda c, b: (c.rss - b.rss) / 1e6)):
            low, middle, high = summary([figure(c, b) for c, b in pairs])
            print(f"{name:{width}} {label:14} min {low:7.2f} median {middle:7.2f} "
                  f"max {high:7.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--earlier", help="an earlier build of the client, measured in turn too")
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--host", required=True, help="the demo portal, HOST:PORT")
    parser.add_argument("--runs", type=int, default=10, help="counted runs of each (10)")
    parser.add_argument("--warmup", type=int, default=1, help="uncounted runs of each first (1)")
    parser.add_argument("--timeout", type=float, default=60, help="seconds a run may take (60)")
    parser.add_argument("--idle", type=float, default=0,
                        help="seconds to count idle wake-ups after the page completed (0: none)")
    parser.add_argument("--settle", type=float, default=3,
                        help="seconds to wait before each idle count (3)")
    parser.add_argument("--portal-log",
                        help="the portal's request log: with --idle, the client's game is counted too")
    args = parser.parse_args()
    if args.runs < 1 or args.warmup < 0:
        parser.error("--runs must be 1 or more and --warmup 0 or more")

    become_subreaper()
    url = f"http://{args.host}{LOGIN_PATH}"
    programs = {"client": [args.client]}
    if args.earlier:
        programs["earlier"] = [args.earlier]
    programs["baseline"] = [args.baseline, url]
    results = {name: [] for name in programs}
    work = tempfile.mkdtemp(prefix="startup-bench-")
    try:
        for turn in range(args.warmup + args.runs):
            for name, command in programs.items():
                folder, env = fresh_data_folder(work, args.host, name != "baseline")
                try:
                    portal_log = args.portal_log if name != "baseline" else None
                    run = run_once(command, env, args.timeout, args.idle, args.settle,
                                   portal_log)
                except RunFailed as failure:
                    print(f"startup-bench: {name}: {failure}", file=sys.stderr)
                    return 1
                finally:
                    shutil.rmtree(folder, ignore_errors=True)
                counted = turn >= args.warmup
                if counted:
                    results[name].append(run)
                print(f"{'run' if counted else 'warm-up'} {name:8} {run.seconds * 1000:6.0f} ms, "
                      f"CPU {run.cpu * 1000:5.0f} ms (own {run.own_cpu * 1000:4.0f}), "
                      f"PSS {run.pss / 1e6:5.1f} MB (own {run.own_pss / 1e6:5.1f}), "
                      f"RSS {run.rss / 1e6:5.1f} MB (own {run.own_rss / 1e6:5.1f}), "
                      f"own page faults {run.own_faults}; "
                      + ", ".join(f"{count} {name} ({pss / 1e6:.1f})"
                                  for name, (count, pss) in sorted(run.helpers.items())),
                      flush=True)
                if args.idle > 0:
                    print_wakeups("at the login page", run.own_wakeups, run.helper_wakeups)
                if run.game_wakeups:
                    print_wakeups("in the game", *run.game_wakeups)
    finally:
        shutil.rmtree(work, ignore_errors=True)
        end_all_children()
    report(results, args.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
