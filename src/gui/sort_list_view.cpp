#include "gui/sort_list_view.h"

#include "settings/window_state.h"
#include "util/list_sort.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace brevant::gui {

std::vector<int> SortedRowOrder(int rowCount, int column, bool descending,
                                const std::function<std::string_view(int, int)>& cell) {
    const auto n = static_cast<std::size_t>(std::max(rowCount, 0));
    // Each cell is read once: the comparisons then cost no parsing.
    std::vector<util::TListSortKey> keys(n), captions(n);
    for (std::size_t r = 0; r < n; ++r) {
        keys[r] = util::MakeListSortKey(cell(static_cast<int>(r), column));
        if (column != 0) captions[r] = util::MakeListSortKey(cell(static_cast<int>(r), 0));
    }
    const auto& tie = column != 0 ? captions : keys;
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
        int c = util::CompareListSortKeys(keys[ua], keys[ub]);
        if (c == 0) c = util::CompareListSortKeys(tie[ua], tie[ub]);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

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
