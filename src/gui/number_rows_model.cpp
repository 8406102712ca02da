#include "gui/number_rows_model.h"

using namespace Qt::StringLiterals;

namespace brevant::gui {

TNumberRowsModel::TNumberRowsModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent), m_columns(columnCount) {}

int TNumberRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int TNumberRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QString TNumberRowsModel::ExtraText(int, int) const {
    return {};
}

std::optional<QColor> TNumberRowsModel::RowColor(int) const {
    return std::nullopt;
}

QVariant TNumberRowsModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    // The row count is synchronised on an update only; rows beyond the data show nothing.
    if (!index.isValid() || row >= SourceCount()) return {};
    const bool numberCell = col >= ColFirstValue && col < ColSum;
    switch (role) {
    case Qt::DisplayRole: {
        if (col == ColCaption) return CaptionText(row);
        if (col > ColSum) return ExtraText(row, col);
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
        if (col == ColCaption) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignCenter);
    case Qt::BackgroundRole: {
        if (m_colored && numberCell)
            return QColor::fromRgb(
                model::ChannelColor(RowNumbers(row)[col - ColFirstValue], m_channelSize));
        if (const auto color = RowColor(row)) return *color;
        if (m_colored) return QColor(Qt::white);
        return {};
    }
    case Qt::ForegroundRole:
        // Painted cells keep dark text whatever the desktop's colour scheme.
        if (m_colored || RowColor(row)) return QColor(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant TNumberRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) {
        if (section == ColSum) return u"S"_s;
        if (section > ColCaption && section < ColSum)
            return QString::number(section - ColFirstValue + 1);
        return HeaderText(section);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(section == ColCaption ? Qt::AlignLeft | Qt::AlignVCenter
                                                         : Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TNumberRowsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TNumberRowsModel::SetColored(bool colored) {
    if (m_colored != colored) {
        m_colored = colored;
        Repaint();
    }
}

void TNumberRowsModel::SetChannelSize(int channelSize) {
    if (m_channelSize != channelSize) {
        m_channelSize = channelSize;
        Repaint();
    }
}

void TNumberRowsModel::Repaint() {
    if (m_rows > 0) emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}

void TNumberRowsModel::ResetRows() {
    beginResetModel();
    m_rows = SourceCount();
    endResetModel();
}

} // namespace brevant::gui
