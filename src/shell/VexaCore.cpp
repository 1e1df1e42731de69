/*
 * Builds every windowless part of one run and wires them to state that this class holds: paths,
 * settings, flags, catalogue and log lines, selected questions, sheet state, learning store, clock
 * and random source. The constructor creates the parts in dependency order, and start must run
 * afterwards to fill that state from the settings, the archive, the log and the store. Importing,
 * whether from a file or from the finished download, moves the run to the new archive by clearing
 * the cached catalogue lines and forgetting the rules, then rewriting the class and rules pages. A
 * restore closes the store, replaces the files and runs start again.
 */
#include "shell/VexaCore.h"

#include "backup/LearnerBackup.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueImport.h"
#include "catalogue/ExamPart.h"
#include "catalogue/ExamRules.h"
#include "catalogue/PageWriter.h"
#include "catalogue/RulesPages.h"
#include "catalogue/SectionDistribution.h"
#include "catalogue/Selection.h"
#include "components/RandomSource.h"
#include "components/UserInterface.h"
#include "learning/LearningStore.h"
#include "learning/ProgressPage.h"
#include "learning/ReadinessSection.h"
#include "lists/OwnExamination.h"
#include "lists/QuestionSearch.h"
#include "lists/WatchList.h"
#include "lists/WrongQuestions.h"
#include "sheets/Drill.h"
#include "sheets/Evaluation.h"
#include "sheets/ExamTimer.h"
#include "sheets/PageCommands.h"
#include "sheets/SheetGenerator.h"
#include "shell/AboutInfo.h"
#include "shell/SelectionSettings.h"
#include "statistics/AnswerList.h"
#include "statistics/ClassPages.h"
#include "statistics/ExamLog.h"
#include "statistics/LogPage.h"
#include "statistics/Statistics.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

// Members are initialised in their header order, not the order of this list, so m_settings can
// read m_paths.settingsFile() and m_learningStore can take m_clock: both are declared earlier. An
// empty options.clock falls back to the current local time.
VexaCore::VexaCore(Options options, UserInterface &ui)
    : m_paths(options.programDir, options.dataDir), m_portable(options.portable), m_ui(ui),
      m_random(options.random),
      m_clock(options.clock ? options.clock : Clock([] { return QDateTime::currentDateTime(); })),
      m_settings(m_paths.settingsFile()), m_learningStore(m_clock)
{
    // Without a given generator, one is seeded once from the clock; tests pass their own for
    // repeatable sheets.
    if (!m_random)
        m_random = std::make_shared<RandomSource>(RandomSource::clockSeed());
    // Write errors of the settings file are shown as warnings. The handler captures this, which is
    // valid because the settings are a member and die with this object.
    m_settings.file().setWriteErrorHandler(
        [this](const QString &message) { m_ui.ShowWarning(message); });

    // Each part below takes references to parts made above it, so the order matters: moving a
    // make_unique above one of its inputs would dereference an empty pointer (Selection needs
    // *m_catalogue, SheetGenerator needs *m_timer, and so on).
    m_writer = std::make_unique<PageWriter>(m_ui);
    m_catalogue = std::make_unique<Catalogue>(m_paths, m_ui, m_catalogueLines);
    m_selection = std::make_unique<Selection>(*m_catalogue, *m_random, m_paths, *m_writer, m_ui,
                                              m_selectedQuestions);
    m_sections = std::make_unique<SectionDistribution>(*m_catalogue, *m_selection, *m_random, m_ui);
    m_answerList = std::make_unique<AnswerList>(m_paths, *m_writer, m_ui, m_clock);
    // The exam log fills m_logLines and reads the own-examination name straight from the sheet
    // state, so clearing that name in start affects what it logs.
    m_examLog =
        std::make_unique<ExamLog>(m_paths, m_ui, m_logLines, m_bogen.EigenerPruefungsname, m_clock);
    m_logPage = std::make_unique<LogPage>(m_paths, m_ui, *m_writer, *m_examLog, m_clock);
    // Statistics and ClassPages hold the catalogue's rules object itself, so its forget() in start
    // and importCatalogue reaches them too.
    m_statistics = std::make_unique<Statistics>(m_paths, m_ui, *m_writer, *m_examLog,
                                                m_catalogue->rules(), m_clock);
    m_classPages =
        std::make_unique<ClassPages>(m_paths, *m_writer, *m_examLog, m_catalogue->rules(), m_clock);
    m_timer = std::make_unique<ExamTimer>(m_ui, m_bogen);
    m_sheets = std::make_unique<SheetGenerator>(SheetGenerator::Uses{
        m_ui, m_bogen, *m_catalogue, *m_selection, *m_sections, *m_answerList, *m_timer, *m_writer,
        m_settings, m_flags, m_paths, m_selectedQuestions, m_clock, m_learningStore, *m_random});
    m_evaluation = std::make_unique<Evaluation>(
        Evaluation::Uses{m_ui, m_bogen, *m_timer, *m_examLog, *m_writer, m_learningStore,
                         m_settings, m_paths, m_clock});
    m_progressPage = std::make_unique<ProgressPage>(m_paths, m_ui, *m_writer, *m_catalogue,
                                                    m_learningStore, m_clock);
    m_readiness = std::make_unique<ReadinessSection>(
        ReadinessSection::Uses{m_paths, *m_catalogue, m_learningStore, m_settings, m_clock});
    // The callback reads m_readiness only when class pages are written, by which point it has been
    // created just above.
    m_classPages->setSections(
        [this](QChar classLetter) { return m_readiness->lines(classLetter); });
    m_drill = std::make_unique<Drill>(
        Drill::Uses{m_ui, m_bogen, *m_catalogue, m_learningStore, *m_sheets, m_settings, m_clock});
    m_rulesPages = std::make_unique<RulesPages>(m_paths, m_ui, m_catalogue->rules());
    // The progress, drill and rules pages go in as pointers; all three were created above, so they
    // are not null here.
    m_pageCommands = std::make_unique<PageCommands>(
        m_ui, m_bogen, *m_sheets, *m_evaluation, *m_timer, *m_answerList, m_paths,
        PageCommands::Pages{*m_logPage, *m_statistics, *m_classPages, m_progressPage.get(),
                            m_drill.get(), m_rulesPages.get()});
    // These lists are made after PageCommands and reach it only through the hooks set below. The
    // hooks capture this and look up the member when called. The download hook is not set here.
    m_wrongQuestions = std::make_unique<WrongQuestions>(m_paths, *m_writer, m_ui);
    m_watchList = std::make_unique<WatchList>(m_paths, *m_writer, m_ui);
    m_questionSearch = std::make_unique<QuestionSearch>(*m_catalogue, m_paths, *m_writer);
    m_ownExamination = std::make_unique<OwnExamination>(
        OwnExamination::Uses{m_ui, m_bogen, *m_catalogue, *m_selection, *m_sheets, m_paths,
                             m_selectedQuestions, m_flags});
    m_selectionSettings = std::make_unique<SelectionSettings>(m_flags, m_settings);
    m_aboutInfo = std::make_unique<AboutInfo>(m_paths, *m_catalogue, m_ui, m_portable);
    m_pageCommands->hooks().addWrongQuestion = [this](QChar partLetter, QChar classLetter,
                                                      const QString &id) {
        return m_wrongQuestions->FalscheFrageHinzufuegen(partLetter, classLetter, id);
    };
    m_pageCommands->hooks().addWatchQuestion = [this](const QString &partCode, const QString &id) {
        return m_watchList->add(partCode, id);
    };
}

// The search page is stamped with the clock's current time.
bool VexaCore::searchQuestions(const QString &query)
{
    return m_questionSearch->show(query, m_clock());
}

// Looks the question up in the loaded catalogue lines first, by "::" followed by the id; a hit
// there means the question belongs to the loaded part, so false.
bool VexaCore::questionOfOtherPart(const QString &id, QStringList &lines, ExamPart &part)
{
    if (FindQuestionLine(m_catalogueLines, QStringLiteral("::") + id, QString()) >= 0)
        return false;
    const auto &questions = m_questionSearch->questions();
    // The id is matched against the search's question list regardless of case, so "ta101" finds
    // TA101.
    const auto found = std::find_if(questions.cbegin(), questions.cend(),
                                    [&id](const QuestionSearch::Question &question) {
                                        return question.id.compare(id, Qt::CaseInsensitive) == 0;
                                    });
    // Both characters of the part code are read below, so a code of any other length is refused
    // rather than indexed.
    if (found == questions.cend() || found->partCode.size() != 2)
        return false;
    // The part's lines are extracted into the caller's list; the rules are optional, and when they
    // cannot be read PartParameters gets nullptr instead of an unfilled ExamRules.
    if (!m_catalogue->extract(questionsEntry(found->partCode), lines))
        return false;
    ExamRules rules;
    const bool ruled = m_catalogue->readRules(rules);
    PartParameters(found->partCode.at(1), found->partCode.at(0), u't', part,
                   ruled ? &rules : nullptr);
    return true;
}

// Defined here, where every owned type is complete, so that the unique_ptr members can be
// destroyed.
VexaCore::~VexaCore() = default;

// Called once after construction and again after a restore, so every step resets state instead of
// assuming a fresh object.
void VexaCore::start()
{
    m_flags.Default = m_settings.value(Keys::defaultMode());
    m_flags.AskedList = m_settings.value(Keys::askedList());
    m_flags.Zufallszahlen = m_settings.value(Keys::zufallszahlen());
    m_flags.FVBNetzA = m_settings.value(Keys::fvbNetzA());
    m_flags.Fragenanordnung = m_settings.value(Keys::fragenanordnung());

    m_paths.setQuestionListsDir(
        m_settings.value(Keys::questionListsDir(), m_paths.defaultQuestionListsDir()));

    // Stops the timer in case a previous run of start left an examination running.
    m_timer->stop();

    // First start: bring the archive into the data folder, as an installer would. A copy
    // that fails leaves no archive, which the first sheet reports.
    const QString archive = m_paths.archiveInDataDir();
    const QString installed = m_paths.installedArchive();
    if (!QFileInfo::exists(archive) && QFileInfo::exists(installed))
        (void)QFile::copy(installed, archive);
    // An empty archive path is stored when no archive exists; the first sheet reports the missing
    // file.
    m_paths.setCatalogueArchive(QFileInfo::exists(archive) ? archive : QString());
    // An archive imported while class A's technical part had 45 minutes gets its 60 here,
    // so nobody has to import again; a failure is told and the start goes on.
    QString repair;
    // The repair runs on the data-folder path even when no archive exists there. A repair is shown
    // as a status message, a failure as a warning, and no change says nothing.
    switch (CatalogueImport::repairRules(archive, &repair)) {
    case CatalogueImport::RulesRepair::Repaired:
        m_ui.Msg(repair);
        break;
    case CatalogueImport::RulesRepair::Failed:
        m_ui.ShowWarning(repair);
        break;
    case CatalogueImport::RulesRepair::Unchanged:
        break;
    }
    // Forgetting the rules after the repair makes the next read use the repaired archive, not
    // rules cached from before.
    m_catalogue->rules().forget();

    // Cleared so that lines and selections from an earlier archive or an earlier start are not
    // reused.
    m_catalogueLines.clear();
    m_selectedQuestions.clear();
    m_examLog->load();

    // The answer list of an earlier run belongs to no sheet of this one.
    QFile::remove(m_paths.answerListPage());
    // The command stays off until a new sheet writes an answer list.
    m_ui.setCommandEnabled(UserInterface::Command::Antwortenliste, false);
    m_bogen.EigenerPruefungsname.clear();

    openLearningStore();
    // The pages name the rules of this archive; a failure is told and the installed pages
    // show instead.
    (void)m_rulesPages->writeAll();
}

// A store already open on the same path is kept only while its file still exists; otherwise it is
// opened again.
void VexaCore::openLearningStore()
{
    // A store already open on the same file stays: a second start must not pay for
    // opening and checking it again.
    const QString path = m_paths.learningStore();
    if (m_learningStore.isOpen() && m_learningStore.path() == path && QFileInfo::exists(path))
        return;
    QString message;
    // A store that had to be replaced and one that failed are both reported as warnings; a normal
    // open says nothing.
    switch (m_learningStore.open(path, &message)) {
    case LearningStore::OpenResult::Opened:
        break;
    case LearningStore::OpenResult::Replaced:
    case LearningStore::OpenResult::Failed:
        m_ui.ShowWarning(message);
        break;
    }
}

// A refused import returns before anything is touched, so the run keeps its old archive, lines and
// rules.
bool VexaCore::importCatalogue(const QString &path,
                               const CatalogueBuilder::FormulaRenderer &renderer,
                               CatalogueImport::Summary &summary)
{
    CatalogueImport import({m_paths, m_ui, renderer, m_clock});
    if (!import.import(path, summary))
        return false;
    // The run reads the new archive from now on.
    m_paths.setCatalogueArchive(m_paths.archiveInDataDir());
    // The same reset as in start: clearing the cached lines and forgetting the rules makes the
    // next read come from the new archive.
    m_catalogueLines.clear();
    m_catalogue->rules().forget();
    // The class pages show the new rules with the log's results; a page that cannot be
    // written has been reported and is written again when it is shown.
    (void)m_classPages->writeAll();
    (void)m_rulesPages->writeAll(); // told there; the installed pages show instead
    return true;
}

// Refuses a second download while one runs. A finished earlier download is destroyed when
// m_download is replaced below.
CatalogueDownload *VexaCore::downloadCatalogue(
    const CatalogueBuilder::FormulaRenderer &renderer,
    std::function<void(bool imported, const CatalogueImport::Summary &)> done,
    CatalogueDownload::Limits limits)
{
    if (m_download && m_download->outcome() == CatalogueDownload::Outcome::Running)
        return nullptr;
    const QString address = m_settings.value(Keys::catalogueAddress()).trimmed();
    // StrictMode parsing plus allowedAddress rejects an address before the candidate is asked; the
    // message speaks of HTTPS.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || !CatalogueDownload::allowedAddress(url)) {
        m_ui.ShowWarning(QStringLiteral("Die Adresse des Fragenkatalogs \"%1\" ([Katalog] "
                                        "Adresse in %2) ist keine HTTPS-Adresse; Vexa lädt den "
                                        "Fragenkatalog nur über HTTPS.")
                             .arg(address, m_settings.path()));
        return nullptr;
    }
    if (!m_ui.confirm(QStringLiteral("Vexa lädt jetzt den amtlichen Fragenkatalog (ZIP-Archiv "
                                     "mit JSON-Datei und Bildern) aus dem Internet von\n\n%1\n\n"
                                     "herunter und liest ihn danach ein; er ersetzt den "
                                     "bisherigen Fragenkatalog. Herunterladen?")
                          .arg(url.toDisplayString())))
        return nullptr;

    m_download = std::make_unique<CatalogueDownload>(m_paths.downloadedCatalogue(), limits);
    CatalogueDownload *download = m_download.get();
    // The download object is the connection's context, so the lambda is dropped if the download is
    // destroyed first. Renderer and done are captured by value because this call returns before
    // the download ends.
    QObject::connect(download, &CatalogueDownload::finished, download,
                     [this, download, renderer, done](CatalogueDownload::Outcome outcome) {
                         CatalogueImport::Summary summary;
                         bool imported = false;
                         switch (outcome) {
                         // An archive that does not import is discarded. One that does is kept as
                         // a file, and a failure to keep it is only warned about, because imported
                         // stays true.
                         case CatalogueDownload::Outcome::Downloaded: {
                             imported = importCatalogue(download->fileName(), renderer, summary);
                             QString error;
                             if (!imported)
                                 download->discard();
                             else if (!download->keep(&error))
                                 m_ui.ShowWarning(
                                     error); // the catalogue is in; only the copy is missing
                             break;
                         }
                         case CatalogueDownload::Outcome::Cancelled:
                             m_ui.Msg(download->errorMessage());
                             break;
                         // A finished signal that still reports Running is treated as a failure.
                         case CatalogueDownload::Outcome::Failed:
                         case CatalogueDownload::Outcome::Running:
                             m_ui.ShowWarning(download->errorMessage());
                             break;
                         }
                         // done gets the outcome in every case; summary stays empty unless the
                         // import ran.
                         if (done)
                             done(imported, summary);
                     });
    // Started only after the connection exists, so a finished signal cannot be missed.
    download->start(url);
    return download;
}

bool VexaCore::saveLearnerData(const QString &zipPath, QString &report)
{
    return LearnerBackup(m_paths, m_ui, m_clock).write(zipPath, &report);
}

// The check and the candidate's agreement both come before any change, so a refusal leaves
// everything as it was.
bool VexaCore::restoreLearnerData(const QString &zipPath, QString &report)
{
    LearnerBackup backup(m_paths, m_ui, m_clock);
    LearnerBackup::Content content;
    if (!backup.check(zipPath, content) || !m_ui.confirm(backup.question(content)))
        return false;
    // SQLite must not hold the file that is replaced.
    m_learningStore.close();
    // A failed replacement reopens the store that was closed above. A successful one reruns start,
    // which reopens the store and rereads settings, log and lists folder.
    if (!backup.replace(content, &report)) {
        openLearningStore();
        return false;
    }
    start();
    return true;
}

bool VexaCore::drill(QChar classLetter, const QString &chapter)
{
    return m_drill->make(classLetter, chapter);
}

// Only the question lists folder is written; false when the settings file could not be saved.
bool VexaCore::shutdown()
{
    return m_settings.setValue(Keys::questionListsDir(), m_paths.questionListsDir());
}
