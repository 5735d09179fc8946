/*
 * Checks how a thrown error reaches the user. errorInfoOf turns any exception into a number and a
 * description, errorReportText builds the message text and title from the "Erreur" texts, and
 * reportError shows the result through the platform. The last test checks the scripted fake
 * platform that the other tests rely on: its message answers, its input and save-file answers with
 * their cancel rules, and the busy pointer.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "FakePlatform.h"
#include "text/Texts.h"
#include "commands/ErrorReport.h"
#include "text/Errors.h"

using namespace morvaine;
using morvaine::test::FakePlatform;

namespace {

// Only "Erreur" 1 ("Error") and 2 ("in") are given, so every expected text below is built from
// these two words, the number and the description.
const MapTexts kTexts{{"Erreur", "1", "Error"}, {"Erreur", "2", "in"}};

TEST(ErrorReport, TextAndTitle) {
    // The context string starts with a space, and the title is "Error" followed directly by it, so
    // "Error" and " Main/FileMru" give "Error Main/FileMru".
    const auto r = errorReportText(kTexts, {errnum::kFileNotFound, "File not found"}, " Main/FileMru");
    // 53 is the value of errnum::kFileNotFound, and a lone CR separates the header line from the
    // description.
    EXPECT_EQ(r.text, "Error # 53 in Morvaine\rFile not found");
    EXPECT_EQ(r.title, "Error Main/FileMru");
    // no pending error: number 0 and an empty description
    EXPECT_EQ(errorReportText(kTexts, {}, " Main/FileMru").text, "Error # 0 in Morvaine\r");
}

TEST(ErrorReport, ShownWithInformationIconAndOk) {
    FakePlatform platform;
    try {
        // It is caught as std::exception, so errorInfoOf must recover the MorvaineError number
        // through the base-class reference (70 for kPermissionDenied).
        throw MorvaineError(errnum::kPermissionDenied, "Permission denied");
    } catch (const std::exception& e) {
        reportError(platform, kTexts, errorInfoOf(e), " Main/Mnu_DXF");
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& m = platform.lastMessage();
    EXPECT_EQ(m.text, "Error # 70 in Morvaine\rPermission denied");
    EXPECT_EQ(m.title, "Error Main/Mnu_DXF");
    EXPECT_EQ(m.icon, MessageIcon::Information);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
}

TEST(ErrorReport, NumbersOfForeignExceptions) {
    // kSubscriptOutOfRange is 9. An exception that is neither a MorvaineError nor bad_alloc gets
    // kInternal and keeps its what() text as the description.
    EXPECT_EQ(errorInfoOf(MorvaineError(errnum::kSubscriptOutOfRange, "Subscript out of range")).number, 9);
    EXPECT_EQ(errorInfoOf(std::bad_alloc()).number, errnum::kOutOfMemory);
    const auto other = errorInfoOf(std::runtime_error("boom"));
    EXPECT_EQ(other.number, errnum::kInternal);
    EXPECT_EQ(other.description, "boom");
}

TEST(FakePlatform, ScriptedAnswersAndCancel) {
    FakePlatform platform;
    // unscripted questions take the default button
    EXPECT_EQ(platform.message("q", MessageIcon::Question, MessageButtons::YesNo, "t", 1), MessageAnswer::No);
    platform.messageAnswers = {MessageAnswer::Yes};
    // A scripted Yes is used up by this call. answerCode maps Yes, No and Cancel to 6, 7 and 2.
    EXPECT_EQ(answerCode(platform.message("q", MessageIcon::Question, MessageButtons::YesNo, "t", 1)), 6);
    EXPECT_EQ(answerCode(MessageAnswer::No), 7);
    EXPECT_EQ(answerCode(MessageAnswer::Cancel), 2);

    // The answers are used in order, one per call, and every call is recorded, answered or not.
    platform.inputAnswers = {std::string(""), std::string("12"), std::nullopt};
    EXPECT_EQ(platform.inputBox("p", "t", "x"), std::nullopt);  // an empty answer counts as cancel
    EXPECT_EQ(platform.inputBox("p", "t", "x"), "12");
    EXPECT_EQ(platform.inputBox("p", "t", "x"), std::nullopt);
    EXPECT_EQ(platform.inputRequests.size(), 3u);

    FileDialogRequest req;
    req.filter = "(*.dxf)|*.dxf|";
    req.overwritePrompt = true;
    platform.saveFileAnswers = {std::string("/tmp/a.dxf")};
    EXPECT_EQ(platform.saveFile(req), "/tmp/a.dxf");
    // No scripted answer is left, so this call returns nullopt but still adds a second request.
    EXPECT_EQ(platform.saveFile(req), std::nullopt);
    ASSERT_EQ(platform.saveRequests.size(), 2u);
    EXPECT_TRUE(platform.saveRequests[0].overwritePrompt);

    {
        // busy is set only while the BusyPointer lives and is cleared when it leaves the scope.
        BusyPointer busy(platform);
        EXPECT_TRUE(platform.busy);
    }
    EXPECT_FALSE(platform.busy);
}

}  // namespace
