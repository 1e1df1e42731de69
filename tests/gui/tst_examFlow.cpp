// The program's main job on the real window and viewer: an examination sheet is shown,
// answered in the page, evaluated and logged; leaving a running examination turns it
// into training.
#include "components/TextFile.h"
#include "gui/FileDialog.h"
#include "gui/FragenForm.h"
#include "gui/MessageBox.h"
#include "gui/PEditorForm.h"
#include "gui/VexaHTMLViewer.h"
#include "gui/VexaMain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <memory>

namespace {

// Runs `code` in the ApplicationWorld, which shares the page's DOM but not the page scripts'
// globals. Globals such as `vexaKeys` set here are read back in the same world. The call blocks in
// a local event loop until the result arrives or 10 s pass; on timeout, the returned QVariant is
// invalid.
QVariant runScript(VexaHTMLViewer *viewer, const QString &code)
{
    QVariant result;
    bool done = false;
    QEventLoop loop;
    viewer->view()->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld,
                                          [&](const QVariant &v) {
                                              result = v;
                                              done = true;
                                              loop.quit();
                                          });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit); // guard only; the script answers first
    // When the callback has already run, `quit` came before `exec` and would be lost, so the loop
    // is entered only while no result is in.
    if (!done)
        loop.exec();
    return result;
}

// Only the file name is compared, so the data folder's path does not matter.
QString shownFile(const TVexaForm &w)
{
    return QFileInfo(w.viewer()->currentFile()).fileName();
}

// Waits until the viewer shows `file` and has finished loading it.
bool pageShown(const TVexaForm &w, const QString &file)
{
    // Both conditions are needed because the current file can change before loading ends; the wait
    // is up to 20 s.
    return QTest::qWaitFor([&] { return shownFile(w) == file && !w.viewer()->isLoading(); }, 20000);
}

} // namespace

class TstExamFlow : public QObject
{
    Q_OBJECT

private:
    // A new data folder for each test; `cleanup` destroys the window first, so the folder still
    // exists while the window is torn down.
    std::unique_ptr<QTemporaryDir> m_data;
    std::unique_ptr<TVexaForm> m_window;
    // Every message box text of the current test; the hook answers each with Ok, so questions such
    // as "Trotzdem auswerten?" are confirmed.
    QStringList m_warnings;

    TVexaForm &window() { return *m_window; }

private slots:
    // Runs before each test: it installs the message hook, then opens a window on a fresh data
    // folder with seed 11. It waits up to 30 s until the start page index.html is shown and
    // loaded.
    void init()
    {
        m_warnings.clear();
        MessageBox::setHook([this](MessageBox::Kind, const QString &text) {
            m_warnings << text;
            return MessageBox::Ok;
        });
        m_data = std::make_unique<QTemporaryDir>();
        TVexaForm::Options o;
        o.programDir = QStringLiteral(VEXA_PROGRAM_DIR);
        o.dataDir = m_data->path();
        o.seed = 11;
        m_window = std::make_unique<TVexaForm>(o);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_COMPARE_WITH_TIMEOUT(shownFile(window()), QStringLiteral("index.html"), 30000);
        QTRY_VERIFY(!window().viewer()->isLoading());
    }

    // Clears both hooks after each test, because the file-dialog hooks capture the test's local
    // variables by reference and those are gone after the test.
    void cleanup()
    {
        m_window.reset();
        m_data.reset();
        MessageBox::setHook({});
        FileDialog::setHook({});
    }

    void examinationIsAnsweredEvaluatedAndLogged()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // F2 opens an examination sheet.
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Vexa - Ostravello"));
        // The sheet has 51 hidden inputs with value N, the same count as the 51 radio names in the
        // key test.
        QCOMPARE(runScript(w.viewer(),
                           QStringLiteral(
                               "document.querySelectorAll('input[type=hidden][value=N]').length"))
                     .toInt(),
                 51);

        // 40 right answers, 5 wrong ones, the rest left open.
        runScript(
            w.viewer(),
            QStringLiteral(
                "var names = [...new Set([...document.querySelectorAll('input[type=radio]')]"
                ".map(r => r.name))];"
                "names.forEach((n, i) => {"
                "  if (i < 40) document.querySelector(`input[name=${n}][value^=R]`).click();"
                "  else if (i < 45) document.querySelector(`input[name=${n}][value^=W]`).click();"
                "});"
                "window.vexaKeys = [];"
                "document.addEventListener('keydown', e => vexaKeys.push(e.key + "
                "  (e.ctrlKey ? '+Ctrl' : '') + (e.defaultPrevented ? ' kept' : '')), true);"
                "document.querySelector('input[type=radio]').focus();"));

        // Enter on a radio button does not submit the sheet.
        QWidget *surface = w.viewer()->view()->focusProxy();
        // Keys go to the view's focus proxy, the widget that passes input to the page.
        QVERIFY(surface);
        QTest::keyClick(surface, Qt::Key_Return);
        // "Enter kept" means the page saw a plain Enter and prevented its default, so the form
        // stayed unsubmitted.
        QTRY_COMPARE(runScript(w.viewer(), QStringLiteral("vexaKeys.join()")).toString(),
                     QStringLiteral("Enter kept"));
        QCOMPARE(shownFile(w), QStringLiteral("LetztePruefung.html"));
        QVERIFY(m_warnings.isEmpty());

        // Ctrl+Enter does, after the question about the open ones (answered OK).
        QTest::keyClick(surface, Qt::Key_Return, Qt::ControlModifier);
        // The hook confirms the question about open answers, so evaluation goes on to the
        // evaluation page.
        QTRY_COMPARE_WITH_TIMEOUT(shownFile(w), QStringLiteral("LetzteAuswertung.html"), 20000);
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Vexa - Auswertung"));
        // 51 questions − 45 answered = 6 open.
        QCOMPARE(m_warnings, QStringList{QStringLiteral(
                                 "Es sind noch 6 Fragen unbeantwortet. Trotzdem auswerten?")});
        QStringList log;
        QVERIFY(TextFile::readLines(m_data->path() + QStringLiteral("/Vexa.log"), log));
        // This one examination wrote two log lines.
        QCOMPARE(log.size(), 2);
        QVERIFY(log.at(0).contains(QStringLiteral("45 von 51 Fragen in 1 min (90) bearbeitet.")));
        // 40 of 51 right is 78.4 %, shown as 78 %.
        QVERIFY(log.at(1).contains(QStringLiteral("Richtig: 40 (78%)")));
        const QString page =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        // The page text must announce a pass with these 40 right answers.
        QVERIFY(
            page.contains(QStringLiteral("Gratulation! Sie haben diesen Prüfungsteil bestanden!")));
    }

    // The whole sheet by keys: digits and letters answer the current question and go on,
    // j/k and the arrows move; the evaluation counts what the keys chose.
    void examinationIsAnsweredByKeys()
    {
        // Answers a whole sheet with keys only and checks that the evaluation matches what the
        // keys chose.
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        // The distinct radio names in page order, one per question.
        const QStringList names =
            runScript(w.viewer(), QStringLiteral("[...new Set([...document.querySelectorAll("
                                                 "'input[type=radio]')].map(r => r.name))]"))
                .toStringList();
        QCOMPARE(names.size(), 51);
        // Lists the names of the questions marked `vexa-current`; exactly one is expected, the
        // first question at the start.
        const QString currentName =
            QStringLiteral("[...document.querySelectorAll('.vexa-current')]"
                           ".map(b => b.querySelector('input[type=radio]').name).join()");
        QCOMPARE(runScript(w.viewer(), currentName).toString(), names.first());
        // The position of the right answer of every question.
        const QVariantList right =
            runScript(w.viewer(), QStringLiteral("[...new Set([...document.querySelectorAll("
                                                 "'input[type=radio]')].map(r => r.name))]"
                                                 ".map(n => [...document.querySelectorAll("
                                                 "`input[type=radio][name=${n}]`)]"
                                                 ".findIndex(r => r.value[0] == 'R'))"))
                .toList();
        QCOMPARE(right.size(), 51);
        runScript(w.viewer(),
                  QStringLiteral("document.querySelector('input[type=radio]').focus()"));

        QWidget *surface = w.viewer()->view()->focusProxy();
        QVERIFY(surface);
        // The keys '1' to '4' choose an answer by position. A wrong choice is the next position
        // modulo 4, which assumes four answers per question; for example, right index 3 gives 0,
        // the key '1'.
        const auto digit = [&](int q, bool correct) {
            const int choice = correct ? right.at(q).toInt() : (right.at(q).toInt() + 1) % 4;
            QTest::keyClick(surface, char('1' + choice));
        };
        // The same choice with the letters 'a' to 'd'.
        const auto letter = [&](int q, bool correct) {
            const int choice = correct ? right.at(q).toInt() : (right.at(q).toInt() + 1) % 4;
            QTest::keyClick(surface, char('a' + choice));
        };
        // A wrong answer taken back: k returns to the question, a letter answers it again.
        digit(0, false);
        // The digit answered question 0 and moved on; 'k' goes back to it, and the letter replaces
        // the wrong answer and moves on to question 1.
        QTest::keyClick(surface, 'k');
        letter(0, true);
        // Questions 1–29 by digit and 30–39 by letter make 40 right in all, counting question 0.
        for (int q = 1; q < 30; ++q)
            digit(q, true);
        for (int q = 30; q < 40; ++q)
            letter(q, true);
        // Down then Up returns to question 40, which is then answered wrong.
        QTest::keyClick(surface, Qt::Key_Down);
        QTest::keyClick(surface, Qt::Key_Up);
        digit(40, false);
        // Questions 40–44 make 5 wrong, leaving question 45 current.
        for (int q = 41; q < 45; ++q)
            letter(q, false);
        // 'j', 'j' and Down move from question 45 to 48.
        QTest::keyClick(surface, 'j');
        QTest::keyClick(surface, 'j');
        QTest::keyClick(surface, Qt::Key_Down);
        QTRY_COMPARE(runScript(w.viewer(), currentName).toString(), names.at(48));
        // Scrolled into view (the last pixel may be a fraction of one).
        QVERIFY(runScript(w.viewer(), QStringLiteral("(() => { const r = document.querySelector("
                                                     "'.vexa-current').getBoundingClientRect();"
                                                     "return window.scrollY > 0 && r.top >= 0 && "
                                                     "r.bottom <= window.innerHeight + 1; })()"))
                    .toBool());
        // Question 0 was answered twice but keeps one checked radio, so 45 questions give 45
        // checked radios.
        QCOMPARE(runScript(w.viewer(),
                           QStringLiteral("document.querySelectorAll('input[type=radio]:checked')"
                                          ".length"))
                     .toInt(),
                 45);
        QVERIFY(m_warnings.isEmpty());

        // Submitting gives the same results as the click test: 6 open, and 40 right (78 %).
        QTest::keyClick(surface, Qt::Key_Return, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(shownFile(w), QStringLiteral("LetzteAuswertung.html"), 20000);
        QCOMPARE(m_warnings, QStringList{QStringLiteral(
                                 "Es sind noch 6 Fragen unbeantwortet. Trotzdem auswerten?")});
        QStringList log;
        QVERIFY(TextFile::readLines(m_data->path() + QStringLiteral("/Vexa.log"), log));
        QCOMPARE(log.size(), 2);
        QVERIFY(log.at(0).contains(QStringLiteral("45 von 51 Fragen in 1 min (90) bearbeitet.")));
        QVERIFY(log.at(1).contains(QStringLiteral("Richtig: 40 (78%)")));
    }

    // A click on an answer's text checks its radio; a click on a question makes it the
    // one the keys answer.
    void sheetTakesClicksOnTexts()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // F3 opens a sheet with four radios per question, as the indices below rely on.
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        QWidget *surface = w.viewer()->view()->focusProxy();
        QVERIFY(surface);
        // Element positions come in page CSS pixels; multiplying by the zoom gives widget pixels
        // for the mouse clicks.
        const qreal zoom = w.viewer()->zoomPercent() / 100.0;
        // Returns the widget-pixel centre of the element given as a JavaScript expression, or a
        // null QPoint when the script does not return two numbers.
        const auto centre = [&](const QString &element) {
            const QVariantList xy =
                runScript(
                    w.viewer(),
                    QStringLiteral("(() => { const r = %1.getBoundingClientRect();"
                                   "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                        .arg(element))
                    .toList();
            return xy.size() == 2
                       ? QPoint(qRound(xy.at(0).toReal() * zoom), qRound(xy.at(1).toReal() * zoom))
                       : QPoint();
        };
        const QString radios = QStringLiteral("document.querySelectorAll('input[type=radio]')");
        // The indices of all checked radios among every radio, joined by commas.
        const QString checked =
            QStringLiteral("[...document.querySelectorAll('input[type=radio]')].flatMap((r, i) => "
                           "r.checked ? [i] : []).join()");
        // The index of the first radio inside the current question: 0 for the first question, 4
        // for the second.
        const QString current =
            QStringLiteral("[...document.querySelectorAll('input[type=radio]')].findIndex(r => "
                           "r.closest('.vexa-current'))");

        // The text of the third answer of the second question.
        const QPoint answer = centre(radios + QStringLiteral("[6].closest('tr').cells[1]"));
        // Radio 6 is 4 × 1 + 2, the third answer of the second question; its text is cell 1 of its
        // row.
        QVERIFY(!answer.isNull());
        QTest::mouseClick(surface, Qt::LeftButton, {}, answer);
        QTRY_COMPARE(runScript(w.viewer(), checked).toString(), QStringLiteral("6"));
        // Clicking the answer's text also makes its question current: radio index 4.
        QCOMPARE(runScript(w.viewer(), current).toInt(), 4);

        // The first question's text: it becomes current, and a key answers it.
        const QPoint question =
            centre(radios + QStringLiteral("[0].closest('table').rows[1].cells[0]"));
        // Cell 0 of the first question's second row holds that question's text.
        QTest::mouseClick(surface, Qt::LeftButton, {}, question);
        QTRY_COMPARE(runScript(w.viewer(), current).toInt(), 0);
        // Changing the current question leaves the answers as they were.
        QCOMPARE(runScript(w.viewer(), checked).toString(), QStringLiteral("6"));
        QTest::keyClick(surface, '2');
        // '2' picks the second answer, radio 1, and then moves on to the second question.
        QTRY_COMPARE(runScript(w.viewer(), checked).toString(), QStringLiteral("1,6"));
        QCOMPARE(runScript(w.viewer(), current).toInt(), 4);
        QVERIFY(m_warnings.isEmpty());
    }

    // A drill sheet from the menu, answered and evaluated: the progress page shows the
    // questions in their new boxes.
    void drillIsAnsweredAndShownOnTheProgressPage()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+Shift+F2 opens a drill sheet, which has 10 questions here.
        QTest::keyClick(&w, Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        const int asked =
            runScript(w.viewer(),
                      QStringLiteral("document.querySelectorAll('input[type=hidden][value=N]')"
                                     ".length"))
                .toInt();
        QCOMPARE(asked, 10);

        // 3 right, the rest wrong.
        runScript(w.viewer(),
                  QStringLiteral(
                      "var names = [...new Set([...document.querySelectorAll('input[type=radio]')]"
                      ".map(r => r.name))];"
                      "names.forEach((n, i) => document.querySelector("
                      "  `input[name=${n}][value^=${i < 3 ? 'R' : 'W'}]`).click());"
                      "document.querySelector('input[type=submit]').click();"));
        QVERIFY2(pageShown(w, QStringLiteral("LetzteAuswertung.html")), qPrintable(shownFile(w)));
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join(u'\n')));
        const QString evaluation =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        QVERIFY(evaluation.contains(QStringLiteral("Weiter lernen")));
        QVERIFY(evaluation.contains(QStringLiteral("Box 1")));
        // A drill writes no log file.
        QVERIFY(!QFileInfo::exists(m_data->path() + QStringLiteral("/Vexa.log")));

        // Ctrl+Shift+L shows the progress page.
        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY2(pageShown(w, QStringLiteral("Lernstand.html")), qPrintable(shownFile(w)));
        // Class A's row: questions, new, wrong, learning, sure, due.
        const QString counts =
            runScript(w.viewer(),
                      QStringLiteral("[...[...document.querySelectorAll('tr')]"
                                     ".find(r => r.cells.length > 7 && "
                                     "r.cells[0].innerText.trim() == 'Klasse A').cells]"
                                     ".slice(3, 8).map(c => c.innerText.trim()).join(',')"))
                .toString();
        // `section(u',', 1)` drops the first of the five values and compares the remaining four,
        // which reflect the 3 right and 7 wrong answers.
        QCOMPARE(counts.section(u',', 1), QStringLiteral("7,3,0,7"));
    }

    // The links beside every question of an evaluation page: "?" shows the question with
    // its right answer in a window of its own, "F" adds it to the part's wrong questions.
    void evaluationLinksShowAndCollectQuestions()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        // One wrong answer is clicked and the sheet is submitted, leaving 33 of its 34 questions
        // open.
        runScript(w.viewer(),
                  QStringLiteral("document.querySelector('input[value^=W]').click();"
                                 "document.querySelector('input[type=submit]').click();"));
        QVERIFY2(pageShown(w, QStringLiteral("LetzteAuswertung.html")), qPrintable(shownFile(w)));
        QCOMPARE(m_warnings, QStringList{QStringLiteral(
                                 "Es sind noch 33 Fragen unbeantwortet. Trotzdem auswerten?")});
        m_warnings.clear();

        // The first link ending in ".qff"; its first five characters are the question ID.
        const QString wrongId =
            runScript(w.viewer(), QStringLiteral("document.querySelector('a[href$=\".qff\"]')"
                                                 ".getAttribute('href').substring(0, 5)"))
                .toString();
        QCOMPARE(wrongId.size(), 5);

        TFragenForm *fragen = w.fragenForm();
        QVERIFY(!fragen->isVisible());
        runScript(
            w.viewer(),
            QStringLiteral("document.querySelector('a[href=\"%1.qst\"]').click()").arg(wrongId));
        QTRY_VERIFY(fragen->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(fragen->viewer()->currentFile()).fileName(),
                                  QStringLiteral("LetzteFrage.html"), 20000);
        QTRY_VERIFY(!fragen->viewer()->isLoading());
        QTRY_COMPARE(fragen->windowTitle(), QStringLiteral("Vexa - Frage und richtige Antwort"));
        const QString question =
            runScript(fragen->viewer(), QStringLiteral("document.body.innerText")).toString();
        // The question window starts with the ID and has a close link.
        QVERIFY2(question.startsWith(wrongId), qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("[schließen]")));

        runScript(
            w.viewer(),
            QStringLiteral("document.querySelector('a[href=\"%1.qff\"]').click()").arg(wrongId));
        QTRY_COMPARE(w.panelLabel(UserInterface::Panel::Nachricht)->text(),
                     QStringLiteral(" ") + wrongId + QStringLiteral(" hinzugefügt"));
        QStringList list;
        QVERIFY(TextFile::readLines(m_data->path() + QStringLiteral("/Fragen/TEFalscheFragen.qlt"),
                                    list));
        // The list file holds the header, "TE=2", "Zeit=30" and the one ID.
        QCOMPARE(list, (QStringList{QStringLiteral("#Falsche Fragen TE"), QStringLiteral("TE=2"),
                                    QStringLiteral("Zeit=30"), wrongId}));

        // The close link of the window hides it.
        runScript(fragen->viewer(), QStringLiteral("document.querySelector('a').click()"));
        QTRY_VERIFY(!fragen->isVisible());
        QVERIFY(m_warnings.isEmpty());
    }

    void leavingARunningExaminationInterruptsItOnce()
    {
        TVexaForm &w = window();
        // Counts the viewer's history changes; each step below waits for one more.
        QSignalSpy changes(w.viewer(), &VexaHTMLViewer::historyChange);
        // Starts an examination, which shows LetztePruefung.html.
        w.K2BetriebClick();
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, 20000);
        QCOMPARE(shownFile(w), QStringLiteral("LetztePruefung.html"));
        QVERIFY(m_warnings.isEmpty());

        // "[Top]" is the program's own navigation: no interruption.
        runScript(w.viewer(), QStringLiteral("document.querySelector('a[href=\"#top\"]').click()"));
        QTRY_COMPARE(changes.size(), 2);
        QVERIFY(m_warnings.isEmpty());

        auto *back = w.findChild<QToolButton *>(QStringLiteral("zurueckSpeedButton"));
        QVERIFY(back);
        // Going back from the running examination interrupts it once: one message, and the sheet
        // kind becomes 't'.
        back->click();
        QTRY_COMPARE(changes.size(), 3);
        QCOMPARE(m_warnings, QStringList{QStringLiteral(
                                 "Die Prüfung wurde unterbrochen und ist nun Training.")});
        QCOMPARE(w.core().bogen().Bogenart, QChar('t'));

        // A second back step reaches the start page without another message.
        back->click();
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 4, 20000);
        QTRY_COMPARE(shownFile(w), QStringLiteral("index.html"));
        QCOMPARE(m_warnings.size(), 1);
        QVERIFY(w.examTimer()->isActive()); // the clock goes on after an interruption
    }

    // F11 opens the editor; three questions moved to the own list, count and minutes set
    // and saved make a list from which F10 draws a sheet of kind "a".
    void editorListBecomesOwnExamination()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString list = m_data->path() + QStringLiteral("/Fragen/drei.qlt");
        QStringList dialogs;
        // The hook records each dialog's title and filter and picks `list` as the file to save.
        FileDialog::setHook(
            [&](FileDialog::Kind, const QString &title, const QString &, const QString &filter) {
                dialogs << title + QStringLiteral(" | ") + filter;
                return list;
            });

        QTest::keyClick(&w, Qt::Key_F11);
        TPEditorForm *editor = w.peditorForm();
        QTRY_VERIFY(editor->isVisible());
        // Down in the part choice selects its first part, TA.
        QTest::keyClick(editor->partChoice(), Qt::Key_Down); // the first part: TA
        // Waits until the pool has been filled for that part.
        QTRY_VERIFY(editor->pool()->count() > 10);
        QCOMPARE(editor->statusPanel(0)->text(),
                 QStringLiteral(" %1 Fragen im Fragenpool").arg(editor->pool()->count()));
        // Three pool rows are selected and moved to the own list.
        for (int row : {4, 9, 2})
            editor->pool()->item(row)->setSelected(true);
        editor->findChild<QToolButton *>(QStringLiteral("RechtsSpeedButton"))->click();
        QCOMPARE(editor->ownList()->count(), 3);
        // End picks the last count entry, "3", the number of questions in the own list.
        QTest::keyClick(editor->countChoice(), Qt::Key_End);
        QCOMPARE(editor->countChoice()->currentText(), QStringLiteral("3"));
        QTest::keyClicks(editor->minutesField(), QStringLiteral("12"));
        // The second status panel shows both counts and the minutes, "3/3/12".
        QCOMPARE(editor->statusPanel(1)->text(), QStringLiteral("3/3/12"));
        editor->findChild<QToolButton *>(QStringLiteral("SpeichernSpeedButton"))->click();
        // Saving asks for the file once, with the question-list filter.
        QCOMPARE(dialogs, QStringList{" Speichern der Fragenliste | Fragenlisten (*.qlt)"});
        QStringList saved;
        QVERIFY(TextFile::readLines(list, saved));
        // The saved list begins with the count and the minutes, followed by the three IDs, five
        // lines in all; it has no header line.
        QCOMPARE(saved.mid(0, 2), (QStringList{"TA=3", "Zeit=12"}));
        QCOMPARE(saved.size(), 5);
        QVERIFY(m_warnings.isEmpty());

        // Closing only hides it, with everything kept.
        editor->close();
        QVERIFY(!editor->isVisible());
        QCOMPARE(editor->ownList()->count(), 3);

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // F10 draws a sheet of kind 'a' from the saved list.
        QTest::keyClick(&w, Qt::Key_F10);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        QCOMPARE(w.core().bogen().Bogenart, QChar('a'));
        const QStringList onSheet =
            runScript(w.viewer(),
                      QStringLiteral("[...document.querySelectorAll('input[type=hidden][value=N]')]"
                                     ".map(i => i.name).join(' ')"))
                .toString()
                .split(u' ');
        // The sheet holds the saved IDs in the saved order.
        QCOMPARE(onSheet, saved.mid(2));
        const QString sheet =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(sheet.contains(QStringLiteral("3 Fragen \u00a0 Zeit: 12 Minuten")),
                 qPrintable(sheet.left(300)));
    }

    // Ctrl+I on the fixture publication: the next F2 sheet holds its questions, with the
    // pictures of the data folder loaded; class N is there with its page and its part.
    void importedCatalogueMakesTheSheets()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTemporaryDir publication;
        const QString json = publication.path() + QStringLiteral("/katalog.json");
        QVERIFY(QFile::copy(QStringLiteral(VEXA_TEST_DATA "/import/catalogue.json"), json));
        // The pictures of the publication are written to an svgs folder next to the JSON, each a
        // 40 × 20 rectangle, so a loaded image has a non-zero width.
        QDir().mkpath(publication.path() + QStringLiteral("/svgs"));
        for (const char *key : {"AB101_a", "AB101_b", "AB101_c", "AB101_d", "EB101_q"})
            QVERIFY(TextFile::writeLines(
                publication.path() + QStringLiteral("/svgs/") + QLatin1String(key) +
                    QStringLiteral(".svg"),
                {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" "
                                "height=\"20\"><rect width=\"40\" height=\"20\"/></svg>")}));
        QStringList dialogs;
        // The hook returns the publication's JSON for the import dialog.
        FileDialog::setHook(
            [&](FileDialog::Kind, const QString &title, const QString &, const QString &filter) {
                dialogs << title + QStringLiteral(" | ") + filter;
                return json;
            });

        QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(m_warnings.size(), 1); // the box at the end
        QCOMPARE(dialogs, QStringList{"Fragenkatalog importieren | Fragenkatalog (*.json *.zip)"});
        QVERIFY2(m_warnings.first().startsWith(
                     QStringLiteral("Der amtliche Fragenkatalog (Testausgabe, Dezember 2026) ist "
                                    "eingelesen:")),
                 qPrintable(m_warnings.first()));
        // After the import, the viewer shows traininga.html.
        QTRY_COMPARE_WITH_TIMEOUT(shownFile(w), QStringLiteral("traininga.html"), 20000);

        QTest::keyClick(&w, Qt::Key_F2);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        // The next F2 sheet holds the two imported questions.
        QCOMPARE(
            runScript(w.viewer(), QStringLiteral("[...document.querySelectorAll("
                                                 "'input[type=hidden][value=N]')].map(i => i.name)"
                                                 ".join(' ')"))
                .toString(),
            QStringLiteral("AA101 AB101"));
        // The picture answers come from the data folder and are shown.
        const QString loaded =
            QStringLiteral("[...document.images].filter(i => i.src.includes('/pics/AB101_')"
                           " && i.complete && i.naturalWidth > 0).length");
        QTRY_COMPARE(runScript(w.viewer(), loaded).toInt(), 4);
        // The formula is typeset.
        QVERIFY(runScript(w.viewer(), QStringLiteral("document.querySelectorAll('.katex').length"))
                    .toInt() > 0);

        // Class N: its overview from the menu says what is missing, and its examination
        // starts from the page with the part's numbers.
        QAction *overview = nullptr;
        // Finds the overview action by its menu text, '&' accelerator included; if several match,
        // the last one wins.
        for (QAction *a : w.findChildren<QAction *>())
            if (a->text() == QStringLiteral(" Prüfungs&übersicht"))
                overview = a;
        QVERIFY(overview);
        overview->trigger();
        QVERIFY2(pageShown(w, QStringLiteral("klassen.html")), qPrintable(shownFile(w)));
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Vexa - Prüfungen Klasse N"));
        const QString classPage =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(classPage.contains(QStringLiteral("Es fehlt noch: Technische Kenntnisse Klasse N, "
                                                   "Betriebliche Kenntnisse, Kenntnisse von "
                                                   "Vorschriften")),
                 qPrintable(classPage));
        // Submits the class N form whose action is VexaTN, which opens the examination for that
        // part.
        runScript(w.viewer(), QStringLiteral("document.querySelector('form[action=VexaTN] "
                                             "input[type=submit]').click()"));
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        const QString sheetN =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(sheetN.contains(QStringLiteral("Amateurfunkzeugnis Klasse N")) &&
                     sheetN.contains(QStringLiteral("Zeit: 45 Minuten")),
                 qPrintable(sheetN.left(400)));
        // Leaving the F2 sheet for the overview interrupted that examination.
        QCOMPARE(m_warnings.mid(1), QStringList{QStringLiteral(
                                        "Die Prüfung wurde unterbrochen und ist nun Training.")});
    }

    // An examination shows up in the log page (Ctrl+L) and in the class statistics with
    // six charts the viewer can show; deleting the log leaves an empty log page and says
    // so in the status bar.
    void logAndStatisticsFollowTheExaminations()
    {
        TVexaForm &w = window();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // F4 opens a sheet with 34 questions.
        QTest::keyClick(&w, Qt::Key_F4);
        QVERIFY2(pageShown(w, QStringLiteral("LetztePruefung.html")), qPrintable(shownFile(w)));
        // Each question has one radio whose value starts with R, so clicking the first 30 of them
        // answers 30 questions right and leaves 4 open.
        runScript(w.viewer(),
                  QStringLiteral("document.querySelectorAll('input[value^=R]').forEach("
                                 "(r, i) => { if (i < 30) r.click(); });"
                                 "document.querySelector('input[type=submit]').click();"));
        QVERIFY2(pageShown(w, QStringLiteral("LetzteAuswertung.html")), qPrintable(shownFile(w)));
        QCOMPARE(m_warnings, QStringList{QStringLiteral(
                                 "Es sind noch 4 Fragen unbeantwortet. Trotzdem auswerten?")});
        m_warnings.clear();

        QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(shownFile(w), QStringLiteral("LetztesLog.html"), 20000);
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Vexa - Prüfungslog"));
        const QString log =
            runScript(w.viewer(), QStringLiteral("document.body.innerText")).toString();
        // 30 of 34 right is 88.2 %, shown as 88 %.
        QVERIFY2(log.contains(QStringLiteral("BE/1")) &&
                     log.contains(QStringLiteral("Richtig: 30 (88%)")),
                 qPrintable(log));

        // The statistics link at the foot of the log page.
        runScript(w.viewer(),
                  QStringLiteral("[...document.querySelectorAll('a')].find("
                                 "a => a.textContent == '[Statistik Klasse A]').click()"));
        QVERIFY2(pageShown(w, QStringLiteral("statistikA.html")), qPrintable(shownFile(w)));
        // Counts the chart images named Statistik0.gif or Statistik20.gif that have loaded at 277
        // × 200 pixels; six are expected.
        const QString loadedCharts = QStringLiteral(
            "[...document.images].filter(i => /Statistik(0|20)\\.gif$/.test(i.src)"
            " && i.complete && i.naturalWidth == 277 && i.naturalHeight == 200).length");
        QTRY_COMPARE(runScript(w.viewer(), loadedCharts).toInt(), 6);
        QCOMPARE(w.progressBar()->value(), 0);
        QVERIFY(m_warnings.isEmpty());

        // Ctrl+Delete asks for confirmation, which the hook gives, then deletes the log and shows
        // the log page again.
        QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY2(pageShown(w, QStringLiteral("LetztesLog.html")), qPrintable(shownFile(w)));
        QCOMPARE(m_warnings, QStringList{QStringLiteral("Wollen Sie Vexa.log wirklich löschen?")});
        QVERIFY(!QFileInfo::exists(m_data->path() + QStringLiteral("/Vexa.log")));
        // Once the log is deleted, the log page must have no table row whose background is other
        // than #f0f0f0.
        QTRY_COMPARE(
            runScript(
                w.viewer(),
                QStringLiteral(
                    "document.querySelectorAll(\"tr[bgcolor]:not([bgcolor='#f0f0f0'])\").length"))
                .toInt(),
            0);
        // Still there once the page is shown and its history change has passed.
        QCoreApplication::processEvents();
        // The status message names the full path of the deleted log.
        QCOMPARE(w.panelLabel(UserInterface::Panel::Nachricht)->text(),
                 QStringLiteral(" ") + m_data->path() +
                     QStringLiteral("/Vexa.log wurde gelöscht."));
    }
};

int main(int argc, char *argv[])
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute must be set before the
    // application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A QApplication, not a QCoreApplication, because the test drives real widgets and a web view.
    QApplication app(argc, argv);
    TstExamFlow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_examFlow.moc"
