/*
 * Tests the question search on a core that has started with a test catalogue. Each test builds
 * SearchFixture, which holds the core fixture, a page writer and the search over the core's
 * catalogue. The data-driven cases check which ids a query finds and in what order, the total
 * count, and whether a hint appears. Further cases check that the hint's example number finds
 * something, how HTML is turned into shown text, that the written page matches a golden file, and
 * that a missing archive produces exactly one warning.
 */
#include "CoreFixture.h"
#include "Golden.h"

#include "catalogue/PageWriter.h"
#include "lists/QuestionSearch.h"

#include <QtTest>

namespace {

const QString kCatalogue = QStringLiteral(VEXA_TEST_DATA "/search/catalogue.qst");

/// A started core and a search over its catalogue (none copied when archive is empty).
struct SearchFixture
{
    // With an empty archive the core starts plainly, so the data folder holds no archive and
    // reading the catalogue must fail.
    explicit SearchFixture(const QString &archive)
    {
        if (archive.isEmpty())
            f.core->start();
        else
            f.startWithArchive(archive);
    }

    // Members are built in this order, and writer and search both use f, so f must stay declared
    // first.
    CoreFixture f;
    PageWriter writer{f.ui};
    QuestionSearch search{f.core->catalogue(), f.core->paths(), writer};
};

} // namespace

class TestQuestionSearch : public QObject
{
    Q_OBJECT

private slots:
    void queries_data();
    void queries();
    void hintNamesANumberOfTheCatalogue_data();
    void hintNamesANumberOfTheCatalogue();
    void shownText_data();
    void shownText();
    void page();
    void missingArchiveIsTold();
};

void TestQuestionSearch::queries_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<bool>("hint");

    // Splits a blank-separated id list; the default empty list stands for no hits.
    const auto ids = [](const char *list = "") {
        return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
    };
    // In these rows a hint appears exactly when nothing is found. For example, "Störung groß" has
    // no hits, which shows that every word must occur in the same question.
    QTest::newRow("ID prefix") << QStringLiteral("TA1") << ids("TA101 TA102 TA103 TA110") << false;
    QTest::newRow("ID prefix, lower case")
        << QStringLiteral("ta10") << ids("TA101 TA102 TA103") << false;
    QTest::newRow("ID exact") << QStringLiteral("BA101") << ids("BA101") << false;
    QTest::newRow("umlaut written ae")
        << QStringLiteral("daempfung") << ids("TA101 TA110 TB102") << false;
    QTest::newRow("umlaut, text written ae")
        << QStringLiteral("Dämpfung") << ids("TA101 TA110 TB102") << false;
    QTest::newRow("capitals") << QStringLiteral("DÄMPFUNG KOAX") << ids("TA110 TB102") << false;
    QTest::newRow("all words, blanks")
        << QStringLiteral("  Dämpfung \t Kabel ") << ids("TA101 TA110 TB102") << false;
    QTest::newRow("word in a formula") << QStringLiteral("sender") << ids("TA102") << false;
    QTest::newRow("word in markup") << QStringLiteral("swr") << ids("TA103") << false;
    QTest::newRow("word of an entity") << QStringLiteral("verhaeltnis") << ids("TA103") << false;
    QTest::newRow("word of an answer") << QStringLiteral("Stoerung") << ids("BA101") << false;
    QTest::newRow("ß written ss") << QStringLiteral("gross") << ids("TA102") << false;
    QTest::newRow("words of two questions") << QStringLiteral("Störung groß") << ids() << true;
    QTest::newRow("wrong answer") << QStringLiteral("Bundesnetzagentur") << ids("VA101") << false;
    QTest::newRow("markup is not text") << QStringLiteral("katex") << ids() << true;
    QTest::newRow("nothing found") << QStringLiteral("Relais") << ids() << true;
    QTest::newRow("one character") << QStringLiteral(" a ") << ids() << true;
    QTest::newRow("empty") << QString() << ids() << true;
}

// prepare must succeed before find. The ids are compared in order, and total must equal the number
// of hits.
void TestQuestionSearch::queries()
{
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(bool, hint);

    SearchFixture s(kCatalogue);
    QVERIFY(s.search.prepare());
    const QuestionSearch::Result result = s.search.find(query);
    QStringList found;
    for (const QuestionSearch::Question *question : result.hits)
        found << question->id;
    QCOMPARE(found, ids);
    QCOMPARE(result.total, ids.size());
    QCOMPARE(!result.hint.isEmpty(), hint);
}

void TestQuestionSearch::hintNamesANumberOfTheCatalogue_data()
{
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("example");
    QTest::newRow("search fixture") << kCatalogue << QStringLiteral("EA1");
    QTest::newRow("official numbering")
        << QStringLiteral(VEXA_TEST_DATA "/sheets/rules2024.qst") << QStringLiteral("NA1");
}

// The number the hint offers must find something in the catalogue in use.
void TestQuestionSearch::hintNamesANumberOfTheCatalogue()
{
    QFETCH(QString, archive);
    QFETCH(QString, example);

    SearchFixture s(archive);
    QVERIFY(s.search.prepare());
    // "x" is a single character, which the queries rows show finds nothing and gets a hint. The
    // example must appear in the hint between „ and “.
    const QString hint = s.search.find(QStringLiteral("x")).hint;
    QVERIFY2(hint.contains(u'\u201E' + example + u'\u201C'), qPrintable(hint));
    QVERIFY(s.search.find(example).total > 0);
}

void TestQuestionSearch::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Tags go, <br> and &nbsp; become blanks, &#8209; becomes U+2011 and &amp; becomes &. Formula
    // spans keep only their text, and an unknown entity stays as written.
    QTest::newRow("tags and entities")
        << QStringLiteral("Ein <b>fetter</b>&nbsp;Text&#8209;Teil &amp; mehr<br>Zeile")
        << QStringLiteral("Ein fetter Text\u2011Teil & mehr Zeile");
    QTest::newRow("formula without annotation")
        << QStringLiteral("a <span class=\"katex\"><span>x</span><span>2</span></span> b")
        << QStringLiteral("a x2 b");
    QTest::newRow("unknown entity stays")
        << QStringLiteral("A &foo; B") << QStringLiteral("A &foo; B");
}

void TestQuestionSearch::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(QuestionSearch::shownText(text), shown);
}

void TestQuestionSearch::page()
{
    SearchFixture s(kCatalogue);
    // A fixed time keeps the page stable, so it can be compared with the golden file.
    QVERIFY(s.search.show(QStringLiteral("Dämpfung"), QDateTime(QDate(2026, 3, 14), QTime(9, 30))));
    QCOMPARE(s.f.ui.shownPages.size(), 1);
    QVERIFY(compareWithGolden(s.f.core->paths().searchPage(),
                              QStringLiteral(VEXA_TEST_DATA "/golden/Suche.html"), s.f.dataDir()));
    QVERIFY(s.f.ui.warnings.isEmpty());
}

void TestQuestionSearch::missingArchiveIsTold()
{
    SearchFixture s(QString{});
    // Warnings are counted first because start may already have warned; show must add exactly one
    // and write no page.
    const qsizetype before = s.f.ui.warnings.size();
    QVERIFY(
        !s.search.show(QStringLiteral("Dämpfung"), QDateTime(QDate(2026, 3, 14), QTime(9, 30))));
    QCOMPARE(s.f.ui.warnings.size(), before + 1);
    QVERIFY(!QFile::exists(s.f.core->paths().searchPage()));
}

QTEST_GUILESS_MAIN(TestQuestionSearch)
#include "tst_questionSearch.moc"
