/*
 * Checks that the start, Prüfungen, training and help pages are made from the rules of the archive
 * that was started, and that the core falls back to the installed pages when a made page cannot be
 * written. Each test builds a CoreFixture on the source install folder, starts an archive and asks
 * `rulesPages().current(page)` for the path of the page in force. The page is then read through
 * TextFile. Made pages are compared with golden files through `matchesGolden`, after the
 * checkout-specific program folder has been masked. Link clicks go through `pageCommands()`, and
 * the fixture's `ui` records the pages shown and the warnings raised, which most tests expect to
 * be empty.
 */
#include "CoreFixture.h"
#include "Golden.h"

#include "catalogue/PageParts.h"
#include "catalogue/RulesPages.h"
#include "components/TextFile.h"
#include "sheets/PageCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using Page = RulesPages::Page;
// Registers Page as a metatype so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(RulesPages::Page)

namespace {
// The program folder given to every fixture; its file URL is what `matchesGolden` masks.
const QString kProgramDir = QStringLiteral(VEXA_SOURCE_DIR "/install");
const QString kDemo = QStringLiteral(VEXA_TEST_DATA "/sheets/catalogue.qst");
const QString kRules2024 = QStringLiteral(VEXA_TEST_DATA "/sheets/rules2024.qst");
// Ends in a slash so a golden file name can be appended directly.
const QString kGolden = QStringLiteral(VEXA_TEST_DATA "/golden/");

// Joins the page's lines with '\n'; a missing or unreadable file yields an empty string, which
// `noFixedRulesUnderOtherRules` rejects with its `isEmpty` check.
QString pageText(const QString &path)
{
    QStringList lines;
    return TextFile::readLines(path, lines) ? lines.join(u'\n') : QString();
}

/// The page as a golden file holds it: the program folder, which differs from checkout to
/// checkout, as @PROGRAMDIR@.
bool matchesGolden(const CoreFixture &f, const QString &page, const QString &golden)
{
    // The temporary folder and the masked copy are removed when the function returns, so the copy
    // lives only for the comparison.
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/page.html");
    // `replace` masks every occurrence of the program folder's URL, not just the first.
    const QString text =
        pageText(page).replace(PageParts::fileUrl(kProgramDir), QStringLiteral("@PROGRAMDIR@"));
    // The `&&` skips the golden comparison when the copy could not be written, so a failed write
    // reports false.
    return TextFile::writeLines(copy, TextFile::splitLines(text)) &&
           compareWithGolden(copy, kGolden + golden, f.dataDir());
}
} // namespace

/// The start, Prüfungen, training and help pages state the rules of the archive in force;
/// the installed pages show when a page cannot be made.
class TestRulesPages : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs an archive and a page with its golden file and with a fragment the page must
    // contain. The demo rows state the demo's numbers; the 2024 rows state 25 questions, with 19
    // right passing (19 / 25 = 76 %).
    void pagesStateTheRules_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("stated");
        QTest::newRow("demo start")
            << kDemo << Page::Start << "rules_start_demo.html"
            << "<b><a href=\"Fragenkatalog-herunterladen\">Amtlichen Fragenkatalog "
               "herunterladen</a></b>";
        QTest::newRow("demo Pruefungen")
            << kDemo << Page::Examinations << "rules_pruefungen_demo.html"
            << "<td>A</td><td>51</td><td>90 Minuten</td><td>38 "
               "richtig (73&nbsp;%)</td>";
        QTest::newRow("2024 start") << kRules2024 << Page::Start << "rules_start_2024.html"
                                    << "Klassen N, E und A, je Teil 25 Fragen in 45 bzw. 60 "
                                       "Minuten, bestanden ab 19 von 25 richtigen Antworten "
                                       "(76&nbsp;%)";
        QTest::newRow("2024 Pruefungen")
            << kRules2024 << Page::Examinations << "rules_pruefungen_2024.html"
            << "<td>N, E und A</td><td>25</td><td>45 Minuten</td><td>19 richtig (76&nbsp;%)</td>";
    }
    void pagesStateTheRules()
    {
        QFETCH(QString, archive);
        QFETCH(Page, page);
        QFETCH(QString, golden);
        QFETCH(QString, stated);
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(archive);
        // On failure, the collected warnings are printed one per line.
        QVERIFY2(f.ui.warnings.isEmpty(), qPrintable(f.ui.warnings.join(u'\n')));
        const QString made = f.core->rulesPages().current(page);
        // `current` must return the generated path, not the installed one; otherwise the page was
        // not made.
        QCOMPARE(made, RulesPages::generatedPath(f.core->paths(), page));
        // The fragment check runs before the golden comparison, so a wrong rule is reported as
        // such rather than as a diff.
        QVERIFY(pageText(made).contains(stated));
        QVERIFY(matchesGolden(f, made, golden));
    }

    // Under the 2024 rules, no page may keep any phrase of the demo's rules, and no link may point
    // beside the made page.
    void noFixedRulesUnderOtherRules()
    {
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(kRules2024);
        QVERIFY2(f.ui.warnings.isEmpty(), qPrintable(f.ui.warnings.join(u'\n')));
        // Loops over every page in `RulesPages::allPages`, help included.
        for (const Page page : RulesPages::allPages) {
            QString text = pageText(f.core->rulesPages().current(page));
            QVERIFY(!text.isEmpty());
            // The help's section on the official catalogue compares it with the demo's rules.
            if (page == Page::Help)
                text = text.section(QLatin1String("<a name=\"import\">"), 0, 0);
            for (const char *old :
                 {"73&nbsp;%", "51 bzw. 34", "Klassen A und E", "Demo-Katalog",
                  "Fragenkatalog-herunterladen", "<b>TA1</b>", "&bdquo;TA1&ldquo;"})
                QVERIFY2(!text.contains(QLatin1String(old)), old);
            // Links reach the installed files, not files beside the made page.
            QVERIFY(!text.contains(QLatin1String("\"../")));
            // Every page must name class N.
            QVERIFY(text.contains(QLatin1String("Klasse N")));
        }
    }

    // Starting a second archive in the same fixture must replace the demo start page with one made
    // from the new rules.
    void anotherArchiveRemakesThePages()
    {
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(kDemo);
        QVERIFY(pageText(f.core->rulesPages().current(Page::Start))
                    .contains(QLatin1String("Demo-Katalog")));
        // The second start runs without this question file in the data folder; the result of
        // `remove` is not checked, so a missing file does not fail the test.
        QFile::remove(f.dataDir() + QStringLiteral("/Fragen/ZIROdazud.qst"));
        f.startWithArchive(kRules2024);
        QVERIFY2(f.ui.warnings.isEmpty(), qPrintable(f.ui.warnings.join(u'\n')));
        const QString text = pageText(f.core->rulesPages().current(Page::Start));
        QVERIFY(!text.contains(QLatin1String("Demo-Katalog")));
        // 76 % is the 2024 pass mark, as in the `pagesStateTheRules` rows.
        QVERIFY(text.contains(QLatin1String("76&nbsp;%")));
    }

    // After a restart, a page whose content is unchanged keeps its file time, while a page whose
    // content differs is written again.
    void anUnchangedPageIsNotRewritten()
    {
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(kRules2024);
        const QString start = f.core->rulesPages().current(Page::Start);
        const QString help = f.core->rulesPages().current(Page::Help);
        const QString made = pageText(start);
        // Both pages are backdated to this instant; if the start page were rewritten, its
        // modification time would no longer equal it.
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
        for (const QString &path : {start, help}) {
            QFile file(path);
            // `setFileTime` needs an open file, hence the ReadWrite open.
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // A page changed behind the program's back is made again.
        QVERIFY(TextFile::writeLines(help, {QStringLiteral("<html>kaputt</html>")}));

        f.startWithArchive(kRules2024);
        QVERIFY2(f.ui.warnings.isEmpty(), qPrintable(f.ui.warnings.join(u'\n')));
        // The start page keeps the backdated time and its text, so the second start did not write
        // it.
        QCOMPARE(QFileInfo(start).lastModified().toUTC(), old);
        QCOMPARE(pageText(start), made);
        // Only a regenerated help page holds this heading; the broken one written above does not.
        QVERIFY(pageText(help).contains(QLatin1String("Tastenk&uuml;rzel")));
    }

    // Importing a catalogue into a core started on the demo must remake the start and Prüfungen
    // pages to the imported rules.
    void importRemakesThePages()
    {
        QTemporaryDir publication;
        const QString json = publication.path() + QStringLiteral("/fragenkatalog.json");
        QVERIFY(QFile::copy(QStringLiteral(VEXA_TEST_DATA "/import/catalogue.json"), json));
        // The publication folder gets an svgs folder, holding a minimal SVG for each listed key,
        // next to the JSON.
        QVERIFY(QDir().mkpath(publication.path() + QStringLiteral("/svgs")));
        for (const char *key : {"AB101_a", "AB101_b", "AB101_c", "AB101_d", "EB101_q"})
            QVERIFY(TextFile::writeLines(
                publication.path() + QStringLiteral("/svgs/") + QLatin1String(key) +
                    QStringLiteral(".svg"),
                {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" "
                                "height=\"1\"/>")}));
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(kDemo);
        QVERIFY(pageText(f.core->rulesPages().current(Page::Start))
                    .contains(QLatin1String("Fragenkatalog-herunterladen")));
        CatalogueImport::Summary summary;
        // The formula converter just HTML-escapes the TeX and reports success; its third string
        // argument is left untouched.
        const auto formula = [](const QString &tex, QString &html, QString &) {
            html = tex.toHtmlEscaped();
            return true;
        };
        QVERIFY(f.core->importCatalogue(json, formula, summary));
        QVERIFY2(f.ui.warnings.isEmpty(), qPrintable(f.ui.warnings.join(u'\n')));
        for (const Page page : {Page::Start, Page::Examinations}) {
            const QString text = pageText(f.core->rulesPages().current(page));
            QVERIFY(!text.contains(QLatin1String("Demo-Katalog")));
            // Either phrasing of the 19-of-25 pass mark is accepted, since the start page and the
            // table on the Prüfungen page word it differently (see the `pagesStateTheRules` rows).
            QVERIFY(text.contains(QLatin1String("19 richtig")) ||
                    text.contains(QLatin1String("19 von 25")));
        }
    }

    // Each row gives a link target as the viewer passes it, the page it must show and the expected
    // anchor. Plain file names and program-folder URLs both lead to the made page. A target
    // without a fragment gets "top", and a given fragment such as "#editor" is kept.
    void linksShowTheMadePages_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("anchor");
        QTest::newRow("Home of an installed page") << "index.html" << Page::Start << "top";
        QTest::newRow("help section") << "VexaHilfe.html#editor" << Page::Help << "editor";
        QTest::newRow("statistics' help link")
            << PageParts::fileUrl(kProgramDir + QStringLiteral("/html/vexahilfe.html"))
            << Page::Help << "top";
        QTest::newRow("Pruefungen of a made page")
            << PageParts::fileUrl(kProgramDir + QStringLiteral("/html/pruefungen.html")) +
                   QStringLiteral("#top")
            << Page::Examinations << "top";
        QTest::newRow("Training") << "training.html" << Page::Training << "top";
    }
    void linksShowTheMadePages()
    {
        QFETCH(QString, target);
        QFETCH(Page, page);
        QFETCH(QString, anchor);
        CoreFixture f(1, kProgramDir);
        f.startWithArchive(kRules2024);
        // A true return goes with the core showing the page itself; `shownPages` then holds
        // exactly the generated path with '#' and the anchor.
        QVERIFY(f.core->pageCommands().VexaHTMLViewerHotSpotClick(target));
        QCOMPARE(f.ui.shownPages,
                 QStringList{RulesPages::generatedPath(f.core->paths(), page) + u'#' + anchor});
    }

    // Each row names a path below the data folder to block, says whether to put a folder or an
    // empty file there, and lists the pages expected to fall back.
    void failureLeavesTheInstalledPage_data()
    {
        QTest::addColumn<QString>("blocked"); ///< made a folder, or a file where one is expected
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QList<Page>>("installed");
        // A file named html blocks all four pages, while a folder in place of index.html blocks
        // only the start page.
        QTest::newRow("html is a file")
            << "html" << false
            << QList<Page>{Page::Start, Page::Examinations, Page::Training, Page::Help};
        QTest::newRow("start page is a folder")
            << "html/index.html" << true << QList<Page>{Page::Start};
    }
    void failureLeavesTheInstalledPage()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, folder);
        QFETCH(QList<Page>, installed);
        CoreFixture f(1, kProgramDir);
        // A start page of an earlier run that must not show any more.
        QVERIFY(TextFile::writeLines(f.dataDir() + QStringLiteral("/html/index.html"),
                                     {QStringLiteral("73&nbsp;%")}));
        // `blocked` is relative to the data folder.
        const QString path = f.dataDir() + u'/' + blocked;
        (void)QFile::remove(path); // the folder html is no file
        // `removeRecursively` also returns true when no such folder exists, so this passes after
        // the file was removed.
        QVERIFY(QDir(path).removeRecursively());
        if (folder) {
            // The subfolder keeps the blocking folder non-empty.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        } else {
            QFile file(path);
            // Opening write-only creates an empty file, which is closed when `file` leaves scope.
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f.startWithArchive(kRules2024);
        // All failures together raise exactly one warning, which names the write failure and the
        // fallback to the installed pages.
        QCOMPARE(f.ui.warnings.size(), 1);
        QVERIFY2(f.ui.warnings.first().contains(QLatin1String("kann nicht geschrieben werden")) &&
                     f.ui.warnings.first().contains(QLatin1String("mitgelieferten Seiten")),
                 qPrintable(f.ui.warnings.first()));
        // Pages in `installed` must resolve to their installed path; all others must still be
        // made.
        for (const Page page : RulesPages::allPages) {
            const bool fallback = installed.contains(page);
            QCOMPARE(f.core->rulesPages().current(page),
                     fallback ? RulesPages::installedPath(f.core->paths(), page)
                              : RulesPages::generatedPath(f.core->paths(), page));
        }
        // The viewer follows a link to the installed start page itself.
        QVERIFY(!f.core->pageCommands().VexaHTMLViewerHotSpotClick(QStringLiteral("index.html")));
        // With the link left to the viewer, the core records no shown page.
        QVERIFY(f.ui.shownPages.isEmpty());
    }
};

// Runs the slots under a QCoreApplication; no widgets are needed.
QTEST_GUILESS_MAIN(TestRulesPages)
#include "tst_rulesPages.moc"
