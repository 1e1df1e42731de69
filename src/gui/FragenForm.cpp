/*
 * Shows one catalogue question in its own window, which does not end the program when it closes.
 * The window builds a page with QuestionPage::build, saves it to the question page path and loads
 * it into a private viewer. The question comes either from the main window's shared lines and
 * sheet part or from lines and a part that the editor hands over and the window copies;
 * m_ownSource picks which. Every activation rebuilds the page, and m_shownLines keeps an unchanged
 * page from being written and loaded again. A link click hides the window and clears that record,
 * so the next showing loads the page afresh.
 */
#include "gui/FragenForm.h"

#include "catalogue/ExamPart.h"
#include "catalogue/PageWriter.h"
#include "components/DataPaths.h"
#include "components/Settings.h"
#include "gui/VexaHTMLViewer.h"
#include "gui/WindowGeometry.h"
#include "lists/QuestionPage.h"
#include "sheets/Bogenzustand.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

TFragenForm::TFragenForm(Uses uses, QWidget *parent) : QWidget(parent, Qt::Window), m_uses(uses)
{
    setObjectName(QStringLiteral("FragenForm"));
    setWindowTitle(QStringLiteral("Vexa - Frage und richtige Antwort"));
    setMinimumSize(300, 200);
    // Closing the main window ends the program, whether this window is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_viewer = new VexaHTMLViewer(this);
    m_viewer->setObjectName(QStringLiteral("FragenHTMLViewer"));
    m_viewer->setHistoryEnabled(false);
    m_viewer->setServerRoot(m_uses.paths.programDir());
    column->addWidget(m_viewer, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setFixedHeight(20);
    m_watch = new QPushButton(QStringLiteral("&Merken"), this);
    m_watch->setObjectName(QStringLiteral("MerkenButton"));
    m_watch->setToolTip(
        QStringLiteral(" Die Frage in die Merkliste ihres Prüfungsteils aufnehmen"));
    m_watch->setFocusPolicy(Qt::NoFocus);
    m_watch->setFixedHeight(20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(m_status, 1);
    row->addWidget(m_watch);
    column->addLayout(row);
    // Chooses the part the same way FormActivate does. With no question ID set yet, nothing is
    // emitted.
    connect(m_watch, &QPushButton::clicked, this, [this] {
        const ExamPart &part = m_ownSource ? m_ownPart : m_uses.bogen.part;
        if (!m_id.isEmpty())
            emit watchRequested(part.code(), m_id);
    });

    // Direct: the handled flag must be set before the viewer goes on.
    connect(m_viewer, &VexaHTMLViewer::hotSpotClick, this,
            &TFragenForm::FragenHTMLViewerHotSpotClick, Qt::DirectConnection);
    connect(m_viewer, &VexaHTMLViewer::pageLoaded, this,
            [this] { setWindowTitle(m_viewer->documentTitle()); });

    m_geometry = new WindowGeometry(this);
    m_geometry->restore(m_uses.settings, geometryKeys());
}

TFragenForm::~TFragenForm() = default;

void TFragenForm::showQuestion(const QString &id)
{
    // The editor's copied lines are dropped, so later activations read only the shared catalogue
    // lines.
    m_ownSource = false;
    m_ownLines.clear();
    m_id = id;
    present();
}

void TFragenForm::showQuestion(const QString &id, const QStringList &catalogueLines,
                               const ExamPart &part)
{
    m_ownSource = true;
    m_ownLines = catalogueLines;
    m_ownPart = part;
    m_id = id;
    present();
}

void TFragenForm::present()
{
    // Built here as well: an active window gets no new activation, and a window manager
    // may refuse one. The activation that follows finds the page unchanged.
    FormActivate();
    show();
    raise();
    activateWindow();
}

WindowGeometry::Keys TFragenForm::geometryKeys()
{
    return {Keys::fragenTop(), Keys::fragenLeft(), Keys::fragenWidth(), Keys::fragenHeight()};
}

bool TFragenForm::writeGeometry()
{
    return m_geometry->write(m_uses.settings, geometryKeys());
}

void TFragenForm::FormActivate()
{
    const Bogenzustand &b = m_uses.bogen;
    // The part is copied, so setting the mode letter below never touches the shared sheet state.
    // An editor part keeps the mode letter it came with.
    ExamPart part = m_ownSource ? m_ownPart : b.part;
    if (!m_ownSource)
        part.modeLetter = b.Bogenart;
    const QStringList &catalogueLines = m_ownSource ? m_ownLines : m_uses.catalogueLines;
    QStringList lines;
    if (!QuestionPage::build(catalogueLines, m_id, part, m_uses.paths, lines))
        return;
    // Equal lines mean the page on screen is already this one: no write, no reload, and the scroll
    // position stays.
    if (lines == m_shownLines)
        return;
    const QString path = m_uses.paths.questionPage();
    // A failed save leaves m_shownLines as it was, so the next activation tries again.
    if (!m_uses.writer.saveLines(path, lines))
        return;
    m_shownLines = lines;
    m_viewer->loadFile(path);
    m_viewer->setFocus();
}

void TFragenForm::FragenHTMLViewerHotSpotClick(const QString &, bool *handled)
{
    *handled = true;
    // Clearing m_shownLines makes the next showing of even the same question write and load its
    // page again.
    m_viewer->clear();
    m_shownLines.clear();
    hide();
}

void TFragenForm::showHint(const QString &hint)
{
    m_status->setText(hint);
}

bool TFragenForm::event(QEvent *event)
{
    // Every activation, including a return from another window, rebuilds the page before Qt
    // handles the event.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}
