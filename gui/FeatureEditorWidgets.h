// What the spars and holes editor windows share: the row of twelve clickable
// entry numbers with their looks, the text fields' key filter and focus
// report, and the carrying out of the logic's selection and focus requests.
#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "dialogs/FeatureEntries.h"

class QLineEdit;

namespace morvaine::gui {

// LblNblongeron(k) / LblNbtrou(k): a number that reports a click.
class EntryNumberLabel final : public QLabel {
public:
    EntryNumberLabel(int index, QWidget* parent);
    std::function<void(int)> onClick;
    // Current: black with a border; picked: blue with a border; plain: black without one.
    void showNumber(const EntryNumber& number);
    NumberLook look() const { return look_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int index_;
    NumberLook look_ = NumberLook::Plain;
};

class EntryNumberRow final : public QWidget {
public:
    // prefix names the labels: prefix(0) .. prefix(11).
    EntryNumberRow(const QString& prefix, QWidget* parent);
    void setOnClick(const std::function<void(int)>& onClick);
    void setNumbersTooltip(const QString& tooltip);
    void showNumbers(const std::array<EntryNumber, kEntryNumbers>& numbers);
    EntryNumberLabel* label(int k) const { return labels_.at(static_cast<std::size_t>(k)); }

private:
    std::array<EntryNumberLabel*, kEntryNumbers> labels_{};
};

// Drops the typed characters the logic refuses (editing keys pass) and tells
// the logic when a field takes the focus. Fields are known by their index.
class FieldEvents final : public QObject {
public:
    FieldEvents(std::function<bool(int field, int key)> accepts, std::function<void(int field)> focused,
                QObject* parent);
    void watch(QLineEdit* field, int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(int, int)> accepts_;
    std::function<void(int)> focused_;
};

// A group of N option buttons, name(0) .. name(N-1), each its index as its id.
template <std::size_t N>
QButtonGroup* optionGroup(std::array<QRadioButton*, N>& options, const QString& name, QWidget* parent,
                          QObject* owner) {
    auto* group = new QButtonGroup(owner);
    for (std::size_t i = 0; i < N; ++i) {
        options[i] = new QRadioButton(parent);
        options[i]->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        group->addButton(options[i], static_cast<int>(i));
    }
    return group;
}

// Checks option id of the group without telling its listeners.
void checkOption(QButtonGroup* group, int id);

// Selects the whole text of the fields asked for and moves the focus, once
// the events in progress (the click that gave the focus) are over.
void carryOutRequests(const FieldRequests& requests, const std::vector<QLineEdit*>& fields);

}  // namespace morvaine::gui
