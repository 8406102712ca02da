#include "gui/draws_model.h"

#include "gui/qt_text.h"

#include <QColor>

using namespace Qt::StringLiterals;

namespace brevant::gui {

TDrawsModel::TDrawsModel(const model::TDrawsArchive& archive, QObject* parent)
    : QAbstractTableModel(parent), m_archive(archive), m_rows(archive.Count()) {}

int TDrawsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TDrawsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

model::TCombRec TDrawsModel::RowNumbers(int row) const {
    model::TCombRec comb = m_archive.DrawCombAt(row);
    if (m_sorted) model::SortComb(comb);
    return comb;
}

QVariant TDrawsModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    // The row count is only synchronised on a refresh; rows beyond the archive show nothing.
    const model::TDrawRec* draw = m_archive.DrawAtBack(row);
    if (!draw) return {};
    switch (role) {
    case Qt::DisplayRole: {
        if (col == ColNumber) return QString::number(draw->Number);
        if (col == ColDate) return Q(draw->DateText());
        const model::TCombRec comb = RowNumbers(row);
        if (col == ColSum) {
            int sum = 0;
            for (std::uint8_t v : comb.Numbers)
                sum += v;
            return QString::number(sum);
        }
        return QString::number(comb[col - ColFirstValue]);
    }
    case Qt::TextAlignmentRole:
        if (col == ColNumber) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        const bool offsetRow = row == m_archive.DrawsOffset();
        if (m_colored && col >= ColFirstValue && col < ColSum)
            return QColor::fromRgb(
                model::ChannelColor(RowNumbers(row)[col - ColFirstValue], m_channelSize));
        if (offsetRow) return QColor::fromRgb(OffsetRowColor);
        if (m_colored) return QColor(Qt::white);
        return {};
    }
    case Qt::ForegroundRole: {
        // Painted cells keep dark text whatever the desktop's colour scheme.
        const bool painted = m_colored || row == m_archive.DrawsOffset();
        if (painted) return QColor(Qt::black);
        return {};
    }
    default:
        return {};
    }
}

QVariant TDrawsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case ColNumber:
            return u"Тираж"_s;
        case ColSum:
            return u"S"_s;
        case ColDate:
            return u"Дата тиража"_s;
        default:
            return QString::number(section - ColFirstValue + 1);
        }
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == ColNumber ? Qt::AlignLeft | Qt::AlignVCenter
                                                        : Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TDrawsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

bool TDrawsModel::SyncRowCount(bool force) {
    if (!force && m_rows == m_archive.Count()) return false;
    beginResetModel();
    m_rows = m_archive.Count();
    endResetModel();
    return true;
}

void TDrawsModel::SetSorted(bool sorted) {
    if (m_sorted != sorted) {
        m_sorted = sorted;
        Repaint();
    }
}

void TDrawsModel::SetColored(bool colored) {
    if (m_colored != colored) {
        m_colored = colored;
        Repaint();
    }
}

void TDrawsModel::SetChannelSize(int channelSize) {
    if (m_channelSize != channelSize) {
        m_channelSize = channelSize;
        Repaint();
    }
}

void TDrawsModel::Repaint() {
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, ColumnCount - 1));
}

} // namespace brevant::gui
