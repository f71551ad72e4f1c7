"""Drives Zorvi programs under Wine for the end-to-end tests.

A WineSession is the environment of one private Wine prefix and Xvfb display (scripts/wine-session).
A Player starts one program in that session through zorvi-driver.exe, a console helper that runs
beside it in Wine and reads its windows (see tests/e2e/driver/driver.cpp for its commands), and
works it with real keyboard and mouse input through xdotool.

Nothing here sleeps for a fixed time: every wait polls a condition until a deadline.

Keyboard input goes to the program's focused control once its window is active; click a control
(mouse_click) to put the focus there, as a player would. Typing accented letters: the session's
keyboard map (scripts/wine-session) carries the letters of TYPABLE_ACCENTS on spare keys, lower
case plain and capitals with Shift, so xdotool presses real keys for them and Wine gives the
program their code page 1252 characters. Any other non-ASCII character would make xdotool remap a
key for the moment of the press, which Wine follows one change late: the first such character is
lost and capitals come out in lower case. type_text therefore refuses them; use set_text.

Input is asynchronous: after typing, wait for its effect (wait_text). Keys with no visible effect
(Enter in an answer field) are checked by what follows them: press a key whose effect shows
afterwards and wait for that.
"""

from __future__ import annotations

import json
import os
import select
import shlex
import subprocess
import time
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable, Optional, TypeVar

# Generous: the first program of a run can take about 10 s to show while Wine starts its desktop,
# and a wait ends as soon as its condition holds.
DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05
IDOK = 1
SC_MINIMIZE = 0xF020
SC_MAXIMIZE = 0xF030
SC_RESTORE = 0xF120
WS_VSCROLL = 0x00200000

# The accented characters on the session's keyboard map: keep in step with loadKeymap in
# scripts/wine-session.
TYPABLE_ACCENTS = "éèêëàâäáçîïíìôöóòùûüúÿñæœß§€°«»ÉÈÊËÀÂÄÁÇÎÏÍÌÔÖÓÒÙÛÜÚŸÑÆŒ"

T = TypeVar("T")


def wait_until(condition: Callable[[], T], timeout: float = DEFAULT_TIMEOUT,
               what: str = "the condition") -> T:
    """Polls `condition` until it returns a true value, which is returned; TimeoutError after
    `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise TimeoutError(f"{what} did not happen within {timeout:g} s")
        time.sleep(POLL_INTERVAL)


def wine_path(path: os.PathLike | str) -> str:
    """The Windows name of a Unix path, through the prefix's Z: drive (the root directory)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


# ---------------------------------------------------------------------------------------------
# The session


@dataclass
class Screen:
    """One screenshot of the whole display, for reading colours; pixel(x, y) is (r, g, b)."""
    width: int
    height: int
    rgb: bytes

    def pixel(self, x: int, y: int) -> tuple[int, int, int]:
        at = (y * self.width + x) * 3
        return self.rgb[at], self.rgb[at + 1], self.rgb[at + 2]


def parse_ppm(data: bytes) -> Screen:
    """Reads the binary PPM that ImageMagick writes: "P6", size and 255 on lines of their own."""
    magic, size, maximum, pixels = data.split(b"\n", 3)
    width, height = (int(n) for n in size.split())
    if magic != b"P6" or maximum != b"255" or len(pixels) < width * height * 3:
        raise ValueError("not an 8-bit binary PPM")
    return Screen(width, height, pixels)


@dataclass
class WineSession:
    """The environment of a running Wine session; `owned` when this process started it."""
    env: dict[str, str]
    script: Optional[Path] = None
    owned: bool = False

    @staticmethod
    def parse_exports(text: str) -> dict[str, str]:
        """The variables of the `export A=… B=…` lines that scripts/wine-session start prints."""
        env: dict[str, str] = {}
        for line in text.splitlines():
            words = shlex.split(line)
            if words[:1] == ["export"]:
                for word in words[1:]:
                    name, _, value = word.partition("=")
                    env[name] = value
        return env

    @classmethod
    def start(cls, script: Path, directory: Optional[Path] = None,
              owned: bool = True) -> "WineSession":
        """Starts a session with the script, in a new temporary directory unless one is given; a
        session already running there is only joined. stop() ends it only if `owned`."""
        command = [str(script), "start"] + ([str(directory)] if directory else [])
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                              stdin=subprocess.DEVNULL, timeout=600)
        if done.returncode != 0:
            raise RuntimeError(f"wine-session start failed:\n{done.stderr}")
        return cls(cls.parse_exports(done.stdout), script, owned)

    def stop(self) -> None:
        if self.owned and self.script:
            subprocess.run([str(self.script), "stop", self.env["ZORVI_WINE_SESSION"]],
                           stdin=subprocess.DEVNULL, timeout=120, check=False)
            self.owned = False

    @property
    def display(self) -> str:
        return self.env["DISPLAY"]

    def environ(self) -> dict[str, str]:
        """os.environ with the session's variables, for processes that run in the session."""
        return {**os.environ, **self.env}

    def run(self, *command: str, timeout: float = 30) -> bytes:
        """Runs an X or Wine tool in the session; its standard output."""
        done = subprocess.run(command, env=self.environ(), stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
        if done.returncode != 0:
            raise RuntimeError(f"{command[0]} failed: {done.stderr.decode(errors='replace')}")
        return done.stdout

    def xdotool(self, *arguments: str) -> None:
        self.run("xdotool", *arguments)

    def screenshot(self, path: os.PathLike | str) -> Path:
        """Saves the whole display as a picture (PNG for a .png path)."""
        target = Path(path)
        target.parent.mkdir(parents=True, exist_ok=True)
        self.run("import", "-display", self.display, "-window", "root", str(target))
        return target

    def screen(self) -> Screen:
        """The whole display now, to read colours from."""
        return parse_ppm(self.run("import", "-display", self.display, "-window", "root",
                                  "-depth", "8", "ppm:-"))


# ---------------------------------------------------------------------------------------------
# What the driver reports


@dataclass
class Control:
    """A control as the driver reads it. rect is in screen coordinates, pos in the parent's
    client coordinates, both (left, top, right, bottom)."""
    hwnd: int
    parent: int
    id: int
    cls: str
    text: str
    style: int
    visible: bool
    enabled: bool
    rect: tuple[int, int, int, int]
    pos: tuple[int, int, int, int]
    check: Optional[int] = None
    selection: Optional[tuple[int, int]] = None
    image: Optional[int] = None

    @classmethod
    def from_reply(cls, data: dict) -> "Control":
        return cls(hwnd=data["hwnd"], parent=data["parent"], id=data["id"], cls=data["class"],
                   text=data["text"], style=data["style"], visible=data["visible"],
                   enabled=data["enabled"], rect=tuple(data["rect"]), pos=tuple(data["pos"]),
                   check=data.get("check"),
                   selection=tuple(data["selection"]) if "selection" in data else None,
                   image=data.get("image"))

    @property
    def centre(self) -> tuple[int, int]:
        left, top, right, bottom = self.rect
        return (left + right) // 2, (top + bottom) // 2

    @property
    def size(self) -> tuple[int, int]:
        left, top, right, bottom = self.rect
        return right - left, bottom - top


@dataclass
class MessageBox:
    hwnd: int
    caption: str
    text: str
    visible: bool
    buttons: list[dict] = field(default_factory=list)


@dataclass
class MainWindow:
    hwnd: int
    caption: str
    rect: tuple[int, int, int, int]
    client: tuple[int, int, int, int]


class DriverError(RuntimeError):
    """The driver answered a request with "ok": false."""


def encode_argument(argument: object) -> str:
    if isinstance(argument, int):
        return str(argument)
    text = str(argument)
    if "\n" in text or "\r" in text:
        raise ValueError("driver arguments are single lines")
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


class Driver:
    """zorvi-driver.exe under wine, with a pipe each way; its stderr goes to `log_path`."""

    def __init__(self, session: WineSession, driver_exe: Path, log_path: Path):
        log_path.parent.mkdir(parents=True, exist_ok=True)
        self._log = open(log_path, "ab")
        self._process = subprocess.Popen(["wine", str(driver_exe)], env=session.environ(),
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                         stderr=self._log)
        self._buffer = b""

    def request(self, verb: str, *arguments: object, timeout: float = 60) -> dict:
        """Sends one request and returns its reply; DriverError when it failed."""
        line = " ".join([verb] + [encode_argument(a) for a in arguments]) + "\n"
        self._process.stdin.write(line.encode("utf-8"))
        self._process.stdin.flush()
        reply = json.loads(self._read_line(timeout))
        if not reply.get("ok"):
            raise DriverError(f"{verb}: {reply.get('error')}")
        return reply

    def _read_line(self, timeout: float) -> str:
        deadline = time.monotonic() + timeout
        stdout = self._process.stdout.fileno()
        while b"\n" not in self._buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(f"the driver did not answer within {timeout:g} s")
            ready, _, _ = select.select([stdout], [], [], remaining)
            if ready:
                chunk = os.read(stdout, 65536)
                if not chunk:
                    raise DriverError(f"the driver ended (exit code {self._process.poll()})")
                self._buffer += chunk
        line, _, self._buffer = self._buffer.partition(b"\n")
        return line.decode("utf-8")

    def close(self) -> None:
        """Ends the driver, which kills a program still running."""
        if self._process.poll() is None:
            try:
                self._process.stdin.write(b"quit\n")
                self._process.stdin.close()
            except BrokenPipeError:
                pass
            try:
                self._process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self._process.kill()
                self._process.wait()
        self._process.stdout.close()
        self._log.close()


# ---------------------------------------------------------------------------------------------
# The program under test


class Player:
    """One program started in `workdir` through its own driver. Controls are named by their
    identifiers; where several share one (all rows' number labels are 2000), `index` picks one
    in Z order, which is creation order until a control is raised."""

    def __init__(self, session: WineSession, driver_exe: Path, program: Path, workdir: Path,
                 arguments: tuple[str, ...] = (), log_dir: Optional[Path] = None):
        self.session = session
        self.program = Path(program)
        self.workdir = Path(workdir)
        self.window: Optional[MainWindow] = None
        self.driver = Driver(session, driver_exe, Path(log_dir or workdir) / "driver.log")
        try:
            self.pid = self.driver.request("start", wine_path(self.workdir),
                                           wine_path(self.program), *arguments)["pid"]
        except BaseException:
            self.driver.close()
            raise

    # -- the program's life

    def wait_window(self, timeout: float = DEFAULT_TIMEOUT) -> MainWindow:
        """Waits until the main window is shown, the program waits for input and every control of
        its question panel is made: the rows below the first view come after the window."""
        reply = self.driver.request("wait-window", int(timeout * 1000), timeout=timeout + 30)
        self.window = MainWindow(reply["hwnd"], reply["caption"], tuple(reply["rect"]),
                                 tuple(reply["client"]))
        self.driver.request("wait-panel", int(timeout * 1000), timeout=timeout + 30)
        return self.window

    def close(self) -> None:
        """Posts WM_CLOSE to the main window, as its close box would."""
        self.driver.request("close")

    def sys_command(self, command: int) -> None:
        """WM_SYSCOMMAND to the main window, as its frame's buttons send it (SC_MAXIMIZE,
        SC_RESTORE); returns once the program has handled it."""
        self.driver.request("syscommand", command)

    def wait_exit(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        """The program's exit code, once it has ended; DriverError after `timeout`."""
        reply = self.driver.request("wait-exit", int(timeout * 1000), timeout=timeout + 30)
        return reply["exit_code"]

    def kill(self) -> int:
        return self.driver.request("kill")["exit_code"]

    def sync(self) -> None:
        """Returns once the program has handled the messages sent to it before."""
        self.driver.request("sync")

    def quit(self) -> None:
        """Ends the driver (killing the program if it still runs)."""
        self.driver.close()

    # -- reading controls

    def controls(self, id: Optional[int] = None) -> list[Control]:
        """Every control under the main window, or those with identifier `id`, in Z order."""
        arguments = [] if id is None else [id]
        reply = self.driver.request("controls", *arguments)
        return [Control.from_reply(c) for c in reply["controls"]]

    def control(self, id: int, index: int = 0) -> Control:
        found = self.controls(id)
        if index >= len(found):
            raise LookupError(f"no control {id} #{index} (found {len(found)})")
        return found[index]

    def text(self, id: int, index: int = 0) -> str:
        return self.control(id, index).text

    def wait_text(self, id: int, expected: str, index: int = 0,
                  timeout: float = DEFAULT_TIMEOUT) -> Control:
        """Waits until the control reads `expected`; returns it then."""
        def reads_expected() -> Optional[Control]:
            control = self.control(id, index)
            return control if control.text == expected else None
        return wait_until(reads_expected, timeout, f"control {id} #{index} reading {expected!r}")

    def focused(self) -> Optional[Control]:
        """The control with the keyboard focus in the program, or None."""
        focus = self.driver.request("focus")["focus"]
        return Control.from_reply(focus) if focus else None

    def foreground(self) -> int:
        """The window in front of the whole desktop, whichever program it belongs to."""
        return self.driver.request("focus")["foreground"]

    def wait_focus(self, id: int, index: int = 0, timeout: float = DEFAULT_TIMEOUT) -> Control:
        """Waits until the control has the keyboard focus; returns it then."""
        target = self.control(id, index).hwnd

        def focused_there() -> Optional[Control]:
            focused = self.focused()
            return focused if focused and focused.hwnd == target else None
        return wait_until(focused_there, timeout, f"the focus on control {id} #{index}")

    def parent(self, id: int, index: int = 0) -> Control:
        """The window holding a control (for an answer field, the question panel). Scrolling
        cannot be read from another process under Wine: it shows in the children's `pos`, and the
        bar in the panel's WS_VSCROLL style."""
        holder = self.control(id, index).parent
        return next(c for c in self.controls() if c.hwnd == holder)

    # -- working controls through messages

    def click(self, id: int, index: int = 0, wait: bool = True) -> None:
        """BM_CLICK on a button; with `wait`, returns once the program has handled it. Use
        wait=False for a click that opens a message box, which holds the handling up."""
        self.driver.request("click", self.control(id, index).hwnd, 10000 if wait else 0)

    def set_text(self, id: int, text: str, index: int = 0) -> None:
        """WM_SETTEXT: replaces the text without typing (no key messages)."""
        self.driver.request("settext", self.control(id, index).hwnd, text)

    def set_focus(self, id: int, index: int = 0) -> None:
        self.driver.request("setfocus", self.control(id, index).hwnd)

    # -- message boxes

    def message_boxes(self) -> list[MessageBox]:
        """The program's visible message boxes, topmost first."""
        return [MessageBox(b["hwnd"], b["caption"], b["text"], b["visible"], b["buttons"])
                for b in self.driver.request("boxes")["boxes"] if b["visible"]]

    def wait_message_box(self, timeout: float = DEFAULT_TIMEOUT) -> MessageBox:
        return wait_until(lambda: next(iter(self.message_boxes()), None), timeout, "a message box")

    def dismiss(self, box: MessageBox, button: int = IDOK) -> None:
        """Presses the box's button and returns once the box is gone."""
        self.driver.request("dismiss", box.hwnd, button)

    # -- real input through X

    # No `mousemove --sync`: it waits some 15 s when the pointer is there already, and the X
    # server keeps the move and the click in order anyway.
    def click_at(self, x: int, y: int, button: int = 1) -> None:
        self.session.xdotool("mousemove", str(x), str(y), "click", str(button))

    def mouse_click(self, id: int, index: int = 0) -> Control:
        """A real left click at the centre of the control; returns the control as it was."""
        control = self.control(id, index)
        self.click_at(*control.centre)
        return control

    def wheel(self, id: int, notches: int, index: int = 0) -> None:
        """Turns the mouse wheel over a control: positive notches down, negative up."""
        x, y = self.control(id, index).centre
        button = "5" if notches > 0 else "4"
        self.session.xdotool("mousemove", str(x), str(y),
                             "click", "--repeat", str(abs(notches)), button)

    def type_text(self, text: str) -> None:
        """Types on the keyboard (see the module's notes): ASCII, tab, new line (Enter) and the
        letters of TYPABLE_ACCENTS."""
        untypable = sorted({c for c in text
                            if not (" " <= c <= "~" or c in "\t\n" or c in TYPABLE_ACCENTS)})
        if untypable:
            raise ValueError(f"not on the session's keyboard: {''.join(untypable)!r}; use set_text")
        self.session.xdotool("type", "--delay", "20", "--", text)

    def press(self, *keys: str) -> None:
        """Presses and releases keys in turn, named as xdotool names them: Tab, shift+Tab,
        Return, F1, F2, Page_Down..."""
        self.session.xdotool("key", "--delay", "20", *keys)

    # -- the program's files and looks

    def path(self, name: str) -> Path:
        return self.workdir / name

    def read_file(self, name: str, encoding: str = "cp1252") -> str:
        """A text file from the working directory, decoded as the program wrote it."""
        return self.path(name).read_bytes().decode(encoding)

    def wait_file(self, name: str, timeout: float = DEFAULT_TIMEOUT) -> Path:
        return wait_until(lambda: self.path(name) if self.path(name).exists() else None,
                          timeout, f"{name} to appear")

    def screenshot(self, path: os.PathLike | str) -> Path:
        return self.session.screenshot(path)

    def screen(self) -> Screen:
        return self.session.screen()
