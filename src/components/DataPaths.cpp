/*
 * Turns the program folder and the data folder given at construction into every file and folder
 * path the program uses, by joining strings with "/". Data paths start from m_dataDir, installed
 * ones from m_programDir, and most generated pages go through htmlDir(). The static *Name()
 * helpers give the bare file names, which both the full-path methods and the page commands' link
 * matching use, so each name is spelt in one place. Of the paths built here, only the question
 * list paths read a member that can change after construction. pictureRoot and currentTrainingPage
 * look at the file system to choose between the two folders.
 */
#include "components/DataPaths.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

// m_questionListsDir is set through defaultQuestionListsDir(), which reads m_dataDir via
// questionsDir(). This works only because m_dataDir is declared before m_questionListsDir; if the
// members were reordered, it would read a data folder that is not yet constructed.
DataPaths::DataPaths(QString programDir, QString dataDir)
    : m_programDir(std::move(programDir)), m_dataDir(std::move(dataDir)),
      m_questionListsDir(defaultQuestionListsDir())
{
}

QString DataPaths::settingsFile() const
{
    // Built by the static settingsFileIn, so the data folder's settings file and the one looked
    // for in any other folder have the same name.
    return settingsFileIn(m_dataDir);
}

QString DataPaths::logFile() const
{
    return m_dataDir + QStringLiteral("/Vexa.log");
}

QString DataPaths::learningStore() const
{
    return m_dataDir + QStringLiteral("/Lernstand.sqlite");
}

QString DataPaths::replacedLearnerData(const QDateTime &time) const
{
    // The name has hours and minutes but no seconds, so two restores in the same minute get the
    // same path.
    return m_dataDir + QStringLiteral("/Ersetzt ") +
           time.toString(QStringLiteral("yyyy-MM-dd HH-mm"));
}

QString DataPaths::htmlDir() const
{
    return m_dataDir + QStringLiteral("/html");
}

QString DataPaths::sheetPage() const
{
    return htmlDir() + QStringLiteral("/LetztePruefung.html");
}

QString DataPaths::evaluationPage() const
{
    return htmlDir() + QStringLiteral("/LetzteAuswertung.html");
}

QString DataPaths::answerListPage() const
{
    return htmlDir() + QStringLiteral("/LetzteAntworten.html");
}

QString DataPaths::questionPage() const
{
    return htmlDir() + QStringLiteral("/LetzteFrage.html");
}

QString DataPaths::logPage() const
{
    // Built from logPageName(), so the file written here is the one that links named by that
    // helper point to.
    return htmlDir() + u'/' + logPageName();
}

QString DataPaths::progressPage() const
{
    // Built from progressPageName() for the same reason as logPage().
    return htmlDir() + u'/' + progressPageName();
}

QString DataPaths::searchPage() const
{
    return htmlDir() + QStringLiteral("/Suche.html");
}

QString DataPaths::progressPageName()
{
    return QStringLiteral("Lernstand.html");
}

QString DataPaths::statisticsPage(QChar classLetter) const
{
    return htmlDir() + u'/' + statisticsPageName(classLetter);
}

QString DataPaths::downloadLinkName()
{
    return QStringLiteral("Fragenkatalog-herunterladen");
}

QString DataPaths::logPageName()
{
    return QStringLiteral("LetztesLog.html");
}

QString DataPaths::trainingPageName(QChar classLetter)
{
    // The letter goes in exactly as passed: 'A' gives "trainingA.html" and 'a' gives
    // "trainingа.html". Callers that need lower case lower the letter first.
    return QStringLiteral("training") + classLetter + QStringLiteral(".html");
}

QString DataPaths::classPageName(QChar classLetter)
{
    return QStringLiteral("klasse") + classLetter + QStringLiteral(".html");
}

QString DataPaths::statisticsPageName(QChar classLetter)
{
    return QStringLiteral("statistik") + classLetter + QStringLiteral(".html");
}

QString DataPaths::chart(const QString &partCode, int limit) const
{
    // Example: chart("TA", 20) gives <data>/html/TAStatistik20.gif, and a limit of 0 gives
    // TAStatistik0.gif.
    return htmlDir() + u'/' + partCode + QStringLiteral("Statistik") + QString::number(limit) +
           QStringLiteral(".gif");
}

QString DataPaths::questionsDir() const
{
    return m_dataDir + QStringLiteral("/Fragen");
}

QString DataPaths::dataPicsDir() const
{
    return m_dataDir + QStringLiteral("/pics");
}

QString DataPaths::downloadedCatalogue() const
{
    return m_dataDir + QStringLiteral("/Fragenkatalog.zip");
}

QString DataPaths::replacedArchive(const QDate &day) const
{
    // Only the day is in the name, so a second replacement on the same day yields the same path as
    // the first.
    return questionsDir() + QStringLiteral("/ZIROdazud-") +
           day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".qst");
}

QString DataPaths::archiveInDataDir() const
{
    // Uses the same archiveName() as installedArchive(), so the two archives differ only in their
    // folder.
    return questionsDir() + u'/' + archiveName();
}

QString DataPaths::askedList(const QString &partCode) const
{
    return questionsDir() + u'/' + partCode + QStringLiteral("AskedList.txt");
}

// Unlike the other methods, these lists are joined through QDir::filePath on the folder that can
// be set at run time, not on a folder fixed at construction.
QString DataPaths::wrongQuestionsList(const QString &partCode) const
{
    // The folder may be stored with a trailing separator.
    return QDir(m_questionListsDir).filePath(partCode + QStringLiteral("FalscheFragen.qlt"));
}

QString DataPaths::watchList(const QString &partCode) const
{
    return QDir(m_questionListsDir).filePath(partCode + QStringLiteral("Merkliste.qlt"));
}

QString DataPaths::settingsFileIn(const QString &folder)
{
    return folder + QStringLiteral("/Vexa.ini");
}

QString DataPaths::installedArchive() const
{
    // The installed archive sits in the program folder's Fragen, and its file name is the one
    // archiveInDataDir() uses in the data folder.
    return m_programDir + QStringLiteral("/Fragen/") + archiveName();
}

QString DataPaths::solution(QChar classLetter, const QString &id) const
{
    // Example: solution('A', id) gives <program>/Fragen/<subfolder>/KlasseA/<id>.pdf. The class
    // letter is used as passed.
    return m_programDir + QStringLiteral("/Fragen/QZ7TRV/Klasse") + classLetter + u'/' + id +
           QStringLiteral(".pdf");
}

QString DataPaths::picsDir() const
{
    return m_programDir + QStringLiteral("/pics");
}

QString DataPaths::pictureRoot(const QString &textWithReference) const
{
    // Only the first "./pics/" in the text is considered, and a text without one always gives the
    // program folder.
    const qsizetype at = textWithReference.indexOf(QLatin1String("./pics/"));
    if (at < 0)
        return m_programDir;
    qsizetype end = at;
    // The reference ends at a double quote, at white space or at the end of the text, which covers
    // an attribute value such as src="./pics/x.png".
    while (end < textWithReference.size() && textWithReference.at(end) != u'"' &&
           !textWithReference.at(end).isSpace())
        ++end;
    // mid starts one character after the dot, so relative keeps its leading slash. For
    // "./pics/x.png" it is "/pics/x.png", and the check below looks for <data>/pics/x.png.
    const QString relative = textWithReference.mid(at + 1, end - at - 1);
    return QFileInfo::exists(m_dataDir + relative) ? m_dataDir : m_programDir;
}

QString DataPaths::styleSheet() const
{
    return m_programDir + QStringLiteral("/css/vexa2.css");
}

QString DataPaths::siteStyleSheet() const
{
    return m_programDir + QStringLiteral("/css/vexa.css");
}

QString DataPaths::installedPage(const QString &name) const
{
    return m_programDir + QStringLiteral("/html/") + name;
}

QString DataPaths::startPage() const
{
    return installedPage(QStringLiteral("index.html"));
}

QString DataPaths::helpPage() const
{
    return installedPage(QStringLiteral("VexaHilfe.html"));
}

QString DataPaths::helpPageLink() const
{
    // Differs from helpPage() only in the case of its file name.
    return installedPage(QStringLiteral("vexahilfe.html"));
}

QString DataPaths::editorHelpPage() const
{
    return installedPage(QStringLiteral("peditorhilfe.html"));
}

QString DataPaths::settingsHelpPage() const
{
    return installedPage(QStringLiteral("einstellungenhilfe.html"));
}

QString DataPaths::newsPage() const
{
    return installedPage(QStringLiteral("aktuell.html"));
}

QString DataPaths::trainingOverviewPage() const
{
    return installedPage(QStringLiteral("training.html"));
}

QString DataPaths::examinationsPage() const
{
    return installedPage(QStringLiteral("pruefungen.html"));
}

QString DataPaths::classesPage() const
{
    return installedPage(QStringLiteral("klassen.html"));
}

QString DataPaths::linksPage() const
{
    return installedPage(QStringLiteral("links.html"));
}

QString DataPaths::faqPage() const
{
    return installedPage(QStringLiteral("faq.html"));
}

QString DataPaths::generatedStartPage() const
{
    return htmlDir() + QStringLiteral("/index.html");
}

QString DataPaths::generatedExaminationsPage() const
{
    return htmlDir() + QStringLiteral("/pruefungen.html");
}

QString DataPaths::generatedTrainingOverviewPage() const
{
    return htmlDir() + QStringLiteral("/training.html");
}

QString DataPaths::generatedHelpPage() const
{
    return htmlDir() + QStringLiteral("/VexaHilfe.html");
}

QString DataPaths::picture(Picture which) const
{
    // Always in the program folder's pics. Callers that use another pics folder take pictureName()
    // instead.
    return picsDir() + u'/' + pictureName(which);
}

QString DataPaths::pictureName(Picture which)
{
    // Each enumerator has its own case. A value outside the enum falls through to the empty string
    // below.
    switch (which) {
    case Picture::MenuMarker:
        return QStringLiteral("gdot.gif");
    case Picture::CurrentMenuMarker:
        return QStringLiteral("rdot.gif");
    case Picture::HeadBackground:
        return QStringLiteral("hglogo.gif");
    case Picture::PageHead:
        return QStringLiteral("seitenkopf.jpg");
    case Picture::ClearPixel:
        return QStringLiteral("clearpix.gif");
    case Picture::ContentBackground:
        return QStringLiteral("vr.gif");
    case Picture::FootBackground:
        return QStringLiteral("hr2.gif");
    case Picture::QuestionMark:
        return QStringLiteral("qm.gif");
    case Picture::Solution:
        return QStringLiteral("L.gif");
    case Picture::WrongQuestion:
        return QStringLiteral("F.gif");
    case Picture::WindowIcon:
        return QStringLiteral("vexa.png");
    case Picture::BackButton:
        return QStringLiteral("tb_zurueck.png");
    case Picture::ReloadButton:
        return QStringLiteral("tb_reload.png");
    case Picture::ForwardButton:
        return QStringLiteral("tb_vor.png");
    case Picture::HelpButton:
        return QStringLiteral("tb_hilfe.png");
    case Picture::PrintButton:
        return QStringLiteral("tb_drucken.png");
    case Picture::LogButton:
        return QStringLiteral("tb_log.png");
    case Picture::EditorButton:
        return QStringLiteral("tb_peditor.png");
    case Picture::HomeButton:
        return QStringLiteral("tb_home.png");
    case Picture::SettingsButton:
        return QStringLiteral("tb_einstellungen.png");
    case Picture::ExitButton:
        return QStringLiteral("tb_exit.png");
    }
    return QString();
}

QString DataPaths::trainingPage(QChar classLetter) const
{
    return installedPage(trainingPageName(classLetter));
}

QString DataPaths::generatedTrainingPage(QChar classLetter) const
{
    // The letter is lowered, so generated training pages always have lower-case names, while
    // trainingPage keeps the letter as the caller wrote it.
    return htmlDir() + u'/' + trainingPageName(classLetter.toLower());
}

QString DataPaths::currentTrainingPage(QChar classLetter) const
{
    const QString generated = generatedTrainingPage(classLetter);
    // The existence check runs on each call, so a page that an import has just written is picked
    // up without restarting.
    return QFileInfo::exists(generated) ? generated : trainingPage(classLetter);
}

QString DataPaths::examinationPage(QChar classLetter) const
{
    return installedPage(classPageName(classLetter));
}

QString DataPaths::generatedClassPage(QChar classLetter) const
{
    // Lowered like generatedTrainingPage: 'E' gives html/klassee.html in the data folder.
    return htmlDir() + u'/' + classPageName(classLetter.toLower());
}

QString DataPaths::statisticsLink(QChar classLetter) const
{
    // Unlike statisticsPage(), which lies in the data folder's html, this target lies beside the
    // installed pages, where the pages link it.
    return installedPage(statisticsPageName(classLetter));
}

QString DataPaths::archiveName()
{
    return QStringLiteral("ZIROdazud.qst");
}
