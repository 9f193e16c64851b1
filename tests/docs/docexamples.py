#!/usr/bin/python3
"""The examples of the README and of docs/*.md, run: a change that alters what they show
fails here until the text is updated.

Shell examples are fenced blocks whose first line starts with "$ zarvel-calc": each
"$ " line (a trailing backslash continues it) is run by /bin/sh in the source tree, with
this build's zarvel-calc first on PATH, and what it prints on standard output must be the
lines that follow it, up to the next "$ " line or the block's end. A line of only "..."
(indented or not) stands for any number of lines, so that an excerpt shows what matters;
CR LF line ends (CSV's) compare as LF.

Python examples are the ```python blocks, each a doctest session (">>> " lines and what
they print, "..." as doctest's ELLIPSIS); the blocks of one file share their names, as one
session, run in the source tree. A Python block without a ">>> " line is refused: every
example runs.

Usage: docexamples.py shell|python SOURCE_DIR [ZARVEL_CALC]
"""
import difflib
import doctest
import os
import re
import subprocess
import sys
from pathlib import Path

FENCE = re.compile(r"^```(\w*)[ \t]*\n(.*?)^```[ \t]*$", re.S | re.M)


def documents(source):
    return [source / "README.md"] + sorted((source / "docs").glob("*.md"))


def blocks(path):
    """(language, first line number of the content, content) of each fenced block."""
    text = path.read_text(encoding="utf-8")
    for m in FENCE.finditer(text):
        yield m.group(1), text.count("\n", 0, m.start(2)) + 1, m.group(2)


def shell_examples(lines, first):
    """(line number, command, expected lines) of each "$ " line of a block."""
    examples = []
    i = 0
    while i < len(lines):
        if not lines[i].startswith("$ "):
            raise ValueError(f"line {first + i}: output before any '$ ' line")
        at = first + i
        command = lines[i][2:]
        while command.endswith("\\") and i + 1 < len(lines):
            i += 1
            command = command[:-1] + " " + lines[i].strip()
        i += 1
        expected = []
        while i < len(lines) and not lines[i].startswith("$ "):
            expected.append(lines[i])
            i += 1
        examples.append((at, command, expected))
    return examples


def matches(expected, got):
    """Whether `got` is `expected` line for line, a "..." line matching any run of lines."""
    # reach[j]: the first i expected lines can match the first j printed ones.
    reach = [True] + [False] * len(got)
    for line in expected:
        if line.strip() == "...":
            for j in range(1, len(got) + 1):
                reach[j] = reach[j] or reach[j - 1]
        else:
            reach = [False] + [reach[j] and got[j] == line for j in range(len(got))]
    return reach[-1]


def run_shell(source, calc):
    env = dict(os.environ, PATH=str(Path(calc).resolve().parent) + os.pathsep + os.environ["PATH"])
    failed = run = 0
    for path in documents(source):
        for lang, first, content in blocks(path):
            lines = content.splitlines()
            if lang not in ("", "sh", "console") or not lines or \
                    not lines[0].startswith("$ zarvel-calc"):
                continue
            name = path.relative_to(source)
            try:
                examples = shell_examples(lines, first)
            except ValueError as e:
                print(f"{name}: {e}")
                failed += 1
                continue
            for at, command, expected in examples:
                run += 1
                if not command.startswith("zarvel-calc "):
                    print(f"{name}:{at}: not a zarvel-calc example: {command}")
                    failed += 1
                    continue
                p = subprocess.run(["/bin/sh", "-c", command], cwd=source, env=env,
                                   capture_output=True, text=True, encoding="utf-8")
                got = p.stdout.replace("\r\n", "\n").splitlines()
                if p.returncode != 0 or not matches(expected, got):
                    failed += 1
                    print(f"{name}:{at}: $ {command}")
                    if p.returncode != 0:
                        print(f"  exit status {p.returncode}: {p.stderr.strip()}")
                    for line in difflib.unified_diff(expected, got, "shown", "printed", n=1,
                                                     lineterm=""):
                        print("  " + line)
    print(f"{run} shell examples, {failed} failed")
    return failed == 0 and run > 0


def run_python(source):
    os.chdir(source)
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    refused = 0
    for path in documents(source):
        name = str(path.relative_to(source))
        globs = {}
        for lang, first, content in blocks(path):
            if lang != "python":
                continue
            if ">>> " not in content:
                print(f"{name}:{first}: a Python example that does not run: write it as a "
                      "doctest session (>>> lines and what they print)")
                refused += 1
                continue
            test = parser.get_doctest(content, globs, name, name, first - 1)
            runner.run(test, clear_globs=False)
            globs = test.globs
    result = runner.summarize(verbose=False)
    print(f"{result.attempted} Python examples, {result.failed} failed")
    return result.failed == 0 and refused == 0 and result.attempted > 0


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("shell", "python") or \
            (sys.argv[1] == "shell" and len(sys.argv) != 4):
        sys.exit(__doc__.split("Usage: ")[1])
    source = Path(sys.argv[2]).resolve()
    ok = run_shell(source, sys.argv[3]) if sys.argv[1] == "shell" else run_python(source)
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
