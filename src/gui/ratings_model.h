#pragma once

// The rows of the ratings list `lvRatings`: the texts of each visible row are
// made on request from the ratings in memory, the order is the ratings' own
// (sorted by the core), and the tooltip of a row tells how far its matches are
// from what chance gives.

#include "stakes/ratings.h"

#include <QAbstractTableModel>

namespace brevant::gui {

class TRatingsModel : public QAbstractTableModel, private stakes::TRatingsListener {
    Q_OBJECT
public:
    explicit TRatingsModel(stakes::TRatings& ratings, QObject* parent = nullptr);
    ~TRatingsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The tooltip of row `row`: its significance figures and the caveat.
    QString RowTooltip(int row) const;

signals:
    // The number of rows after a change.
    void CountChanged(int count);

private:
    void RatingsChanged(stakes::TRatingsChange change) override;

    stakes::TRatings& m_ratings;
};

} // namespace brevant::gui
