"""The desktop's "not responding" probe, as a benchmark uses it: a small X client that sends
_NET_WM_PING to a top-level window at a fixed period and times each answer.

A Qt program answers a ping from its user-interface thread, when it next handles its window
events, by sending the message back to the root window; so the answer time of a ping is how long
that thread keeps the window waiting. A ping still unanswered when sampling ends counts with the
time it has waited so far.

Also finds a program's windows by process id and title, and drives it with real key presses
through xdotool.
"""

import importlib.util
import os
import select
import shutil
import subprocess
import sys
import time

# Debian's python3-xlib, also for a Python of another installation.
DEBIAN_PACKAGES = "/usr/lib/python3/dist-packages"


def have_xlib():
    if importlib.util.find_spec("Xlib") is None and os.path.isdir(DEBIAN_PACKAGES):
        sys.path.append(DEBIAN_PACKAGES)
    return importlib.util.find_spec("Xlib") is not None


def ensure_packages():
    """Xvfb, xdotool and python3-xlib from Debian; the benchmark installs what is missing."""
    missing = [pkg for tool, pkg in (("Xvfb", "xvfb"), ("xdotool", "xdotool"))
               if shutil.which(tool) is None]
    if not have_xlib():
        missing.append("python3-xlib")
    if missing:
        sudo = [] if os.geteuid() == 0 else ["sudo"]
        subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", *missing], check=True)
    if not have_xlib():
        sys.exit("python3-xlib is installed but its module is not found")
    global X, xdisplay, xevent
    from Xlib import X, display as xdisplay  # noqa: E402
    from Xlib.protocol import event as xevent  # noqa: E402


class VirtualDisplay:
    """An Xvfb server of its own on a free display number."""

    def __init__(self):
        for number in range(90, 130):
            if not os.path.exists(f"/tmp/.X11-unix/X{number}") and \
                    not os.path.exists(f"/tmp/.X{number}-lock"):
                break
        self.name = f":{number}"
        self.proc = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1600x1000x24",
                                      "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            if time.monotonic() > deadline or self.proc.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            time.sleep(0.05)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class Probe:
    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        # Qt sends its answer to the root window for the window manager, to the clients that
        # select the root's structure events or redirect its children; there is no window
        # manager here, so this client listens there itself.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.wm_protocols = self.display.intern_atom("WM_PROTOCOLS")
        self.ping = self.display.intern_atom("_NET_WM_PING")
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.display.sync()

    def windows(self, pid, title_prefix=""):
        """Mapped top-level windows of process `pid` whose title starts with `title_prefix`."""
        found = []
        for window in self.root.query_tree().children:
            try:
                prop = window.get_full_property(self.pid_atom, X.AnyPropertyType)
                if prop is None or int(prop.value[0]) != pid:
                    continue
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                name = window.get_wm_name() or ""
                if isinstance(name, bytes):
                    name = name.decode("latin-1")
                if name.startswith(title_prefix):
                    found.append((window.id, name))
            except Exception:  # a window that went away meanwhile
                continue
        return found

    def wait_window(self, pid, title_prefix, limit_s):
        deadline = time.monotonic() + limit_s
        while time.monotonic() < deadline:
            found = self.windows(pid, title_prefix)
            if found:
                return found[0][0]
            time.sleep(0.05)
        return None

    def sample(self, window_id, period_s, until, drain_s=0.2):
        """Pings `window_id` every `period_s` until `until()` is true (asked every few
        milliseconds, so that it may also watch the clock); returns the answer times in
        milliseconds, one per ping sent. Answers still on their way when `until()` turns true
        are waited for `drain_s` at most."""
        window = self.display.create_resource_object("window", window_id)
        sent, answered = {}, {}
        serial = 0
        next_send = time.monotonic()
        stop_at = None
        while stop_at is None or (time.monotonic() < stop_at and len(answered) < len(sent)):
            if stop_at is None and until():
                stop_at = time.monotonic() + drain_s
            now = time.monotonic()
            if stop_at is None and now >= next_send:
                serial += 1
                message = xevent.ClientMessage(
                    window=window, client_type=self.wm_protocols,
                    data=(32, [self.ping, serial, window_id, 0, 0]))
                window.send_event(message, event_mask=0)
                self.display.flush()
                sent[serial] = time.monotonic()
                next_send = max(next_send + period_s, now)
            if not self.display.pending_events():
                select.select([self.display.fileno()], [], [],
                              max(0.0, min(next_send - time.monotonic(), 0.005)))
            while self.display.pending_events():
                ev = self.display.next_event()
                if ev.type == X.ClientMessage and ev.client_type == self.wm_protocols:
                    fmt, data = ev.data
                    if data[0] == self.ping and data[1] in sent and data[1] not in answered:
                        answered[data[1]] = time.monotonic()
        end = time.monotonic()
        return [1000 * (answered.get(s, end) - t) for s, t in sent.items()]


def keys(display_name, window_id, *sequence, delay_ms=40, check=True):
    """Gives `window_id` the keyboard focus and types the xdotool key names in `sequence`, one
    group after the other. With `check` false a window that went away meanwhile is no error."""
    env = dict(os.environ, DISPLAY=display_name)
    focused = subprocess.run(["xdotool", "windowfocus", "--sync", str(window_id)], env=env,
                             stderr=subprocess.DEVNULL if not check else None, check=check)
    if focused.returncode != 0:
        return
    for group in sequence:
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *group.split()], env=env,
                       check=check)


def type_text(display_name, text):
    env = dict(os.environ, DISPLAY=display_name)
    subprocess.run(["xdotool", "type", "--delay", "5", text], env=env, check=True)
