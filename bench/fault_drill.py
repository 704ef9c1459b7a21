#!/usr/bin/env python3
"""Faults on the line and at the desk, each measured: wall time, CPU time and exit status.

Runs tx-camctl and the window tool (offscreen) against the simulated camera with its fault
switches, and prints one line per case. Point --bin at another folder of tool binaries to compare
two builds of the tools against the same simulator (tx-camsim always comes from --build).

usage: bench/fault_drill.py [--build DIR] [--bin DIR] [case...]
"""

import argparse
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

import simcamera


def Camera(args, work, *sim_args):
    return simcamera.Camera(args.build, work, "traffic", *sim_args)


def run(cmd, limit, env=None, stdin=None):
    """Runs to the end (or kills at `limit` s): wall, CPU, status, stdout, stderr."""
    start = time.monotonic()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    out, err = [], []
    readers = [threading.Thread(target=lambda s=s, b=b: b.append(s.read()))
               for s, b in ((proc.stdout, out), (proc.stderr, err))]
    for r in readers:
        r.start()
    timer = threading.Timer(limit, proc.kill)
    timer.start()
    _, status, usage = os.wait4(proc.pid, 0)
    timer.cancel()
    for r in readers:
        r.join()
    proc.returncode = os.waitstatus_to_exitcode(status)
    wall = time.monotonic() - start
    return wall, usage.ru_utime + usage.ru_stime, proc.returncode, out[0].decode(
        "latin-1"), err[0].decode("latin-1")


def show(case, wall, cpu, status, note=""):
    print(f"{case:28s} wall {wall:7.2f} s  CPU {cpu:7.2f} s  exit {status:4d}  {note}")
    sys.stdout.flush()


def camctl(args):
    return os.path.join(args.bin, "tx-camctl")


def config_env(work, **values):
    config = os.path.join(work, "config")
    shutil.rmtree(config, ignore_errors=True)
    os.makedirs(os.path.join(config, "Quorvel"))
    general = {"Previous%20Application%20Shutdown%20Status": "1", **values.get("general", {})}
    text = "[General]\n" + "".join(f"{k}={v}\n" for k, v in general.items())
    if "com1" in values:
        text += "\n[SerialDevices]\nCOM1=" + values["com1"] + "\n"
    with open(os.path.join(config, "Quorvel", "TX-7340 Camera Control Tool.conf"), "w") as f:
        f.write(text)
    return dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="offscreen")


def saved_value(env, key):
    path = os.path.join(env["XDG_CONFIG_HOME"], "Quorvel", "TX-7340 Camera Control Tool.conf")
    with open(path) as f:
        for line in f:
            if line.startswith(key + "="):
                return line.strip().split("=", 1)[1]
    return None


def first_line(text):
    return text.strip().splitlines()[-1] if text.strip() else ""


def against(args, work, sim_args, camctl_args, limit=30):
    """tx-camctl against a camera with `sim_args`: run()'s results and the camera."""
    cam = Camera(args, work, *sim_args)
    results = run([camctl(args), "--device", cam.device, *camctl_args], limit, config_env(work))
    cam.stop()
    return (*results, cam)


def case_hangup_dump(args, work):
    wall, cpu, status, out, err, _ = against(args, work, ["--baud", "9600", "--fault", "hangup=1000"],
                                             ["--baud", "9600", "dump"], 600)
    show("camctl dump, camera gone", wall, cpu, status,
         f"{len(out.splitlines())} rows printed; {first_line(err)!r}")


def case_drip(args, work):
    wall, cpu, status, out, err, _ = against(args, work, ["--fault", "drip=5"], ["query", "PE"])
    show("camctl query, dripping", wall, cpu, status, f"deadline 2.5 s; {first_line(err)!r}")


class StrayLineProxy:
    """Stands between a tool and the simulated camera and slips one line of its own onto the
    line after the camera's `after`-th reply, as a camera that speaks unasked would."""

    def __init__(self, device, after, text=b"HELLO\r\n"):
        self.master, slave = pty.openpty()
        tty.setraw(slave)
        self.device = os.ttyname(slave)
        self.slave = slave
        self.camera = os.open(device, os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.camera)
        self.after, self.text, self.stop = after, text, False
        self.thread = threading.Thread(target=self.run)
        self.thread.start()

    def run(self):
        replies = 0
        while not self.stop:
            ready, _, _ = select.select([self.master, self.camera], [], [], 0.1)
            if self.master in ready:
                try:
                    os.write(self.camera, os.read(self.master, 4096))
                except OSError:
                    pass
            if self.camera in ready:
                data = os.read(self.camera, 4096)
                os.write(self.master, data)
                before = replies
                replies += data.count(b"\n")
                if before < self.after <= replies:
                    os.write(self.master, self.text)

    def close(self):
        self.stop = True
        self.thread.join()
        for fd in (self.master, self.slave, self.camera):
            os.close(fd)


def case_stray(args, work):
    cam = Camera(args, work, "--baud", "115200")
    proxy = StrayLineProxy(cam.device, after=3)
    wall, cpu, status, out, err = run(
        [camctl(args), "--device", proxy.device, "--baud", "115200", "dump"], 600,
        config_env(work))
    proxy.close()
    cam.stop()
    errors = sum(1 for line in err.splitlines() if " for " in line)
    show("camctl dump, one stray line", wall, cpu, status,
         f"{len(out.splitlines())} rows printed, {errors} replies refused")


def case_linebreak(args, work):
    wall, cpu, status, out, err, cam = against(args, work, [], ["write", "UD", "abc\r\nCRS00=1"])
    reset = any(line == "RX CRS00=1" for line in cam.lines())
    show("camctl write with CR LF", wall, cpu, status,
         f"camera reset: {'yes' if reset else 'no'}; {first_line(err)!r}")


def case_saved_port(args, work):
    env = config_env(work, general={"Com%20Port%20No": "2147483647"})
    wall, cpu, status, out, err = run([camctl(args), "--timeout", "100", "identify"], 30, env)
    note = "overflow reported by UBSan" if "runtime error" in err else first_line(err)
    show("camctl, saved port 2147483647", wall, cpu, status, repr(note))


def case_timeout_text(args, work):
    wall, cpu, status, out, err, _ = against(args, work, ["--fault", "no-answer"],
                                             ["--timeout", "500", "query", "PE"])
    show("camctl query, no answer", wall, cpu, status, repr(first_line(err)))


def case_empty_device(args, work):
    wall, cpu, status, out, err = run([camctl(args), "--timeout", "100", "--device", "",
                                       "identify"], 30, config_env(work))
    show("camctl --device \"\"", wall, cpu, status, repr(first_line(err)))


def case_raw_control(args, work):
    wall, cpu, status, out, err, _ = against(args, work, ["--fault", "unsolicited=A\x07B\tC"],
                                             ["raw", "PE?"])
    show("camctl raw, control bytes", wall, cpu, status, f"printed {out.strip()!r}")


def case_dump_stream(args, work):
    cam = Camera(args, work, "--baud", "9600")
    start = time.monotonic()
    proc = subprocess.Popen([camctl(args), "--device", cam.device, "--baud", "9600", "dump"],
                            stdout=subprocess.PIPE, env=config_env(work))
    proc.stdout.readline()
    first = time.monotonic() - start
    proc.stdout.read()
    proc.wait()
    wall = time.monotonic() - start
    cam.stop()
    show("camctl dump to a pipe", wall, 0.0, proc.returncode, f"first line after {first:.2f} s")


def case_library(args, work):
    env = config_env(work)
    env["CLSERIALPATH"] = os.path.join(work, "no-such-folder")
    env.pop("LD_LIBRARY_PATH", None)
    wall, cpu, status, out, err = run([camctl(args), "--mode", "3", "identify"], 30, env)
    show("camctl, library missing", wall, cpu, status, repr(first_line(err)))


def tool(args):
    return os.path.join(args.bin, "tx-control-tool")


def cpu_of(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1])
    return 0


def watch_tool(proc, seconds):
    """CPU seconds spent by the tool over the next `seconds`, or None when it ended."""
    start = cpu_of(proc.pid)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            return None
        time.sleep(0.1)
    return cpu_of(proc.pid) - start


def end(proc):
    if proc.poll() is None:
        proc.kill()
    proc.wait()


def case_tool_overlong(args, work):
    cam = Camera(args, work, "--fault", "overlong")
    start = time.monotonic()
    proc = subprocess.Popen([tool(args)], env=config_env(work, com1=cam.device),
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    used = watch_tool(proc, 15)
    wall = time.monotonic() - start
    if used is None:
        err = proc.stderr.read().decode("latin-1")
        what = "AddressSanitizer" if "AddressSanitizer" in err else first_line(err)
        show("tool, overlong line", wall, 0.0, proc.returncode, f"ended: {what}")
    else:
        end(proc)
        show("tool, overlong line", wall, used, 0, "still running after 15 s, box up")
    cam.stop()


def case_tool_hangup(args, work):
    cam = Camera(args, work, "--baud", "9600", "--fault", "hangup=1000")
    start = time.monotonic()
    proc = subprocess.Popen([tool(args)], env=config_env(work, com1=cam.device),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    used = watch_tool(proc, 10)
    wall = time.monotonic() - start
    end(proc)
    cam.stop()
    show("tool, camera gone at start", wall, used or 0.0, 0,
         f"CPU over the 10 s after the hang-up: {100 * (used or 0) / 10:.0f} %")


def case_tool_flood(args, work):
    # Silent at first, so that the tool starts without a camera and idles; then lines without end.
    master, slave = pty.openpty()
    tty.setraw(slave)
    device = os.ttyname(slave)
    line = b"UNSOLICITED=" + b"x" * 50 + b"\r\n"
    stop = threading.Event()

    def flood():
        stop.wait(3)
        while not stop.is_set():
            try:
                os.write(master, line * 64)
            except BlockingIOError:
                time.sleep(0.001)
            except OSError:
                return
    os.set_blocking(master, False)
    feeder = threading.Thread(target=flood)
    feeder.start()
    start = time.monotonic()
    proc = subprocess.Popen([tool(args)], env=config_env(work, com1=device),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(8)
    first = rss_kb(proc.pid)
    used = watch_tool(proc, 30)
    last = rss_kb(proc.pid) if proc.poll() is None else 0
    wall = time.monotonic() - start
    end(proc)
    stop.set()
    feeder.join()
    os.close(master)
    os.close(slave)
    show("tool, endless stream of lines", wall, used or 0.0, 0,
         f"RSS {first // 1024} MB 5 s into the stream, {last // 1024} MB 30 s later")


def case_tool_sigterm(args, work):
    cam = Camera(args, work, "--baud", "115200")
    env = config_env(work, com1=cam.device)
    start = time.monotonic()
    proc = subprocess.Popen([tool(args)], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    # Start-up is over once the line has been quiet for a while.
    size, quiet = -1, time.monotonic()
    while time.monotonic() - quiet < 2:
        now = os.path.getsize(cam.log) if os.path.exists(cam.log) else 0
        if now != size:
            size, quiet = now, time.monotonic()
        time.sleep(0.05)
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    wall = time.monotonic() - start
    cam.stop()
    show("tool, SIGTERM", wall, 0.0, proc.returncode,
         f"clean-shutdown marker {saved_value(env, 'Previous%20Application%20Shutdown%20Status')}")


# --- The link under a user's hands: a device that leaves, one owner per port, nothing of ours
# on the wire. ---

def tool_proc(args, env):
    return subprocess.Popen([tool(args)], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def wait_quiet(log, quiet_s=2.0, limit=60.0):
    """Waits until `log` has not grown for `quiet_s` (or `limit` has passed): seconds waited."""
    start = time.monotonic()
    size, quiet = -1, time.monotonic()
    while time.monotonic() - quiet < quiet_s and time.monotonic() - start < limit:
        now = os.path.getsize(log) if os.path.exists(log) else 0
        if now != size:
            size, quiet = now, time.monotonic()
        time.sleep(0.05)
    return time.monotonic() - start


def wait_for(predicate, limit):
    """Seconds until `predicate` holds, or None after `limit`."""
    start = time.monotonic()
    while time.monotonic() - start < limit:
        if predicate():
            return time.monotonic() - start
        time.sleep(0.02)
    return None


def open_ttys(pid):
    fds = []
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("/dev/pts") or target.startswith("/dev/tty"):
            fds.append(target)
    return fds


def seconds(value):
    return "never" if value is None else f"{value:.2f} s"


def case_tool_unplug(args, work):
    link = os.path.join(work, "cam")
    cam = simcamera.Camera(args.build, work, "first", "--link", link, "--baud", "115200")
    env = config_env(work, com1=link, general={"Baudrate": "115200"})
    proc = tool_proc(args, env)
    wait_quiet(cam.log)
    cam.stop()
    time.sleep(1.5)
    kept = [fd for fd in open_ttys(proc.pid) if "(deleted)" in fd]
    back = simcamera.Camera(args.build, work, "back", "--link", link, "--baud", "115200")
    reopened = wait_for(lambda: "RX MD?" in back.lines(), 10)
    if reopened is not None:
        wait_quiet(back.log)
    queries = sum(1 for line in back.lines() if line.startswith("RX "))
    end(proc)
    back.stop()
    show("tool, camera stopped and back", 0.0, 0.0, 0,
         f"deleted pty kept 1.5 s after: {'yes' if kept else 'no'}; camera back: first query "
         f"after {seconds(reopened)}, {queries} lines received")


def case_tool_path_gone(args, work):
    # The tty reports nothing: the pseudo-terminal stays, only the path to it goes away.
    master, slave = pty.openpty()
    tty.setraw(slave)
    link = os.path.join(work, "adapter")
    if os.path.lexists(link):
        os.unlink(link)
    os.symlink(os.ttyname(slave), link)
    env = config_env(work, com1=link, general={"Baudrate": "115200"})
    proc = tool_proc(args, env)
    time.sleep(4)  # start-up without an answer
    os.unlink(link)
    time.sleep(1.5)
    cam = simcamera.Camera(args.build, work, "replug", "--link", link, "--baud", "115200")
    reopened = wait_for(lambda: "RX MD?" in cam.lines(), 10)
    end(proc)
    cam.stop()
    os.close(master)
    os.close(slave)
    show("tool, device path removed", 0.0, 0.0, 0,
         f"device at the path again: first query after {seconds(reopened)}")


def case_midreply_hangup(args, work):
    master, slave = pty.openpty()
    tty.setraw(slave)
    device = os.ttyname(slave)
    start = time.monotonic()
    proc = subprocess.Popen([camctl(args), "--device", device, "query", "MD"],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=config_env(work))
    got = b""
    while not got.endswith(b"\n"):
        ready, _, _ = select.select([master], [], [], 5)
        if not ready:
            break
        got += os.read(master, 100)
    os.write(master, b"MD=TX-73")
    time.sleep(0.05)
    os.close(master)
    os.close(slave)
    out, err = proc.communicate()
    wall = time.monotonic() - start
    show("camctl query, hang-up mid-reply", wall, 0.0, proc.returncode,
         repr(first_line(err.decode("latin-1"))))


def case_two_clients(args, work):
    cam = Camera(args, work, "--baud", "115200")
    env = config_env(work)
    cmd = [camctl(args), "--device", cam.device, "--baud", "115200", "dump"]
    results = [None, None]

    def one(i):
        results[i] = run(cmd, 600, env)
    threads = [threading.Thread(target=one, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    cam.stop()
    for i, (wall, cpu, status, out, err) in enumerate(results):
        show(f"camctl dump, two at once ({i + 1})", wall, cpu, status,
             f"{len(out.splitlines())} rows; {first_line(err)!r}")


def case_killed_holder(args, work):
    cam = Camera(args, work, "--baud", "9600")
    env = config_env(work)
    holder = subprocess.Popen([camctl(args), "--device", cam.device, "--baud", "9600", "dump"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    wait_for(lambda: len(cam.lines()) > 4, 10)
    holder.kill()
    holder.wait()
    wall, cpu, status, out, err = run([camctl(args), "--device", cam.device, "--baud", "9600",
                                       "identify"], 30, env)
    cam.stop()
    show("camctl after a killed holder", wall, cpu, status, repr(out.strip() or first_line(err)))


TIOCGEXCL = 0x80045440


def line_state(device):
    """The line's speed and whether it is held for exclusive use, read through a fresh descriptor
    (root is let in even when it is)."""
    import fcntl
    import struct
    import termios
    fd = os.open(device, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
    try:
        speed = termios.tcgetattr(fd)[4]
        buf = fcntl.ioctl(fd, TIOCGEXCL, struct.pack("i", 0))
        exclusive = struct.unpack("i", buf)[0] != 0
    finally:
        os.close(fd)
    rates = {getattr(termios, f"B{r}"): r for r in (9600, 19200, 38400, 57600, 115200)}
    return rates.get(speed, speed), exclusive


def other_user_opens(device):
    probe = subprocess.run(["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                            sys.executable, "-c",
                            f"import os; os.close(os.open({device!r}, os.O_RDWR | os.O_NOCTTY))"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return "yes" if probe.returncode == 0 else "refused"


def case_tool_and_client(args, work):
    cam = Camera(args, work, "--baud", "115200")
    os.chmod(cam.device, 0o666)
    env = config_env(work, com1=cam.device, general={"Baudrate": "115200"})
    proc = tool_proc(args, env)
    wait_quiet(cam.log)
    before = line_state(cam.device)
    wall, cpu, status, out, err = run([camctl(args), "--device", cam.device, "--baud", "9600",
                                       "query", "PE"], 30, config_env(work))
    show("camctl beside the window tool", wall, cpu, status, repr(first_line(err) or out.strip()))
    after = line_state(cam.device)
    show("  the tool's line afterwards", 0.0, 0.0, 0,
         f"speed {before[0]} -> {after[0]}, exclusive {before[1]} -> {after[1]}, "
         f"another user opens it: {other_user_opens(cam.device)}")
    end(proc)
    cam.stop()


def case_silent_row20(args, work):
    # The camera answers the model query and 20 rows of the read, then falls silent.
    # Runs that go on are stopped at 40 s (exit -9): each further row would wait 2.5 s.
    for verb in (["dump"], ["save-all", os.path.join(work, "all.cam")]):
        wall, cpu, status, out, err, cam = against(
            args, work, ["--baud", "115200", "--fault", "silent-after=21"],
            ["--baud", "115200", *verb], 40)
        queries = sum(1 for line in cam.lines() if line.startswith("RX "))
        show(f"camctl {verb[0]}, silent at row 20", wall, cpu, status,
             f"{queries} queries sent; {first_line(err)!r}")
    cam = Camera(args, work, "--baud", "115200", "--fault", "silent-after=21")
    env = config_env(work, com1=cam.device, general={"Baudrate": "115200"})
    start = time.monotonic()
    proc = tool_proc(args, env)
    wait_quiet(cam.log, quiet_s=3.0, limit=60)
    wall = time.monotonic() - start
    queries = sum(1 for line in cam.lines() if line.startswith("RX "))
    alive = proc.poll() is None
    end(proc)
    cam.stop()
    show("tool start-up, silent at 20", wall, 0.0, 0,
         f"{queries} queries sent before 3 s of quiet (or 60 s); running: {alive}")


def case_closed_std(args, work):
    # With standard error closed, the messages of a camera whose replies are garbled.
    for name, fd, faults in (("stdout", 1, []), ("stderr", 2, ["--fault", "garble"])):
        cam = Camera(args, work, "--baud", "115200", *faults)
        start = time.monotonic()
        proc = subprocess.Popen([camctl(args), "--device", cam.device, "--baud", "115200",
                                 "dump"], env=config_env(work), preexec_fn=lambda: os.close(fd),
                                stdout=None if fd == 1 else subprocess.DEVNULL,
                                stderr=None if fd == 2 else subprocess.DEVNULL)
        proc.wait(600)
        wall = time.monotonic() - start
        received = [line[3:] for line in cam.lines() if line.startswith("RX ")]
        cam.stop()
        others = [line for line in received if not re.fullmatch(r"[A-Z0-9]+\?", line)]
        show(f"camctl dump, {name} closed", wall, 0.0, proc.returncode,
             f"{len(received)} lines to the camera, {len(others)} not queries"
             f"{': ' + repr(others[0]) if others else ''}")


def case_raw_overlong(args, work):
    wall, cpu, status, out, err, _ = against(args, work, ["--fault", "overlong"], ["raw", "PE?"])
    show("camctl raw, overlong reply", wall, cpu, status,
         f"printed {out.strip()[:30]!r}; {first_line(err)!r}")


def settings_path(env):
    return os.path.join(env["XDG_CONFIG_HOME"], "Quorvel", "TX-7340 Camera Control Tool.conf")


def case_settings_writes(args, work):
    cam = Camera(args, work, "--baud", "115200")
    env = config_env(work, com1=cam.device, general={"Baudrate": "115200"})
    trace = os.path.join(work, "strace")
    proc = subprocess.Popen(["strace", "-f", "-qq", "-e", "trace=rename,renameat,renameat2",
                             "-o", trace, tool(args)], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    wait_quiet(cam.log)

    def renames():
        with open(trace) as f:
            return sum(1 for line in f if ".conf" in line and "rename" in line)
    at_start = renames()
    # The signal goes to the tool, which runs as strace's child.
    with open(f"/proc/{proc.pid}/task/{proc.pid}/children") as f:
        os.kill(int(f.read().split()[0]), signal.SIGTERM)
    proc.wait(120)
    at_exit = renames() - at_start
    # A large settings file: many keys of another program's group.
    with open(settings_path(env), "a") as f:
        f.write("\n[Large]\n" + "".join(f"key{i}=value number {i}\n" for i in range(60000)))
    size = os.path.getsize(settings_path(env)) // 1024
    proc = tool_proc(args, env)
    wait_quiet(cam.log)
    start = time.monotonic()
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(120)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    wall = time.monotonic() - start
    cam.stop()
    show("tool, saved settings", wall, 0.0, proc.returncode,
         f"renames: {at_start} at start, {at_exit} at exit; SIGTERM to exit with a "
         f"{size} kB file: {wall:.2f} s")


CASES = {
    "hangup-dump": case_hangup_dump,
    "drip": case_drip,
    "stray": case_stray,
    "linebreak": case_linebreak,
    "saved-port": case_saved_port,
    "timeout-text": case_timeout_text,
    "empty-device": case_empty_device,
    "raw-control": case_raw_control,
    "dump-stream": case_dump_stream,
    "library": case_library,
    "tool-overlong": case_tool_overlong,
    "tool-hangup": case_tool_hangup,
    "tool-flood": case_tool_flood,
    "tool-sigterm": case_tool_sigterm,
    "tool-unplug": case_tool_unplug,
    "tool-path-gone": case_tool_path_gone,
    "midreply-hangup": case_midreply_hangup,
    "two-clients": case_two_clients,
    "killed-holder": case_killed_holder,
    "tool-and-client": case_tool_and_client,
    "silent-row20": case_silent_row20,
    "closed-std": case_closed_std,
    "raw-overlong": case_raw_overlong,
    "settings-writes": case_settings_writes,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--bin", default=None, help="folder of tx-camctl and tx-control-tool")
    parser.add_argument("cases", nargs="*", default=list(CASES))
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.bin = os.path.abspath(args.bin or os.path.join(args.build, "bin"))
    work = tempfile.mkdtemp(prefix="tx-drill-")
    try:
        for name in args.cases:
            CASES[name](args, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
