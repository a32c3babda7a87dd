#pragma once
// What a menu bar shows a user: the items it draws highlighted.

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>

#include <vector>

namespace qx::test {

// The bar's items drawn highlighted: those whose place on the bar is mostly
// in the bar's highlight colour.
inline std::vector<QAction*> shownHighlighted(QMenuBar& bar)
{
    const QImage shown = bar.grab().toImage();
    const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
    std::vector<QAction*> items;
    for (QAction* action : bar.actions()) {
        const QRect place = bar.actionGeometry(action) & shown.rect();
        int lit = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                lit += shown.pixel(x, y) == highlight ? 1 : 0;
        if (!place.isEmpty() && lit * 2 > place.width() * place.height())
            items.push_back(action);
    }
    return items;
}

} // namespace qx::test
