// The rules of the rib's values and of the spar and hole entries, as data:
// which value, what it became, which message. The faces that show them
// (dialogs, batch options, the rib components file, the wing job) have
// their own tests; these pin what every face relies on.
#include <gtest/gtest.h>

#include "RibFixture.h"
#include "rules/EntryRules.h"
#include "rules/ValueRules.h"
#include "text/Texts.h"

namespace morvaine::test {
namespace {

// Each key is rendered as its section and key joined by a slash, so a note's text compares as a
// plain string such as "FrmInput/11". Text the rule adds after the key, such as the accepted forms
// in a malformed message, stays as it is.
const FunctionTexts kKeys{[](std::string_view s, std::string_view k) { return std::string(s) + "/" + std::string(k); }};

// A 200 mm rib on the slab section with 1.5 mm sheeting. The chord is set here so that the heel
// and text cases start from a known 200 mm.
RibProject rib() {
    RibProject p = plainProject(slabAirfoil(0.06, 0.04));
    p.chord = {"200", 200};
    p.sheeting = {"1.5", 1.5f};
    return p;
}

TEST(ValueRules, CorrectionsAndRefusalsSayWhichValueWhatItBecameAndWhichKey) {
    struct Case {
        const char* name;
        // Each case names the setter to call, so one loop covers every value rule. A setter takes
        // the project and the typed text and returns the notes it raised.
        RuleNotes (*set)(RibProject&, const std::string&);
        const char* typed;
        RibValue value;
        RuleOutcome outcome;
        const char* key;
        // Empty where no replacement text is expected. The station-line count typed as 300 comes
        // back as "255".
        const char* became;
    };
    // On the 200 mm chord, a 250 mm LE stock and a 201 mm TE stock are corrected rather than
    // refused. A chord of 0 is refused outright. A 15 mm sheeting on a rib only 20 mm deep is
    // warned of but kept.
    const Case cases[] = {
        {"stock wider than the chord", setLeStock, "250", RibValue::LeStock, RuleOutcome::Corrected, "FrmInput/11", ""},
        {"TE stock wider", setTeStock, "201", RibValue::TeStock, RuleOutcome::Corrected, "FrmInput/12", ""},
        {"chord 0", setChord, "0", RibValue::Chord, RuleOutcome::Refused, "FrmInput/14", ""},
        {"station lines", setStationLineCount, "300", RibValue::StationLines, RuleOutcome::Corrected, "FrmInput/13",
         "255"},
        {"sheeting thicker than the rib", setSheeting, "15", RibValue::Sheeting, RuleOutcome::Warned, "FrmInput/15", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RibProject p = rib();
        const RuleNotes notes = c.set(p, c.typed);
        // Exactly one note per case, so a setter that raised a second note for the same entry
        // fails here.
        ASSERT_EQ(notes.notes.size(), 1u);
        const RuleNote& n = notes.notes.front();
        EXPECT_EQ(n.value, c.value);
        EXPECT_EQ(n.outcome, c.outcome);
        // The text goes through kKeys, so the note must carry its section and key, and the
        // comparison is against the joined form.
        EXPECT_EQ(n.text(kKeys), c.key);
        EXPECT_EQ(n.became, c.became);
    }
    // The two outcomes store differently. A corrected stock keeps the typed text with 0 mm. A
    // refused chord leaves the earlier 200 mm in place.
    RibProject p = rib();
    setLeStock(p, "250");
    EXPECT_EQ(p.leStock.text, "250");  // the text stays, the value is 0
    EXPECT_EQ(p.leStock.mm, 0.f);
    EXPECT_TRUE(setChord(p, "0").refused());
    EXPECT_EQ(p.chord.mm, 200.f);  // a refused chord is not stored
}

// In inches "1/0" cannot be read. The note is Malformed, and its text is the message key, a CRLF,
// and then the forms an inch box accepts.
TEST(ValueRules, MalformedInchEntryIsANoteNotAMessage) {
    RibProject p = rib();
    p.lengthUnit = Unit::Inches;
    const RuleNotes notes = setTeStock(p, "1/0");
    ASSERT_EQ(notes.notes.size(), 1u);
    EXPECT_EQ(notes.notes[0].outcome, RuleOutcome::Malformed);
    EXPECT_EQ(notes.notes[0].text(kKeys), "Message/20\r\nxx.yy/zz ou xx.yy");
}

// The same 300 mm leg on a 200 mm chord takes two paths. applyHeel refuses the whole entry and
// draws nothing. correctHeelEntry rewrites the leg to 0 and reports a correction.
TEST(ValueRules, HeelLegBeyondTheChordIsRefusedWholeAndCorrectedKeyByKey) {
    RibProject p = rib();
    HeelEntry e = openHeelEntry(p);
    e.length1 = "300";
    e.length2 = "20";
    // Given whole (an option, OK): refused, nothing drawn.
    const RuleNotes applied = applyHeel(p, e, kKeys);
    // length1 is the leg that overruns the chord, so it is the value the first refusal names.
    ASSERT_TRUE(applied.refused());
    EXPECT_EQ(applied.firstRefusal()->value, RibValue::HeelLength1);
    EXPECT_EQ(applied.firstRefusal()->text(kKeys), "FrmTalon/5");
    // A refused heel leaves the base mode as it was, None for a plain project.
    EXPECT_EQ(p.baseMode, BaseMode::None);
    // Typed into the box: the leg set to 0 at once.
    const RuleNotes typed = correctHeelEntry(p, e);
    // correctHeelEntry edits the entry itself, which is why e is checked here and not p.
    EXPECT_EQ(e.length1, "0");
    ASSERT_FALSE(typed.empty());
    EXPECT_EQ(typed.notes[0].outcome, RuleOutcome::Corrected);
    EXPECT_EQ(typed.notes[0].became, "0");
}

// heightTyped separates a height the builder typed from the level height, which is computed from
// the chord and sheeting.
TEST(ValueRules, TypedHeelHeightSurvivesChordAndSheetingWhileTheLevelOneFollows) {
    RibProject p = rib();
    HeelEntry level = openHeelEntry(p);
    ASSERT_FALSE(applyHeel(p, level, kKeys).refused());
    // Kept as text so the level height at 200 mm can be compared with the one after the chord
    // change.
    const std::string levelAt200 = p.heel.height.text;
    setChord(p, "300");
    EXPECT_NE(p.heel.height.text, levelAt200);  // follows the chord while not typed

    HeelEntry typed = openHeelEntry(p);
    typed.height = "10";
    typed.heightTyped = true;
    ASSERT_FALSE(applyHeel(p, typed, kKeys).refused());
    // A chord change and a sheeting change would each move a level height. The typed 10 must
    // survive both, and reopening the entry must show it too.
    setChord(p, "250");
    setSheeting(p, "3");
    EXPECT_EQ(p.heel.height.text, "10");
    EXPECT_EQ(openHeelEntry(p).height, "10");

    // A file does not say: only a drawn heel's height that is no level height is typed.
    RibProject f = rib();
    f.heel.height.set("0", 0);  // a file without a heel
    // The flag is inferred from the stored values. A height of 0 while no heel is drawn counts as
    // not typed.
    markTypedHeelHeight(f);
    EXPECT_FALSE(f.heel.heightTyped);
    f.baseMode = BaseMode::Heel;
    // levelHeelHeightText gives the text a level heel would have. Stored under Heel mode, it still
    // reads as not typed. Only the 10 that differs from it does.
    f.heel.height.set(levelHeelHeightText(f, true), 1);
    markTypedHeelHeight(f);
    EXPECT_FALSE(f.heel.heightTyped);
    f.heel.height.set("10", 10);
    markTypedHeelHeight(f);
    EXPECT_TRUE(f.heel.heightTyped);
}

// A text without a colon is taken as the builder's own, and rebuildTextContent then leaves it
// alone after a chord change, returning false. An empty text gives it back, and the content is
// rebuilt as name, key, colon and the new 250 mm chord.
TEST(ValueRules, TextWithoutAColonIsTheBuildersAndStays) {
    RibProject p = rib();
    p.airfoil.name = "naca2412";
    recogniseText(p, kKeys, "R1 left wing NACA 2412");
    EXPECT_TRUE(p.text.userEdited);
    p.modified = true;
    setChord(p, "250");
    EXPECT_FALSE(rebuildTextContent(p, kKeys));
    EXPECT_EQ(p.text.content, "R1 left wing NACA 2412");
    recogniseText(p, kKeys, "");
    EXPECT_FALSE(p.text.userEdited);
    EXPECT_EQ(p.text.content, "naca2412 FrmInsText/6 : 250");
}

TEST(EntryRules, SparEntriesRefusedWithTheValueAndMessage) {
    struct Case {
        const char* position;
        const char* width;
        RibValue value;  // Chord: accepted
        const char* says;
    };
    // The spar cases use a 10 mm width on the 200 mm chord. At 198 or 3 mm the spar is refused on
    // its position, and the message leads with the position as typed. A width of 0 or an empty
    // width is refused on the width alone.
    const Case cases[] = {
        {"33%", "6", RibValue::Chord, ""},
        {"33%", "0", RibValue::SparWidth, "Frmlongeron/28"},
        {"33%", "", RibValue::SparWidth, "Frmlongeron/28"},
        {"198", "10", RibValue::SparPosition, "198 Frmlongeron/27"},
        {"3", "10", RibValue::SparPosition, "3 Frmlongeron/27"},
        {"0", "0", RibValue::Chord, ""},  // the empty entry that ends the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + "," + c.width);
        SparEntryTexts t{c.position, c.width, "6", "0"};
        // The chord of 200 mm and entry number 2 are passed in, and every refusal must carry entry
        // 2 back.
        const SparEntry e = readSparEntry(t, Spar{}, Unit::Millimetres, 200, 2);
        if (c.value == RibValue::Chord) {
            EXPECT_FALSE(e.refused());
            continue;
        }
        ASSERT_TRUE(e.refused());
        EXPECT_EQ(e.notes.firstRefusal()->value, c.value);
        EXPECT_EQ(e.notes.firstRefusal()->entry, 2);
        EXPECT_EQ(e.notes.firstRefusal()->text(kKeys), c.says);
    }
}

// lengthTextForm classifies a text by its form alone. A percent is fine only for a location, a
// minus sign only for a signed length, even after a leading space, and a slash form is flagged in
// millimetres but read in inches.
TEST(EntryRules, LengthTextFormsNoBoxWouldTake) {
    struct Case {
        const char* text;
        EntryKind kind;
        Unit unit;
        LengthForm form;
    };
    const Case cases[] = {
        {"33%", EntryKind::PlainLength, Unit::Millimetres, LengthForm::Percent},
        {"33%", EntryKind::Location, Unit::Millimetres, LengthForm::Fine},
        {"-1", EntryKind::PlainLength, Unit::Millimetres, LengthForm::Negative},
        {" -1", EntryKind::Location, Unit::Millimetres, LengthForm::Negative},
        {"-1", EntryKind::SignedLength, Unit::Millimetres, LengthForm::Fine},
        {"1/0", EntryKind::PlainLength, Unit::Millimetres, LengthForm::Fraction},
        {"7.7/8", EntryKind::PlainLength, Unit::Inches, LengthForm::Fine},
        {" .394", EntryKind::PlainLength, Unit::Inches, LengthForm::Fine},
    };
    for (const Case& c : cases) EXPECT_EQ(lengthTextForm(c.text, c.kind, c.unit), c.form) << c.text;
}

}  // namespace
}  // namespace morvaine::test
