// The chart window gathers points into lines by title (letter case ignored), keeps the lines'
// own colours, and the labels box switches only the lines created with labels.

#include "gui/form_graph.h"

#include <QChart>
#include <QCheckBox>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QtTest>

using namespace brevant;
using namespace Qt::StringLiterals;

class TFormGraphTest : public QObject {
    Q_OBJECT

private slots:
    void PointsGatherByTitleIgnoringCase() {
        gui::TFormGraph form(nullptr, u"График профита"_s);
        QCOMPARE(form.windowTitle(), u"График профита"_s);
        form.AddGraphPoint(100, u"Ставка \"вручную\""_s, -1.5, true, true, Qt::green);
        form.AddGraphPoint(101, u"СТАВКА \"ВРУЧНУЮ\""_s, 8.5, true, true, Qt::red);
        form.AddGraphPoint(100, u"Среднее значение"_s, 3.5, false, false, Qt::blue);
        QCOMPARE(form.SeriesCount(), 2);
        QLineSeries* stakes = form.Series(u"ставка \"Вручную\""_s);
        QVERIFY(stakes);
        QCOMPARE(stakes->name(), u"Ставка \"вручную\""_s);
        QCOMPARE(stakes->count(), 2);
        QCOMPARE(stakes->at(1), QPointF(101, 8.5));
        // The colour of the first call stays: later calls only add points.
        QCOMPARE(stakes->color(), QColor(Qt::green));
        QCOMPARE(stakes->pen().width(), 2);
        QVERIFY(stakes->pointsVisible());
        QVERIFY(!form.Series(u"Среднее значение"_s)->pointsVisible());
        QCOMPARE(form.Chart()->series().size(), 2);
        QVERIFY(!form.Series(u"нет такой"_s));
    }

    void BlackLetsTheChartChoose() {
        gui::TFormGraph form(nullptr, QString());
        QCOMPARE(form.windowTitle(), u"График"_s);
        form.AddGraphPoint(0, u"a"_s, 1, true, false, Qt::black);
        form.AddGraphPoint(0, u"b"_s, 2, true, false);
        QVERIFY(form.Series(u"a"_s)->color() != form.Series(u"b"_s)->color());
    }

    void LabelsBoxSwitchesOnlyLabelledLines() {
        gui::TFormGraph form(nullptr, u"График"_s);
        form.AddGraphPoint(1, u"с метками"_s, 1, true, true);
        form.AddGraphPoint(1, u"без меток"_s, 1, true, false);
        QVERIFY(form.LabelsBox()->isChecked());
        QVERIFY(form.Series(u"с метками"_s)->pointLabelsVisible());
        QVERIFY(!form.Series(u"без меток"_s)->pointLabelsVisible());
        form.LabelsBox()->setChecked(false);
        QVERIFY(!form.Series(u"с метками"_s)->pointLabelsVisible());
        form.LabelsBox()->setChecked(true);
        QVERIFY(form.Series(u"с метками"_s)->pointLabelsVisible());
        QVERIFY(!form.Series(u"без меток"_s)->pointLabelsVisible());
    }

    void AxesCoverThePoints() {
        gui::TFormGraph form(nullptr, u"График"_s);
        form.AddGraphPoint(1201, u"s"_s, -20, true, false);
        form.AddGraphPoint(1300, u"s"_s, 75.25, true, false);
        form.FitAxes();
        QVERIFY(form.AxisX()->min() <= 1201 && form.AxisX()->max() >= 1300);
        QVERIFY(form.AxisY()->min() <= -20 && form.AxisY()->max() >= 75.25);
        // Each line is attached to the window's two axes (not to deprecated default ones).
        QCOMPARE(form.Series(u"s"_s)->attachedAxes().size(), 2);
    }

    void CountsKeepZeroAsTheFloor() {
        gui::TFormGraph form(nullptr, u"График"_s);
        for (int m = 0; m <= 5; ++m)
            form.AddGraphPoint(m, u"n"_s, m == 0 ? 120 : 0, true, false);
        form.FitAxes();
        QCOMPARE(form.AxisY()->min(), 0.0);
        QVERIFY(form.AxisY()->max() >= 120);
    }

    void TitleLineShowsOnlyWithText() {
        gui::TFormGraph form(nullptr, u"График"_s);
        form.show();
        auto* line = form.findChild<QLabel*>(u"lbTitleLine"_s);
        QVERIFY(line);
        QVERIFY(!line->isVisible());
        form.SetTitleLine(u"p = 0.5"_s);
        QVERIFY(line->isVisible());
        QCOMPARE(form.TitleLine(), u"p = 0.5"_s);
        form.SetTitleLine(QString());
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(TFormGraphTest)
#include "form_graph_test.moc"
