/*
 * Loads an airfoil file in stages and reports how far it got: read, optionally repair a refused
 * file, check the point count, then optionally prepare. The result's status names the last stage
 * reached. readAccepted is true for all but Unreadable and Refused, refused covers Refused and
 * TooFewPoints, and opens needs a read with enough points. FichierLecture applies a result to a
 * RibProject while keeping the project's own name and extension. The text helpers turn a result
 * into the message a user sees.
 */
#include "airfoil/AirfoilLoading.h"

#include <utility>

#include "project/RibProject.h"
#include "text/Texts.h"

namespace morvaine {

// TooFewPoints counts as read, so its points reach the project although the file does not open.
bool AirfoilLoadResult::readAccepted() const {
    return status != AirfoilLoadStatus::Unreadable && status != AirfoilLoadStatus::Refused;
}

bool AirfoilLoadResult::refused() const {
    return status == AirfoilLoadStatus::Refused || status == AirfoilLoadStatus::TooFewPoints;
}

bool AirfoilLoadResult::opens() const { return readAccepted() && status != AirfoilLoadStatus::TooFewPoints; }

AirfoilLoadResult loadAirfoil(const std::string& path, const AirfoilLoadOptions& options) {
    AirfoilReadResult read = readAirfoilFile(path);
    AirfoilLoadResult result;
    result.airfoil = std::move(read.airfoil);
    // The name and extension come from the path, whatever the reader set.
    result.airfoil.name = airfoilNameOf(path);
    result.airfoil.extension = airfoilExtensionOf(path);
    result.endPointLine = read.endPointLine;
    result.unreadFromLine = read.unreadFromLine;
    switch (read.status) {
        case AirfoilReadStatus::Failed:
            result.status = AirfoilLoadStatus::Unreadable;
            result.error = {read.errorNumber, std::move(read.errorDescription)};
            return result;
        case AirfoilReadStatus::Refused: {
            // Repair is tried only when options.repair is set; a repair that did not succeed
            // leaves the reader's refusal as the result.
            AirfoilRepairResult repair = options.repair ? repairAirfoilFile(path) : AirfoilRepairResult{};
            if (!repair.repaired) {
                result.status = AirfoilLoadStatus::Refused;
                result.refusal = std::move(read.refusal);
                return result;
            }
            // A file without title line is titled by its name.
            result.airfoil.title = repair.airfoil.title.empty() ? result.airfoil.name : repair.airfoil.title;
            // Only the title and points are taken from the repair; its changes are kept for the
            // user to see.
            result.airfoil.points = std::move(repair.airfoil.points);
            result.repairs = std::move(repair.changes);
            break;
        }
        case AirfoilReadStatus::Accepted:
            break;
    }
    // The reader takes a closed outline of any length; an outline of 4 points
    // or fewer is too coarse to draw a rib from.
    if (result.airfoil.points.size() <= 4) {
        result.status = AirfoilLoadStatus::TooFewPoints;
        // Four points are refused and five go on; the refusal is reported under the same key as
        // any reader refusal.
        result.refusal = AirfoilRefusal{airfoilkey::kTooFewPoints, {}, {airfoilkey::kTooFewPoints}, 0, 0};
        return result;
    }
    // Without preparation the outline is only checked: there is no dense list and no station
    // tables.
    if (!options.prepare) {
        result.status = AirfoilLoadStatus::Checked;
        return result;
    }
    result.preparation = prepareAirfoil(result.airfoil);
    // Any failure makes PreparationFailed, but the airfoil and its failures stay in the result.
    result.status = result.preparation.failures.empty() ? AirfoilLoadStatus::Prepared
                                                        : AirfoilLoadStatus::PreparationFailed;
    return result;
}

// Only the title and points are copied; the airfoil's other fields keep what they held.
void copyReadPoints(Airfoil& airfoil, const Airfoil& read) {
    airfoil.title = read.title;
    airfoil.points = read.points;
}

AirfoilLoadResult FichierLecture(RibProject& project, const AirfoilLoadOptions& options) {
    AirfoilLoadResult result = loadAirfoil(project.airfoilPath, options);
    Airfoil& a = project.airfoil;
    project.airfoilReadOk = result.readAccepted();
    if (result.readAccepted()) {
        if (result.status == AirfoilLoadStatus::Prepared || result.status == AirfoilLoadStatus::PreparationFailed) {
            // The whole prepared airfoil replaces the project's, apart from the name and extension
            // the project already had.
            Airfoil prepared = result.airfoil;
            prepared.name = std::move(a.name);
            prepared.extension = std::move(a.extension);
            a = std::move(prepared);
        } else {
            // Checked and TooFewPoints results give only their title and points.
            copyReadPoints(a, result.airfoil);
        }
        return result;
    }
    // A refused file still gives its title, and the project stops loading.
    if (result.status == AirfoilLoadStatus::Refused) {
        a.title = result.airfoil.title;
        project.loadingProject = false;
    }
    // Both Unreadable and Refused leave the project with no points.
    a.points.clear();
    return result;
}

std::string failureText(const CalcFailure& failure) {
    // The error text is followed by the place of failure in parentheses.
    return errorText({failure.number, failure.description}) + " (" + failure.place + ")";
}

std::string loadProblemText(const AirfoilLoadResult& result, const Texts& texts) {
    switch (result.status) {
        case AirfoilLoadStatus::Unreadable: return errorText(result.error);
        case AirfoilLoadStatus::Refused:
        case AirfoilLoadStatus::TooFewPoints: return refusalMessage(result.refusal, texts);
        // Only the first failure is told; loadAirfoil sets this status only when failures is not
        // empty.
        case AirfoilLoadStatus::PreparationFailed: return failureText(result.preparation.failures.front());
        case AirfoilLoadStatus::Checked:
        case AirfoilLoadStatus::Prepared: break;
    }
    return {};
}

std::string unreadTailText(const AirfoilLoadResult& result, const Texts& texts) {
    // 0 means every line was read, so nothing is reported.
    if (result.unreadFromLine == 0) return {};
    return texts.text("frmopen", "62") + " " + std::to_string(result.endPointLine) + texts.text("frmopen", "63") +
           " " + std::to_string(result.unreadFromLine) + ".";
}

}  // namespace morvaine
