// The modeless feature dialogs that are open, as the logic of the others
// must reach them: a chord change renames the spars and holes editors and
// the heel dialog, and the automatic inserted text and the heel and foam
// limits are shown again wherever they are open. The window sets a pointer
// when it shows a dialog and clears it when the dialog closes.
#pragma once

namespace morvaine {

class SparsEditor;
class HolesEditor;
class HeelDialog;
class FoamTemplateDialog;
class InsertedTextDialog;
class Texts;
struct RibProject;

struct FeatureDialogs {
    SparsEditor* spars = nullptr;
    HolesEditor* holes = nullptr;
    HeelDialog* heel = nullptr;
    FoamTemplateDialog* foam = nullptr;
    InsertedTextDialog* text = nullptr;
};

// rebuildDerivedTexts: the automatic inserted text (when the project is
// modified and the user has not typed it), shown in the text dialog, and
// the heel and foam dialogs' displayed limits.
void rebuildDerivedTexts(RibProject& project, const Texts& texts, const FeatureDialogs& open);

}  // namespace morvaine
