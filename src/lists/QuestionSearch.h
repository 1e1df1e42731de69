#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Catalogue;
class DataPaths;
class PageWriter;

/// Finds questions of the active catalogue by ID or by the words of question and answers,
/// and shows the hits as the generated search page.
///
/// The text searched is the text as shown: tags dropped, entities decoded, and a formula
/// by its TeX source (the annotation KaTeX keeps of it, else its visible text), so
/// "\Omega" or "R_1" finds the formula that shows them. Case, umlaut spellings (ä/ae,
/// ö/oe, ü/ue, ß/ss) and runs of white space do not matter.
class QuestionSearch
{
public:
    struct Question
    {
        QString id;
        QString partCode;
        QString partTitle; ///< page text
        QString chapter;   ///< page text; empty when the part has no chapters
        QString question;  ///< plain text as shown
        QString right;     ///< plain text as shown
        QStringList wrong; ///< plain text as shown
        QString searched;  ///< folded question and answers
    };
    struct Result
    {
        QString hint;                 ///< a German note instead of hits: too short, nothing found
        QStringList words;            ///< folded query words to highlight
        QList<const Question *> hits; ///< at most maxHits, in catalogue order
        int total = 0;
    };
    static constexpr int maxHits = 200;

    QuestionSearch(Catalogue &catalogue, const DataPaths &paths, PageWriter &writer)
        : m_catalogue(catalogue), m_paths(paths), m_writer(writer)
    {
    }

    /// Reads the catalogue's questions once per archive; false after the warning of a
    /// missing or damaged archive.
    [[nodiscard]] bool prepare();

    /// Searches the questions read last (prepare first).
    Result find(const QString &query) const;

    /// Prepares, searches and shows the page; false when the catalogue could not be read.
    [[nodiscard]] bool show(const QString &query, const QDateTime &when);

    /// The search page of a result.
    QStringList pageLines(const QString &query, const Result &result, const QDateTime &when) const;

    /// Lower case, umlauts and ß spelled out, white space simplified.
    static QString fold(const QString &text);
    /// Question text or answer as shown: markup dropped, formulas by their TeX source.
    static QString shownText(const QString &catalogueText);
    /// Page text of plain text with every occurrence of the folded words marked.
    static QString highlighted(const QString &plain, const QStringList &words);

    const QList<Question> &questions() const { return m_questions; }

private:
    Catalogue &m_catalogue;
    const DataPaths &m_paths;
    PageWriter &m_writer;
    QList<Question> m_questions;
    QString m_stampPath;
    qint64 m_stampSize = -1;
    QDateTime m_stampModified;
};
