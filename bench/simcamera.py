"""The simulated camera as the benchmarks start it: one tx-camsim on a fresh pseudo-terminal
with a fresh traffic log."""

import os
import subprocess
import time

MODEL = "TX-7340C-NRLX"


def log_lines(path):
    try:
        with open(path, encoding="latin-1") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return []


class Camera:
    def __init__(self, build, work, name, *sim_args):
        self.log = os.path.join(work, name + ".log")
        out = os.path.join(work, name + ".out")
        for path in (self.log, out):
            if os.path.exists(path):
                os.unlink(path)
        with open(out, "w") as stdout:
            self.proc = subprocess.Popen(
                [os.path.join(build, "bin", "tx-camsim"), "--model", MODEL, "--log", self.log,
                 *sim_args], stdout=stdout, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.getsize(out) > 0:
                break
            time.sleep(0.05)
        with open(out) as f:
            self.device = f.readline().strip()

    def lines(self):
        return log_lines(self.log)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
        self.proc.wait()
