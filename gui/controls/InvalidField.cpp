/*
 * Finds the caption a person sees for a field and reports a bad value in it. The label is looked
 * up in the parent's layout: the label role of a form row, including a row where the field sits in
 * a nested layout, or the cell to the left of the field in a grid. Failing that, the caption is
 * the group box title, then the tooltip, then the object name. ReportInvalidField picks what the
 * field needs, puts the focus in it and shows the message through the session's frontend.
 */
#include "controls/InvalidField.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "session/Session.h"
#include "settings/InvalidField.h"
#include "settings/MainSettings.h"

namespace {

QWidget* formLabelOf(QFormLayout* form, QWidget* field) {
    if (QWidget* label = form->labelForField(field)) {
        return label;
    }
    // A field may share its form row with other widgets in a row layout.
    for (int row = 0; row < form->rowCount(); ++row) {
        QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
        // Only one level of nesting is searched, so a field placed deeper inside the row's layout
        // is not found.
        if (item && item->layout() && item->layout()->indexOf(field) >= 0) {
            QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
            return label ? label->widget() : nullptr;
        }
    }
    return nullptr;
}

QWidget* gridLabelOf(QGridLayout* grid, QWidget* field) {
    const int index = grid->indexOf(field);
    if (index < 0) {
        return nullptr;
    }
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    // The label is the widget in the cell left of the field's top-left cell. For example, a field
    // at row 2, column 1 takes the item at row 2, column 0; a field in column 0 has no label.
    QLayoutItem* left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
    return left ? left->widget() : nullptr;
}

QWidget* labelOf(const QWidget* field) {
    QWidget* parent = field->parentWidget();
    // Only the top layout of the direct parent is examined.
    QLayout* layout = parent ? parent->layout() : nullptr;
    auto* self = const_cast<QWidget*>(field);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        return formLabelOf(form, self);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        return gridLabelOf(grid, self);
    }
    return nullptr;
}

// For example, "&Name :" becomes "Name": the mnemonic marks are removed, the text is trimmed,
// trailing colons are chopped, and it is trimmed again.
QString plain(QString caption) {
    caption.remove('&');
    caption = caption.trimmed();
    while (caption.endsWith(':')) {
        caption.chop(1);
    }
    return caption.trimmed();
}

}  // namespace

QString FieldCaption(const QWidget* field) {
    if (const auto* label = qobject_cast<QLabel*>(labelOf(field))) {
        if (!plain(label->text()).isEmpty()) {
            return plain(label->text());
        }
    }
    // Options without a label of their own are named by their frame.
    const auto* frame = qobject_cast<const QGroupBox*>(field->parentWidget());
    // Text boxes are left out here; they fall through to their tooltip or object name instead of
    // the frame's title.
    if (frame && !qobject_cast<const QLineEdit*>(field) && !plain(frame->title()).isEmpty()) {
        return plain(frame->title());
    }
    return field->toolTip().isEmpty() ? field->objectName() : plain(field->toolTip());
}

void ReportInvalidField(Session& s, QWidget* field, const QString& title,
                        std::optional<std::pair<double, double>> range, const QString& caption,
                        MessageIcon icon) {
    // An explicit caption wins. A null field without a caption gives an empty name.
    const QString name = !caption.isEmpty() ? caption : field ? FieldCaption(field) : QString();
    // A range takes precedence over the field's type, and a null field counts as a choice.
    const FieldNeed need = range                             ? FieldNeed::NumberInRange
                           : qobject_cast<QLineEdit*>(field) ? FieldNeed::Number
                                                             : FieldNeed::Choice;
    // A disabled field cannot take the focus, so it is skipped.
    if (field && field->isEnabled()) {
        field->setFocus();
    }
    // Without a range, 0 and 0 are passed as the bounds.
    const auto [min, max] = range.value_or(std::pair(0.0, 0.0));
    s.frontend.showMessage(InvalidFieldText(s, name, need, min, max), title, icon);
}

void ReportInvalidField(Session& s, QWidget* field, const FieldFailure& failure,
                        const QString& title) {
    // The failure's control name becomes the caption only when there is no widget to name itself.
    ReportInvalidField(s, field, title, failure.range, field ? QString() : failure.control);
}
