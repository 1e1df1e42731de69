/*
 * Builds a searchable copy of the active catalogue's questions and turns a query into the
 * generated search page. prepare reads each part's question lines from the archive, reduces every
 * question and answer to its shown plain text and keeps a folded copy of them for matching; that
 * list is reused until the archive's path, size or modification time changes. find matches the
 * folded query either as an ID prefix or as words that must all occur, and pageLines renders the
 * hits with those words marked by highlighted. show runs the three in that order; hits point into
 * the stored list, so a prepare that rereads it leaves an older Result's pointers dangling.
 */
#include "lists/QuestionSearch.h"

#include "catalogue/Catalogue.h"
#include "catalogue/PageParts.h"
#include "catalogue/PageWriter.h"
#include "components/DataPaths.h"
#include "learning/ProgressPage.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Appends one character in folded form: lower-cased first, so "Ä" becomes 0xE4 and then "ae", and
// any white space becomes a plain space; an umlaut or ß adds two characters, which is why callers
// reserve extra room.
void appendFolded(QChar c, QString &out)
{
    const QChar lower = c.toLower();
    switch (lower.unicode()) {
    case 0xE4:
        out += QLatin1String("ae");
        break;
    case 0xF6:
        out += QLatin1String("oe");
        break;
    case 0xFC:
        out += QLatin1String("ue");
        break;
    case 0xDF:
        out += QLatin1String("ss");
        break;
    default:
        out += lower.isSpace() ? QChar(u' ') : lower;
    }
}

// Unknown names give a null QChar, which decodeEntities takes as "not an entity" and keeps the
// ampersand literally.
QChar namedEntity(QStringView name)
{
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("amp"), u'&'},    {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},     {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},  {QStringLiteral("nbsp"), u' '},
        {QStringLiteral("auml"), u'ä'},   {QStringLiteral("ouml"), u'ö'},
        {QStringLiteral("uuml"), u'ü'},   {QStringLiteral("Auml"), u'Ä'},
        {QStringLiteral("Ouml"), u'Ö'},   {QStringLiteral("Uuml"), u'Ü'},
        {QStringLiteral("szlig"), u'ß'},  {QStringLiteral("deg"), u'°'},
        {QStringLiteral("micro"), u'µ'},  {QStringLiteral("mu"), u'μ'},
        {QStringLiteral("Omega"), u'Ω'},  {QStringLiteral("plusmn"), u'±'},
        {QStringLiteral("middot"), u'·'}, {QStringLiteral("times"), u'×'},
        {QStringLiteral("ndash"), u'–'},  {QStringLiteral("mdash"), u'—'},
        {QStringLiteral("bdquo"), u'„'},  {QStringLiteral("ldquo"), u'“'},
        {QStringLiteral("rdquo"), u'”'},  {QStringLiteral("sup2"), u'²'},
        {QStringLiteral("sup3"), u'³'},   {QStringLiteral("frac12"), u'½'},
        {QStringLiteral("lambda"), u'λ'}, {QStringLiteral("pi"), u'π'},
        {QStringLiteral("varphi"), u'φ'}, {QStringLiteral("phi"), u'φ'},
        {QStringLiteral("Delta"), u'Δ'},  {QStringLiteral("eta"), u'η'},
        {QStringLiteral("hellip"), u'…'}, {QStringLiteral("shy"), u'\u00AD'},
    };
    // The hash is keyed by QString, so the view is copied for the lookup.
    const auto found = table.constFind(name.toString());
    return found == table.cend() ? QChar() : QChar(*found);
}

// Only entities up to ten characters between "&" and ";" are tried; anything else stays as
// written, so "A & B; C" passes through unchanged because " B" is no known name.
QString decodeEntities(const QString &text)
{
    // Most catalogue text has no ampersand; it is returned without copying.
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype end = text.at(i) == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (end < 0 || end - i > 10) {
            out += text.at(i);
            continue;
        }
        const QStringView name = QStringView(text).mid(i + 1, end - i - 1);
        QChar decoded;
        if (name.startsWith(u'#')) {
            bool ok = false;
            // "&#x…;" is hexadecimal and "&#…;" decimal; only nonzero codes below 0x10000 fit one
            // QChar, others are kept literally.
            const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
                                  ? name.mid(2).toUInt(&ok, 16)
                                  : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code < 0x10000)
                decoded = QChar(char16_t(code));
        } else {
            decoded = namedEntity(name);
        }
        if (decoded.isNull()) {
            out += text.at(i);
            continue;
        }
        // A soft hyphen is dropped, not kept, so a word split by it still matches the typed word.
        if (decoded != QChar(u'\u00AD'))
            out += decoded;
        // Jumps to the ";" so the loop's increment continues after the entity.
        i = end;
    }
    return out;
}

// A KaTeX formula keeps its source in an annotation; shown as that, "R_1" or "\Omega"
// finds it, where its visible text would be split into many small pieces.
QString formulasAsSource(const QString &html)
{
    // Replaces each KaTeX span by its TeX annotation framed by spaces; text outside formulas is
    // copied unchanged.
    static const QLatin1String start("<span class=\"katex\">");
    static const QRegularExpression annotation(
        QStringLiteral("<annotation encoding=\"application/x-tex\">(.*?)</annotation>"),
        QRegularExpression::DotMatchesEverythingOption);
    qsizetype from = html.indexOf(start);
    if (from < 0)
        return html;
    QString out;
    qsizetype done = 0;
    while (from >= 0) {
        // The span's end: its own closing tag among nested spans.
        qsizetype at = from + start.size();
        // Counts nested spans to find the formula's own closing tag, since KaTeX nests many spans
        // inside it.
        int depth = 1;
        while (depth > 0) {
            const qsizetype open = html.indexOf(QLatin1String("<span"), at);
            const qsizetype close = html.indexOf(QLatin1String("</span>"), at);
            if (close < 0)
                break;
            if (open >= 0 && open < close) {
                ++depth;
                // Skips the five characters of "<span" so the next search starts after this tag.
                at = open + 5;
            } else {
                --depth;
                // Skips the seven characters of "</span>".
                at = close + 7;
            }
        }
        // A span that never closes stops the replacement; it and all after it are copied as they
        // are.
        if (depth > 0)
            break;
        const QString formula = html.mid(from, at - from);
        const QRegularExpressionMatch match = annotation.match(formula);
        out += QStringView(html).mid(done, from - done);
        out += u' ';
        // Without an annotation the whole formula markup is kept; shownText later strips its tags,
        // leaving the visible pieces.
        out += match.hasMatch() ? match.captured(1) : formula;
        out += u' ';
        done = at;
        from = html.indexOf(start, at);
    }
    out += QStringView(html).mid(done);
    return out;
}

// Drops the two-character line prefix such as "F:".
QString textField(const QString &line)
{
    return line.mid(2);
}

} // namespace

// simplified trims the ends and collapses the spaces appendFolded produced into single ones.
QString QuestionSearch::fold(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text)
        appendFolded(c, out);
    return out.simplified();
}

// Formulas are replaced first, because stripping tags would otherwise mix a formula's annotation
// with its visible text.
QString QuestionSearch::shownText(const QString &catalogueText)
{
    static const QRegularExpression breaks(QStringLiteral("<(br|p|/p|div|/div|li|tr|td)\\b[^>]*>"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = formulasAsSource(catalogueText);
    if (text.contains(u'<')) {
        // Block tags become spaces so words on either side of a break do not run together.
        text.replace(breaks, QStringLiteral(" "));
        text.remove(tags);
    }
    // Entities are decoded after the tags are gone, so a decoded "<" is never taken for the start
    // of a tag.
    return decodeEntities(text).simplified();
}

// Example: "Größe" folds to "groesse" with origins 0,1,2,2,3,3,4; the word "ss" found at 4 maps
// back to character 3, so only "ß" is marked.
QString QuestionSearch::highlighted(const QString &plain, const QStringList &words)
{
    // Folding may lengthen the text; each folded character remembers where it came from.
    QString folded;
    QList<qsizetype> origin;
    folded.reserve(plain.size() + 8);
    origin.reserve(plain.size() + 8);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const qsizetype before = folded.size();
        appendFolded(plain.at(i), folded);
        for (qsizetype k = before; k < folded.size(); ++k)
            origin.append(i);
    }
    QList<bool> marked(plain.size(), false);
    for (const QString &word : words) {
        if (word.isEmpty())
            continue;
        // Words must already be folded; matches of one word do not overlap, but different words
        // may mark the same characters.
        for (qsizetype at = folded.indexOf(word); at >= 0;
             at = folded.indexOf(word, at + word.size())) {
            const qsizetype first = origin.at(at);
            const qsizetype last = origin.at(at + word.size() - 1);
            for (qsizetype i = first; i <= last; ++i)
                marked[i] = true;
        }
    }
    QString out;
    qsizetype i = 0;
    while (i < plain.size()) {
        qsizetype j = i;
        // Groups runs of equally marked characters so each run is escaped once and wrapped in one
        // mark element.
        while (j < plain.size() && marked.at(j) == marked.at(i))
            ++j;
        const QString piece = PageParts::text(plain.mid(i, j - i));
        out += marked.at(i) ? QStringLiteral("<mark>") + piece + QStringLiteral("</mark>") : piece;
        i = j;
    }
    return out;
}

bool QuestionSearch::prepare()
{
    const QString archive = m_catalogue.archivePath();
    const QFileInfo info(archive);
    // The cached list is reused only for the same archive file with unchanged size and
    // modification time.
    if (!archive.isEmpty() && info.isFile() && archive == m_stampPath &&
        info.size() == m_stampSize && info.lastModified() == m_stampModified)
        return true;
    ProgressPage::Contents contents;
    if (!ProgressPage::readContents(m_catalogue, contents))
        return false;
    QList<Question> questions;
    QStringList done;
    for (const ProgressPage::ExamClass &examClass : std::as_const(contents.classes)) {
        for (const QString &code : examClass.parts) {
            // A part shared by several classes is read once.
            if (done.contains(code))
                continue;
            done << code;
            const ProgressPage::Part part = contents.parts.value(code);
            QHash<QString, QString> chapterOf;
            for (const ProgressPage::Chapter &chapter : part.chapters)
                for (const QString &id : chapter.ids)
                    chapterOf.insert(id, chapter.title);
            QStringList lines;
            // On failure m_questions and the stamp stay as before, so the next call tries again.
            if (!m_catalogue.extract(questionsEntry(code), lines))
                return false;
            // An index rather than a reference, since appending to questions may reallocate it.
            qsizetype current = -1;
            bool asked = false;
            QString answers;
            // Stores the folded question plus all its answers once the next header or the end of
            // the part is reached.
            const auto finish = [&] {
                if (current >= 0)
                    questions[current].searched = fold(questions.at(current).question + answers);
            };
            for (const QString &line : std::as_const(lines)) {
                if (isQuestionHeader(line)) {
                    finish();
                    Question question;
                    // The ID is the five characters after the two-character prefix.
                    question.id = line.mid(2, 5);
                    question.partCode = code;
                    question.partTitle = part.title;
                    question.chapter = chapterOf.value(question.id);
                    current = questions.size();
                    questions.append(question);
                    asked = false;
                    answers.clear();
                } else if (current < 0) {
                    continue;
                } else if (!asked && line.startsWith(QLatin1String("F:"), Qt::CaseInsensitive)) {
                    questions[current].question = shownText(textField(line));
                    asked = true;
                } else if (isAnswerLine(line)) {
                    const QString answer = shownText(textField(line));
                    Question &question = questions[current];
                    // The first "R:" answer is the right one; every other answer line counts as
                    // wrong.
                    if (question.right.isNull() &&
                        line.startsWith(QLatin1String("R:"), Qt::CaseInsensitive))
                        question.right = answer;
                    else
                        question.wrong.append(answer);
                    answers += u' ' + answer;
                }
            }
            finish();
        }
    }
    // The stored list is replaced only after every part was read.
    m_questions = questions;
    m_stampPath = archive;
    m_stampSize = info.size();
    m_stampModified = info.lastModified();
    return true;
}

QuestionSearch::Result QuestionSearch::find(const QString &query) const
{
    Result result;
    const QString folded = fold(query);
    // Example: a query of one letter folds to length 1 and gets the hint, with the first
    // question's ID prefix as the example.
    if (folded.size() < 2) {
        // An example the active catalogue answers: the official one has no "TA1".
        const QString example =
            m_questions.isEmpty() ? QStringLiteral("TA1") : m_questions.first().id.left(3);
        result.hint = QStringLiteral("Bitte mindestens zwei Zeichen eingeben: eine Fragennummer "
                                     "wie \u201E%1\u201C oder W\u00F6rter aus Frage und Antworten.")
                          .arg(example);
        return result;
    }
    // Two letters followed by one to three digits is taken as an ID prefix: "ab12" lists every ID
    // starting with "AB12".
    static const QRegularExpression idPattern(QStringLiteral("^[a-z]{2}[0-9]{1,3}$"));
    // Every match counts in total, but only the first maxHits are kept.
    const auto take = [&result](const Question &question) {
        if (result.hits.size() < maxHits)
            result.hits.append(&question);
        ++result.total;
    };
    if (idPattern.match(folded).hasMatch()) {
        for (const Question &question : m_questions)
            if (question.id.startsWith(folded, Qt::CaseInsensitive))
                take(question);
    } else {
        // Every word must occur somewhere in the folded text, as a substring, not necessarily as a
        // whole word; in ID mode words stays empty, so nothing is highlighted.
        result.words = folded.split(u' ', Qt::SkipEmptyParts);
        for (const Question &question : m_questions) {
            bool all = true;
            for (const QString &word : std::as_const(result.words)) {
                if (!question.searched.contains(word)) {
                    all = false;
                    break;
                }
            }
            if (all)
                take(question);
        }
    }
    if (result.total == 0)
        result.hint = QStringLiteral("Keine Frage gefunden zu \u201E") + query.simplified() +
                      QStringLiteral("\u201C.");
    return result;
}

QStringList QuestionSearch::pageLines(const QString &query, const Result &result,
                                      const QDateTime &when) const
{
    QStringList s;
    s.reserve(16 + 8 * result.hits.size());
    PageParts::appendColumnPageStart(
        s, QStringLiteral("Vexa - Suche"),
        QStringLiteral("Suche: ") + PageParts::text(query.simplified()), m_paths.siteStyleSheet());
    // A hint replaces the list entirely.
    if (!result.hint.isEmpty()) {
        s << QStringLiteral("<p><b>") + PageParts::text(result.hint) + QStringLiteral("</b></p>");
    } else {
        QString count = result.total == 1 ? QStringLiteral("1 Frage gefunden.")
                                          : QStringLiteral("%1 Fragen gefunden.").arg(result.total);
        // Says how many of the total are listed when maxHits cut the list.
        if (result.total > result.hits.size())
            count += QStringLiteral(" Die ersten %1 sind aufgef&uuml;hrt.").arg(result.hits.size());
        s << QStringLiteral("<p>") + count + QStringLiteral("</p>");
        const QString pics = m_paths.picsDir();
        for (const Question *question : result.hits) {
            QString where = question->partTitle;
            if (!question->chapter.isEmpty())
                where += QStringLiteral(" &nbsp;&ndash;&nbsp; ") + question->chapter;
            s << QStringLiteral("<p><b>") + question->id + QStringLiteral("</b> &nbsp; ") +
                     PageParts::questionLink(pics, question->id,
                                             QStringLiteral(" Die richtige Antwort")) +
                     QStringLiteral(" &nbsp; ") +
                     PageParts::watchListLink(question->id, question->partCode) +
                     QStringLiteral(" &nbsp; <small>") + where + QStringLiteral("</small><br>");
            s << highlighted(question->question, result.words) + QStringLiteral("<br>");
            QString answers =
                QStringLiteral("<i>Richtig:</i> ") + highlighted(question->right, result.words);
            // A hit only in a wrong answer would otherwise show no mark at all.
            for (const QString &wrong : question->wrong) {
                // Only wrong answers that contain a query word are listed; the right answer is
                // always shown.
                const QString folded = fold(wrong);
                if (std::any_of(result.words.cbegin(), result.words.cend(),
                                [&folded](const QString &word) { return folded.contains(word); }))
                    answers +=
                        QStringLiteral("<br><i>Falsch:</i> ") + highlighted(wrong, result.words);
            }
            s << answers + QStringLiteral("</p>");
        }
    }
    s << QStringLiteral("<p>") + PageParts::topLink() + QStringLiteral(" &nbsp; <small>") +
             PageParts::signatureStart() + PageParts::stamp(when) + QStringLiteral("</small></p>");
    PageParts::appendColumnPageEnd(s);
    return s;
}

bool QuestionSearch::show(const QString &query, const QDateTime &when)
{
    // Without a readable catalogue no page is written; the caller gets false.
    if (!prepare())
        return false;
    return m_writer.SeiteSpeichernUndZeigen(m_paths.searchPage(),
                                            pageLines(query, find(query), when));
}
