#!/usr/bin/env python3
"""Whether the window tool keeps answering while it works, and what its long transfers cost
beside the wire.

The window tool runs under Xvfb against the simulated camera on a pseudo-terminal paced at the
given rates, driven by real input (xdotool keys, and mouse clicks where no key reaches). While it
works, a small X client sends it the desktop's "not responding" probe, _NET_WM_PING, every 50 ms
and times each answer (bench/winprobe.py): the worst and the 99th-percentile answer of each run,
then min and median over the runs.

Cases:
  reload     Settings > Reload
  apply      File > Open of an "All Data" settings file (made by tx-camctl save-all)
  lut        the LUT editor's "Write This Setting To All Other Color Tables" (all three tables)
  lut-read   LUT > Load all LUT table (all three tables read into the editors)
  seq-save   Sequence > Save Sequence File
  seq-load   Sequence > Open Sequence File (the file the save made)
  store      Settings > Store settings into User 1, the camera taking 5 s (--action-ms 5000)
  sigterm    SIGTERM during that Store: the time to the tool's exit
  cl-init    the tool on the substitute ver.1.1 Camera Link library whose port init blocks 3 s
             (TXCAMSIM_INIT_DELAY_MS) and whose camera hangs up 2 s after its first byte, so
             that the tool tries to reopen it again and again: 12 s of answers after the window
             appears (the library has no line rate, so this case runs once, not per rate)
  startup    wire_bench.py's start-up case (offscreen), beside the Python client

For reload, apply, lut, lut-read, seq-save and seq-load the time from the input that starts the
work to the last line of the transfer on the wire is shown too, as a ratio to the wire time of
the bytes exchanged; beside it a plain Python client replays the same lines in the same run, and,
for the transfers tx-camctl also makes, tx-camctl does the same transfer (from process start to
exit).

usage: bench/responsiveness.py [--build DIR] [--runs N] [--bauds 115200,9600] [case...]
(default: every case; installs xvfb, xdotool and python3-xlib with apt-get when missing)
"""

import argparse
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import simcamera
import wire_bench
import winprobe

PERIOD_S = 0.05
# A transfer is over once the traffic log has not grown for this long.
QUIET_S = 1.0
MAIN_TITLE = "TX-7340 Control Tool"
STORE_MS = 5000
# Where the mouse goes where no key reaches: positions inside the main window and the blue LUT
# editor, as Qt lays them out with Debian's default fonts under Xvfb. A click that misses shows
# as a case that finds no traffic, never as a figure.
USER_B_TAB = (103, 38)
OPEN_LUT_TABLE = (334, 141)
WRITE_TO_ALL_TABLES = (95, 128)


class LogWatch:
    """The traffic log, and when it last grew."""

    def __init__(self, path):
        self.path = path
        self.size = self._size()
        self.grew = time.monotonic()

    def _size(self):
        return os.path.getsize(self.path) if os.path.exists(self.path) else 0

    def poll(self):
        size = self._size()
        if size != self.size:
            self.size, self.grew = size, time.monotonic()

    def quiet(self, seconds=QUIET_S):
        self.poll()
        return time.monotonic() - self.grew >= seconds

    def lines_from(self, offset):
        with open(self.path, "rb") as f:
            f.seek(offset)
            return f.read().decode("latin-1").splitlines()


class Session:
    """One window tool on a fresh simulated camera (or the substitute library) under Xvfb,
    started and settled after its start-up read."""

    def __init__(self, ctx, baud, sim_args=(), library_env=None, before_start=None):
        self.ctx = ctx
        config = os.path.join(ctx.work, "config")
        shutil.rmtree(config, ignore_errors=True)
        os.makedirs(os.path.join(config, "Quorvel"))
        env = dict(os.environ, XDG_CONFIG_HOME=config, DISPLAY=ctx.display.name)
        env.pop("QT_QPA_PLATFORM", None)
        general = {"Previous%20Application%20Shutdown%20Status": "1", "Baudrate": str(baud)}
        self.camera = None
        if library_env is None:
            self.camera = simcamera.Camera(ctx.build, ctx.work, "traffic", "--baud", str(baud),
                                           *sim_args)
            if before_start:
                before_start(self.camera)
            self.log = self.camera.log
            general.update({"Communication%20Mode": "0", "Com%20Port%20No": "0"})
            extra = "\n[SerialDevices]\nCOM1=" + self.camera.device + "\n"
        else:
            lib = os.path.join(ctx.build, "lib")
            self.log = os.path.join(ctx.work, "cl.log")
            if os.path.exists(self.log):
                os.remove(self.log)
            env.update(CLSERIALPATH=lib, TXCAMSIM_LOG=self.log, **library_env,
                       LD_LIBRARY_PATH=lib + os.pathsep + os.environ.get("LD_LIBRARY_PATH", ""))
            general.update({"Communication%20Mode": "3",
                            "Cameralink%20Ver11%20Dll%20Index": "0"})
            extra = ""
        with open(os.path.join(config, "Quorvel", "TX-7340 Camera Control Tool.conf"), "w") as f:
            f.write("[General]\n" + "".join(f"{k}={v}\n" for k, v in general.items()) + extra)
        self.env = env
        self.started = time.monotonic()
        self.proc = subprocess.Popen([os.path.join(ctx.build, "bin", "tx-control-tool")],
                                     env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.main = ctx.probe.wait_window(self.proc.pid, MAIN_TITLE, 120)
        if self.main is None:
            self.stop()
            sys.exit("the window tool showed no main window within 120 s")
        self.watch = LogWatch(self.log)

    def settle(self):
        while not self.watch.quiet():
            time.sleep(0.05)
        self.known = {w for w, _ in self.ctx.probe.windows(self.proc.pid)}

    def window(self, title, limit_s=10):
        return self.ctx.probe.wait_window(self.proc.pid, title, limit_s)

    def keys(self, window, *groups, check=True):
        winprobe.keys(self.ctx.display.name, window, *groups, check=check)

    def click(self, window, position):
        env = dict(os.environ, DISPLAY=self.ctx.display.name)
        subprocess.run(["xdotool", "mousemove", "--window", str(window), str(position[0]),
                        str(position[1]), "click", "1"], env=env, check=True)

    def choose_file(self, caption, path):
        """Types `path` into the file dialog titled `caption` and accepts it; returns the moment
        of the Return that did."""
        dialog = self.window(caption)
        if dialog is None:
            self.fail(f"no file dialog \"{caption}\" appeared")
        self.keys(dialog, "ctrl+a")
        winprobe.type_text(self.ctx.display.name, path)
        for _ in range(3):
            # The name's completion list, when it pops up, takes the first Return.
            t = time.monotonic()
            self.keys(dialog, "Return")
            deadline = time.monotonic() + 2
            while time.monotonic() < deadline:
                if dialog not in {w for w, _ in self.ctx.probe.windows(self.proc.pid)}:
                    return t
                time.sleep(0.01)
        self.fail(f"the file dialog \"{caption}\" did not take {path}")

    def dismiss_boxes(self):
        """Answers every window that came up since the tool settled (a message box) with
        Return."""
        for _ in range(5):
            new = [w for w, _ in self.ctx.probe.windows(self.proc.pid) if w not in self.known]
            if not new:
                return
            for w in new:
                self.keys(w, "Return", check=False)
            time.sleep(0.3)

    def sample_until(self, done):
        """Pings the main window until `done()`; the answer times in ms."""
        def until():
            self.watch.poll()
            return done()
        return self.ctx.probe.sample(self.main, PERIOD_S, until)

    def fail(self, text):
        self.stop()
        sys.exit("responsiveness: " + text)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        if self.camera:
            self.camera.stop()


def percentile(values, share):
    """The nearest-rank percentile: with fewer than 100 answers, p99 is the worst."""
    ordered = sorted(values)
    return ordered[min(len(ordered), max(1, math.ceil(share * len(ordered)))) - 1]


def transfer_run(session, start_fn, minimum_lines):
    """Starts a transfer with `start_fn()` (which returns the moment of its last input) and
    pings until the log has been quiet: answers, seconds to the last line, the lines."""
    offset = session.watch.size
    start = start_fn()

    def over():
        # Begun (or given up on after 10 s) and quiet since.
        begun = session.watch.size != offset or time.monotonic() - start > 10
        return begun and session.watch.quiet()
    answers = session.sample_until(over)
    seconds = session.watch.grew - start
    lines = session.watch.lines_from(offset)
    if len(lines) < minimum_lines:
        session.fail(f"only {len(lines)} lines went over the wire; the input missed its mark")
    session.dismiss_boxes()
    return answers, seconds, lines


def choose(session, popup, item):
    """Opens a menu of the main window with the key `popup` and chooses its entry with the key
    `item`; returns the moment of the choice."""
    session.keys(session.main, popup)
    t = time.monotonic()
    session.keys(session.main, item)
    return t


def case_reload(session, ctx):
    return transfer_run(session, lambda: choose(session, "alt+s", "r"), 100)


def case_apply(session, ctx):
    def start():
        session.keys(session.main, "alt+f", "o")
        return session.choose_file("Open", ctx.files["settings"])
    return transfer_run(session, start, 100)


def case_lut(session, ctx):
    def start():
        session.click(session.main, USER_B_TAB)
        time.sleep(0.3)
        session.click(session.main, OPEN_LUT_TABLE)
        editor = session.window("LUT Setting for Blue")
        if editor is None:
            session.fail("the LUT editors did not open")
        time.sleep(0.3)
        session.known = {w for w, _ in ctx.probe.windows(session.proc.pid)}
        t = time.monotonic()
        session.click(editor, WRITE_TO_ALL_TABLES)
        return t
    return transfer_run(session, start, 3 * 256 * 2)


def case_lut_read(session, ctx):
    return transfer_run(session, lambda: choose(session, "alt+l", "l"), 3 * 256 * 2)


def case_seq_save(session, ctx):
    path = os.path.join(ctx.work, "seq-window.cam")
    if os.path.exists(path):
        os.remove(path)

    def start():
        session.keys(session.main, "alt+q", "s")
        return session.choose_file("Save As", path)
    return transfer_run(session, start, 100)


def case_seq_load(session, ctx):
    def start():
        session.keys(session.main, "alt+q", "o")
        return session.choose_file("Open", ctx.files["sequence"])
    return transfer_run(session, start, 100)


def start_store(session):
    session.keys(session.main, "alt+s", "s")
    dialog = session.window("Store setting data")
    if dialog is None:
        session.fail("the flash area dialog did not open")
    t = time.monotonic()
    session.keys(dialog, "Return")
    return t


def stored(session, offset):
    return any(line.startswith("RX SA=") for line in session.watch.lines_from(offset))


def case_store(session, ctx):
    offset = session.watch.size
    start_store(session)

    def done():
        # Over when the camera's COMPLETE to the store is out and the tool's box is up.
        lines = session.watch.lines_from(offset)
        if "TX COMPLETE" not in lines:
            return False
        return any(w not in session.known for w, _ in ctx.probe.windows(session.proc.pid))
    answers = session.sample_until(done)
    if not stored(session, offset):
        session.fail("no store went to the camera")
    session.dismiss_boxes()
    return answers, None, None


# The transfers tx-camctl also makes: its command and how the tool ends the lines it sends.
CAMCTL = {
    "apply": (lambda ctx: ["apply", ctx.files["settings"]], "\r\n"),
    "lut": (lambda ctx: ["lut-load", "ALL", ctx.files["lut"]], "\r\n"),
    "lut-read": (lambda ctx: ["lut-save", "ALL", os.path.join(ctx.work, "lut-camctl.csv")],
                 "\r\n"),
    "seq-save": (lambda ctx: ["seq-save", os.path.join(ctx.work, "seq-camctl.cam")], "\r\n"),
    "seq-load": (lambda ctx: ["seq-load", ctx.files["sequence"]], "\n"),
}
# A sequence file's lines go out as they stand in the file, ended by its line feed alone.
SENT_EOL = {"seq-load": "\n"}

WINDOW_CASES = {
    "reload": case_reload,
    "apply": case_apply,
    "lut": case_lut,
    "lut-read": case_lut_read,
    "seq-save": case_seq_save,
    "seq-load": case_seq_load,
    "store": case_store,
}


def camctl(ctx, baud, command):
    if os.path.exists(command[-1]) and command[0] in ("seq-save", "lut-save"):
        os.remove(command[-1])
    camera = simcamera.Camera(ctx.build, ctx.work, "camctl", "--baud", str(baud))
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(ctx.work, "config-camctl"))
    start = time.monotonic()
    done = subprocess.run([os.path.join(ctx.build, "bin", "tx-camctl"), "--device",
                           camera.device, "--baud", str(baud), *command], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    seconds = time.monotonic() - start
    camera.stop()
    if done.returncode != 0:
        sys.exit(f"tx-camctl {' '.join(command)} ended with status {done.returncode}")
    return seconds, camera.lines()


def python_replay(ctx, baud, lines, eol):
    camera = simcamera.Camera(ctx.build, ctx.work, "python", "--baud", str(baud))
    start = time.monotonic()
    subprocess.run(wire_bench.python_client(ctx.work, camera, baud, wire_bench.sent(lines), eol),
                   check=True)
    seconds = time.monotonic() - start
    camera.stop()
    return seconds


def make_files(ctx):
    """The files the transfers read, saved by tx-camctl from a fresh camera."""
    camera = simcamera.Camera(ctx.build, ctx.work, "files", "--baud", "115200")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(ctx.work, "config-camctl"))
    ctx.files = {"settings": os.path.join(ctx.work, "all.cam"),
                 "sequence": os.path.join(ctx.work, "seq.cam"),
                 "lut": os.path.join(ctx.work, "lut.csv")}
    for command in (["save-all", ctx.files["settings"]], ["seq-save", ctx.files["sequence"]],
                    ["lut-save", "ALL", ctx.files["lut"]]):
        subprocess.run([os.path.join(ctx.build, "bin", "tx-camctl"), "--device", camera.device,
                        "--baud", "115200", *command], env=env, stdout=subprocess.DEVNULL,
                       check=True)
    camera.stop()


def fmt_pair(values, unit="ms", digits=0):
    lo, med = wire_bench.summary(values)
    return f"min {lo:6.{digits}f} {unit} median {med:6.{digits}f} {unit}"


def answers_text(runs):
    worst = [max(a) for a in runs]
    p99 = [percentile(a, 0.99) for a in runs]
    return f"worst {fmt_pair(worst)}   p99 {fmt_pair(p99)}"


def ratio_text(label, seconds, wire):
    lo, med = wire_bench.summary(seconds)
    return (f"{label} min {lo:6.2f} s ({lo / wire:4.2f}x) median {med:6.2f} s "
            f"({med / wire:4.2f}x)")


def run_window_case(ctx, name, baud, runs):
    answers, seconds, python, tool_wire = [], [], [], 0.0
    needs_lut_table = name == "lut"
    sim_args = ("--action-ms", str(STORE_MS)) if name == "store" else ()
    eol = SENT_EOL.get(name, "\r\n")
    for _ in range(runs):
        before = None
        if needs_lut_table:
            # The camera's LUT selector on "UserLUT" enables the button that opens the editors.
            def before(camera):
                subprocess.run([os.path.join(ctx.build, "bin", "tx-camctl"), "--device",
                                camera.device, "--baud", str(baud), "write", "LUTC", "2"],
                               env=dict(os.environ,
                                        XDG_CONFIG_HOME=os.path.join(ctx.work, "config-camctl")),
                               stdout=subprocess.DEVNULL, check=True)
        session = Session(ctx, baud, sim_args, before_start=before)
        try:
            session.settle()
            got, took, lines = WINDOW_CASES[name](session, ctx)
        finally:
            session.stop()
        answers.append(got)
        if took is not None:
            seconds.append(took)
            tool_wire = wire_bench.wire_seconds(lines, baud, eol)
            python.append(python_replay(ctx, baud, lines, eol))
    line = f"{name:9s} {baud:6d} bit/s  answer {answers_text(answers)}"
    if seconds:
        line += f"\n{'':9s} {'':6s}        wire {tool_wire:6.2f} s   " + \
            ratio_text("tool", seconds, tool_wire) + "   " + \
            ratio_text("python", python, tool_wire)
        if name in CAMCTL:
            command, camctl_eol = CAMCTL[name]
            camctl_seconds, camctl_wire = [], 0.0
            for _ in range(runs):
                took, lines = camctl(ctx, baud, command(ctx))
                camctl_seconds.append(took)
                camctl_wire = wire_bench.wire_seconds(lines, baud, camctl_eol)
            line += f"\n{'':9s} {'':6s}        camctl wire {camctl_wire:6.2f} s   " + \
                ratio_text("tx-camctl", camctl_seconds, camctl_wire)
    print(line)
    sys.stdout.flush()


def run_sigterm(ctx, baud, runs):
    exits, statuses = [], set()
    for _ in range(runs):
        session = Session(ctx, baud, ("--action-ms", str(STORE_MS)))
        try:
            session.settle()
            offset = session.watch.size
            start_store(session)
            deadline = time.monotonic() + 30
            while not stored(session, offset) and time.monotonic() < deadline:
                time.sleep(0.01)
            time.sleep(1.0)
            start = time.monotonic()
            session.proc.send_signal(signal.SIGTERM)
            try:
                session.proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                pass
            exits.append(time.monotonic() - start)
            statuses.add(session.proc.returncode)
        finally:
            session.stop()
    print(f"sigterm   {baud:6d} bit/s  1 s into a {STORE_MS} ms store: exit after "
          f"{fmt_pair(exits, 's', 2)}   exit status {sorted(statuses)}")
    sys.stdout.flush()


class BoxCloser(threading.Thread):
    """Answers, as a user would, every box the tool puts up ("... the device went away"): the
    tool tries no reopen while one is up. Has an X connection of its own."""

    def __init__(self, ctx, session):
        super().__init__(daemon=True)
        self.ctx, self.session = ctx, session
        self.closed = 0
        self.stopping = threading.Event()

    def run(self):
        probe = winprobe.Probe(self.ctx.display.name)
        pid = self.session.proc.pid
        while not self.stopping.wait(0.2):
            for window, title in probe.windows(pid):
                if window not in self.session.known and title.startswith(MAIN_TITLE) and \
                        window != self.session.main:
                    winprobe.keys(self.ctx.display.name, window, "Return", check=False)
                    self.closed += 1

    def stop(self):
        self.stopping.set()
        self.join()


def run_cl_init(ctx, runs, watch_s=12.0):
    answers = []
    for _ in range(runs):
        session = Session(ctx, 115200, library_env={"TXCAMSIM_INIT_DELAY_MS": "3000",
                                                   "TXCAMSIM_FAULTS": "hangup=2000",
                                                   "TXCAMSIM_PORTS": simcamera.MODEL})
        session.known = {w for w, _ in ctx.probe.windows(session.proc.pid)}
        closer = BoxCloser(ctx, session)
        closer.start()
        try:
            shown = time.monotonic()
            answers.append(session.sample_until(lambda: time.monotonic() - shown >= watch_s))
            opens = sum(1 for line in session.watch.lines_from(0) if line == "RX MD?")
        finally:
            closer.stop()
            session.stop()
    print(f"cl-init   library      answer {answers_text(answers)}   "
          f"(window shown {watch_s:.0f} s; last run: {opens} model queries, "
          f"{closer.closed} boxes answered)")
    sys.stdout.flush()


class Context:
    pass


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--bauds", default="115200,9600")
    every = list(WINDOW_CASES) + ["sigterm", "cl-init", "startup"]
    parser.add_argument("cases", nargs="*", default=every)
    args = parser.parse_args()
    unknown = [c for c in args.cases if c not in every]
    if unknown:
        parser.error("unknown case " + ", ".join(unknown) + "; cases: " + " ".join(every))
    winprobe.ensure_packages()
    ctx = Context()
    ctx.build = os.path.abspath(args.build)
    ctx.work = tempfile.mkdtemp(prefix="tx-responsive-")
    ctx.display = winprobe.VirtualDisplay()
    try:
        ctx.probe = winprobe.Probe(ctx.display.name)
        make_files(ctx)
        for baud in [int(b) for b in args.bauds.split(",")]:
            for name in WINDOW_CASES:
                if name in args.cases:
                    run_window_case(ctx, name, baud, args.runs)
            if "sigterm" in args.cases:
                run_sigterm(ctx, baud, args.runs)
            if "startup" in args.cases:
                wire_bench.bench_startup(ctx.build, ctx.work, baud, args.runs)
        if "cl-init" in args.cases:
            run_cl_init(ctx, args.runs)
    finally:
        ctx.display.stop()
        shutil.rmtree(ctx.work, ignore_errors=True)


if __name__ == "__main__":
    main()
