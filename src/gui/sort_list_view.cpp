#include "gui/sort_list_view.h"

#include "settings/window_state.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace brevant::gui {

TSortListView::TSortListView(QTableView* view, TSortableRows* rows, int column, bool descending)
    : QObject(view), m_view(view), m_rows(rows), m_column(column), m_descending(descending) {
    QHeaderView* header = view->horizontalHeader();
    view->setSortingEnabled(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(m_column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, &TSortListView::HeaderClicked);
}

void TSortListView::HeaderClicked(int column) {
    SetSort(column, column == m_column ? !m_descending : false);
}

void TSortListView::SetSort(int column, bool descending) {
    m_column = column;
    m_descending = descending;
    // The header flips its own arrow on a click; it must show the order the rows really have.
    m_view->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder);
    m_rows->SortRows(column, descending);
}

void TSortListView::Resort() {
    m_rows->SortRows(m_column, m_descending);
}

void TSortListView::RestoreSort(const settings::TIniFile& ini, std::string_view section,
                                std::string_view name) {
    const auto layout = settings::RestoreListLayout(ini, section, name, 0);
    if (!layout.Sort) return;
    const auto [column, direction] = *layout.Sort;
    if (column < 0 || column >= m_view->model()->columnCount()) return;
    SetSort(column, direction != 0);
}

void TSortListView::SaveSort(settings::TIniFile& ini, std::string_view section,
                             std::string_view name) const {
    settings::SaveListLayout(ini, section, name,
                             {{}, std::make_pair(m_column, m_descending ? 1 : 0)});
}

} // namespace brevant::gui
