/*
 * Builds the main window around a VexaCore, which owns paths, settings, catalogue and page
 * commands. The window implements the calls the core makes back into it: panel texts, messages,
 * page loading, command states, the progress bar and the exam timer. The order of construction
 * matters: the core is created and started before the question, editor and settings windows, which
 * take references to its state, and the zoom actions need the question window to exist. Menu
 * entries, tool buttons and the search field each end in a Click slot that mostly forwards to a
 * core component, while the viewer's link clicks and form submits go to the core's page commands.
 * Shutdown writes every window's geometry once, from closeEvent or the destructor, and stops the
 * core only when each write succeeded.
 */
#include "gui/VexaMain.h"

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueImport.h"
#include "catalogue/RulesPages.h"
#include "components/DataPaths.h"
#include "components/PageZoom.h"
#include "components/RandomSource.h"
#include "components/Settings.h"
#include "formulas/KatexRenderer.h"
#include "gui/DownloadDialog.h"
#include "gui/EinstellungenForm.h"
#include "gui/FileDialog.h"
#include "gui/FragenForm.h"
#include "gui/MessageBox.h"
#include "gui/PEditorForm.h"
#include "gui/PrinterDialogs.h"
#include "gui/QtTranslations.h"
#include "gui/VexaAboutBox.h"
#include "gui/VexaHTMLViewer.h"
#include "gui/WindowGeometry.h"
#include "learning/ProgressPage.h"
#include "lists/OwnExamination.h"
#include "lists/WatchList.h"
#include "sheets/ExamTimer.h"
#include "sheets/PageCommands.h"
#include "shell/AppPaths.h"
#include "statistics/ClassPages.h"
#include "statistics/LogPage.h"
#include "statistics/Statistics.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>
#include <utility>

namespace {
// The width the tool bar is laid out for: the default window width.
constexpr int kDefaultWidth = 785;
// The exit button keeps the distance to the right edge it has at the default width.
constexpr int kExitFromRight = kDefaultWidth - 721;
// Top offset of every tool button inside the 40-pixel tool panel.
constexpr int kButtonTop = 2;
// Tool buttons are square. Their icons are 8 pixels smaller (28), which is also the size of the
// drawn progress icon.
constexpr int kButtonSize = 36;
// Tint that Msg gives the message panel until m_msgTimer fires.
const QColor kMsgColour(0xFF, 0xFF, 0xE0);
// Background of a panel set to PanelColour::TimeUp.
const QColor kTimeUpColour(0xF0, 0xCA, 0xA6);
// Background of the outer tool panel frame.
const QColor kToolPanelColour(0xF0, 0xF0, 0xF0);

// The progress page's bars in small, in its colours (sure, learning, wrong, new): the
// button needs no installed picture of its own.
QIcon progressIcon()
{
    constexpr int kSize = kButtonSize - 8;
    const QColor colours[] = {QColor(0x3c, 0xb0, 0x43), QColor(0xff, 0xd2, 0x4d),
                              QColor(0xf0, 0x70, 0x70), QColor(0xd8, 0xd8, 0xd8)};
    // Each row's widths add up to 24: 16+5+0+3, 10+6+3+5 and 4+5+4+11. Starting at x = 2, each bar
    // ends at x = 26, inside the 28-pixel pixmap. A width of 0 paints nothing, so the first row
    // has no wrong segment.
    constexpr int kWidths[3][4] = {{16, 5, 0, 3}, {10, 6, 3, 5}, {4, 5, 4, 11}};
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    for (int row = 0; row < 3; ++row) {
        // Rows start at y = 3, 11 and 19 and are 6 pixels high, which leaves a 2-pixel gap between
        // them.
        const int top = 3 + row * 8;
        int left = 2;
        for (int segment = 0; segment < 4; ++segment) {
            painter.fillRect(left, top, kWidths[row][segment], 6, colours[segment]);
            left += kWidths[row][segment];
        }
        painter.setPen(QColor(0x60, 0x60, 0x60));
        // After the loop, left is 26, so the rectangle is 23 by 5. With a one-pixel pen it covers
        // x 2 to 25 and six rows, which outlines exactly the 24-by-6 bar.
        painter.drawRect(2, top, left - 3, 5);
    }
    painter.end();
    return QIcon(pixmap);
}
} // namespace

TVexaForm::Options TVexaForm::realOptions()
{
    Options o;
    // The program folder is found from the executable's folder. The portable flag is read there,
    // and the data folder is decided from both of these and HOME.
    o.programDir = AppPaths::locateProgramDir(QCoreApplication::applicationDirPath());
    o.portable = AppPaths::readPortableFlag(o.programDir);
    o.dataDir = AppPaths::decideDataDir(o.programDir, o.portable, qEnvironmentVariable("HOME"));
    return o;
}

TVexaForm::TVexaForm(Options options, QWidget *parent) : QMainWindow(parent)
{
    // Qt's own dialogs (printer setup, file dialogs) speak German like the rest.
    (void)QtTranslations::install(); // without them those dialogs stay English
    // The data folders are created from the same stripped path the core gets, before the core
    // exists and starts writing into them.
    AppPaths::createDataFolders(AppPaths::stripTrailingSeparator(options.dataDir));
    VexaCore::Options coreOptions;
    // The folders are stripped of any trailing separator because DataPaths joins its paths with
    // "/" and expects folders without one.
    coreOptions.programDir = AppPaths::stripTrailingSeparator(options.programDir);
    coreOptions.dataDir = AppPaths::stripTrailingSeparator(options.dataDir);
    coreOptions.portable = options.portable;
    // A seed, when given, makes a seeded RandomSource for the core.
    if (options.seed)
        coreOptions.random = std::make_shared<RandomSource>(*options.seed);
    coreOptions.clock = options.clock;
    // The core gets this window as its user interface; the methods under "UserInterface" below are
    // what it calls.
    m_core = std::make_unique<VexaCore>(std::move(coreOptions), *this);

    setWindowTitle(QStringLiteral(" Vexa - Ostravello"));
    // The icon comes from the program folder's pics, so it needs the core's paths. The other
    // windows copy it later.
    setWindowIcon(QIcon(m_core->paths().picture(DataPaths::Picture::WindowIcon)));
    setMinimumSize(767, 540);
    m_printer = PrinterDialogs::newPrinter();

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // createToolBar creates m_toolPanel, so it must run before the panel is added to the column.
    createToolBar(central);
    column->addWidget(m_toolPanel);
    m_viewer = new VexaHTMLViewer(central);
    m_viewer->setObjectName(QStringLiteral("VexaHTMLViewer"));
    column->addWidget(m_viewer, 1);
    auto *statusPanel = new QWidget(central);
    createStatusPanels(statusPanel);
    column->addWidget(statusPanel);
    setCentralWidget(central);
    createMenus();

    m_geometry = new WindowGeometry(this);
    // Needs m_geometry, created just above, and the core's settings.
    restoreWindowPosition();

    // A message tint lasts 3000 ms.
    m_msgTimer.setInterval(3000);
    // Precise, so that the interval of a running tint can be read back exactly.
    m_msgTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_msgTimer, &QTimer::timeout, this, &TVexaForm::MsgTimerTimer);
    // Each 60000 ms tick hands control to the core's exam timer.
    m_examTimer.setInterval(60000);
    connect(&m_examTimer, &QTimer::timeout, this, [this] { m_core->timer().VexaTimerTimer(); });

    connectViewer();
    // A page link that asks for the download runs the same handler as the menu entry.
    m_core->pageCommands().hooks().downloadCatalogue = [this] {
        FragenkatalogHerunterladenClick();
    };
    m_viewer->setServerRoot(m_core->paths().programDir());

    // Flags, folders, log, stale answer list; also disables Antwortenliste and stops
    // the exam timer. It makes the start page that names the archive's rules.
    m_core->start();
    // Loaded only after start(), which writes the start page that rulesPages() returns.
    m_viewer->loadFile(m_core->rulesPages().current(RulesPages::Page::Start));

    // Built after start(). It holds references to the core's catalogue lines, sheet state, paths,
    // writer and settings, not copies of them.
    m_fragen = std::make_unique<TFragenForm>(
        TFragenForm::Uses{m_core->CatalogueLines(), m_core->bogen(), m_core->paths(),
                          m_core->writer(), m_core->settings()});
    m_fragen->setWindowIcon(windowIcon());
    // Hints shown in the main window also appear in the question window's status panel.
    connect(this, &TVexaForm::hintChanged, m_fragen.get(), &TFragenForm::showHint);
    connect(m_fragen.get(), &TFragenForm::watchRequested, this,
            [this](const QString &partCode, const QString &id) {
                // The status text appears only when the add succeeds.
                if (m_core->watchList().add(partCode, id))
                    m_fragen->statusPanel()->setText(QStringLiteral(" ") + id +
                                                     QStringLiteral(" gemerkt"));
            });
    // Runs here because it adds the zoom actions to m_fragen as well, so the question window must
    // exist.
    createZoomActions();
    // ShowHint is fed by the status tips of menus and buttons (see event()).

    m_peditor = std::make_unique<TPEditorForm>(TPEditorForm::Uses{
        ExamEditor::Uses{m_core->catalogue(), m_core->paths(), m_core->examLog(), m_core->writer()},
        m_core->settings(), m_core->paths().programDir(),
        [this](const QString &id, const QStringList &lines, const ExamPart &part) {
            // Questions opened from the editor bring along their own pool lines and part, so the
            // question window does not use the main window's loaded catalogue for them.
            m_fragen->showQuestion(id, lines, part);
        },
        [this] { m_viewer->loadFile(m_core->paths().editorHelpPage() + QStringLiteral("#top")); }});
    // The editor shares the main window's icon.
    m_peditor->setWindowIcon(windowIcon());

    m_einstellungen = std::make_unique<TEinstellungenForm>(TEinstellungenForm::Uses{
        m_core->selectionSettings(), m_core->settings(),
        [this] { m_viewer->loadFile(m_core->paths().settingsHelpPage() + QStringLiteral("#top")); },
        m_core->catalogue().rules(), [this] { return m_core->now(); }});
    // The settings window also shares the icon and, like the question window, mirrors the main
    // window's hints.
    m_einstellungen->setWindowIcon(windowIcon());
    connect(this, &TVexaForm::hintChanged, m_einstellungen.get(), &TEinstellungenForm::showHint);
    // The about box is built from the core's about information and shown modally by showAbout.
    m_about = std::make_unique<TVexaAboutBox>(m_core->aboutInfo());
    m_about->setWindowIcon(windowIcon());
}

TVexaForm::~TVexaForm()
{
    // Does nothing if closeEvent has already run it; m_shutDown guards against a second write.
    writeGeometryAndShutdown();
    m_msgTimer.stop();
    m_examTimer.stop();
    // The viewer's signals reach the core; it goes before the core does.
    m_viewer->disconnect(this);
    delete m_viewer;
    m_viewer = nullptr;
}

void TVexaForm::createMenus()
{
    // Applied to the bar, the style sheet also reaches its menus, because they are created as
    // children of the bar.
    QMenuBar *bar = menuBar();
    // A background alone would leave the highlighted entry without its highlight.
    bar->setStyleSheet(
        QStringLiteral("QMenuBar, QMenu { background-color: #F7F7F7; }"
                       "QMenu::item { padding: 3px 24px 3px 22px; }"
                       "QMenu::item:selected { background-color: palette(highlight);"
                       " color: palette(highlighted-text); }"
                       "QMenu::item:disabled { color: palette(mid); }"
                       "QMenu::separator { height: 1px; background: #C8C8C8; margin: 3px 4px; }"));
    // The order of these calls is the order of the menus in the bar.
    createFileMenu(bar);
    createTrainingMenu(bar);
    createExaminationMenu(bar);
    createHelpMenu(bar);

    // An open menu takes the keyboard, and Qt then matches no shortcut of the window;
    // the keys a menu shows must still work there (F4 and F5 from either class menu).
    for (QMenu *menu : bar->findChildren<QMenu *>())
        menu->installEventFilter(this);
}

void TVexaForm::createFileMenu(QMenuBar *bar)
{
    QMenu *datei = bar->addMenu(QStringLiteral("&Datei"));
    // F10 is owned by this entry. The entry in the Prüfungen menu only shows the key in its
    // caption.
    addEntry(datei, QStringLiteral(" Eigene &Prüfung"),
             QStringLiteral(" Eigene Fragenauswahl laden und Fragebögen erzeugen"),
             QKeySequence(Qt::Key_F10), &TVexaForm::PruefungladenClick);
    addEntry(datei, QStringLiteral(" Aktuelle Seite &drucken"),
             QStringLiteral(" Aktuelle Seite drucken"), QKeySequence(Qt::CTRL | Qt::Key_P),
             &TVexaForm::DruckenSpeedButtonClick);
    addEntry(datei, QStringLiteral(" D&rucker einrichten"), QStringLiteral(" Drucker einrichten"),
             QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), &TVexaForm::DruckereinrichtenClick);
    addEntry(datei, QStringLiteral("Fragenkatalog &importieren..."),
             QStringLiteral(" Den amtlichen Fragenkatalog (JSON-Datei mit Bildern) einlesen"),
             QKeySequence(Qt::CTRL | Qt::Key_I), &TVexaForm::FragenkatalogImportierenClick);
    // An empty key sequence gives the entry no shortcut, and it stays out of m_menuShortcuts.
    addEntry(datei, QStringLiteral("Fragenkatalog &herunterladen..."),
             QStringLiteral(" Den amtlichen Fragenkatalog von der Bundesnetzagentur herunterladen "
                            "und einlesen"),
             QKeySequence(), &TVexaForm::FragenkatalogHerunterladenClick);
    addEntry(datei, QStringLiteral(" &Lernstand"),
             QStringLiteral(" Lernfortschritt je Klasse, Prüfungsteil und Kapitel"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), &TVexaForm::LernstandClick);
    addEntry(datei, QStringLiteral("Fragen &suchen..."),
             QStringLiteral(" Fragen nach Nummer oder Wörtern im Fragenkatalog suchen"),
             QKeySequence(Qt::CTRL | Qt::Key_F), &TVexaForm::FragenSuchenClick);
    addEntry(datei, QStringLiteral("Lernstand &sichern..."),
             QStringLiteral(" Einstellungen, Protokoll, Fragenlisten und Lernstand in eine "
                            "ZIP-Datei sichern"),
             QKeySequence(), &TVexaForm::LernstandSichernClick);
    addEntry(datei, QStringLiteral("Lernstand &einlesen..."),
             QStringLiteral(" Einen gesicherten Lernstand aus einer ZIP-Datei zurückholen"),
             QKeySequence(), &TVexaForm::LernstandEinlesenClick);
    datei->addSeparator();
    // F12 closes the window through ExitSpeedButtonClick, which goes through closeEvent and the
    // shutdown writes.
    addEntry(datei, QStringLiteral(" Be&enden"), QStringLiteral(" Programmende"),
             QKeySequence(Qt::Key_F12), &TVexaForm::ExitSpeedButtonClick);
}

void TVexaForm::createTrainingMenu(QMenuBar *bar)
{
    QMenu *training = bar->addMenu(QStringLiteral("&Training"));
    // Shift with the class keys F2, F3 and F6 opens training. Ctrl+Shift with the same keys starts
    // learning, and in the Prüfungen menu the bare key makes an examination.
    addEntry(training, QStringLiteral("Klasse &A"), QStringLiteral(" Fragentraining zur Klasse A"),
             QKeySequence(Qt::SHIFT | Qt::Key_F2), &TVexaForm::TrainingK2Click);
    addEntry(training, QStringLiteral("Klasse &E"), QStringLiteral(" Fragentraining zur Klasse E"),
             QKeySequence(Qt::SHIFT | Qt::Key_F3), &TVexaForm::TrainingK3Click);
    addEntry(training, QStringLiteral("Klasse &N"), QStringLiteral(" Fragentraining zur Klasse N"),
             QKeySequence(Qt::SHIFT | Qt::Key_F6), &TVexaForm::TrainingKNClick);
    training->addSeparator();
    addEntry(training, QStringLiteral("&Lernen Klasse A"),
             QStringLiteral(" Fällige, schwache und neue Fragen der Klasse A lernen"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F2), &TVexaForm::LernenKAClick);
    addEntry(training, QStringLiteral("Le&rnen Klasse E"),
             QStringLiteral(" Fällige, schwache und neue Fragen der Klasse E lernen"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3), &TVexaForm::LernenKEClick);
    addEntry(training, QStringLiteral("Lernen &Klasse N"),
             QStringLiteral(" Fällige, schwache und neue Fragen der Klasse N lernen"),
             QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), &TVexaForm::LernenKNClick);
    training->addSeparator();
    // Kept so that setCommandEnabled and isCommandEnabled can reach this entry.
    m_antwortenliste = addEntry(
        training, QStringLiteral("Ant&wortenliste"),
        QStringLiteral(
            " Zeigt die Antwortenverteilung des letzten Trainings oder der letzten Prüfung"),
        QKeySequence(Qt::CTRL | Qt::Key_W), &TVexaForm::AntwortenlisteClick);
    m_antwortenliste->setObjectName(QStringLiteral("Antwortenliste"));
    training->addSeparator();
    addEntry(training, QStringLiteral("Ei&nstellungen"),
             QStringLiteral(" Abgefragt-Liste / Auswahl des Fragenkatalogs"),
             QKeySequence(Qt::CTRL | Qt::Key_E), &TVexaForm::MEinstellungenClick);
}

void TVexaForm::createExaminationMenu(QMenuBar *bar)
{
    QMenu *pruefungen = bar->addMenu(QStringLiteral("&Prüfungen"));
    // F4, F5 and F10 belong to one entry each; the twins only show the key, so that a
    // key press runs its command once and is never ambiguous.
    addClassMenu(pruefungen, {u'A', QStringLiteral("2"), Qt::Key_F2, &TVexaForm::K2TechnikClick,
                              &TVexaForm::Statistik2Click, &TVexaForm::UebersichtAClick});
    addClassMenu(pruefungen, {u'E', QStringLiteral("3"), Qt::Key_F3, &TVexaForm::K3TechnikClick,
                              &TVexaForm::Statistik3Click, &TVexaForm::UebersichtEClick});
    // Class N came with the examination rules of 2024; its parts need an imported catalogue.
    addClassMenu(pruefungen, {u'N', QStringLiteral("N"), Qt::Key_F6, &TVexaForm::KNTechnikClick,
                              &TVexaForm::StatistikNClick, &TVexaForm::UebersichtNClick});
    // The tab and key in the caption only show F10. With an empty sequence this entry has no
    // shortcut, so F10 runs only the Datei entry.
    addEntry(pruefungen, QStringLiteral(" Eigene &Prüfung\tF10"),
             QStringLiteral(" Eigene Fragenauswahl laden und Fragebögen erzeugen"), QKeySequence(),
             &TVexaForm::PruefungladenClick);
    pruefungen->addSeparator();
    addEntry(pruefungen, QStringLiteral(" Prüfungse&ditor"),
             QStringLiteral(" Eigene Fragebögen zusammenstellen"), QKeySequence(Qt::Key_F11),
             &TVexaForm::PruefungseditorClick);
    pruefungen->addSeparator();
    addEntry(pruefungen, QStringLiteral(" Prüfungs&log"),
             QStringLiteral("Übersicht über die Prüfungsergebnisse zur Kontrolle des "
                            "Lernfortschritts"),
             QKeySequence(Qt::CTRL | Qt::Key_L), &TVexaForm::LogSpeedButtonClick);
    addEntry(
        pruefungen, QStringLiteral(" P&rüfungslog löschen"),
        QStringLiteral(" Prüfungslog löschen. Vorsicht: Es werden auch die Statistiken gelöscht."),
        QKeySequence(Qt::CTRL | Qt::Key_Delete), &TVexaForm::LogloeschenClick);
}

void TVexaForm::addClassMenu(QMenu *pruefungen, const ClassMenu &c)
{
    // The "&" before the letter makes the class letter the submenu's mnemonic, for example "
    // Klasse &A".
    QMenu *menu = pruefungen->addMenu(QStringLiteral(" Klasse &") + c.letter);
    menu->menuAction()->setStatusTip(QStringLiteral(" Die Prüfungsteile der Klasse ") + c.letter);
    // For class A the technical entry gets F2, and the statistics entry below gets Ctrl+F2.
    addEntry(menu, QStringLiteral(" &Technische Kenntnisse"),
             QStringLiteral(" Prüfung Technik Klasse ") + c.number + QStringLiteral(" erzeugen"),
             QKeySequence(c.technicalKey), c.technical);
    // Class A's entries hold F4 and F5; the other classes' twins only show the keys.
    const bool ownsKeys = c.letter == u'A';
    // This entry and the next one are connected to the same slot in every class menu; c.number
    // changes only their hint text.
    addEntry(menu,
             ownsKeys ? QStringLiteral(" &Betriebliche Kenntnisse")
                      : QStringLiteral(" &Betriebliche Kenntnisse\tF4"),
             QStringLiteral(" Prüfung Betriebliche Kenntnisse Klasse ") + c.number +
                 QStringLiteral(" erzeugen"),
             ownsKeys ? QKeySequence(Qt::Key_F4) : QKeySequence(), &TVexaForm::K2BetriebClick);
    addEntry(menu,
             ownsKeys ? QStringLiteral(" Kenntnisse von &Vorschriften")
                      : QStringLiteral(" Kenntnisse von &Vorschriften\tF5"),
             QStringLiteral(" Prüfung Vorschriften Klasse ") + c.number +
                 QStringLiteral(" erzeugen"),
             ownsKeys ? QKeySequence(Qt::Key_F5) : QKeySequence(), &TVexaForm::K2VorschriftenClick);
    addEntry(menu, QStringLiteral(" &Statistik"), QStringLiteral(" Statistik Klasse ") + c.number,
             QKeySequence(Qt::CTRL | c.technicalKey), c.statistics);
    // The overview has no shortcut of its own.
    addEntry(menu, QStringLiteral(" Prüfungs&übersicht"),
             QStringLiteral(" Die Prüfungsteile der Klasse ") + c.letter +
                 QStringLiteral(" und was noch fehlt"),
             QKeySequence(), c.overview);
}

void TVexaForm::createHelpMenu(QMenuBar *bar)
{
    QMenu *hilfe = bar->addMenu(QStringLiteral("&Hilfe"));
    // F1 opens the help page that rulesPages() returns, like the help tool button.
    addEntry(hilfe, QStringLiteral(" &Hilfe"), QStringLiteral(" Die Vexa Hilfe"),
             QKeySequence(Qt::Key_F1), &TVexaForm::HilfeSpeedButtonClick);
    addEntry(hilfe, QStringLiteral(" über &Vexa"),
             QStringLiteral(" Programmversion / Fragenversionen / Dank / Kontakt"), QKeySequence(),
             &TVexaForm::InfoClick);
}

bool TVexaForm::runMenuShortcut(const QKeyEvent *key)
{
    // The keypad modifier is dropped, so a key on the numeric keypad matches the same sequence as
    // its main-keyboard twin.
    const QKeySequence pressed(key->keyCombination().key() |
                               (key->modifiers() & ~Qt::KeypadModifier));
    QAction *action = m_menuShortcuts.value(pressed);
    // An unknown or disabled shortcut returns false, so the open menu handles the key itself.
    if (!action || !action->isEnabled())
        return false;
    // Every open popup, including nested submenus, is closed before the command runs, so the
    // command does not start with a menu still holding the keyboard.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    action->trigger();
    return true;
}

QAction *TVexaForm::addEntry(QMenu *menu, const QString &caption, const QString &hint,
                             const QKeySequence &shortcut, void (TVexaForm::*slot)())
{
    QAction *action = menu->addAction(caption);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // The map is what runMenuShortcut looks up while a menu has the keyboard.
        m_menuShortcuts.insert(shortcut, action);
    }
    connect(action, &QAction::triggered, this, slot);
    // Hovering shows the hint at once, in addition to the status tip event that event() handles.
    connect(action, &QAction::hovered, this, [this, action] { ShowHint(action->statusTip()); });
    return action;
}

void TVexaForm::createToolBar(QWidget *parent)
{
    // Lowered outer bevel, raised inner bevel, as the classic tool bar panel.
    m_toolPanel = new QFrame(parent);
    m_toolPanel->setObjectName(QStringLiteral("ToolBarPanel"));
    // The panel is 40 pixels high, so 36-pixel buttons at a top offset of 2 fill it with a 2-pixel
    // margin top and bottom.
    m_toolPanel->setFixedHeight(40);
    m_toolPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_toolPanel->setLineWidth(1);
    m_toolPanel->setAutoFillBackground(true);
    QPalette pal = m_toolPanel->palette();
    pal.setColor(QPalette::Window, kToolPanelColour);
    m_toolPanel->setPalette(pal);
    // A raised frame one pixel inside the sunken outer one. Being transparent for mouse events, it
    // never takes clicks meant for the buttons.
    m_toolPanelInner = new QFrame(m_toolPanel);
    m_toolPanelInner->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_toolPanelInner->setLineWidth(1);
    m_toolPanelInner->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Buttons 40 pixels apart form groups, and wider steps (82 to 134, 254 to 306, 346 to 398)
    // leave a 16-pixel gap between groups. Back and forward share one slot, and m_zurueck and
    // m_vor are kept so that sender() can tell them apart.
    m_zurueck = addToolButton("zurueckSpeedButton", 2,
                              DataPaths::pictureName(DataPaths::Picture::BackButton),
                              QStringLiteral(" zurück"), &TVexaForm::VorZurueckSpeedButtonClick);
    addToolButton("ReloadSpeedButton", 42, DataPaths::pictureName(DataPaths::Picture::ReloadButton),
                  QStringLiteral(" Seite aktualisieren"), &TVexaForm::ReloadSpeedButtonClick);
    m_vor = addToolButton("vorSpeedButton", 82,
                          DataPaths::pictureName(DataPaths::Picture::ForwardButton),
                          QStringLiteral(" vorwärts"), &TVexaForm::VorZurueckSpeedButtonClick);
    addToolButton("HilfeSpeedButton", 134, DataPaths::pictureName(DataPaths::Picture::HelpButton),
                  QStringLiteral(" Die Vexa Hilfe"), &TVexaForm::HilfeSpeedButtonClick);
    addToolButton("DruckenSpeedButton", 174,
                  DataPaths::pictureName(DataPaths::Picture::PrintButton),
                  QStringLiteral(" Drucken der Seite"), &TVexaForm::DruckenSpeedButtonClick);
    addToolButton("LogSpeedButton", 214, DataPaths::pictureName(DataPaths::Picture::LogButton),
                  QStringLiteral(" Prüfungslog"), &TVexaForm::LogSpeedButtonClick);
    addToolButton("PeditorSpeedButton", 254,
                  DataPaths::pictureName(DataPaths::Picture::EditorButton),
                  QStringLiteral(" Prüfungseditor"), &TVexaForm::PruefungseditorClick);
    addToolButton("HomeSpeedButton", 306, DataPaths::pictureName(DataPaths::Picture::HomeButton),
                  QStringLiteral(" zur Startseite"), &TVexaForm::HomeSpeedButtonClick);
    addToolButton("EinstellungenSpeedButton", 346,
                  DataPaths::pictureName(DataPaths::Picture::SettingsButton),
                  QStringLiteral(" Einstellungen"), &TVexaForm::MEinstellungenClick);
    // The menu entry's handler, so both show the page the same way.
    addToolButton("LernstandSpeedButton", 398, QString(), QStringLiteral(" Lernstand"),
                  &TVexaForm::LernstandClick)
        ->setIcon(progressIcon());
    // The field starts at 446, 12 pixels right of the Lernstand button's edge at 434. It spans y 8
    // to 32, centred on the buttons' 2 to 38.
    m_searchField = new QLineEdit(m_toolPanel);
    m_searchField->setObjectName(QStringLiteral("SuchFeld"));
    m_searchField->setGeometry(446, kButtonTop + 6, 180, kButtonSize - 12);
    m_searchField->setPlaceholderText(QStringLiteral("Fragen suchen"));
    m_searchField->setClearButtonEnabled(true);
    m_searchField->setToolTip(QStringLiteral(" Fragennummer (z. B. TA1) oder Wörter, dann Enter"));
    // Enter in the field runs the same slot as the menu entry, which reads the field's text.
    connect(m_searchField, &QLineEdit::returnPressed, this, &TVexaForm::FragenSuchenClick);
    // 721 is only the starting place; placeToolBar moves the button with the panel's width.
    m_exit = addToolButton("ExitSpeedButton", 721,
                           DataPaths::pictureName(DataPaths::Picture::ExitButton),
                           QStringLiteral(" Programmende"), &TVexaForm::ExitSpeedButtonClick);

    // The filter lets a resize of the panel call placeToolBar again.
    m_toolPanel->installEventFilter(this);
    placeToolBar();
}

QToolButton *TVexaForm::addToolButton(const char *name, int left, const QString &picture,
                                      const QString &hint, void (TVexaForm::*slot)())
{
    auto *button = new QToolButton(m_toolPanel);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    // A click on a button does not move keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
    button->setIconSize(QSize(kButtonSize - 8, kButtonSize - 8));
    // An empty picture name skips the icon. The Lernstand button gets its drawn icon afterwards.
    if (!picture.isEmpty())
        button->setIcon(QIcon(m_core->paths().picsDir() + u'/' + picture));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    connect(button, &QToolButton::clicked, this, slot);
    return button;
}

void TVexaForm::placeToolBar()
{
    // The inner frame is kept one pixel inside the outer frame on every side. lower() keeps it
    // beneath the buttons.
    m_toolPanelInner->setGeometry(m_toolPanel->rect().adjusted(1, 1, -1, -1));
    m_toolPanelInner->lower();
    // kExitFromRight is 785 − 721 = 64. A panel 1000 pixels wide puts the exit button at x = 936.
    m_exit->move(m_toolPanel->width() - kExitFromRight, kButtonTop);
}

void TVexaForm::createStatusPanels(QWidget *statusPanel)
{
    statusPanel->setObjectName(QStringLiteral("StatusBar"));
    statusPanel->setFixedHeight(22);
    auto *row = new QHBoxLayout(statusPanel);
    row->setContentsMargins(0, 2, 0, 0);
    row->setSpacing(2);

    // The Ignored horizontal policy keeps long text from widening a panel, so only the stretch
    // factors below set the widths.
    const auto makePanel = [statusPanel](const QString &name, Qt::Alignment alignment) {
        auto *label = new QLabel(statusPanel);
        label->setObjectName(name);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setAutoFillBackground(true);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        label->setTextFormat(Qt::PlainText);
        return label;
    };
    m_nachricht = makePanel(QStringLiteral("Nachricht"), Qt::AlignLeft);
    m_zeit = makePanel(QStringLiteral("Zeit"), Qt::AlignHCenter);
    m_zeit->setText(QStringLiteral(" "));

    // The progress bar sits in a plain container, which gives it the same Ignored size policy as
    // the labels.
    m_balken = new QWidget(statusPanel);
    m_balken->setObjectName(QStringLiteral("Balken"));
    m_balken->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *balkenLayout = new QHBoxLayout(m_balken);
    balkenLayout->setContentsMargins(0, 0, 0, 0);
    m_progress = new QProgressBar(m_balken);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    balkenLayout->addWidget(m_progress);

    // Stretches of 7, 1 and 2 split the row, less its spacing, into about 70 %, 10 % and 20 %.
    row->addWidget(m_nachricht, 7);
    row->addWidget(m_zeit, 1);
    row->addWidget(m_balken, 2);

    // The colour goes into the Window role, which autoFillBackground paints.
    setPanelColour(Panel::Nachricht, PanelColour::Normal);
    setPanelColour(Panel::Zeit, PanelColour::Normal);
}

void TVexaForm::connectViewer()
{
    // Form results go to the core's page commands unchanged.
    connect(m_viewer, &VexaHTMLViewer::formSubmit, this,
            [this](const QString &action, const QStringList &results) {
                m_core->pageCommands().VexaHTMLViewerFormSubmit(action, results);
            });
    // Direct: the handled flag must be set before the viewer goes on.
    connect(
        m_viewer, &VexaHTMLViewer::hotSpotClick, this,
        [this](const QString &target, bool *handled) {
            *handled = m_core->pageCommands().VexaHTMLViewerHotSpotClick(target);
        },
        Qt::DirectConnection);
    // Hovering over a link is reported to the page commands with its target.
    connect(m_viewer, &VexaHTMLViewer::hotSpotCovered, this, [this](const QString &target) {
        m_core->pageCommands().VexaHTMLViewerHotSpotCovered(target);
    });
    // Every change of the viewer's history reaches the core's exam timer.
    connect(m_viewer, &VexaHTMLViewer::historyChange, this,
            [this] { m_core->timer().VexaHTMLViewerHistoryChange(); });
    connect(m_viewer, &VexaHTMLViewer::mouseMoved, this, &TVexaForm::VexaHTMLViewerMouseMove);
    // std::exchange empties m_textsAfterLoad at once, so texts set for a later load stay separate.
    // The queued call runs only after the current handling, and with it the history change, is
    // over.
    connect(m_viewer, &VexaHTMLViewer::pageLoaded, this, [this] {
        setWindowTitle(m_viewer->documentTitle());
        if (m_textsAfterLoad.isEmpty())
            return;
        // The history change of this page comes right after, in the same call.
        QMetaObject::invokeMethod(
            this,
            [this, texts = std::exchange(m_textsAfterLoad, {})] {
                // The map's keys are panels, and each pending text goes back into its label.
                for (auto it = texts.cbegin(); it != texts.cend(); ++it)
                    panelLabel(it.key())->setText(it.value());
            },
            Qt::QueuedConnection);
    });
}

void TVexaForm::restoreWindowPosition()
{
    const QSize screen = WindowGeometry::screenSize();
    const Settings &settings = m_core->settings();
    // The top position takes its key's own default.
    const int top = settings.value(Keys::windowTop());
    // By default the window is centred at its default width: a screen 1920 wide and a width of 800
    // give 560. std::abs keeps a screen narrower than that width from giving a negative left edge.
    const int left = settings.value(
        Keys::windowLeft(), std::abs((screen.width() - Keys::windowWidth().defaultValue) / 2));
    const int width = settings.value(Keys::windowWidth());
    // The default height is the screen height less 50, for example 1030 on a 1080-pixel screen.
    const int height = settings.value(Keys::windowHeight(), std::abs(screen.height() - 50));
    m_geometry->restore(left, top, width, height);
}

void TVexaForm::writeGeometryAndShutdown()
{
    if (m_shutDown)
        return;
    // Set before any write, so a second call, and ShowWarning afterwards, see the window as shut
    // down.
    m_shutDown = true;
    Settings &settings = m_core->settings();
    // The other windows first, as they go before the main window. A refused write has
    // been reported; the rest of the shutdown writes are abandoned.
    const QRect outer = m_geometry->outer();
    // The && stops at the first refused write. The remaining windows and keys are not written, and
    // the core's shutdown is skipped.
    const bool written = m_einstellungen->writeGeometry() && m_peditor->writeGeometry() &&
                         m_fragen->writeGeometry() &&
                         settings.setValue(Keys::windowTop(), outer.y()) &&
                         settings.setValue(Keys::windowLeft(), outer.x()) &&
                         settings.setValue(Keys::windowWidth(), outer.width()) &&
                         settings.setValue(Keys::windowHeight(), outer.height());
    if (written)
        (void)m_core->shutdown();
}

bool TVexaForm::event(QEvent *event)
{
    // The hints of menu entries and tool buttons arrive as status tips.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps QMainWindow from handling the status tip itself. ShowHint is the
        // only place hints go.
        ShowHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TVexaForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only menus are matched, since createMenus installed the filter on them. The tool panel is
    // filtered for its resizes.
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu *>(watched) &&
        runMenuShortcut(static_cast<QKeyEvent *>(event)))
        return true;
    // The event is still passed on, so the panel resizes as usual.
    if (watched == m_toolPanel && event->type() == QEvent::Resize)
        placeToolBar();
    return QMainWindow::eventFilter(watched, event);
}

void TVexaForm::closeEvent(QCloseEvent *event)
{
    writeGeometryAndShutdown();
    // The close is always accepted, even when a geometry write was refused.
    event->accept();
}

QLabel *TVexaForm::panelLabel(Panel panel) const
{
    // Any panel other than Nachricht gives the time panel.
    return panel == Panel::Nachricht ? m_nachricht : m_zeit;
}

// --- UserInterface ---------------------------------------------------------------

void TVexaForm::setPanelText(Panel panel, const QString &text)
{
    // Text set while no page is loading removes any text still pending for that panel, so an older
    // queued value cannot overwrite it after the next load.
    panelLabel(panel)->setText(text);
    // Set while the program's own page is loading, the text belongs to that page: the
    // history change that follows once it is shown must not clear it.
    if (m_viewer->isLoading())
        m_textsAfterLoad[panel] = text;
    else
        m_textsAfterLoad.remove(panel);
}

QColor TVexaForm::panelColour(PanelColour colour) const
{
    switch (colour) {
    case PanelColour::Info:
        // Info uses the palette's tooltip base colour. Normal, and any value outside the enum, use
        // the button colour.
        return QApplication::palette().color(QPalette::ToolTipBase);
    case PanelColour::TimeUp:
        return kTimeUpColour;
    case PanelColour::Normal:
        break;
    }
    return QApplication::palette().color(QPalette::Button);
}

void TVexaForm::setPanelBackground(QLabel *label, const QColor &colour)
{
    // The Window role is the one a label with autoFillBackground paints.
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
}

void TVexaForm::setPanelColour(Panel panel, PanelColour colour)
{
    setPanelBackground(panelLabel(panel), panelColour(colour));
}

void TVexaForm::Msg(const QString &text)
{
    // Example: a message at 0 s and another at 2 s share one tint, which ends at 3 s. The text of
    // the second message stays in the panel after that.
    setPanelBackground(m_nachricht, kMsgColour);
    m_nachricht->setText(QStringLiteral(" ") + text);
    // A running timer is not restarted: the tint of a second message ends with the first.
    if (!m_msgTimer.isActive())
        m_msgTimer.start();
}

void TVexaForm::ShowWarning(const QString &text)
{
    // A warning raised during or after shutdown gets no parent window.
    MessageBox::warning(m_shutDown ? nullptr : this, text);
}

bool TVexaForm::confirm(const QString &text)
{
    return MessageBox::confirm(this, text);
}

bool TVexaForm::showPage(const QString &pathWithAnchor)
{
    // Returns whatever the viewer's loadFile reports.
    return m_viewer->loadFile(pathWithAnchor);
}

QString TVexaForm::pageTitle() const
{
    return m_viewer->documentTitle();
}

void TVexaForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TVexaForm::focusViewer()
{
    m_viewer->setFocus();
}

void TVexaForm::setCommandEnabled(Command command, bool enabled)
{
    // Antwortenliste is the only command handled. Other commands are ignored here and always read
    // as disabled.
    if (command == Command::Antwortenliste)
        m_antwortenliste->setEnabled(enabled);
}

bool TVexaForm::isCommandEnabled(Command command) const
{
    return command == Command::Antwortenliste && m_antwortenliste->isEnabled();
}

void TVexaForm::setProgress(int percent)
{
    // Values are clamped to the bar's range: 130 shows 100, and −5 shows 0.
    m_progress->setValue(qBound(0, percent, 100));
}

void TVexaForm::setExamTimerRunning(bool running)
{
    if (running)
        m_examTimer.start(); // a full new interval
    else
        m_examTimer.stop();
}

int TVexaForm::openDocument(const QString &path)
{
    // Returns 2 when the file is missing, 87 when the desktop refuses to open it, and 0 when it
    // opens.
    if (!QFileInfo::exists(path))
        return 2;
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return 87;
    return 0;
}

QString TVexaForm::openFileName(const QString &title, const QString &folder, const QString &filter)
{
    // Goes through FileDialog like the other file choices in this window.
    return FileDialog::getOpenFileName(this, title, folder, filter);
}

void TVexaForm::showQuestion(const QString &id)
{
    // A hit of the search page may belong to a part other than the one loaded.
    QStringList lines;
    ExamPart part;
    // When the core finds the ID in another part, it fills lines and part, and the question window
    // keeps that copy. Otherwise the question is looked up in the loaded catalogue.
    if (m_core->questionOfOtherPart(id, lines, part))
        m_fragen->showQuestion(id, lines, part);
    else
        m_fragen->showQuestion(id);
}

void TVexaForm::showAbout()
{
    // Modal, so the main window waits until the box is closed.
    m_about->showModal();
}

// --- Commands --------------------------------------------------------------------

void TVexaForm::VorZurueckSpeedButtonClick()
{
    // Entry 0 is the newest: back is the next higher index.
    const int step = sender() == m_vor ? -1 : 1;
    // From the newest page, at index 0, back goes to index 1.
    m_viewer->setHistoryIndex(m_viewer->historyIndex() + step);
}

void TVexaForm::ReloadSpeedButtonClick()
{
    m_viewer->reload();
    // Focus goes back to the viewer after the reload.
    focusViewer();
}

void TVexaForm::HomeSpeedButtonClick()
{
    // The start page comes through rulesPages(), the same way as at startup.
    m_viewer->loadFile(m_core->rulesPages().current(RulesPages::Page::Start));
}

void TVexaForm::TrainingK2Click()
{
    // currentTrainingPage gives the generated page once an import has made one, else the installed
    // page. "#top" opens the page at its top.
    m_viewer->loadFile(m_core->paths().currentTrainingPage(u'A') + QStringLiteral("#top"));
}

void TVexaForm::TrainingK3Click()
{
    m_viewer->loadFile(m_core->paths().currentTrainingPage(u'E') + QStringLiteral("#top"));
}

void TVexaForm::TrainingKNClick()
{
    // Class N has no installed training page to fall back on, so without an import only the
    // warning is shown.
    const QString page = m_core->paths().generatedTrainingPage(u'N');
    if (!QFileInfo::exists(page)) {
        ShowWarning(QStringLiteral("Das Training der Klasse N gibt es mit dem amtlichen "
                                   "Fragenkatalog. Bitte zuerst den Fragenkatalog importieren "
                                   "(Datei, Fragenkatalog importieren)."));
        return;
    }
    m_viewer->loadFile(page + QStringLiteral("#top"));
}

void TVexaForm::HilfeSpeedButtonClick()
{
    // The help page, like the start page, is the one rulesPages() picks.
    m_viewer->loadFile(m_core->rulesPages().current(RulesPages::Page::Help) +
                       QStringLiteral("#top"));
}

void TVexaForm::K2TechnikClick()
{
    // The examination commands are forwarded to the core's page commands unchanged.
    m_core->pageCommands().K2TechnikClick();
}

void TVexaForm::K3TechnikClick()
{
    m_core->pageCommands().K3TechnikClick();
}

void TVexaForm::KNTechnikClick()
{
    m_core->pageCommands().KNTechnikClick();
}

void TVexaForm::K2BetriebClick()
{
    m_core->pageCommands().K2BetriebClick();
}

void TVexaForm::K2VorschriftenClick()
{
    m_core->pageCommands().K2VorschriftenClick();
}

void TVexaForm::AntwortenlisteClick()
{
    m_core->pageCommands().AntwortenlisteClick();
}

void TVexaForm::DruckenSpeedButtonClick()
{
    // Nothing is sent to the viewer until a printer or PDF file has been chosen.
    if (!PrinterDialogs::isSetUp(*m_printer)) {
        ShowWarning(QStringLiteral("Es ist kein Drucker eingerichtet. Unter \"Datei\", "
                                   "\"Drucker einrichten\" lässt sich ein Drucker oder eine "
                                   "PDF-Datei wählen. Die Seite wurde nicht gedruckt."));
        return;
    }
    // A successful print returns without any message.
    if (m_viewer->print(m_printer.get()))
        return;
    // The failed printer would refuse the next setup and fail every later print.
    m_printer = PrinterDialogs::newPrinter(m_printer.get());
    ShowWarning(QStringLiteral("Die Seite konnte nicht gedruckt werden."));
}

void TVexaForm::DruckereinrichtenClick()
{
    PrinterDialogs::printerSetup(this, m_printer.get());
}

CatalogueBuilder::FormulaRenderer TVexaForm::formulaRenderer()
{
    // KaTeX is loaded once, with the first formula of the first import.
    return [this](const QString &tex, QString &html, QString &reason) {
        // KaTeX is loaded on the first formula. A failed load sets reason and returns false, and
        // leaves m_katex empty, so the next formula tries the load again.
        if (!m_katex) {
            auto katex = std::make_unique<KatexRenderer>();
            if (!katex->load(KatexRenderer::defaultScript(), &reason))
                return false;
            // The renderer is kept only after a successful load.
            m_katex = std::move(katex);
        }
        return m_katex->render(tex, html, reason);
    };
}

void TVexaForm::FragenkatalogImportierenClick()
{
    const QString path =
        FileDialog::getOpenFileName(this, QStringLiteral("Fragenkatalog importieren"),
                                    QDir::homePath(), CatalogueImport::fileFilter());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CatalogueImport::Summary summary;
    const bool imported = m_core->importCatalogue(path, formulaRenderer(), summary);
    // The wait cursor is restored before any dialog, whether or not the import succeeded.
    QApplication::restoreOverrideCursor();
    if (!imported)
        return;
    MessageBox::information(this, CatalogueImport::summaryText(summary));
    // After an import, the class A training page is shown; currentTrainingPage now picks the
    // generated one.
    TrainingK2Click();
}

void TVexaForm::createZoomActions()
{
    // Each action is added to both windows, so the zoom keys work whichever of them is active.
    const auto add = [this](QList<QKeySequence> keys, void (TVexaForm::*slot)()) {
        auto *action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        m_fragen->addAction(action);
    };
    // Ctrl+= is the plus key without Shift on some layouts.
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        &TVexaForm::ZoomInClick);
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TVexaForm::ZoomOutClick);
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, &TVexaForm::ZoomResetClick);
    // A wheel step on either viewer starts from the main viewer's percent. setZoom keeps both
    // viewers equal, so that percent holds for both.
    for (VexaHTMLViewer *viewer : {m_viewer, m_fragen->viewer()})
        connect(viewer, &VexaHTMLViewer::zoomWheel, this,
                [this](int steps) { setZoom(PageZoom::step(m_viewer->zoomPercent(), steps)); });
    // The stored zoom is bounded on start. An out-of-range stored value is written back bounded.
    setZoom(m_core->settings().zoomPercent());
}

void TVexaForm::setZoom(int percent)
{
    const int p = PageZoom::bounded(percent);
    m_viewer->setZoomPercent(p);
    m_fragen->viewer()->setZoomPercent(p);
    // The setting is written only when the value changes, so repeated steps at a limit write
    // nothing.
    if (p != m_core->settings().zoomPercent())
        (void)m_core->settings().setValue(Keys::zoom(), p); // a failed write is told there
}

void TVexaForm::ZoomInClick()
{
    setZoom(PageZoom::step(m_viewer->zoomPercent(), 1));
    // The message reads the value back from the viewer, so it shows the bounded percent.
    Msg(QStringLiteral("Zoom %1 %").arg(m_viewer->zoomPercent()));
}

void TVexaForm::ZoomOutClick()
{
    setZoom(PageZoom::step(m_viewer->zoomPercent(), -1));
    Msg(QStringLiteral("Zoom %1 %").arg(m_viewer->zoomPercent()));
}

void TVexaForm::ZoomResetClick()
{
    setZoom(PageZoom::kDefault);
    Msg(QStringLiteral("Zoom %1 %").arg(m_viewer->zoomPercent()));
}

void TVexaForm::FragenkatalogHerunterladenClick()
{
    CatalogueDownload *download = m_core->downloadCatalogue(
        formulaRenderer(), [this](bool imported, const CatalogueImport::Summary &summary) {
            // The completion callback closes the dialog first, and then shows the summary only
            // when an import happened.
            if (m_downloadDialog)
                m_downloadDialog->close();
            if (!imported)
                return;
            MessageBox::information(this, CatalogueImport::summaryText(summary));
            TrainingK2Click();
        });
    // A null download means nothing was started, and no dialog is opened.
    if (!download)
        return;
    m_downloadDialog = new DownloadDialog(*download, this);
    // The dialog deletes itself on close, and being application-modal it blocks the other windows
    // while the download runs.
    m_downloadDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_downloadDialog->setWindowModality(Qt::ApplicationModal);
    m_downloadDialog->show();
}

void TVexaForm::ExitSpeedButtonClick()
{
    // close() goes through closeEvent, which writes the geometry and shuts the core down.
    close();
}

void TVexaForm::PruefungladenClick()
{
    m_core->ownExamination().PruefungladenClick();
}

void TVexaForm::MEinstellungenClick()
{
    // The same settings window is reused, and each call brings it to the front.
    m_einstellungen->show();
    m_einstellungen->raise();
    m_einstellungen->activateWindow();
}

void TVexaForm::PruefungseditorClick()
{
    // The editor window, too, is reused and brought to the front.
    m_peditor->show();
    m_peditor->raise();
    m_peditor->activateWindow();
}

void TVexaForm::Statistik2Click()
{
    // Statistics are built by the core's statistics component for the class letter given.
    m_core->statistics().StatistikAnzeigen(u'A');
}

void TVexaForm::Statistik3Click()
{
    m_core->statistics().StatistikAnzeigen(u'E');
}

void TVexaForm::StatistikNClick()
{
    m_core->statistics().StatistikAnzeigen(u'N');
}

void TVexaForm::UebersichtNClick()
{
    // For class N, NoRules gives a warning, whereas A and E fall back to their installed class
    // page.
    if (m_core->classPages().show(u'N') == ClassPages::Outcome::NoRules)
        ShowWarning(ClassPages::unknownClassMessage(u'N'));
}

void TVexaForm::UebersichtAClick()
{
    showClassOverview(u'A');
}

void TVexaForm::UebersichtEClick()
{
    showClassOverview(u'E');
}

// Other outcomes are left to the core's class pages, which show the overview themselves.
void TVexaForm::showClassOverview(QChar classLetter)
{
    // Without rules in the archive the installed page of the class is its overview.
    if (m_core->classPages().show(classLetter) == ClassPages::Outcome::NoRules)
        m_viewer->loadFile(m_core->paths().examinationPage(classLetter) + QStringLiteral("#top"));
}

void TVexaForm::LogSpeedButtonClick()
{
    // The log page and its deletion are handled by the core's log page component.
    m_core->logPage().LogSpeedButtonClick();
}

void TVexaForm::LernenKAClick()
{
    (void)m_core->drill(u'A'); // failures are told there
}

void TVexaForm::LernenKEClick()
{
    (void)m_core->drill(u'E'); // failures are told there
}

void TVexaForm::LernenKNClick()
{
    (void)m_core->drill(u'N'); // failures are told there
}

void TVexaForm::LernstandClick()
{
    (void)m_core->progressPage().show(); // failures are told there
}

void TVexaForm::FragenSuchenClick()
{
    (void)m_core->searchQuestions(m_searchField->text()); // failures are told there
    // With nothing to search for yet, the page says what to type and the field takes it.
    if (m_searchField->text().simplified().size() < 2) {
        // The search runs even with short text. With fewer than two characters after
        // simplification, for example " a ", the field takes the focus with its text selected.
        m_searchField->setFocus();
        m_searchField->selectAll();
    }
}

void TVexaForm::LernstandSichernClick()
{
    // The suggested name uses the core's clock, for example Vexa-Lernstand-<yyyy-MM-dd>.zip in the
    // home folder.
    const QString name = QStringLiteral("Vexa-Lernstand-") +
                         m_core->now().date().toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(".zip");
    const QString path = FileDialog::getSaveFileName(this, QStringLiteral("Lernstand sichern"),
                                                     QDir::home().filePath(name),
                                                     QStringLiteral("ZIP-Dateien (*.zip)"));
    // A cancelled dialog returns an empty path.
    if (path.isEmpty())
        return;
    QString report;
    // The report is shown only when the save succeeded.
    if (m_core->saveLearnerData(path, report)) // failures are told there
        MessageBox::information(this, report);
}

void TVexaForm::LernstandEinlesenClick()
{
    // The restore offers ZIP files from the home folder, the same filter the save uses.
    const QString path =
        FileDialog::getOpenFileName(this, QStringLiteral("Lernstand einlesen"), QDir::homePath(),
                                    QStringLiteral("ZIP-Dateien (*.zip)"));
    if (path.isEmpty())
        return;
    QString report;
    // As with saving, a report appears only on success.
    if (m_core->restoreLearnerData(path, report)) // failures are told there
        MessageBox::information(this, report);
}

void TVexaForm::LogloeschenClick()
{
    // Forwarded to the log page, which asks no question of its own here.
    m_core->logPage().LogloeschenClick();
}

void TVexaForm::InfoClick()
{
    // The menu entry and showAbout open the same modal box.
    showAbout();
}

// --- Status output ---------------------------------------------------------------

void TVexaForm::MsgTimerTimer()
{
    // The tint is reset but the text stays. Stopping the timer lets the next Msg start a full 3000
    // ms.
    setPanelColour(Panel::Nachricht, PanelColour::Normal);
    m_msgTimer.stop();
}

void TVexaForm::ShowHint(const QString &hint)
{
    m_nachricht->setText(hint);
    // While an exam runs, the time panel keeps its countdown, and only otherwise is it blanked to
    // a space.
    if (!m_examTimer.isActive())
        m_zeit->setText(QStringLiteral(" "));
    // The signal passes each hint on to the question and settings windows.
    emit hintChanged(hint);
}

void TVexaForm::VexaHTMLViewerMouseMove()
{
    // The viewer's hint becomes the title of whatever is under the mouse at that moment.
    m_viewer->setHint(m_viewer->titleUnderMouse());
}
