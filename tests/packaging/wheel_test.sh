#!/bin/sh
# wheel_test.sh SOURCE_DIR WORK_DIR ZARVEL_CALC ZARVEL_WINDOW TEST_DATA_DIR: what make wheel
# makes, installed as a user installs it. The wheel is built with Debian's python3-build
# without a download (its CMake build kept in WORK_DIR/build, so that a second run only
# rebuilds what changed), installed with pip --no-index into a fresh venv of /usr/bin/python3
# (with the system's packages, for NumPy and pytest), and there the package gives its version
# from inside the venv and passes the module's own tests. Exit 77 (skipped) without
# python3-venv or python3-build.
set -eu
src=$1 work=$2 calc=$3 window=$4 testdata=$5
py=/usr/bin/python3
if ! $py -c 'import build, venv, ensurepip' 2>/dev/null; then
    echo "skipped: python3-build or python3-venv is not installed (scripts/install-deps)"
    exit 77
fi
mkdir -p "$work"
rm -rf "$work/dist" "$work/venv"
ZARVEL_WHEEL_BUILD="$work/build" JOBS=${JOBS:-4} \
    $py -m build --no-isolation --wheel --outdir "$work/dist" "$src/python" >"$work/build.log" 2>&1 ||
    { tail -30 "$work/build.log"; exit 1; }
$py -m venv --system-site-packages "$work/venv"
"$work/venv/bin/pip" install --no-index --quiet "$work"/dist/zarvel-*.whl
cd "$work"
version=$("$work/venv/bin/python" -c '
import sys, zarvel
assert zarvel.__file__.startswith(sys.prefix), zarvel.__file__
print(zarvel.__version__)')
# The stubs: every name of __all__, each function with the runtime's parameters and docstring.
"$work/venv/bin/python" -c '
import ast, inspect, os, zarvel
stub = ast.parse(open(os.path.join(os.path.dirname(zarvel.__file__), "__init__.pyi")).read())
defs = {n.name: n for n in stub.body if isinstance(n, (ast.FunctionDef, ast.ClassDef))}
names = defs.keys() | {n.target.id for n in stub.body if isinstance(n, ast.AnnAssign)}
missing = set(zarvel.__all__) - names
assert not missing, "no stub for %s" % sorted(missing)
for name in zarvel.__all__:
    obj = getattr(zarvel, name)
    if inspect.isfunction(obj):
        params = [a.arg for a in defs[name].args.args]
        assert params == list(inspect.signature(obj).parameters), name
        assert ast.get_docstring(defs[name]) == inspect.getdoc(obj), name
'
want=$("$calc" --version | head -1)
[ "Zarvel $version" = "$want" ] || { echo "the wheel's version $version, zarvel-calc's: $want"; exit 1; }
ZARVEL_CALC=$calc ZARVEL_WINDOW=$window ZARVEL_DATA_DIR=$src/data ZARVEL_TEST_DATA_DIR=$testdata \
    "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$src/tests/python"
