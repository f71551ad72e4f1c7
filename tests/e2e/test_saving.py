"""The answers file as the player's safety net: every judged answer is on disk at once, so that a
killed player loses none; start-up restores without writing; the temporary file of a save is
always a new one, never a file or link that was there; a save is on the disk (the file flushed,
renamed over the old one, the folder flushed) before it counts as done; and a save that fails says
so, in French, with the file's place and why (a full disk is said as one): at once for F2 and
"Sauver", once for the saves after judged answers, and on close while the answers are still on
screen."""

from __future__ import annotations

import os
import shutil
import signal
import stat
import subprocess
from pathlib import Path

import pytest

from obstacles import OBSTACLES, make_obstacle, snapshot
from playing import (ANSWER_FIELD, SAVE_BUTTON, SCORE_LABEL, VERDICT_LABEL, answer, click_field, start,
                     verdicts)
from quiz_files import quiz_toml
from zorvi_e2e import wait_until, wine_path

CAPITALS = [dict(prompt="France", answer="Paris"), dict(prompt="Italie", answer="Rome"),
            dict(prompt="Espagne", answer="Madrid")]

FAILED = ("Les réponses n'ont pas pu être enregistrées dans {path}.\n\n"
          "Le fichier est peut-être en lecture seule, ou son dossier protégé en écriture.")
ASKED = FAILED + " Vos réponses restent affichées."
JUDGED = (FAILED + " Vos réponses restent affichées ; Zorvi réessaiera après chaque réponse, "
          "sans répéter ce message.")
CLOSING = (FAILED + "\n\nLa fenêtre se fermera quand vous cliquerez sur OK : recopiez d'abord vos "
           "réponses si vous voulez les garder.")


@pytest.fixture
def capitals(build_quiz):
    return build_quiz(quiz_toml(CAPITALS, layout="list"))


def lines(*texts: str) -> bytes:
    return b"".join(text.encode("cp1252") + b"\r\n" for text in texts)


def wait_bytes(path: Path, expected: bytes) -> None:
    wait_until(lambda: path.exists() and path.read_bytes() == expected,
               what=f"{path.name} holding {expected!r}")


def unix_process(player) -> int:
    """The Linux process that runs the player under Wine."""
    prefix = f"WINEPREFIX={player.session.env['WINEPREFIX']}".encode()
    for entry in Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if command.replace("\\", "/").rsplit("/", 1)[-1] == player.program.name and prefix in environment:
            return int(entry.name)
    raise LookupError(f"no process runs {player.program.name}")


def judged_to(player, f: int, text: str, key: str, verdict: str) -> None:
    answer(player, f, text, key)
    player.wait_text(VERDICT_LABEL + f, verdict)


def test_each_judged_answer_is_on_disk_at_once_and_survives_a_killed_player(launch, capitals):
    answers_file = capitals.with_suffix(".txt")
    player = start(launch, capitals)
    assert not answers_file.exists()  # nothing to restore, nothing written

    judged_to(player, 1, "Paris", "Tab", "BRAVO")
    wait_bytes(answers_file, lines("Paris", "", ""))
    judged_to(player, 2, "Rmoe", "Return", "Anagramme")
    wait_bytes(answers_file, lines("Paris", "Rmoe", ""))
    # A new text with the same verdict is a new answer too.
    judged_to(player, 3, "Lyon", "Tab", "FAUX")
    wait_bytes(answers_file, lines("Paris", "Rmoe", "Lyon"))
    judged_to(player, 3, "Nice", "Tab", "FAUX")
    wait_bytes(answers_file, lines("Paris", "Rmoe", "Nice"))
    # F1 writes its text into every field not yet right, and each of them is judged.
    answer(player, 2, "madrid", "F1")
    wait_bytes(answers_file, lines("Paris", "madrid", "madrid"))

    os.kill(unix_process(player), signal.SIGKILL)
    player.wait_exit()
    again = start(launch, capitals)
    assert [again.text(ANSWER_FIELD + f) for f in (1, 2, 3)] == ["Paris", "madrid", "madrid"]
    assert verdicts(again, 3) == ["BRAVO", "FAUX", "BRAVO"]
    assert again.text(SCORE_LABEL) == " 2 / 3"
    assert sorted(os.listdir(again.workdir)) == ["quiz.exe", "quiz.toml", "quiz.txt"]


def test_restored_answers_judged_again_are_not_written_again(launch, capitals):
    answers_file = capitals.with_suffix(".txt")
    # Written by hand with an LF line end: the player would write it otherwise.
    answers_file.write_bytes(b"Paris\r\nRoma\n\r\n")
    before = answers_file.stat()
    player = start(launch, capitals)
    assert verdicts(player, 3) == ["BRAVO", "Quasiment", "?"]
    # Leaving fields unchanged judges them again, and changes nothing.
    click_field(player, ANSWER_FIELD + 1)
    player.press("Tab")
    player.wait_focus(ANSWER_FIELD + 2)
    player.press("Tab")
    player.wait_focus(ANSWER_FIELD + 3)
    player.press("Return")
    player.sync()
    after = answers_file.stat()
    assert (after.st_ino, after.st_mtime_ns) == (before.st_ino, before.st_mtime_ns)
    assert answers_file.read_bytes() == b"Paris\r\nRoma\n\r\n"


@pytest.mark.parametrize("kind", OBSTACLES)
def test_a_file_named_like_the_temporary_file_is_left_alone(launch, capitals, kind):
    obstacle = make_obstacle(capitals.parent, "quiz.txt.tmp", kind)
    before = snapshot(obstacle)
    player = start(launch, capitals)
    judged_to(player, 1, "Paris", "Tab", "BRAVO")
    wait_bytes(capitals.with_suffix(".txt"), lines("Paris", "", ""))
    answer(player, 2, "Rome", "F2")
    wait_bytes(capitals.with_suffix(".txt"), lines("Paris", "Rome", ""))
    player.close()
    assert player.wait_exit() == 0
    assert snapshot(obstacle) == before
    assert sorted(os.listdir(capitals.parent)) == ["quiz.exe", "quiz.toml", "quiz.txt", "quiz.txt.tmp"]


def take_box(player, expected: str) -> None:
    box = player.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", expected)
    player.dismiss(box)


def no_box(player) -> None:
    player.sync()
    assert player.message_boxes() == []


@pytest.mark.parametrize("obstacle", ["read-only file", "directory"])
def test_a_failed_save_is_told_at_once_once_and_before_closing(launch, capitals, obstacle):
    answers_file = capitals.with_suffix(".txt")
    old = lines("Paris", "Roma", "")
    if obstacle == "read-only file":
        answers_file.write_bytes(old)
        answers_file.chmod(stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    else:
        answers_file.mkdir()
    path = wine_path(answers_file)
    player = start(launch, capitals)

    # The first judged answer that cannot be saved says so; the next ones do not.
    answer(player, 2, "Rome", "Tab")
    take_box(player, JUDGED.format(path=path))
    player.wait_text(VERDICT_LABEL + 2, "BRAVO")
    judged_to(player, 3, "Madrid", "Return", "BRAVO")
    no_box(player)

    # F2 and "Sauver" ask for a save: each failure is told.
    player.press("F2")
    take_box(player, ASKED.format(path=path))
    player.click(SAVE_BUTTON, wait=False)
    take_box(player, ASKED.format(path=path))

    # On close the answers are still there to copy while the message shows.
    player.close()
    box = player.wait_message_box()
    assert (box.caption, box.text) == ("Zorvi", CLOSING.format(path=path))
    assert player.text(ANSWER_FIELD + 3) == "Madrid"
    assert player.control(ANSWER_FIELD + 3).visible
    player.dismiss(box)
    assert player.wait_exit() == 0

    if obstacle == "read-only file":
        assert answers_file.read_bytes() == old
    else:
        assert answers_file.is_dir() and not any(answers_file.iterdir())
    assert sorted(os.listdir(capitals.parent)) == ["quiz.exe", "quiz.toml", "quiz.txt"]


def set_immutable(directory: Path, immutable: bool) -> None:
    subprocess.run(["chattr", "+i" if immutable else "-i", str(directory)], check=True,
                   capture_output=True)


@pytest.fixture
def lockable(capitals):
    """A folder that `chattr +i` can make unwritable even for root; unlocked at the end."""
    if os.geteuid() != 0 or shutil.which("chattr") is None:
        pytest.skip("making a folder unwritable for Wine needs root and chattr")
    directory = capitals.parent
    try:
        set_immutable(directory, True)
        set_immutable(directory, False)
    except subprocess.CalledProcessError as refused:
        pytest.skip(f"this file system has no immutable folders: {refused.stderr!r}")
    yield directory
    set_immutable(directory, False)


def test_a_folder_made_unwritable_while_playing(launch, capitals, lockable):
    answers_file = capitals.with_suffix(".txt")
    player = start(launch, capitals)
    judged_to(player, 1, "Paris", "Tab", "BRAVO")
    wait_bytes(answers_file, lines("Paris", "", ""))

    set_immutable(lockable, True)
    answer(player, 2, "Rome", "Tab")
    take_box(player, JUDGED.format(path=wine_path(answers_file)))
    judged_to(player, 3, "Lyon", "Tab", "FAUX")
    no_box(player)
    assert answers_file.read_bytes() == lines("Paris", "", "")

    # Writable again: the next judged answer saves them all.
    set_immutable(lockable, False)
    judged_to(player, 3, "Madrid", "Return", "BRAVO")
    wait_bytes(answers_file, lines("Paris", "Rome", "Madrid"))
    no_box(player)
    player.close()
    assert player.wait_exit() == 0
    assert sorted(os.listdir(lockable)) == ["quiz.exe", "quiz.toml", "quiz.txt"]


@pytest.fixture
def full_disk(capitals, tmp_path):
    """A small file system of its own holding the quiz, then filled up: (folder, program, filler).
    Unmounted at the end."""
    if os.geteuid() != 0 or shutil.which("mount") is None:
        pytest.skip("mounting a small file system needs root")
    folder = tmp_path / "plein"
    folder.mkdir()
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", str(folder)],
                             capture_output=True)
    if mounted.returncode != 0:
        pytest.skip(f"this machine mounts no file system here: {mounted.stderr!r}")
    program = folder / capitals.name
    shutil.copyfile(capitals, program)
    filler = folder / "rempli.bin"
    with open(filler, "wb", buffering=0) as out:
        for block in (65536, 4096, 1):
            try:
                while out.write(b"\0" * block):
                    pass
            except OSError:
                pass
    yield folder, program, filler
    subprocess.run(["umount", "-l", str(folder)], check=False)


def test_a_full_disk_is_said_as_a_full_disk_and_the_next_save_after_room_is_made_works(launch, full_disk):
    folder, program, filler = full_disk
    answers_file = folder / "quiz.txt"
    path = wine_path(answers_file)
    full = ("Les réponses n'ont pas pu être enregistrées dans {path}.\n\n"
            "Le disque est plein : il faut y libérer de la place.").format(path=path)
    player = start(launch, program, directory=folder)

    answer(player, 1, "Paris", "Tab")
    take_box(player, full + " Vos réponses restent affichées ; Zorvi réessaiera après chaque réponse, "
                            "sans répéter ce message.")
    click_field(player, ANSWER_FIELD + 2)
    player.press("F2")
    take_box(player, full + " Vos réponses restent affichées.")
    assert sorted(os.listdir(folder)) == ["quiz.exe", "rempli.bin"], "no temporary file is left"

    filler.unlink()
    player.click(SAVE_BUTTON, wait=False)
    wait_bytes(answers_file, lines("Paris", "", ""))
    no_box(player)
    player.close()
    assert player.wait_exit() == 0
    assert sorted(os.listdir(folder)) == ["quiz.exe", "quiz.txt"]


def wine_processes(player) -> list[int]:
    """The player's own Linux process and the session's wineserver, which carries out renames."""
    prefix = f"WINEPREFIX={player.session.env['WINEPREFIX']}".encode()
    found = [unix_process(player)]
    for entry in Path("/proc").iterdir():
        try:
            command = (entry / "cmdline").read_bytes().split(b"\0")[0]
            environment = (entry / "environ").read_bytes().split(b"\0")
        except OSError:
            continue
        if command.rsplit(b"/", 1)[-1].startswith(b"wineserver") and prefix in environment:
            found.append(int(entry.name))
    return found


@pytest.mark.skipif(shutil.which("strace") is None, reason="watching the system calls needs strace")
def test_a_save_is_on_the_disk_before_it_counts_as_done(launch, capitals, tmp_path):
    answers_file = capitals.with_suffix(".txt")
    player = start(launch, capitals)
    trace = tmp_path / "calls"
    watched = [str(pid) for pid in wine_processes(player)]
    strace = subprocess.Popen(["strace", "-f", "-y", "-o", str(trace),
                               "-e", "trace=fsync,fdatasync,rename,renameat,renameat2",
                               *[argument for pid in watched for argument in ("-p", pid)]],
                              stderr=subprocess.PIPE, text=True)
    attached = 0
    while attached < len(watched):
        line = strace.stderr.readline()
        assert line, "strace ended"
        attached += "attached" in line
    judged_to(player, 1, "Paris", "Tab", "BRAVO")
    wait_bytes(answers_file, lines("Paris", "", ""))
    player.sync()
    strace.send_signal(signal.SIGINT)
    strace.wait(timeout=30)
    # Each call as "name(arguments)", from the line strace writes for it; its fds carry their paths.
    calls = [line.split(" ", 1)[1].strip() for line in trace.read_text().splitlines()
             if " = 0" in line and ("fsync(" in line or "rename" in line)]
    folder = str(capitals.parent)
    moments = [("the temporary file flushed", lambda call: call.startswith("fsync(") and
                call.endswith("quiz.txt.tmp>) = 0")),
               ("renamed over the answers file", lambda call: call.startswith("rename") and
                '/quiz.txt.tmp", ' in call and call.endswith('/quiz.txt") = 0')),
               ("the folder flushed", lambda call: call.startswith("fsync(") and call.endswith(f"<{folder}>) = 0"))]
    at = 0
    for what, happened in moments:
        while at < len(calls) and not happened(calls[at]):
            at += 1
        assert at < len(calls), f"{what}, in this order, is not among {calls}"


def peak_resident_memory(pid: int) -> int:
    """The most memory the process has held in RAM at once, in bytes."""
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1]) * 1024
    raise LookupError("no VmHWM")


def test_an_answers_file_of_gigabytes_without_a_line_end_is_read_only_as_far_as_the_fields_go(launch, capitals):
    answers_file = capitals.with_suffix(".txt")
    with open(answers_file, "wb") as out:
        out.write(b"Paris")
        out.truncate(3 << 30)  # 3 GB, most of it a hole, with no CR nor LF
    player = start(launch, capitals)
    assert [player.text(VERDICT_LABEL + f) for f in (1, 2, 3)] == ["BRAVO", "?", "?"]
    assert peak_resident_memory(unix_process(player)) < 300 << 20
    player.close()
    assert player.wait_exit() == 0
    assert answers_file.read_bytes() == lines("Paris", "", "")
