#pragma once

#include <QString>

class DataPaths;
class PageWriter;
class UserInterface;

/// The watch list of every part: "<code>Merkliste.qlt" beside the wrong-questions lists,
/// grown from the search page, the evaluation page and the question window. It has the
/// ordinary list format, so the editor opens it and it runs as an own examination.
class WatchList
{
public:
    WatchList(const DataPaths &paths, PageWriter &writer, UserInterface &ui)
        : m_paths(paths), m_writer(writer), m_ui(ui)
    {
    }

    /// Appends the ID to the part's list unless it is there (without regard to case);
    /// a new list gets the header "#Merkliste <code>", "<code>=0", "Zeit=30". While the
    /// count equals the number of questions, it grows with them up to 51, so the
    /// examination asks every watched question; a count the user has set stays. Failures are told
    /// with a warning and return false, the file left as it was.
    [[nodiscard]] bool add(const QString &partCode, const QString &id);

private:
    const DataPaths &m_paths;
    PageWriter &m_writer;
    UserInterface &m_ui;
};
