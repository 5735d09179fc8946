/*
 * Tests the heel, foam template and inserted text dialogs on a project made from a slab airfoil
 * named naca2412 with a chord of 200. Every text lookup returns "section/key", so expected
 * messages read as keys. The hooks count redraws, record each command's enabled state and share
 * one FeatureDialogs registry, which lets the dialogs reach one another. The tests cover clamping
 * of the washout angle, checks on the heel's lengths, the rule that a heel and a foam base exclude
 * each other, and how the inserted text follows the chord until the user writes their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "FakePlatform.h"
#include "RibFixture.h"
#include "dialogs/BaseDialogs.h"
#include "dialogs/FeatureDialogs.h"
#include "dialogs/InsertedTextDialog.h"
#include "dialogs/RibValueDialogs.h"
#include "project/RibProject.h"
#include "rib/RibLayout.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

// Returns "section/key" for any lookup, so no language file is needed.
const FunctionTexts kKeyTexts{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

class BaseDialogTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared. The project, platform, registry and
    // counters come before the dialogs below, which take them by reference.
    RibProject project = [] {
        RibProject p = plainProject(slabAirfoil(0.06, 0.04));
        p.airfoil.name = "naca2412";
        return p;
    }();
    FakePlatform platform;
    FeatureDialogs open;
    int redraws = 0;
    std::map<Command, bool> commands;
    float writtenSize = 0;

    BaseDialogHooks hooks() {
        // The redraw counter, a map of each command's last enabled state, and the shared registry.
        return {[this] { ++redraws; }, [this](Command n, bool on) { commands[n] = on; }, &open};
    }
    HeelDialog heel{project, kKeyTexts, platform, hooks()};
    FoamTemplateDialog foam{project, kKeyTexts, platform, hooks()};
    // The size callback stores the value it gets, so a test can see when the dialog keeps a font
    // size.
    InsertedTextDialog text{project, kKeyTexts, platform, [this] { ++redraws; },
                            [this](float s) { writtenSize = s; }};

    std::vector<std::string> messageTexts() const {
        std::vector<std::string> out;
        for (const auto& m : platform.messages) out.push_back(m.text);
        return out;
    }
    // The lengths are set last, so their total is checked when the second one arrives.
    void typeHeel(const char* height, const char* l1, const char* l2, const char* angle) {
        heel.setField(kHeelHeight, height);
        heel.setField(kHeelAngle, angle);
        heel.setField(kHeelLength1, l1);
        heel.setField(kHeelLength2, l2);
    }
};

TEST_F(BaseDialogTest, WashoutAnglesAreLimitedTo20Degrees) {
    heel.open();
    // The label names the box; the angle typed is a plain positive number.
    EXPECT_EQ(heel.view().washoutLabel, "FrmTalon/2");
    // The heel's angle is typed as a positive number. It is clamped to 20 and stored in
    // project.washout as its negative.
    heel.setField(kHeelAngle, "25");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmTalon/4 20\u00B0"});
    EXPECT_EQ(platform.lastMessage().title, "FrmTalon/2");
    EXPECT_EQ(project.washout, -20);
    EXPECT_EQ(heel.view().fields[kHeelAngle], "20");

    struct Row {
        const char* typed;
        const char* message;
        float washout;
        const char* field;
    };
    // The foam template takes a signed angle clamped to ±20, with a different message for each
    // sign. -7.5 lies inside the range and gets no message.
    for (const Row& r : {Row{"25", "FrmBloc/8 20\u00B0", 20, "20"}, Row{"-25", "FrmBloc/9 -20\u00B0", -20, "-20"},
                         Row{"-7.5", nullptr, -7.5f, "-7.5"}}) {
        platform.messages.clear();
        foam.open();
        foam.setField(kFoamWashout, r.typed);
        if (r.message) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{r.message}) << r.typed;
            EXPECT_EQ(platform.lastMessage().title, "Washout angle");
        } else {
            EXPECT_TRUE(platform.messages.empty()) << r.typed;
        }
        EXPECT_EQ(project.washout, r.washout) << r.typed;
        EXPECT_EQ(foam.view().fields[kFoamWashout], r.field) << r.typed;
    }
}

TEST_F(BaseDialogTest, HeelLengthsTogetherLongerThanChordAreNotApplied) {
    heel.openFromMenu();
    // 60% plus 50% of the 200 chord is 220, longer than the chord.
    typeHeel("10", "60%", "50%", "0");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmTalon/5"});  // the total, as the second length comes
    EXPECT_FALSE(heel.ok());
    EXPECT_TRUE(heel.error());
    EXPECT_EQ(project.baseMode, BaseMode::None);
    EXPECT_FALSE(heel.cancel());  // the error keeps the dialog open
    // ok and cancel also report the fault, which brings the count to three.
    EXPECT_EQ(platform.messages.size(), 3u);

    // One length beyond the chord is set to 0 at once.
    platform.messages.clear();
    // 250 is more than the 200 chord, so it becomes 0. The total is then 0 plus 50% of 200, which
    // is 100.
    heel.setField(kHeelLength1, "250");
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmTalon/5"});
    EXPECT_EQ(heel.view().fields[kHeelLength1], "0");
    EXPECT_TRUE(heel.ok());
    EXPECT_EQ(project.baseMode, BaseMode::Heel);
    EXPECT_DOUBLE_EQ(project.heel.totalLength, 100.0);
}

TEST_F(BaseDialogTest, HeelAndFoamExcludeEachOther) {
    project.modified = true;
    heel.openFromMenu();
    // While the heel is edited from the menu, the foam layout menu is disabled.
    EXPECT_FALSE(commands[Command::FoamLayoutMenu]);
    EXPECT_EQ(heel.view().fields[kHeelHeight], " 8.00");  // the depth under the chord line, 0.04 x 200
    typeHeel("8", "20", "30%", "5");
    EXPECT_TRUE(heel.ok());
    EXPECT_TRUE(commands[Command::FoamLayoutMenu]);
    EXPECT_EQ(project.baseMode, BaseMode::Heel);
    EXPECT_EQ(project.washout, -5);
    // 30% of 200 is 60, and the total is 20 + 60 = 80. An angle of 5 is stored as washout -5.
    EXPECT_DOUBLE_EQ(project.heel.length2.mm, 60.0);
    EXPECT_DOUBLE_EQ(project.heel.totalLength, 80.0);
    EXPECT_EQ(project.text.content, "naca2412 FrmInsText/7 -5\u00B0 FrmTalon/3 : 200");

    foam.openFromMenu();
    EXPECT_EQ(project.baseMode, BaseMode::None);  // the heel is gone while the template is edited
    // Opening the template removes the heel and disables the levelling heel command until OK.
    EXPECT_FALSE(commands[Command::LevellingHeel]);
    EXPECT_TRUE(foam.view().depthsVisible);
    EXPECT_EQ(foam.view().depthBelow, "- 8 mm");  // the pattern's look, its final point dropped
    EXPECT_EQ(foam.view().depthAbove, " 12 mm");
    foam.setField(kFoamTotalHeight, "30");
    foam.setField(kFoamChordHeight, "10");
    // The rear margin is refused, its field goes back to 0, and the base layout can still be
    // computed with it.
    foam.setField(kFoamRear, "250");  // past the trailing edge's last station
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"FrmBloc/15"});
    foam.ok();
    EXPECT_TRUE(commands[Command::LevellingHeel]);
    EXPECT_EQ(project.baseMode, BaseMode::Foam);
    EXPECT_EQ(project.foam.rearMargin, (LengthEntry{"0", 0}));
    EXPECT_NO_THROW(computeBaseLayout(project, computeRibLayout(project)));

    foam.openFromMenu();
    // The template was opened from the menu, which had already cleared the base, so Cancel leaves
    // no base.
    foam.cancel();
    EXPECT_EQ(project.baseMode, BaseMode::None);
    EXPECT_TRUE(foam.cancelled());
}

TEST_F(BaseDialogTest, AutomaticTextFollowsChordUntilTheUserTypesOne) {
    // Registering the text dialog lets rebuildDerivedTexts update its field.
    open.text = &text;
    project.modified = true;
    text.open();
    EXPECT_EQ(text.view().fields[kTextContent], "naca2412 FrmInsText/6 : 200");

    OneValueDialog input{project, kKeyTexts, platform, &open};
    // Sets the chord through its own dialog, then rebuilds the texts that depend on it, as a chord
    // change would.
    auto chord = [&](const char* typed) {
        input.open(OneValueKind::Chord);
        input.setField(typed);
        ASSERT_TRUE(input.ok());
        rebuildDerivedTexts(project, kKeyTexts, open);
    };
    chord("250");
    EXPECT_EQ(text.view().fields[kTextContent], "naca2412 FrmInsText/6 : 250");

    // A text with another prefix before its ":" is the user's from now on.
    text.setField(kTextContent, "Rib 3 of 12 : root");
    text.setField(kTextX, "20");
    text.apply();
    EXPECT_TRUE(project.text.userEdited);
    chord("300");
    EXPECT_EQ(project.text.content, "Rib 3 of 12 : root");

    // The automatic prefix is recognised and follows the chord again.
    text.setField(kTextContent, "naca2412 FrmInsText/6 : whatever");
    text.apply();
    EXPECT_FALSE(project.text.userEdited);
    // A recognised automatic prefix is rebuilt with the current chord, 300, and the text after the
    // ":" is dropped.
    EXPECT_EQ(project.text.content, "naca2412 FrmInsText/6 : 300");

    text.setField(kTextContent, "my own words");  // no ":": the builder's own text, kept
    text.apply();
    EXPECT_TRUE(project.text.userEdited);
    chord("300");  // a chord change rebuilds only the automatic text
    EXPECT_EQ(project.text.content, "my own words");
    // Emptying the text brings back the automatic one.
    text.setField(kTextContent, "");
    text.apply();
    EXPECT_FALSE(project.text.userEdited);
    EXPECT_EQ(text.view().fields[kTextContent], "naca2412 FrmInsText/6 : 300");

    // With a washout and a base, the washout form is recognised.
    project.washout = 4;
    project.baseMode = BaseMode::Foam;
    // With a washout and a foam base, the washout form with its degree value is recognised and
    // rebuilt with chord 300.
    recogniseText(project, kKeyTexts, "naca2412 FrmInsText/7 4\u00B0 FrmInsText/6 : old");
    EXPECT_EQ(project.text.content, "naca2412 FrmInsText/7 4\u00B0 FrmInsText/6 : 300");
    EXPECT_FALSE(project.text.userEdited);
}

TEST_F(BaseDialogTest, FontSizeListAndItsSetting) {
    project.text.fontSize = 7;
    text.open();
    // Index 3 of the size list is 7 and index 0 is 10.
    EXPECT_EQ(text.view().sizeIndex, 3);
    EXPECT_EQ(text.view().sizes[3], " 7");
    // Picking a size changes the project at once.
    text.pickSize(0);
    EXPECT_EQ(project.text.fontSize, 10);
    text.pickSize(3);
    text.apply();
    EXPECT_EQ(writtenSize, 0);  // Apply does not keep the size
    text.ok();
    EXPECT_EQ(writtenSize, 7);

    // A size not in the list falls back to the first entry.
    project.text.fontSize = 14;  // from a hand-edited settings file
    text.open();
    EXPECT_EQ(text.view().sizeIndex, 0);
}

// Closing with no Apply in this opening keeps the earlier text and position. After an Apply,
// closing empties the text, sets x and y to 0 and leaves no text anchor.
TEST_F(BaseDialogTest, CloseRemovesOnlyATextAppliedInThisOpening) {
    project.text.content = "kept";
    project.text.x = {"30", 30};
    text.open();
    text.close();
    EXPECT_EQ(project.text.content, "kept");
    EXPECT_EQ(project.text.x.mm, 30);

    text.open();
    text.setField(kTextContent, "new text");
    text.setField(kTextY, "-5");
    text.apply();
    text.close();
    EXPECT_EQ(project.text.content, "");
    EXPECT_EQ(project.text.x, (LengthEntry{"0", 0}));
    EXPECT_EQ(project.text.y, (LengthEntry{"0", 0}));
    EXPECT_FALSE(insertedTextAnchor(project).has_value());
}

}  // namespace
}  // namespace morvaine::test
