#pragma once

#include <QHash>
#include <QString>

#include <utility>

// Makes a widget with an object name (which the tests find it by) and keeps it
// in the window's table under that name.
template <typename Widget, typename... Args>
Widget* MakeNamed(QHash<QString, Widget*>& table, const QString& name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)...);
    widget->setObjectName(name);
    table.insert(name, widget);
    return widget;
}
