// Edge scans as beamlines write them: plain columns, the classic MAD scan format and XDI 1.0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zarvel {

/// A scan that cannot be read or used: one line naming the file and, where there is one, the
/// line ("se.xdi:31: energy 12658 eV repeats the line before").
class ScanError : public std::runtime_error {
  public:
    ScanError(std::string file, int line, const std::string& reason);
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }  ///< 1-based; 0 for the file as a whole

  private:
    std::string m_file;
    int m_line;
};

/// What the signal column measures.
enum class SignalKind {
    fluorescence,  ///< I_f / I_0, or a fluorescence μ or count as given
    transmission,  ///< ln(I_0 / I_t), or a transmission μ as given
};

/// A larger file is no scan (one of 10,000 points is some 0.5 MB): readScanFile refuses it,
/// naming the limit.
inline constexpr std::uintmax_t kMaxScanBytes = 64u << 20;

/// Fewest points a scan may have.
inline constexpr std::size_t kMinScanPoints = 10;
/// Most points a scan may have, a file's or arrays': 10^6 (a file of some 27 MB), which the
/// analysis takes in about a second and 150 MB.
inline constexpr std::size_t kMaxScanPoints = 1'000'000;

/// The energy range of Zarvel's curves, for telling eV from keV: a scan whose energies all lie
/// in 1–200 is in keV, one whose energies all lie in 1000–200000 in eV.
inline constexpr double kScanMinKeV = 1, kScanMaxKeV = 200;

/// A transmission scan whose I_t/I_0 (the counts as recorded) falls below this somewhere is
/// thick (μt above some 2.3): harmonics, leakage and an uneven sample flatten its white line,
/// which the reader warns of.
inline constexpr double kMinTransmissionRatio = 0.1;

/// How to take the signal from the columns. A column is named by its label (XDI's Column.N,
/// or a header line of names) or by its 1-based number.
struct ScanReadOptions {
    std::string energy;     ///< empty: the column labelled energy, else the first
    std::string signal;     ///< a column used as it stands (a μ or counts); empty: see below
    std::string i0;         ///< the incident intensity; empty: the column labelled i0
    std::string intensity;  ///< I_f or I_t; empty: ifluor or itrans by label
    /// Fluorescence or transmission where the file holds both (or neither is labelled);
    /// automatic takes fluorescence, as MAD scans are measured.
    enum class Prefer { automatic, fluorescence, transmission } prefer = Prefer::automatic;
};

/// The columns ScanReadOptions chooses, by the names the front ends take them under.
inline constexpr std::string_view kScanColumnRoles[] = {"energy", "signal", "i0", "intensity"};

/// Sets the column of `role` (one of kScanColumnRoles) to `column`, a label or a 1-based
/// number; the one-line refusal of an unknown role or an empty column, else empty.
std::string setScanColumn(ScanReadOptions& options, std::string_view role, std::string_view column);

/// One scan: ascending energies and the signal at each.
struct Scan {
    std::string file;    ///< as given, for messages and sources
    std::string format;  ///< "XDI", "MAD scan", "columns", "arrays"
    std::string title;   ///< the MAD scan's title line or the sample name; may be empty
    std::vector<double> energyEv;
    std::vector<double> signal;
    std::vector<int> lines;  ///< the file's line of each point; empty for arrays
    /// The signal's standard deviation at each point from Poisson counts, where the file has
    /// counts (I_f and I_0, or I_t and I_0, or a MAD scan's counts, all whole numbers ≥ 0);
    /// empty where it has none (the analysis then takes the scatter of the points).
    std::vector<double> sigma;
    SignalKind kind = SignalKind::fluorescence;
    /// False where the signal is a column taken as it stands that no label (nor the user)
    /// names fluorescence or transmission: a μ or an already normalised absorption.
    bool kindKnown = true;
    std::string signalText;             ///< how the signal was formed: "I_f/I_0 (ifluor, i0)"
    std::string element;                ///< XDI's Element.symbol; empty if none
    std::string edge;                   ///< XDI's Element.edge; empty if none
    std::vector<std::string> warnings;  ///< quirks taken in stride, one line each
};

/// What the signal is, as outputs name it: "fluorescence", "transmission", or "absorption"
/// where the kind is not known.
std::string_view signalName(SignalKind kind, bool kindKnown);

/// Puts the points of `scan` in ascending order of energy, the signals of a repeated energy
/// averaged into one point (at the first of its lines), with a warning for a scan measured
/// downwards, one out of order, and repeated energies. A scan already ascending is left as
/// it is. The reader and the analysis take every scan through it.
void sortScanPoints(Scan& scan);

/// The element symbol that `text` names (XDI's Element.symbol: "Se", "se", " SE "), as the
/// periodic table writes it; empty when it names none ("<img ...>", "Xx"). The reader takes
/// Element.symbol through it, and warns of one that is no element.
std::string_view scanElementSymbol(std::string_view text);

/// Reads `path` (format recognised from its first lines; a UTF-8 byte order mark before them
/// is skipped), holding the file's bytes and 20 bytes a point. Throws ScanError: among others
/// for a file over kMaxScanBytes, more than kMaxScanPoints points, an XDI energy unit other
/// than eV or keV, energies outside kScanMinKeV to kScanMaxKeV.
Scan readScanFile(const std::filesystem::path& path, const ScanReadOptions& options = {});

/// The same from the file's text; `file` names it in messages.
Scan parseScan(std::string_view text, const std::string& file, const ScanReadOptions& options = {});

/// A scan from arrays (energies in eV or keV by range, as for a file), checked as a file is;
/// `name` stands for the file in messages.
Scan scanFromArrays(std::span<const double> energy, std::span<const double> signal, SignalKind kind,
                    const std::string& name = "arrays");

}  // namespace zarvel
