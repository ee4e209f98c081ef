/*
 * Maps an instrument type code to its front-panel picture and to the pixel rectangles of the
 * display and clickable keys on that picture. The type is looked up in a fixed table of groups,
 * and any type not listed falls back to the first group. The group's vertical offset moves the
 * display and the key cluster together. The key rectangles are then built from fixed coordinates
 * relative to those two positions.
 */
#include "live/FrontPanels.h"

namespace {

struct Group {
    std::initializer_list<int> types;
    const char* picture;
    int dy;  // the display and keys sit this much lower on this picture
};

// Types not listed use the first picture.
const Group kGroups[] = {
    {{0, 3, 4}, "panel_qb70.svg", 0},   {{1, 5}, "panel_qb70a.svg", 0},
    {{2}, "panel_qb70b.svg", 0},        {{6}, "panel_qb70c.svg", 6},
    {{20, 21}, "panel_baroxa.svg", 0},  {{40, 41}, "panel_qb70plus.svg", 10},
    {{42}, "panel_qb70plus42.svg", 10}, {{43}, "panel_qb70plus43.svg", 10},
    {{44}, "panel_qb70plus44.svg", 10},
};

QRect round(int cx, int cy, int r) {
    return {cx - r, cy - r, 2 * r, 2 * r};
}

}  // namespace

FrontPanel FrontPanelFor(quint8 deviceType) {
    const Group* group = &kGroups[0];
    for (const Group& g : kGroups) {
        for (int type : g.types) {
            if (type == deviceType) {
                group = &g;
            }
        }
    }
    const int dy = group->dy;
    // For a group with dy 10, the display covers x 42–297 and y 70–197. The soft keys then sit at
    // y 204, at x 50, 136 and 222, and the key cluster starts at y 240.
    const QRect display(42, 60 + dy, 256, 128);
    const int keys = 230 + dy;
    FrontPanel panel{group->picture, display, {}};
    const quint8 softKeys[] = {1, 128, 64};
    for (int i = 0; i < 3; ++i) {
        panel.keys.append(
            {softKeys[i], QRect(display.x() + 8 + i * 86, display.y() + 134, 70, 20), "", ""});
    }
    panel.keys.append({32, round(80, keys + 50, 28), "TxtKbrd_005", "Menu screen"});
    panel.keys.append({16, round(260, keys + 50, 28), "TxtKbrd_003", "Printing"});
    panel.keys.append({4, round(170, keys + 10, 26), "", ""});
    panel.keys.append({8, round(170, keys + 90, 26), "", ""});
    panel.keys.append({2, round(170, keys + 170, 28), "TxtKbrd_004", "Chart screen"});
    return panel;
}
