/*
 * Drives the program's main window through Qt Test. Before each test, init builds a window over a
 * fresh temporary data folder, shows it and waits for the start page to load. Each test then acts
 * through menus, keys, tool buttons, hooks or emitted viewer signals, and checks the page opened,
 * panel texts and colours, lines in the CRLF settings file and the recorded message texts.
 * initTestCase installs hooks for message boxes, printer dialogs and file dialogs, so every
 * message text lands in m_warnings and no dialog blocks. Tests that swap a hook put the default
 * back. The helpers in the anonymous namespace find menu entries by caption path, read files as
 * CRLF lines and build a catalogue ZIP for a local HTTP server.
 */
#include "FileBytes.h"
#include "HttpTestServer.h"
#include "OtherUser.h"

#include "components/Settings.h"
#include "components/ZipWriter.h"
#include "gui/DownloadDialog.h"
#include "gui/EinstellungenForm.h"
#include "gui/FileDialog.h"
#include "gui/FragenForm.h"
#include "gui/MessageBox.h"
#include "gui/PrinterDialogs.h"
#include "gui/VexaAboutBox.h"
#include "gui/VexaHTMLViewer.h"
#include "gui/VexaMain.h"
#include "shell/AppPaths.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>
#include <QWheelEvent>

#include <memory>
#include <optional>

#include <unistd.h>

using Panel = UserInterface::Panel;
using PanelColour = UserInterface::PanelColour;

namespace {

// captionOf reports this text for every separator action, so separators appear as one fixed entry
// in the expected caption lists. An em dash cannot clash with any real caption there.
const QString kSeparator = QStringLiteral("—");

/// The build's program folder once it holds the pages these tests open, else a small
/// program folder of our own.
QString programDir()
{
    // The build folder is used only when it holds both pages the tests load: the start page and
    // the help page. Otherwise the fixture program folder under the test data is used, so init and
    // helpKeyShowsHelpPage still find both pages.
    const QString built = QStringLiteral(VEXA_PROGRAM_DIR);
    if (QFileInfo::exists(built + QStringLiteral("/html/index.html")) &&
        QFileInfo::exists(built + QStringLiteral("/html/VexaHilfe.html")))
        return built;
    return QStringLiteral(VEXA_TEST_DATA "/mainwindow/program");
}

// Keeps the menu text up to the first tab, so an entry that writes its shortcut after a tab
// compares by caption alone. For example, a text of the form "X", tab, "F2" yields "X". Mnemonic
// ampersands and leading spaces stay, which is why the expected captions keep them.
QString captionOf(const QAction *action)
{
    return action->isSeparator() ? kSeparator : action->text().section(u'\t', 0, 0);
}

/// The key a menu entry shows: its own shortcut, or the one written after a tab.
QString shortcutOf(const QAction *action)
{
    // A real key sequence wins. PortableText gives locale-independent names such as "Ctrl+P" or
    // "Ctrl+Alt+P", matching the expected strings. Only without one is the text after the tab
    // used. section(tab, 1) yields an empty string when there is no tab, which is what rows with
    // an empty shortcut expect.
    if (!action->shortcut().isEmpty())
        return action->shortcut().toString(QKeySequence::PortableText);
    return action->text().section(u'\t', 1);
}

// Walks the caption path one level at a time. Each caption is matched against the current level's
// non-separator actions, the first match wins, and its submenu's actions become the next level.
// Returns nullptr as soon as a caption is missing, and also for an empty path. A non-final entry
// without a submenu leaves an empty next level, so any caption after it fails.
QAction *findEntry(QMenuBar *bar, const QStringList &path)
{
    QList<QAction *> actions = bar->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        // Reset on every level, so a miss deeper down cannot return the parent entry found one
        // level up.
        found = nullptr;
        for (QAction *a : actions) {
            if (!a->isSeparator() && captionOf(a) == caption) {
                found = a;
                break;
            }
        }
        if (!found)
            return nullptr;
        // A plain entry has no menu. The empty list makes any further caption in the path fail
        // rather than dereference a null menu.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Reads the whole file as Latin-1 and splits it on CRLF, dropping empty lines. A missing or
// unreadable file yields an empty list, so contains() checks simply find nothing. Besides the
// settings file, it also reads the generated search page and the watch-list file as line lists.
QStringList iniLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

/// The fixture catalogue as the authority publishes it: JSON file and "svgs" in one ZIP.
QByteArray publishedCatalogue(const QString &folder)
{
    // One timestamp shared by every entry in the archive.
    const QDateTime when(QDate(2024, 6, 1), QTime(12, 0));
    ZipWriter zip;
    zip.addEntry(QStringLiteral("fragenkatalog3b.json"),
                 readBytes(QStringLiteral(VEXA_TEST_DATA "/import/catalogue.json")), when);
    // Adds five identical minimal SVG files under svgs/, one per listed key, next to the JSON
    // catalogue read from the import fixtures.
    for (const char *key : {"AB101_a", "AB101_b", "AB101_c", "AB101_d", "EB101_q"})
        zip.addEntry(QStringLiteral("svgs/%1.svg").arg(QLatin1String(key)),
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>",
                     when);
    const QString path = folder + QStringLiteral("/publication.zip");
    QString error;
    // A failed write aborts the whole test run with the writer's error text, because the download
    // test cannot go on without the archive.
    if (!zip.write(path, &error))
        qFatal("%s", qPrintable(error));
    // Returns the bytes as they were written to disk. The download test serves exactly these bytes
    // and later compares the saved copy against them.
    return readBytes(path);
}

} // namespace

// Qt Test runs the private slots in declaration order. Each data-driven slot's _data table
// supplies the rows, and init and cleanup run around every row.
class TstMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithCaptionPageAndPanels();
    void menuLayout_data();
    void menuLayout();
    void menuEntries_data();
    void menuEntries();
    void sharedShortcutsAreNotAmbiguous_data();
    void sharedShortcutsAreNotAmbiguous();
    void sharedShortcutsWorkInOpenMenus_data();
    void sharedShortcutsWorkInOpenMenus();
    void hoveringMenuEntryShowsHint_data();
    void hoveringMenuEntryShowsHint();

    void toolButtons_data();
    void toolButtons();
    void hoveringToolButtonShowsHint();
    void exitButtonStaysAtRightEdge();
    void minimumSize();
    void statusPanelsFollowWidth();

    void helpKeyShowsHelpPage();
    void backAndForward();

    void panelColours_data();
    void panelColours();
    void msgTintsUntilTimerEnds();
    void examTimerTickReachesCore();

    void firstStartUsesScreenDefaults();
    void geometryWrittenAtCloseAndReadAtNextStart();
    void restoredGeometryFitsTheScreen();
    void unwritableSettingsAreReported_data();
    void unwritableSettingsAreReported();

    void logAndStatisticsCommands_data();
    void logAndStatisticsCommands();
    void classOverviewCommands_data();
    void classOverviewCommands();
    void settingsWindowChoosesTheNextSheet();
    void settingsWindowKeepsTheExamStanding();
    void aboutWindowFromMenuAndLink();
    void startPageLinkDownloadsTheCatalogue();
    void downloadWindowCancels();
    void learnerDataBackupAndRestoreThroughTheMenu();
    void printsCurrentPageToPrinter();
    void printingRecoversFromAFailedPrint_data();
    void printingRecoversFromAFailedPrint();
    void printerSetupUsesWindowPrinter();
    void qtDialogsAreGerman_data();
    void qtDialogsAreGerman();
    void missingDocumentGivesTwo();
    void zoomIsKeptAcrossARestart();
    void searchFieldAndWatchButton();

    void secondCopyRefusesToStart();

private:
    // Builds a window over dataDir but does not show it. Callers that need the start page must
    // call show() and wait for the window to be exposed.
    std::unique_ptr<TVexaForm> createForm(const QString &dataDir, Clock clock = {});
    // Shorthand for the label of one status panel of the window under test.
    QLabel *panel(Panel p) const { return m_form->panelLabel(p); }

    // Texts of every message raised through the MessageBox hook, in order. init clears the list,
    // so each test sees only its own messages, and most tests end by requiring it to be empty.
    QStringList m_warnings;
    // A fresh temporary data folder for each test. Being declared before m_form, it also outlives
    // the window under the default destruction order.
    std::unique_ptr<QTemporaryDir> m_data;
    // The window under test. Tests that simulate a restart reset it and call createForm again over
    // the same data folder.
    std::unique_ptr<TVexaForm> m_form;
};

// Creates the data subfolders first, then fills Options with the program folder from programDir,
// the given data folder, a fixed seed and the clock. When none is given, the default-constructed
// Clock is used. The window is created but not shown.
std::unique_ptr<TVexaForm> TstMainWindow::createForm(const QString &dataDir, Clock clock)
{
    AppPaths::createDataFolders(dataDir);
    TVexaForm::Options options;
    options.programDir = programDir();
    options.dataDir = dataDir;
    options.seed = 4711;
    options.clock = std::move(clock);
    return std::make_unique<TVexaForm>(options);
}

// Installs the hooks once for the whole run. Messages are recorded and answered with Ok, printer
// dialogs accept without changing anything, and file dialogs return an empty name. Individual
// tests replace a hook for a moment and then reinstall the matching default from here.
void TstMainWindow::initTestCase()
{
    MessageBox::setHook([this](MessageBox::Kind, const QString &text) {
        m_warnings.append(text);
        return MessageBox::Ok;
    });
    PrinterDialogs::setHook([](QPrinter *) { return true; });
    // F10 asks for a list file: cancelled.
    FileDialog::setHook([](FileDialog::Kind, const QString &, const QString &, const QString &) {
        return QString();
    });
}

// Every test starts from a shown window whose start page has finished loading, so a page change
// seen later comes from the test's own action.
void TstMainWindow::init()
{
    m_warnings.clear();
    m_data = std::make_unique<QTemporaryDir>();
    QVERIFY(m_data->isValid());
    m_form = createForm(m_data->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Both conditions are checked in one retry, because currentFile may already name index.html
    // while the load is still running.
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("index.html")) &&
                !m_form->viewer()->isLoading());
}

void TstMainWindow::cleanup()
{
    // The order matters: the window is destroyed while the data folder it was built over still
    // exists.
    m_form.reset();
    m_data.reset();
}

// Checks the state right after construction, before any event-loop turn. It uses a window of its
// own that is not shown yet, next to the window init opened, which stays untouched.
void TstMainWindow::startsWithCaptionPageAndPanels()
{
    QTemporaryDir data;
    auto form = createForm(data.path());
    // The page loads asynchronously; before the event loop runs the caption is the first one.
    QCOMPARE(form->windowTitle(), QStringLiteral(" Vexa - Ostravello"));
    QCOMPARE(form->viewer()->serverRoot(), programDir());
    // The answer-list entry starts disabled in a new window.
    QVERIFY(!form->findChild<QAction *>(QStringLiteral("Antwortenliste"))->isEnabled());
    QCOMPARE(form->panelLabel(Panel::Zeit)->text(), QStringLiteral(" "));
    QVERIFY(!form->msgTimer()->isActive());
    // Messages stay tinted for 3000 ms and the exam clock ticks every 60000 ms. Neither timer runs
    // before anything starts it.
    QCOMPARE(form->msgTimer()->interval(), 3000);
    QVERIFY(!form->examTimer()->isActive());
    QCOMPARE(form->examTimer()->interval(), 60000);
    QCOMPARE(form->progressBar()->minimum(), 0);
    QCOMPARE(form->progressBar()->maximum(), 100);

    // Showing the window starts the asynchronous page load. Only after that does the caption
    // follow the loaded page's title.
    form->show();
    QTRY_VERIFY(form->viewer()->currentFile().endsWith(QStringLiteral("/html/index.html")));
    QTRY_VERIFY(!form->viewer()->documentTitle().isEmpty());
    // QTRY is needed because the title reaches the caption some time after the page has loaded.
    QTRY_COMPARE(form->windowTitle(), form->viewer()->documentTitle());
    QVERIFY(m_warnings.isEmpty());
}

// Each row names a menu by caption path, with an empty path for the bar itself, and lists the
// exact captions it must hold, with separators given as kSeparator. Captions keep their leading
// spaces and ampersands, because the menu texts carry them.
void TstMainWindow::menuLayout_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("bar") << QStringList{}
                         << QStringList{"&Datei", "&Training", "&Prüfungen", "&Hilfe"};
    QTest::newRow("Datei") << QStringList{"&Datei"}
                           << QStringList{" Eigene &Prüfung",
                                          " Aktuelle Seite &drucken",
                                          " D&rucker einrichten",
                                          "Fragenkatalog &importieren...",
                                          "Fragenkatalog &herunterladen...",
                                          " &Lernstand",
                                          "Fragen &suchen...",
                                          "Lernstand &sichern...",
                                          "Lernstand &einlesen...",
                                          kSeparator,
                                          " Be&enden"};
    QTest::newRow("Training") << QStringList{"&Training"}
                              << QStringList{
                                     "Klasse &A",        "Klasse &E",        "Klasse &N",
                                     kSeparator,         "&Lernen Klasse A", "Le&rnen Klasse E",
                                     "Lernen &Klasse N", kSeparator,         "Ant&wortenliste",
                                     kSeparator,         "Ei&nstellungen"};
    QTest::newRow("Prüfungen") << QStringList{"&Prüfungen"}
                               << QStringList{
                                      " Klasse &A",       " Klasse &E",    " Klasse &N",
                                      " Eigene &Prüfung", kSeparator,      " Prüfungse&ditor",
                                      kSeparator,         " Prüfungs&log", " P&rüfungslog löschen"};
    // The three class submenus share one layout: the four part entries followed by the overview.
    const QStringList parts{" &Technische Kenntnisse", " &Betriebliche Kenntnisse",
                            " Kenntnisse von &Vorschriften", " &Statistik"};
    // Every class has its overview.
    const QStringList entries = parts + QStringList{" Prüfungs&übersicht"};
    QTest::newRow("Klasse A") << QStringList{"&Prüfungen", " Klasse &A"} << entries;
    QTest::newRow("Klasse E") << QStringList{"&Prüfungen", " Klasse &E"} << entries;
    QTest::newRow("Klasse N") << QStringList{"&Prüfungen", " Klasse &N"} << entries;
    QTest::newRow("Hilfe") << QStringList{"&Hilfe"} << QStringList{" &Hilfe", " über &Vexa"};
}

// Compares the complete caption list, so an added, removed, renamed or reordered entry fails the
// row.
void TstMainWindow::menuLayout()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, entries);
    QList<QAction *> actions;
    if (path.isEmpty()) {
        actions = m_form->menuBar()->actions();
    } else {
        QAction *menuAction = findEntry(m_form->menuBar(), path);
        // Fails when the path does not exist or ends at a plain entry without a submenu.
        QVERIFY(menuAction && menuAction->menu());
        actions = menuAction->menu()->actions();
    }
    QStringList captions;
    for (const QAction *a : actions)
        captions.append(captionOf(a));
    QCOMPARE(captions, entries);
}

// One row per entry: its path, the status tip shown on hover and the shortcut as shortcutOf reads
// it. An empty shortcut means the entry has neither a key sequence nor text after a tab.
void TstMainWindow::menuEntries_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortcut");

    // Wraps newRow, so each row is one call. The UTF-8 conversion keeps the umlauts in hints
    // intact.
    const auto row = [](const char *name, const QStringList &path, const char *hint,
                        const char *shortcut) {
        QTest::newRow(name) << path << QString::fromUtf8(hint) << QString::fromUtf8(shortcut);
    };
    const QString datei = QStringLiteral("&Datei");
    const QString training = QStringLiteral("&Training");
    const QString pruef = QStringLiteral("&Prüfungen");
    const QString kA = QStringLiteral(" Klasse &A");
    const QString kE = QStringLiteral(" Klasse &E");
    row("Datei/Eigene Prüfung", {datei, " Eigene &Prüfung"},
        " Eigene Fragenauswahl laden und Fragebögen erzeugen", "F10");
    row("Datei/drucken", {datei, " Aktuelle Seite &drucken"}, " Aktuelle Seite drucken", "Ctrl+P");
    row("Datei/Drucker", {datei, " D&rucker einrichten"}, " Drucker einrichten", "Ctrl+Alt+P");
    row("Datei/importieren", {datei, "Fragenkatalog &importieren..."},
        " Den amtlichen Fragenkatalog (JSON-Datei mit Bildern) einlesen", "Ctrl+I");
    row("Datei/herunterladen", {datei, "Fragenkatalog &herunterladen..."},
        " Den amtlichen Fragenkatalog von der Bundesnetzagentur herunterladen und einlesen", "");
    row("Datei/Lernstand", {datei, " &Lernstand"},
        " Lernfortschritt je Klasse, Prüfungsteil und Kapitel", "Ctrl+Shift+L");
    row("Datei/suchen", {datei, "Fragen &suchen..."},
        " Fragen nach Nummer oder Wörtern im Fragenkatalog suchen", "Ctrl+F");
    row("Datei/sichern", {datei, "Lernstand &sichern..."},
        " Einstellungen, Protokoll, Fragenlisten und Lernstand in eine ZIP-Datei sichern", "");
    row("Datei/einlesen", {datei, "Lernstand &einlesen..."},
        " Einen gesicherten Lernstand aus einer ZIP-Datei zurückholen", "");
    row("Datei/Beenden", {datei, " Be&enden"}, " Programmende", "F12");
    row("Training/A", {training, "Klasse &A"}, " Fragentraining zur Klasse A", "Shift+F2");
    row("Training/E", {training, "Klasse &E"}, " Fragentraining zur Klasse E", "Shift+F3");
    row("Training/Lernen A", {training, "&Lernen Klasse A"},
        " Fällige, schwache und neue Fragen der Klasse A lernen", "Ctrl+Shift+F2");
    row("Training/Lernen E", {training, "Le&rnen Klasse E"},
        " Fällige, schwache und neue Fragen der Klasse E lernen", "Ctrl+Shift+F3");
    row("Training/Antwortenliste", {training, "Ant&wortenliste"},
        " Zeigt die Antwortenverteilung des letzten Trainings oder der letzten Prüfung", "Ctrl+W");
    row("Training/Einstellungen", {training, "Ei&nstellungen"},
        " Abgefragt-Liste / Auswahl des Fragenkatalogs", "Ctrl+E");
    row("Prüfungen/A", {pruef, kA}, " Die Prüfungsteile der Klasse A", "");
    row("A/Technik", {pruef, kA, " &Technische Kenntnisse"}, " Prüfung Technik Klasse 2 erzeugen",
        "F2");
    // F4 and F5 appear on the business and rules entries of all three classes.
    // sharedShortcutsAreNotAmbiguous checks that only one action actually owns each key.
    row("A/Betrieb", {pruef, kA, " &Betriebliche Kenntnisse"},
        " Prüfung Betriebliche Kenntnisse Klasse 2 erzeugen", "F4");
    row("A/Vorschriften", {pruef, kA, " Kenntnisse von &Vorschriften"},
        " Prüfung Vorschriften Klasse 2 erzeugen", "F5");
    row("A/Statistik", {pruef, kA, " &Statistik"}, " Statistik Klasse 2", "Ctrl+F2");
    row("A/Übersicht", {pruef, kA, " Prüfungs&übersicht"},
        " Die Prüfungsteile der Klasse A und was noch fehlt", "");
    row("Prüfungen/E", {pruef, kE}, " Die Prüfungsteile der Klasse E", "");
    row("E/Technik", {pruef, kE, " &Technische Kenntnisse"}, " Prüfung Technik Klasse 3 erzeugen",
        "F3");
    row("E/Betrieb", {pruef, kE, " &Betriebliche Kenntnisse"},
        " Prüfung Betriebliche Kenntnisse Klasse 3 erzeugen", "F4");
    row("E/Vorschriften", {pruef, kE, " Kenntnisse von &Vorschriften"},
        " Prüfung Vorschriften Klasse 3 erzeugen", "F5");
    row("E/Statistik", {pruef, kE, " &Statistik"}, " Statistik Klasse 3", "Ctrl+F3");
    row("E/Übersicht", {pruef, kE, " Prüfungs&übersicht"},
        " Die Prüfungsteile der Klasse E und was noch fehlt", "");
    const QString kN = QStringLiteral(" Klasse &N");
    row("Training/N", {training, "Klasse &N"}, " Fragentraining zur Klasse N", "Shift+F6");
    row("Training/Lernen N", {training, "Lernen &Klasse N"},
        " Fällige, schwache und neue Fragen der Klasse N lernen", "Ctrl+Shift+F6");
    row("Prüfungen/N", {pruef, kN}, " Die Prüfungsteile der Klasse N", "");
    row("N/Technik", {pruef, kN, " &Technische Kenntnisse"}, " Prüfung Technik Klasse N erzeugen",
        "F6");
    row("N/Betrieb", {pruef, kN, " &Betriebliche Kenntnisse"},
        " Prüfung Betriebliche Kenntnisse Klasse N erzeugen", "F4");
    row("N/Vorschriften", {pruef, kN, " Kenntnisse von &Vorschriften"},
        " Prüfung Vorschriften Klasse N erzeugen", "F5");
    row("N/Statistik", {pruef, kN, " &Statistik"}, " Statistik Klasse N", "Ctrl+F6");
    row("N/Übersicht", {pruef, kN, " Prüfungs&übersicht"},
        " Die Prüfungsteile der Klasse N und was noch fehlt", "");
    row("Prüfungen/Eigene Prüfung", {pruef, " Eigene &Prüfung"},
        " Eigene Fragenauswahl laden und Fragebögen erzeugen", "F10");
    row("Prüfungen/Editor", {pruef, " Prüfungse&ditor"}, " Eigene Fragebögen zusammenstellen",
        "F11");
    // Unlike the other hints, this status tip has no leading space, and the comparison is exact.
    row("Prüfungen/Log", {pruef, " Prüfungs&log"},
        "Übersicht über die Prüfungsergebnisse zur Kontrolle des Lernfortschritts", "Ctrl+L");
    row("Prüfungen/Log löschen", {pruef, " P&rüfungslog löschen"},
        " Prüfungslog löschen. Vorsicht: Es werden auch die Statistiken gelöscht.", "Ctrl+Del");
    row("Hilfe/Hilfe", {"&Hilfe", " &Hilfe"}, " Die Vexa Hilfe", "F1");
    row("Hilfe/über", {"&Hilfe", " über &Vexa"},
        " Programmversion / Fragenversionen / Dank / Kontakt", "");
}

// Prints the path when the entry is missing, so the failing row names the entry it looked for.
void TstMainWindow::menuEntries()
{
    QFETCH(QStringList, path);
    QFETCH(QString, hint);
    QFETCH(QString, shortcut);
    QAction *entry = findEntry(m_form->menuBar(), path);
    QVERIFY2(entry, qPrintable(path.join(u'/')));
    QCOMPARE(entry->statusTip(), hint);
    QCOMPARE(shortcutOf(entry), shortcut);
}

// Keys shown beside several entries, each paired with the single entry whose QAction must carry
// the real shortcut: the class A entries for F4 and F5, and the file-menu entry for F10.
void TstMainWindow::sharedShortcutsAreNotAmbiguous_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("owner");

    QTest::newRow("F4") << int(Qt::Key_F4)
                        << QStringList{"&Prüfungen", " Klasse &A", " &Betriebliche Kenntnisse"};
    QTest::newRow("F5") << int(Qt::Key_F5)
                        << QStringList{"&Prüfungen", " Klasse &A", " Kenntnisse von &Vorschriften"};
    QTest::newRow("F10") << int(Qt::Key_F10) << QStringList{"&Datei", " Eigene &Prüfung"};
}

// Spies on every action in the window and counts those whose shortcut equals the key, which must
// be exactly one. It then presses the key on the active window. Exactly one triggered signal may
// fire across all actions, and it must come from the owner. failOnWarning turns a warning matching
// "ambiguous" into a failure.
void TstMainWindow::sharedShortcutsAreNotAmbiguous()
{
    QFETCH(int, key);
    QFETCH(QStringList, owner);
    QAction *ownerEntry = findEntry(m_form->menuBar(), owner);
    QVERIFY(ownerEntry);

    const QList<QAction *> all = m_form->findChildren<QAction *>();
    // Held through shared_ptr because QSignalSpy is a QObject and cannot be copied into a QList.
    QList<std::shared_ptr<QSignalSpy>> triggered;
    int owners = 0;
    for (QAction *a : all) {
        triggered.append(std::make_shared<QSignalSpy>(a, &QAction::triggered));
        // A sequence built from the bare key code; for example, Qt::Key_F4 gives F4. Entries that
        // show F4 only as text after a tab do not count here.
        if (a->shortcut() == QKeySequence(key))
            ++owners;
    }
    QCOMPARE(owners, 1);

    m_form->activateWindow();
    // Key events reach window shortcuts only while the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("[Aa]mbiguous")));
    QSignalSpy ownerSpy(ownerEntry, &QAction::triggered);
    QTest::keyClick(m_form.get(), Qt::Key(key));
    QTRY_COMPARE(ownerSpy.count(), 1);
    int total = 0;
    for (const auto &spy : triggered)
        total += spy->count();
    QCOMPARE(total, 1);
}

// Each row opens the listed menus in order, presses the key inside the innermost popup and names
// the part letter the sheet must have afterwards.
void TstMainWindow::sharedShortcutsWorkInOpenMenus_data()
{
    QTest::addColumn<QStringList>("openMenus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QChar>("part");
    const QStringList pruefungen{QStringLiteral("&Prüfungen")};
    const QStringList klasseA = pruefungen + QStringList{QStringLiteral(" Klasse &A")};
    const QStringList klasseE = pruefungen + QStringList{QStringLiteral(" Klasse &E")};
    QTest::newRow("F4 in class A") << klasseA << int(Qt::Key_F4) << QChar(u'B');
    QTest::newRow("F5 in class A") << klasseA << int(Qt::Key_F5) << QChar(u'V');
    QTest::newRow("F4 in class E") << klasseE << int(Qt::Key_F4) << QChar(u'B');
    QTest::newRow("F5 in class E") << klasseE << int(Qt::Key_F5) << QChar(u'V');
    QTest::newRow("F4 in Prüfungen") << pruefungen << int(Qt::Key_F4) << QChar(u'B');
    QTest::newRow("F5 in Training")
        << QStringList{QStringLiteral("&Training")} << int(Qt::Key_F5) << QChar(u'V');
}

// The menus show F4 and F5 beside both class submenus' entries; the key must run the
// command whichever menu is open when it is pressed.
void TstMainWindow::sharedShortcutsWorkInOpenMenus()
{
    QFETCH(QStringList, openMenus);
    QFETCH(int, key);
    QFETCH(QChar, part);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // open holds the popup opened last. The first level is opened through the menu bar, and deeper
    // levels through the parent menu's active action.
    QMenu *open = nullptr;
    QStringList path;
    for (const QString &caption : openMenus) {
        path << caption;
        QAction *entry = findEntry(m_form->menuBar(), path);
        QVERIFY2(entry && entry->menu(), qPrintable(path.join(u'/')));
        if (!open)
            m_form->menuBar()->setActiveAction(entry);
        else
            open->setActiveAction(entry);
        open = entry->menu();
        // Waits for each popup to appear before the next level is opened from it.
        QTRY_VERIFY(open->isVisible());
    }
    // The key must go to the innermost popup, just as it would when a user presses it with the
    // menus open.
    QTRY_COMPARE(QApplication::activePopupWidget(), open);

    QTest::keyClick(open, Qt::Key(key));
    // Whichever menu was open, the sheet is checked as class E of kind 'k'. Only the part letter
    // depends on the key: B for F4, V for F5.
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("LetztePruefung.html")));
    const Bogenzustand &b = m_form->core().bogen();
    QCOMPARE(b.Teil, part);
    QCOMPARE(b.Klasse, QChar(u'E'));
    QCOMPARE(b.Bogenart, QChar(u'k'));
    // Running the command must close the open popups.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(m_warnings.isEmpty());
}

// Rows cover a plain entry, an entry that opens a submenu, and an entry in a second top-level
// menu.
void TstMainWindow::hoveringMenuEntryShowsHint_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("hint");

    QTest::newRow("entry") << QStringList{"&Prüfungen", " Prüfungse&ditor"}
                           << QStringLiteral(" Eigene Fragebögen zusammenstellen");
    QTest::newRow("submenu") << QStringList{"&Prüfungen", " Klasse &E"}
                             << QStringLiteral(" Die Prüfungsteile der Klasse E");
    QTest::newRow("Datei") << QStringList{"&Datei", " Be&enden"} << QStringLiteral(" Programmende");
}

// Opens the top-level menu and makes the entry active, as hovering does, then expects its status
// tip in panel Nachricht.
void TstMainWindow::hoveringMenuEntryShowsHint()
{
    QFETCH(QStringList, path);
    QFETCH(QString, hint);
    QAction *menuAction = findEntry(m_form->menuBar(), {path.first()});
    QAction *entry = findEntry(m_form->menuBar(), path);
    QVERIFY(menuAction && entry);
    // Text is placed in panel Zeit first, so its clearing by the hint can be observed.
    m_form->setPanelText(Panel::Zeit, QStringLiteral("7 Min"));

    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->menuBar()->setActiveAction(menuAction);
    QTRY_VERIFY(menuAction->menu()->isVisible());
    menuAction->menu()->setActiveAction(entry);
    QTRY_COMPARE(panel(Panel::Nachricht)->text(), hint);
    // Without a running examination panel Zeit is cleared by every hint.
    QCOMPARE(panel(Panel::Zeit)->text(), QStringLiteral(" "));
    // Closes the popup so it does not stay open into the next row.
    menuAction->menu()->hide();
}

// left is the button's x at a window width of 785. Buttons within a group are 40 px apart and
// groups 52 px apart, e.g. 82 to 134 and 254 to 306. Exit sits at 721, which is 785 less 64.
// picture is the icon file that, when it exists under pics, must give a non-null icon.
void TstMainWindow::toolButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("picture");

    QTest::newRow("zurück") << "zurueckSpeedButton" << 2 << " zurück"
                            << "tb_zurueck.png";
    QTest::newRow("reload") << "ReloadSpeedButton" << 42 << " Seite aktualisieren"
                            << "tb_reload.png";
    QTest::newRow("vor") << "vorSpeedButton" << 82 << " vorwärts"
                         << "tb_vor.png";
    QTest::newRow("Hilfe") << "HilfeSpeedButton" << 134 << " Die Vexa Hilfe"
                           << "tb_hilfe.png";
    QTest::newRow("Drucken") << "DruckenSpeedButton" << 174 << " Drucken der Seite"
                             << "tb_drucken.png";
    QTest::newRow("Log") << "LogSpeedButton" << 214 << " Prüfungslog"
                         << "tb_log.png";
    QTest::newRow("Peditor") << "PeditorSpeedButton" << 254 << " Prüfungseditor"
                             << "tb_peditor.png";
    QTest::newRow("Home") << "HomeSpeedButton" << 306 << " zur Startseite"
                          << "tb_home.png";
    QTest::newRow("Einstellungen") << "EinstellungenSpeedButton" << 346 << " Einstellungen"
                                   << "tb_einstellungen.png";
    // Drawn by the window: the icon is checked against the pics folder itself.
    QTest::newRow("Lernstand") << "LernstandSpeedButton" << 398 << " Lernstand"
                               << "";
    QTest::newRow("Exit") << "ExitSpeedButton" << 721 << " Programmende"
                          << "tb_exit.png";
}

void TstMainWindow::toolButtons()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(QString, hint);
    QFETCH(QString, picture);

    // All x values in the data assume this width, and the exit button's position depends on the
    // width.
    m_form->resize(785, m_form->height());
    auto *button = m_form->findChild<QToolButton *>(name);
    QVERIFY(button);
    // QTRY is needed because the buttons are placed only once the resize has been processed.
    QTRY_COMPARE(button->x(), left);
    QCOMPARE(button->size(), QSize(36, 36));
    QVERIFY(button->autoRaise());
    QCOMPARE(button->toolTip(), hint);
    QCOMPARE(button->statusTip(), hint);
    // The icon is checked only when the picture file exists in the program folder actually in use.
    if (QFileInfo::exists(programDir() + QStringLiteral("/pics/") + picture))
        QVERIFY(!button->icon().isNull());
    // All buttons sit at the top of the 40 pixel tool bar panel.
    QCOMPARE(button->parentWidget()->height(), 40);
    QVERIFY(button->geometry().bottom() < 40);
}

// Moves the mouse over two buttons. The first hint appears in panel Nachricht. The second shows
// that while the exam timer runs, a hint leaves panel Zeit alone, unlike the case in
// hoveringMenuEntryShowsHint.
void TstMainWindow::hoveringToolButtonShowsHint()
{
    auto *home = m_form->findChild<QToolButton *>(QStringLiteral("HomeSpeedButton"));
    auto *log = m_form->findChild<QToolButton *>(QStringLiteral("LogSpeedButton"));
    QVERIFY(home && log);

    QTest::mouseMove(home);
    QTRY_COMPARE(panel(Panel::Nachricht)->text(), QStringLiteral(" zur Startseite"));

    // A running examination keeps its minutes in panel Zeit.
    m_form->setExamTimerRunning(true);
    m_form->setPanelText(Panel::Zeit, QStringLiteral("12 Min"));
    QTest::mouseMove(log);
    QTRY_COMPARE(panel(Panel::Nachricht)->text(), QStringLiteral(" Prüfungslog"));
    QCOMPARE(panel(Panel::Zeit)->text(), QStringLiteral("12 Min"));
    // Stops the exam timer again, so it is not left running when the window is destroyed.
    m_form->setExamTimerRunning(false);
}

// The exit button keeps 64 px from the window's right edge at every width. For example, 1100 gives
// x = 1036, 900 gives 836 and the minimum width of 767 gives 703.
void TstMainWindow::exitButtonStaysAtRightEdge()
{
    auto *exit = m_form->findChild<QToolButton *>(QStringLiteral("ExitSpeedButton"));
    QVERIFY(exit);
    m_form->resize(785, 600);
    QTRY_COMPARE(exit->x(), 721);
    for (int width : {1100, 900, 767}) {
        m_form->resize(width, 600);
        // Waits for the new width to take effect before reading the button's position.
        QTRY_COMPARE(m_form->width(), width);
        QTRY_COMPARE(exit->x(), width - 64);
    }
}

// A resize below the minimum size is clamped to 767 by 540, so the window never gets smaller than
// that.
void TstMainWindow::minimumSize()
{
    QCOMPARE(m_form->minimumSize(), QSize(767, 540));
    m_form->resize(300, 200);
    QTRY_VERIFY(m_form->width() >= 767 && m_form->height() >= 540);
}

// The status row gives about 70% of the width to the message panel, 10% to the time panel and 20%
// to the progress bar, each allowed 6 px of slack for borders and spacing. At 800 that is roughly
// 560, 80 and 160; at 1200 it is 840, 120 and 240.
void TstMainWindow::statusPanelsFollowWidth()
{
    QWidget *balken = m_form->findChild<QWidget *>(QStringLiteral("Balken"));
    QVERIFY(balken);
    QCOMPARE(panel(Panel::Nachricht)->parentWidget()->height(), 22);
    QVERIFY(panel(Panel::Nachricht)->alignment() & Qt::AlignLeft);
    QVERIFY(panel(Panel::Zeit)->alignment() & Qt::AlignHCenter);
    for (int width : {800, 1200}) {
        m_form->resize(width, 600);
        QTRY_COMPARE(m_form->width(), width);
        // QTRY on the first panel only: once it has settled after the resize, the other two are
        // read directly.
        QTRY_VERIFY(qAbs(panel(Panel::Nachricht)->width() - width * 7 / 10) <= 6);
        QVERIFY(qAbs(panel(Panel::Zeit)->width() - width / 10) <= 6);
        QVERIFY(qAbs(balken->width() - width * 2 / 10) <= 6);
    }
}

// F1 must change both the page and the caption, which follows the help page's title and therefore
// differs from the start page's title.
void TstMainWindow::helpKeyShowsHelpPage()
{
    const QString startTitle = m_form->windowTitle();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_F1);
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("/html/VexaHilfe.html")));
    QTRY_VERIFY(!m_form->viewer()->isLoading());
    QTRY_COMPARE(m_form->windowTitle(), m_form->viewer()->documentTitle());
    QVERIFY(m_form->windowTitle() != startTitle);
    QVERIFY(m_warnings.isEmpty());
}

// History indexes count from the newest page. With start and help pages in history, going back
// gives index 1 and going forward again gives 0.
void TstMainWindow::backAndForward()
{
    auto *back = m_form->findChild<QToolButton *>(QStringLiteral("zurueckSpeedButton"));
    auto *forward = m_form->findChild<QToolButton *>(QStringLiteral("vorSpeedButton"));
    QVERIFY(back && forward);
    // Loads the help page without a key press, so the history holds the start page followed by the
    // help page.
    m_form->HilfeSpeedButtonClick();
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("VexaHilfe.html")));
    QTRY_VERIFY(!m_form->viewer()->isLoading());

    back->click();
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("index.html")));
    QCOMPARE(m_form->viewer()->historyIndex(), 1);
    // Waits for the back load to finish before going forward.
    QTRY_VERIFY(!m_form->viewer()->isLoading());

    forward->click();
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("VexaHilfe.html")));
    QCOMPARE(m_form->viewer()->historyIndex(), 0);
}

// Normal and Info come from the application palette, so these rows hold on any theme. Only the
// time-up colour is a fixed RGB value.
void TstMainWindow::panelColours_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("normal") << int(PanelColour::Normal)
                            << QApplication::palette().color(QPalette::Button);
    QTest::newRow("info") << int(PanelColour::Info)
                          << QApplication::palette().color(QPalette::ToolTipBase);
    QTest::newRow("time up") << int(PanelColour::TimeUp) << QColor(0xF0, 0xCA, 0xA6);
}

// Both status panels must take the colour in their Window role and fill their background. Without
// autoFillBackground, a QLabel does not paint that role.
void TstMainWindow::panelColours()
{
    QFETCH(int, colour);
    QFETCH(QColor, expected);
    for (Panel p : {Panel::Nachricht, Panel::Zeit}) {
        m_form->setPanelColour(p, PanelColour(colour));
        QCOMPARE(panel(p)->palette().color(QPalette::Window), expected);
        QVERIFY(panel(p)->autoFillBackground());
    }
}

// Msg shows its text with a leading space, tints panel Nachricht light yellow and starts the 3 s
// timer. A message sent while the timer runs only replaces the text. The timeout restores the
// button colour but keeps the text.
void TstMainWindow::msgTintsUntilTimerEnds()
{
    QTimer *timer = m_form->msgTimer();
    m_form->Msg(QStringLiteral("eins"));
    QCOMPARE(panel(Panel::Nachricht)->text(), QStringLiteral(" eins"));
    QCOMPARE(panel(Panel::Nachricht)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xE0));
    QVERIFY(timer->isActive());

    // A second message inside the three seconds keeps the running interval.
    QTRY_VERIFY(timer->remainingTime() < 2990);
    m_form->Msg(QStringLiteral("zwei"));
    QCOMPARE(panel(Panel::Nachricht)->text(), QStringLiteral(" zwei"));
    QVERIFY(timer->isActive());
    QVERIFY(timer->remainingTime() < 2995);

    // Fires timeout directly instead of waiting three seconds. The panel goes back to the button
    // colour, the text stays and the timer is stopped.
    QMetaObject::invokeMethod(timer, "timeout");
    QCOMPARE(panel(Panel::Nachricht)->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(panel(Panel::Nachricht)->text(), QStringLiteral(" zwei"));
    QVERIFY(!timer->isActive());

    // The next message starts a new tint.
    m_form->Msg(QStringLiteral("drei"));
    QVERIFY(timer->isActive());
    QCOMPARE(panel(Panel::Nachricht)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xE0));
}

// Sets the sheet to 44 of 60 minutes and forces one tick. Panel Zeit then reads 45 Min in the info
// colour, which shows the tick reached the core's minute count and came back to the panel.
void TstMainWindow::examTimerTickReachesCore()
{
    m_form->core().bogen().ZeitlimitMinuten = 60;
    m_form->core().bogen().Minuten = 44;
    m_form->setExamTimerRunning(true);
    QVERIFY(m_form->examTimer()->isActive());
    QMetaObject::invokeMethod(m_form->examTimer(), "timeout");
    QCOMPARE(panel(Panel::Zeit)->text(), QStringLiteral("45 Min"));
    QCOMPARE(panel(Panel::Zeit)->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::ToolTipBase));
    m_form->setExamTimerRunning(false);
    QVERIFY(!m_form->examTimer()->isActive());
}

// Without a settings file, the outer window is 785 wide and the screen height less 50 tall,
// centred horizontally and 5 px from the top. On a 1920 by 1080 screen, that gives a frame of 785
// by 1030 at (567, 5). qAbs keeps the values non-negative on screens smaller than the defaults.
void TstMainWindow::firstStartUsesScreenDefaults()
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The defaults are the outer size, frame included.
    const QSize expected(785, qAbs(screen.height() - 50));
    QTRY_COMPARE(m_form->frameGeometry().size(), expected);
    QVERIFY(m_form->size() != expected); // this platform draws a frame
    QCOMPARE(m_form->pos(), QPoint(qAbs((screen.width() - 785) / 2), 5));
}

// Places the window inside the screen, closes it, then reads the settings file. [Position] must
// hold the outer geometry, the other windows' keys appear in a fixed order, and destroying the
// closed window changes nothing. A new window over the same folder must restore the same inner
// size and position.
void TstMainWindow::geometryWrittenAtCloseAndReadAtNextStart()
{
    // A window that fits the screen (a restored one is fitted into it).
    const QSize size(770, 545);
    m_form->move(13, 24);
    m_form->resize(size);
    QTRY_COMPARE(m_form->size(), size);
    QTRY_COMPARE(m_form->pos(), QPoint(13, 24));
    QVERIFY(
        QGuiApplication::primaryScreen()->availableGeometry().contains(m_form->frameGeometry()));
    // Closing writes the settings file. The file is read while the closed window still exists, so
    // its frame size can be measured.
    QVERIFY(m_form->close());

    const QString ini = m_data->path() + QStringLiteral("/Vexa.ini");
    const QStringList lines = iniLines(ini);
    // iniLines yields whole lines, so the section header is found by exact match.
    const int section = lines.indexOf(QStringLiteral("[Position]"));
    QVERIFY2(section >= 0, qPrintable(lines.join(u'|')));
    // Position and size of the outer window, as the frame was drawn.
    const QSize frame = m_form->frameGeometry().size() - m_form->size();
    QVERIFY(!frame.isEmpty());
    // For example, a 770 by 545 window with a frame 20 wide and 30 high would be written as
    // Width=790 and Height=575.
    const QSize outer = size + frame;
    // The question window writes its keys first, as it goes first.
    const int top = lines.indexOf(QStringLiteral("Top=24"));
    // The Top line must come after the section header, because another window writes its position
    // keys earlier in the file.
    QVERIFY2(top > section, qPrintable(lines.join(u'|')));
    QCOMPARE(lines.mid(top, 4),
             (QStringList{"Top=24", "Left=13", QStringLiteral("Width=%1").arg(outer.width()),
                          QStringLiteral("Height=%1").arg(outer.height())}));
    QVERIFY(lines.contains(QStringLiteral("[Verzeichnis]")));
    // The question window, never shown, keeps its default size.
    QVERIFY(lines.contains(QStringLiteral("FragenWidth=540")));
    QVERIFY(lines.contains(QStringLiteral("FragenHeight=400")));
    // The exam editor goes before the question window and writes its keys first.
    const auto keyLine = [&lines](const char *key) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines.at(i).startsWith(QLatin1String(key)))
                return i;
        return qsizetype(-1);
    };
    QVERIFY(keyLine("PEditorTop=") >= 0);
    QVERIFY(keyLine("PEditorTop=") < keyLine("FragenTop="));
    QVERIFY(lines.contains(QStringLiteral("PEditorWidth=520")));
    m_form.reset();
    // Written once: destroying the closed window leaves the file as it was.
    QCOMPARE(iniLines(ini), lines);

    // A new window over the same data folder reads the keys written at the close above.
    m_form = createForm(m_data->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QTRY_COMPARE(m_form->size(), size);
    QCOMPARE(m_form->frameGeometry().size(), outer);
    QCOMPARE(m_form->pos(), QPoint(13, 24));
    QVERIFY(m_warnings.isEmpty());
}

// Writes position keys that put the window above the screen's top, beyond its right edge and at
// twice the available size. The restored frame must then be exactly the available area, with panel
// Zeit fully visible.
void TstMainWindow::restoredGeometryFitsTheScreen()
{
    // Keys written at a smaller scale: twice the screen, beyond its right edge.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTemporaryDir data;
    AppPaths::createDataFolders(data.path());
    QFile ini(data.path() + QStringLiteral("/Vexa.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // CRLF line ends, like the file the program writes and iniLines reads.
    ini.write(QStringLiteral("[Position]\r\nTop=-40\r\nLeft=%1\r\nWidth=%2\r\nHeight=%3\r\n")
                  .arg(available.right() + 100)
                  .arg(available.width() * 2)
                  .arg(available.height() * 2)
                  .toLatin1());
    ini.close();

    auto form = createForm(data.path());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_COMPARE(form->frameGeometry(), available);
    // The status bar with the examination time is on the screen.
    const QLabel *zeit = form->panelLabel(Panel::Zeit);
    QVERIFY(available.contains(QRect(zeit->mapToGlobal(QPoint(0, 0)), zeit->size())));
    QVERIFY(m_warnings.isEmpty());
}

// Two ways to make the data folder unwritable: a read-only folder, or a path below a plain file,
// so the folder cannot be created at all.
void TstMainWindow::unwritableSettingsAreReported_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::newRow("read-only folder") << true;
    QTest::newRow("folder below a plain file") << false;
}

// In both rows, closing the window must raise exactly one message, naming the settings file path.
void TstMainWindow::unwritableSettingsAreReported()
{
    QFETCH(bool, readOnlyFolder);

    QTemporaryDir base;
    QString dataDir;
    if (readOnlyFolder) {
        dataDir = base.path() + QStringLiteral("/Vexa");
        AppPaths::createDataFolders(dataDir);
        // The owner can list and enter the folder but not create or change files in it.
        QVERIFY(QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::ExeOwner));
    } else {
        QFile plain(base.path() + QStringLiteral("/plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A path below a regular file: no folder can ever exist there.
        dataDir = plain.fileName() + QStringLiteral("/Vexa");
    }

    auto form = createForm(dataDir);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Drops any messages raised while starting, so only those from closing are compared.
    m_warnings.clear();
    {
        // Root, as CI runs, would write into the read-only folder.
        std::optional<OtherUser> user;
        // The OtherUser object is built only in the read-only row, with both folders, and ends
        // together with the inner block, right after the close.
        if (readOnlyFolder)
            user.emplace(QStringList{base.path(), dataDir});
        QVERIFY(!user || user->isValid());
        QVERIFY(form->close());
    }
    form.reset();
    if (readOnlyFolder)
        QFile::setPermissions(dataDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // One box: the first refused write abandons the rest of the shutdown writes.
    QCOMPARE(m_warnings,
             QStringList{"nach " + dataDir + "/Vexa.ini kann nicht geschrieben werden"});
}

// An empty menuPath means the row clicks the named tool button instead. Every row expects a page
// in the data folder's html directory.
void TstMainWindow::logAndStatisticsCommands_data()
{
    QTest::addColumn<QStringList>("menuPath"); // empty: the tool bar button
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("page");
    const QString pruef = QStringLiteral("&Prüfungen");
    QTest::newRow("tool bar") << QStringList() << "LogSpeedButton"
                              << "LetztesLog.html";
    QTest::newRow("menu log") << QStringList{pruef, " Prüfungs&log"} << QString()
                              << "LetztesLog.html";
    QTest::newRow("class A") << QStringList{pruef, " Klasse &A", " &Statistik"} << QString()
                             << "statistikA.html";
    QTest::newRow("class E") << QStringList{pruef, " Klasse &E", " &Statistik"} << QString()
                             << "statistikE.html";
    QTest::newRow("tool bar Lernstand") << QStringList() << "LernstandSpeedButton"
                                        << "Lernstand.html";
    QTest::newRow("menu Lernstand")
        << QStringList{"&Datei", " &Lernstand"} << QString() << "Lernstand.html";
}

void TstMainWindow::logAndStatisticsCommands()
{
    QFETCH(QStringList, menuPath);
    QFETCH(QString, button);
    QFETCH(QString, page);
    if (menuPath.isEmpty()) {
        auto *toolButton = m_form->findChild<QToolButton *>(button);
        QVERIFY(toolButton);
        toolButton->click();
    } else {
        QAction *entry = findEntry(m_form->menuBar(), menuPath);
        QVERIFY(entry);
        entry->trigger();
    }
    // Compares the full path, so a page with the right name opened from the program folder fails.
    QTRY_COMPARE(m_form->viewer()->currentFile(), m_data->path() + QStringLiteral("/html/") + page);
    QVERIFY(m_warnings.isEmpty());
}

// @P and @D are replaced before comparing. With the demo catalogue, the overview pages come from
// the program folder. With the rules archive copied in, the pages are in the data folder, and
// class N, missing from the demo catalogue, has a page as well.
void TstMainWindow::classOverviewCommands_data()
{
    QTest::addColumn<QString>("archive"); // empty: the installed demo catalogue
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("page"); // @P program folder, @D data folder

    const QString rules = QStringLiteral(VEXA_TEST_DATA "/sheets/rules2024.qst");
    QTest::newRow("A, demo catalogue") << QString() << " Klasse &A"
                                       << "@P/html/klassea.html";
    QTest::newRow("E, demo catalogue") << QString() << " Klasse &E"
                                       << "@P/html/klassee.html";
    QTest::newRow("A, rules of 2024") << rules << " Klasse &A"
                                      << "@D/html/klassea.html";
    QTest::newRow("E, rules of 2024") << rules << " Klasse &E"
                                      << "@D/html/klassee.html";
    QTest::newRow("N, rules of 2024") << rules << " Klasse &N"
                                      << "@D/html/klassen.html";
}

void TstMainWindow::classOverviewCommands()
{
    QFETCH(QString, archive);
    QFETCH(QString, menu);
    QFETCH(QString, page);
    if (!archive.isEmpty()) {
        // The old window is destroyed first, so the copied archive is read when the next window is
        // built.
        m_form.reset();
        const QString target = m_data->path() + QStringLiteral("/Fragen/ZIROdazud.qst");
        // QFile::copy does not overwrite an existing target, so any file under that name is
        // removed first.
        QFile::remove(target);
        QVERIFY(QFile::copy(archive, target));
        m_form = createForm(m_data->path());
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    page.replace(QStringLiteral("@P"), programDir()).replace(QStringLiteral("@D"), m_data->path());
    QAction *entry = findEntry(m_form->menuBar(), {"&Prüfungen", menu, " Prüfungs&übersicht"});
    QVERIFY(entry);
    entry->trigger();
    // Compared in lower case, so the check does not depend on the case of the file names.
    QTRY_COMPARE(m_form->viewer()->currentFile().toLower(), page.toLower());
    QVERIFY(m_warnings.isEmpty());
}

// Ctrl+E opens the settings window. Ctrl+B there selects the fourth choice, checking its radio
// button and menu entry together, and sets the core flags at once. The settings file changes only
// when the main window is activated again.
void TstMainWindow::settingsWindowChoosesTheNextSheet()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(m_form.get(), Qt::Key_E, Qt::ControlModifier);
    TEinstellungenForm *settings = m_form->einstellungenForm();
    QTRY_VERIFY(settings->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(settings));
    // The first activation takes the flags of the file: plain selection.
    QVERIFY(settings->radio(0)->isChecked());
    QTest::keyClick(settings, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(settings->radio(3)->isChecked());
    QVERIFY(settings->menuEntry(3)->isChecked());
    QVERIFY(!settings->menuEntry(0)->isChecked());
    QVERIFY(m_form->core().flags().FVBNetzA);
    QVERIFY(!m_form->core().flags().Default);
    const QString ini = m_data->path() + QStringLiteral("/Vexa.ini");
    // Before the main window is active again, the new flag is not yet in the file.
    QVERIFY(!iniLines(ini).contains(QStringLiteral("FVBNetzA=1")));

    // Leaving the window writes the flags.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_VERIFY(iniLines(ini).contains(QStringLiteral("FVBNetzA=1")));
    QVERIFY(iniLines(ini).contains(QStringLiteral("Default=0")));
    // F2 then makes a sheet under the newly chosen setting.
    QTest::keyClick(m_form.get(), Qt::Key_F2);
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("LetztePruefung.html")));
    QVERIFY(m_warnings.isEmpty());

    // The learning tab shows the defaults; a change, too, reaches the file on leaving.
    m_form->MEinstellungenClick();
    QVERIFY(QTest::qWaitForWindowActive(settings));
    auto *tabs = qobject_cast<QTabWidget *>(settings->centralWidget());
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("&Lernen"));
    QCOMPARE(tabs->widget(1), settings->lernFragenBox()->parentWidget());
    // The window grows on the learning tab, so its group shows without scrolling.
    const QSize before = settings->size();
    tabs->setCurrentIndex(1);
    auto *scroll = tabs->widget(1)->findChild<QScrollArea *>();
    QVERIFY(scroll && scroll->widget());
    // QTRY is needed because the window grows only after the tab change has been processed and
    // laid out.
    QTRY_VERIFY(scroll->viewport()->height() >= scroll->widget()->sizeHint().height());
    QVERIFY(scroll->viewport()->width() >= scroll->widget()->sizeHint().width());
    QVERIFY(settings->width() >= before.width() && settings->height() > before.height());
    QVERIFY(settings->pruefungenZaehlenBox()->isChecked());
    // The learning tab starts with 10 questions out of an allowed maximum of 50, and with
    // examinations counted.
    QCOMPARE(settings->lernFragenBox()->value(), 10);
    QCOMPARE(settings->lernFragenBox()->maximum(), 50);
    settings->lernFragenBox()->setValue(20);
    settings->pruefungenZaehlenBox()->click();
    // As with the flags, the changed values reach the file only once the main window is active
    // again.
    QVERIFY(!iniLines(ini).contains(QStringLiteral("Fragen=20")));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTRY_VERIFY(iniLines(ini).contains(QStringLiteral("Fragen=20")));
    QVERIFY(iniLines(ini).contains(QStringLiteral("PruefungenZaehlen=0")));
    QCOMPARE(m_form->core().settings().lernFragenCount(), 20);

    // F12 in the settings window only hides it.
    m_form->MEinstellungenClick();
    QVERIFY(QTest::qWaitForWindowActive(settings));
    // F12 is pressed on the settings window itself. It hides that window but leaves the main
    // window open.
    QTest::keyClick(settings, Qt::Key_F12);
    QTRY_VERIFY(!settings->isVisible());
    QVERIFY(m_form->isVisible());
}

void TstMainWindow::settingsWindowKeepsTheExamStanding()
{
    // The clock always returns one fixed moment, so "today" is a known day and the chosen dates
    // are either past or future relative to it.
    const Clock clock = [] { return QDateTime(QDate(2026, 3, 14), QTime(9, 30)); };
    const auto openSettings = [this] {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
        m_form->MEinstellungenClick();
        QVERIFY(QTest::qWaitForWindowActive(m_form->einstellungenForm()));
    };
    const auto leaveSettings = [this] {
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    };
    // The window is rebuilt with the fixed clock before the settings window is opened.
    m_form.reset();
    m_form = createForm(m_data->path(), clock);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    openSettings();
    TEinstellungenForm *settings = m_form->einstellungenForm();
    const QString ini = m_data->path() + QStringLiteral("/Vexa.ini");

    // Nothing held yet; the demo catalogue has no class N part.
    QCOMPARE(settings->lizenzBox()->currentText(), QStringLiteral("keine"));
    QCOMPARE(settings->lizenzBox()->count(), 3);
    QVERIFY(settings->partBox(QStringLiteral("TE")));
    QVERIFY(!settings->partBox(QStringLiteral("TN")));
    QCOMPARE(settings->partBox(QStringLiteral("BE"))->text(),
             QStringLiteral("Betriebliche Kenntnisse"));
    QVERIFY(!settings->partBox(QStringLiteral("BE"))->isChecked());
    QVERIFY(!settings->partDay(QStringLiteral("BE"))->isEnabled());
    QCOMPARE(settings->partDay(QStringLiteral("BE"))->displayFormat(),
             QStringLiteral("dd.MM.yyyy"));
    QVERIFY(!settings->terminBox()->isChecked());
    QVERIFY(!settings->terminDay()->isEnabled());

    // An examination day gone by is refused on leaving: a message, nothing saved.
    settings->lizenzBox()->setCurrentIndex(1);
    settings->partBox(QStringLiteral("BE"))->click();
    QVERIFY(settings->partDay(QStringLiteral("BE"))->isEnabled());
    // A day well before the clock's day, for a passed part.
    settings->partDay(QStringLiteral("BE"))->setDate(QDate(2025, 11, 2));
    settings->terminBox()->click();
    QVERIFY(settings->terminDay()->isEnabled());
    // One day before the clock's day, so the examination day has already passed.
    settings->terminDay()->setDate(QDate(2026, 3, 13));
    leaveSettings();
    QTRY_COMPARE(m_warnings,
                 QStringList{QStringLiteral(
                     "Der Prüfungstermin 13.03.2026 ist schon vorbei. Bitte geben Sie einen Tag "
                     "ab heute an oder nehmen Sie den Haken bei „Prüfungstermin“ weg.")});
    // None of the three keys may be in the file after the refusal.
    for (const QString &line : iniLines(ini))
        QVERIFY2(!line.startsWith(QStringLiteral("Lizenz=")) &&
                     !line.startsWith(QStringLiteral("BestandeneTeile=")) &&
                     !line.startsWith(QStringLiteral("Pruefungstermin=")),
                 qPrintable(line));
    m_warnings.clear();

    // The input waits to be corrected; then leaving saves it.
    openSettings();
    // The refused input is still in the window when it reopens, so only the date needs correcting.
    QCOMPARE(settings->lizenzBox()->currentText(), QStringLiteral("Klasse N"));
    QCOMPARE(settings->terminDay()->date(), QDate(2026, 3, 13));
    settings->terminDay()->setDate(QDate(2026, 6, 20));
    leaveSettings();
    QTRY_VERIFY(iniLines(ini).contains(QStringLiteral("Pruefungstermin=2026-06-20")));
    QVERIFY(iniLines(ini).contains(QStringLiteral("Lizenz=N")));
    // Passed parts are stored as part code, colon and ISO date.
    QVERIFY(iniLines(ini).contains(QStringLiteral("BestandeneTeile=BE:2025-11-02")));
    QVERIFY(m_warnings.isEmpty());

    // The next run shows what the file holds.
    m_form.reset();
    m_form = createForm(m_data->path(), clock);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The settings window belongs to the new window, so the pointer is taken again below.
    openSettings();
    settings = m_form->einstellungenForm();
    QCOMPARE(settings->lizenzBox()->currentText(), QStringLiteral("Klasse N"));
    QVERIFY(settings->partBox(QStringLiteral("BE"))->isChecked());
    QVERIFY(settings->partDay(QStringLiteral("BE"))->isEnabled());
    QCOMPARE(settings->partDay(QStringLiteral("BE"))->date(), QDate(2025, 11, 2));
    QVERIFY(!settings->partBox(QStringLiteral("TE"))->isChecked());
    QVERIFY(settings->terminBox()->isChecked());
    QCOMPARE(settings->terminDay()->date(), QDate(2026, 6, 20));
    QVERIFY(m_warnings.isEmpty());
}

// One file-dialog hook answers both dialogs with the same ZIP path and records each call's kind,
// title and the last part of its folder argument. The log written beforehand must be back with the
// same bytes after the restore.
void TstMainWindow::learnerDataBackupAndRestoreThroughTheMenu()
{
    QTemporaryDir elsewhere;
    const QString zip = elsewhere.filePath(QStringLiteral("Sicherung.zip"));
    QStringList dialogs;
    FileDialog::setHook(
        [&](FileDialog::Kind kind, const QString &title, const QString &folder, const QString &) {
            // For saving, the folder argument ends in a suggested file name carrying today's date.
            // For reading, it is the home folder.
            dialogs << QString::number(kind) + u'|' + title + u'|' + QFileInfo(folder).fileName();
            return zip;
        });
    writeBytes(m_data->path() + QStringLiteral("/Vexa.log"), "log\r\n");
    findEntry(m_form->menuBar(), {"&Datei", "Lernstand &sichern..."})->trigger();
    findEntry(m_form->menuBar(), {"&Datei", "Lernstand &einlesen..."})->trigger();
    // Reinstalls the cancelling default before any assertion can return early.
    FileDialog::setHook([](FileDialog::Kind, const QString &, const QString &, const QString &) {
        return QString();
    });

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(dialogs, QStringList({"1|Lernstand sichern|Vexa-Lernstand-" + today + ".zip",
                                   "0|Lernstand einlesen|" + QDir::home().dirName()}));
    QCOMPARE(m_warnings.size(), 3); // saved, the question, restored
    QVERIFY2(m_warnings.at(0).startsWith("Der Lernstand ist in"), qPrintable(m_warnings.at(0)));
    QVERIFY2(m_warnings.at(1).endsWith("Den Lernstand jetzt einlesen?"),
             qPrintable(m_warnings.at(1)));
    QVERIFY2(m_warnings.at(2).contains("ist eingelesen"), qPrintable(m_warnings.at(2)));
    QCOMPARE(readBytes(m_data->path() + QStringLiteral("/Vexa.log")), QByteArray("log\r\n"));
}

// The about box is modal, so trigger() and the hot-spot signal block until it closes. A 20 ms
// timer polls for the active modal widget, records its title, version text and list count, and
// closes it with its exit button. The menu entry and the "Infobox" hot spot must produce identical
// records.
void TstMainWindow::aboutWindowFromMenuAndLink()
{
    QStringList seen;
    // The window is modal: look at it once it is up, then close it.
    QTimer watcher;
    watcher.setInterval(20);
    connect(&watcher, &QTimer::timeout, this, [&seen] {
        auto *box = qobject_cast<TVexaAboutBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen << box->windowTitle() + QStringLiteral(" | ") + box->versionLabel()->text() +
                    QStringLiteral(" | ") + QString::number(box->versionsList()->count());
        box->findChild<QToolButton *>(QStringLiteral("ExitSpeedButton"))->click();
    });
    watcher.start();
    QAction *entry = findEntry(m_form->menuBar(), {"&Hilfe", " über &Vexa"});
    QVERIFY(entry);
    entry->trigger();
    bool handled = false;
    // handled must come back true, showing that the window took the hot spot.
    emit m_form->viewer()->hotSpotClick(QStringLiteral("Infobox"), &handled);
    QVERIFY(handled);
    watcher.stop();

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.at(0), seen.at(1));
    QVERIFY2(seen.at(0).startsWith(QStringLiteral("Info | Version ")), qPrintable(seen.at(0)));
    // The demo catalogue names its versions.
    QVERIFY(!seen.at(0).endsWith(QLatin1String("| 0")));
    QVERIFY(m_warnings.isEmpty());
}

void TstMainWindow::startPageLinkDownloadsTheCatalogue()
{
    HttpTestServer server;
    QTemporaryDir work;
    const QByteArray archive = publishedCatalogue(work.path());
    // The server answers the path with the archive built from the fixtures.
    server.serve("/katalog.zip", HttpTestServer::ok(archive));
    // Points the catalogue address setting at the local server, so the download never leaves the
    // machine.
    QVERIFY(
        m_form->core().settings().setValue(Keys::catalogueAddress(), server.url("/katalog.zip")));

    // The start page's link, as the viewer hands it over: beside the page.
    bool handled = false;
    emit m_form->viewer()->hotSpotClick(
        QUrl::fromLocalFile(programDir() + QStringLiteral("/html/Fragenkatalog-herunterladen"))
            .toString(),
        &handled);
    QVERIFY(handled);
    // The generous timeout covers the asynchronous download and import. The last message must be
    // the import summary.
    QTRY_VERIFY_WITH_TIMEOUT(!m_warnings.isEmpty() && m_warnings.last().contains("ist eingelesen"),
                             60000);
    QVERIFY2(m_warnings.first().contains(server.url("/katalog.zip")),
             qPrintable(m_warnings.first()));
    QCOMPARE(m_warnings.size(), 2); // the question before, the summary after
    // The stored file must hold exactly the bytes served.
    QCOMPARE(readBytes(m_data->path() + QStringLiteral("/Fragenkatalog.zip")), archive);
    // The download dialog must be gone once the import has finished.
    QTRY_VERIFY(!m_form->findChild<DownloadDialog *>());
    // The imported catalogue's own training page follows the summary.
    QTRY_VERIFY(m_form->viewer()->currentFile().startsWith(
        m_data->path() + QStringLiteral("/html/trainingA.html"), Qt::CaseInsensitive));
}

void TstMainWindow::downloadWindowCancels()
{
    HttpTestServer server;
    // Serves 200000 bytes of filler but sends only 2000 and holds the connection, so progress
    // stops partway and only cancelling ends the download.
    HttpTestServer::Answer slow = HttpTestServer::ok(QByteArray(200000, 'x'));
    slow.sent = 2000;
    slow.hold = true;
    server.serve("/katalog.zip", slow);
    QVERIFY(
        m_form->core().settings().setValue(Keys::catalogueAddress(), server.url("/katalog.zip")));
    QAction *entry = findEntry(m_form->menuBar(), {"&Datei", "Fragenkatalog &herunterladen..."});
    QVERIFY(entry);
    entry->trigger();
    DownloadDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = m_form->findChild<DownloadDialog *>()) && dialog->isVisible());
    // The label uses German thousands separators: 2000 is shown as 2.000.
    QTRY_COMPARE(dialog->statusLabel()->text(),
                 QStringLiteral("2.000 Bytes von 200.000 Bytes empfangen"));
    dialog->cancelButton()->click();
    // Told at once; a hint of the mouse may take the panel afterwards.
    QVERIFY(panel(Panel::Nachricht)->text().contains("abgebrochen"));
    QTRY_VERIFY(!m_form->findChild<DownloadDialog *>());
    // Only the question before the download was raised; cancelling adds no message box.
    QCOMPARE(m_warnings.size(), 1); // the question only
    // No partial archive may be left in the data folder.
    QVERIFY(!QFileInfo::exists(m_data->path() + QStringLiteral("/Fragenkatalog.zip")));
}

void TstMainWindow::printsCurrentPageToPrinter()
{
    const QString pdf = m_data->path() + QStringLiteral("/seite.pdf");
    // Redirects the window's printer to a PDF file, so printing can be checked without a real
    // printer, while the default hook accepts the print dialog.
    m_form->printer()->setOutputFormat(QPrinter::PdfFormat);
    m_form->printer()->setOutputFileName(pdf);
    auto *button = m_form->findChild<QToolButton *>(QStringLiteral("DruckenSpeedButton"));
    QVERIFY(button);
    button->click();
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(m_warnings.isEmpty());
}

// Two failed first prints: PDF output with no file name, and a file below the plain file "datei",
// which can never be created. Each row names the one message expected.
void TstMainWindow::printingRecoversFromAFailedPrint_data()
{
    QTest::addColumn<QString>("firstFile"); // @D data folder; empty: no file chosen
    QTest::addColumn<QString>("warning");
    // What Qt offers without an installed printer.
    QTest::newRow("PDF output without a file")
        << QString()
        << "Es ist kein Drucker eingerichtet. Unter \"Datei\", \"Drucker einrichten\" lässt sich "
           "ein Drucker oder eine PDF-Datei wählen. Die Seite wurde nicht gedruckt.";
    QTest::newRow("PDF file in a folder that cannot exist")
        << "@D/datei/seite.pdf"
        << "Die Seite konnte nicht gedruckt werden.";
}

void TstMainWindow::printingRecoversFromAFailedPrint()
{
    QFETCH(QString, firstFile);
    QFETCH(QString, warning);
    // Creates the plain file that makes the second row's target folder impossible.
    QFile plain(m_data->path() + QStringLiteral("/datei"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    firstFile.replace(QStringLiteral("@D"), m_data->path());
    m_form->printer()->setOutputFormat(QPrinter::PdfFormat);
    if (!firstFile.isEmpty())
        m_form->printer()->setOutputFileName(firstFile);
    QAction *print = findEntry(m_form->menuBar(), {"&Datei", " Aktuelle Seite &drucken"});
    QAction *setup = findEntry(m_form->menuBar(), {"&Datei", " D&rucker einrichten"});
    QVERIFY(print && setup);
    print->trigger();
    // Exactly one message, with the row's text.
    QTRY_COMPARE(m_warnings, QStringList{warning});
    // The choice stays for the next print.
    QCOMPARE(m_form->printer()->outputFileName(), firstFile);

    // The user picks a file in the printer setup and prints again.
    const QString pdf = m_data->path() + QStringLiteral("/seite.pdf");
    // Simulates the user choosing a PDF file in the printer setup dialog.
    PrinterDialogs::setHook([&pdf](QPrinter *printer) {
        printer->setOutputFileName(pdf);
        return true;
    });
    setup->trigger();
    // Reinstalls the accepting default hook right after the setup has run.
    PrinterDialogs::setHook([](QPrinter *) { return true; });
    QCOMPARE(m_form->printer()->outputFileName(), pdf);
    print->trigger();
    QTRY_VERIFY(QFileInfo(pdf).size() > 0);
    // The successful second print adds no message to the one from the failed print.
    QCOMPARE(m_warnings, QStringList{warning});
}

// The printer setup dialog must receive the window's own printer object, so a choice made there
// applies to later prints.
void TstMainWindow::printerSetupUsesWindowPrinter()
{
    QPrinter *seen = nullptr;
    PrinterDialogs::setHook([&seen](QPrinter *printer) {
        seen = printer;
        return true;
    });
    QAction *entry = findEntry(m_form->menuBar(), {"&Datei", " D&rucker einrichten"});
    QVERIFY(entry);
    entry->trigger();
    PrinterDialogs::setHook([](QPrinter *) { return true; });
    QCOMPARE(seen, m_form->printer());
}

void TstMainWindow::qtDialogsAreGerman_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "Abbrechen";
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << "Speichern";
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << "Schließen";
}

// Builds a bare button box with one standard button and expects its German text, which shows that
// Qt's own translations are loaded.
void TstMainWindow::qtDialogsAreGerman()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    // The buttons of Qt's own dialogs (printer setup, file dialogs) come from its theme.
    const auto standard = static_cast<QDialogButtonBox::StandardButton>(button);
    QDialogButtonBox box(standard);
    QCOMPARE(box.button(standard)->text(), text);
}

void TstMainWindow::missingDocumentGivesTwo()
{
    // Opening a file that does not exist must return 2.
    QCOMPARE(m_form->openDocument(m_data->path() + QStringLiteral("/fehlt.pdf")), 2);
}

void TstMainWindow::zoomIsKeptAcrossARestart()
{
    const QString ini = m_data->path() + QStringLiteral("/Vexa.ini");
    VexaHTMLViewer *viewer = m_form->viewer();
    VexaHTMLViewer *questions = m_form->fragenForm()->viewer();
    QCOMPARE(viewer->view()->zoomFactor(), 1.0);
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // Ctrl+Plus steps from 100 to 110%, sets both the main viewer and the question viewer, and
    // writes the value to the settings file at once.
    QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(viewer->zoomPercent(), 110);
    QCOMPARE(questions->zoomPercent(), 110);
    QCOMPARE(viewer->view()->zoomFactor(), 1.1);
    QVERIFY(iniLines(ini).contains(QStringLiteral("Zoom=110")));

    // Ctrl+wheel over the page steps the same factor; the engine does not zoom by itself.
    QWidget *surface = viewer->view()->focusProxy();
    QVERIFY(surface);
    const QPoint at(100, 100);
    // An angle delta of 240 is two wheel notches of 120, so two steps up: 110 becomes 125, then
    // 150. These are the same steps the keys take, as Ctrl+0 followed by two Ctrl+Plus gives 125
    // below.
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    QCOMPARE(viewer->zoomPercent(), 150);

    // Held at the limits.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(m_form.get(), Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(viewer->zoomPercent(), 50);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(viewer->zoomPercent(), 300);
    // Ctrl+0 resets the zoom to 100%.
    QTest::keyClick(m_form.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(viewer->zoomPercent(), 100);
    QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(m_form.get(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(iniLines(ini).contains(QStringLiteral("Zoom=125")));

    // A new start shows every page at the kept factor, also after loading another page.
    m_form.reset();
    m_form = createForm(m_data->path());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    QCOMPARE(m_form->viewer()->zoomPercent(), 125);
    QCOMPARE(m_form->fragenForm()->viewer()->zoomPercent(), 125);
    QTRY_VERIFY(!m_form->viewer()->isLoading());
    m_form->HilfeSpeedButtonClick();
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("VexaHilfe.html")) &&
                !m_form->viewer()->isLoading());
    // The kept factor also applies to a page loaded after the start page.
    QCOMPARE(m_form->viewer()->view()->zoomFactor(), 1.25);
    QVERIFY(m_warnings.isEmpty());
}

// Ctrl+F with an empty field shows the search page with its hint and focuses the field. Typing
// "ba10" and pressing Return rewrites the page with links to the hits, e.g. BA105. Marking that
// question in the question window writes the BE watch-list file.
void TstMainWindow::searchFieldAndWatchButton()
{
    auto *field = m_form->findChild<QLineEdit *>(QStringLiteral("SuchFeld"));
    QVERIFY(field);
    const QString page = m_form->core().paths().searchPage();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Nothing typed yet: the page says what to type, and the field takes it.
    QTest::keyClick(m_form.get(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(m_form->viewer()->currentFile().endsWith(QStringLiteral("Suche.html")) &&
                !m_form->viewer()->isLoading());
    // The generated search page is read as CRLF lines and joined, only to search its text.
    QVERIFY(iniLines(page).join(u'\n').contains(QLatin1String("mindestens zwei Zeichen")));
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("ba10"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY(iniLines(page).join(u'\n').contains(QLatin1String("href=\"BA105_BE.qmk\"")));

    // A hit of a part that is not loaded opens in the question window, which keeps it.
    m_form->showQuestion(QStringLiteral("BA105"));
    QTRY_VERIFY(m_form->fragenForm()->isVisible());
    m_form->fragenForm()->watchButton()->click();
    // The watch-list file holds a header line, two settings lines and the marked question number,
    // in this order.
    QCOMPARE(iniLines(m_form->core().paths().watchList(QStringLiteral("BE"))),
             QStringList({"#Merkliste BE", "BE=1", "Zeit=30", "BA105"}));
    QCOMPARE(m_form->fragenForm()->statusPanel()->text(), QStringLiteral(" BA105 gemerkt"));
    QVERIFY(m_warnings.isEmpty());
}

// Holds the single-instance lock in a temporary folder, then starts the built program with an
// empty HOME, on the offscreen platform and with message-box text sent to stderr. The second copy
// must exit normally with code 0, print its refusal and leave HOME empty.
void TstMainWindow::secondCopyRefusesToStart()
{
    const QString program = QStringLiteral(VEXA_PROGRAM_DIR "/vexa");
    QVERIFY2(QFileInfo(program).isExecutable(), "build the vexa target first");
    QTemporaryDir home;
    QTemporaryDir lockFolder;
    SingleInstance running(lockFolder.path());
    // The test itself plays the running first copy by holding the lock.
    QVERIFY(running.tryLock());

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    // TMPDIR points at the same folder as the lock held above.
    env.insert(QStringLiteral("TMPDIR"), lockFolder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VEXA_MESSAGEBOX_STDERR"), QStringLiteral("1"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    second.setProcessEnvironment(env);
    second.start(program, {});
    QVERIFY(second.waitForStarted());
    // Allows up to 60 s for the second copy to start, refuse and exit.
    QVERIFY(second.waitForFinished(60000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(QString::fromUtf8(second.readAllStandardError())
                 .contains(QStringLiteral("Vexa läuft schon!")),
             "no refusal message");
    // An empty HOME shows that the refusing copy created no files or folders there.
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

int main(int argc, char *argv[])
{
    // Must be set before QApplication exists. Qt WebEngine needs shared OpenGL contexts, which is
    // why this main is written out rather than using QTEST_MAIN.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstMainWindow test;
    // Records the source path, so Qt Test can find test data relative to this file.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
