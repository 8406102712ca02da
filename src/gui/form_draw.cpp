#include "gui/form_draw.h"

#include "gui/qt_text.h"
#include "gui/user_prompts.h"
#include "model/dates.h"
#include "util/error.h"
#include "util/text.h"

#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>
#include <QTimeEdit>

#include <limits>

using namespace Qt::StringLiterals;

namespace brevant::gui {

std::optional<model::TCombRec> ParseDrawNumbers(const QString& text) {
    const std::string utf8 = S(text);
    const auto words = util::SplitWords(utf8, ",;");
    if (words.size() != model::NumbersPerDraw) return std::nullopt;
    model::TCombRec comb;
    for (int i = 0; i < model::NumbersPerDraw; ++i) {
        long long v = 0;
        if (!util::TryParseInt(util::Trim(words[static_cast<std::size_t>(i)]), v) || v < 1 ||
            v > model::MaxNumber)
            return std::nullopt;
        for (int j = 0; j < i; ++j)
            if (comb[j] == v) return std::nullopt;
        comb[i] = static_cast<std::uint8_t>(v);
    }
    return comb;
}

TFormDraw::TFormDraw(QWidget* parent, const QString& caption, const model::TDrawRec& draw,
                     bool showDate)
    : TDialogSTemplate(parent), m_draw(draw), m_showDate(showDate) {
    setObjectName(u"FormDraw"_s);
    setWindowTitle(caption);

    m_number = new QSpinBox(Body());
    m_number->setObjectName(u"edDrawNumber"_s);
    m_number->setRange(1, std::numeric_limits<int>::max());
    m_number->setValue(draw.Number);

    m_numbers = new QLineEdit(Body());
    m_numbers->setObjectName(u"edDrawData"_s);
    bool anyNumber = false;
    for (std::uint8_t v : draw.Values)
        anyNumber = anyNumber || v != 0;
    if (anyNumber) m_numbers->setText(Q(model::CombToText(draw.Values)));

    const QLocale russian(QLocale::Russian, QLocale::Russia);
    m_date = new QDateEdit(Body());
    m_date->setObjectName(u"edDrawDate"_s);
    m_date->setLocale(russian);
    m_date->setDisplayFormat(russian.dateFormat(QLocale::LongFormat));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(Body());
    m_time->setObjectName(u"edDrawTime"_s);
    m_time->setLocale(russian);
    m_time->setDisplayFormat(u"HH:mm:ss"_s);

    // A record without a readable date opens on today and the current time.
    model::TDate date;
    try {
        date = model::DrawTextToDate(draw.DateText());
    } catch (const Error&) {
        date = {};
    }
    if (date.IsEmpty() || !model::IsValidDate(date)) {
        const QDateTime now = QDateTime::currentDateTime();
        m_date->setDate(now.date());
        m_time->setTime(now.time());
    } else {
        m_date->setDate(QDate(date.Year, date.Month, date.Day));
        m_time->setTime(QTime(0, 0));
    }

    auto* layout = new QGridLayout(Body());
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(new QLabel(u"Номер тиража:"_s, Body()), 0, 0, 1, 2);
    layout->addWidget(m_number, 1, 0, 1, 2);
    layout->addWidget(
        new QLabel(u"Выпавшие числа, разделенные точкой с запятой или запятой:"_s, Body()), 2, 0, 1,
        2);
    layout->addWidget(m_numbers, 3, 0, 1, 2);
    m_dateLabel = new QLabel(u"Дата и время тиража:"_s, Body());
    layout->addWidget(m_dateLabel, 4, 0, 1, 2);
    layout->addWidget(m_date, 5, 0);
    layout->addWidget(m_time, 5, 1);
    layout->setRowStretch(6, 1);

    if (!showDate) {
        m_dateLabel->hide();
        m_date->hide();
        m_time->hide();
        setFixedSize(420, 200);
    } else {
        setFixedSize(420, 250);
    }
    m_numbers->setFocus();
}

bool TFormDraw::CanAccept() {
    const auto comb = ParseDrawNumbers(m_numbers->text());
    if (!comb) {
        Prompts().Message(this, TMessageKind::Error, u"Введена некорректная комбинация!"_s);
        m_numbers->setFocus();
        return false;
    }
    m_draw.Number = m_number->value();
    std::copy(std::begin(comb->Numbers), std::end(comb->Numbers), std::begin(m_draw.Values));
    if (m_showDate) {
        const QDate d = m_date->date();
        const std::string text = model::DateToDrawText({d.year(), d.month(), d.day()});
        m_draw.SetDateText(text.substr(0, 9));
    }
    return true;
}

} // namespace brevant::gui
