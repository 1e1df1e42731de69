// The question search over the official catalogue (../shared/catalogue-2024 beside the
// sources, or the folder given as argument; imported first). Prints the first query,
// which reads the catalogue, and the median of later queries in ms (goal: at most 30),
// and their ratio to one plain case-blind pass over the catalogue's question entries.
#include "BenchSupport.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueImport.h"
#include "components/RandomSource.h"
#include "learning/ProgressPage.h"
#include "lists/QuestionSearch.h"
#include "shell/VexaCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

// Exit codes: 0 when no catalogue is available (an empty JSON string ends the run before anything
// is measured), 1 when a setup or read step fails, and 2 when the median of the later queries is
// above 30 ms.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString json = publishedCatalogue(argc, argv);
    if (json.isEmpty())
        return 0;
    KatexRenderer katex;
    if (!loadKatex(katex))
        return 1;
    const auto renderer = katexRenderer(katex);

    // The core runs on a throwaway data folder with its html and Fragen subfolders made
    // beforehand; QTemporaryDir deletes it when main returns.
    QTemporaryDir data;
    QDir().mkpath(data.filePath(QStringLiteral("html")));
    QDir().mkpath(data.filePath(QStringLiteral("Fragen")));
    QuietUi ui;
    VexaCore::Options o;
    o.programDir = QStringLiteral("/opt/vexa");
    o.dataDir = data.path();
    // A fixed seed and a fixed clock make every run draw the same random values and see the same
    // time.
    o.random = std::make_shared<RandomSource>(7);
    o.clock = [] { return QDateTime(QDate(2025, 9, 1), QTime(18, 0)); };
    VexaCore core(o, ui);
    core.start();
    CatalogueImport::Summary summary;
    if (!core.importCatalogue(json, renderer, summary))
        return 1;

    const QStringList queries = {
        QStringLiteral("Dämpfung"),
        QStringLiteral("daempfung"),
        QStringLiteral("Antenne Gewinn"),
        QStringLiteral("TA1"),
        QStringLiteral("NE2"),
        QStringLiteral("Widerstand Spannung"),
        QStringLiteral("die"),
        QStringLiteral("Frequenz"),
        QStringLiteral("Ohm"),
        QStringLiteral("Rufzeichen"),
    };
    QuestionSearch &search = core.questionSearch();
    QElapsedTimer timer;
    // The timer starts before the first prepare(), so the first figure covers that prepare and the
    // first find together; this is why it is printed apart from the later median.
    timer.start();
    if (!search.prepare())
        return 1;
    const QuestionSearch::Result first = search.find(queries.first());
    const double firstMs = timer.nsecsElapsed() / 1e6;
    std::printf("questions: %lld\n", static_cast<long long>(search.questions().size()));
    std::printf("first query (reads the catalogue): %.1f ms, %d hits\n", firstMs, first.total);

    std::vector<double> later;
    // 20 rounds of the 10 queries give 200 samples. Each sample times prepare() plus find(), so
    // any work prepare() still does on later calls counts in the median. Hit counts are printed
    // only in the first round.
    for (int round = 0; round < 20; ++round) {
        for (const QString &query : queries) {
            timer.restart();
            if (!search.prepare())
                return 1;
            const QuestionSearch::Result result = search.find(query);
            later.push_back(timer.nsecsElapsed() / 1e6);
            if (round == 0)
                std::printf("  %-22s %4d hits\n", qPrintable(query), result.total);
        }
    }

    // One pass over the text as it is stored, without folding or markup removal.
    ProgressPage::Contents contents;
    // The baseline text is read part by part: the keys of contents.parts name the question entries
    // that extract() reads from the catalogue.
    if (!ProgressPage::readContents(core.catalogue(), contents))
        return 1;
    QStringList text;
    for (auto it = contents.parts.cbegin(); it != contents.parts.cend(); ++it) {
        QStringList lines;
        if (!core.catalogue().extract(questionsEntry(it.key()), lines))
            return 1;
        text << lines;
    }
    std::vector<double> passes;
    // 20 timed passes look for "Frequenz", which is also one of the queries, in every stored line
    // with Qt::CaseInsensitive.
    for (int round = 0; round < 20; ++round) {
        timer.restart();
        int found = 0;
        for (const QString &line : std::as_const(text))
            found += line.contains(QStringLiteral("Frequenz"), Qt::CaseInsensitive) ? 1 : 0;
        passes.push_back(timer.nsecsElapsed() / 1e6);
        if (found < 0)
            return 1;
    }
    // Example: a query median of 6.0 ms and a pass median of 2.0 ms print a ratio of 3.0. A pass
    // median of 0 prints a ratio of 0.0 instead of dividing by zero.
    const double query = median(later);
    const double pass = median(passes);
    std::printf("later queries: median %.2f ms (goal: at most 30)\n", query);
    std::printf("one pass over the text: %.2f ms; ratio %.1f\n", pass,
                pass > 0 ? query / pass : 0.0);
    return query <= 30 ? 0 : 2;
}
