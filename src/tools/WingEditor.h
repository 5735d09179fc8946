// The wing description as the Wing window edits it: the values as typed,
// field by field, panels and spars added and taken away, and after every
// change what the description makes (the first refusal, worded and placed as
// the batch program words it for the file it will be, else the plan and its
// drawing). Also what the plan's view needs: the fit of the plan into the
// view and the rib under a click.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/WingDescription.h"
#include "tools/WingPlan.h"
#include "tools/WingPlanDrawing.h"
#include "tools/WingPlanJob.h"

namespace morvaine {

class Texts;

// One value of the description: its section (the panel's or spar's index
// from 0) and its key.
struct WingField {
    WingSectionKind kind = WingSectionKind::Wing;
    std::size_t index = 0;
    std::string key;
    bool operator==(const WingField&) const = default;
};

// What the description makes as it stands. problemText is the reader's
// refusal ("FILE:LINE: [section] key: message (detail)"), its line that of
// the file as it would be saved now.
struct WingCheck {
    std::optional<WingProblem> problem;
    std::string problemText;
    std::optional<WingField> field;  // the field the refusal names, when it names one
    WingDescription read;            // the description read back from its text
    WingPlan plan;
    WingAirfoils airfoils;
    WingPlanDrawing drawing;  // empty unless ok()
    bool ok() const { return !problem; }
};

class WingEditor {
public:
    // airfoilFolder: where a wing not yet saved finds its airfoils.
    WingEditor(const Texts& texts, std::filesystem::path airfoilFolder);

    // A new wing: one straight panel of 500 mm, 5 ribs, its airfoils still to be named.
    void startNew();
    // A description read from file (readWingFile accepted it).
    void take(WingDescription wing, const std::filesystem::path& file);

    const WingDescription& wing() const { return wing_; }
    // Empty until the wing is opened or saved.
    const std::filesystem::path& file() const { return file_; }
    // The name the refusals give the file: its own, else the wing's name.
    std::string fileName() const;
    // Where the airfoils and templates are looked for: beside the wing file.
    std::filesystem::path folder() const;
    bool modified() const { return modified_; }
    // The description is on disk as file.
    void markSaved(const std::filesystem::path& file);
    // The file's text as save writes it.
    std::string fileText() const { return wingFileText(wing_); }

    std::string value(const WingField& field) const;
    // The blanks around text are dropped, as the reader drops them; an empty
    // text takes the value out. False (nothing changed) for a field the
    // description does not have.
    bool setValue(const WingField& field, const std::string& text);
    // A panel after the last: on from its tip chord, with its tip airfoil and rib count.
    void addPanel();
    // False for the last panel left, or an index out of range.
    bool removePanel(std::size_t index);
    // A spar at 25 % of every chord, 6 x 3 mm (1/4 x 1/8 in).
    void addSpar();
    bool removeSpar(std::size_t index);

    const WingCheck& check() const { return check_; }

private:
    void changed();
    void recheck();

    const Texts& texts_;
    std::filesystem::path airfoilFolder_;
    std::filesystem::path file_;
    WingDescription wing_;
    bool modified_ = false;
    WingCheck check_;
};

// The rib under a point of the plan: the number (from 1) of the rib whose
// outline lies nearest, within toleranceMm; 0 when none does.
int wingRibAt(const WingPlanDrawing& drawing, PlanPoint at, double toleranceMm);
// The middle of rib number's outline in the plan; none when the plan has no such rib.
std::optional<PlanPoint> wingRibCentre(const WingPlanDrawing& drawing, int number);

// The whole plan fitted into a view of width by height twips, centred, its
// scale the same across and down: where drawWingPlan puts its corner, and
// the point of the plan under a place of the view.
struct PlanViewFit {
    double xTwips = 0, yTwips = 0, scale = 0;
    PlanBox extent;
    PlanPoint planPoint(double xTwipsAt, double yTwipsAt) const;
    // Where drawWingPlan puts a plan point in the view, in twips: the inverse of planPoint.
    struct ViewTwips {
        double x = 0, y = 0;
    };
    ViewTwips viewPoint(PlanPoint p) const;
};
PlanViewFit fitPlanView(const PlanBox& extent, double widthTwips, double heightTwips);

}  // namespace morvaine
