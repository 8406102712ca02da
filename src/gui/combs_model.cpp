#include "gui/combs_model.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace brevant::gui {

TCombsModel::TCombsModel(const combs::TCombList& combs, QObject* parent)
    : QAbstractTableModel(parent), m_combs(combs), m_rows(combs.CombCount()) {}

int TCombsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TCombsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCombsModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    // Rows beyond the list (the count is synchronised on an update) show nothing.
    if (!index.isValid() || row >= m_combs.CombCount()) return {};
    const model::TCombRec& comb = m_combs[row];
    switch (role) {
    case Qt::DisplayRole:
        if (col == ColRow) return QString::number(row + 1);
        if (col == ColSum) {
            int sum = 0;
            for (std::uint8_t v : comb.Numbers)
                sum += v;
            return QString::number(sum);
        }
        return QString::number(comb[col - ColFirstValue]);
    case Qt::TextAlignmentRole:
        if (col == ColRow) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (!m_colored) return {};
        if (col >= ColFirstValue && col < ColSum)
            return QColor::fromRgb(model::ChannelColor(comb[col - ColFirstValue], m_channelSize));
        return QColor(Qt::white);
    case Qt::ForegroundRole:
        // Painted cells keep dark text whatever the desktop's colour scheme.
        if (m_colored) return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant TCombsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColRow:
            return u"№ п.п."_s;
        case ColSum:
            return u"S"_s;
        default:
            return QString::number(section - ColFirstValue + 1);
        }
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == ColRow ? Qt::AlignLeft | Qt::AlignVCenter
                                                     : Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TCombsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TCombsModel::SyncRowCount() {
    if (m_rows == m_combs.CombCount()) {
        Repaint();
        return;
    }
    beginResetModel();
    m_rows = m_combs.CombCount();
    endResetModel();
}

void TCombsModel::SetColored(bool colored) {
    if (m_colored != colored) {
        m_colored = colored;
        Repaint();
    }
}

void TCombsModel::SetChannelSize(int channelSize) {
    if (m_channelSize != channelSize) {
        m_channelSize = channelSize;
        Repaint();
    }
}

void TCombsModel::Repaint() {
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

} // namespace brevant::gui
