/*
 * Turns each rib of a wing into a cut part with one set of options, nests those parts on stock
 * sheets, and writes them as one file per rib or one file per sheet. buildWingParts must run
 * first; it stops at the first rib that cannot be cut. nestWingParts and writeWingPartSheets both
 * build the same combined list, the ribs and then their control surfaces, so the nesting's indices
 * pick the same parts when the sheets are written. Both writers hand their path and content pairs
 * to writeAll. writeAll either commits its own set or leaves the files in the caller's set.
 */
#include "tools/WingParts.h"

#include <algorithm>
#include <exception>

#include "text/Errors.h"
#include "text/TextHelpers.h"
#include "tools/WingSheets.h"

namespace morvaine {
namespace {

// The rib's own word, or "Rib" when it has none, followed by its number. Refusals use it to name
// the rib.
std::string ribWord(const WingRib& rib) {
    return (rib.ribWord.empty() ? std::string("Rib") : rib.ribWord) + " " + wingRibNumber(rib);
}

// Only Dxf gets ".dxf"; every other format is written as ".svg".
const char* extensionOf(PartFileFormat format) { return format == PartFileFormat::Dxf ? ".dxf" : ".svg"; }

// The files of a set go in together: all complete, or none replaced. With
// stage they wait in it for the caller's commit.
WingWriteResult writeAll(const std::vector<std::pair<std::string, std::string>>& files, const WingProgress& progress,
                         AtomicFileSet* stage) {
    // The result's completed flag stays false and its written list stays empty unless every file
    // was added and, without a stage, committed.
    WingWriteResult result;
    AtomicFileSet own;
    AtomicFileSet& set = stage ? *stage : own;
    const int total = static_cast<int>(files.size());
    for (int i = 0; i < total; ++i) {
        const auto& [path, content] = files[static_cast<std::size_t>(i)];
        try {
            // If adding a file fails, the function returns before own is committed and reports the
            // path with the error text.
            set.add(path, content);
        } catch (const std::exception& e) {
            result.error = path + ": " + errorText(errorInfoOf(e));
            return result;
        }
        // A false answer from progress returns with no error text and completed false. An empty
        // error is how a stop differs from a failure.
        if (progress && !progress(i + 1, total)) return result;
    }
    // With the caller's stage, the commit is left to the caller; written then lists paths that are
    // only staged so far.
    if (!stage) {
        try {
            own.commit();
        } catch (const std::exception& e) {
            result.error = errorText(errorInfoOf(e));
            return result;
        }
    }
    for (const auto& f : files) result.written.push_back(f.first);
    result.completed = true;
    return result;
}

}  // namespace

WingParts buildWingParts(const std::vector<WingRib>& ribs, const PartOptions& options, const Texts& texts) {
    WingParts out;
    out.parts.reserve(ribs.size());
    for (const WingRib& rib : ribs) {
        const PartResult r = buildRibPart(rib.project, options, rib.number, wingRibBaseName(rib));
        if (!r.ok()) {
            // Both lists are cleared so that a refusal never comes with the parts of the ribs
            // before it.
            out.parts.clear();
            out.controlSurfaces.clear();
            out.refusal = ribWord(rib) + ": " + partRefusalText(*r.refusal, texts, rib.project.unit());
            return out;
        }
        out.parts.push_back(*r.part);
        out.controlSurfaces.push_back(r.controlSurface);
    }
    return out;
}

WingPartNesting nestWingParts(const std::vector<WingRib>& ribs, const WingParts& parts, double kerfMm,
                              double widthMm, double heightMm, const Texts& texts) {
    WingPartNesting out;
    // The control surfaces go on the sheets with the ribs they were cut from.
    std::vector<RibPart> all = parts.parts;
    // owner maps each entry of all back to its rib. For example, with 3 ribs and a control surface
    // on rib 1, all has 4 entries and owner is {0,1,2,1}.
    std::vector<std::size_t> owner(parts.parts.size());
    for (std::size_t i = 0; i < owner.size(); ++i) owner[i] = i;
    for (std::size_t i = 0; i < parts.controlSurfaces.size(); ++i) {
        if (!parts.controlSurfaces[i]) continue;
        all.push_back(*parts.controlSurfaces[i]);
        owner.push_back(i);
    }
    // The gap between parts is kerfMm when that is larger than kNestingGapMm; the edge margin is
    // always kNestingGapMm.
    out.nesting = nestParts(all, widthMm, heightMm, std::max(kNestingGapMm, kerfMm), kNestingGapMm);
    if (!out.nesting.ok()) {
        // tooLarge indexes the combined list, so owner turns it into the rib that the too-large
        // part (or its control surface) came from.
        const auto i = owner[static_cast<std::size_t>(out.nesting.tooLarge)];
        out.refusal = ribWord(ribs[i]) + ": " + texts.text("CutParts", "33");
    }
    return out;
}

WingWriteResult writeWingPartFiles(const std::vector<WingRib>& ribs, const WingParts& parts, PartFileFormat format,
                                   Unit unit, const std::string& folder, const WingProgress& progress,
                                   AtomicFileSet* stage) {
    std::vector<std::pair<std::string, std::string>> files;
    // Bounded by both sizes, so a parts list shorter than ribs writes only the ribs it covers.
    for (std::size_t i = 0; i < ribs.size() && i < parts.parts.size(); ++i) {
        std::vector<RibPart> both{parts.parts[i]};
        if (i < parts.controlSurfaces.size() && parts.controlSurfaces[i]) both.push_back(*parts.controlSurfaces[i]);
        files.push_back({folder + wingRibBaseName(ribs[i]) + "-part" + extensionOf(format),
                         partsFileContent(format, both, unit)});
    }
    return writeAll(files, progress, stage);
}

WingWriteResult writeWingPartSheets(const WingParts& parts, const WingPartNesting& nesting, PartFileFormat format,
                                    Unit unit, double widthMm, double heightMm, const std::string& folder,
                                    const std::string& name, const WingProgress& progress,
                                    AtomicFileSet* stage) {
    std::vector<std::pair<std::string, std::string>> files;
    const auto& sheets = nesting.nesting.sheets;
    // In the order the nesting was given them: the ribs, then their control surfaces.
    std::vector<RibPart> all = parts.parts;
    for (const auto& surface : parts.controlSurfaces)
        if (surface) all.push_back(*surface);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        std::vector<RibPart> placed;
        for (const NestedPart& n : sheets[s].parts) placed.push_back(all[n.index].placed(n.turned, n.dx, n.dy));
        // Numbers are padded to two digits: sheet 1 becomes "01" and sheet 12 stays "12".
        const std::string number = (s + 1 < 10 ? "0" : "") + std::to_string(s + 1);
        files.push_back({folder + name + "-sheet" + number + extensionOf(format),
                         partsFileContent(format, placed, unit, PartSheet{widthMm, heightMm})});
    }
    return writeAll(files, progress, stage);
}

}  // namespace morvaine
