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
