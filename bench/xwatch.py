# Shared by bench/startup and bench/peers: a private Xvfb, and a watcher that sees (through
# Xlib and the DAMAGE extension, loaded with ctypes, so python3 needs no extra modules) when
# a program's first top-level window is mapped, first drawn, and when its icon name first
# carries a time of day (hh:mm:ss).
import ctypes
import ctypes.util
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

_CreateNotify = 16
_MapNotify = 19
_PropertyNotify = 28
_SubstructureNotifyMask = 1 << 19
_PropertyChangeMask = 1 << 22
_XDamageReportNonEmpty = 3
_TIME_OF_DAY = re.compile(r"\d\d?:\d\d:\d\d")


class _Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


class _AnyFields(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class _CreateFields(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong),
                ("window", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("override_redirect", ctypes.c_int)]


class _PropertyFields(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class _DamageFields(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong),
                ("damage", ctypes.c_ulong)]


def _load(name, soname):
    path = ctypes.util.find_library(name) or soname
    return ctypes.CDLL(path)


_x11 = _load("X11", "libX11.so.6")
_xd = _load("Xdamage", "libXdamage.so.1")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XDefaultRootWindow.restype = ctypes.c_ulong
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Event)]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = ctypes.c_ulong
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
_x11.XQueryTree.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
    ctypes.POINTER(ctypes.c_uint)]
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x11.XSetErrorHandler.restype = ctypes.c_void_p
_xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_int)]
_xd.XDamageCreate.restype = ctypes.c_ulong
_xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
_xd.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]

# A window that vanishes between its event and our request must not end the watcher.
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)
_x11.XSetErrorHandler(_ignore_errors)


def _lost_server(display):
    # Xlib ends the process when this returns: say why, and end what was started first.
    os.write(2, b"bench: the connection to the X server was lost (Xvfb ended?)\n")
    stop_all()
    os._exit(3)


_IO_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)
_x11.XSetIOErrorHandler.argtypes = [_IO_ERROR_HANDLER]
_x11.XSetIOErrorHandler.restype = ctypes.c_void_p
_lost_server_handler = _IO_ERROR_HANDLER(_lost_server)
_x11.XSetIOErrorHandler(_lost_server_handler)


def now_ms():
    return time.monotonic_ns() / 1e6


class Xvfb:
    """A private X server on a free display number, away from the low numbers that other
    tools pick (:0, :99)."""

    def __init__(self, size="1280x1024x24", first=140, last=400):
        self.proc = None
        for number in range(first, last):
            if (os.path.exists(f"/tmp/.X{number}-lock")
                    or os.path.exists(f"/tmp/.X11-unix/X{number}")):
                continue
            proc = start([
                "Xvfb", f":{number}", "-screen", "0", size, "-nolisten", "tcp", "-noreset"])
            deadline = time.monotonic() + 15
            while proc.poll() is None and time.monotonic() < deadline:
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    break
                time.sleep(0.02)
            if proc.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{number}"):
                self.proc, self.display = proc, f":{number}"
                time.sleep(0.1)
                return
            stop_process(proc)  # another server took the number first, or it did not start
        raise RuntimeError("no Xvfb could be started")

    def stop(self):
        stop_process(self.proc)


# Every process the benchmarks start, so that whatever happens they are all ended.
started = []


def start(command, **kwargs):
    """Starts a process in a session of its own (so its helpers can be ended with it)."""
    kwargs.setdefault("stdout", subprocess.DEVNULL)
    kwargs.setdefault("stderr", subprocess.DEVNULL)
    proc = subprocess.Popen(command, start_new_session=True, **kwargs)
    started.append(proc)
    return proc


def stop_all():
    for proc in reversed(started):
        stop_process(proc)


def stop_process(proc, grace=3.0):
    """Ends a process started with start_new_session=True, and its whole group."""
    if proc is None or proc.poll() is not None:
        return
    for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, 5.0)):
        try:
            os.killpg(proc.pid, sig)
        except ProcessLookupError:
            return
        try:
            proc.wait(timeout=wait)
            return
        except subprocess.TimeoutExpired:
            continue


class Watcher:
    """Watches the X server for the first top-level window that is mapped (not a menu or a
    tooltip), then for its first drawing (DAMAGE on the window and its subwindows) and for
    its icon name (_NET_WM_ICON_NAME or WM_ICON_NAME) first holding a time of day. Times are
    in ms on time.monotonic's scale. Open it before starting the program."""

    def __init__(self, display):
        self.dpy = _x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        base, err = ctypes.c_int(), ctypes.c_int()
        if not _xd.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(err)):
            raise RuntimeError("the X server lacks the DAMAGE extension")
        self.damage_notify = base.value
        self.root = _x11.XDefaultRootWindow(self.dpy)
        self.icon_atoms = {_x11.XInternAtom(self.dpy, name, 0)
                           for name in (b"_NET_WM_ICON_NAME", b"WM_ICON_NAME")}
        self.wm_state = _x11.XInternAtom(self.dpy, b"WM_STATE", 0)
        self.name_atoms = [_x11.XInternAtom(self.dpy, b"_NET_WM_NAME", 0),
                           _x11.XInternAtom(self.dpy, b"WM_NAME", 0)]
        _x11.XSelectInput(self.dpy, self.root, _SubstructureNotifyMask)
        _x11.XSync(self.dpy, 0)
        self.damages = {}
        self.window = None
        self.client = None        # the program's own window: `window` or one inside it
        self.title = ""
        self.mapped = None        # the window mapped
        self.first_paint = None   # the first drawing into it after the map
        self.time_text = None     # its icon name first holds hh:mm:ss
        self.time_paint = None    # the first drawing at or after that
        self.icon_name = ""
        self.paints = []          # when each drawing after the map was reported (the first 1000)

    def close(self):
        if self.dpy:
            _x11.XCloseDisplay(self.dpy)
            self.dpy = None

    def _get_property(self, window, atom, length):
        """(type, format, bytes) of a window's property; type 0 when it has none."""
        actual_type, actual_format = ctypes.c_ulong(), ctypes.c_int()
        nitems, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _x11.XGetWindowProperty(self.dpy, window, atom, 0, length, 0, 0,
                                         ctypes.byref(actual_type), ctypes.byref(actual_format),
                                         ctypes.byref(nitems), ctypes.byref(after),
                                         ctypes.byref(data))
        if not data.value:
            return (actual_type.value if status == 0 else 0), 0, b""
        try:
            size = nitems.value if actual_format.value == 8 else 0
            return actual_type.value, actual_format.value, ctypes.string_at(data.value, size)
        finally:
            _x11.XFree(data)

    def _property(self, window, atom):
        _, format_, text = self._get_property(window, atom, 1024)
        return text.decode("utf-8", "replace") if format_ == 8 else ""

    def _children(self, window):
        children = ctypes.POINTER(ctypes.c_ulong)()
        root, parent, count = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_uint()
        if not (_x11.XQueryTree(self.dpy, window, ctypes.byref(root), ctypes.byref(parent),
                                ctypes.byref(children), ctypes.byref(count)) and children):
            return []
        kids = [children[i] for i in range(count.value)]
        _x11.XFree(children)
        return kids

    def _client_of(self, window):
        """The first window, breadth first from `window`, that carries WM_STATE (set by a
        window manager on the windows it manages) or a name of its own (frames have none);
        `window` itself when none does."""
        queue = [window]
        while queue:
            current = queue.pop(0)
            if any(self._has_property(current, atom) for atom in [self.wm_state] + self.name_atoms):
                return current
            queue.extend(self._children(current))
        return window

    def _has_property(self, window, atom):
        return self._get_property(window, atom, 1)[0] != 0

    def _track(self, window):
        if window in self.damages:
            return
        self.damages[window] = _xd.XDamageCreate(self.dpy, window, _XDamageReportNonEmpty)
        for kid in self._children(window):
            self._track(kid)

    def _check_icon_name(self, at):
        if self.time_text is not None:
            return
        for atom in self.icon_atoms:
            text = self._property(self.client, atom)
            if _TIME_OF_DAY.search(text):
                self.time_text = at
                self.icon_name = text
                return

    def _handle(self, event, at):
        if event.type == _CreateNotify:
            fields = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_CreateFields)).contents
            if self.window is None and not fields.override_redirect:
                _x11.XSelectInput(self.dpy, fields.window, _PropertyChangeMask)
        elif event.type == _MapNotify:
            fields = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_AnyFields)).contents
            if self.window is None and not fields.override_redirect:
                self.window = fields.window
                self.mapped = at
                self._track(self.window)
                # Under a window manager the window mapped on the root is its frame: the
                # program's own window, which holds the names, is inside it.
                self.client = self._client_of(self.window)
                _x11.XSelectInput(self.dpy, self.client, _PropertyChangeMask)
                for atom in self.name_atoms:
                    self.title = self._property(self.client, atom)
                    if self.title:
                        break
                self._check_icon_name(at)
        elif event.type == _PropertyNotify:
            fields = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_PropertyFields)).contents
            if fields.window == self.client and fields.atom in self.icon_atoms:
                self._check_icon_name(at)
        elif event.type == self.damage_notify:
            fields = ctypes.cast(ctypes.byref(event), ctypes.POINTER(_DamageFields)).contents
            _xd.XDamageSubtract(self.dpy, fields.damage, 0, 0)
            if self.window is None:
                return
            if self.first_paint is None:
                self.first_paint = at
            if len(self.paints) < 1000:
                self.paints.append(at)
            if self.time_text is not None and self.time_paint is None:
                self.time_paint = at

    def first_burst_end(self, quiet_ms):
        """The last drawing of the first burst after the map: the first whole frame, once
        `quiet_ms` passed without drawing (None while the burst may go on)."""
        return self.burst_end(self.first_paint, quiet_ms)

    def burst_end(self, since, quiet_ms):
        """The last drawing of the burst that begins with the first drawing at or after
        `since`, closed by `quiet_ms` without drawing (None while it may go on)."""
        if since is None:
            return None
        paints = [at for at in self.paints if at >= since]
        if not paints:
            return None
        end = paints[0]
        for at in paints[1:]:
            if at - end > quiet_ms:
                return end
            end = at
        return end if now_ms() - end > quiet_ms else None

    def wait(self, done, timeout_s, alive=lambda: True):
        """Handles events until done(self) is true, the time is up or alive() is false."""
        deadline = time.monotonic() + timeout_s
        fd = _x11.XConnectionNumber(self.dpy)
        event = _Event()
        while not done(self):
            while _x11.XPending(self.dpy):
                _x11.XNextEvent(self.dpy, ctypes.byref(event))
                self._handle(event, now_ms())
                if done(self):
                    return True
            _x11.XFlush(self.dpy)
            left = deadline - time.monotonic()
            if left <= 0 or not alive():
                return False
            select.select([fd], [], [], min(left, 0.05))
        return True


def read_proc_counts(pid):
    """CPU seconds of the process's threads (the scheduler's nanosecond count of each,
    /proc/PID/task/*/schedstat; the 10 ms ticks of utime+stime are too coarse for a program
    that idles) and their context switches, per thread id: {tid: (cpu_s, switches)}."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                cpu_s = int(f.read().split()[0]) / 1e9
            switches = 0
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
            counts[int(task)] = (cpu_s, switches)
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended meanwhile
    return counts


def counts_between(before, after):
    """CPU seconds and context switches between two read_proc_counts. A thread that ended
    meanwhile is left out (its figures are gone with it); one that began counts whole."""
    cpu = switches = 0
    for tid, (cpu1, switches1) in after.items():
        cpu0, switches0 = before.get(tid, (0.0, 0))
        cpu += cpu1 - cpu0
        switches += switches1 - switches0
    return cpu, switches


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def private_dirs():
    """A throw-away HOME / XDG tree, so no program reads or writes the user's settings."""
    base = tempfile.mkdtemp(prefix="meridane-bench-")
    dirs = {}
    for key, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                     ("XDG_DATA_HOME", "data"), ("XDG_RUNTIME_DIR", "runtime"), ("TMPDIR", "tmp")):
        dirs[key] = os.path.join(base, sub)
        os.makedirs(dirs[key], mode=0o700)
    return base, dirs


def remove_tree(path):
    shutil.rmtree(path, ignore_errors=True)


def meridane_command(binary):
    """Meridane never gets the right to set the clock: as root it is started through capsh."""
    if os.geteuid() == 0:
        return ["capsh", "--drop=cap_sys_time", "--", "-c", 'exec "$0" "$@"', binary]
    return [binary]


def default_binary(root):
    for build in ("build-bench", "build"):
        path = os.path.join(root, build, "meridane")
        if os.access(path, os.X_OK):
            return path
    return os.path.join(root, "build-bench", "meridane")
