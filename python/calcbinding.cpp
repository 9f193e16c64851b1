// _zarvel.calc: zarvel-calc run inside the process on arguments the package builds
// (zarvel/_calc.py), so that zarvel.export, crystal_export and crystal give its bytes: the
// same option table, limits, messages and writers, none written again here.
#include "calcbinding.h"

#include <pybind11/stl.h>

#include <sstream>
#include <string>
#include <vector>

#include "calc/calcrun.h"

namespace py = pybind11;

namespace zarvel {

void bindCalc(py::module_& m) {
    m.def(
        "calc",
        [](const std::vector<std::string>& args) {
            std::ostringstream out, err;
            std::istringstream noInput;
            int status = 0;
            {
                py::gil_scoped_release release;
                status = calcMain(args, out, err, {}, noInput);
            }
            return py::make_tuple(status, py::bytes(out.str()), py::bytes(err.str()));
        },
        py::arg("args"),
        "zarvel-calc's run on args (str or bytes each): (exit status, output, messages) as "
        "bytes.");
}

}  // namespace zarvel
