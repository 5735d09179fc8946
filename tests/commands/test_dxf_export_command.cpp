// The "Export as DXF file" command over the scripted platform: refusal,
// dialog, settings, cancel, errors, and that the screen view is left alone.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SettingsFixture.h"
#include "FakePlatform.h"
#include "text/Texts.h"
#include "text/Errors.h"
#include "commands/DxfExportCommand.h"
#include "settings/SettingsFile.h"
#include "DxfSupport.h"

using namespace morvaine;
using namespace morvaine::test;

namespace {

// The only texts the command can show. The save dialog filter and the messages are built from
// them.
const MapTexts kTexts{{"MainTolbar", "26", "Rib components"},
                      {"filedxf", "1", "Not while inverted"},
                      {"filedxf", "2", "Export as DXF file"},
                      {"Erreur", "1", "Error"},
                      {"Erreur", "2", "in"},
                      {"MainTolbar", "29", "DXF files"}};

// Each test gets a fresh project, settings, platform and memory. The output folder is under a
// temporary root.
class DxfExportCommand : public TempFolders {
protected:
    RibProject p = airfoilProject();
    Settings settings;
    FakePlatform platform;
    DxfExportMemory memory;
    std::filesystem::path out;

    void SetUp() override {
        TempFolders::SetUp();
        out = root / "out";
        std::filesystem::create_directories(out);
        // The generated folder ends with '/', and the request's initialFolder must match it
        // exactly.
        p.generatedAirfoilFolder = (root / "generated").string() + "/";
    }

    // The title string is the one that messages carry, as the refusal test shows.
    DxfExportResult run() { return exportDxfCommand(p, settings, kTexts, platform, "naca2412 : Morvaine", memory); }
};

TEST_F(DxfExportCommand, RefusedWhileInvertedWithoutAskingForAFile) {
    // An inverted airfoil is refused before any file is asked for, with one information message.
    p.invertAirfoil = true;
    EXPECT_EQ(run().outcome, DxfExportOutcome::Refused);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text, "Not while inverted");
    EXPECT_EQ(platform.lastMessage().title, "naca2412 : Morvaine");
    EXPECT_EQ(platform.lastMessage().icon, MessageIcon::Information);
    EXPECT_TRUE(platform.saveRequests.empty());
}

TEST_F(DxfExportCommand, CancelShowsNothingAndKeepsTheFolderSetting) {
    // No save answer is queued, so the dialog comes back cancelled.
    EXPECT_EQ(run().outcome, DxfExportOutcome::Cancelled);
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    const FileDialogRequest& r = platform.saveRequests[0];
    EXPECT_EQ(r.title, "Export as DXF file");
    EXPECT_EQ(r.filter, "DXF files (*.dxf)|*.dxf|");
    EXPECT_EQ(r.defaultExtension, "dxf");
    EXPECT_TRUE(r.overwritePrompt);
    EXPECT_EQ(r.initialFolder, p.generatedAirfoilFolder) << "no DXF folder yet: the generated-airfoil folder";
    EXPECT_EQ(r.proposedName, "naca2412");
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(platform.busyChanges.empty());
    // Cancelling stores no DXF folder and changes no busy state.
    EXPECT_EQ(readRepDxf(), "");
}

TEST_F(DxfExportCommand, WritesTheFileAndRemembersItsFolder) {
    // A foam base with a 25 mm front margin should put the reference line at x = 25.
    p.baseMode = BaseMode::Foam;
    p.foam.frontMargin.set("25", 25);
    p.foam.rearMargin.set("10", 10);
    p.foam.totalHeight.set("40", 40);
    p.foam.chordHeight.set("15", 15);
    // A rib components file path supplies both the proposed name and the initial folder.
    p.projectPath = "/some/where/wing root.mrv";

    const auto file = out / "root.dxf";
    platform.saveFileAnswers.push_back(file.string());
    const DxfExportResult r = run();
    EXPECT_EQ(r.outcome, DxfExportOutcome::Written);
    EXPECT_EQ(r.path, file.string());
    EXPECT_TRUE(platform.messages.empty()) << platform.lastMessage().text;
    EXPECT_EQ(platform.saveRequests[0].proposedName, "wing root") << "the rib components file's name";
    EXPECT_EQ(platform.saveRequests[0].initialFolder, "/some/where/") << "beside the rib components file";
    // Busy is set once and cleared once around the write.
    EXPECT_EQ(platform.busyChanges, (std::vector<bool>{true, false}));
    // The folder of the written file is remembered with a trailing '/'.
    EXPECT_EQ(readRepDxf(), out.string() + "/");

    // The file is read back with ezdxf. Entity 3 is the reference line, and its first x must equal
    // the front margin.
    const ReadBack rb = readBackWithEzdxf(file);
    ASSERT_GE(rb.entities.size(), 4u);
    EXPECT_NEAR(rb.entities[3].x(0), 25, 0) << "the reference line starts at the front margin";
    // The export remembers where the rib started, for a later simple plot.
    EXPECT_EQ(memory.lastRibOrigin, (DxfPoint{25, 0}));

    // Without a rib file the next export starts in the remembered folder; the
    // simple plot starts from the origin of this export.
    p.projectPath.clear();
    // With no rib file, the remembered DXF folder is proposed. The simple plot holds one base
    // polyline with a vertex for each airfoil point, then a 2-point axis starting from the
    // remembered x = 25.
    p.simplePlotMode = true;
    platform.saveFileAnswers.push_back((out / "plot.dxf").string());
    EXPECT_EQ(run().outcome, DxfExportOutcome::Written);
    EXPECT_EQ(platform.saveRequests[1].initialFolder, out.string() + "/");
    const ReadBack plot = readBackWithEzdxf(out / "plot.dxf");
    ASSERT_EQ(plot.sequence(), (std::vector<std::string>{"BASE/POLYLINE/" + std::to_string(p.airfoil.points.size()),
                                                         "AXIS/POLYLINE/2"}));
    EXPECT_NEAR(plot.entities[1].x(0), 25, 0);
}

TEST_F(DxfExportCommand, AFolderThatIsAFileIsReportedWithThePlaceTag) {
    const auto notAFolder = out / "plain";
    // A plain file sits where the output folder would be, so the write has to fail.
    writeBytes(notAFolder, "keep");
    platform.saveFileAnswers.push_back((notAFolder / "rib.dxf").string());
    EXPECT_EQ(run().outcome, DxfExportOutcome::Failed);
    ASSERT_EQ(platform.messages.size(), 1u);
    // The error title carries the place tag of the menu command.
    EXPECT_EQ(platform.lastMessage().title, "Error Main/Mnu_DXF");
    EXPECT_EQ(platform.lastMessage().text.rfind("Error # 76 in Morvaine\r", 0), 0u) << platform.lastMessage().text;
    EXPECT_FALSE(platform.busy);
    // The file in the way keeps its bytes.
    EXPECT_EQ(readBytes(notAFolder), "keep");
}

TEST_F(DxfExportCommand, AnErrorHalfWayLeavesTheEarlierFileAsItWas) {
    const auto file = out / "rib.dxf";
    writeBytes(file, "earlier export");
    p.spars[0].position.set("2", 2);
    // The spar from 2 mm to 12 mm cannot be notched under the sheeting, so the export fails
    // midway.
    p.spars[0].width.set("10", 10);  // reaches 3 mm ahead of the LE: station 406
    p.spars[0].upperMode = NotchMode::UnderSheeting;
    updateFeatureLocations(p);
    platform.saveFileAnswers.push_back(file.string());
    EXPECT_EQ(run().outcome, DxfExportOutcome::Failed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text.rfind("Error # 9 in Morvaine\r", 0), 0u) << platform.lastMessage().text;
    // The earlier file is untouched, and the folder holds exactly one entry, so no partial or
    // temporary file remains.
    EXPECT_EQ(readBytes(file), "earlier export");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 1);
}

// A full disk, on a 64 KiB tmpfs: mounting needs the privilege to do so, which
// the test skips without (root in a container that may not mount).
TEST_F(DxfExportCommand, AFullDiskLeavesTheEarlierFileAsItWas) {
    const auto mnt = out / "small";
    std::filesystem::create_directories(mnt);
    // A mount that fails, for lack of privilege or support, skips the test rather than failing it.
    if (::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    // The destructor unmounts on every way out of the test, including a failed ASSERT.
    struct Unmount {
        std::filesystem::path dir;
        ~Unmount() { ::umount(dir.c_str()); }
    } unmount{mnt};

    const auto file = mnt / "rib.dxf";
    // A short earlier file fits in 64 KiB, while the full export must not.
    writeBytes(file, "earlier export");
    platform.saveFileAnswers.push_back(file.string());
    EXPECT_EQ(run().outcome, DxfExportOutcome::Failed);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.lastMessage().text.rfind("Error # 61 in Morvaine\r", 0), 0u) << platform.lastMessage().text;
    EXPECT_EQ(readBytes(file), "earlier export");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mnt), {}), 1) << "a partial file was left";
}

}  // namespace
