"""The zarvel wheel's build: CMake builds the extension _zarvel for the interpreter running
the build, and build_py puts beside the package's __init__.py the extension, a _paths.py that
finds the data sets inside the package, the data sets themselves (zarvel/data), the licence
and notices, and the type stubs made from the built package (make_stubs.py).

The CMake build goes to ZARVEL_WHEEL_BUILD (default build-wheel/ at the top of the source
tree), setuptools' own folders below it, so that the source tree gains nothing.
"""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
BUILD = Path(os.environ.get("ZARVEL_WHEEL_BUILD", ROOT / "build-wheel")).resolve()


def version():
    """The version of project(Zarvel VERSION ...) in CMakeLists.txt."""
    m = re.search(r"project\(Zarvel VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text())
    if not m:
        sys.exit("setup.py: no project(Zarvel VERSION ...) in CMakeLists.txt")
    return m.group(1)


class BinaryDistribution(Distribution):
    """A wheel for one interpreter and platform: the package holds a compiled module."""

    def has_ext_modules(self):
        return True


class BuildWithCMake(build_py):
    def run(self):
        super().run()
        cmake = shutil.which("cmake") or sys.exit("setup.py: cmake is needed")
        subprocess.run([cmake, "-S", str(ROOT), "-B", str(BUILD), "-DCMAKE_BUILD_TYPE=Release",
                        "-DZARVEL_GUI=OFF", "-DZARVEL_TESTS=OFF",
                        "-DPython_EXECUTABLE=" + sys.executable], check=True)
        jobs = os.environ.get("JOBS", str(os.cpu_count() or 2))
        subprocess.run([cmake, "--build", str(BUILD), "-j", jobs, "--target", "zarvel_python"],
                       check=True)
        package = Path(self.build_lib) / "zarvel"
        for module in (BUILD / "python" / "zarvel").glob("_zarvel*.so"):
            shutil.copy2(module, package)
        (package / "_paths.py").write_text(
            "# Default data folder of the wheel: the data sets inside the package.\n"
            "import os\n"
            "DEFAULT_DATA = os.path.join(os.path.dirname(__file__), \"data\")\n")
        data = package / "data"
        shutil.rmtree(data, ignore_errors=True)
        for folder, target in ((ROOT / "data", data),
                               (ROOT / "data" / "cromer-liberman-1981",
                                data / "cromer-liberman-1981")):
            target.mkdir(parents=True)
            for name in ("ATOMDATA.ASC", "XSECT.DAT", "DATASET"):
                shutil.copy2(folder / name, target)
        for name in ("LICENSE", "NOTICE"):
            shutil.copy2(ROOT / name, package)
        (package / "py.typed").write_text("")
        subprocess.run([sys.executable, str(HERE / "make_stubs.py"), str(package / "__init__.pyi")],
                       check=True, env=dict(os.environ, PYTHONPATH=str(package.parent)))


BUILD.mkdir(parents=True, exist_ok=True)
setup(version=version(), distclass=BinaryDistribution, cmdclass={"build_py": BuildWithCMake},
      options={"build": {"build_base": str(BUILD / "setuptools")},
               "egg_info": {"egg_base": str(BUILD)}})
