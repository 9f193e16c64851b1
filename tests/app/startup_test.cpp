// Start-up of the window program: the data folder from the command line, the data set in the
// About box, missing data files said at start, the fatal stop on standard error.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <filesystem>

#include "app/kylapp.h"
#include "app/zarvel.h"
#include "common/tempdir.h"
#include "common/workingdir.h"
#include "export/datasource.h"
#include "platform/qt/modalhook.h"
#include "resources/controlids.h"

namespace zarvel {
namespace {

namespace fs = std::filesystem;

const fs::path kExample = ZARVEL_TEST_DATA_DIR "/example";  // Fe only

// A copy of the example files (Fe only), with a DATASET file naming the set.
struct OwnSet {
    OwnSet() {
        for (const char* f : {"ATOMDATA.ASC", "XSECT.DAT"})
            fs::copy_file(kExample / f, dir.path() / f);
        dir.write("DATASET", "my-test-set\nIron only, for the tests\n");
    }
    test::TempDir dir;
};

DataFolder folderFromArgs(const std::vector<std::string>& args) {
    std::string error;
    const auto opt = parseWindowOptions(args, error);
    EXPECT_TRUE(opt) << error;
    return opt ? dataFolderOf(*opt) : DataFolder{};
}

void addElement(ModalRecorder& rec, TZarvel& w, int z) {
    rec.onDialog([z](ModalDialog& d) { d.clickControl(elementButtonId(z)); });
    w.clickControl(cm_KylNew);
}

// What the About box shows: its title and its data set line.
std::pair<QString, QString> aboutTexts(ModalRecorder& rec, TZarvel& w) {
    std::pair<QString, QString> texts;
    rec.onDialog([&texts](ModalDialog& d) {
        texts = {d.itemText(kAboutTitleId), d.itemText(kAboutDataSetId)};
        d.clickControl(kIdOk);
    });
    w.menuAction(cm_KYLAbout)->trigger();
    return texts;
}

TEST(Startup, DataOptionReadsThatFolderAndAboutNamesItsSet) {
    OwnSet own;
    test::TempDir elsewhere;  // the working directory holds no data files
    const test::WorkingDirectory in(elsewhere.path());
    ModalRecorder rec;
    // Relative to the working directory, as a user types it.
    TKyl app(QStringLiteral("Kyl"),
             folderFromArgs({"--data", fs::relative(own.dir.path(), elsewhere.path()).string()}));
    app.start();
    TZarvel& w = *app.mainWindow();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(rec.boxes().empty()) << "both files are there";
    // The windows' class is the desktop entry's name, so the desktop groups them with it.
    EXPECT_EQ(app.name(), "Kyl");
    EXPECT_EQ(QCoreApplication::applicationName(), "zarvel");
    EXPECT_EQ(QGuiApplication::desktopFileName(), "zarvel");
    EXPECT_EQ(w.dataFolder().dir, own.dir.path());

    addElement(rec, w, 26);
    EXPECT_EQ(w.state().Elems.count(), 1u);
    addElement(rec, w, 29);
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_EQ(rec.boxes()[0].text.toStdString(),
              "No data for Cu (Z = 29) in " + (own.dir.path() / "ATOMDATA.ASC").string());

    const auto [title, dataSet] = aboutTexts(rec, w);
    EXPECT_EQ(title, QString::fromStdString("Zarvel " + zarvelVersion() +
                                            "\ncalculates real and anomalous\nx-ray dispersion "
                                            "coefficients"));
    EXPECT_FALSE(title.contains("Windows"));
    EXPECT_EQ(dataSet, "Data set: my-test-set");
}

// Without --data: the working directory's files; in a folder without any, the installed set
// (for a program of the build tree, the source tree's data folder).
TEST(Startup, WithoutDataTheWorkingDirectoryThenTheInstalledSet) {
    {
        const test::WorkingDirectory in(kExample);
        const DataFolder here = folderFromArgs({});
        EXPECT_TRUE(here.dir.empty());
        EXPECT_EQ(here.files().atomData, fs::path("ATOMDATA.ASC"));
    }
    test::TempDir empty;
    const test::WorkingDirectory in(empty.path());
    const DataFolder installed = folderFromArgs({});
    EXPECT_EQ(installed.dir, installedDataDir());
    EXPECT_EQ(installed.dataSet().name, "kissel-pratt");

    ModalRecorder rec;
    TKyl app(QStringLiteral("Kyl"), installed);
    app.start();
    EXPECT_TRUE(rec.boxes().empty());
    EXPECT_EQ(aboutTexts(rec, *app.mainWindow()).second, "Data set: kissel-pratt");
}

// A missing file is said once at start, with its folder and the way to name another; the
// window opens all the same.
TEST(Startup, MissingDataFilesAreSaidAndTheWindowStillOpens) {
    test::TempDir half;
    fs::copy_file(kExample / "ATOMDATA.ASC", half.path() / "ATOMDATA.ASC");
    ModalRecorder rec;
    TKyl app(QStringLiteral("Kyl"), folderFromArgs({"--data", half.path().string()}));
    app.start();
    EXPECT_TRUE(app.mainWindow()->isVisible());
    ASSERT_EQ(rec.boxes().size(), 1u);
    const QString text = rec.boxes()[0].text;
    EXPECT_TRUE(
        text.contains(QString::fromStdString("XSECT.DAT was not found in " + half.path().string())))
        << text.toStdString();
    EXPECT_FALSE(text.contains("ATOMDATA.ASC")) << text.toStdString();
    EXPECT_TRUE(text.contains("--data DIR")) << text.toStdString();
    EXPECT_TRUE(rec.fatalStops().empty());

    // In the working directory, with neither file, both are named.
    test::TempDir empty;
    const test::WorkingDirectory in(empty.path());
    rec.clear();
    TKyl bare(QStringLiteral("Kyl"), DataFolder{});
    bare.start();
    ASSERT_EQ(rec.boxes().size(), 1u);
    EXPECT_TRUE(rec.boxes()[0].text.contains("ATOMDATA.ASC was not found in"));
    EXPECT_TRUE(rec.boxes()[0].text.contains("XSECT.DAT was not found in"));
    EXPECT_TRUE(bare.mainWindow()->isVisible());
}

// The two data sets differ by their energy term alone: at 1 Å, U's f' of the default set
// (|E_tot|/mc²) stands (2/3)·|E_tot|/c² = 0.996 e above that of the 1981 set, f'' the same.
TEST(Startup, EachDataSetGivesItsOwnEnergyTerm) {
    auto uranium = [](const fs::path& folder) {
        ModalRecorder rec;
        TKyl app(QStringLiteral("Kyl"), folderFromArgs({"--data", folder.string()}));
        app.start();
        TZarvel& w = *app.mainWindow();
        addElement(rec, w, 92);
        EXPECT_TRUE(rec.boxes().empty());
        return std::pair{w.itemText(cm_KylFP).toDouble(), w.itemText(cm_KylFPP).toDouble()};
    };
    const fs::path data = ZARVEL_DATA_DIR;
    const auto [fpKp, fppKp] = uranium(data);
    const auto [fpCl, fppCl] = uranium(data / "cromer-liberman-1981");
    EXPECT_NEAR(fpKp - fpCl, 0.996, 0.0015);  // the fields show three decimals
    EXPECT_EQ(fppKp, fppCl);
}

}  // namespace
}  // namespace zarvel
