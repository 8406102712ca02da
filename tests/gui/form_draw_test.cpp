// The draw dialog accepts exactly five different numbers 1..39 and otherwise stays open.

#include "gui/form_draw.h"
#include "gui_test_support.h"
#include "model/draws_archive.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QtTest>

using namespace brevant;
using namespace Qt::StringLiterals;

class TFormDrawTest : public QObject {
    Q_OBJECT

private slots:
    void Validation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("four numbers") << u"1;2;3;4"_s << false << QList<int>{};
        QTest::newRow("six numbers") << u"1;2;3;4;5;6"_s << false << QList<int>{};
        QTest::newRow("forty") << u"1;2;3;4;40"_s << false << QList<int>{};
        QTest::newRow("zero") << u"0,1,2,3,4"_s << false << QList<int>{};
        QTest::newRow("duplicate") << u"7;8;9;10;7"_s << false << QList<int>{};
        QTest::newRow("letters") << u"1;2;a;4;5"_s << false << QList<int>{};
        QTest::newRow("number and letter") << u"1;2;3x;4;5"_s << false << QList<int>{};
        QTest::newRow("blanks do not separate") << u"1 2 3 4 5"_s << false << QList<int>{};
        QTest::newRow("empty") << QString() << false << QList<int>{};
        QTest::newRow("good, typed order kept")
            << u"15;3,39 ; 22;14"_s << true << QList<int>{15, 3, 39, 22, 14};
        QTest::newRow("runs of separators")
            << u";;1,,2;3;4;;39;"_s << true << QList<int>{1, 2, 3, 4, 39};
    }

    void Validation() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, numbers);
        test::TPromptsScope prompts;

        model::TDrawRec draw = test::MakeDraw(1234, {1, 2, 3, 4, 5});
        gui::TFormDraw form(nullptr, u"Введите данные следующего тиража"_s, draw);
        auto* edit = form.findChild<QLineEdit*>(u"edDrawData"_s);
        auto* number = form.findChild<QSpinBox*>(u"edDrawNumber"_s);
        auto* date = form.findChild<QDateEdit*>(u"edDrawDate"_s);
        QVERIFY(edit && number && date);
        QCOMPARE(edit->text(), u"1;2;3;4;5"_s);
        QCOMPARE(form.windowTitle(), u"Введите данные следующего тиража"_s);

        edit->setText(text);
        number->setValue(1300);
        date->setDate(QDate(2021, 1, 5));
        number->setFocus();
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);

        if (!accepted) {
            QCOMPARE(form.result(), int(QDialog::Rejected));
            QCOMPARE(prompts->Messages.size(), std::size_t(1));
            QCOMPARE(prompts->Messages[0].Kind, gui::TMessageKind::Error);
            QCOMPARE(prompts->Messages[0].Text, u"Введена некорректная комбинация!"_s);
            QCOMPARE(form.focusWidget(), edit);
            return;
        }
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(prompts->Messages.empty());
        const model::TDrawRec result = form.Draw();
        QCOMPARE(result.Number, 1300);
        for (int i = 0; i < model::NumbersPerDraw; ++i)
            QCOMPARE(int(result.Values[i]), numbers[i]);
        QCOMPARE(QString::fromStdString(result.DateText()), u"5-Jan-21"_s);
    }

    // The archive's own rules (here: a number it already holds) keep the dialog open too.
    void ArchiveRefusalKeepsTheDialogOpen() {
        test::TPromptsScope prompts;
        model::TDrawsArchive archive;
        archive.Append(test::MakeDraw(9719, {1, 2, 3, 4, 5}, "5-Jan-21"));
        gui::TFormDraw form(
            nullptr, u"x"_s, test::MakeDraw(9720, {6, 7, 8, 9, 10}), true,
            [&archive](const model::TDrawRec& d) { return archive.AddDrawProblem(d); });
        auto* number = form.findChild<QSpinBox*>(u"edDrawNumber"_s);
        number->setValue(9719);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(prompts->Messages.size(), std::size_t(1));
        QCOMPARE(prompts->Messages[0].Text, u"Тираж № 9719 уже есть в архиве!"_s);
        QCOMPARE(form.focusWidget(), number);
        number->setValue(9720);
        QTest::mouseClick(form.OkButton(), Qt::LeftButton);
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(form.Draw().Number, 9720);
    }

    void OpensOnTheRecordsDateOrToday() {
        test::TPromptsScope prompts;
        gui::TFormDraw dated(nullptr, u"x"_s, test::MakeDraw(5, {1, 2, 3, 4, 5}, "28-Feb-99"));
        QCOMPARE(dated.findChild<QDateEdit*>(u"edDrawDate"_s)->date(), QDate(1999, 2, 28));

        // No date: today; an empty record opens with an empty numbers field.
        gui::TFormDraw undated(nullptr, u"x"_s, model::TDrawRec{});
        QCOMPARE(undated.findChild<QDateEdit*>(u"edDrawDate"_s)->date(), QDate::currentDate());
        QVERIFY(undated.findChild<QLineEdit*>(u"edDrawData"_s)->text().isEmpty());

        // Without the date part the dialog shrinks and keeps the record's date.
        gui::TFormDraw noDate(nullptr, u"x"_s, test::MakeDraw(5, {1, 2, 3, 4, 5}, "1-Mar-20"),
                              false);
        QCOMPARE(noDate.height(), 200);
        QVERIFY(noDate.findChild<QDateEdit*>(u"edDrawDate"_s)->isHidden());
        noDate.findChild<QLineEdit*>(u"edDrawData"_s)->setText(u"9;8;7;6;5"_s);
        QTest::mouseClick(noDate.OkButton(), Qt::LeftButton);
        QCOMPARE(noDate.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(noDate.Draw().DateText()), u"1-Mar-20"_s);
    }
};

QTEST_MAIN(TFormDrawTest)
#include "form_draw_test.moc"
