// The page's TypeScript holds no copy of a limit or a message the core owns, and its
// package.json carries the project's version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "broaden/bandwidth.h"
#include "curves/range.h"
#include "dispersion/constants.h"
#include "element/datafiles.h"
#include "element/elementlookup.h"
#include "element/messagenumbers.h"
#include "element/version.h"
#include "export/exportmodel.h"
#include "export/laue.h"
#include "export/tableformats.h"

namespace zarvel {
namespace {

const std::filesystem::path kWeb = std::filesystem::path(ZARVEL_SOURCE_DIR) / "web";

std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A TypeScript file's code with its comments left out, and beside it the same with its
// string literals left out too (so that a number is seen only as a literal of the code).
struct Code {
    std::string withStrings;
    std::string bare;
};

Code code(const std::string& t) {
    Code c;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "//") == 0) {
            while (i < t.size() && t[i] != '\n') ++i;
        } else if (t.compare(i, 2, "/*") == 0) {
            const std::size_t end = t.find("*/", i + 2);
            i = end == std::string::npos ? t.size() : end + 1;
            continue;
        } else if (t[i] == '\'' || t[i] == '"' || t[i] == '`') {
            const char q = t[i];
            std::size_t j = i + 1;
            while (j < t.size() && t[j] != q) j += t[j] == '\\' ? 2 : 1;
            c.withStrings.append(t, i, j + 1 - i);
            c.bare += ' ';
            i = j;
            continue;
        }
        if (i < t.size()) {
            c.withStrings += t[i];
            c.bare += t[i];
        }
    }
    return c;
}

std::vector<std::filesystem::path> pageSources() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(kWeb / "src"))
        if (e.path().extension() == ".ts" && e.path().filename() != "wasm.d.ts")
            files.push_back(e.path());
    return files;
}

TEST(PageOwners, NoCopyOfALimitOrAMessageOfTheCore) {
    // The core's numbers as a literal would write them (a half is left out: it is any
    // half, the middle of a box among them).
    const std::vector<std::string> numbers = {messageValue(kZoomStep),
                                              messageValue(1 / kZoomStep),
                                              messageValue(kPanStep),
                                              messageValue(kLaueMaxWavelength),
                                              messageValue(laueMinWavelength()),
                                              messageValue(kLaueResolution),
                                              kSi111BandwidthText,
                                              messageValue(kSi111Bandwidth),
                                              messageValue(xkev),
                                              std::to_string(kMaxLauePoints)};
    // The core's messages and names, as a string of the page would hold them.
    const DataFiles files;
    const std::vector<std::string> texts = {
        notInDataFilesText(""),
        "elements at a time",
        ExportModel::scopeRefusal(ExportFormat::Laue, ExportScope::CurrentValues)
            .substr(std::string(formatLabel(ExportFormat::Laue)).size()),
        ExportModel::scopeRefusal(ExportFormat::Shelxl, ExportScope::Curves)
            .substr(std::string(formatLabel(ExportFormat::Shelxl)).size()),
        ExportModel::scopeRefusal(ExportFormat::Shelxl, ExportScope::LaueRange)
            .substr(std::string(formatLabel(ExportFormat::Shelxl)).size()),
        tableHeader(false).substr(0, 20),
        files.atomData.string(),
        files.xsect.string(),
        "choose a wavelength range"};
    const std::vector<std::filesystem::path> sources = pageSources();
    ASSERT_FALSE(sources.empty());
    for (const auto& f : sources) {
        const Code c = code(fileText(f));
        for (const std::string& t : texts)
            EXPECT_EQ(c.withStrings.find(t), std::string::npos)
                << f.filename() << " holds the core's text \"" << t << "\"";
        // Number literals: digits not part of a name or of a longer number.
        static const std::regex kNumber(R"((^|[^\w.])(\d+(\.\d+)?(e[-+]?\d+)?)(?![\w.]))");
        for (auto m = std::sregex_iterator(c.bare.begin(), c.bare.end(), kNumber);
             m != std::sregex_iterator(); ++m)
            for (const std::string& n : numbers)
                EXPECT_NE((*m)[2].str(), n) << f.filename() << " holds the core's number " << n;
    }
}

TEST(PageOwners, TheCodeReaderSeesLiteralsOnlyInCode) {
    const Code c = code("const a = 0.8; // 1.25\nconst s = 'ATOMDATA.ASC 999.999';");
    EXPECT_NE(c.bare.find("0.8"), std::string::npos);
    EXPECT_EQ(c.bare.find("1.25"), std::string::npos);
    EXPECT_EQ(c.bare.find("999.999"), std::string::npos);
    EXPECT_NE(c.withStrings.find("ATOMDATA.ASC"), std::string::npos);
}

// npm's version is MAJOR.MINOR.PATCH: the project's, a patch of 0 added when it has none.
TEST(PageOwners, PackageVersionIsTheProjects) {
    std::string expected = zarvelVersion();
    if (std::count(expected.begin(), expected.end(), '.') == 1) expected += ".0";
    static const std::regex kVersion(R"re("version": "([^"]*)")re");
    for (const char* file : {"package.json", "package-lock.json"}) {
        const std::string t = fileText(kWeb / file);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, kVersion)) << file;
        EXPECT_EQ(m[1].str(), expected) << "web/" << file << " names another version than "
                                        << "CMakeLists.txt's project(VERSION)";
    }
}

}  // namespace
}  // namespace zarvel
