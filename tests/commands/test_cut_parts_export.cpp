// File > Export cut parts: the kerf and marks asked once a run and
// remembered, the part's refusal told before a file is named, the file's
// format by the name chosen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "DxfSupport.h"
#include "FakePlatform.h"
#include "SettingsFixture.h"
#include "commands/CutPartsExportCommand.h"
#include "text/Texts.h"

namespace morvaine {
namespace {

using test::FakePlatform;

// Only these section and key pairs exist. The command's messages, labels and save filter are built
// from them, and the tests compare against these strings.
const MapTexts kTexts{{"CutParts", "1", "Open an airfoil first"},
                      {"CutParts", "4", "Notch too deep."},
                      {"CutParts", "10", "Spar"},
                      {"CutParts", "21", "Cut parts"},
                      {"CutParts", "22", "Kerf:"},
                      {"CutParts", "28", "DXF (*.dxf)"},
                      {"CutParts", "29", "SVG (*.svg)"},
                      {"CutParts", "31", "Nothing written:"},
                      {"CutParts", "34", "Engrave the marks?"}};

// Reads a file whole, in binary, so a test can search the exported bytes.
std::string whole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CutPartsExport : public test::TempFolders {
protected:
    // A project with an airfoil loaded. Tests change it to reach each refusal.
    RibProject p = test::airfoilProject();
    FakePlatform platform;
    // The memory of one run. Once the kerf and marks are asked, later exports with this same
    // object ask nothing, and asked stays false when the kerf is refused.
    CutPartsMemory memory;

    CutPartsResult run() { return exportCutPartsCommand(p, kTexts, platform, "naca2412 : Morvaine", memory); }
};

TEST_F(CutPartsExport, AsksOnceARunRemembersAndWritesByTheChosenExtension) {
    // One kerf answer and one No to the marks question serve both exports. Two save answers pick
    // an SVG and then a DXF name.
    platform.inputAnswers = {"0.2"};
    platform.messageAnswers = {MessageAnswer::No};
    platform.saveFileAnswers = {(root / "rib.svg").string(), (root / "rib.dxf").string()};
    const CutPartsResult first = run();
    ASSERT_EQ(first.outcome, CutPartsOutcome::Written);
    ASSERT_EQ(platform.inputRequests.size(), 1u);
    // The kerf proposed before anything is remembered.
    EXPECT_EQ(platform.inputRequests[0].proposed, "0") << "nothing remembered yet: no kerf";
    // Labels and patterns alternate, separated by '|', with DXF offered first and a trailing '|'.
    EXPECT_EQ(platform.saveRequests.at(0).filter, "DXF (*.dxf)|*.dxf|SVG (*.svg)|*.svg|");
    EXPECT_EQ(platform.saveRequests.at(0).proposedName, "naca2412-part");
    const std::string svg = whole(root / "rib.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_EQ(svg.find("#0000ff"), std::string::npos) << "marks were declined";

    // The second export of the run asks nothing.
    ASSERT_EQ(run().outcome, CutPartsOutcome::Written);
    // Still one request: the second export reused the kerf and marks held in memory.
    EXPECT_EQ(platform.inputRequests.size(), 1u);
    // The .dxf name alone made the second export write DXF content.
    EXPECT_EQ(whole(root / "rib.dxf").find("AC1015") != std::string::npos, true);

    // A new run proposes what was remembered.
    const PartOptions kept = rememberedCutPartOptions();
    EXPECT_DOUBLE_EQ(kept.kerfMm, 0.2);
    EXPECT_FALSE(kept.anyMark());
    CutPartsMemory next;
    // No kerf answer: the prompt is cancelled and so is the export.
    platform.inputAnswers = {std::nullopt};
    EXPECT_EQ(exportCutPartsCommand(p, kTexts, platform, "x", next).outcome, CutPartsOutcome::Cancelled);
    EXPECT_EQ(platform.inputRequests.back().proposed, "0.2");
}

TEST_F(CutPartsExport, RefusalsAreToldAndNothingIsWritten) {
    // The refusal comes before the kerf is asked.
    p.airfoilLoaded = false;
    EXPECT_EQ(run().outcome, CutPartsOutcome::Refused);
    EXPECT_EQ(platform.lastMessage().text, "Open an airfoil first");
    EXPECT_TRUE(platform.inputRequests.empty());

    p = test::airfoilProject();
    // A single parallel spar, 60 mm deep at 100 mm with its upper notch under the outline, gives a
    // notch that the part refuses. The message numbers the spar from 1.
    p.sparLast = 0;
    p.spars[0].position.set("100", 100);
    p.spars[0].width.set("4", 4);
    p.spars[0].depth.set("60", 60);
    p.spars[0].kind = SparKind::Parallel;
    p.spars[0].upperMode = NotchMode::UnderOutline;
    updateFeatureLocations(p);
    platform.inputAnswers = {"0"};
    // The kerf and marks are answered so that the request reaches the part's own check.
    platform.messageAnswers = {MessageAnswer::Yes};
    EXPECT_EQ(run().outcome, CutPartsOutcome::Refused);
    // Built as the "Nothing written:" text, a newline, the fault text, then the spar label and its
    // number.
    EXPECT_EQ(platform.lastMessage().text, "Nothing written:\nNotch too deep. Spar 1");
    EXPECT_TRUE(platform.saveRequests.empty()) << "told before a file is named";
}

TEST_F(CutPartsExport, AKerfThatIsNoLengthIsTold) {
    // A kerf that does not read as a length is refused. The message joins the kerf label and the
    // raw text.
    platform.inputAnswers = {"abc"};
    EXPECT_EQ(run().outcome, CutPartsOutcome::Refused);
    EXPECT_EQ(platform.lastMessage().text, "Kerf: abc");
    // Nothing is marked as asked, so the next export asks again.
    EXPECT_FALSE(memory.asked);
}

}  // namespace
}  // namespace morvaine
