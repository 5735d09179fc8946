/*
 * Tests that an airfoil file the reader refuses, but which can be repaired, is offered for repair
 * however it is opened: Open after a click, a double click, a full path typed in the name box, or
 * a file dropped on the main window. On Yes a copy with "-repaired" added to its name is written
 * and opened, and the original's bytes stay as they were. On No, or when an earlier copy is not to
 * be replaced, nothing is written. The fixture copies HD14.dat from the test data into the airfoil
 * folder and keeps its bytes for those comparisons. repairedCopyTarget, tested last, picks the
 * folder the copy goes to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ControllerFixture.h"
#include "dialogs/AirfoilRepairOffer.h"
#include "dialogs/AirfoilSelectionDialog.h"

namespace morvaine::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file in binary mode, so any changed byte, line endings included, makes the
// comparison fail.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RepairOfferTest : public ControllerTest {
protected:
    void SetUp() override {
        // The base fixture runs first because the copy below needs its airfoil folder.
        ControllerTest::SetUp();
        fs::copy_file(fs::path(MORVAINE_TEST_DATA) / "HD14.dat", airfoils / "HD14.dat");
        project.lastAirfoilFolder = airfoils.string();
        project.generatedAirfoilFolder = generated.string();
        original = bytesOf(airfoils / "HD14.dat");
    }
    // Beside the original, because the fixture's airfoil folder can be written.
    fs::path copy() const { return airfoils / "HD14-repaired.dat"; }
    // The offer: the reader's refusal, the question, the changes, "Repair and open".
    void expectOffer(const MessageRequest& m) {
        EXPECT_EQ(m.buttons, MessageButtons::YesNo);
        EXPECT_EQ(m.icon, MessageIcon::Question);
        EXPECT_EQ(m.firstButtonText, text("repair", "14"));
        // rfind(..., 0) == 0 is a starts-with test: the refusal's two lines come first, then a
        // blank line and the question.
        EXPECT_EQ(m.text.rfind(text("frmopen", "13") + "\n" + text("frmopen", "14") + "\n\n" + text("repair", "10"), 0),
                  0u)
            << m.text;
        // The list of changes must name the first kind of change with the value 1.00002.
        EXPECT_NE(m.text.find(text("repair", "1") + " 1.00002"), std::string::npos) << m.text;
    }
    std::string original;
};

// The click shows the refusal (message 0), Open shows the offer (1) and then a report on the copy
// (2). The opened airfoil keeps the file's title but takes the copy's name, and its first and last
// points lie exactly at x = 1.0.
TEST_F(RepairOfferTest, OpenOffersTheRepairAndOpensTheCopy) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("HD14.dat");
    ASSERT_EQ(platform.messages.size(), 1u);  // the click tells the refusal as always
    // Set after the click, so the single Yes answers the offer that Open raises.
    platform.messageAnswers = {MessageAnswer::Yes};
    d.pressOpen();
    ASSERT_EQ(platform.messages.size(), 3u);
    expectOffer(platform.messages[1]);
    EXPECT_TRUE(d.closed());
    EXPECT_FALSE(d.cancelled());
    EXPECT_EQ(project.airfoilPath, copy().string());
    EXPECT_EQ(project.airfoil.name, "HD14-repaired");
    EXPECT_EQ(project.airfoil.title, "HT 14");
    ASSERT_EQ(project.airfoil.points.size(), 140u);
    EXPECT_EQ(project.airfoil.points.front().x, 1.0);
    EXPECT_EQ(project.airfoil.points.back().x, 1.0);
    // Then where the copy is and what changed.
    EXPECT_EQ(platform.messages[2].icon, MessageIcon::Information);
    EXPECT_NE(platform.messages[2].text.find(copy().string()), std::string::npos);
    EXPECT_NE(platform.messages[2].text.find(text("repair", "1")), std::string::npos);
    EXPECT_EQ(bytesOf(airfoils / "HD14.dat"), original);
}

// The first block says No to the offer, which must leave the dialog open and no copy on disk.
TEST_F(RepairOfferTest, DeclinedOrNotReplacingWritesNothing) {
    {
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.clickFile("HD14.dat");
        platform.messageAnswers = {MessageAnswer::No};
        d.pressOpen();
        EXPECT_FALSE(d.closed());
        EXPECT_FALSE(fs::exists(copy()));
        d.pressCancel();
    }
    // An earlier copy is replaced only on Yes; its question defaults to No.
    writeText(copy(), "kept\n");
    // Message 0 is the click's refusal, 1 the offer, which gets Yes, and 2 the question about
    // replacing the existing copy, which gets the loop's answer.
    for (const MessageAnswer replace : {MessageAnswer::No, MessageAnswer::Yes}) {
        platform.messages.clear();
        AirfoilSelection d(project, platform, language);
        d.load("Caption");
        d.clickFile("HD14.dat");
        platform.messageAnswers = {MessageAnswer::Yes, replace};
        d.pressOpen();
        ASSERT_GE(platform.messages.size(), 3u);
        EXPECT_EQ(platform.messages[2].text, copy().string() + "\n" + text("repair", "13"));
        EXPECT_EQ(platform.messages[2].defaultButton, 1);
        EXPECT_EQ(d.closed(), replace == MessageAnswer::Yes);
        // On No the dialog stays open and must be cancelled before the next pass. On Yes the old
        // copy is overwritten and opened.
        if (replace == MessageAnswer::No) {
            EXPECT_EQ(bytesOf(copy()), "kept\n");
            d.pressCancel();
        } else {
            EXPECT_NE(bytesOf(copy()), "kept\n");
            EXPECT_EQ(project.airfoilPath, copy().string());
        }
    }
    EXPECT_EQ(bytesOf(airfoils / "HD14.dat"), original);
}

// Text that is no airfoil gets no offer: Open repeats the click's refusal with only an OK button.
TEST_F(RepairOfferTest, WhatCannotBeRepairedIsRefusedAsBefore) {
    writeText(airfoils / "letter.dat", "Dear builder\nthe ribs are in the post\n");
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.clickFile("letter.dat");
    d.pressOpen();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[1].buttons, MessageButtons::Ok);
    EXPECT_EQ(platform.messages[1].text, platform.messages[0].text);
    EXPECT_FALSE(d.closed());
}

TEST_F(RepairOfferTest, DoubleClickOffersToo) {
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    // Queued before the double click: Ok answers the refusal the read shows, and Yes answers the
    // offer.
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
    d.doubleClickFile("HD14.dat");
    ASSERT_EQ(platform.messages.size(), 3u);
    expectOffer(platform.messages[1]);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(project.airfoilPath, copy().string());
}

TEST_F(RepairOfferTest, FullPathTypedInTheNameBoxOffersToo) {
    // Typed while the dialog shows another folder: the path alone names the file.
    AirfoilSelection d(project, platform, language);
    d.load("Caption");
    d.changeFolder(generated.string());
    d.typeName((airfoils / "HD14.dat").string());
    // Same answer order as the double click: the refusal first, then the offer.
    platform.messageAnswers = {MessageAnswer::Ok, MessageAnswer::Yes};
    d.pressOpen();
    ASSERT_EQ(platform.messages.size(), 3u);
    expectOffer(platform.messages[1]);
    EXPECT_TRUE(d.closed());
    EXPECT_EQ(project.airfoilPath, copy().string());
    EXPECT_EQ(bytesOf(airfoils / "HD14.dat"), original);
}

TEST_F(RepairOfferTest, DroppedFileIsRepairedOpenedAndDrawn) {
    // The main window is loaded and its messages cleared, so only the drop's messages count. No
    // refusal comes first here, so the offer is message 0 and the report on the copy is message 1.
    loadWindow();
    platform.messages.clear();
    platform.messageAnswers = {MessageAnswer::Yes};
    controller->openDroppedFiles({(airfoils / "HD14.dat").string()});
    ASSERT_EQ(platform.messages.size(), 2u);
    expectOffer(platform.messages[0]);
    EXPECT_EQ(project.airfoilPath, copy().string());
    EXPECT_NE(controller->caption().find("HD14-repaired"), std::string::npos);
    // The caption shows the copy's name, and the project's dense points number over a thousand.
    EXPECT_GT(project.airfoil.dense.size(), 1000u);
    EXPECT_NE(platform.messages[1].text.find(copy().string()), std::string::npos);
    EXPECT_EQ(bytesOf(airfoils / "HD14.dat"), original);
}

// With a folder that can be written, the copy goes beside the original and "-repaired" goes before
// the extension.
TEST(RepairedCopyTargetTest, BesideTheOriginalWhenItsFolderCanBeWritten) {
    const fs::path dir = fs::temp_directory_path();
    EXPECT_EQ(repairedCopyTarget((dir / "x.dat").string(), "/gen"), (dir / "x-repaired.dat").string());
    // A folder that does not exist cannot be written: the generated-airfoil folder takes the copy.
    EXPECT_EQ(repairedCopyTarget((dir / "no-such-folder-h12" / "x.dat").string(), "/gen/"), "/gen/x-repaired.dat");
}

}  // namespace
}  // namespace morvaine::test
