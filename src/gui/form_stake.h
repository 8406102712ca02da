#pragma once

// The stake dialogs: one stake ("Добавление ставки"), the common draw and
// comment of many stakes
// ("Добавление мультиставки") and the condition of a deletion by match count
// ("Удаление по условию"). Each collects input; the core checks it and builds
// the records.

#include "gui/dialog_template.h"
#include "stakes/stake_rec.h"

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace brevant::stats {
class TStatList;
}

namespace brevant::gui {

class TFormStake : public TDialogSTemplate {
    Q_OBJECT
public:
    // Filled from `stake`; `prices` gives the price of the numbers typed.
    TFormStake(QWidget* parent, const stakes::TStakeRec& stake, int draws,
               const stats::TStatList& prices);

    // Valid after OK: the stake with the typed draw, numbers, comment and their
    // price.
    const stakes::TStakeRec& Stake() const { return m_stake; }
    int Draws() const;

protected:
    bool CanAccept() override;

private:
    void UpdateSum();

    stakes::TStakeRec m_stake;
    const stats::TStatList& m_prices;
    QSpinBox* m_draw;
    QSpinBox* m_draws;
    QLineEdit* m_numbers;
    QLineEdit* m_sum;
    QLineEdit* m_comment;
};

class TFormMulti : public TDialogSTemplate {
    Q_OBJECT
public:
    TFormMulti(QWidget* parent, int drawNumber, int draws, const QString& comment);

    int DrawNumber() const;
    int Draws() const;
    QString Comment() const;

protected:
    bool CanAccept() override;

private:
    QSpinBox* m_draw;
    QSpinBox* m_draws;
    QLineEdit* m_comment;
};

class TFormStakeFilter : public TDialogSTemplate {
    Q_OBJECT
public:
    explicit TFormStakeFilter(QWidget* parent);

    // Index of "Равно [ = ]" .. "Не более [ <= ]"
    // (stakes::TStakeFilterCondition).
    int Condition() const;
    int Matches() const;
    // The condition as one value: low byte the condition, high byte the match
    // count.
    int StakeFilterCondition() const { return Condition() | (Matches() << 8); }

private:
    QComboBox* m_condition;
    QSpinBox* m_matches;
};

} // namespace brevant::gui
