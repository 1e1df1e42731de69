/*
 * Checks the per-part watch lists ("Merkliste"), which the core writes as a header line, a count
 * line such as "BE=1", a "Zeit=30" line and then one question ID per line. Questions get in
 * through ".qmk" links on the search and evaluation pages, whose names take the form ID_PART, or
 * through `watchList().add`. The tests check that a duplicate leaves the file as it was, that a
 * count the user set is kept, and that a list loads as an own examination. They also check that an
 * unreadable list raises one warning and stays untouched. Each test starts the catalogue through
 * CoreFixture and reads the list at `paths().watchList(part)`.
 */
#include "CoreFixture.h"

#include "components/TextFile.h"
#include "lists/OwnExamination.h"
#include "lists/WatchList.h"
#include "sheets/Bogenzustand.h"
#include "sheets/PageCommands.h"

#include <QtTest>

namespace {

const QString kCatalogue = QStringLiteral(VEXA_TEST_DATA "/sheets/catalogue.qst");

// A read failure gives an empty list, so comparisons with the expected lines fail instead of
// matching anything.
QStringList fileLines(const QString &path)
{
    QStringList lines;
    if (!TextFile::readLines(path, lines))
        return {};
    return lines;
}

bool pageHas(const QString &path, const QString &text)
{
    return fileLines(path).join(u'\n').contains(text);
}

} // namespace

class TestWatchList : public QObject
{
    Q_OBJECT

private slots:
    void addedFromSearchPage();
    void addedFromEvaluationPage();
    void addedTwiceChangesNothing();
    void countSetByUserStays();
    void runsAsOwnExamination();
    void unreadableListIsTold();
};

void TestWatchList::addedFromSearchPage()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    // Searching "BA10" writes the search page, whose links the next line inspects.
    QVERIFY(f.core->searchQuestions(QStringLiteral("BA10")));
    QVERIFY(pageHas(f.core->paths().searchPage(), QStringLiteral("href=\"BA105_BE.qmk\"")));
    // Clicking the link named BA105_BE.qmk adds BA105 to the BE list; the click itself returns
    // false.
    QVERIFY(!f.core->pageCommands().VexaHTMLViewerHotSpotClick(QStringLiteral("BA105_BE.qmk")));
    // A new list counts one question and gets 30 minutes.
    QCOMPARE(fileLines(f.core->paths().watchList(QStringLiteral("BE"))),
             QStringList({"#Merkliste BE", "BE=1", "Zeit=30", "BA105"}));
    // The status message starts with a space.
    QCOMPARE(f.ui.panelText.value(UserInterface::Panel::Nachricht),
             QStringLiteral(" BA105 gemerkt"));
    QVERIFY(f.ui.warnings.isEmpty());
}

void TestWatchList::addedFromEvaluationPage()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    const QString list = f.dataDir() + QStringLiteral("/liste.qlt");
    // The own examination has a count of 2 and 5 minutes; the BE-style check below shows the watch
    // list does not take these over.
    QVERIFY(TextFile::writeLines(list, {"VE=2", "Zeit=5", "VA103", "VA104"}));
    QVERIFY(f.core->ownExamination().fromFile(list));
    f.core->pageCommands().VexaHTMLViewerFormSubmit(
        QStringLiteral("VexaA"), {QStringLiteral("VA103=N"), QStringLiteral("VA104=N")});
    // Every question of the evaluation has the link, answered right or not.
    const QString page = f.core->paths().evaluationPage();
    QVERIFY(pageHas(page, QStringLiteral("href=\"VA103_VE.qmk\"")));
    QVERIFY(pageHas(page, QStringLiteral("href=\"VA104_VE.qmk\"")));
    QVERIFY(!f.core->pageCommands().VexaHTMLViewerHotSpotClick(
        QStringLiteral("file://") + f.dataDir() + QStringLiteral("/html/VA104_VE.qmk")));
    // The new VE list gets count 1 and 30 minutes, not the examination's VE=2 and Zeit=5.
    QCOMPARE(fileLines(f.core->paths().watchList(QStringLiteral("VE"))),
             QStringList({"#Merkliste VE", "VE=1", "Zeit=30", "VA104"}));
}

void TestWatchList::addedTwiceChangesNothing()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    const QString path = f.core->paths().watchList(QStringLiteral("TA"));
    QVERIFY(f.core->watchList().add(QStringLiteral("TA"), QStringLiteral("TA101")));
    QVERIFY(f.core->watchList().add(QStringLiteral("TA"), QStringLiteral("TA102")));
    const QStringList before = fileLines(path);
    // Adding an ID already present still returns true.
    QVERIFY(f.core->watchList().add(QStringLiteral("TA"), QStringLiteral("TA101")));
    // A lowercase ID in the link matches the TA102 already listed, since the file stays unchanged.
    QVERIFY(!f.core->pageCommands().VexaHTMLViewerHotSpotClick(QStringLiteral("ta102_TA.qmk")));
    QCOMPARE(fileLines(path), before);
    // The count follows the number of listed questions: two.
    QCOMPARE(before, QStringList({"#Merkliste TA", "TA=2", "Zeit=30", "TA101", "TA102"}));
}

void TestWatchList::countSetByUserStays()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    const QString path = f.core->paths().watchList(QStringLiteral("TA"));
    // The user's count 1 and 10 minutes are kept when a third question is appended.
    QVERIFY(TextFile::writeLines(path, {"#Merkliste TA", "TA=1", "Zeit=10", "TA101", "TA102"}));
    QVERIFY(f.core->watchList().add(QStringLiteral("TA"), QStringLiteral("TA103")));
    QCOMPARE(fileLines(path),
             QStringList({"#Merkliste TA", "TA=1", "Zeit=10", "TA101", "TA102", "TA103"}));
}

void TestWatchList::runsAsOwnExamination()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    for (const char *id : {"TA105", "TA101", "TA120"})
        QVERIFY(f.core->watchList().add(QStringLiteral("TA"), QLatin1String(id)));
    // The watch list file is a valid input for `fromFile`.
    QVERIFY(f.core->ownExamination().fromFile(f.core->paths().watchList(QStringLiteral("TA"))));
    QVERIFY(f.ui.warnings.isEmpty());
    const Bogenzustand &b = f.core->bogen();
    QCOMPARE(b.Bogenart, QChar('a'));
    // The sheet holds the three added questions, is of kind 'a', and takes its name from the
    // header without the '#'.
    QCOMPARE(b.Fragenzahl, 3);
    QCOMPARE(b.EigenerPruefungsname, QStringLiteral("Merkliste TA"));
}

// A list that cannot be read is not replaced by one that has lost its questions.
void TestWatchList::unreadableListIsTold()
{
    CoreFixture f;
    f.startWithArchive(kCatalogue);
    const QString path = f.core->paths().watchList(QStringLiteral("TA"));
    // A folder at the list's path makes reading it fail.
    QVERIFY(QDir().mkpath(path)); // a folder where the list belongs
    QVERIFY(!f.core->watchList().add(QStringLiteral("TA"), QStringLiteral("TA101")));
    QCOMPARE(f.ui.warnings.size(), 1);
    // The warning names the list file, TAMerkliste.qlt.
    QVERIFY(f.ui.warnings.first().contains(QLatin1String("TAMerkliste.qlt")));
    // The folder is left in place: no new list was written over it.
    QVERIFY(QFileInfo(path).isDir());
}

// Runs the slots under a QCoreApplication.
QTEST_GUILESS_MAIN(TestWatchList)
#include "tst_watchList.moc"
