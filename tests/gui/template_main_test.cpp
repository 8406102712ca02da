// The frame's conventions on their own: progress and wait boxes, the stop request, the view
// refresh registry, the status panel and closing during an operation.

#include "gui/form_progress.h"
#include "gui/gui_progress.h"
#include "gui/template_main.h"
#include "gui_test_support.h"
#include "util/error.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QtTest>

using namespace brevant;
using namespace Qt::StringLiterals;

namespace {

struct TFakeView final : gui::TRefreshableView {
    bool Visible = true;
    bool Stale = false;
    int Recomputed = 0;
    bool IsViewVisible() const override { return Visible; }
    bool IsViewStale() const override { return Stale; }
    void RecomputeView() override {
        ++Recomputed;
        Stale = false;
    }
};

} // namespace

class TTemplateMainTest : public QObject {
    Q_OBJECT

private slots:
    void ProgressBoxIsSingleAndCancellable() {
        gui::TTemplateMain frame;
        gui::TGuiProgress progress(frame, true);
        progress.BeginProgress("Загрузка...", 10);
        QVERIFY(frame.IsProgressShown());
        gui::TFormProgress* box = frame.ProgressBox();
        QCOMPARE(box->height(), 105);
        QCOMPARE(box->Text(), u"Загрузка..."_s);

        // A second box is refused with the program's message; the first stays.
        try {
            frame.BeginProgress(QString(), 5, false);
            QFAIL("a second progress box was opened");
        } catch (const Error& e) {
            QCOMPARE(QString::fromUtf8(e.what()), u"Окно индикатора уже создано!"_s);
        }
        QCOMPARE(frame.ProgressBox(), box);

        progress.StepProgress(4);
        progress.StepProgress(40);
        QCOMPARE(box->Position(), 10); // clipped at the maximum
        QVERIFY(!progress.StopRequested());
        QPushButton* cancel = box->CancelButton();
        QCOMPARE(cancel->text(), u"Отмена"_s);
        QCOMPARE(cancel->toolTip(), u"Прервать операцию"_s);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!cancel->isEnabled());
        QVERIFY(progress.StopRequested());
        progress.EndProgress();
        QVERIFY(!frame.IsProgressShown());
        QVERIFY(progress.StopRequested()); // the request outlives the box

        // Without the button the box is lower; a fresh one can be opened after the last closed.
        {
            gui::TProgressScope scope(frame, QString(), 3, false);
            QCOMPARE(frame.ProgressBox()->height(), 74);
            QCOMPARE(frame.ProgressBox()->Text(), u"Подождите пожалуйста..."_s);
            QVERIFY(!frame.ProgressBox()->CancelButton());
        }
        QVERIFY(!frame.IsProgressShown());
    }

    void WaitBoxExistsOnce() {
        gui::TTemplateMain frame;
        frame.SetWaitText(u"nothing shown"_s); // no box: nothing happens
        QVERIFY(!frame.IsWaitShown());
        {
            gui::TWaitScope wait(frame, u"Подождите..."_s);
            frame.ShowWait(u"Второй текст"_s);
            QCOMPARE(frame.findChildren<QFrame*>(u"FormWait"_s).size(), 1);
            QVERIFY(frame.IsWaitShown());
        }
        QVERIFY(!frame.IsWaitShown());
    }

    void RefreshViewsRecomputesVisibleStaleViews() {
        gui::TTemplateMain frame;
        TFakeView shown, hidden, fresh;
        hidden.Visible = false;
        shown.Stale = hidden.Stale = true;
        frame.RegisterView(&shown);
        frame.RegisterView(&hidden);
        frame.RegisterView(&fresh);

        frame.RefreshViews(false);
        QCOMPARE(shown.Recomputed, 1);
        QCOMPARE(hidden.Recomputed, 0);
        QCOMPARE(fresh.Recomputed, 0);

        frame.RefreshViews(true);
        QCOMPARE(shown.Recomputed, 2);
        QCOMPARE(hidden.Recomputed, 0);
        QCOMPARE(fresh.Recomputed, 1);

        frame.SetViewRefreshSuspended(true);
        frame.RefreshViews(true);
        QCOMPARE(fresh.Recomputed, 1);
        frame.SetViewRefreshSuspended(false);

        // A tab joining pcMain brings its view; switching tabs refreshes (not forced).
        TFakeView tabView;
        frame.AddMainTab(new QWidget, u"Первая"_s);
        frame.AddMainTab(new QWidget, u"Вторая"_s, &tabView);
        tabView.Stale = true;
        frame.MainPages()->setCurrentIndex(1);
        QCOMPARE(tabView.Recomputed, 1);
        frame.UnregisterView(&shown);
        frame.UnregisterView(&hidden);
        frame.UnregisterView(&fresh);
        frame.UnregisterView(&tabView);
    }

    void StatusPanelShowsStatusOrIdleHint() {
        gui::TTemplateMain frame;
        QCOMPARE(frame.PanelText(0), u"Архив тиражей: 0"_s);
        QCOMPARE(frame.PanelText(5), u"Рейтинг: 0"_s);
        QStatusTipEvent hint(u"Добавить данные тиража вручную"_s);
        QApplication::sendEvent(&frame, &hint);
        QCOMPARE(frame.PanelText(gui::StatusTextPanel), u"Добавить данные тиража вручную"_s);
        frame.SetStatus(u"Сохранение файла тиражей..."_s);
        QCOMPARE(frame.PanelText(gui::StatusTextPanel), u"Сохранение файла тиражей..."_s);
        frame.SetStatus(QString());
        frame.BeginBusy();
        // While busy a hint never replaces the (empty) status text.
        QCOMPARE(frame.PanelText(gui::StatusTextPanel), QString());
        frame.EndBusy();
        QCOMPARE(frame.PanelText(gui::StatusTextPanel), u"Добавить данные тиража вручную"_s);
    }

    void CloseWaitsForTheRunningOperation() {
        gui::TTemplateMain frame;
        frame.show();
        frame.BeginBusy();
        QVERIFY(!frame.close());
        QVERIFY(frame.isVisible());
        frame.EndBusy();
        QTRY_VERIFY(!frame.isVisible());
    }

    void MessagesUseTheProgramsCaptionsAndButtons() {
        test::TPromptsScope prompts;
        gui::TTemplateMain frame;
        frame.ShowError(u"Ошибка записи в файл тиражей!\r\rнет места"_s);
        frame.ShowWarning(u"w"_s);
        frame.ShowAttention(u"a"_s);
        frame.ShowInfo(u"i"_s);
        QCOMPARE(prompts->Messages.size(), std::size_t(4));
        QCOMPARE(gui::MessageTitle(prompts->Messages[0].Kind), u"Ошибка"_s);
        QCOMPARE(gui::MessageTitle(prompts->Messages[1].Kind), u"Предупреждение"_s);
        QCOMPARE(gui::MessageTitle(prompts->Messages[2].Kind), u"Внимание!"_s);
        QCOMPARE(gui::MessageTitle(prompts->Messages[3].Kind), u"Информация"_s);
        // The "\r" line breaks are kept until the text is shown.
        QCOMPARE(prompts->Messages[0].Text, u"Ошибка записи в файл тиражей!\r\rнет места"_s);
        QCOMPARE(gui::DisplayText(u"a\r\nb\rc"_s), u"a\nb\nc"_s);

        prompts->Answers = {false, true};
        QVERIFY(!frame.AskYesNo(u"q1"_s));
        QVERIFY(frame.AskYesNoDefaultNo(u"q2"_s));
        QCOMPARE(prompts->Questions[0].Title, u"Подтверждение"_s);
        QVERIFY(prompts->Questions[0].DefaultYes);
        QVERIFY(!prompts->Questions[1].DefaultYes);
    }

    void RunBusyReportsWhatTheWorkThrows() {
        test::TPromptsScope prompts;
        gui::TTemplateMain frame;
        struct Case {
            const char* what;
            const char* thrown; // nullptr: the work succeeds
            QString prefix;
            QString shown; // the error box, empty for none
        };
        const Case cases[] = {
            {"success", nullptr, u"Ошибка!\r\r"_s, {}},
            {"failure", "нет места", u"Ошибка записи в файл тиражей!\r\r"_s,
             u"Ошибка записи в файл тиражей!\r\rнет места"_s},
            {"no prefix", "нет места", {}, u"нет места"_s},
            {"empty text", "", {}, {}},
        };
        for (const Case& c : cases) {
            prompts->Messages.clear();
            bool busyInWork = false, busyAfter = false;
            const bool ok = frame.RunBusy(
                [&] {
                    busyInWork = !frame.IsIdle();
                    if (c.thrown) throw Error(c.thrown);
                },
                [&] { busyAfter = !frame.IsIdle(); }, c.prefix);
            QVERIFY2(busyInWork && busyAfter, c.what);
            QVERIFY2(frame.IsIdle(), c.what);
            QCOMPARE(ok, c.thrown == nullptr);
            // A failure always shows a box, even one whose exception says nothing.
            QCOMPARE(prompts->Messages.size(), std::size_t(c.thrown ? 1 : 0));
            if (c.thrown) {
                QCOMPARE(prompts->Messages[0].Kind, gui::TMessageKind::Error);
                QCOMPARE(prompts->Messages[0].Text, c.shown);
            }
        }
    }
};

QTEST_MAIN(TTemplateMainTest)
#include "template_main_test.moc"
