// zarvel-man DIR DATE DATADIR: the manual pages zarvel-calc.1 and zarvel.1 into DIR, made
// from the programs' option tables (the same as their --help), dated DATE, naming the data
// folder DATADIR the installed programs read.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "calc/calcoptions.h"
#include "element/version.h"
#include "window/windowoptions.h"

namespace {

using zarvel::ManPage;

// What the pages say beyond the table; @DATA@ and @DOC@ stand for the installed data and
// documentation folders.
const char* const kCalcExamples =
    "f', f'' and mu of iron and copper at Cu K-alpha1, as a tab-separated table:\n"
    "\n"
    "  $ zarvel-calc --wavelength 1.54051 Fe Cu\n"
    "  Z\tsymbol\twavelength_A\tenergy_keV\tfp\tfpp\tmu_barn\n"
    "  26\tFe\t1.54051\t8.04826\t-1.12177\t3.18523\t27652.4\n"
    "  29\tCu\t1.54051\t8.04826\t-1.94152\t0.603383\t5238.24\n"
    "\n"
    "Selenium across its K edge in steps of 1 eV, as JSON into a file written whole:\n"
    "\n"
    "  $ zarvel-calc --energy-range 12.6:12.7:0.001 --format json \\\n"
    "        --output se.json Se\n"
    "\n"
    "SHELXL DISP lines of a structure's elements at Mo K-alpha:\n"
    "\n"
    "  $ zarvel-calc --wavelength 0.71073 --format shelxl C H N O Fe\n"
    "\n"
    "mu, density and F(000) of a crystal of 0.2 mm:\n"
    "\n"
    "  $ zarvel-calc --formula C12H10FeN2O4 --z 4 --cell-volume 1854.2 \\\n"
    "        --thickness-mm 0.2 --wavelength 0.71073\n"
    "\n"
    "Experimental f' and f'' of a measured Se K scan, with its peak, inflection and remote:\n"
    "\n"
    "  $ zarvel-calc --scan se.xdi --element Se --format json\n";

const char* const kFiles =
    "@DATA@/ATOMDATA.ASC\tthe elements' records: form-factor fits, weights, radii\n"
    "@DATA@/XSECT.DAT\tthe orbitals' photo-ionisation cross sections and binding energies\n"
    "@DATA@/DATASET\tthe set's name, description and revision, which every output names\n"
    "@DATA@/cromer-liberman-1981/\tthe older set (its energy term (5/3)|E_tot|/mc^2): "
    "zarvel-calc --convention cromer-liberman-1981, or --data with this folder\n"
    "ATOMDATA.ASC, XSECT.DAT\tin the working directory: read in place of the installed "
    "set when both are there (or from the folder of --data DIR)\n";

const char* const kCalcExit =
    "0\tthe output was written whole\n"
    "1\ta run that failed: a missing or malformed data file, an input file that cannot be "
    "read, a value the computation refuses, a failed write (a file of --output is then left "
    "as it was)\n"
    "2\ta bad command line: an unknown option or element, a value out of range, options "
    "that do not go together\n"
    "\n"
    "Each failure is told in one line on standard error. SIGINT and SIGTERM end the run as "
    "they would without a handler, after removing the temporary file of --output.\n";

const char* const kWindowExit =
    "0\tthe window was closed\n"
    "2\ta bad command line (an unknown option, --data without a folder)\n";

const char* const kWindowExamples =
    "The window on the installed data set, and on a folder of one's own:\n"
    "\n"
    "  $ zarvel\n"
    "  $ zarvel --data ~/my-data-set\n"
    "\n"
    "The version and the data set it would read:\n"
    "\n"
    "  $ zarvel --version\n";

const char* const kWindowDescription =
    "Zarvel computes the anomalous scattering factors f' and f'' and the photo-absorption "
    "cross section mu of the elements from Li to Cf by the Cromer-Liberman orbital method. "
    "The window shows them for up to six elements at the wavelength typed, scrolled to or "
    "chosen by the K-alpha buttons, with their curves from 0.16 to 3.0 A; Plot shows f0 + f' "
    "against the scattering angle. View > Curves plots any range from 1 to 200 keV and plans "
    "MAD experiments at an edge (and reads a measured edge scan); Tools > Crystal gives mu, "
    "F(000) and the SHELXL and CIF lines of a crystal; File > Export writes the values in the "
    "formats of zarvel-calc. Help > Index describes every field.\n";

// The other program's page, then the module and the documents.
const char* const kSeeAlso =
    "@OTHER@; the Python module: python3 -c 'import zarvel; "
    "help(zarvel)'. The README, CHANGELOG.md, LICENSE and NOTICE (the data's sources) are in "
    "@DOC@.\n";

std::string filled(std::string text, const std::string& data, const std::string& doc,
                   const std::string& other = {}) {
    for (const auto& [mark, value] :
         {std::pair<std::string, std::string>{"@DATA@", data}, {"@DOC@", doc}, {"@OTHER@", other}})
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

bool write(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "zarvel-man: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: zarvel-man DIR DATE DATADIR DOCDIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1], data = argv[3], doc = argv[4];
    ManPage calc;
    calc.date = argv[2];
    calc.source = "Zarvel " + zarvel::zarvelVersion();
    ManPage window = calc;

    calc.summary = "f', f'' and mu of X-rays by atoms on the command line";
    calc.sections = {{"EXAMPLES", kCalcExamples},
                     {"FILES", filled(kFiles, data, doc)},
                     {"EXIT STATUS", kCalcExit},
                     {"SEE ALSO", filled(kSeeAlso, data, doc, "zarvel(1)")}};
    window.summary = "the window of f', f'' and mu of X-rays by atoms";
    window.sections = {{"WINDOW", kWindowDescription},
                       {"EXAMPLES", kWindowExamples},
                       {"FILES", filled(kFiles, data, doc)},
                       {"EXIT STATUS", kWindowExit},
                       {"SEE ALSO", filled(kSeeAlso, data, doc, "zarvel-calc(1)")}};
    return write(dir + "/zarvel-calc.1", zarvel::calcManPage(calc)) &&
                   write(dir + "/zarvel.1", zarvel::windowManPage(window))
               ? 0
               : 1;
}
