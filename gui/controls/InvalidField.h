#pragma once

#include <QString>

#include "app/Frontend.h"

#include <optional>
#include <utility>

class QWidget;
struct FieldFailure;
struct Session;

// The caption a person sees beside a field: the label on its left or of its
// form row, else its tool tip.
QString FieldCaption(const QWidget* field);

// Tells which field holds a bad value and what it accepts, then puts the
// cursor in that field so it can be corrected at once. Without a range a text
// box asks for a number and any other control for a choice. The caption
// replaces the field's own where that alone would be ambiguous.
void ReportInvalidField(Session& session, QWidget* field, const QString& title,
                        std::optional<std::pair<double, double>> range = std::nullopt,
                        const QString& caption = QString(),
                        MessageIcon icon = MessageIcon::Critical);
// The same for a failure found by the settings checks.
void ReportInvalidField(Session& session, QWidget* field, const FieldFailure& failure,
                        const QString& title);
