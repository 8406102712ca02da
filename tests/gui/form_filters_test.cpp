// The favourites manager's names import and export as the user sees them: the status text and
// the wait cursor while the file is read or written, nothing of either left afterwards.

#include "gui/form_filters.h"
#include "gui/template_main.h"
#include "gui_test_support.h"
#include "stats/stat_list.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace brevant;
using namespace Qt::StringLiterals;

class TFormFiltersTest : public QObject {
    Q_OBJECT

private slots:
    void NamesImportAndExportSayWait() {
        test::TPromptsScope prompts;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"names.flt"_s);
        gui::TTemplateMain frame;
        stats::TStatList list;
        list.Fill();
        const int sums = list.FindCode("SUMS");
        gui::TFormFilters form(&frame, list, dir.path(), nullptr);
        QCOMPARE(gui::FrameOf(&form), &frame);

        // A step shows "Подождите пожалуйста..." and the wait cursor while it runs (seen from the
        // events the status text lets through) and leaves neither behind.
        const auto saysWait = [&](const QString& chosen, void (gui::TFormFilters::*step)()) {
            QString status;
            bool waitCursor = false;
            QTimer::singleShot(0, &frame, [&] {
                status = frame.StatusText();
                waitCursor = QApplication::overrideCursor() &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            });
            prompts->Files.push_back(chosen);
            (form.*step)();
            return status == u"Подождите пожалуйста..."_s && waitCursor &&
                   frame.StatusText().isEmpty() && !QApplication::overrideCursor();
        };

        // Export the tree's names: a renamed node goes to the file, the list keeps its own.
        QTreeWidgetItem* node =
            form.Tree()->findItems(u"Сумма тиража: все значения"_s, Qt::MatchRecursive).value(0);
        QVERIFY(node);
        node->setText(0, u"Мои суммы"_s);
        QVERIFY(saysWait(file, &gui::TFormFilters::NamesExport));
        QVERIFY(list.Items(sums).CustomName.empty());
        QVERIFY(saysWait(file, &gui::TFormFilters::NamesImport));
        QCOMPARE(QString::fromStdString(list.Items(sums).CustomName), u"Мои суммы"_s);

        // A file that cannot be read: the error, and neither status text nor cursor left over.
        QVERIFY(QDir(dir.path()).mkdir(u"folder.flt"_s));
        prompts->Files.push_back(dir.filePath(u"folder.flt"_s));
        form.NamesImport();
        QCOMPARE(prompts->Messages.size(), std::size_t{1});
        QVERIFY(prompts->Messages[0].Text.startsWith(u"Ошибка загрузки списка фильтров!"_s));
        QVERIFY(frame.StatusText().isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }
};

QTEST_MAIN(TFormFiltersTest)
#include "form_filters_test.moc"
