"""docs/python.md keeps up with the module: every public function and class, and every public
method of its classes, is named on the page (its examples run as Docs.PythonExamplesRunAsDoctests)."""

import inspect
import re
from pathlib import Path

import zarvel

PAGE = Path(__file__).resolve().parents[2] / "docs" / "python.md"
# Outside the examples: the headings and the `code` spans of the text.
FENCE = re.compile(r"^```.*?^```[ \t]*$", re.S | re.M)


def named_on_page():
    text = FENCE.sub("", PAGE.read_text(encoding="utf-8"))
    places = [line for line in text.splitlines() if line.startswith("#")]
    places += re.findall(r"`([^`\n]+)`", text)
    return {word for place in places for word in re.findall(r"[\w.]+", place)}


def public_api():
    """Names a user calls: zarvel.__all__'s functions and classes, and Class.method of the
    classes the module defines itself (a named tuple's own methods left aside)."""
    names = []
    for name in zarvel.__all__:
        obj = getattr(zarvel, name)
        if not (inspect.isfunction(obj) or inspect.isclass(obj)):
            continue
        names.append(name)
        if inspect.isclass(obj) and obj.__module__ == "zarvel" and not hasattr(obj, "_fields") \
                and not issubclass(obj, BaseException):
            names += [f"{name}.{m}" for m, f in vars(obj).items()
                      if not m.startswith("_") and inspect.isfunction(f)]
    return names


def test_every_public_function_and_class_is_on_the_page():
    api = public_api()
    # The page's check must see the module's whole surface, classes and methods included.
    assert {"dispersion", "scan", "ScanResult", "Material", "Material.delta_beta",
            "ScanWarning", "DataFileError", "export"} <= set(api)
    words = named_on_page()
    missing = [n for n in api if n not in words and "zarvel." + n not in words]
    assert not missing, f"{PAGE.name} does not name {', '.join(missing)}: give each its section"
