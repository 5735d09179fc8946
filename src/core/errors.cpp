#include "core/errors.h"

#include <new>

#include "core/Texts.h"
#include "platform/PlatformServices.h"

namespace morvaine {

ErrorInfo errorInfoOf(const std::exception& e) {
    if (const auto* m = dynamic_cast<const MorvaineError*>(&e)) return m->info();
    if (dynamic_cast<const std::bad_alloc*>(&e)) return {errnum::kOutOfMemory, "Out of memory"};
    return {errnum::kInternal, e.what()};
}

ErrorReportText errorReportText(const Texts& texts, const ErrorInfo& error, std::string_view placeTag,
                                std::string_view programTitle) {
    const std::string e1 = texts.text("Erreur", "1");
    ErrorReportText r;
    r.text = e1 + " # " + std::to_string(error.number) + " " + texts.text("Erreur", "2") + " " +
             std::string(programTitle) + "\r" + error.description;
    r.title = e1 + std::string(placeTag);
    return r;
}

void reportError(PlatformServices& platform, const Texts& texts, const ErrorInfo& error,
                 std::string_view placeTag, std::string_view programTitle) {
    auto r = errorReportText(texts, error, placeTag, programTitle);
    platform.message(std::move(r.text), MessageIcon::Information, MessageButtons::Ok, std::move(r.title));
}

}  // namespace morvaine
