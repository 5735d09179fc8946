// A printer that records what the drivers ask of it; every drawing lands on
// one recording surface, with the stroke index at which each sheet starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "platform/Printer.h"
#include "rib/RecordingSurface.h"

namespace morvaine::test {

class FakePrinter final : public Printer {
public:
    std::string name = "Fake printer";
    bool toFile = false;          // needsOutputFile until a file is set
    std::optional<std::string> outputFile;
    std::vector<std::string> events;  // "landscape", "paper 9", "begin", "newpage", "end", "abort"
    std::optional<PageOrientation> orientation;
    std::optional<int> paperCode;
    RecordingSurface surface;
    std::vector<std::size_t> sheetStarts;  // strokes.size() when each sheet began
    int failOnNewPage = -1;       // throw at this newPage call (0-based)
    bool failOnBegin = false;
    std::optional<ErrorInfo> failOnEnd;  // thrown by endDocument (a PDF file that cannot be written)
    bool installed = true;
    int setupCalls = 0;
    bool canStage = true;          // stageInto accepted (a printer that makes files)
    AtomicFileSet* stage = nullptr;

    std::string deviceName() const override { return name; }
    void setOrientation(PageOrientation o) override {
        orientation = o;
        events.push_back(o == PageOrientation::Landscape ? "landscape" : "portrait");
    }
    void setPaperSize(int code) override {
        paperCode = code;
        events.push_back("paper " + std::to_string(code));
    }
    bool needsOutputFile() const override { return toFile && !outputFile; }
    void setOutputFile(const std::string& path) override { outputFile = path; }
    bool stageInto(AtomicFileSet* s) override {
        if (s && !canStage) return false;
        stage = s;
        return true;
    }
    DrawingSurface& beginDocument() override {
        events.push_back("begin");
        if (failOnBegin) throw MorvaineError(errnum::kPrinterError, "no printer");
        sheetStarts.push_back(surface.strokes.size());
        return surface;
    }
    void newPage() override {
        events.push_back("newpage");
        if (failOnNewPage == newPages_++) throw MorvaineError(errnum::kPrinterError, "paper jam");
        sheetStarts.push_back(surface.strokes.size());
    }
    void endDocument() override {
        events.push_back("end");
        if (failOnEnd) throw MorvaineError(failOnEnd->number, failOnEnd->description);
        // A staged document stands for the file a real printer would make: its sheets counted.
        if (stage && outputFile) stage->add(*outputFile, "fake document, sheets " + std::to_string(sheetCount()) + "\n");
    }
    bool printerInstalled() const override { return installed; }
    void abortDocument() noexcept override { events.push_back("abort"); }
    bool setup() override {
        ++setupCalls;
        name = "Other printer";
        return true;
    }

    std::size_t sheetCount() const { return sheetStarts.size(); }
    // Strokes of sheet i.
    std::vector<RecordedStroke> sheetStrokes(std::size_t i) const {
        const std::size_t from = sheetStarts.at(i);
        const std::size_t to = i + 1 < sheetStarts.size() ? sheetStarts[i + 1] : surface.strokes.size();
        return {surface.strokes.begin() + static_cast<std::ptrdiff_t>(from),
                surface.strokes.begin() + static_cast<std::ptrdiff_t>(to)};
    }

private:
    int newPages_ = 0;
};

}  // namespace morvaine::test
