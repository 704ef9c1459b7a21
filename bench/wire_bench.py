#!/usr/bin/env python3
"""How close the tools come to the wire.

Each case runs a tool against the simulated camera served on a pseudo-terminal paced at the given
rates, several times, and prints the wall time against the wire time of the bytes exchanged
(10 bits a byte, each logged line plus its CR LF). Beside it, in the same run, a plain Python
client does the same work: it replays the very lines the tool sent, one exchange after the other,
over the same kind of line. So a busy machine shows in both columns alike.

Cases:
  dump     tx-camctl dump, from process start to its exit
  startup  the window tool (offscreen), from process start to the last line of its start-up
           sequence on the wire
  idle     the window tool after start-up: wake-ups (context switches of all its threads) and
           CPU time per second
  idle-cl  the same, with the tool on the substitute ver.1.1 Camera Link library (in process,
           no line rate): a library's bytes come only by reading, so the tool looks for them
  files    the long transfers through tx-camctl, which runs the window tool's file code:
           save-all, apply, seq-save, seq-load, lut-save ALL and lut-load ALL (long at 9600:
           the sequence save alone is some 30 s of wire a run)

usage: bench/wire_bench.py [--build DIR] [--runs N] [--bauds 115200,9600] [case...]
(default cases: dump startup idle idle-cl; files only when asked for)
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import termios
import time
import tty

from simcamera import log_lines
import simcamera
# The start-up sequence is over once the line has been quiet this long.
QUIET_S = 3.0


def wire_seconds(lines, baud, sent_eol="\r\n"):
    """Lines as the traffic log holds them ("RX " what the camera received, "TX " what it sent);
    the camera ends its lines with CR LF, the tool's end with `sent_eol`."""
    return sum(len(line) - 3 + (len(sent_eol) if line.startswith("RX ") else 2)
               for line in lines) * 10 / baud


def Camera(build, work, baud, name):
    return simcamera.Camera(build, work, name, "--baud", str(baud))


def wait_for_lines(path, count, limit_s):
    """Polls the traffic log until it holds `count` lines; the time it did, or None."""
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        with open(path, "rb") as f:
            if f.read().count(b"\n") >= count:
                return time.monotonic()
        time.sleep(0.001)
    return None


def wait_for_quiet(path, limit_s):
    """Waits until the log has not grown for QUIET_S; returns its lines."""
    last_size, last_change = -1, time.monotonic()
    deadline = time.monotonic() + limit_s
    while time.monotonic() < deadline:
        size = os.path.getsize(path) if os.path.exists(path) else 0
        if size != last_size:
            last_size, last_change = size, time.monotonic()
        elif time.monotonic() - last_change >= QUIET_S:
            break
        time.sleep(0.05)
    return log_lines(path)


PY_CLIENT = r"""
import os, select, sys, termios, tty
device, baud, script, eol = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
speed = getattr(termios, "B%d" % baud)
fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
tty.setraw(fd)
attrs = termios.tcgetattr(fd)
attrs[4] = attrs[5] = speed
termios.tcsetattr(fd, termios.TCSANOW, attrs)
for line in open(script, encoding="latin-1").read().splitlines():
    os.write(fd, (line + eol).encode("latin-1"))
    got = b""
    while not got.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], 3.0)
        if not ready:
            sys.exit("no answer to " + line)
        got += os.read(fd, 256)
os.close(fd)
"""


def python_client(work, camera, baud, sent_lines, sent_eol="\r\n"):
    script = os.path.join(work, "replay.txt")
    with open(script, "w", encoding="latin-1") as f:
        f.write("\n".join(sent_lines) + "\n")
    client = os.path.join(work, "client.py")
    with open(client, "w") as f:
        f.write(PY_CLIENT)
    return [sys.executable, client, camera.device, str(baud), script, sent_eol]


def tool_settings(work, device, baud):
    config = os.path.join(work, "config")
    shutil.rmtree(config, ignore_errors=True)
    os.makedirs(os.path.join(config, "Quorvel"))
    with open(os.path.join(config, "Quorvel", "TX-7340 Camera Control Tool.conf"), "w") as f:
        f.write("[General]\nCommunication%20Mode=0\nCom%20Port%20No=0\n"
                "Baudrate={}\nPrevious%20Application%20Shutdown%20Status=1\n\n"
                "[SerialDevices]\nCOM1={}\n".format(baud, device))
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="offscreen")
    return env


def start_tool(build, work, camera, baud):
    env = tool_settings(work, camera.device, baud)
    return subprocess.Popen([os.path.join(build, "bin", "tx-control-tool")], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end_tool(proc):
    proc.send_signal(signal.SIGKILL)
    proc.wait()


def summary(values):
    return min(values), statistics.median(values)


def report(case, baud, tool, python, wire):
    tmin, tmed = summary(tool)
    pmin, pmed = summary(python)
    print(f"{case:8s} {baud:6d} bit/s  wire {wire:6.3f} s   "
          f"tool min {tmin:6.3f} s ({tmin / wire:5.2f}x) median {tmed:6.3f} s ({tmed / wire:5.2f}x)   "
          f"python min {pmin:6.3f} s ({pmin / wire:5.2f}x) median {pmed:6.3f} s ({pmed / wire:5.2f}x)")
    sys.stdout.flush()


def sent(lines):
    return [line[3:] for line in lines if line.startswith("RX ")]


def bench_camctl(build, work, baud, runs, case, command, sent_eol="\r\n"):
    """tx-camctl COMMAND from start to exit against a fresh camera, beside the Python client
    replaying the lines that run sent, each ended by `sent_eol` as the tool ends them. Returns
    False when the command failed."""
    tool, python, wire = [], [], 0.0
    reference = None
    for _ in range(runs):
        camera = Camera(build, work, baud, case)
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"))
        start = time.monotonic()
        done = subprocess.run([os.path.join(build, "bin", "tx-camctl"), "--device",
                               camera.device, "--baud", str(baud), *command], env=env,
                              stdout=subprocess.DEVNULL, check=False)
        tool.append(time.monotonic() - start)
        camera.stop()
        if done.returncode != 0:
            print(f"{case}: tx-camctl {' '.join(command)} ended with status {done.returncode}")
            return False
        lines = log_lines(camera.log)
        wire = wire_seconds(lines, baud, sent_eol)
        reference = reference or sent(lines)

        camera = Camera(build, work, baud, case + "-py")
        start = time.monotonic()
        subprocess.run(python_client(work, camera, baud, reference, sent_eol), check=True)
        python.append(time.monotonic() - start)
        camera.stop()
    report(case, baud, tool, python, wire)
    return True


def bench_dump(build, work, baud, runs):
    bench_camctl(build, work, baud, runs, "dump", ["dump"])


def bench_files(build, work, baud, runs):
    # Each save makes the file its load sends back; the window tool runs the same file code.
    settings = os.path.join(work, "all.cam")
    sequence = os.path.join(work, "seq.cam")
    lut = os.path.join(work, "lut.csv")
    # A sequence file's lines go out as they stand in the file, ended by its line feed alone.
    transfers = [
        ("save-all", ["save-all", settings], "\r\n"),
        ("apply", ["apply", settings], "\r\n"),
        ("seq-save", ["seq-save", sequence], "\r\n"),
        ("seq-load", ["seq-load", sequence], "\n"),
        ("lut-save", ["lut-save", "ALL", lut], "\r\n"),
        ("lut-load", ["lut-load", "ALL", lut], "\r\n"),
    ]
    for case, command, sent_eol in transfers:
        if not bench_camctl(build, work, baud, runs, case, command, sent_eol):
            return


def bench_startup(build, work, baud, runs, idle_s=None):
    # A first run learns the start-up sequence: everything up to the first quiet moment.
    camera = Camera(build, work, baud, "learn")
    proc = start_tool(build, work, camera, baud)
    lines = wait_for_quiet(camera.log, 600)
    end_tool(proc)
    camera.stop()
    count = len(lines)
    wire = wire_seconds(lines, baud)
    reference = sent(lines)

    tool, python, wakeups, cpu = [], [], [], []
    for _ in range(runs):
        camera = Camera(build, work, baud, "startup")
        start = time.monotonic()
        proc = start_tool(build, work, camera, baud)
        done = wait_for_lines(camera.log, count, 600)
        if done is None:
            end_tool(proc)
            camera.stop()
            sys.exit(f"startup at {baud}: the tool did not finish its start-up")
        tool.append(done - start)
        if idle_s:
            time.sleep(2.0)
            w, c = idle_sample(proc.pid, idle_s)
            wakeups.append(w)
            cpu.append(c)
        end_tool(proc)
        camera.stop()

        camera = Camera(build, work, baud, "startup-py")
        start = time.monotonic()
        py = subprocess.Popen(python_client(work, camera, baud, reference))
        done = wait_for_lines(camera.log, count, 600)
        py.wait()
        python.append(done - start)
        camera.stop()
    report("startup", baud, tool, python, wire)
    if idle_s:
        wmin, wmed = summary(wakeups)
        cmin, cmed = summary(cpu)
        print(f"idle     {baud:6d} bit/s  wake-ups/s min {wmin:6.1f} median {wmed:6.1f}   "
              f"CPU min {cmin:5.2f} % median {cmed:5.2f} %")


def bench_idle_library(build, work, runs, idle_s):
    config = os.path.join(work, "config-cl")
    lib = os.path.join(build, "lib")
    log = os.path.join(work, "cl.log")
    env = dict(os.environ, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="offscreen",
               CLSERIALPATH=lib, TXCAMSIM_LOG=log,
               LD_LIBRARY_PATH=lib + os.pathsep + os.environ.get("LD_LIBRARY_PATH", ""))
    wakeups, cpu = [], []
    for _ in range(runs):
        # Written afresh each run: a killed tool leaves the mark of an unclean end, after which
        # the next start goes to the COM port instead of the library.
        shutil.rmtree(config, ignore_errors=True)
        os.makedirs(os.path.join(config, "Quorvel"))
        with open(os.path.join(config, "Quorvel", "TX-7340 Camera Control Tool.conf"), "w") as f:
            f.write("[General]\nCommunication%20Mode=3\nCameralink%20Ver11%20Dll%20Index=0\n"
                    "Baudrate=115200\nPrevious%20Application%20Shutdown%20Status=1\n")
        if os.path.exists(log):
            os.remove(log)
        proc = subprocess.Popen([os.path.join(build, "bin", "tx-control-tool")], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_quiet(log, 600)
        time.sleep(2.0)
        if proc.poll() is not None:
            sys.exit(f"idle-cl: the tool ended at start-up (status {proc.returncode})")
        w, c = idle_sample(proc.pid, idle_s)
        wakeups.append(w)
        cpu.append(c)
        end_tool(proc)
    wmin, wmed = summary(wakeups)
    cmin, cmed = summary(cpu)
    print(f"idle-cl  library     wake-ups/s min {wmin:6.1f} median {wmed:6.1f}   "
          f"CPU min {cmin:5.2f} % median {cmed:5.2f} %")


def switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_sample(pid, seconds):
    s0, c0, t0 = switches(pid), cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    s1, c1, t1 = switches(pid), cpu_seconds(pid), time.monotonic()
    return (s1 - s0) / (t1 - t0), 100 * (c1 - c0) / (t1 - t0)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--bauds", default="115200,9600")
    parser.add_argument("--idle-seconds", type=float, default=5.0)
    parser.add_argument("cases", nargs="*", default=["dump", "startup", "idle", "idle-cl"])
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    bauds = [int(b) for b in args.bauds.split(",")]
    work = tempfile.mkdtemp(prefix="tx-bench-")
    try:
        for baud in bauds:
            if "dump" in args.cases:
                bench_dump(build, work, baud, args.runs)
            if "files" in args.cases:
                bench_files(build, work, baud, args.runs)
            if "startup" in args.cases or "idle" in args.cases:
                idle = args.idle_seconds if "idle" in args.cases else None
                bench_startup(build, work, baud, args.runs, idle)
        if "idle-cl" in args.cases:
            bench_idle_library(build, work, args.runs, args.idle_seconds)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
