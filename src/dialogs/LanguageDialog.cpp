#include "dialogs/LanguageDialog.h"

#include "platform/PlatformServices.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "text/Errors.h"

namespace morvaine {

LanguageDialog::View LanguageDialog::open() {
    View v;
    v.names = listLanguages();
    picked_.clear();
    changed_ = false;
    v.ok = okCaption(project_.txtOk);
    if (language_.choiceAtStart) {
        v.caption = std::string(kLanguageDialogBuiltInCaption);
        v.shown = std::string(kLanguageListInitialText);
    } else {
        v.caption = language_.text("LANGUAGE", "2");
        v.shown = language_.name();
    }
    return v;
}

void LanguageDialog::pick(std::string_view name) {
    if (!isLanguageName(name)) return;
    picked_ = std::string(name);
    changed_ = true;
}

bool LanguageDialog::ok() {
    if (!changed_) return false;
    changed_ = false;
    language_.setName(picked_);
    accepted_ = picked_;
    writeLanguageName(picked_);
    loadSharedTexts(project_, language_);
    return true;
}

// --- the choice at start -------------------------------------------------------------

LanguageStart ChooseLanguageAtStart(LanguageFile& language, RibProject& project,
                                    PlatformServices& platform, const LanguageDialogRunner& runDialog) {
    for (;;) {
        std::string name = readLanguageName();
        if (isLanguageName(name)) {
            language.setName(std::move(name));
            break;
        }
        // Without a language file the dialog would offer nothing and the
        // question would come back for ever.
        if (listLanguages().empty()) {
            platform.message(noLanguageFileMessage(programFolder()), MessageIcon::Error, MessageButtons::Ok,
                             std::string(kProgramTitle));
            return LanguageStart::NoLanguageFile;
        }
        language.choiceAtStart = true;
        LanguageDialog dialog(language, project);
        if (runDialog) runDialog(dialog);
        if (isLanguageName(readLanguageName())) continue;
        if (!dialog.accepted().empty()) {
            language.setName(dialog.accepted());
            break;
        }
        platform.message("Please select a language", MessageIcon::Error, MessageButtons::Ok,
                         std::string(kProgramTitle));
    }
    loadSharedTexts(project, language);
    language.choiceAtStart = false;
    return LanguageStart::Chosen;
}

std::string noLanguageFileMessage(const std::filesystem::path& folder) {
    return "No language file (*.lng) was found in " + folder.string() +
           ".\nMorvaine cannot show its texts without one and will close.\n"
           "Put a language file such as english.lng in that folder, or start with --home DIR.";
}

}  // namespace morvaine
