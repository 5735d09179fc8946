/*
 * Provides the widgets that the spars and holes editors share. Each EntryNumberLabel knows its
 * index and reports left clicks, and EntryNumberRow creates kEntryNumbers of them and applies one
 * callback, tooltip or set of looks to them all. FieldEvents tags each watched field with its
 * index as a dynamic property, so one filter can forward key checks and focus entry to two
 * callbacks. carryOutRequests applies the logic's focus and selection requests at once and again
 * after the event loop turns.
 */
#include "FeatureEditorWidgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include "QtPlatformServices.h"

namespace morvaine::gui {

namespace {
// The dynamic property under which watch() stores a field's index.
const char* const kFieldIndex = "morvaineField";
}  // namespace

EntryNumberLabel::EntryNumberLabel(int index, QWidget* parent) : QLabel(parent), index_(index) {
    // Left unnamed here; EntryNumberRow gives each label its prefix(k) name.
    setObjectName(QString());
    setAlignment(Qt::AlignCenter);
    // Wide enough for two digits plus 10 px, so the labels do not change width between numbers.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("12")) + 10);
    setLineWidth(1);
}

void EntryNumberLabel::showNumber(const EntryNumber& number) {
    look_ = number.look();
    setText(qtext(number.text));
    // A bordered number gets a plain box frame; the others get no frame.
    setFrameStyle(number.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    QPalette p = palette();
    const QColor ink = number.blue ? QColor(0, 0, 255) : QColor(0, 0, 0);
    p.setColor(QPalette::WindowText, ink);
    setPalette(p);
}

void EntryNumberLabel::mousePressEvent(QMouseEvent* event) {
    // Only the left button reports the click, but every press still reaches QLabel.
    if (event->button() == Qt::LeftButton && onClick) onClick(index_);
    QLabel::mousePressEvent(event);
}

EntryNumberRow::EntryNumberRow(const QString& prefix, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    for (int k = 0; k < kEntryNumbers; ++k) {
        auto* l = new EntryNumberLabel(k, this);
        l->setObjectName(QStringLiteral("%1(%2)").arg(prefix).arg(k));
        labels_[static_cast<std::size_t>(k)] = l;
        row->addWidget(l);
    }
    row->addStretch(1);
}

void EntryNumberRow::setOnClick(const std::function<void(int)>& onClick) {
    // Every label gets a copy of the same callback and reports its own index through it.
    for (auto* l : labels_) l->onClick = onClick;
}

void EntryNumberRow::setNumbersTooltip(const QString& tooltip) {
    for (auto* l : labels_) l->setToolTip(tooltip);
}

void EntryNumberRow::showNumbers(const std::array<EntryNumber, kEntryNumbers>& numbers) {
    for (std::size_t k = 0; k < labels_.size(); ++k) labels_[k]->showNumber(numbers[k]);
}

FieldEvents::FieldEvents(std::function<bool(int, int)> accepts, std::function<void(int)> focused, QObject* parent)
    : QObject(parent), accepts_(std::move(accepts)), focused_(std::move(focused)) {}

void FieldEvents::watch(QLineEdit* field, int index) {
    // The index lives on the field itself, so one filter object serves any number of fields.
    field->setProperty(kFieldIndex, index);
    field->installEventFilter(this);
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event) {
    const int field = watched->property(kFieldIndex).toInt();
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Only a single printable character typed without Ctrl is checked. Editing keys, shortcuts
        // and multi-character input always pass. A refused character is swallowed by returning
        // true.
        if (text.size() == 1 && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier) &&
            !accepts_(field, text[0].unicode()))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        focused_(field);
    }
    return QObject::eventFilter(watched, event);
}

void carryOutRequests(const FieldRequests& requests, const std::vector<QLineEdit*>& fields) {
    // Indices outside the fields vector are dropped. QPointer lets the deferred run skip any field
    // deleted in the meantime.
    std::vector<QPointer<QLineEdit>> select;
    for (int i : requests.select)
        if (i >= 0 && static_cast<std::size_t>(i) < fields.size()) select.emplace_back(fields[static_cast<std::size_t>(i)]);
    QPointer<QLineEdit> focus;
    if (requests.focus >= 0 && static_cast<std::size_t>(requests.focus) < fields.size())
        focus = fields[static_cast<std::size_t>(requests.focus)];
    // With nothing to focus or select, no timer is started.
    if (select.empty() && !focus) return;
    auto run = [select, focus] {
        // The focus moves only to a field that is enabled and visible.
        if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
        for (const auto& f : select)
            if (f) f->selectAll();
    };
    // Run now, and again after a mouse click that gave the focus has placed its cursor.
    run();
    // The timer's context is one of the fields, so the deferred run is dropped if that field is
    // deleted.
    if (QLineEdit* any = select.empty() ? focus.data() : select.front().data()) QTimer::singleShot(0, any, run);
}

void checkOption(QButtonGroup* group, int id) {
    // The blocker keeps the group from signalling, so listeners do not take this as a user choice.
    const QSignalBlocker block(group);
    // An id with no button does nothing.
    if (QAbstractButton* b = group->button(id)) b->setChecked(true);
}

}  // namespace morvaine::gui
