// Qt's own buttons and dialogs in the interface language.

#include "gui/languages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace brevant;
using namespace Qt::StringLiterals;

namespace {

QString StandardText(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().remove(u'&');
}

} // namespace

class TLanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void StandardButtonsSpeakTheInterfaceLanguage() {
        QCOMPARE(StandardText(QDialogButtonBox::Cancel), u"Cancel"_s);
        QCOMPARE(gui::InterfaceLanguage().language(), QLocale::Russian);
        QVERIFY(gui::InstallQtTranslations(gui::InterfaceLanguage()));
        QCOMPARE(StandardText(QDialogButtonBox::Cancel), u"Отмена"_s);
        QCOMPARE(StandardText(QDialogButtonBox::Open), u"Открыть"_s);
        QCOMPARE(StandardText(QDialogButtonBox::Yes), u"Да"_s);
        QCOMPARE(StandardText(QDialogButtonBox::No), u"Нет"_s);
    }

    void AnotherLanguageReplacesTheTranslation() {
        QVERIFY(gui::InstallQtTranslations(QLocale(QLocale::German)));
        QCOMPARE(StandardText(QDialogButtonBox::Cancel), u"Abbrechen"_s);
        // A language Qt has no translation for leaves Qt's own English, not the previous one.
        QVERIFY(!gui::InstallQtTranslations(QLocale(QLocale::Zulu)));
        QCOMPARE(StandardText(QDialogButtonBox::Cancel), u"Cancel"_s);
    }
};

QTEST_MAIN(TLanguagesTest)
#include "languages_test.moc"
