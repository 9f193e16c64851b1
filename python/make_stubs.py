#!/usr/bin/python3
"""Writes the type stubs of the zarvel package (zarvel/__init__.pyi) from the module itself.

Usage: make_stubs.py OUTPUT, with the built package importable. Every name of __all__ gets
its stub: a function its signature as inspect reads it (defaults as "...") with the types of
TYPES by parameter name and of RETURNS by function, and its docstring; a named tuple its
fields; an exception or warning its base and attributes; a constant its type. A parameter or
function the tables do not know is typed Any, so that a new function has a stub at once, and
the docstrings are the module's own, so that the stubs cannot drift from them.
"""

import inspect
import os
import sys

# The built package, not the sources beside this script.
_here = os.path.dirname(os.path.abspath(__file__))
sys.path = [p for p in sys.path if os.path.abspath(p or ".") != _here]
import zarvel  # noqa: E402

ARRAY = "npt.NDArray[np.float64]"
ELEMENT = "int | str"
PATH = "str | os.PathLike[str] | bytes | None"

# Parameter types by name, for every function that has such a parameter.
TYPES = {
    "element": ELEMENT,
    "energy_kev": "npt.ArrayLike | None",
    "wavelength_a": "npt.ArrayLike | None",
    "sthl": "npt.ArrayLike",
    "valence": "str",
    "data": PATH,
    "broaden": "bool",
    "bandwidth": "float | str | None",
    "threads": "int",
    "path_or_arrays": "str | os.PathLike[str] | tuple[npt.ArrayLike, npt.ArrayLike]",
    "edge": "str | None",
    "signal": "str | None",
    "pre_edge_ev": "tuple[float, float] | None",
    "post_edge_ev": "tuple[float, float] | None",
    "remote_ev": "float | None",
    "remote_offset_ev": "float",
    "smoothing_ev": "float",
    "columns": "dict[str, str | int] | None",
    "elements": "int | str | Sequence[int | str]",
    "format": "str",
    "grid": "bool",
    "laue": "tuple[float, float, float] | None",
    "precision": "int | None",
    "comment": "bool",
    "formula": "str",
    "z": "int | None",
    "cell_volume": "float | None",
    "density": "float | None",
    "thickness_mm": "float | None",
}

# Where one function's parameter differs from the others' of that name.
OVERRIDES = {("export", "sthl"): "npt.ArrayLike | None"}

# Return types by function.
RETURNS = {
    "dispersion": "Dispersion",
    "f0": ARRAY,
    "elements": "list[tuple[int, str]]",
    "edges": "dict[str, float]",
    "data_set": "DataSet",
    "version_text": "str",
    "scan": "ScanResult",
    "export": "str",
    "crystal_export": "str",
    "crystal": "dict[str, Any]",
}

# Field types of the named tuples, by field name.
FIELDS = {
    "fp": ARRAY, "fpp": ARRAY, "mu_barn": ARRAY, "fp_free": ARRAY, "fpp_free": ARRAY,
    "energy_kev": ARRAY, "name": "str", "description": "str", "revision": "str",
    "file": "str", "element": "str", "z": "int", "edge": "str", "edge_kev": "float",
    "signal": "str", "signal_text": "str", "peak": "ScanPoint", "inflection": "ScanPoint",
    "remote": "ScanPoint", "fit": "ScanFit", "warnings": "list[str]", "method": "str",
    "pre_edge_kev": "tuple[float, float]", "post_edge_kev": "tuple[float, float]",
    "scale": "float", "offset": "float", "slope_per_ev": "float", "rms_residual_e": "float",
    "points": "int",
}
SCALAR_FIELDS = {"ScanPoint": {"energy_kev": "float", "fp": "float", "fpp": "float",
                               "fp_free": "float", "fpp_free": "float"}}

# The module's errors, made in C++ without a docstring: what each is and the attributes it
# carries.
ERRORS = {
    "DataFileError": ("A data file missing or malformed: the core's message, its run-time "
                      "error code\n(2 a missing file, 106 a malformed number), the file and "
                      "the line.",
                      {"code": "int", "file": "str", "line": "int"}),
    "ScanError": ("A scan that cannot be read or analysed: the core's message, the file and "
                  "the line.", {"file": "str", "line": "int"}),
}


def docstring(obj, indent, doc=None):
    """obj's own docstring (a class's, not one it inherits), or doc, as stub lines."""
    if doc is None:
        doc = obj.__dict__.get("__doc__") if inspect.isclass(obj) else inspect.getdoc(obj)
        doc = inspect.cleandoc(doc) if doc else None
    if not doc:
        return []
    doc = doc.replace("\\", "\\\\").replace('"""', '\\"\\"\\"')
    lines = doc.splitlines()
    out = [indent + '"""' + lines[0]]
    out += [(indent + line) if line else "" for line in lines[1:]]
    if len(lines) > 1:
        out.append(indent + '"""')
    else:
        out[-1] += '"""'
    return out


def function_stub(name, fn):
    params = []
    for p in inspect.signature(fn).parameters.values():
        text = p.name + ": " + OVERRIDES.get((name, p.name), TYPES.get(p.name, "Any"))
        if p.default is not inspect.Parameter.empty:
            text += " = ..."
        if p.kind is p.VAR_POSITIONAL:
            text = "*" + text
        elif p.kind is p.VAR_KEYWORD:
            text = "**" + text
        params.append(text)
    head = f"def {name}({', '.join(params)}) -> {RETURNS.get(name, 'Any')}:"
    body = docstring(fn, "    ") or ["    ..."]
    return [head] + body + ([] if body == ["    ..."] else ["    ..."])


def class_stub(name, cls):
    if issubclass(cls, tuple) and hasattr(cls, "_fields"):
        out = [f"class {name}(NamedTuple):"] + docstring(cls, "    ")
        types = SCALAR_FIELDS.get(name, {})
        out += [f"    {f}: {types.get(f, FIELDS.get(f, 'Any'))}" for f in cls._fields]
        return out
    base = cls.__mro__[1].__name__
    doc, attributes = ERRORS.get(name, (None, {}))
    out = [f"class {name}({base}):"] + docstring(cls, "    ", doc)
    out += [f"    {a}: {t}" for a, t in attributes.items()]
    return out if len(out) > 1 else out + ["    ..."]


def main():
    out = ['"""' + inspect.getdoc(zarvel).splitlines()[0] + '"""',
           "# Made by python/make_stubs.py from the module; not edited by hand.",
           "import os",
           "from typing import Any, NamedTuple, Sequence",
           "",
           "import numpy as np",
           "import numpy.typing as npt",
           "",
           "__version__: str",
           "__all__: list[str]"]
    for name in zarvel.__all__:
        obj = getattr(zarvel, name)
        out.append("")
        if inspect.isclass(obj):
            out += class_stub(name, obj)
        elif callable(obj):
            out += function_stub(name, obj)
        else:
            out.append(f"{name}: {type(obj).__name__}")
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
