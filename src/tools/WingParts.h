// The wing's ribs as cut parts: every rib made a part with the same options,
// one file per rib (NAME-part.dxf or .svg beside the rib's template), or the
// parts nested on stock sheets by their real outlines, one file per sheet
// named as the templates' sheets are (NAME-sheet01.dxf ...). Everything is
// made before the first file is written: a rib that cannot be cut refuses
// the whole job, naming the rib.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "formats/PartFiles.h"
#include "parts/PartNesting.h"
#include "parts/RibPart.h"
#include "tools/WingSet.h"

namespace morvaine {

struct WingParts {
    std::vector<RibPart> parts;  // one per rib, in the ribs' order
    // The control surface cut off each rib at its hinge line, if any (same order).
    std::vector<std::optional<RibPart>> controlSurfaces;
    std::string refusal;         // which rib and why; empty when every rib is a part
    bool ok() const { return refusal.empty(); }
};

WingParts buildWingParts(const std::vector<WingRib>& ribs, const PartOptions& options, const Texts& texts);

// Parts at least max(kerf, 2 mm) apart and 2 mm in from the sheet's edges.
// A part larger than the sheet: refusal names its rib.
struct WingPartNesting {
    PartNesting nesting;
    std::string refusal;
    bool ok() const { return refusal.empty(); }
};
WingPartNesting nestWingParts(const std::vector<WingRib>& ribs, const WingParts& parts, double kerfMm,
                              double widthMm, double heightMm, const Texts& texts);

// Each part's file: wingRibBaseName + "-part" + extension. The files go in
// as one set; with stage they are added to it instead, to go in with the
// rest of the caller's job when it commits it.
WingWriteResult writeWingPartFiles(const std::vector<WingRib>& ribs, const WingParts& parts, PartFileFormat format,
                                   Unit unit, const std::string& folder, const WingProgress& progress = {},
                                   AtomicFileSet* stage = nullptr);

// NAME-sheet01.dxf|svg ... in folder, each sheet its size with its parts in place.
WingWriteResult writeWingPartSheets(const WingParts& parts, const WingPartNesting& nesting, PartFileFormat format,
                                    Unit unit, double widthMm, double heightMm, const std::string& folder,
                                    const std::string& name, const WingProgress& progress = {},
                                    AtomicFileSet* stage = nullptr);

}  // namespace morvaine
