#include "gui/window_layout.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QWidget>

#include <cmath>
#include <vector>

namespace brevant::gui {

QScreen* ScreenOf(const QWidget& widget) {
    QScreen* screen = widget.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

QSize ScreenSizeOf(const QWidget& widget, QSize fallback) {
    const QScreen* screen = ScreenOf(widget);
    return screen ? screen->size() : fallback;
}

int LogicalDpi(const QScreen* screen) {
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

std::optional<QRect> ReachableNormalRect(const settings::TWindowPlacement& placement,
                                         QSize minSize) {
    if (!placement.HasPosition) return std::nullopt;
    const auto& pos = placement.NormPos;
    const QRect saved(QPoint(pos[0], pos[1]), QPoint(pos[2] - 1, pos[3] - 1));
    if (saved.width() < minSize.width() || saved.height() < minSize.height()) return std::nullopt;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(saved)) return saved;
    return std::nullopt;
}

void SaveGridLayout(settings::TIniFile& ini, std::string_view window, std::string_view grid,
                    const QTableView& view) {
    std::vector<int> widths;
    const int columns = view.model() ? view.model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        widths.push_back(view.columnWidth(c));
    settings::SaveGridLayout(ini, window, grid, widths);
}

void RestoreGridLayout(const settings::TIniFile& ini, std::string_view window,
                       std::string_view grid, QTableView& view) {
    const int columns = view.model() ? view.model()->columnCount() : 0;
    const std::vector<int> widths = settings::RestoreGridLayout(ini, window, grid, columns);
    for (int c = 0; c < columns; ++c)
        if (widths[static_cast<std::size_t>(c)] > 0)
            view.setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

} // namespace brevant::gui
