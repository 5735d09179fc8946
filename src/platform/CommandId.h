// The main window's commands by name. The window and its logic speak of a
// command only through this enum; the historical ids (the QAction's
// objectName, "mnu_fileopen", ...) are data of the command table
// (commands/CommandTable.cpp). Adding a command: a value here and a row there.
#pragma once

#include <cstddef>

namespace morvaine {

enum class Command {
    // File
    FileMenu,
    OpenProject,
    OpenAirfoil,
    SaveProject,
    SaveProjectAs,
    ExportDxf,
    ExportCutParts,
    PageSetup,
    PrinterSetup,
    PrintPreview,
    Print,
    RecentFile1,
    RecentFile2,
    RecentFile3,
    RecentFile4,
    RecentRibsSeparator,
    RecentRib1,
    RecentRib2,
    RecentRib3,
    RecentRib4,
    RecentFilesSeparator,
    Exit,
    // Edit
    EditMenu,
    Undo,
    Redo,
    // View
    ViewMenu,
    InvertAirfoil,
    TemplateDefaults,
    PrintColours,
    ShowLeThickness,
    ShowTeThickness,
    ShowChordThickness,
    InsertText,
    ShowSheetingLines,
    ClearAll,
    Language,
    ZoomIn,
    ZoomOut,
    ZoomToFit,
    NativeDialogs,
    // Rib (also the drawing area's pop-up menu)
    RibMenu,
    Chord,
    Sheeting,
    LeadingEdgeMenu,
    LeadingEdgeStock,
    LeadingEdgeSquare,
    Spars,
    Holes,
    TrailingEdgeStock,
    LevellingHeel,
    Structure,
    // Foam layout
    FoamLayoutMenu,
    StationLines,
    FoamTemplate,
    Washout,
    // Utilities
    UtilitiesMenu,
    CompareAirfoils,
    TaperedPanel,
    FullRibSet,
    VariableRibSet,
    ThicknessCamber,
    ObliqueRib,
    InclinedRib,
    Dihedral,
    CoordinatesEditor,
    SimplePlot,
    NacaAirfoil,
    HotWireCut,
    Wing,
    // Help
    HelpMenu,
    HelpContents,
    About,
    InstallAirfoilPack,
    // Outside the menus: the leading-edge button, the toolbar's gaps
    LeadingEdgeButton,
    ToolbarGap1,
    ToolbarGap4,
    ToolbarGap6,
    ToolbarGap8,
};

inline constexpr std::size_t kCommandCount = static_cast<std::size_t>(Command::ToolbarGap8) + 1;

constexpr std::size_t commandIndex(Command c) { return static_cast<std::size_t>(c); }

}  // namespace morvaine
