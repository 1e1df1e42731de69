/*
 * Builds the HTML pieces that generated pages share: the head with its Windows-1252 charset and
 * style-sheet link, the start and end of a 740-pixel column page, text and picture links, and the
 * signature and title cells. Each function either appends lines to the caller's QStringList or
 * returns one string. Local paths go through fileUrl before they become link targets or picture
 * sources. Picture files are named by DataPaths inside the pictures folder the caller passes. A
 * page is begun with appendHead or appendColumnPageStart, and a column page is closed with
 * appendColumnPageEnd.
 */
#include "catalogue/PageParts.h"

#include "components/Cp1252.h"
#include "components/DataPaths.h"

#include "version.h"

#include <QFileInfo>
#include <QUrl>

namespace PageParts {

namespace {

// This joins with a single '/', so a picsDir that ends in a slash gives a doubled separator.
QString picture(const QString &picsDir, DataPaths::Picture which)
{
    return picsDir + u'/' + DataPaths::pictureName(which);
}

} // namespace

QString fileUrl(const QString &localPath)
{
    return QUrl::fromLocalFile(localPath).toString(QUrl::FullyEncoded);
}

void appendHead(QStringList &lines, const QString &title, const QString &styleSheet)
{
    // Both page starts share appendHtmlHead. This variant then sets the body text colour, which
    // the column page leaves to the style sheet.
    appendHtmlHead(lines, title, styleSheet);
    lines << QStringLiteral("<body text=\"#202020\">")
          << QStringLiteral("<a name=\"top\"></a><div align=\"center\">");
}

void appendHtmlHead(QStringList &lines, const QString &title, const QString &styleSheet)
{
    // The bytes are Windows-1252; Chromium would read 0x80-0x9F of an iso-8859-15 page
    // as control characters.
    lines << QStringLiteral("<html>") << QStringLiteral("<head>")
          << QStringLiteral("<title>") + title + QStringLiteral("</title>")
          << QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                            "charset=windows-1252\">")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"") + fileUrl(styleSheet) +
                 QStringLiteral("\" type=\"text/css\">")
          << QStringLiteral("</head>");
}

QString text(const QString &plain)
{
    // Escaping has to come first. The references that withCharacterReferences adds begin with '&',
    // and escaping afterwards would turn that into "&amp;". Example: "a<b" becomes "a&lt;b".
    return Cp1252::withCharacterReferences(plain.toHtmlEscaped());
}

void appendColumnPageStart(QStringList &lines, const QString &title, const QString &heading,
                           const QString &styleSheet)
{
    // The title is put into <title> exactly as given, and the heading is inserted as HTML. Plain
    // text has to pass through text() beforehand.
    appendHtmlHead(lines, title, styleSheet);
    lines << QStringLiteral("<body>")
          << QStringLiteral("<a name=\"top\"></a><div align=\"center\">")
          << QStringLiteral(
                 "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"740\">")
          << QStringLiteral("<tr><td><div class=\"inhalt\">")
          << QStringLiteral("<h1>") + heading + QStringLiteral("</h1>");
}

void appendColumnPageEnd(QStringList &lines)
{
    // Closes, in reverse order, the cell div, row, table and centring div opened by
    // appendColumnPageStart, and then body and html.
    lines << QStringLiteral("</div></td></tr>") << QStringLiteral("</table>")
          << QStringLiteral("</div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
}

QString mailLinkStart()
{
    return QStringLiteral("<a class=\"text\" href=\"mailto:") + Version::authorMail() +
           QStringLiteral("\">");
}

QString mailLink()
{
    return mailLinkStart() + Version::companyName() + QStringLiteral("</a>");
}

QString link(const QString &href, const QString &text)
{
    return QStringLiteral("<a class=\"text\" href=\"") + href + QStringLiteral("\">") + text +
           QStringLiteral("</a>");
}

QString fileLink(const QString &localPath, const QString &text)
{
    return link(fileUrl(localPath), text);
}

QString pictureLink(const QString &href, const QString &picture, const QString &title)
{
    // Only the picture path is turned into a file URL. The href and the title are inserted as
    // given, so callers pass titles with HTML entities already written, as solutionLink does with
    // "&ouml;".
    return QStringLiteral("<a class=\"text\" href=\"") + href + QStringLiteral("\"><img src=\"") +
           fileUrl(picture) +
           QStringLiteral("\" vspace=\"2\" hspace=\"3\" align=\"left\" border=\"0\" title=\"") +
           title + QStringLiteral("\"></a>");
}

QString topLink()
{
    return QStringLiteral("<a class=\"text\" href=\"#top\" title=\" zum Seitenanfang\">[Top]</a>");
}

QString stamp(const QDateTime &when)
{
    return when.toString(QStringLiteral("dd.MM.yyyy  hh:mm:ss"));
}

QString signatureStart()
{
    return QStringLiteral("Vexa &nbsp;");
}

QString idStampCell(QChar partLetter, const QString &examNumber, const QDateTime &when)
{
    // The cell ends with "</td>" but does not open one, so the caller writes the opening tag.
    // Example: letter 'T' and number "12" start with "<small>TID: 12 &nbsp; " and are followed by
    // the stamp.
    return QStringLiteral("<small>") + partLetter + QStringLiteral("ID: ") + examNumber +
           QStringLiteral(" &nbsp; ") + stamp(when) + QStringLiteral("</small><br></td>");
}

QString shownLimit(const QString &timeLimit)
{
    return timeLimit == QLatin1String("9999") ? QStringLiteral("-") : timeLimit;
}

QString trainingTitle(const QString &sectionCode, const QString &partTitle)
{
    // Example: section code "TA2" gives "TA/2". A code shorter than three characters gives "TA/"
    // and nothing after the slash, because mid() returns an empty string past the end.
    return sectionCode.left(2) + u'/' + sectionCode.mid(2, 1) + QStringLiteral("  ") +
           partTitle.mid(17, 40);
}

void appendTitleCells(QStringList &lines, const QString &title, QChar classLetter,
                      int questionCount, const QString &timeLimit)
{
    // Only the three cells are written, so the surrounding <tr> comes from the caller. Example: 25
    // questions with limit "9999" give "25 Fragen &nbsp; Zeit: - Minuten".
    lines << QStringLiteral("<td><big>") + title + QStringLiteral("</big></td>")
          << QStringLiteral("<td align=\"center\">Amateurfunkzeugnis Klasse ") + classLetter +
                 QStringLiteral("</td>")
          << QStringLiteral("<td align=\"right\">") + QString::number(questionCount) +
                 QStringLiteral(" Fragen &nbsp; Zeit: ") + shownLimit(timeLimit) +
                 QStringLiteral(" Minuten</td>");
}

QString questionLink(const QString &picsDir, const QString &id, const QString &title)
{
    // The href is the bare id with ".qst" and is not made into a file URL; only the picture source
    // is a file URL.
    return pictureLink(id + QStringLiteral(".qst"),
                       picture(picsDir, DataPaths::Picture::QuestionMark), title);
}

QString solutionLink(const QString &picsDir, const QString &id, const QString &solutionFile)
{
    // Existence is checked at the time of the call. The empty string lets callers append the
    // result without testing it first.
    if (!QFileInfo(solutionFile).isFile())
        return QString();
    return pictureLink(id + QStringLiteral(".sln"), picture(picsDir, DataPaths::Picture::Solution),
                       QStringLiteral(" Die L&ouml;sung zu ") + id + QStringLiteral(" von QZ7TRV"));
}

QString wrongQuestionLink(const QString &picsDir, const QString &id, const QString &partCode)
{
    return pictureLink(id + QStringLiteral(".qff"),
                       picture(picsDir, DataPaths::Picture::WrongQuestion),
                       QStringLiteral(" ") + id + QStringLiteral(" zu ") + partCode +
                           QStringLiteral("FalscheFragen.qlt hinzuf&uuml;gen"));
}

QString watchListLink(const QString &id, const QString &partCode)
{
    // Example: id "X1" and part code "TE" give the target "X1_TE.qmk". This link is text only and
    // has no picture.
    return QStringLiteral("<a class=\"text\" href=\"") + id + u'_' + partCode +
           QStringLiteral(".qmk\" title=\" ") + id + QStringLiteral(" zu ") + partCode +
           QStringLiteral("Merkliste.qlt hinzuf&uuml;gen\">Merken</a>");
}

} // namespace PageParts
